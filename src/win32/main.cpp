// merolipa.exe: the window on the Windows API itself, a thin layer over the
// same key table, design and rules as the Qt window: the controls, the keys'
// drawing, the commands and the program's entry.

#include "aksara/at_caret.h"
#include "aksara/convert.h"
#include "form.h"
#include "keeping.h"
#include "keyboard/layout.h"
#include "text_io/utf.h"

#include <windows.h>

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

// The one instance, which form.h declares for the other parts. Its handles stay null until
// wWinMain has created the windows.
Form form;

} // namespace win

namespace {

using namespace win;

// The Unicode blocks Sundanese and Sundanese Supplement, both ends included.
bool IsScript(wchar_t c) {
    return (c >= 0x1B80 && c <= 0x1BBF) || (c >= 0x1CC0 && c <= 0x1CCF);
}

} // namespace

namespace win {

// Splits the text where the face changes, then measures each run in its own font. With "ka", a
// space and U+1B8A, the runs are "ka" in the Latin face and the space with U+1B8A in the script
// face. An empty text gives no runs and a width of 0.
std::vector<FaceRun> FaceRuns(HDC dc, std::wstring_view text, HFONT script, HFONT latin, int& width) {
    std::vector<FaceRun> runs;
    const std::size_t length = text.size();
    // The space before a sign goes with it, as the base it is drawn on.
    const auto inScript = [&](std::size_t i) {
        return IsScript(text[i]) || (text[i] == L' ' && i + 1 < length && IsScript(text[i + 1]));
    };
    for (std::size_t i = 0; i < length;) {
        const bool isScript = inScript(i);
        std::size_t end = i;
        // The first pass succeeds for certain, as `end` starts at `i`, so a run holds at least one
        // unit and the outer loop moves on.
        while (end < length && inScript(end) == isScript) {
            ++end;
        }
        runs.push_back({std::wstring(text.substr(i, end - i)), isScript ? script : latin, {}});
        i = end;
    }
    width = 0;
    // The size stays with its run, so that DrawFaceRuns can step along without measuring again;
    // the sum lets the caller centre the text or size a menu entry.
    for (FaceRun& run : runs) {
        SelectObject(dc, run.font);
        GetTextExtentPoint32W(dc, run.text.c_str(), int(run.text.size()), &run.size);
        width += run.size.cx;
    }
    return runs;
}

// The colour and the background mode are the caller's to set. Each run is centred vertically in
// the whole box, and DT_NOPREFIX draws an "&" as itself where it would otherwise underline the
// next letter.
void DrawFaceRuns(HDC dc, const std::vector<FaceRun>& runs, int x, RECT box) {
    for (const FaceRun& run : runs) {
        SelectObject(dc, run.font);
        RECT at{x, box.top, x + run.size.cx, box.bottom};
        DrawTextW(dc, run.text.c_str(), int(run.text.size()), &at, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += run.size.cx;
    }
}

} // namespace win

namespace {

// One call is proof enough that the face exists; returning 0 ends the enumeration.
int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool HasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    // DEFAULT_CHARSET makes the search look for the face in every character set. The structure
    // starts zeroed, so copying one unit less than the name's size leaves the closing NUL in
    // place.
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT Font(const std::wstring& face, int pixels, bool bold = false) {
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole cell with its leading.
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
                // The name changes only once the embedded face has been added. If the resource
                // cannot be found or loaded, the first name stays and GDI picks a substitute for
                // it.
                fonts.sundanese = L"Noto Sans Sundanese";
            }
        }
    }
    fonts.window = Font(L"MS Sans Serif", 11);
    fonts.about = Font(L"MS Sans Serif", 13, true);
    fonts.key = Font(fonts.sundanese, 19);
    fonts.keyLatin = Font(L"Tahoma", 19);
    fonts.memo = Font(fonts.sundanese, 32);
    fonts.list = Font(fonts.sundanese, 16);
    fonts.listLatin = Font(L"Tahoma", 13);
    return fonts;
}

// Control number i of the design gets the id 100 + i, and PanelProc subtracts again to find its
// row.
constexpr int FirstControlId = 100;

void CopyAll() {
    // WM_COPY takes the selection only, so everything is selected first, and stays selected
    // afterwards.
    SendMessageW(form.memo, EM_SETSEL, 0, -1);
    SendMessageW(form.memo, WM_COPY, 0, 0);
    MessageBoxW(form.frame, Tr(CopiedMessage).c_str(), BoxTitle, MB_OK | MB_APPLMODAL);
}

// Gives an empty text when the clipboard cannot be opened or holds no text. The block belongs to
// the clipboard, so it is copied while locked and never freed here.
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
    // The clipboard takes only movable global memory, and the text needs its closing NUL, hence
    // the one unit more.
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
    // Empties the clipboard and makes this window its owner, which has to happen before data is
    // set.
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    // Once SetClipboardData succeeds the block is the system's and must not be freed; after a
    // failure it is still ours.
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
        // The replacement passes through MemoProc, which notes the selection, and its one
        // EN_CHANGE makes one undo step. An empty clipboard never gets here, so the selection is
        // not deleted for nothing.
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
    // No selection means the whole text. Of "abcdef" with 2 to 4 selected, the source is "cd".
    const std::wstring source = from == to ? text : text.substr(from, to - from);
    const char* said = NothingToCopyMessage;
    if (!source.empty()) {
        said =
            SetClipboardText(Wide(aksara::ToLatin(View(source)))) ? ReadingCopiedMessage : NotCopiedMessage;
    }
    MessageBoxW(form.frame, Tr(said).c_str(), BoxTitle, MB_OK | MB_APPLMODAL);
}

// Goes through the control by selecting and replacing, so MemoProc and PanelProc record it like a
// typed change and start the draft timers.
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
    // Typing over a selection deletes it first and starts again. The second call reads the
    // shortened text and finds the caret with no selection, so it goes no deeper.
    if (action == aksara::WordAction::Type && from != to) {
        SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(L""));
        return LatinKey(action, key);
    }
    const std::u16string_view all = View(text);
    // Walks back from the caret until the line starts or KeyReach units are taken, so the cost of
    // a key does not grow with the length of the line. The walk forward below does the same from
    // the selection's end.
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
    // Tells the call whether its piece really begins at the line's start or was cut off by the
    // reach, as the piece alone looks the same in both cases.
    const bool wholeBefore = lineStart == 0 || aksara::EndsLine(all[std::size_t(lineStart - 1)]);
    const bool wholeAfter = lineEnd == size || aksara::EndsLine(all[std::size_t(lineEnd)]);
    const std::optional<aksara::KeyEdit> edit = aksara::KeyAtCaret(
        all.substr(std::size_t(lineStart), std::size_t(from - lineStart)),
        all.substr(std::size_t(to), std::size_t(lineEnd - to)), wholeBefore, wholeAfter, action, key);
    if (!edit) {
        return false;
    }
    // `removeBefore` counts back from the selection's start and `removeAfter` on from its end,
    // while `edit->caret` counts from where the replacement begins. With the caret at 10, 2 units
    // removed before it and a caret of 3, units 8 to 10 are replaced and the caret lands at 11.
    const std::ptrdiff_t replaceFrom = from - edit->removeBefore;
    SendMessageW(form.memo, EM_SETSEL, replaceFrom, to + edit->removeAfter);
    const std::wstring insert(reinterpret_cast<const wchar_t*>(edit->insert.data()), edit->insert.size());
    SendMessageW(form.memo, EM_REPLACESEL, TRUE, LPARAM(insert.c_str()));
    const std::ptrdiff_t caret = replaceFrom + edit->caret;
    SendMessageW(form.memo, EM_SETSEL, caret, caret);
    return true;
}

// Stands in front of the edit control's own procedure, which gets whatever is not answered here.
// It notes the selection and the kind of key before a change; the control then makes the change
// and sends EN_CHANGE, from which PanelProc calls RecordChange.
LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Tab moves on to the next control, as in every other control of the window.
    if (message == WM_GETDLGCODE) {
        LRESULT code = CallWindowProcW(form.memoProc, window, message, wParam, lParam);
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_TAB) {
            // Both flags must go: with either one, the dialog manager would leave Tab to the edit
            // control.
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        }
        return code;
    }
    switch (message) {
    case WM_UNDO:
    case EM_UNDO:
        // The control's own undo never sees these messages, as it knows nothing of the steps in
        // the history and would take back only its last change.
        Undo();
        return TRUE;
    case EM_CANUNDO:
        return form.history.CanUndo();
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
        // Alt+Backspace, the edit control's own other undo key, comes as both.
        if (wParam == VK_BACK) {
            // Undone on one of the two messages only, or one press would take back two steps. Both
            // are swallowed, so the control does not undo as well.
            if (message == WM_SYSCHAR) {
                Undo();
            }
            return 0;
        }
        break;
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
        // Only characters from 0x20 up, without Ctrl, count as typing. Enter, which is 0x0D, and
        // 0x7F, which Ctrl+Backspace sends, come out as None and so do not go on the step before.
        form.run = wParam >= 0x20 && wParam != 0x7F && !control ? text::Run::Typing
                   : wParam == VK_BACK                          ? text::Run::Erasing
                                                                : text::Run::None;
    }
    // The kind of key stays None in this mode, so its edits are not joined as typing. A typed
    // character is swallowed whether or not LatinKey made an edit; Backspace and Delete fall
    // through to the control when it made none.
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
        // Delete produces no WM_CHAR, so it has to be caught as a key press.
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
    // The caption is read from the window itself, so what SetCaption put there is what gets drawn.
    const int length = GetWindowTextW(item.hwndItem, caption, 64);
    int width = 0;
    const std::vector<FaceRun> runs = FaceRuns(item.hDC, std::wstring_view(caption, std::size_t(length)),
                                               form.fonts.key, form.fonts.keyLatin, width);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    // Centred by the summed width of the runs: in a box from 0 to 40 a caption 20 wide starts at
    // 10. A pressed key draws it one pixel further right and down, along with the pushed frame.
    const int x = (box.left + box.right - width) / 2 + (pushed ? 1 : 0);
    DrawFaceRuns(item.hDC, runs, x, {box.left, box.top + (pushed ? 1 : 0), box.right, box.bottom});
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&box, -4, -4);
        DrawFocusRect(item.hDC, &box);
    }
}

void Command(int index) {
    // The index is the one CreateControls gave the control, so the row is the one it was made
    // from. Key buttons go by their class and the others by name; a control with none of these
    // names does nothing.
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

// The panel is the controls' parent, so their notifications arrive here and not at the frame.
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == form.memo) {
            // An undo, a redo or the start-up text is not a new step. Changed runs all the same,
            // since the draft must follow the text however it changed.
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
    // With a design of 600 and a page of 400 the offset stays within 0 to 200. A page larger than
    // the design makes the difference negative, and the outer limit brings it back to 0.
    offset = std::max(0, std::min(offset, design - page));
    // Windows lets the thumb go no further than the maximum less the page plus one, here (design -
    // 1) - page + 1 = design - page, the same limit as above.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, design - 1, UINT(page), offset, 0};
    SetScrollInfo(form.frame, bar, &info, TRUE);
}

void UpdateScrollBars() {
    RECT client;
    // A bar that appears or goes changes the client area, and the WM_SIZE that follows calls this
    // again with the new size.
    GetClientRect(form.frame, &client);
    UpdateScrollBar(SB_HORZ, client.right, DesignWidth, form.scrollX);
    UpdateScrollBar(SB_VERT, client.bottom, DesignHeight, form.scrollY);
    // Only the panel moves, by the offsets turned negative; the controls inside keep their design
    // positions.
    SetWindowPos(form.panel, nullptr, -form.scrollX, -form.scrollY, DesignWidth, DesignHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Scroll(int bar, WPARAM wParam) {
    // Asking for everything also brings `nTrackPos`, the thumb's full 32-bit position; the message
    // itself carries only 16 bits of it.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(form.frame, bar, &info);
    int& offset = bar == SB_HORZ ? form.scrollX : form.scrollY;
    // The codes for left and right have the same values as those for up and down, so one switch
    // serves both bars.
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
    // The offset may be out of range by now; UpdateScrollBar limits it before the panel is moved.
    UpdateScrollBars();
}

// The control that had the focus when the window was last deactivated; null until then, which
// sends the focus to the first control.
HWND lastFocus = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // The panel is created after the frame, so a size message can come before there is
        // anything to move.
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
        // Either timer leads to the same write, and KeepNow stops both, so one batch of changes is
        // written once.
        if (wParam == QuietTimer || wParam == LatestTimer) {
            KeepNow();
        }
        return 0;
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        // The first call returns the length without the NUL, so one unit is added for it; the
        // second call's result trims it off again. Only the first of several dropped files is
        // taken.
        std::wstring path(std::size_t(DragQueryFileW(drop, 0, nullptr, 0)) + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), UINT(path.size())));
        // Frees the drop's memory, so it comes after the path has been copied out, and before
        // Open, which may wait on a question.
        DragFinish(drop);
        if (!path.empty()) {
            Open(path);
        }
        return 0;
    }
    case WM_CLOSE:
        // Kept first, so the question knows whether the draft is written.
        KeepNow();
        // Without this true the window is not destroyed, so Cancel, or a save that failed, leaves
        // it open with its text.
        if (Settled(true)) {
            DestroyWindow(window);
        }
        return 0;
    case WM_MEASUREITEM:
        // Only menu entries are measured and drawn by the frame, which owns the menu of
        // ShowPreviousTexts; the keys send their drawing to the panel.
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); item->CtlType == ODT_MENU) {
            MeasureListed(*item);
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); item->CtlType == ODT_MENU) {
            DrawListed(*item);
            return TRUE;
        }
        break;
    case WM_QUERYENDSESSION:
        // Windows is logging off or shutting down and may end the program
        // with no WM_CLOSE: the text goes to its draft now, unasked.
        KeepNow();
        return TRUE;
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
    // Created in the order of the table, which fixes the tab order and makes `form.controls[i]`
    // belong to `ControlRows[i]`. NameControls and Command rely on that match.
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
            // Zero lifts the edit control's default limit on typed and pasted text to the largest
            // it allows.
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            form.memo = control;
            // SetWindowLongPtrW returns the procedure it replaced, and MemoProc needs that one to
            // pass messages on.
            form.memoProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc)));
        } else {
            const bool keyFont = row.font == ControlFont::Key;
            // A key's caption is widened char by char from the key table and is not translated;
            // the other buttons' captions go through Tr.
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
                // Filed by key as well as by design order, as SetCaption finds its button by the
                // key alone.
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
// A letter's virtual key code is its capital's character code, so the rows can be written as
// letters. The lambdas drop the bool that Save and SaveAs return, to fit the type of `run`.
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
        // Shift has to match exactly, which is what tells Ctrl+S from Ctrl+Shift+S. A combination
        // with no row, such as Ctrl+Shift+L, returns false and goes on as an ordinary key.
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
    // Needs COM, so wWinMain initializes it first. If the service cannot be had, the controls keep
    // the names the system gives them, and the program goes on.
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
            // The caption becomes the name only when the wording does not already contain it,
            // whatever the case. A caption "Copy" with the wording "copy all text" gives the
            // wording alone; "CLEAR" with "Delete the text" gives "CLEAR" as the name and the
            // wording as its description.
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

// The order matters: the language before any text is translated, the fonts before the controls
// that use them, the frame before the panel and the panel before its controls. The history and the
// drafts start only after the start-up text stands in the edit control.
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
    // The panel's class is the frame's with another procedure and name, so both share the cursor
    // and the background.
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
    // The start text goes in as an edit, and that step is then forgotten, so Undo cannot go back
    // to an empty text from before the start.
    form.history.Begin({}).Insert(0, View(start));
    form.history.ForgetHistory();
    // The drafts get the same start text, by which Nothing can tell that a text is still only what
    // the run began with.
    form.drafts = std::make_unique<Drafts>(Drafts::DefaultFolder(), std::u16string(View(start)));
    form.drafts->Start();
    // The start-up writing may have started the timers through Changed. They are stopped here, so
    // that the first real change gets its full waiting time.
    form.due = false;
    KillTimer(form.frame, QuietTimer);
    KillTimer(form.frame, LatestTimer);
    UpdateScrollBars();
    DragAcceptFiles(form.frame, TRUE);
    ShowWindow(form.frame, show);

    // A file named on the command line, once the window shows.
    int argc = 0;
    if (wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
        // The first argument is the program itself, so a file is the second; any further ones are
        // ignored.
        if (argc > 1) {
            Open(argv[1]);
        }
        LocalFree(argv);
    }

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and the comparison ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Looked at before the dialog manager and the focused control, so a shortcut works
        // wherever the focus is. It is not translated afterwards, so no control character reaches
        // the edit.
        if (message.message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) && Shortcut(message)) {
            continue;
        }
        // Handles Tab and the arrow keys between the controls. A message it has taken is already
        // dispatched and must not be sent a second time.
        if (!IsDialogMessageW(form.frame, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return int(message.wParam);
}
