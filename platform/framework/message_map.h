// Message maps: a static table of entries per class, each entry a message (or a command or notification
// code with a control id range) and a small adapter that unpacks WPARAM/LPARAM into the handler's typed
// arguments. A class's table is searched first, then its base class's, and so on up to CWnd's.
//
// Handlers are named without their class, as in ON_BN_CLICKED(IDC_COLOR, OnSetColor); the entry resolves the
// name in the class whose map it is.
#pragma once

#include "platform/base/types.h"

class CCmdTarget;

// Reflected messages are looked up in the control's own map under this offset.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// OnCtlColor entries stand for every WM_CTLCOLOR* message.
constexpr UINT WM_CTLCOLOR = 0x0019;

// Runs one handler: the target is the object whose map holds the entry.
using AFX_PMSG_ADAPTER = void (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

// One row of a table. Plain window messages leave the code and ids at zero; command and
// notification rows use them to narrow the match. The macros below fill the fields by position, so
// a change in their order has to be carried through each macro that writes a row.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, or WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE for reflected ones)
    UINT nCode;     // notification code for WM_COMMAND / WM_NOTIFY entries
    UINT nID;       // first control id
    UINT nLastID;   // last control id (same as nID for a single id)
    // Null in the closing row alone.
    AFX_PMSG_ADAPTER pfn;
    bool passesId;  // range entries hand the control id to the handler
};

// Links one class's table to that of its base, which gives the search its path upward.
struct AFX_MSGMAP {
    // A function instead of a pointer to the map: each map is a static inside its function, built
    // on first use, so it does not matter which source file is initialised first.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // The table carries no length; a search has to stop at the row of zeros with the null adapter
    // that END_MESSAGE_MAP adds.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// The static function names the map of one particular class and serves as the link from derived
// classes; the virtual one finds the map of the object's real class, where a search starts. The
// macro ends in `private:`, so members declared after it are private unless another access
// specifier follows.
#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// Opens a function and an array that END_MESSAGE_MAP closes, so the two must be paired with
// nothing but entry macros between them. ThisClass is what the adapters cast to, and TheBaseClass
// is what the closing macro links to. As the table sits inside a member function, its adapters can
// call private and protected handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The row of zeros ends the search and also keeps a map without entries from being an empty array.
// The base class must have a map of its own, because its GetThisMessageMap is named here.
#define END_MESSAGE_MAP()                                                                         \
    { 0, 0, 0, 0, nullptr, false }                                                                \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

// The adapter body: `self` is the object as ThisClass, `wParam`, `lParam` and `*result` are in scope.
#define AFX_ADAPTER_(body)                                                   \
    [](CCmdTarget* target_, WPARAM wParam, LPARAM lParam, LRESULT* result) { \
        ThisClass* self = static_cast<ThisClass*>(target_);                  \
        (void)self;                                                          \
        (void)wParam;                                                        \
        (void)lParam;                                                        \
        (void)result;                                                        \
        body;                                                                \
    }

// A row matched by message number alone. The comma at the end belongs to the row, so entries in a
// map are written one after another with no separators. The adapter captures nothing, which is
// what lets it become a plain function pointer: all it knows comes in through its arguments. Its
// cast to ThisClass is unchecked, so the target must be an object of the class whose map holds the
// row.
#define AFX_WM_ENTRY_(msg, body) {msg, 0, 0, 0, AFX_ADAPTER_(body), false},

// Both halves are taken as signed, since a captured mouse can be left of or above the window:
// 0x0005FFFE gives x -2 and y 5. A plain LOWORD would give x 65534.
#define AFX_POINT_(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

// The handler's return value becomes the result of the message; by the usual rule 0 lets the
// creation go on and -1 stops it. Rows for void handlers, such as OnDestroy, do not touch *result,
// so it keeps what the caller put there.
#define ON_WM_CREATE() AFX_WM_ENTRY_(WM_CREATE, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() AFX_WM_ENTRY_(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY_(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_PAINT() AFX_WM_ENTRY_(WM_PAINT, self->OnPaint())
// A nonzero return says that the background has been erased. The CDC is looked up from the
// message's handle, so the handler should use it during the call and not store it.
#define ON_WM_ERASEBKGND() \
    AFX_WM_ENTRY_(WM_ERASEBKGND, *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
// wParam carries the state of the mouse buttons and of Shift and Ctrl; the point is in client
// coordinates. The button entries below unpack the same way.
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY_(WM_MOUSEMOVE, self->OnMouseMove(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY_(WM_LBUTTONDOWN, self->OnLButtonDown(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY_(WM_LBUTTONUP, self->OnLButtonUp(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY_(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY_(WM_RBUTTONDOWN, self->OnRButtonDown(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY_(WM_RBUTTONUP, self->OnRButtonUp(UINT(wParam), AFX_POINT_(lParam)))
// The low word of wParam holds the key state and the high word the signed rotation: 0xFF880000
// gives no keys and -120, one notch toward the user. Unlike the other mouse messages, the point is
// in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                     \
    AFX_WM_ENTRY_(WM_MOUSEWHEEL, *result = self->OnMouseWheel( \
                                     UINT(LOWORD(wParam)), short(GET_WHEEL_DELTA_WPARAM(wParam)), AFX_POINT_(lParam)))
#define ON_WM_MOUSEHOVER() AFX_WM_ENTRY_(WM_MOUSEHOVER, self->OnMouseHover(UINT(wParam), AFX_POINT_(lParam)))
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY_(WM_MOUSELEAVE, self->OnMouseLeave())
// Splits lParam into the repeat count (low word) and the flags with the scan code (high word):
// 0x001E0001 gives count 1 and flags 0x001E. `fn` is pasted after `self->`, so the handler names
// are fixed by the entries below.
#define AFX_KEY_ENTRY_(msg, fn) \
    AFX_WM_ENTRY_(msg, self->fn(UINT(wParam), UINT(LOWORD(DWORD_PTR(lParam))), UINT(HIWORD(DWORD_PTR(lParam)))))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY_(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY_(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY_(WM_SYSKEYDOWN, OnSysKeyDown)
// wParam is the window that loses the focus, and it may be none.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY_(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
// Here wParam is the window that receives the focus, the reverse of WM_SETFOCUS.
#define ON_WM_KILLFOCUS() \
    AFX_WM_ENTRY_(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
// lParam holds the hit-test code in its low word and the mouse message that caused the call in its
// high word. A TRUE result ends further processing of the cursor.
#define ON_WM_SETCURSOR()                                                                       \
    AFX_WM_ENTRY_(WM_SETCURSOR,                                                                 \
                  *result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                              UINT(LOWORD(DWORD_PTR(lParam))), UINT(HIWORD(DWORD_PTR(lParam)))))
// The position is widened through SHORT so that a negative one survives: 0xFFFB becomes -5, and a
// handler that casts its UINT back to int gets -5 again, not 65531. lParam is null for a window's
// own scroll bars. The pointer cast makes no adjustment, so it relies on the CWnd part lying at
// the start of CScrollBar.
#define AFX_SCROLL_ENTRY_(msg, fn)                                                 \
    AFX_WM_ENTRY_(msg, self->fn(UINT(LOWORD(wParam)), UINT(SHORT(HIWORD(wParam))), \
                                reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))))
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY_(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY_(WM_VSCROLL, OnVScroll)
#define ON_WM_TIMER() AFX_WM_ENTRY_(WM_TIMER, self->OnTimer(UINT_PTR(wParam)))
// Width and height are unsigned words, so a size above 32767 stays positive.
#define ON_WM_SIZE() \
    AFX_WM_ENTRY_(WM_SIZE, self->OnSize(UINT(wParam), int(LOWORD(DWORD_PTR(lParam))), int(HIWORD(DWORD_PTR(lParam)))))
// A position can be negative, so here the words are signed, unlike in ON_WM_SIZE: 0xFFF6 is -10.
#define ON_WM_MOVE() AFX_WM_ENTRY_(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// lParam is zero when the change comes from a direct ShowWindow call, otherwise it gives the
// reason.
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY_(WM_SHOWWINDOW, self->OnShowWindow(BOOL(wParam), UINT(lParam)))
#define ON_WM_ENABLE() AFX_WM_ENTRY_(WM_ENABLE, self->OnEnable(BOOL(wParam)))
// wParam carries the DC, lParam the control, and the adapter is given the CTLCOLOR_* kind in *result.
#define ON_WM_CTLCOLOR()                                                                            \
    AFX_WM_ENTRY_(WM_CTLCOLOR, *result = reinterpret_cast<LRESULT>(                                 \
                                   self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), \
                                                    CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), UINT(*result))))
#define ON_WM_HELPINFO() AFX_WM_ENTRY_(WM_HELP, *result = self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))
#define ON_WM_QUERYDRAGICON() \
    AFX_WM_ENTRY_(WM_QUERYDRAGICON, *result = reinterpret_cast<LRESULT>(self->OnQueryDragIcon()))
// lParam is passed on unsplit, as its meaning depends on the command.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY_(WM_SYSCOMMAND, self->OnSysCommand(UINT(wParam), lParam))
#define ON_WM_CLOSE() AFX_WM_ENTRY_(WM_CLOSE, self->OnClose())
// The body is two statements: the handler returns nothing, so the row itself reports the message
// as handled once the drawing is done.
#define ON_WM_DRAWITEM()                                                                                  \
    AFX_WM_ENTRY_(WM_DRAWITEM, self->OnDrawItem(int(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
                  *result = TRUE)
// The returned flags tell the dialog code which keys the control wants for itself.
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY_(WM_GETDLGCODE, *result = LRESULT(self->OnGetDlgCode()))

// For messages without an entry of their own. The handler receives both parameters raw and must
// return a value, which becomes the result.
#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY_(message, *result = self->memberFxn(wParam, lParam))

// Commands and control notifications, by code and control id.
#define ON_CONTROL(code, id, memberFxn) \
    {WM_COMMAND, UINT(code), UINT(id), UINT(id), AFX_ADAPTER_(self->memberFxn()), false},
// Both ends of the range are included. The adapter passes wParam whole as the control id, so for
// these rows it must hold the bare id, without a notification code in the high word; passesId
// marks them for that.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    {WM_COMMAND, UINT(code), UINT(id), UINT(idLast), AFX_ADAPTER_(self->memberFxn(UINT(wParam))), true},
// A command has code 0, the same value as BN_CLICKED, so ON_COMMAND and ON_BN_CLICKED for one id
// make rows that match alike. If both stand in one map, a search from the top meets the first.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
// One handler for neighbouring ids: with 100 to 103 it is called with the id that was chosen and
// can subtract 100 to get an index.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) ON_CONTROL_RANGE(0, id, idLast, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the edit control shows the altered text, while EN_CHANGE comes after it has been
// shown.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
// Sent when the user accepts a choice, whereas CBN_SELCHANGE also comes while the selection is
// merely moved with the arrow keys.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)

// The handler writes its answer through the `result` pointer it is given, as its return value is
// not used. Common notification codes are negative, and the cast wraps them to match the unsigned
// code in NMHDR: -2 becomes 0xFFFFFFFE.
#define ON_NOTIFY(code, id, memberFxn)                                           \
    {                                                                            \
        WM_NOTIFY,                                                               \
        UINT(code),                                                              \
        UINT(id),                                                                \
        UINT(id),                                                                \
        AFX_ADAPTER_(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result)), \
        false},

// Reflected notifications, handled by the control that sent them.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, AFX_ADAPTER_(self->memberFxn()), false},
// The offset keeps these rows apart from the ordinary ones for the control's own children:
// WM_NOTIFY is 0x004E, so the row is stored under 0xBC4E. The ids are zero because the control is
// handling its own notification and needs no id to tell it from others.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                    \
    {WM_REFLECT_BASE + WM_NOTIFY,                                             \
     UINT(code),                                                              \
     0,                                                                       \
     0,                                                                       \
     AFX_ADAPTER_(self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result)), \
     false},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// The control's handler is named HScroll, not OnHScroll, and gets no scroll bar argument, since it
// is the scroll bar. The position keeps its sign as in AFX_SCROLL_ENTRY_.
#define ON_WM_HSCROLL_REFLECT()                                                      \
    {WM_REFLECT_BASE + WM_HSCROLL,                                                   \
     0,                                                                              \
     0,                                                                              \
     0,                                                                              \
     AFX_ADAPTER_(self->HScroll(UINT(LOWORD(wParam)), UINT(SHORT(HIWORD(wParam))))), \
     false},
#define ON_WM_VSCROLL_REFLECT()                                                      \
    {WM_REFLECT_BASE + WM_VSCROLL,                                                   \
     0,                                                                              \
     0,                                                                              \
     0,                                                                              \
     AFX_ADAPTER_(self->VScroll(UINT(LOWORD(wParam)), UINT(SHORT(HIWORD(wParam))))), \
     false},
// *result serves both ways: it brings in the CTLCOLOR_* kind, which is read for the call, and is
// then overwritten with the brush that CtlColor returns. Setting it to zero before the call would
// lose the kind.
#define ON_WM_CTLCOLOR_REFLECT()                                                                       \
    {WM_REFLECT_BASE + WM_CTLCOLOR,                                                                    \
     0,                                                                                                \
     0,                                                                                                \
     0,                                                                                                \
     AFX_ADAPTER_(*result = reinterpret_cast<LRESULT>(                                                 \
                      self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), UINT(*result)))), \
     false},
// The control draws its own item, so the id in wParam is not passed on. As in ON_WM_DRAWITEM, the
// result is set to TRUE after the handler returns.
#define ON_WM_DRAWITEM_REFLECT()                                                                            \
    {                                                                                                       \
        WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0,                                                             \
            AFX_ADAPTER_(self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *result = TRUE), false \
    }                                                                                                       \
    ,
