// The window floor: windows and their classes, the message queue, painting, input, capture, focus, hover
// tracking, timers, carets, system metrics, the clipboard and sound, with the classic names and values.
//
// Beyond the classic calls, namespace `user` holds the few hooks that the framework and the tests need:
// attaching an object to a window before its first message, running work when the queue goes idle, and
// resetting the desktop between tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"
#include "platform/res/resources.h"
#include "platform/user/messages.h"

// ---- Classes ----------------------------------------------------------------------------------------------------
// Class names compare without regard to ASCII case. A second registration of a name fails (returns 0).
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, LPWNDCLASS wc);
BOOL GetClassInfoEx(HINSTANCE instance, LPCTSTR className, LPWNDCLASSEX wc);
int GetClassName(HWND hwnd, LPTSTR buffer, int bufferSize);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);  // GCLP_HBRBACKGROUND, GCLP_HCURSOR, GCLP_HICON, GCL_STYLE...
LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);

// ---- Windows ----------------------------------------------------------------------------------------------------
// A child is created at the bottom of its siblings' z-order, so GW_CHILD then GW_HWNDNEXT walks the children in
// creation order. Top-level windows have no non-client area here: their window rectangle is their client
// rectangle on the screen. A top-level with WS_CAPTION, or one without an owner, gets a host window; an owned
// popup without a caption (a tooltip, a drop-down list) is drawn on its owner's host window instead.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// GWL_STYLE, GWL_EXSTYLE, GWLP_WNDPROC (subclassing), GWLP_ID, GWLP_USERDATA, GWLP_HINSTANCE, GWLP_HWNDPARENT
// (the owner of a top-level), and non-negative byte offsets into the class's cbWndExtra.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);            // the window and all its ancestors have WS_VISIBLE
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns TRUE if the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);

HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetTopWindow(HWND hwnd);  // NULL: the topmost top-level window
inline HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);  // all descendants, depth first
HWND FindWindow(LPCTSTR className, LPCTSTR windowName);               // top-level windows only

BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
namespace user {
// Device pixels per logical pixel of the top-level window that shows hwnd (1 on a screen of classic density,
// 2 for a HiDPI one, fractional ones between): everything the window floor takes and gives is in logical
// pixels, the host's screen in device pixels. A point p on the screen in logical pixels is device pixel
// orvel::DeviceEdge(p, scale) (platform/base/device_scale.h). The host's scale for a bad handle.
double WindowScale(HWND hwnd);
}  // namespace user
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);  // NULL = the screen
// The deepest visible, enabled window at a screen point whose window region holds the point. A disabled child
// yields its parent.
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags);

BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int bufferSize);
int GetWindowTextLength(HWND hwnd);
namespace user {
// The window's whole text through WM_GETTEXTLENGTH and WM_GETTEXT; empty for a bad handle or a length below 1.
std::string WindowText(HWND hwnd);
// Copies `text` into a caller's buffer of `size` bytes as WM_GETTEXT does: cut on a character boundary and
// always terminated. Returns the bytes copied, without the terminator.
LRESULT CopyTextOut(std::string_view text, WPARAM size, LPARAM buffer);
}  // namespace user

// ---- The queue --------------------------------------------------------------------------------------------------
// Order of retrieval: posted messages, then input, then WM_PAINT, then WM_TIMER (and hover notices).
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);  // 0 on WM_QUIT, -1 on error
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);  // WM_CHAR comes from the host's text input; kept for the classic loop
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL WaitMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();

// ---- Painting ---------------------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN rgn, UINT flags);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);  // NULL: a memory DC compatible with the screen (for measuring), not a DC on it
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);  // the same as GetDC: windows have no non-client area of ours
int ReleaseDC(HWND hwnd, HDC dc);
// The window takes the region (client coordinates) and deletes it when replaced or destroyed; NULL restores the
// rectangle. Area the new shape gives up is repainted from the windows beneath.
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN rgn);  // copies into rgn; ERROR when the window has no region

// ---- Mouse, cursor, keyboard ------------------------------------------------------------------------------------
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// For cursors and icons loaded without LR_SHARED; shared ones belong to the process.
BOOL DestroyCursor(HCURSOR cursor);
BOOL DestroyIcon(HICON icon);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
int ShowCursor(BOOL show);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
SHORT GetKeyState(int virtualKey);       // as of the message being handled; high bit: down, low bit: toggled
SHORT GetAsyncKeyState(int virtualKey);  // as of now
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT tme);
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme);
UINT GetDoubleClickTime();
BOOL DragDetect(HWND hwnd, POINT screen);

// ---- Timers and carets ------------------------------------------------------------------------------------------
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// The time the caret stays shown (and hidden) in one blink; INFINITE where the desktop asks for a steady caret.
UINT GetCaretBlinkTime();
constexpr UINT INFINITE = 0xFFFFFFFF;

// ---- System -----------------------------------------------------------------------------------------------------
// GetSysColor and GetSysColorBrush come from the graphics floor (platform/gdi/gdi.h).
int GetSystemMetrics(int index);
DWORD GetTickCount();
BOOL MessageBeep(UINT type);  // silent

// The clipboard holds UTF-8 text only, so it is offered as a pair of calls instead of the handle-based protocol.
namespace user {
BOOL SetClipboardText(const std::string& utf8);

// How far right and down, in its client area, the controls reach that the dialog manager moved or grew to make
// room for translated texts ({0, 0}: none). A host that sizes a child dialog itself (a tab's page) gives it at
// least this much room.
SIZE TranslatedExtent(HWND hDlg);
// Grows a dialog's control by (dx, dy) and the dialog with it: the controls right of it move right, those below
// it move down, and one beside or below it that spans its whole height or width grows along.
void GrowDialogItem(HWND hDlg, HWND item, int dx, int dy);
std::string GetClipboardText();
// Whether the last GetClipboardText was refused (more than a paste takes): a paste is then refused whole.
bool ClipboardTextRefused();
// The primary selection: the text last selected anywhere on the desktop, which the middle button pastes. It is
// apart from the clipboard: selecting never changes what Ctrl+V pastes.
void SetPrimarySelectionText(const std::string& utf8);
std::string GetPrimarySelectionText();

// What the input method is composing at the caret, not yet typed: its text (UTF-8, one line) and its cursor
// (a byte offset into it). Empty when nothing is being composed.
struct Composition {
    std::string text;
    std::size_t cursor = 0;
};
Composition CurrentComposition();
// Ends the composition without typing it (Escape, or the focus leaving the field).
void CancelComposition();
}  // namespace user

// ---- Sound ------------------------------------------------------------------------------------------------------
// SND_RESOURCE: pszSound is an integer resource id of a WAVE (hmod NULL or the program's module);
// SND_MEMORY: pszSound points at a whole RIFF WAVE file in memory (it must hold at least its RIFF length).
// Always asynchronous; a new sound stops the one playing; SND_PURGE (or a NULL pszSound) stops it. Returns FALSE
// when the sound cannot be found or decoded; no audio device means silence, and TRUE.
BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags);

// ---- Hooks for the framework and the tests ---------------------------------------------------------------------
namespace user {

// Called once, for the next window created on this thread, after its handle exists and before WM_NCCREATE is
// sent: the framework attaches its window object here (and may subclass the window with GWLP_WNDPROC). The
// hook is consumed by that window; a second call replaces a hook that has not fired yet; nullptr removes it.
using CreationHook = std::function<void(HWND)>;
void HookNextWindowCreation(CreationHook hook);

// Run whenever a message loop finds the queue empty, before it waits (the framework frees temporary objects
// here). Returns an id for RemoveIdleHandler.
int AddIdleHandler(std::function<void()> handler);
void RemoveIdleHandler(int id);

// Runs everything that is ready (posted messages, input, paints, due timers) until the queue is empty, then
// presents the painted areas to the host. Returns the number of messages dispatched.
int PumpUntilIdle();

// A filter sees each message that PumpUntilIdle takes before it is translated and dispatched, and returns true
// when it has handled the message itself. A modal loop registers one while it runs (calling IsDialogMessage,
// say), so that input pumped from inside the loop, by a test step for example, gets the loop's own keyboard
// handling. The filter added last is asked first.
int AddMessageFilter(std::function<bool(MSG&)> filter);
void RemoveMessageFilter(int id);
// The host clock time at which the next timer or hover notice falls due; 0xFFFFFFFF when none is pending.
DWORD NextDueTime();

// Destroys every window, timer and caret, empties the queue, forgets capture, focus, keys and hover requests
// and unregisters every class: a fresh desktop on the current host.
void ResetDesktop();

// Host windows and window handles, for presenting and for tests.
HWND WindowFromHostWindow(unsigned hostWindow);
unsigned HostWindowOf(HWND topLevel);  // 0 when the window is not a host window

}  // namespace user
