// The window manager's private state: windows behind checked handles, classes, the posted queue, input
// state, timers and hover requests. One desktop per process, on the single user-interface thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/gdi/device.h"
#include "platform/gdi/region.h"
#include "platform/host/host.h"
#include "platform/user/user.h"

namespace user::detail {

using gdi::Region;

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // children only
    HWND owner = nullptr;        // top-levels only
    std::vector<HWND> children;  // topmost first
    RECT rect{};                 // in the parent's client coordinates (children) or on the screen (top-levels)
    std::string text;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<std::uint8_t> extra;
    std::optional<Region> shape;  // window coordinates (the same as client coordinates here)
    HRGN shapeHandle = nullptr;   // the region the window was given, owned and deleted by the window

    Region update;  // client coordinates
    std::uint32_t validations = 0;  // BeginPaint and ValidateRect/ValidateRgn calls, to tell whether WM_PAINT validated
    bool erasePending = false;
    bool internalPaint = false;
    // Whether its last paint covered all of its client area with opaque fills (gdi::WatchCover), so that a parent
    // painting before it may leave the area it is about to paint alone; whether a parent has just done so, and
    // waits for this paint to cover it again; and the DC of the paint under way (BeginPaint to EndPaint).
    bool paintsWhole = false;
    bool coverOwed = false;
    HDC paintDC = nullptr;

    bool destroying = false;
    bool created = false;  // WM_NCCREATE accepted

    host::WindowId hostWindow = 0;  // top-levels; a popup's is made when it first shows
    HBITMAP surface = nullptr;      // top-levels: the picture the window and its family are composed on
    HICON iconBig = nullptr;        // WM_SETICON; the caller keeps ownership
    HICON iconSmall = nullptr;
    HICON hostIcon = nullptr;   // top-levels: the icon the host window was last given
    bool iconWaits = false;     // an icon is to go to the host window once its first frame is shown
    bool framePresented = false;
    WORD uiState = 0;  // top-levels: the keyboard cues hidden (UISF_HIDEFOCUS, UISF_HIDEACCEL)

    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

struct HoverRequest {
    HWND hwnd = nullptr;
    bool hover = false;
    bool leave = false;
    DWORD hoverTime = 400;
    POINT anchor{0, 0};  // screen point where the mouse came to rest
    DWORD anchorTime = 0;
};

struct Caret {
    HWND hwnd = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hideCount = 1;  // created hidden
    bool blinkOn = false;
    DWORD nextBlink = 0;
    bool steady = false;  // the desktop asked for a caret that does not blink
};

struct ClickMemory {
    HWND hwnd = nullptr;
    UINT message = 0;  // the button-down message of the last click
    DWORD time = 0;
    POINT pt{0, 0};
    bool valid = false;
};

struct State {
    orvel::HandleTable<Window> windows{0x31};
    std::map<std::string, std::shared_ptr<WindowClass>> classes;  // lower-cased names
    ATOM nextAtom = 0xC000;
    std::vector<HWND> topLevels;  // topmost first

    std::deque<MSG> posted;
    std::deque<MSG> input;  // input already turned into messages but not yet taken
    bool quitPosted = false;
    int quitCode = 0;
    MSG current{};  // the message being handled (time, position)

    CreationHook creationHook;
    std::map<int, std::function<void()>> idleHandlers;
    int nextIdleId = 1;
    std::map<int, std::function<bool(MSG&)>> messageFilters;
    int nextFilterId = 1;

    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HCURSOR cursor = nullptr;
    host::CursorId hostCursor = 0;
    std::map<HCURSOR, host::CursorId> hostCursors;
    int cursorShowCount = 0;
    POINT cursorPos{0, 0};
    std::uint8_t keys[256] = {};  // bit 0x80 down, bit 0x01 toggled
    ClickMemory lastClick;
    HWND lastMouseWindow = nullptr;
    bool lastInputFromKeyboard = false;  // the last key or button press came from the keyboard

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 1;
    std::vector<HoverRequest> hovers;
    // Counts changes to what WindowFromPoint depends on (windows made, destroyed, moved, restacked, shown,
    // hidden, enabled, disabled, restyled, reshaped, reparented), so that hover tracking tests the pointer
    // again only when it moved or one of these happened.
    std::uint64_t windowTreeChanges = 0;
    struct HoverTest {
        bool done = false;
        POINT at{0, 0};
        std::uint64_t treeChanges = 0;
        HWND under = nullptr;
    } lastHoverTest;
    Caret caret;
    // What the input method is composing now, as the focused window reads it on WM_IME_COMPOSITION.
    std::string compositionText;
    std::size_t compositionCursor = 0;  // byte offset into compositionText
    // Counts the times a window gained something to paint (an update area or an internal paint request).
    std::uint64_t paintGains = 0;
    // Where the last unfiltered search for a window to paint ended: every window before it in painting order
    // had nothing to paint then, and still has while no window gained anything and the tree is as it was.
    struct PaintCursor {
        HWND at = nullptr;
        std::uint64_t treeChanges = 0;
        std::uint64_t paintGains = 0;
    } paintCursor;

    std::map<host::WindowId, RECT> dirty;  // surface coordinates, the box around what waits to be presented
    std::map<HDC, HWND> windowDCs;           // DCs from GetDC, to be marked dirty on release
};

// Every call of the window manager starts here, tens of thousands of times per repaint: the state is made on
// first use (whatever static initialiser asks first) and reached inline after that.
extern State* desktopState;
State& MakeDesktopState();
inline State& DesktopState() { return desktopState ? *desktopState : MakeDesktopState(); }
inline void WindowTreeChanged() { ++DesktopState().windowTreeChanges; }
std::shared_ptr<WindowClass> FindClass(LPCTSTR name);
HWND DesktopHandle();
// nullptr for NULL, stale or foreign handles
inline Window* WindowOf(HWND hwnd) { return DesktopState().windows.Get(orvel::FromHandle(hwnd)); }
host::Host* Host();           // installs a headless host when none is there yet

// Geometry
// A window rectangle at (x, y) of the given size, as every call that places a window keeps it: sizes within
// what 16-bit message coordinates carry, positions within a range where the offsets of nested windows add up
// without leaving an int.
RECT PlacedRect(int x, int y, int width, int height);
// One walk up from a window: its top-level window, its client origin on the screen, and whether it and every
// window above it are shown.
struct Ancestry {
    const Window* top;
    POINT origin;
    bool shown;
};
Ancestry AncestryOf(const Window& w);
POINT ClientOriginOnScreen(const Window& w);
HWND RootOf(HWND hwnd);                   // the top-level window above hwnd (hwnd itself for a top-level)
HWND SurfaceRootOf(HWND hwnd);            // the host window whose surface shows hwnd, or NULL
POINT SurfaceOriginOf(HWND surfaceRoot);  // screen position of the surface's (0,0)
// Owned top-levels without a caption: tips and drop-down lists. They take no activation, and their host
// windows are made when they first show, when their kind can be asked.
bool IsPopup(const Window& w);
// Gives a top-level window its host window and surface, if it has none yet.
void EnsureHostWindow(HWND hwnd);
// A surface for a host window of this size; absurd sizes are cut down rather than allocated.
HBITMAP CreateHostSurface(int width, int height);
// The area of the window that shows on its surface, in surface coordinates: its rectangle cut by its shape,
// its ancestors, siblings above it when it clips siblings, and popups composed above it. Without cutByShape,
// its whole rectangle so cut: what its shape, whatever it is, shows through.
Region VisibleRegion(HWND hwnd, bool excludeChildren, bool cutByShape = true);
// Where a window is drawn: the host window whose surface shows it, its client origin on that surface, and
// its visible area (empty when it or a window above it is hidden; cut by its shape unless cutByShape is
// false). False when no surface shows it.
struct SurfacePlacement {
    HWND root = nullptr;
    POINT origin{0, 0};
    Region visible;
};
bool PlaceOnSurface(HWND hwnd, bool excludeChildren, SurfacePlacement& out, bool cutByShape = true);

// Painting
void InvalidateWindow(HWND hwnd, const Region& clientArea, bool erase, bool allChildren);
// Repaints whatever shows there; `outside` names a window (and its children) known to show nowhere in it.
void ExposeSurfaceArea(HWND surfaceRoot, Region surfaceArea, HWND outside = nullptr);
HWND NextWindowToPaint(HWND filter);
void MarkDirty(HWND hwnd, const Region& surfaceArea);
void PresentDirty();
void ForgetPaintState(Window& w);
// Children that cover themselves (paint_cover.cpp): the part of a window's area (surface coordinates, its client
// at `origin`) that children about to paint will cover whole, each of them then owing that cover; and, after a
// window's WM_PAINT, what is repainted from beneath where it owed the cover and did not give it.
Region CoveredByChildren(const Window& w, POINT origin);
void SettleOwedCover(HWND hwnd);
void CheckCaretBlink();
bool CaretOverlay(HWND surfaceRoot, Region& surfaceArea);  // where the caret shows on this surface now
// Tells the host where the caret is on the screen, where an input method opens its candidates.
void CaretMovedOnScreen();

// Input
bool ConvertInput(const host::Event& e, MSG& out);  // false when the event makes no message
bool CompositionInput(const host::Event& e, HWND target, MSG& out);
void OnWindowGone(HWND hwnd);                       // capture, focus, hover, timers and caret let go of a dying window
void CheckHoverAndLeave();
// A mouse move where the pointer is, queued as input, so that hover tracking sees the window under it.
void QueueMouseMoveAtCursor();
// Keyboard cues
LRESULT ChangeUIState(HWND hwnd, WPARAM wParam);
LRESULT UpdateUIState(HWND hwnd, WPARAM wParam);
LRESULT QueryUIState(HWND hwnd);
bool TakeDueTimer(HWND filter, MSG& out);
DWORD NextTimerOrHoverDue();
WPARAM MouseKeyFlags();
LRESULT SendSetCursor(HWND target, UINT mouseMessage, int hitTest);
void ApplyCursor();

DWORD Now();
void ShowHostIcon(Window& w);

// Accessibility (accessibility.h): the provider handed to the host when the desktop is made; a window's place
// among the nodes of its parent (-1 when it is not one); a window that became or stopped being a node.
void ProvideAccessibility();
int NodeIndexOf(HWND hwnd);
void AnnounceShown(HWND hwnd, bool shown, int index);  // the window's own icon, or its class icon, on its host window

}  // namespace user::detail
