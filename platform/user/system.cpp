// System metrics, the clock, the clipboard, host window lookups and the desktop reset used between tests.
#include <algorithm>

#include "platform/user/window_state.h"

using namespace user::detail;

// Only the screen size is asked of the host, on every call; the other metrics are constants. An
// index without a case gives 0, which a caller can't tell from a metric that really is 0.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
            return Host()->ScreenSize().cx;
        case SM_CYSCREEN:
        case SM_CYFULLSCREEN:
            return Host()->ScreenSize().cy;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 16;
        case SM_CYCAPTION:
            return 19;
        // CreateCaret falls back to SM_CXBORDER for a width of zero or less, so this value is also
        // the default caret width.
        case SM_CXBORDER:
        case SM_CYBORDER:
        case SM_CXFOCUSBORDER:
        case SM_CYFOCUSBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYMENU:
            return 19;
        case SM_CXMIN:
            return 112;
        case SM_CYMIN:
            return 27;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
        case SM_CXDRAG:
        case SM_CYDRAG:
        case SM_CXMOUSEHOVER:
        case SM_CYMOUSEHOVER:
            return 4;
        case SM_SWAPBUTTON:
            return 0;
        default:
            return 0;
    }
}

// The same clock that stamps timers and the caret. The DWORD wraps, so compare times by signed
// difference: with now 5 and due 0xFFFFFFFB, now - due is 10, hence past due.
DWORD GetTickCount() { return Now(); }

BOOL MessageBeep(UINT) { return TRUE; }

namespace user {

BOOL SetClipboardText(const std::string& utf8) {
    Host()->SetClipboardText(utf8);
    return TRUE;
}

std::string GetClipboardText() { return Host()->GetClipboardText(); }

bool ClipboardTextRefused() { return Host()->ClipboardRefused(); }
void SetPrimarySelectionText(const std::string& utf8) { Host()->SetPrimarySelectionText(utf8); }
std::string GetPrimarySelectionText() { return Host()->GetPrimarySelectionText(); }

HWND WindowFromHostWindow(unsigned hostWindow) {
    // Top-level windows drawn on their owner's host window hold 0 here, so a search for 0 could
    // match one of them.
    if (!hostWindow) return nullptr;
    for (HWND t : DesktopState().topLevels)
        if (Window* w = WindowOf(t); w && w->hostWindow == hostWindow) return t;
    return nullptr;
}

// A bad handle and a window without a host window both give 0.
unsigned HostWindowOf(HWND topLevel) {
    Window* w = WindowOf(topLevel);
    return w ? w->hostWindow : 0;
}

void ResetDesktop() {
    State& s = DesktopState();
    // Handlers run during destruction and may open new windows, so passes repeat until the list is
    // empty; the cap stops a handler that opens one every time from looping forever.
    for (int guard = 0; guard < 100 && !s.topLevels.empty(); ++guard) {
        // Iterate over a copy, because destroying a window changes topLevels.
        const std::vector<HWND> tops = s.topLevels;
        for (HWND t : tops) DestroyWindow(t);
        // A window whose handler refused to die is taken out of the lists all the same.
        for (HWND t : tops)
            if (WindowOf(t) && !WindowOf(t)->destroying)
                s.topLevels.erase(std::remove(s.topLevels.begin(), s.topLevels.end(), t), s.topLevels.end());
    }
    s.topLevels.clear();
    // CheckHoverAndLeave reuses its last hit test until the pointer or the window tree changes, so
    // it must learn that the windows are gone.
    WindowTreeChanged();
    // Queues are emptied only after the windows die, which also drops whatever their handlers
    // posted meanwhile.
    s.posted.clear();
    s.input.clear();
    s.quitPosted = false;
    s.quitCode = 0;
    s.current = MSG{};
    s.creationHook = nullptr;
    s.capture = s.focus = s.active = nullptr;
    s.cursor = nullptr;
    s.hostCursor = 0;
    s.hostCursors.clear();
    s.cursorShowCount = 0;
    s.cursorPos = POINT{0, 0};
    for (auto& k : s.keys) k = 0;
    s.lastClick = ClickMemory{};
    s.lastMouseWindow = nullptr;
    s.lastInputFromKeyboard = false;
    // nextTimerId is not reset, so ids handed out for windowless timers keep rising across resets.
    s.timers.clear();
    s.hovers.clear();
    s.caret = Caret{};
    s.dirty.clear();
    s.windowDCs.clear();
    s.classes.clear();
    // Filters belong to loops, and no loop outlives the desktop; idle handlers belong to the program and stay.
    s.messageFilters.clear();
}

}  // namespace user
