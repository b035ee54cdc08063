// Reads merolipa.exe's window from the Windows side, in the same wine prefix,
// for tests/windows/real_window_test.py: what X cannot tell, such as the
// edit's own code units and the clipboard's CF_UNICODETEXT, which wine's
// bridge to X turns from CR LF into LF. Text is printed as code units in hex.
//   probe controls | frame | caption | text | clipboard | focus | box | caret N | fill N | version EXE

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Units(const wchar_t* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        std::printf("%s%04X", i ? " " : "", unsigned(text[i]));
    }
    std::printf("\n");
}

std::wstring TextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    return text;
}

HWND Panel(HWND frame) {
    return FindWindowExW(frame, nullptr, L"MerolipaPanel", nullptr);
}

HWND Memo(HWND frame) {
    return FindWindowExW(Panel(frame), nullptr, L"Edit", nullptr);
}

// The index of the control in creation order, or -1.
int IndexOf(HWND frame, HWND control) {
    int i = 0;
    for (HWND child = GetWindow(Panel(frame), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        if (child == control) {
            return i;
        }
    }
    return -1;
}

HWND Box() {
    HWND box = FindWindowW(L"#32770", L"merolipa");
    return box && IsWindowVisible(box) ? box : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "version") == 0 && argc > 2) {
        // The version resource as Explorer shows it: the product's version and the file's description.
        std::vector<char> info(GetFileVersionInfoSizeA(argv[2], nullptr));
        if (info.empty() || !GetFileVersionInfoA(argv[2], 0, DWORD(info.size()), info.data())) {
            std::printf("no version\n");
            return 1;
        }
        for (const char* name : {"ProductVersion", "FileDescription"}) {
            char* value = nullptr;
            UINT length = 0;
            const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
            VerQueryValueA(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length);
            std::printf("%s|", value && length ? value : "");
        }
        // Then how many icons Explorer finds in it.
        std::printf("%u\n", ExtractIconExA(argv[2], -1, nullptr, nullptr, 0));
        return 0;
    }
    HWND frame = FindWindowW(L"TForm1", nullptr);
    if (!frame) {
        std::printf("no window\n");
        return 1;
    }
    if (std::strcmp(what, "controls") == 0) {
        // Class, place in the panel's client pixels, and the centre on the screen for a click.
        HWND panel = Panel(frame);
        for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            RECT box;
            GetWindowRect(child, &box);
            POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
            MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&box), 2);
            const bool tab = GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP;
            std::printf("%ls %ld %ld %ld %ld %ld %ld %d ", name, box.left, box.top, box.right - box.left,
                        box.bottom - box.top, centre.x, centre.y, tab ? 1 : 0);
            const std::wstring text = wcscmp(name, L"Edit") == 0 ? std::wstring() : TextOf(child);
            Units(text.data(), text.size());
        }
    } else if (std::strcmp(what, "frame") == 0) {
        // The window's outer place and size, and its client area's size.
        RECT outer, client;
        GetWindowRect(frame, &outer);
        GetClientRect(frame, &client);
        // Then whether each scroll bar shows.
        const LONG style = GetWindowLongW(frame, GWL_STYLE);
        std::printf("%ld %ld %ld %ld %ld %ld %d %d\n", outer.left, outer.top, outer.right - outer.left,
                    outer.bottom - outer.top, client.right, client.bottom, style & WS_HSCROLL ? 1 : 0,
                    style & WS_VSCROLL ? 1 : 0);
    } else if (std::strcmp(what, "caption") == 0) {
        const std::wstring text = TextOf(frame);
        Units(text.data(), text.size());
    } else if (std::strcmp(what, "text") == 0) {
        const std::wstring text = TextOf(Memo(frame));
        Units(text.data(), text.size());
    } else if (std::strcmp(what, "clipboard") == 0) {
        if (!OpenClipboard(nullptr)) {
            std::printf("no clipboard\n");
            return 1;
        }
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        const wchar_t* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
        if (text) {
            Units(text, wcslen(text));
            GlobalUnlock(data);
        } else {
            std::printf("no text\n");
        }
        CloseClipboard();
    } else if (std::strcmp(what, "focus") == 0) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info);
        std::printf("%d\n", IndexOf(frame, info.hwndFocus));
    } else if (std::strcmp(what, "box") == 0) {
        // The box's message, as code units; "none" when no box is shown.
        HWND box = Box();
        if (!box) {
            std::printf("none\n");
            return 0;
        }
        HWND message = GetDlgItem(box, 0xFFFF);
        const std::wstring text = message ? TextOf(message) : std::wstring();
        Units(text.data(), text.size());
    } else if (std::strcmp(what, "fill") == 0 && argc > 2) {
        // For the figures in docs/PERFORMANCE.md: milliseconds to set a text of
        // N code units in lines of 60 letters, then to press btGa, the first key,
        // once more after a first press: the first takes the text set from
        // outside into the undo history.
        std::wstring text;
        for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) {
            text += i % 62 == 60 ? L'\r' : i % 62 == 61 ? L'\n' : wchar_t(0x1B8A + i % 20);
        }
        DWORD start = GetTickCount();
        SendMessageW(Memo(frame), WM_SETTEXT, 0, LPARAM(text.c_str()));
        const DWORD set = GetTickCount() - start;
        SendMessageW(GetWindow(Panel(frame), GW_CHILD), BM_CLICK, 0, 0);
        start = GetTickCount();
        SendMessageW(GetWindow(Panel(frame), GW_CHILD), BM_CLICK, 0, 0);
        std::printf("%lu %lu\n", set, GetTickCount() - start);
    } else if (std::strcmp(what, "caret") == 0 && argc > 2) {
        const int at = std::atoi(argv[2]);
        SendMessageW(Memo(frame), EM_SETSEL, at, at);
        std::printf("ok\n");
    } else {
        std::printf(
            "usage: probe controls|frame|caption|text|clipboard|focus|box|caret N|fill N|version EXE\n");
        return 2;
    }
    return 0;
}
