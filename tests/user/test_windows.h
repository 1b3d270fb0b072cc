// Small window classes for the window floor's tests: a window that paints itself in one colour (kept in
// GWLP_USERDATA) and records the messages it gets.
#pragma once

#include <string>
#include <vector>

#include "support/desktop.h"

namespace usertest {

// One message as a window procedure received it. The window may be gone by the time a test reads
// the entry, so hwnd serves for comparison only.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The single log that the window procedures append to and the tests read, in order of arrival. A
// static local of an inline function is one object across all test sources that include this
// header.
inline std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

// The result follows the order of the log, not that of kinds, so tests can compare sequences.
inline std::vector<UINT> MessagesOf(HWND hwnd, std::initializer_list<UINT> kinds) {
    std::vector<UINT> out;
    for (const Seen& s : Log())
        if (s.hwnd == hwnd)
            for (UINT k : kinds)
                if (s.message == k) out.push_back(s.message);
    return out;
}

inline int Count(HWND hwnd, UINT message) {
    int n = 0;
    for (const Seen& s : Log()) n += s.hwnd == hwnd && s.message == message;
    return n;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before it is handled, so messages sent while handling this one land after it in the
    // log.
    Log().push_back(Seen{hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it WM_PAINT would keep coming back and
        // the queue would never run idle.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(COLORREF(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Nonzero says the background is already erased; WM_PAINT fills the whole client area anyway.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline void RegisterTestClasses() {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "TestPlain";
    RegisterClass(&wc);
    // The second class differs only in CS_DBLCLKS, without which a window gets no double-click
    // messages.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "TestDbl";
    RegisterClass(&wc);
}

class UserTest : public desktop::Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        // Cleared after the base set-up, so a test starts without entries from that or from an
        // earlier test.
        Log().clear();
        RegisterTestClasses();
    }

    HWND TopLevel(COLORREF color, RECT r = {100, 100, 400, 300},
                  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE) {
        HWND hwnd = CreateWindowEx(0, "TestPlain", "top", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   nullptr, nullptr, nullptr, nullptr);
        // The colour is stored only once creation has returned; until then the window procedure
        // would read 0, which is black.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, LONG_PTR(color));
        return hwnd;
    }

    HWND Child(HWND parent, COLORREF color, RECT r, int id = 0, const char* cls = "TestPlain",
               DWORD style = WS_CHILD | WS_VISIBLE) {
        // For a child window the menu argument carries the control id.
        HWND hwnd = CreateWindowEx(0, cls, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                   reinterpret_cast<HMENU>(UINT_PTR(id)), nullptr, nullptr);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, LONG_PTR(color));
        return hwnd;
    }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

}  // namespace usertest
