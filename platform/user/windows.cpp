// Creating and destroying windows, their longs, their text and their family relations.
#include <algorithm>
#include <cstring>

#include "platform/user/accessibility.h"
#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::detail {

// The desktop has no Window object: its handle is encoded with 0x32 while the window table is made
// with 0x31. Functions that accept the desktop therefore compare with this handle explicitly.
HWND DesktopHandle() { return orvel::ToHandle<HWND>(orvel::HandleCodec::Encode(0x32, 1, 0)); }

bool IsPopup(const Window& w) {
    // WS_CAPTION is made of two style bits, so it is compared whole: a popup with only a border
    // bit still passes as one without a caption.
    return !w.parent && w.owner && (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION;
}

HBITMAP CreateHostSurface(int width, int height) {
    constexpr int kLargestSide = 4096;
    // Only the bitmap is limited, the window's rectangle stays as it is. A width of 0 gives a
    // surface 1 wide, a width of 5000 one 4096 wide.
    return gdi::CreateSurface(std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide), Host()->Scale());
}

void ShowHostIcon(Window& w) {
    if (!w.hostWindow) return;
    // The icon is for the window manager and the task bar, not for the window's picture: it goes once the first
    // frame is on the screen, and once only for the icons a dialog is given while it is set up (every size of
    // an icon is a large property for the X server to take).
    if (!w.framePresented) {
        w.iconWaits = true;
        return;
    }
    // The small icon is what a title bar shows; the big one stands in when there is no small one.
    HICON icon = w.iconSmall ? w.iconSmall : w.iconBig ? w.iconBig : w.cls->iconSmall ? w.cls->iconSmall : w.cls->icon;
    // hostIcon is set only after an image was found, so an icon without one does not count as
    // given and is tried again at the next call.
    if (icon == w.hostIcon) return;
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    if (!image) return;
    w.hostIcon = icon;
    // The PixelsRef entries point into these pixel buffers, so `decoded` has to live until
    // SetWindowIcons returns.
    const std::vector<gdi::IconImage> decoded = gdi::IconSizes(icon);
    std::vector<host::PixelsRef> sizes;
    for (const gdi::IconImage& size : decoded)
        sizes.push_back(host::PixelsRef{size.argb.data(), size.width, size.height, size.width});
    Host()->SetWindowIcons(w.hostWindow, host::PixelsRef{image->argb.data(), image->width, image->height, image->width},
                           sizes);
}

}  // namespace user::detail

namespace {

// The list that holds the window's place in the stacking order. A window whose parent is NULL or
// no longer resolves is looked for among the top-levels.
std::vector<HWND>& SiblingList(Window& w) {
    if (Window* p = WindowOf(w.parent)) return p->children;
    return DesktopState().topLevels;
}

// Finds the list through w.parent, so it must run before parent is reassigned, as SetParent does.
// It leaves w.parent itself untouched.
void Unlink(Window& w) {
    WindowTreeChanged();
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// What the window is to the host: a popup that lets the mouse through to what lies beneath is a tip, any
// other popup a drop-down; an owned window with a caption is a dialog, modal with a modal frame. Created
// hidden: showing follows.
host::WindowDesc HostDesc(const Window& w) {
    host::WindowDesc d;
    d.title = w.text;
    d.rect = w.rect;
    d.kind = host::WindowKind::Normal;
    if (IsPopup(w)) {
        // A popup is a top-level, so its rect is already in screen coordinates, which WM_NCHITTEST
        // expects. A rect from (100,50) to (300,70) is probed at (200,60).
        const POINT centre{(w.rect.left + w.rect.right) / 2, (w.rect.top + w.rect.bottom) / 2};
        const bool passesMouse =
            SendMessage(w.handle, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)) == HTTRANSPARENT;
        d.kind = passesMouse ? host::WindowKind::Tooltip : host::WindowKind::PopupMenu;
    } else if (w.owner) {
        d.kind = host::WindowKind::Dialog;
        d.modal = (w.style & DS_MODALFRAME) != 0;
    }
    // An owner that has no host window yet leaves this at 0.
    if (const Window* owner = WindowOf(w.owner)) d.owner = owner->hostWindow;
    return d;
}

void FireCreationHook(HWND hwnd) {
    State& s = DesktopState();
    if (!s.creationHook) return;
    // The hook is taken out before it is called, so it fires for one window only: windows created
    // inside the hook do not trigger it again, and a new hook installed from inside it survives.
    user::CreationHook hook = std::move(s.creationHook);
    // A moved-from function object is not guaranteed to be empty, hence the explicit reset.
    s.creationHook = nullptr;
    hook(hwnd);
}

}  // namespace

namespace user::detail {
// Does nothing for children, stale handles and windows that already have a host window, so callers
// may call it repeatedly.
void EnsureHostWindow(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w || w->parent || w->hostWindow) return;
    const host::WindowDesc desc = HostDesc(*w);
    // For a popup, HostDesc sends WM_NCHITTEST to the window's own procedure, which may destroy
    // the window, so the handle is resolved again.
    if (!(w = WindowOf(hwnd))) return;
    if (!w->surface) w->surface = CreateHostSurface(w->width(), w->height());
    w->hostWindow = Host()->CreateWindow(desc);
    WindowTreeChanged();
    // Before the first frame is presented this only marks the icon as waiting.
    ShowHostIcon(*w);
}
}  // namespace user::detail

namespace user {
// There is room for one hook: a second call before any window is made replaces the first, and an
// empty hook cancels it.
void HookNextWindowCreation(CreationHook hook) { DesktopState().creationHook = std::move(hook); }
}  // namespace user

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // Works in a fixed order: check class and parent, link the window into the tree, fire the
    // creation hook, send WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, then show and activate.
    // Every message can destroy the window, so the Window pointer is fetched again from the handle
    // afterwards, and NULL is returned if it is gone.
    State& s = DesktopState();
    auto cls = FindClass(className);
    if (!cls) return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !WindowOf(parent)) return nullptr;
    HWND owner = nullptr;
    if (!child && parent && parent != DesktopHandle()) {
        if (!WindowOf(parent)) return nullptr;
        // Owners are always top-levels: passing a button inside a dialog as parent makes the
        // dialog the owner.
        owner = RootOf(parent);
    }

    const SIZE screen = Host()->ScreenSize();
    // The default width brings the default height with it, whatever height was passed. On a 1920
    // by 1080 screen this gives 640 by 480, and a default x then centres the window at (640, 300).
    if (width == CW_USEDEFAULT) width = std::min<int>(640, screen.cx), height = std::min<int>(480, screen.cy);
    if (x == CW_USEDEFAULT) x = (screen.cx - width) / 2, y = (screen.cy - height) / 2;
    const RECT placed = PlacedRect(x, y, width, height);
    // The limited values replace the requested ones, so that the surface, the CREATESTRUCT and the
    // WM_SIZE and WM_MOVE messages agree with the stored rect.
    x = placed.left, y = placed.top;
    width = placed.right - placed.left, height = placed.bottom - placed.top;

    auto object = std::make_unique<Window>();
    Window* w = object.get();
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->parent = child ? parent : nullptr;
    w->owner = owner;
    w->rect = placed;
    // A name that is an integer resource is not a string pointer and must not be read as one, so
    // the text stays empty. The CREATESTRUCT still carries the name as passed.
    w->text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    // For a child the menu argument is its control id, which GetDlgItem searches for.
    w->id = child ? LONG_PTR(reinterpret_cast<UINT_PTR>(menu)) : 0;
    w->instance = instance;
    w->extra.assign(std::size_t(cls->windowExtra), 0);
    HWND hwnd = orvel::ToHandle<HWND>(s.windows.Add(std::move(object)));
    w->handle = hwnd;

    // Lists run topmost first, so a new child goes beneath its siblings while a new top-level goes
    // above the others.
    if (child) WindowOf(parent)->children.push_back(hwnd);
    else s.topLevels.insert(s.topLevels.begin(), hwnd);
    WindowTreeChanged();
    if (!child) {
        // Every top-level has its surface from the start; a popup's host window waits for its first showing.
        w->surface = CreateHostSurface(width, height);
        if (!IsPopup(*w)) EnsureHostWindow(hwnd);
    }

    // At this point the window is in the table and the tree but has received no creation message,
    // so the hook can act before WM_NCCREATE.
    FireCreationHook(hwnd);

    // Position and size are the limited ones; parent, names and styles are as the caller passed
    // them. Nothing a handler writes here is copied back into the window.
    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Zero refuses the window. If the handler has already destroyed it, DestroyWindow finds a
    // stale handle and just returns FALSE.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, LPARAM(&cs))) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (Window* alive = WindowOf(hwnd)) alive->created = true;
    if (!WindowOf(hwnd) || SendMessage(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!WindowOf(hwnd)) return nullptr;
    // MAKELPARAM keeps 16 bits of each value, which is why PlacedRect limits the size beforehand.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    w = WindowOf(hwnd);
    if (!w) return nullptr;
    // Read from the window, not from the style argument, since a handler may have changed
    // WS_VISIBLE during creation.
    if (w->style & WS_VISIBLE) {
        if (!child) EnsureHostWindow(hwnd);
        if (!(w = WindowOf(hwnd))) return nullptr;
        InvalidateWindow(hwnd, Region(RECT{0, 0, width, height}), true, true);
        if (w->hostWindow) Host()->ShowWindow(w->hostWindow, true);
        AnnounceShown(hwnd, true, NodeIndexOf(hwnd));
        if (!(w = WindowOf(hwnd))) return nullptr;
        // Children, tool windows and popups appear without taking activation from the current
        // window.
        if (!child && !(exStyle & WS_EX_TOOLWINDOW) && !IsPopup(*w)) SetActiveWindow(hwnd);
    }
    return hwnd;
}

namespace {

// WM_DESTROY reaches a parent before its children, WM_NCDESTROY reaches it after them. Only then
// is the window released, so its handle still resolves in both handlers.
void DestroyTree(HWND hwnd) {
    if (!WindowOf(hwnd)) return;
    WindowOf(hwnd)->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // Children may be removed by their own handlers; walk a copy and skip the ones already gone.
    if (Window* w = WindowOf(hwnd)) {
        const std::vector<HWND> children = w->children;
        for (HWND c : children)
            if (WindowOf(c) && !WindowOf(c)->destroying) DestroyTree(c);
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    Window* w = WindowOf(hwnd);
    if (!w) return;
    // The cleanup steps need the Window object and its handle, so removal from the table, which
    // ends the object's life, comes last.
    OnWindowGone(hwnd);
    Unlink(*w);
    ForgetPaintState(*w);
    if (w->hostWindow) Host()->DestroyWindow(w->hostWindow);
    if (w->surface) DeleteObject(w->surface);
    DesktopState().windows.Remove(orvel::FromHandle(hwnd));
}

}  // namespace

// Destroys owned windows, exposes what lay beneath, takes the focus away, destroys the tree and
// finally picks a new active window. FALSE means the handle was stale or its destruction was
// already under way.
BOOL DestroyWindow(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w || w->destroying) return FALSE;
    State& s = DesktopState();
    // While this is set, a nested DestroyWindow on the same handle returns FALSE, and the
    // DestroyTree of a parent passes over this window.
    w->destroying = true;

    // Owned windows go first, as they cannot outlive their owner.
    if (!w->parent) {
        // A copy, because each nested DestroyWindow takes its window out of topLevels.
        const std::vector<HWND> tops = s.topLevels;
        for (HWND t : tops)
            if (Window* o = WindowOf(t); o && o->owner == hwnd && !o->destroying) DestroyWindow(t);
    }
    w = WindowOf(hwnd);
    if (!w) return TRUE;

    // What the window covered must be painted again from what lies beneath.
    if (IsWindowVisible(hwnd)) {
        HWND root = SurfaceRootOf(hwnd);
        // Must be computed while the window is still linked and visible. A window that is its own
        // surface root needs no exposure, as its surface goes with it.
        Region area = VisibleRegion(hwnd, false);
        if (root && root != hwnd) ExposeSurfaceArea(root, area);
    }
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
        HWND old = s.focus;
        // Cleared before the message, so the state holds no focus while the WM_KILLFOCUS handler
        // runs; a focus set by that handler is not overwritten.
        s.focus = nullptr;
        SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
    // Both values are saved now because DestroyTree deletes the Window object.
    const bool wasActive = s.active == hwnd;
    HWND owner = w->owner;
    w->destroying = false;
    // A shown window leaves its parent's nodes; the windows inside it go with it unannounced.
    const int nodeIndex = (w->style & WS_VISIBLE) && user::a11y::Listening() ? NodeIndexOf(hwnd) : -1;
    // Announced before DestroyTree, while the window still has its place among the nodes. The
    // index is -1 for a hidden window, when nobody listens, or when the window is not a node.
    if (nodeIndex >= 0) AnnounceShown(hwnd, false, nodeIndex);
    DestroyTree(hwnd);

    // The second test catches an active window other than hwnd that vanished during the
    // destruction. Activation goes to the owner if it is visible and enabled, otherwise to the
    // topmost visible, enabled top-level that is not a popup.
    if (wasActive || (s.active && !WindowOf(s.active))) {
        s.active = nullptr;
        HWND next = nullptr;
        if (WindowOf(owner) && IsWindowVisible(owner) && IsWindowEnabled(owner)) next = owner;
        for (HWND t : s.topLevels) {
            if (next) break;
            Window* tw = WindowOf(t);
            if (tw && !IsPopup(*tw) && IsWindowVisible(t) && IsWindowEnabled(t)) next = t;
        }
        if (next) SetActiveWindow(next);
    }
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return hwnd == DesktopHandle() || WindowOf(hwnd) != nullptr; }

// ---- Longs --------------------------------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    // Known negative indices select a field; any other index is a byte offset into the extra bytes
    // requested by the class.
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            return LONG_PTR(w->style);
        case GWL_EXSTYLE:
            return LONG_PTR(w->exStyle);
        case GWLP_WNDPROC:
            return LONG_PTR(w->proc);
        case GWLP_ID:
            return w->id;
        case GWLP_USERDATA:
            return w->userData;
        case GWLP_HINSTANCE:
            return LONG_PTR(w->instance);
        case GWLP_HWNDPARENT:
            return LONG_PTR(w->parent ? w->parent : w->owner);
        default:
            break;
    }
    // The negative test comes first because the cast would turn a negative index into a huge
    // offset. With 16 extra bytes and an 8-byte LONG_PTR, offset 8 is the last one accepted.
    if (index < 0 || std::size_t(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    LONG_PTR v = 0;
    // Offsets need not be aligned, so the value is copied bytewise.
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    // Returned on success, so a result of 0 can mean either failure or a previous value of 0.
    const LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
        case GWL_STYLE: {
            STYLESTRUCT ss{w->style, DWORD(value)};
            // WS_CHILD cannot be switched after creation: the window's place in the tree depends on it.
            ss.styleNew = (ss.styleNew & ~WS_CHILD) | (w->style & WS_CHILD);
            w->style = ss.styleNew;
            WindowTreeChanged();
            // Sent after the new style is stored, so the handler already sees it. The handler may
            // destroy the window, so `w` is not used after this.
            SendMessage(hwnd, WM_STYLECHANGED, WPARAM(GWL_STYLE), LPARAM(&ss));
            return old;
        }
        case GWL_EXSTYLE: {
            STYLESTRUCT ss{w->exStyle, DWORD(value)};
            w->exStyle = DWORD(value);
            WindowTreeChanged();
            SendMessage(hwnd, WM_STYLECHANGED, WPARAM(GWL_EXSTYLE), LPARAM(&ss));
            return old;
        }
        case GWLP_WNDPROC:
            // A window is never left without a procedure: zero is refused and the current one
            // stays.
            if (!value) return 0;
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWLP_ID:
            w->id = value;
            return old;
        case GWLP_USERDATA:
            w->userData = value;
            return old;
        case GWLP_HINSTANCE:
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWLP_HWNDPARENT:
            // Changes the owner of a top-level, raised to its root window as in CreateWindowEx.
            // For a child nothing changes and its parent is returned; SetParent moves children.
            if (!w->parent) w->owner = value ? RootOf(reinterpret_cast<HWND>(value)) : nullptr;
            return old;
        default:
            break;
    }
    if (index < 0 || std::size_t(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    // Extra bytes are checked against the size of a LONG here. With 16 extra bytes and a 4-byte
    // LONG, offset 12 can be read, though GetWindowLongPtr with 8 bytes refuses it.
    if (index >= 0) {
        if (std::size_t(index) + sizeof(LONG) > w->extra.size()) return 0;
        LONG v = 0;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    return LONG(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    if (index >= 0) {
        if (std::size_t(index) + sizeof(LONG) > w->extra.size()) return 0;
        LONG old = 0;
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    // Styles are 32-bit values: keep them unsigned on their way into the pointer-sized long.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) return LONG(SetWindowLongPtr(hwnd, index, LONG_PTR(DWORD(value))));
    return LONG(SetWindowLongPtr(hwnd, index, value));
}

// ---- Text ---------------------------------------------------------------------------------------------------------

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
    if (!WindowOf(hwnd)) return FALSE;
    // Text goes through the window procedure, so a class that keeps its text elsewhere can handle
    // the message itself.
    return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(text)));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int bufferSize) {
    if (!WindowOf(hwnd) || !buffer || bufferSize <= 0) return 0;
    // Leaves an empty string if the procedure does not fill the buffer.
    buffer[0] = 0;
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(bufferSize), LPARAM(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    if (!WindowOf(hwnd)) return 0;
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string user::WindowText(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    if (length <= 0) return {};
    // One byte more than the text, for the terminator: a length of 5 asks for a 6-byte buffer, and
    // the resize below drops the extra byte again.
    std::string text(std::size_t(length) + 1, '\0');
    const int copied = GetWindowText(hwnd, text.data(), length + 1);
    // The count comes from the window procedure and may differ from the length reported earlier,
    // so it is kept between 0 and that length.
    text.resize(std::size_t(std::clamp(copied, 0, length)));
    return text;
}

LRESULT user::CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    // The size includes the terminator. If the cut would fall inside a UTF-8 character, the loop
    // steps back to its start: the bytes 6E C3 A9 with size 3 give n = 2, text[2] is a
    // continuation byte, so n becomes 1 and only 6E is copied.
    std::size_t n = std::min<std::size_t>(text.size(), std::size_t(size) - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return LRESULT(n);
}

// ---- Relations ----------------------------------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    if (!w) return nullptr;
    // For a top-level this is the owner, unlike GetAncestor with GA_PARENT, which answers with the
    // desktop.
    return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = WindowOf(child);
    // Only an existing child can be moved, and never to itself or one of its own descendants,
    // which would make a loop in the tree.
    if (!w || !w->parent || !WindowOf(newParent) || newParent == child || IsChild(child, newParent)) return nullptr;
    HWND old = w->parent;
    if (IsWindowVisible(child)) {
        // The visible area depends on the old place in the tree, so it is exposed before the
        // window is unlinked.
        if (HWND root = SurfaceRootOf(child)) ExposeSurfaceArea(root, VisibleRegion(child, false));
    }
    Unlink(*w);
    w->parent = newParent;
    // The child becomes the topmost one of its new parent. Its rect is not converted, so the same
    // numbers now count from the new parent's client origin.
    WindowOf(newParent)->children.insert(WindowOf(newParent)->children.begin(), child);
    WindowTreeChanged();
    InvalidateWindow(child, Region(RECT{0, 0, w->width(), w->height()}), true, true);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = WindowOf(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_ENABLEDPOPUP) return nullptr;
    // Lists run topmost first, so GW_HWNDNEXT is the window just beneath and GW_HWNDPREV the one
    // just above. For B in [A, B, C] they are C and A.
    const auto& list = WindowOf(w->parent) ? WindowOf(w->parent)->children : DesktopState().topLevels;
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.end()) return nullptr;
    switch (relation) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return it + 1 == list.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == list.begin() ? nullptr : *(it - 1);
        default:
            return nullptr;
    }
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = WindowOf(hwnd);
    if (!w) return nullptr;
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent : DesktopHandle();
        case GA_ROOT:
            return RootOf(hwnd);
        case GA_ROOTOWNER: {
            // Goes up parents first and then owners: from a button in a dialog owned by a main
            // window, RootOf gives the dialog and the loop ends at the main window.
            HWND h = RootOf(hwnd);
            while (WindowOf(h) && WindowOf(h)->owner) h = WindowOf(h)->owner;
            return h;
        }
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    // Takes the first top-level whether or not it is shown.
    if (!hwnd || hwnd == DesktopHandle())
        return DesktopState().topLevels.empty() ? nullptr : DesktopState().topLevels.front();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow() { return DesktopHandle(); }

BOOL IsChild(HWND parent, HWND hwnd) {
    if (!WindowOf(parent)) return FALSE;
    // Follows parent links only: a window is not its own child, and an owned top-level is not a
    // child of its owner.
    for (Window* w = WindowOf(hwnd); w && w->parent; w = WindowOf(w->parent))
        if (w->parent == parent) return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = WindowOf(dialog);
    if (!w) return nullptr;
    // Searches direct children only, topmost first, so of several with the same id the topmost is
    // returned.
    for (HWND c : w->children)
        if (WindowOf(c) && WindowOf(c)->id == LONG_PTR(id)) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = WindowOf(hwnd);
    // A top-level yields 0 even if an id was stored for it through GWLP_ID.
    return w && w->parent ? int(w->id) : 0;
}

namespace {
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* w = WindowOf(parent);
    if (!w) return true;
    // The callback may destroy, add or restack windows, so a copy is walked and dead handles are
    // skipped. Each child is reported before its own descendants.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) {
        if (!WindowOf(c)) continue;
        if (!proc(c, lParam)) return false;
        // If the callback destroyed `c`, this returns true and the walk goes on. A false from any
        // depth ends the whole enumeration.
        if (!EnumDescendants(c, proc, lParam)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !WindowOf(parent)) return FALSE;
    // Whether the callback stopped early is not reported: the result is TRUE either way.
    EnumDescendants(parent, proc, lParam);
    return TRUE;
}

HWND FindWindow(LPCTSTR className, LPCTSTR windowName) {
    auto cls = className ? FindClass(className) : nullptr;
    // An unknown class matches nothing, while a NULL class name matches any class.
    if (className && !cls) return nullptr;
    for (HWND t : DesktopState().topLevels) {
        Window* w = WindowOf(t);
        if (!w) continue;
        if (cls && w->cls != cls) continue;
        // Compares the stored text exactly, including case, without sending WM_GETTEXT.
        if (windowName && w->text != windowName) continue;
        return t;
    }
    return nullptr;
}
