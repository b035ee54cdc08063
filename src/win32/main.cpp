// merolipa.exe: the window on the Windows API itself, a thin layer over the
// same key table, design and rules as the Qt window. Text stays UTF-16 from
// the key table to the edit control: wchar_t is char16_t's size here.

#include "aksara/at_caret.h"
#include "aksara/convert.h"
#include "disk.h"
#include "document/text_buffer.h"
#include "drafts.h"
#include "keyboard/keys.h"
#include "keyboard/layout.h"
#include "store/text_format.h"
#include "text_io/utf.h"
#include "words.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <initguid.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the Windows API's text is UTF-16");

std::u16string_view View(const std::wstring& text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
std::wstring Wide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// The boxes' title: what the platform makes of the program's file name.
const wchar_t* const BoxTitle = L"merolipa";

// The language the window speaks: the first of the user's Windows display
// languages it has words in, whole ("pt-BR") or by its language alone ("id"
// for "id-ID"), as the Qt window reads the desktop's list; else its own.
const char* language = "su";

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

bool IsScript(wchar_t c) {
    return (c >= 0x1B80 && c <= 0x1BBF) || (c >= 0x1CC0 && c <= 0x1CCF);
}

struct Fonts {
    std::wstring sundanese; // "Sundanese Unicode" when the user has it, else the embedded Noto face
    HFONT window = nullptr, about = nullptr;
    HFONT key = nullptr, keyLatin = nullptr, memo = nullptr;
};

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT Font(const std::wstring& face, int pixels, bool bold = false) {
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                       face.c_str());
}

Fonts LoadFonts(HINSTANCE instance) {
    Fonts fonts;
    fonts.sundanese = L"Sundanese Unicode";
    if (!HasFace(fonts.sundanese.c_str())) {
        // Private to this process: nothing is installed, nothing is left behind.
        if (HRSRC found = FindResourceW(instance, L"NOTO_SANS_SUNDANESE", MAKEINTRESOURCEW(10))) {
            HGLOBAL data = LoadResource(instance, found);
            DWORD count = 0;
            if (data &&
                AddFontMemResourceEx(LockResource(data), SizeofResource(instance, found), nullptr, &count)) {
                fonts.sundanese = L"Noto Sans Sundanese";
            }
        }
    }
    fonts.window = Font(L"MS Sans Serif", 11);
    fonts.about = Font(L"MS Sans Serif", 13, true);
    fonts.key = Font(fonts.sundanese, 19);
    fonts.keyLatin = Font(L"Tahoma", 19);
    fonts.memo = Font(fonts.sundanese, 32);
    return fonts;
}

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

Form form;

// The shortest replacement that makes `from` into `to`: where it starts, and
// how many code units at the end both share.
std::pair<std::size_t, std::size_t> Difference(std::u16string_view from, std::u16string_view to) {
    const std::size_t shorter = std::min(from.size(), to.size());
    std::size_t start = 0;
    while (start < shorter && from[start] == to[start]) {
        ++start;
    }
    std::size_t end = 0;
    while (end < shorter - start && from[from.size() - 1 - end] == to[to.size() - 1 - end]) {
        ++end;
    }
    return {start, end};
}

// Whatever changed the edit (a key, a paste, a cut, the window's own
// commands) becomes a step of the history, or goes on the last one when it
// is more of the same typing or Backspace.
void RecordChange() {
    const std::wstring now = form.Text();
    const std::u16string_view was = form.history.View(0, form.history.Length());
    const auto [start, end] = Difference(was, View(now));
    const std::size_t wasEnd = was.size() - end;
    const std::u16string inserted(View(now).substr(start, now.size() - end - start));
    auto edit = form.history.Begin(form.selBefore, form.run);
    edit.Replace(start, wasEnd, inserted);
    edit.SetAfter(form.Selected());
    form.run = text::Run::None;
}

// The edit made to show the history's text again, after an undo or a redo.
void ShowHistory(text::Selection selection) {
    const std::wstring now = form.Text();
    const std::u16string_view wanted = form.history.View(0, form.history.Length());
    const auto [start, end] = Difference(View(now), wanted);
    const std::wstring put = Wide(wanted.substr(start, wanted.size() - end - start));
    form.showing = true;
    SendMessageW(form.memo, EM_SETSEL, start, now.size() - end);
    SendMessageW(form.memo, EM_REPLACESEL, FALSE, LPARAM(put.c_str()));
    form.showing = false;
    SendMessageW(form.memo, EM_SETSEL, selection.anchor, selection.caret);
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
}

void Undo() {
    if (const std::optional<text::Selection> selection = form.history.Undo()) {
        ShowHistory(*selection);
    }
}

void Redo() {
    if (const std::optional<text::Selection> selection = form.history.Redo()) {
        ShowHistory(*selection);
    }
}

// Timers of the frame: the drafts' quiet after the last change, and the
// latest a change waits, as the Qt window keeps them.
enum Timer : UINT_PTR { QuietTimer = 1, LatestTimer = 2 };
constexpr UINT QuietMs = 1000, LatestMs = 2000;

void Changed() {
    SetTimer(form.frame, QuietTimer, QuietMs, nullptr);
    if (!form.due) {
        SetTimer(form.frame, LatestTimer, LatestMs, nullptr);
        form.due = true;
    }
}

void KeepNow() {
    KillTimer(form.frame, QuietTimer);
    KillTimer(form.frame, LatestTimer);
    form.due = false;
    if (form.drafts) {
        form.drafts->Keep(View(form.Text()));
    }
}

void KeepAside() {
    if (form.drafts) {
        form.drafts->KeepAside(View(form.Text()));
    }
}

// A whole text in place of the text, as one step to undo: set at once, as
// the edit control takes a long text set far faster than one replaced.
void SetWholeText(const std::wstring& text) {
    form.selBefore = form.Selected();
    form.showing = true;
    SetWindowTextW(form.memo, text.c_str());
    form.showing = false;
    RecordChange();
    Changed();
}

// Every break as CR LF, as the edit control shows a line break.
std::wstring ShownBreaks(std::u16string_view text) {
    std::wstring shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            shown += L"\r\n";
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            shown += wchar_t(text[i]);
        }
    }
    return shown;
}

int Box(const std::wstring& text, UINT kind) {
    return MessageBoxW(form.frame, text.c_str(), L"merolipa", kind | MB_APPLMODAL);
}

std::wstring FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool Save();

// Asks about a changed file, or a text no draft holds: save, discard or cancel.
bool Settled(bool closing) {
    const std::wstring text = form.Text();
    const bool changed = text != form.savedText;
    std::wstring question;
    if (!form.filePath.empty() && changed) {
        question = Arg(Tr("FileCommands", "%1 has changed. Save the changes?"), FileName(form.filePath));
    } else if (closing && form.drafts && form.drafts->LastError() && (form.filePath.empty() || changed) &&
               !form.drafts->Nothing(View(text))) {
        question = Arg(Tr("FileCommands", "Drafts cannot be written (%1), so no draft holds this text. Save "
                                          "it to a file?"),
                       disk::ErrorWords(form.drafts->LastError()));
    }
    if (question.empty()) {
        return true;
    }
    switch (Box(question, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return Save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Before a whole text replaces the text: a changed file asks first, and a
// text of no file is kept as a draft of its own.
bool ReplaceAllowed() {
    if (!Settled(false)) {
        return false;
    }
    if (form.filePath.empty()) {
        KeepAside();
    }
    return true;
}

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 4];
    const DWORD length = GetFullPathNameW(path.c_str(), DWORD(std::size(full)), full, nullptr);
    return length && length < std::size(full) ? std::wstring(full, length) : path;
}

bool Open(const std::wstring& path) {
    // Asked before the file is read: a save may write the very file.
    if (!ReplaceAllowed()) {
        return false;
    }
    std::string bytes;
    std::wstring error;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = Tr("store", "It is a folder, not a file.");
    } else if (const DWORD failed = disk::ReadWhole(path, bytes)) {
        error = disk::ErrorWords(failed);
    }
    store::DecodedText decoded;
    if (error.empty()) {
        decoded = store::DecodeBytes(bytes);
        if (decoded.refusal != store::Refusal::None) {
            const std::wstring what = decoded.refusal == store::Refusal::HalfUnit
                                          ? Tr("store", "part of a UTF-16 code unit: the file ends half-way "
                                                        "through one")
                                          : Tr("store", "UTF-8");
            error = Arg(Arg(Tr("store", "Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 "
                                        "with a byte order mark, can be opened."),
                            std::to_wstring(decoded.offset)),
                        what);
        }
    }
    if (!error.empty()) {
        Box(Arg(Arg(Tr("FileCommands", "Cannot open %1:\n%2"), path), error), MB_OK | MB_ICONWARNING);
        return false;
    }
    const std::wstring shown = ShownBreaks(decoded.text);
    SetWholeText(shown);
    SendMessageW(form.memo, EM_SETSEL, 0, 0);
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
    form.filePath = FullPath(path);
    form.encoding = decoded.encoding;
    form.fileText = std::move(decoded.text);
    form.savedText = shown;
    return true;
}

bool SaveTo(const std::wstring& path) {
    const std::wstring text = form.Text();
    const bool utf8 = form.encoding == store::Encoding::Utf8 || form.encoding == store::Encoding::Utf8Bom;
    const std::ptrdiff_t lone = utf8 ? store::FirstLoneSurrogate(View(text)) : -1;
    std::wstring error;
    std::u16string fileText;
    if (lone >= 0) {
        wchar_t unit[8];
        swprintf(unit, 8, L"%04X", unsigned(text[std::size_t(lone)]));
        error = Arg(Arg(Tr("FileCommands", "Code unit %1 (counting from 0) is a lone surrogate, U+%2, which "
                                           "UTF-8 cannot hold. Delete it, or pair it, and save again."),
                        std::to_wstring(lone)),
                    unit);
    } else {
        fileText = store::WithFileBreaks(View(text), form.fileText);
        if (const DWORD failed = disk::WriteWhole(path, store::EncodeBytes(fileText, form.encoding))) {
            error = disk::ErrorWords(failed);
        }
    }
    if (!error.empty()) {
        Box(Arg(Arg(Tr("FileCommands", "Not saved: %1\n%2\nThe file on disk is as it was."), path), error),
            MB_OK | MB_ICONERROR);
        return false;
    }
    form.filePath = FullPath(path);
    form.fileText = std::move(fileText);
    form.savedText = text;
    return true;
}

// The file dialog, to open or to save to; empty when the user declines.
std::wstring AskPath(bool saving) {
    wchar_t path[MAX_PATH * 4] = {};
    const std::wstring title = Tr("FileCommands", saving ? "Save as" : "Open file");
    // "Text files (*.txt);;All files (*)" as the dialog wants it: name, NUL, pattern, NUL.
    std::wstring filter = Tr("FileCommands", "Text files (*.txt);;All files (*)");
    std::wstring pairs;
    for (std::size_t at = 0; at < filter.size();) {
        const std::size_t next = std::min(filter.find(L";;", at), filter.size());
        const std::wstring name = filter.substr(at, next - at);
        const std::size_t open = name.rfind(L'('), close = name.rfind(L')');
        const std::wstring pattern =
            open != std::wstring::npos && close > open ? name.substr(open + 1, close - open - 1) : L"*";
        pairs += name + L'\0' + (pattern == L"*" ? L"*.*" : pattern) + L'\0';
        at = next + 2;
    }
    pairs += L'\0';
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = form.frame;
    dialog.lpstrFilter = pairs.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = DWORD(std::size(path));
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_NOCHANGEDIR | OFN_EXPLORER |
                   (saving ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? std::wstring(path) : std::wstring();
}

bool SaveAs() {
    const std::wstring path = AskPath(true);
    return !path.empty() && SaveTo(path);
}

bool Save() {
    return form.filePath.empty() ? SaveAs() : SaveTo(form.filePath);
}

void OpenAsked() {
    const std::wstring path = AskPath(false);
    if (!path.empty()) {
        Open(path);
    }
}

// A draft's text in place of the text, as one step to undo; it belongs to no file.
void Restore(const std::wstring& path) {
    std::string bytes;
    const DWORD failed = disk::ReadWhole(path, bytes);
    store::DraftText draft = store::DecodeDraft(bytes);
    if (failed || draft.header.state != store::DraftState::Good) {
        Box(Arg(Tr("DraftKeeper", "Draft unreadable: %1"),
                failed ? disk::ErrorWords(failed) : FileName(path)),
            MB_OK | MB_ICONWARNING);
        return;
    }
    if (!ReplaceAllowed()) {
        return;
    }
    SetWholeText(Wide(draft.text));
    SendMessageW(form.memo, EM_SETSEL, draft.text.size(), draft.text.size());
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
    form.filePath.clear();
    form.encoding = store::Encoding::Utf8;
    form.fileText.clear();
    form.savedText.clear();
}

// The first or last `units` of a text, never half a surrogate pair.
std::wstring Clipped(const std::u16string& text, std::size_t units, bool first) {
    if (text.size() <= units) {
        return Wide(text);
    }
    std::u16string part = first ? text.substr(0, units) : text.substr(text.size() - units);
    const char16_t edge = first ? part.back() : part.front();
    if (first ? edge >= 0xD800 && edge <= 0xDBFF : edge >= 0xDC00 && edge <= 0xDFFF) {
        part = first ? part.substr(0, part.size() - 1) : part.substr(1);
    }
    return Wide(part);
}

// The list of earlier runs' texts, at the caret, as the Qt window's.
void ShowPreviousTexts() {
    if (!form.drafts) {
        return;
    }
    const std::vector<Drafts::Listed> drafts = form.drafts->List();
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        const Drafts::Listed& draft = drafts[i];
        FILETIME local;
        SYSTEMTIME when;
        FileTimeToLocalFileTime(&draft.changed, &local);
        FileTimeToSystemTime(&local, &when);
        wchar_t date[64] = {}, time[64] = {};
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, 64);
        GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &when, nullptr, time, 64);
        std::wstring shown = Clipped(draft.start, 28, true);
        if (!draft.end.empty()) {
            shown += L" \u2026 " + Clipped(draft.end, 16, false);
        }
        const std::wstring label =
            Arg(Arg(Arg(Tr("DraftKeeper", "%1   %2 characters   %3"), std::wstring(date) + L" " + time),
                    std::to_wstring(draft.characters)),
                shown);
        AppendMenuW(menu, MF_STRING, i + 1, label.c_str());
    }
    if (drafts.empty()) {
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, Tr("DraftKeeper", "No previous texts").c_str());
    }
    DWORD start = 0, end = 0;
    SendMessageW(form.memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const LRESULT at = SendMessageW(form.memo, EM_POSFROMCHAR, end, 0);
    POINT place{short(LOWORD(at)), short(HIWORD(at)) + 32};
    ClientToScreen(form.memo, &place);
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, place.x,
                                            place.y, 0, form.frame, nullptr));
    DestroyMenu(menu);
    if (chosen > 0 && chosen <= drafts.size()) {
        Restore(drafts[chosen - 1].path);
    }
}

constexpr int FirstControlId = 100;

void CopyAll() {
    SendMessageW(form.memo, EM_SETSEL, 0, -1);
    SendMessageW(form.memo, WM_COPY, 0, 0);
    MessageBoxW(form.frame, Tr(CopiedMessage).c_str(), BoxTitle, MB_OK | MB_APPLMODAL);
}

std::wstring ClipboardText() {
    std::wstring text;
    if (OpenClipboard(form.frame)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = units;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

bool SetClipboardText(const std::wstring& text) {
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data) {
        return false;
    }
    std::memcpy(GlobalLock(data), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(data);
    if (!OpenClipboard(form.frame)) {
        GlobalFree(data);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    if (!put) {
        GlobalFree(data);
    }
    return put;
}

// The clipboard's Latin written as Aksara Sunda at the caret, as one step.
void PasteAksara() {
    const std::wstring latin = ClipboardText();
    if (!latin.empty()) {
        const std::wstring script = Wide(aksara::ToAksara(View(latin)));
        SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(script.c_str()));
        SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
    }
}

// The selection's Latin reading, or the whole text's, on the clipboard.
void CopyReading() {
    const std::wstring text = form.Text();
    const text::Selection selected = form.Selected();
    const std::size_t from = std::min(selected.anchor, selected.caret);
    const std::size_t to = std::max(selected.anchor, selected.caret);
    const std::wstring source = from == to ? text : text.substr(from, to - from);
    const char* said = NothingToCopyMessage;
    if (!source.empty()) {
        said =
            SetClipboardText(Wide(aksara::ToLatin(View(source)))) ? ReadingCopiedMessage : NotCopiedMessage;
    }
    MessageBoxW(form.frame, Tr(said).c_str(), BoxTitle, MB_OK | MB_APPLMODAL);
}

void Clear() {
    // The text before a CLEAR is a draft of its own; the CLEAR one undo step.
    KeepAside();
    SendMessageW(form.memo, EM_SETSEL, 0, -1);
    SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(L""));
}

void About() {
    MessageBoxW(form.frame, Tr(AboutText).c_str(), BoxTitle, MB_OK | MB_APPLMODAL);
}

// The Latin mode: each key through the core's one call, on the line either
// side of the caret as far as the call looks.
bool LatinKey(aksara::WordAction action, char32_t key) {
    const std::wstring text = form.Text();
    DWORD start = 0, end = 0;
    SendMessageW(form.memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    std::ptrdiff_t from = start;
    std::ptrdiff_t to = end;
    if (action == aksara::WordAction::Type && from != to) {
        SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(L""));
        return LatinKey(action, key);
    }
    const std::u16string_view all = View(text);
    std::ptrdiff_t lineStart = from;
    while (lineStart > 0 && from - lineStart < aksara::KeyReach &&
           !aksara::EndsLine(all[std::size_t(lineStart - 1)])) {
        --lineStart;
    }
    std::ptrdiff_t lineEnd = to;
    const auto size = std::ptrdiff_t(all.size());
    while (lineEnd < size && lineEnd - to < aksara::KeyReach &&
           !aksara::EndsLine(all[std::size_t(lineEnd)])) {
        ++lineEnd;
    }
    const bool wholeBefore = lineStart == 0 || aksara::EndsLine(all[std::size_t(lineStart - 1)]);
    const bool wholeAfter = lineEnd == size || aksara::EndsLine(all[std::size_t(lineEnd)]);
    const std::optional<aksara::KeyEdit> edit = aksara::KeyAtCaret(
        all.substr(std::size_t(lineStart), std::size_t(from - lineStart)),
        all.substr(std::size_t(to), std::size_t(lineEnd - to)), wholeBefore, wholeAfter, action, key);
    if (!edit) {
        return false;
    }
    const std::ptrdiff_t replaceFrom = from - edit->removeBefore;
    SendMessageW(form.memo, EM_SETSEL, replaceFrom, to + edit->removeAfter);
    const std::wstring insert(reinterpret_cast<const wchar_t*>(edit->insert.data()), edit->insert.size());
    SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(insert.c_str()));
    const std::ptrdiff_t caret = replaceFrom + edit->caret;
    SendMessageW(form.memo, EM_SETSEL, caret, caret);
    return true;
}

LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tab moves on to the next control, as in every other control of the window.
    if (message == WM_GETDLGCODE) {
        LRESULT code = CallWindowProcW(form.memoProc, window, message, wParam, lParam);
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB) {
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        }
        return code;
    }
    switch (message) {
    case WM_UNDO:
    case EM_UNDO:
        Undo();
        return TRUE;
    case EM_CANUNDO:
        return form.history.CanUndo();
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_IME_CHAR:
    case EM_REPLACESEL:
        // Where the selection stood as a change starts, for its undo step.
        if (!form.showing) {
            form.selBefore = form.Selected();
            form.run = text::Run::None;
        }
        break;
    }
    if (message == WM_CHAR && !form.latin) {
        // Typing and Backspace go on the last step while they go on where it ended.
        const bool control = GetKeyState(VK_CONTROL) & 0x8000;
        form.run = wParam >= 0x20 && wParam != 0x7F && !control ? text::Run::Typing
                   : wParam == VK_BACK                          ? text::Run::Erasing
                                                                : text::Run::None;
    }
    if (form.latin) {
        if (message == WM_CHAR && wParam >= 0x20 && wParam != 0x7F && !(GetKeyState(VK_CONTROL) & 0x8000)) {
            LatinKey(aksara::WordAction::Type, char32_t(wParam));
            return 0;
        }
        if (message == WM_CHAR && wParam == VK_BACK) {
            if (LatinKey(aksara::WordAction::Backspace, 0)) {
                return 0;
            }
        }
        if (message == WM_KEYDOWN && wParam == VK_DELETE) {
            if (LatinKey(aksara::WordAction::Delete, 0)) {
                return 0;
            }
        }
    }
    return CallWindowProcW(form.memoProc, window, message, wParam, lParam);
}

// A key's caption in two fonts: GDI does no fallback, and the Sundanese face
// may have no Latin letters, so the prefix goes in the Latin face.
void DrawKey(const DRAWITEMSTRUCT& item) {
    RECT box = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    wchar_t caption[64] = {};
    const int length = GetWindowTextW(item.hwndItem, caption, 64);
    struct Run {
        std::wstring text;
        HFONT font;
        SIZE size;
    };
    std::vector<Run> runs;
    // The space before a sign goes with it, as the base it is drawn on.
    const auto inScript = [&](int i) {
        return IsScript(caption[i]) || (caption[i] == L' ' && i + 1 < length && IsScript(caption[i + 1]));
    };
    for (int i = 0; i < length;) {
        const bool script = inScript(i);
        int end = i;
        while (end < length && inScript(end) == script) {
            ++end;
        }
        runs.push_back(
            {std::wstring(caption + i, caption + end), script ? form.fonts.key : form.fonts.keyLatin, {}});
        i = end;
    }
    int width = 0;
    for (Run& run : runs) {
        SelectObject(item.hDC, run.font);
        GetTextExtentPoint32W(item.hDC, run.text.c_str(), int(run.text.size()), &run.size);
        width += run.size.cx;
    }
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    int x = (box.left + box.right - width) / 2 + (pushed ? 1 : 0);
    for (const Run& run : runs) {
        SelectObject(item.hDC, run.font);
        RECT at{x, box.top + (pushed ? 1 : 0), x + run.size.cx, box.bottom};
        DrawTextW(item.hDC, run.text.c_str(), int(run.text.size()), &at,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += run.size.cx;
    }
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&box, -4, -4);
        DrawFocusRect(item.hDC, &box);
    }
}

void Command(int index) {
    const ControlRow& row = ControlRows[std::size_t(index)];
    if (row.cls == ControlClass::TTntButton) {
        form.Click(row.key);
    } else if (std::strcmp(row.name, "btKlip") == 0) {
        CopyAll();
    } else if (std::strcmp(row.name, "Button1") == 0) {
        About();
    } else if (std::strcmp(row.name, "Button2") == 0) {
        Clear();
    }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == form.memo) {
            if (!form.showing) {
                RecordChange();
            }
            Changed();
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= FirstControlId &&
            LOWORD(wParam) < FirstControlId + ControlCount) {
            Command(LOWORD(wParam) - FirstControlId);
            return 0;
        }
        break;
    case WM_DRAWITEM:
        DrawKey(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Below the design's size the client area scrolls; the controls keep their places.
void UpdateScrollBar(int bar, int page, int design, int& offset) {
    offset = std::max(0, std::min(offset, design - page));
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, design - 1, UINT(page), offset, 0};
    SetScrollInfo(form.frame, bar, &info, TRUE);
}

void UpdateScrollBars() {
    RECT client;
    GetClientRect(form.frame, &client);
    UpdateScrollBar(SB_HORZ, client.right, DesignWidth, form.scrollX);
    UpdateScrollBar(SB_VERT, client.bottom, DesignHeight, form.scrollY);
    SetWindowPos(form.panel, nullptr, -form.scrollX, -form.scrollY, DesignWidth, DesignHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Scroll(int bar, WPARAM wParam) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(form.frame, bar, &info);
    int& offset = bar == SB_HORZ ? form.scrollX : form.scrollY;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        offset -= 16;
        break;
    case SB_LINERIGHT:
        offset += 16;
        break;
    case SB_PAGELEFT:
        offset -= int(info.nPage);
        break;
    case SB_PAGERIGHT:
        offset += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        offset = info.nTrackPos;
        break;
    }
    UpdateScrollBars();
}

HWND lastFocus = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (form.panel) {
            UpdateScrollBars();
        }
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, wParam);
        return 0;
    case WM_ACTIVATE:
        // Back to where the focus was, as a dialog does; at first, the first control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            lastFocus = GetFocus();
        } else {
            ::SetFocus(lastFocus && IsChild(window, lastFocus) ? lastFocus : form.controls.front());
        }
        return 0;
    case WM_TIMER:
        if (wParam == QuietTimer || wParam == LatestTimer) {
            KeepNow();
        }
        return 0;
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::wstring path(std::size_t(DragQueryFileW(drop, 0, nullptr, 0)) + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), UINT(path.size())));
        DragFinish(drop);
        if (!path.empty()) {
            Open(path);
        }
        return 0;
    }
    case WM_CLOSE:
        // Kept first, so the question knows whether the draft is written.
        KeepNow();
        if (Settled(true)) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HFONT FontFor(ControlFont font) {
    switch (font) {
    case ControlFont::Window:
        break;
    case ControlFont::Key:
        return form.fonts.key;
    case ControlFont::Memo:
        return form.fonts.memo;
    case ControlFont::About:
        return form.fonts.about;
    }
    return form.fonts.window;
}

void CreateControls(HINSTANCE instance) {
    for (std::size_t i = 0; i < ControlCount; ++i) {
        const ControlRow& row = ControlRows[i];
        const HMENU id = reinterpret_cast<HMENU>(FirstControlId + i);
        HWND control = nullptr;
        std::wstring caption;
        if (row.cls == ControlClass::TTntMemo) {
            control =
                CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                                    ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                                row.left, row.top, row.width, row.height, form.panel, id, instance, nullptr);
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            form.memo = control;
            form.memoProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc)));
        } else {
            const bool keyFont = row.font == ControlFont::Key;
            caption = row.cls == ControlClass::TTntButton
                          ? std::wstring(keyboard::RowOf(row.key).caption,
                                         keyboard::RowOf(row.key).caption +
                                             std::strlen(keyboard::RowOf(row.key).caption))
                          : Tr(row.caption);
            control =
                CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | (keyFont ? BS_OWNERDRAW : BS_PUSHBUTTON),
                                row.left, row.top, row.width, row.height, form.panel, id, instance, nullptr);
            if (row.cls == ControlClass::TTntButton) {
                form.keys[std::size_t(row.key)] = control;
            }
        }
        SendMessageW(control, WM_SETFONT, WPARAM(FontFor(row.font)), FALSE);
        form.controls.push_back(control);
    }
}

void ToggleLatin() {
    form.latin = !form.latin;
}

// The window's keys with Ctrl, wherever the focus is.
struct ShortcutRow {
    UINT key;
    bool shift;
    void (*run)();
};
const ShortcutRow Shortcuts[] = {
    {'L', false, ToggleLatin},
    {'Z', false, Undo},
    {'Y', false, Redo},
    {'Z', true, Redo},
    {'O', false, OpenAsked},
    {'S', false, [] { Save(); }},
    {'S', true, [] { SaveAs(); }},
    {'T', true, ShowPreviousTexts},
    {'V', true, PasteAksara},
    {'C', true, CopyReading},
};

bool Shortcut(const MSG& message) {
    const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    for (const ShortcutRow& row : Shortcuts) {
        if (message.wParam == row.key && shift == row.shift) {
            row.run();
            return true;
        }
    }
    return false;
}

// Names for a screen reader, as the Qt window gives them: a key by its
// character's Unicode name, described by its code point; a button by what
// it shows, described by the longer wording; the text by what it is.
void NameControls() {
    IAccPropServices* names = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&names)))) {
        return;
    }
    for (std::size_t i = 0; i < ControlCount; ++i) {
        const ControlRow& row = ControlRows[i];
        std::wstring name, description;
        if (row.cls == ControlClass::TTntButton) {
            const keyboard::KeyRow& key = keyboard::RowOf(row.key);
            name = Wide(text_io::FromUtf8(key.charName));
            description = Wide(keyboard::CodePoint(key));
        } else {
            const std::wstring wording = Tr(row.accessibleName);
            std::wstring caption = row.caption ? Tr(row.caption) : std::wstring();
            const auto lower = [](std::wstring text) {
                CharLowerBuffW(text.data(), DWORD(text.size()));
                return text;
            };
            const bool says = !caption.empty() && lower(wording).find(lower(caption)) == std::wstring::npos;
            name = says ? caption : wording;
            description = says ? wording : std::wstring();
        }
        names->SetHwndPropStr(form.controls[i], DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                              name.c_str());
        if (!description.empty()) {
            names->SetHwndPropStr(form.controls[i], DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                  description.c_str());
        }
    }
    names->Release();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    ChooseLanguage();
    // The buttons and the edit of common controls 6, as the manifest asks.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    form.fonts = LoadFonts(instance);

    WNDCLASSW frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frameClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = L"TForm1";
    RegisterClassW(&frameClass);
    WNDCLASSW panelClass = frameClass;
    panelClass.lpfnWndProc = PanelProc;
    panelClass.lpszClassName = L"MerolipaPanel";
    RegisterClassW(&panelClass);

    form.frame = CreateWindowExW(0, L"TForm1", Tr(WindowCaption).c_str(),
                                 WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, WindowLeft,
                                 WindowTop, OuterWidth, OuterHeight, nullptr, nullptr, instance, nullptr);
    // The dialog manager walks into the panel for Tab and the arrow keys.
    form.panel =
        CreateWindowExW(WS_EX_CONTROLPARENT, L"MerolipaPanel", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                        0, 0, DesignWidth, DesignHeight, form.frame, nullptr, instance, nullptr);
    SetWindowLongPtrW(form.frame, GWL_EXSTYLE,
                      GetWindowLongPtrW(form.frame, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    CreateControls(instance);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    NameControls();
    // Before the window shows, as the design's OnCreate runs; the history
    // starts from what they wrote.
    form.showing = true;
    keyboard::StartUp(form, form);
    form.showing = false;
    const std::wstring start = form.Text();
    form.history.Begin({}).Insert(0, View(start));
    form.history.ForgetHistory();
    form.drafts = std::make_unique<Drafts>(Drafts::DefaultFolder(), std::u16string(View(start)));
    form.drafts->Start();
    form.due = false;
    KillTimer(form.frame, QuietTimer);
    KillTimer(form.frame, LatestTimer);
    UpdateScrollBars();
    DragAcceptFiles(form.frame, TRUE);
    ShowWindow(form.frame, show);

    // A file named on the command line, once the window shows.
    int argc = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
        if (argc > 1) {
            Open(argv[1]);
        }
        LocalFree(argv);
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) && Shortcut(message)) {
            continue;
        }
        if (!IsDialogMessageW(form.frame, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
