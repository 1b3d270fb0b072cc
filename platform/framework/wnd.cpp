// CWnd's core: the handle map, binding and subclassing, creation, and message dispatch through the maps.
#include "platform/framework/wnd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/framework/app.h"
#include "platform/framework/dialog.h"

namespace {

// The wrappers that own their windows. Every message a wrapped window gets looks its wrapper up, so the last
// answers are kept in a small table in front of the map (a window's handle picks its slot), each slot holding
// the handle it answers for; binding or unbinding a handle sets its slot.
class PermanentWindows {
public:
    // A miss is stored too, as a null wnd, so a window without a wrapper doesn't cost a map search
    // for every message.
    CWnd* Find(HWND h) {
        Slot& slot = slots_[SlotOf(h)];
        if (slot.hwnd != h) {
            const auto it = map_.find(h);
            slot = Slot{h, it == map_.end() ? nullptr : it->second};
        }
        return slot.wnd;
    }
    // The slot must be written along with the map: an earlier Find may have left a null answer for
    // h there, which would hide the new wrapper.
    void Bind(HWND h, CWnd* wnd) {
        map_[h] = wnd;
        slots_[SlotOf(h)] = Slot{h, wnd};
    }
    // Does nothing unless wnd is the wrapper on record, so detaching a temporary can't remove the
    // entry of the object that owns the window.
    void Unbind(HWND h, const CWnd* wnd) {
        const auto it = map_.find(h);
        if (it == map_.end() || it->second != wnd) return;
        map_.erase(it);
        // Stores "no wrapper" for h; a slot left as it was could hand out a pointer to a deleted
        // object.
        slots_[SlotOf(h)] = Slot{h, nullptr};
    }

private:
    struct Slot {
        HWND hwnd = nullptr;
        CWnd* wnd = nullptr;
    };
    // Handles 0x10042 and 0x10002 both give slot 2. They then take turns in it, which costs a map
    // search but can't give a wrong answer, since Find compares the whole handle.
    static std::size_t SlotOf(HWND h) { return reinterpret_cast<std::uintptr_t>(h) % kSlots; }
    static constexpr std::size_t kSlots = 64;
    Slot slots_[kSlots];
    std::unordered_map<HWND, CWnd*> map_;
};

// Built on the first call, so it is ready even for a wrapper used while other files' statics are
// still being initialised.
PermanentWindows& PermanentMap() {
    static PermanentWindows map;
    return map;
}

// Owns the wrappers that FromHandle makes for windows no object is bound to. They live until
// DeleteTempMap, so callers must not keep the pointers.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The message each nested dispatch is handling, innermost last.
MSG g_currentMessage{};

// Restores the outer message when a nested dispatch ends.
class CurrentMessageScope {
public:
    // The outer message is copied in the initialiser list, before the body overwrites the global.
    // If a WM_COMMAND handler causes a WM_SIZE, Default() in the size handler sees WM_SIZE, and
    // the command handler sees WM_COMMAND again afterwards.
    CurrentMessageScope(HWND h, UINT m, WPARAM w, LPARAM l) : saved_(g_currentMessage) {
        g_currentMessage = MSG{};
        g_currentMessage.hwnd = h;
        g_currentMessage.message = m;
        g_currentMessage.wParam = w;
        g_currentMessage.lParam = l;
    }
    ~CurrentMessageScope() { g_currentMessage = saved_; }

private:
    MSG saved_;
};

// Relies on the WM_CTLCOLOR messages having consecutive numbers, 0x0132 (message box) to 0x0138
// (static).
bool IsCtlColorMessage(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

}  // namespace

// ---- CCmdTarget --------------------------------------------------------------------------------------------

CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", int(sizeof(CCmdTarget)), 0xFFFF, nullptr,
                                             RUNTIME_CLASS(CObject)};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }

// The root of the chain of maps: its one entry is the terminator with a null pfn, and its null
// base getter ends the search.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, false}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Walks from the most derived class to the root and takes the first match, so a derived entry
// hides its base's. Within one map an earlier id range likewise hides a later entry for an id
// inside it. Plain messages are looked up with code and id 0.
const AFX_MSGMAP_ENTRY* SearchMessageMaps(const AFX_MSGMAP* map, UINT nMessage, UINT nCode, UINT nID) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
        }
    }
    return nullptr;
}

// The answers of earlier searches, found again without walking a class's map and its bases' maps. Maps are
// constant tables, so an answer (found or not) never goes stale; a colliding search takes the slot over.
struct MessageMapCache {
    struct Slot {
        // Null marks an unused slot. FindMessageEntry doesn't search with a null map, so an unused
        // slot can't pass for an answer.
        const AFX_MSGMAP* map = nullptr;
        UINT message = 0, code = 0, id = 0;
        const AFX_MSGMAP_ENTRY* entry = nullptr;
    };
    static constexpr std::size_t kSlots = 512;
    Slot slots[kSlots];

    const AFX_MSGMAP_ENTRY* Find(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
        // The shift drops low address bits that alignment leaves mostly alike. Ids 1000 and 1001
        // of the same map, message and code fall into neighbouring slots, so a dialog's controls
        // don't crowd each other out.
        const std::size_t hash = (reinterpret_cast<std::uintptr_t>(map) >> 4) * 31 + message * 7 + code * 3 + id;
        Slot& slot = slots[hash % kSlots];
        // All four parts of the key are compared, because different searches can share a slot. A
        // null entry is a valid cached answer and isn't searched for again.
        if (slot.map != map || slot.message != message || slot.code != code || slot.id != id)
            slot = Slot{map, message, code, id, SearchMessageMaps(map, message, code, id)};
        return slot.entry;
    }
};

}  // namespace

// One table serves all classes, keyed by map address, and it has no lock: message lookups must
// stay on one thread.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    static MessageMapCache cache;
    const AFX_MSGMAP* map = GetMessageMap();
    return map ? cache.Find(map, nMessage, nCode, nID) : nullptr;
}

// ---- Handle map --------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// Spelled out rather than taken from HWND_TOP and friends, whose initialisation may come later.
const CWnd CWnd::wndTop(reinterpret_cast<HWND>(0));
// These are the special insert-after values of SetWindowPos (1, -1 and -2), carried in a CWnd so
// they can be passed where a window is expected. No message may be sent to them.
const CWnd CWnd::wndBottom(reinterpret_cast<HWND>(1));
const CWnd CWnd::wndTopMost(reinterpret_cast<HWND>(-1));
const CWnd CWnd::wndNoTopMost(reinterpret_cast<HWND>(-2));

CWnd::CWnd() = default;
// Records the handle without binding it: the window's messages don't come to this object, and its
// destructor leaves the window alone.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// By the time this runs the derived part is gone, so virtual calls and the message map are CWnd's
// own. A class whose handlers must see WM_DESTROY has to call DestroyWindow in its own destructor.
CWnd::~CWnd() {
    // Only a bound object owns its window; temporaries and the insert-after constants never do.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        // Kept in a local because OnNcDestroy clears m_hWnd while DestroyWindow is running.
        HWND h = m_hWnd;
        ::DestroyWindow(h);
        // Still bound means that no WM_NCDESTROY came through this object, as after a plain
        // Attach.
        if (FromHandlePermanent(h) == this) Detach();
    }
}

// Makes no wrapper: null means that no object is bound to the window. Use this, not FromHandle, to
// ask whether a window has its own object.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    return PermanentMap().Find(hWnd);
}

// Prefers the bound object, then an existing temporary, then a new one. The result is null for a
// null or dead handle, and a temporary is valid only until the next DeleteTempMap.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hWnd)) return permanent;
    if (!::IsWindow(hWnd)) return nullptr;
    auto& temps = TemporaryMap();
    auto it = temps.find(hWnd);
    if (it != temps.end()) return it->second.get();
    auto wrapper = std::make_unique<CWnd>(hWnd);
    CWnd* result = wrapper.get();
    temps.emplace(hWnd, std::move(wrapper));
    return result;
}

// Wrappers are moved out first, so they are destroyed as the local map goes, with the shared map
// already empty.
void CWnd::DeleteTempMap() {
    auto temps = std::move(TemporaryMap());
    TemporaryMap().clear();
    // With a null handle the destructor skips its window branch altogether.
    for (auto& [h, wrapper] : temps) wrapper->m_hWnd = nullptr;
}

// Keeps the pairing one to one: it refuses a null handle, an object that already has a window and
// a window that already has an object. The window procedure isn't touched, so messages reach the
// object only after SubclassWindow or creation through CreateEx.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew)) return FALSE;
    m_hWnd = hWndNew;
    PermanentMap().Bind(hWndNew, this);
    return TRUE;
}

// Hands the still living window to the caller and returns null if there was none. The procedure
// isn't restored here; UnsubclassWindow does that first.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) PermanentMap().Unbind(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    // Runs with m_hWnd set but the old procedure still in place, so an override can query the
    // control, while messages it sends don't yet pass through this object's map.
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
    // If AfxWndProc is already installed, m_pfnSuper must stay null; storing AfxWndProc there
    // would make DefWindowProc call back into this object without end.
    if (previous != &AfxWndProc) {
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
        m_pfnSuper = previous;
    }
    return TRUE;
}

// Fails when the parent is null or has no child with that id, so the controls must exist before
// this is called.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    HWND item = ::GetDlgItem(pParent->m_hWnd, int(nID));
    return item ? SubclassWindow(item) : FALSE;
}

// Puts the former procedure back before letting go, so the window goes on working by itself. The
// handle is returned and the window isn't destroyed.
HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Creation ----------------------------------------------------------------------------------------------

void AfxHookWindowCreate(CWnd* pWnd) {
    // Bind before the window's first message, so that WM_NCCREATE and WM_CREATE reach the object's map.
    user::HookNextWindowCreation([pWnd](HWND h) {
        // When the window can't be bound, creation goes on and the window keeps its class's own
        // procedure.
        if (!pWnd->Attach(h)) return;
        pWnd->PreSubclassWindow();
        // The class's own procedure, for instance the button's, becomes the one DefWindowProc
        // calls for messages the map doesn't take.
        pWnd->m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(h, GWLP_WNDPROC));
        ::SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    });
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // An object holds one window at a time; destroy or detach the old one before creating again.
    if (m_hWnd) return FALSE;
    AfxHookWindowCreate(this);
    HWND h = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                              nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    // Creation can fail before any window exists, leaving the hook set; without this the next
    // window made, by anyone, would be bound to this object.
    user::HookNextWindowCreation(nullptr);
    if (!h) {
        // The window may have been bound and then refused. If its WM_NCDESTROY came through,
        // OnNcDestroy has detached it already and m_hWnd is null.
        if (m_hWnd) Detach();
        return FALSE;
    }
    return TRUE;
}

// Turns edges into position and size: {10, 20, 110, 50} becomes x 10, y 20, width 100, height 30.
// The id travels in the menu argument, where CreateWindowEx expects a child window's id.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(UINT_PTR(nID)), lpParam);
}

// Adds WS_CHILD whatever the caller passed, so it needs a parent; top-level windows go through
// CreateEx.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, LPVOID lpParam) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

BOOL CWnd::DestroyWindow() {
    // Copied because the object may lose its handle, or be deleted by PostNcDestroy, during the
    // call. The check afterwards uses just this copy and the object's address.
    HWND h = m_hWnd;
    if (!h) return FALSE;
    BOOL result = ::DestroyWindow(h);
    // A window bound without subclassing never sees its WM_NCDESTROY here.
    if (FromHandlePermanent(h) == this) Detach();
    return result;
}

// ---- Dispatch ----------------------------------------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only bound objects count here. A window that still has this procedure after a plain Detach
    // gets the system's default handling.
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd) return ::DefWindowProc(hWnd, message, wParam, lParam);
    CurrentMessageScope scope(hWnd, message, wParam, lParam);
    return wnd->WindowProc(message, wParam, lParam);
}

// Points at the live global, whose contents change as nested messages come and go; copy the MSG to
// keep it.
const MSG* CWnd::GetCurrentMessage() { return &g_currentMessage; }

// The virtual entry for a bound window's messages: the map gets the first chance, and what it
// leaves goes to the former procedure. WM_GETOBJECT calls that carry a framework query skip the
// map.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT)
        if (user::a11y::Query* query = user::a11y::QueryOf(wParam, lParam)) return OnAccessibleQuery(*query);
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means an entry was found and run, whatever the handler did; a handler that wants the
// default action as well must call Default().
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        // A handled command leaves the result at 0.
        if (!OnCommand(wParam, lParam)) return FALSE;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &result)) return FALSE;
    } else {
        UINT lookup = message;
        if (IsCtlColorMessage(message)) {
            // One map entry, WM_CTLCOLOR, stands for the whole range of colour messages.
            lookup = WM_CTLCOLOR;
            // result is used as an input here: 1 for an edit control, 6 for a static. The
            // handler's brush then replaces it.
            result = LRESULT(message - WM_CTLCOLORMSGBOX);  // the adapter reads the kind from here
        }
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(lookup, 0, 0);
        if (!entry) return FALSE;
        entry->pfn(this, wParam, lParam, &result);
    }
    if (pResult) *pResult = result;
    return TRUE;
}

// Passes the query to the former procedure, so a subclassed control can still describe itself. An
// override answers what it knows and calls this for the rest.
BOOL CWnd::OnAccessibleQuery(user::a11y::Query& query) {
    return DefWindowProc(WM_GETOBJECT, user::a11y::kAccessibleQuery, reinterpret_cast<LPARAM>(&query)) != 0;
}

// Uses the procedure that subclassing replaced, which keeps a control's built-in behaviour; a
// window with none saved gets the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message as it arrived. Values a handler has changed in its own parameters have no
// effect; call DefWindowProc to pass different ones. Meaningful only while a message is being
// dispatched.
LRESULT CWnd::Default() {
    const MSG& m = g_currentMessage;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to each bound object from its target window up to and including hWndStop, and
// the first TRUE consumes it. Windows without an object are passed over; a null hWndStop lets the
// walk run to the top.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    if (!pMsg) return FALSE;
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h); w && w->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
    }
    return FALSE;
}
void CWnd::PostNcDestroy() {}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // 0x000003E8 splits into id 1000 and code 0, a button click. Menu commands have a null lParam,
    // so they skip reflection and go straight to the map.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    // A control that handles its own notification keeps it from the parent.
    if (control && ReflectLastMsg(control)) return TRUE;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (!entry) return FALSE;
    LRESULT ignored = 0;
    // Entries flagged passesId receive the bare id, so one handler for a range can tell which
    // control called; others get the packed wParam.
    entry->pfn(this, entry->passesId ? WPARAM(id) : wParam, lParam, &ignored);
    return TRUE;
}

// The id is read from the header and not from wParam. The child gets the first chance, and its
// answer goes straight into pResult.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, pResult)) return TRUE;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, header->code, UINT(header->idFrom));
    if (!entry) return FALSE;
    LRESULT result = 0;
    entry->pfn(this, WPARAM(header->idFrom), lParam, &result);
    if (pResult) *pResult = result;
    return TRUE;
}

// Just bound children can take a reflected message; for a plain control the answer is FALSE and
// the parent carries on.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    // Here the current message is still the parent's, which is why reflection has to happen inside
    // the parent's handler. The copy keeps the values steady if the child's handler causes further
    // messages.
    const MSG m = g_currentMessage;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

// The virtual point where a control class can take a reflected message itself, as CButton does,
// before the map is tried.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the child's own map under numbers raised by WM_REFLECT_BASE, so a reflected WM_HSCROLL
// can't be mistaken for one sent to the child itself. FALSE leaves the message to the parent.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        // The id is given as 0 because the child is the sender; the notification code alone picks
        // the handler.
        entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header) entry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, header->code, 0);
    } else if (IsCtlColorMessage(message)) {
        entry = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        // Passes the colour kind in through result, as OnWndMsg does for the parent.
        result = LRESULT(message - WM_CTLCOLORMSGBOX);
    } else if (message == WM_HSCROLL || message == WM_VSCROLL || message == WM_DRAWITEM) {
        entry = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
    }
    if (!entry) return FALSE;
    entry->pfn(this, wParam, lParam, &result);
    if (pResult) *pResult = result;
    return TRUE;
}

// ---- Standard handlers -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_CTLCOLOR()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return int(Default()); }
void CWnd::OnDestroy() { Default(); }
// The order matters: the default runs while the object is still bound, then the old procedure is
// restored, then the handle is dropped, and PostNcDestroy comes last because nothing may touch the
// object after it.
void CWnd::OnNcDestroy() {
    Default();
    HWND h = m_hWnd;
    if (m_pfnSuper && ::IsWindow(h)) ::SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();  // may delete this
}
// This and the plain handlers below ignore their arguments and call Default(), so an override that
// ends with the base call gets the control's normal behaviour for the original message.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return BOOL(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
// pScrollBar is null for the window's own scroll bar. A bound slider or scroll bar gets the
// message first, and the default runs only if it declines.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
// The child's brush wins when it has a reflected handler; otherwise the default procedure chooses
// one.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT result = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &result)) return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}
BOOL CWnd::OnHelpInfo(HELPINFO*) { return BOOL(Default()); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnClose() { Default(); }
// For a menu, hwndItem holds a menu handle and not a window, which is why ODT_MENU is ruled out
// before the lookup.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // A picture request is the owner-drawn control's own business; without a bound control it is ignored.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
    Default();
}
UINT CWnd::OnGetDlgCode() { return UINT(Default()); }

// Empty here; a derived class lists its DDX_ calls in an override, and the same list serves both
// directions because the CDataExchange says which way to copy.
void CWnd::DoDataExchange(CDataExchange*) {}
