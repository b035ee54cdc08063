/*
 * Keeps the text of one edit control recoverable: undo steps, timed drafts, and opening, saving
 * and restoring whole texts, with the state shared through `form`. An edit reaches RecordChange,
 * which stores the difference between the control's text and the history's, and Changed, which
 * starts the draft timers. Undo and Redo go the other way, writing the history's text into the
 * control with `form.showing` set, so that the write is not recorded as a new step. Open and
 * Restore ask through ReplaceAllowed, put the text in with SetWholeText, and only then change the
 * file's fields.
 */
#include "keeping.h"

#include "disk.h"
#include "form.h"

#include <commdlg.h>

#include <algorithm>
#include <optional>

namespace win {

// The shortest replacement that makes `from` into `to`: where it starts, and
// how many code units at the end both share.
std::pair<std::size_t, std::size_t> Difference(std::u16string_view from, std::u16string_view to) {
    const std::size_t shorter = std::min(from.size(), to.size());
    std::size_t start = 0;
    while (start < shorter && from[start] == to[start]) {
        ++start;
    }
    std::size_t end = 0;
    // The end may use only what the common start left of the shorter text, so the two never
    // overlap. From "aa" to "aaa" the start takes 2 and leaves 0, so {2, 0} means one "a" inserted
    // at 2.
    while (end < shorter - start && from[from.size() - 1 - end] == to[to.size() - 1 - end]) {
        ++end;
    }
    return {start, end};
}

// Whatever changed the edit (a key, a paste, a cut, the window's own
// commands) becomes a step of the history, or goes on the last one when it
// is more of the same typing or Backspace.
void RecordChange() {
    // The control already holds the new text while the history still holds the old one, so
    // comparing the two finds the change whatever made it. `form.selBefore` and `form.run` must
    // have been set before the change, as MemoProc and SetWholeText do.
    const std::wstring now = form.Text();
    const std::u16string_view was = form.history.View(0, form.history.Length());
    const auto [start, end] = Difference(was, View(now));
    // From "abcd" to "abXd" start is 2 and end is 1: units 2 to 3 of the old text are replaced by
    // the 4 - 1 - 2 = 1 unit "X".
    const std::size_t wasEnd = was.size() - end;
    const std::u16string inserted(View(now).substr(start, now.size() - end - start));
    auto edit = form.history.Begin(form.selBefore, form.run);
    edit.Replace(start, wasEnd, inserted);
    edit.SetAfter(form.Selected());
    // The kind of key holds for one change only; left set, it could join a later change of another
    // kind to this typing.
    form.run = text::Run::None;
}

// The edit made to show the history's text again, after an undo or a redo.
void ShowHistory(text::Selection selection) {
    // The history has already moved to the wanted step, so here the difference runs from the
    // control's text to the history's. Replacing only that part leaves the rest of the control's
    // text untouched.
    const std::wstring now = form.Text();
    const std::u16string_view wanted = form.history.View(0, form.history.Length());
    const auto [start, end] = Difference(View(now), wanted);
    const std::wstring put = Wide(wanted.substr(start, wanted.size() - end - start));
    // The control sends EN_CHANGE while EM_REPLACESEL runs. The flag makes PanelProc skip
    // RecordChange, and makes MemoProc leave `form.selBefore` alone; the draft timers still start,
    // as the text did change.
    form.showing = true;
    SendMessageW(form.memo, EM_SETSEL, start, now.size() - end);
    SendMessageW(form.memo, EM_REPLACESEL, FALSE, LPARAM(put.c_str()));
    form.showing = false;
    // Set after the replacement, which leaves the caret at the end of what it put in.
    SendMessageW(form.memo, EM_SETSEL, selection.anchor, selection.caret);
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
}

// Without a selection from the history there is no step to go back to, and the control is left as
// it is.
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

// The quiet time starts again with each change; the latest time does not. One change alone is
// written after 1000 ms, while typing every 500 ms keeps putting the quiet timer off and is
// written 2000 ms after its first change.
constexpr UINT QuietMs = 1000, LatestMs = 2000;

void Changed() {
    // SetTimer with an id already in use restarts that timer, which is what measures the quiet.
    // The other timer must not be restarted, so `form.due` lets it start once for each draft.
    SetTimer(form.frame, QuietTimer, QuietMs, nullptr);
    if (!form.due) {
        SetTimer(form.frame, LatestTimer, LatestMs, nullptr);
        form.due = true;
    }
}

void KeepNow() {
    // A Windows timer repeats until it is killed, so both go, whichever fired. Clearing `form.due`
    // lets the next change start the latest timer again.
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
    // Read by hand, as setting the window's text is not one of the messages for which MemoProc
    // notes the selection.
    form.selBefore = form.Selected();
    form.showing = true;
    SetWindowTextW(form.memo, text.c_str());
    form.showing = false;
    // A multiline edit sends no EN_CHANGE when its whole text is set, so the step and the draft
    // timers are seen to here.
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
            // The LF of a CR LF pair is skipped, so the pair counts as one break: "a\r\nb" keeps
            // one, while "a\n\rb" gets two.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            shown += wchar_t(text[i]);
        }
    }
    return shown;
}

// Returns the id of the button pressed. The frame owns the box, so the window takes no input until
// it is answered.
int Box(const std::wstring& text, UINT kind) {
    return MessageBoxW(form.frame, text.c_str(), L"merolipa", kind | MB_APPLMODAL);
}

std::wstring FileName(const std::wstring& path) {
    // Both kinds of slash count, so "C:\a/b.txt" gives "b.txt"; a path with none is returned
    // whole.
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// True means the caller may go on and let the text go; false means stay.
bool Settled(bool closing) {
    const std::wstring text = form.Text();
    // The texts themselves are compared, with no flag for a change, so undoing back to the saved
    // text counts as unchanged and asks nothing.
    const bool changed = text != form.savedText;
    std::wstring question;
    if (!form.filePath.empty() && changed) {
        // A changed file asks in both cases. A text of no file asks only when the window closes,
        // the last draft write failed, and the text is more than what the run started with.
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
        // A declined dialog or a failed write comes back as false, so the text is not given up for
        // a save that did not happen.
        return Save();
    case IDNO:
        return true;
    // Cancel, and also a box that could not be shown, which returns 0.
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
    // With no file, Settled(false) asks nothing, so the text must be kept aside here before it is
    // replaced.
    if (form.filePath.empty()) {
        KeepAside();
    }
    return true;
}

// Makes a relative path absolute, so that a later save does not depend on the current folder.
// GetFullPathNameW returns 0 on failure and the size it needs when the buffer is too short; in
// both cases the path is kept as given.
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
    // Looked at first, so that a folder gets its own message and no attempt is made to read it.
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
            // Arg fills the lowest %N left, so the inner call puts the offset in %1 and the outer
            // one the encoding's name in %2.
            error = Arg(Arg(Tr("store", "Byte %1 (counting from 0) is not %2. Files in UTF-8, or in UTF-16 "
                                        "with a byte order mark, can be opened."),
                            std::to_wstring(decoded.offset)),
                        what);
        }
    }
    // Up to here neither the text nor its history has been touched, so a file that cannot be read
    // or decoded leaves them as they were.
    if (!error.empty()) {
        Box(Arg(Arg(Tr("FileCommands", "Cannot open %1:\n%2"), path), error), MB_OK | MB_ICONWARNING);
        return false;
    }
    const std::wstring shown = ShownBreaks(decoded.text);
    SetWholeText(shown);
    SendMessageW(form.memo, EM_SETSEL, 0, 0);
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
    // The file's fields change only once the text is in. `savedText` gets the text with CR LF
    // breaks, because Settled compares it with the control's; `fileText` keeps the breaks as
    // decoded, for WithFileBreaks at the next save.
    form.filePath = FullPath(path);
    form.encoding = decoded.encoding;
    form.fileText = std::move(decoded.text);
    form.savedText = shown;
    return true;
}

bool SaveTo(const std::wstring& path) {
    const std::wstring text = form.Text();
    const bool utf8 = form.encoding == store::Encoding::Utf8 || form.encoding == store::Encoding::Utf8Bom;
    // Only the UTF-8 encodings are checked, since UTF-16 can hold half a pair; -1 stands for no
    // lone surrogate.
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
    // The fields change only after the write succeeded, so a failed save still counts as changed
    // and keeps its old path.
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
    // Each part between ";;" becomes a name and a pattern: "Text files (*.txt)" NUL "*.txt" NUL,
    // then "All files (*)" NUL "*.*" NUL. After the last part `next` is the string's size, so `at`
    // goes past it and the loop ends.
    for (std::size_t at = 0; at < filter.size();) {
        const std::size_t next = std::min(filter.find(L";;", at), filter.size());
        const std::wstring name = filter.substr(at, next - at);
        const std::size_t open = name.rfind(L'('), close = name.rfind(L')');
        const std::wstring pattern =
            open != std::wstring::npos && close > open ? name.substr(open + 1, close - open - 1) : L"*";
        // The NULs are added as single characters; as a string literal, L"\0" would add nothing.
        pairs += name + L'\0' + (pattern == L"*" ? L"*.*" : pattern) + L'\0';
        at = next + 2;
    }
    // The dialog reads pairs until it meets an empty name, so the list needs this second NUL at
    // its end.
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
    // A declined dialog gives an empty path and so false, which Settled takes as a reason not to
    // go on.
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
    // Asked only once the draft has proved readable, so a damaged one neither raises a question
    // nor puts a draft aside.
    if (!ReplaceAllowed()) {
        return;
    }
    SetWholeText(Wide(draft.text));
    SendMessageW(form.memo, EM_SETSEL, draft.text.size(), draft.text.size());
    SendMessageW(form.memo, EM_SCROLLCARET, 0, 0);
    // With no path the next Save asks for a name, and Settled treats the text as one of no file.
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
    // Only the cut edge can split a pair. With 28 units from the start, a high surrogate as the
    // 28th has lost its other half and is dropped, leaving 27; from the end, a leading low
    // surrogate goes likewise.
    const char16_t edge = first ? part.back() : part.front();
    if (first ? edge >= 0xD800 && edge <= 0xDBFF : edge >= 0xDC00 && edge <= 0xDFFF) {
        part = first ? part.substr(0, part.size() - 1) : part.substr(1);
    }
    return Wide(part);
}

// The list of earlier runs' texts, at the caret, as the Qt window's.
constexpr int ListedHeight = 22, ListedMargin = 12;

void MeasureListed(MEASUREITEMSTRUCT& item) {
    // The message brings no device context, so the frame's is borrowed for measuring. `itemData`
    // is the pointer ShowPreviousTexts gave the menu, and the fonts must be those DrawListed uses,
    // or the width would not fit.
    HDC dc = GetDC(form.frame);
    int width = 0;
    FaceRuns(dc, *reinterpret_cast<const std::wstring*>(item.itemData), form.fonts.list, form.fonts.listLatin,
             width);
    ReleaseDC(form.frame, dc);
    item.itemWidth = UINT(width + 2 * ListedMargin);
    item.itemHeight = ListedHeight;
}

void DrawListed(const DRAWITEMSTRUCT& item) {
    const bool chosen = item.itemState & ODS_SELECTED;
    // An owner-drawn entry gets no background from the system, so it is filled in both states, and
    // the text is drawn transparently over it.
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(chosen ? COLOR_HIGHLIGHT : COLOR_MENU));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    int width = 0;
    const std::vector<FaceRun> runs =
        FaceRuns(item.hDC, *reinterpret_cast<const std::wstring*>(item.itemData), form.fonts.list,
                 form.fonts.listLatin, width);
    DrawFaceRuns(item.hDC, runs, item.rcItem.left + ListedMargin, item.rcItem);
}

void ShowPreviousTexts() {
    if (!form.drafts) {
        return;
    }
    const std::vector<Drafts::Listed> drafts = form.drafts->List();
    std::vector<std::wstring> labels;
    // The menu keeps pointers to these strings. Room for all is taken first, as a vector that grew
    // would move them, and they must live until the menu has closed.
    labels.reserve(drafts.size());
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
        labels.push_back(label);
        // Ids start at 1, because TrackPopupMenu returns 0 when nothing is chosen: draft 0 has id
        // 1 and is found again as `chosen - 1`.
        AppendMenuW(menu, MF_OWNERDRAW, i + 1, reinterpret_cast<const wchar_t*>(&labels.back()));
    }
    if (drafts.empty()) {
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, Tr("DraftKeeper", "No previous texts").c_str());
    }
    DWORD start = 0, end = 0;
    SendMessageW(form.memo, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const LRESULT at = SendMessageW(form.memo, EM_POSFROMCHAR, end, 0);
    // The position comes as two signed 16-bit halves, and the casts keep a negative one negative.
    // The 32 puts the menu below the line, the memo's font being 32 pixels high.
    POINT place{short(LOWORD(at)), short(HIWORD(at)) + 32};
    ClientToScreen(form.memo, &place);
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, place.x,
                                            place.y, 0, form.frame, nullptr));
    DestroyMenu(menu);
    if (chosen > 0 && chosen <= drafts.size()) {
        Restore(drafts[chosen - 1].path);
    }
}

} // namespace win
