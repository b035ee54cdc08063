// The Windows window's words, in the language it chooses, from the table
// windows/words.py makes of the .ts files.

#include "words.h"
#include "form.h"
#include "text_io/utf.h"

#include <cstring>

namespace win {

namespace {

// The language the window speaks: the first of the user's Windows display
// languages it has words in, whole ("pt-BR") or by its language alone ("id"
// for "id-ID"), as the Qt window reads the desktop's list; else its own.
const char* language = "su";

} // namespace

void ChooseLanguage() {
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return;
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return;
    }
    for (const wchar_t* name = names.c_str(); *name; name += wcslen(name) + 1) {
        std::string whole;
        for (const wchar_t* c = name; *c; ++c) {
            whole += *c == L'-' ? '_' : char(*c);
        }
        for (const std::string& wanted : {whole, whole.substr(0, whole.find('_'))}) {
            for (const char* available : Languages) {
                if (wanted == available) {
                    language = available;
                    return;
                }
            }
        }
    }
}

// The window's words in its language, from the translations.
std::wstring Tr(const char* scope, const char* source) {
    for (const Word& word : Words) {
        if (std::strcmp(word.language, language) == 0 && std::strcmp(word.scope, scope) == 0 &&
            std::strcmp(word.source, source) == 0) {
            return word.translation;
        }
    }
    return Wide(text_io::FromUtf8(source));
}
std::wstring Tr(const char* source) {
    return Tr("TForm1", source);
}

// The lowest %N in `text` replaced by `value`, as Qt's arg() does.
std::wstring Arg(std::wstring text, const std::wstring& value) {
    for (wchar_t n = L'1'; n <= L'9'; ++n) {
        const wchar_t mark[] = {L'%', n, 0};
        if (text.find(mark) == std::wstring::npos) {
            continue;
        }
        for (std::size_t at = text.find(mark); at != std::wstring::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, 2, value);
        }
        return text;
    }
    return text;
}

} // namespace win
