// What a window does with a message its own procedure leaves alone.
#include "platform/user/accessibility.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace {

// The class background is either a real brush handle or a small integer: COLOR_WINDOW + 1 comes
// back as the brush of COLOR_WINDOW. Zero fails the range test and is returned as a null brush,
// which EraseBackground takes as nothing to paint.
HBRUSH ClassBrush(const Window& w) {
    const auto value = reinterpret_cast<UINT_PTR>(w.cls->background);
    // (HBRUSH)(COLOR_xxx + 1) names a system colour.
    if (value > 0 && value <= UINT_PTR(COLOR_3DDKSHADOW + 10)) return GetSysColorBrush(int(value - 1));
    return w.cls->background;
}

// Returns 1 only if the background was filled; 0 tells the sender that it is still unerased.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
    Window* w = WindowOf(hwnd);
    if (!w || !dc) return 0;
    HBRUSH brush = ClassBrush(*w);
    if (!brush) return 0;
    RECT rc{0, 0, w->width(), w->height()};
    FillRect(dc, &rc, brush);
    return 1;
}

void SetTextOf(HWND hwnd, LPCTSTR text) {
    Window* w = WindowOf(hwnd);
    if (!w) return;
    // A null pointer or an integer resource id is not readable as a string, so both leave the text
    // empty.
    w->text = text && !IS_INTRESOURCE(text) ? text : "";
    if (w->hostWindow) Host()->SetWindowTitle(w->hostWindow, w->text);
}

LRESULT OnSysKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) {
    // Alt is the first key of a keyboard user: the cues show from here on.
    if (key == WPARAM(VK_MENU))
        SendMessage(hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    // Bit 29 of lParam is set while Alt is held, so F4 without Alt passes by.
    if (key == WPARAM(VK_F4) && (lParam & (LPARAM(1) << 29))) {
        HWND root = RootOf(hwnd);
        // Posted rather than sent, so the window closes after this key message has returned. A
        // disabled root, such as the owner of a running modal dialog, ignores the key.
        if (IsWindowEnabled(root)) PostMessage(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT OnSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // The parent has the first say over the cursor of its children.
    const Window* w = WindowOf(hwnd);
    // Through this same default the parent asks its own parent first, so the outermost ancestor
    // that returns nonzero decides.
    if (w && w->parent && SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // The parent's handler may have destroyed this window, so the earlier pointer can't be used
    // again.
    w = WindowOf(hwnd);
    if (!w) return FALSE;
    if (LOWORD(DWORD_PTR(lParam)) == HTCLIENT && w->cls->cursor) {
        SetCursor(w->cls->cursor);
        return TRUE;
    }
    return FALSE;
}

// The mouse position arrives in client coordinates and WM_CONTEXTMENU carries screen ones. wParam
// names the clicked window and stays the same as the message climbs to the parents.
LRESULT OnRButtonUp(HWND hwnd, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &p);
    SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(p.x, p.y));
    return 0;
}

LRESULT OnMouseActivate(const Window& w, WPARAM wParam, LPARAM lParam) {
    if (w.parent) {
        const LRESULT r = SendMessage(w.parent, WM_MOUSEACTIVATE, wParam, lParam);
        // Any nonzero answer from above wins; MA_ACTIVATE is left for when no ancestor has one.
        if (r) return r;
    }
    return MA_ACTIVATE;
}

LRESULT OnNcHitTest(HWND hwnd, LPARAM lParam) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The whole window rectangle counts as client area: this default reports no caption or border.
    return PtInRect(&rc, p) ? HTCLIENT : HTNOWHERE;
}

LRESULT OnActivate(HWND hwnd, WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus already on this window or inside it is kept, so activation doesn't take it from
        // a child control.
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
    }
    return 0;
}

// WM_MOVE and WM_SIZE are sent from here, so a procedure that keeps WM_WINDOWPOSCHANGED to itself
// must do the work of both.
LRESULT OnWindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
    const Window* w = WindowOf(hwnd);
    if (!wp || !w) return 0;
    if (!(wp->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
    // The WM_MOVE handler may destroy or resize the window; looking it up again catches the first
    // and sends the current size after the second.
    w = WindowOf(hwnd);
    if (w && !(wp->flags & SWP_NOSIZE)) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width(), w->height()));
    return 0;
}

// The colours a control is drawn in unless its parent says otherwise: window colours for edits and lists,
// face colours for the rest.
LRESULT ControlColours(UINT message, HDC dc) {
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    return LRESULT(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

// A text change is a new name to assistive tools, or new text where the text is what the window holds.
void SetTextAndAnnounce(HWND hwnd, LPCTSTR text) {
    namespace a11y = user::a11y;
    if (!a11y::Listening()) {
        SetTextOf(hwnd, text);
        return;
    }
    Window* w = WindowOf(hwnd);
    // A copy, because SetTextOf overwrites the string that the comparison and the announcement
    // need.
    const std::string before = w ? w->text : std::string();
    SetTextOf(hwnd, text);
    // Setting the same text again announces nothing.
    if (!(w = WindowOf(hwnd)) || w->text == before) return;
    a11y::Node node;
    a11y::Query q;
    q.node = &node;
    a11y::Ask(hwnd, q);
    if (node.interfaces & host::a11y::HasText) a11y::AnnounceTextChange(hwnd, before, w->text);
    else a11y::AnnounceName(hwnd);
}

LRESULT OnGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam);
    // Only a Describe query for part 0 with a node to fill is answered here; 0 leaves the rest
    // unanswered.
    if (!q || !q->node || q->ask != user::a11y::Query::Ask::Describe || q->part != 0) return 0;
    user::a11y::DescribeByDefault(hwnd, *q->node);
    return TRUE;
}

// Any value but ICON_SMALL selects the big icon, as WM_GETICON does. The replaced icon is returned
// and not destroyed here.
LRESULT OnSetIcon(Window& w, WPARAM which, HICON icon) {
    HICON& slot = which == ICON_SMALL ? w.iconSmall : w.iconBig;
    HICON old = slot;
    slot = icon;
    ShowHostIcon(w);
    return LRESULT(old);
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            if (cs && cs->lpszName) SetTextOf(hwnd, cs->lpszName);
            return TRUE;
        }
        case WM_SETTEXT:
            SetTextAndAnnounce(hwnd, reinterpret_cast<LPCTSTR>(lParam));
            return TRUE;
        case WM_GETOBJECT:
            return OnGetObject(hwnd, wParam, lParam);
        case WM_GETTEXT:
            return user::CopyTextOut(w->text, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(w->text.size());
        case WM_PAINT: {
            // The empty paint validates the update region; without it WM_PAINT would keep coming.
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of wParam are reserved for the system and masked off: 0xF062 still
            // matches SC_CLOSE, 0xF060.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_SYSKEYDOWN:
            return OnSysKeyDown(hwnd, wParam, lParam);
        case WM_SETCURSOR:
            return OnSetCursor(hwnd, wParam, lParam);
        case WM_RBUTTONUP:
            return OnRButtonUp(hwnd, lParam);
        case WM_MOUSEWHEEL:
        case WM_CONTEXTMENU:
        case WM_HELP:
            // Unhandled, these climb from parent to parent until a procedure takes them or the top
            // window returns 0.
            return w->parent ? SendMessage(w->parent, message, wParam, lParam) : 0;
        case WM_MOUSEACTIVATE:
            return OnMouseActivate(*w, wParam, lParam);
        case WM_NCHITTEST:
            return OnNcHitTest(hwnd, lParam);
        case WM_ACTIVATE:
            return OnActivate(hwnd, wParam);
        case WM_WINDOWPOSCHANGED:
            return OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
        case WM_CANCELMODE:
            // A capture held by another window is left alone.
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return ControlColours(message, reinterpret_cast<HDC>(wParam));
        case WM_SETICON:
            return OnSetIcon(*w, wParam, reinterpret_cast<HICON>(lParam));
        case WM_GETICON:
            return LRESULT(wParam == ICON_SMALL ? w->iconSmall : w->iconBig);
        case WM_CHANGEUISTATE:
            return ChangeUIState(hwnd, wParam);
        case WM_UPDATEUISTATE:
            return UpdateUIState(hwnd, wParam);
        case WM_QUERYUISTATE:
            return QueryUIState(hwnd);
        case WM_GETFONT:
            return 0;
        case WM_GETDLGCODE:
            return 0;
        default:
            return 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, message, wParam, lParam);
}
