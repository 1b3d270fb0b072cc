// Keyboard cues: whether focus rectangles and mnemonic underlines show, kept per top-level window. A change
// asked for anywhere goes up to the top-level window, which takes it and tells every window below it, so that
// the controls repaint; every window answers a query with its top-level window's state.
#include "platform/user/window_state.h"

using namespace user::detail;

namespace {

constexpr WORD kCueFlags = UISF_HIDEFOCUS | UISF_HIDEACCEL;

WORD Applied(WORD state, WORD action, WORD flags) {
    if (action == UIS_SET) return WORD(state | flags);
    if (action == UIS_CLEAR) return WORD(state & ~flags);
    return state;
}

}  // namespace

namespace user::detail {

LRESULT ChangeUIState(HWND hwnd, WPARAM wParam) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    if (w->parent) return SendMessage(w->parent, WM_CHANGEUISTATE, wParam, 0);
    WORD action = LOWORD(DWORD(wParam));
    WORD flags = WORD(HIWORD(DWORD(wParam)) & kCueFlags);
    if (action == UIS_INITIALIZE) {
        // A window opened from the keyboard shows its cues at once; one opened with the mouse hides them.
        if (!flags) flags = kCueFlags;
        action = DesktopState().lastInputFromKeyboard ? UIS_CLEAR : UIS_SET;
    }
    if (action != UIS_SET && action != UIS_CLEAR) return 0;
    if (Applied(w->uiState, action, flags) == w->uiState) return 0;
    SendMessage(hwnd, WM_UPDATEUISTATE, MAKEWPARAM(action, flags), 0);
    return 0;
}

LRESULT UpdateUIState(HWND hwnd, WPARAM wParam) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    if (!w->parent) w->uiState = Applied(w->uiState, LOWORD(DWORD(wParam)), WORD(HIWORD(DWORD(wParam)) & kCueFlags));
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        if (WindowOf(child)) SendMessage(child, WM_UPDATEUISTATE, wParam, 0);
    return 0;
}

LRESULT QueryUIState(HWND hwnd) {
    const Window* root = WindowOf(RootOf(hwnd));
    return root ? LRESULT(root->uiState) : 0;
}

}  // namespace user::detail
