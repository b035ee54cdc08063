#pragma once

// The Windows window's state, which its parts share: the controls, the
// fonts, the undo history beside the edit control, the drafts and the file.
// Text stays UTF-16 from the key table to the edit control: wchar_t is
// char16_t's size here.

#include "document/text_buffer.h"
#include "drafts.h"
#include "keyboard/keys.h"
#include "store/text_format.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows API's text is UTF-16");

inline std::u16string_view View(const std::wstring& text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::wstring Wide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// The boxes' title: what the platform makes of the program's file name.
inline const wchar_t* const BoxTitle = L"merolipa";

// The window's words in its language (words.cpp), from the translations:
// `scope` and `source` as the Qt window's tr() has them.
void ChooseLanguage();
std::wstring Tr(const char* scope, const char* source);
std::wstring Tr(const char* source); // the window's own, TForm1's
// The lowest %N in `text` replaced by `value`, as Qt's arg() does.
std::wstring Arg(std::wstring text, const std::wstring& value);

struct Fonts {
    std::wstring sundanese; // "Sundanese Unicode" when the user has it, else the embedded Noto face
    HFONT window = nullptr, about = nullptr;
    HFONT key = nullptr, keyLatin = nullptr, memo = nullptr;
    HFONT list = nullptr, listLatin = nullptr; // the list of earlier texts
};

// Text in two faces, run by run (main.cpp): GDI does no fallback, and the
// Sundanese face may have no Latin letters.
struct FaceRun {
    std::wstring text;
    HFONT font;
    SIZE size;
};
std::vector<FaceRun> FaceRuns(HDC dc, std::wstring_view text, HFONT script, HFONT latin, int& width);
void DrawFaceRuns(HDC dc, const std::vector<FaceRun>& runs, int x, RECT box);

// The window's state: its controls in design order, the fonts, and the rules' two interfaces.
class Form : public keyboard::KeyText, public keyboard::KeyButtons {
public:
    HWND frame = nullptr, panel = nullptr, memo = nullptr;
    std::vector<HWND> controls; // in design order, which is the tab order
    HWND keys[keyboard::KeyCount] = {};
    Fonts fonts;
    WNDPROC memoProc = nullptr;
    // The undo history, kept beside the edit control, whose own keeps one step.
    text::TextBuffer history;
    text::Selection selBefore;       // as the change under way started
    text::Run run = text::Run::None; // what kind of key the change under way is
    bool showing = false;            // the history's own change of the edit: not a new step
    std::unique_ptr<Drafts> drafts;
    bool due = false; // a change waits for its draft since the LatestTimer started
    // The file the text is of, what it held, and the text as it was opened or saved.
    std::wstring filePath;
    store::Encoding encoding = store::Encoding::Utf8;
    std::u16string fileText;
    std::wstring savedText;
    bool latin = false;
    bool formReady = false;
    int scrollX = 0, scrollY = 0;

    // KeyText: a key writes at the very end, whatever the caret and selection.
    void Append(std::u16string_view tail) override {
        DWORD start = 0, end = 0;
        SendMessageW(memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        const LRESULT length = GetWindowTextLengthW(memo);
        SendMessageW(memo, EM_SETSEL, length, length);
        const std::wstring text(reinterpret_cast<const wchar_t*>(tail.data()), tail.size());
        SendMessageW(memo, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
        SendMessageW(memo, EM_SETSEL, start, end);
    }
    void SetFocus() override { ::SetFocus(memo); }
    void SetSelStart(int position) override {
        const LRESULT length = GetWindowTextLengthW(memo);
        const LRESULT at = position < length ? position : length;
        SendMessageW(memo, EM_SETSEL, at, at);
        SendMessageW(memo, EM_SCROLLCARET, 0, 0);
    }

    // KeyButtons.
    void SetCaption(keyboard::Key key, std::u16string_view caption) override {
        const std::wstring text(reinterpret_cast<const wchar_t*>(caption.data()), caption.size());
        SetWindowTextW(keys[std::size_t(key)], text.c_str());
        InvalidateRect(keys[std::size_t(key)], nullptr, TRUE);
    }
    void Click(keyboard::Key key) override { keyboard::PressKey(keyboard::RowOf(key), *this, *this); }
    bool FormReady() const override { return formReady; }
    void SetFormReady(bool ready) override { formReady = ready; }

    std::wstring Text() const {
        std::wstring text(std::size_t(GetWindowTextLengthW(memo)) + 1, L'\0');
        text.resize(std::size_t(GetWindowTextW(memo, text.data(), int(text.size()))));
        return text;
    }
    text::Selection Selected() const {
        DWORD start = 0, end = 0;
        SendMessageW(memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return {start, end};
    }
};

extern Form form;

} // namespace win
