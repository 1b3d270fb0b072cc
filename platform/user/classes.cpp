// The window class registry and the desktop state everything else reaches through DesktopState().
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/host/headless.h"
#include "platform/user/window_state.h"

namespace user::detail {

// Stays null until MakeDesktopState runs, and then points at a function-local static, so nobody
// has to free it.
State* desktopState = nullptr;

// The state is built on the first call; later calls return the same object. The pointer is set
// before ProvideAccessibility runs, so the state can already be reached while the provider is
// being registered.
State& MakeDesktopState() {
    static State state;
    desktopState = &state;
    ProvideAccessibility();
    return state;
}

// Installs a headless host when none is present, so callers need no setup of their own. From then
// on IsInstalled holds, which also opens the first half of the test in Listening().
host::Host* Host() {
    if (!host::IsInstalled()) host::Install(std::make_unique<host::HeadlessHost>());
    return host::Current();
}

DWORD Now() { return Host()->Now(); }

namespace {

// Lower-cases byte by byte, so "Button" and "BUTTON" share one registry entry. The unsigned char
// parameter matters: tolower is undefined for negative values other than EOF. The name must not be
// null.
std::string Key(LPCTSTR name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

}  // namespace

// Accepts a name or an atom. The returned shared pointer keeps the class alive even if it is
// unregistered meanwhile.
std::shared_ptr<WindowClass> FindClass(LPCTSTR name) {
    if (!name) return nullptr;
    State& s = DesktopState();
    // An atom travels as a small number in the pointer itself, so this test has to come before Key
    // reads the name as a string. The map is keyed by name, so an atom takes a linear search.
    if (IS_INTRESOURCE(name)) {
        const ATOM atom = ATOM(RESOURCE_ID(name));
        for (auto& [key, cls] : s.classes)
            if (cls->atom == atom) return cls;
        return nullptr;
    }
    auto it = s.classes.find(Key(name));
    return it == s.classes.end() ? nullptr : it->second;
}

}  // namespace user::detail

using namespace user::detail;

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    // The order counts: the first character is read only once the name is known to be neither null
    // nor an atom. An atom can find a class but cannot name a new one.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName || !wc->lpfnWndProc)
        return 0;
    if (wc->cbWndExtra < 0 || wc->cbClsExtra < 0 || wc->cbWndExtra > 4096) return 0;
    State& s = DesktopState();
    const std::string key = Key(wc->lpszClassName);
    // A name already taken, in whatever case, is refused before an atom is drawn, so a failed
    // registration uses none up.
    if (s.classes.count(key)) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->atom = s.nextAtom++;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->classExtra = wc->cbClsExtra;
    cls->windowExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->iconSmall = wc->hIconSm;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    s.classes[key] = cls;
    return cls->atom;
}

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc) return 0;
    // Zeroing leaves the small icon null, the one handle the shorter structure has no field for.
    WNDCLASSEX ex{};
    ex.cbSize = sizeof ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
    // The caller may have passed an atom, so the key is rebuilt from the class's own name. This
    // local reference keeps that name alive while the map entry is erased.
    auto cls = FindClass(className);
    if (!cls) return FALSE;
    // Windows of the class keep their shared copy, as a class in use cannot go away under them.
    DesktopState().classes.erase(Key(cls->name.c_str()));
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCTSTR className, LPWNDCLASSEX wc) {
    auto cls = FindClass(className);
    if (!cls || !wc) return FALSE;
    wc->cbSize = sizeof *wc;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->classExtra;
    wc->cbWndExtra = cls->windowExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = nullptr;
    // Points into the class's own string, in the spelling it was registered with, so it is good
    // only as long as the class object lives.
    wc->lpszClassName = cls->name.c_str();
    wc->hIconSm = cls->iconSmall;
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, LPWNDCLASS wc) {
    WNDCLASSEX ex{};
    if (!wc || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = nullptr;
    wc->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int bufferSize) {
    Window* w = WindowOf(hwnd);
    if (!w || !buffer || bufferSize <= 0) return 0;
    // One byte is kept for the terminator, and the result does not count it: "Button" into a
    // buffer of 4 gives "But" and returns 3.
    const int n = std::min<int>(int(w->cls->name.size()), bufferSize - 1);
    std::memcpy(buffer, w->cls->name.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            return LONG_PTR(w->cls->background);
        case GCLP_HCURSOR:
            return LONG_PTR(w->cls->cursor);
        case GCLP_HICON:
            return LONG_PTR(w->cls->icon);
        case GCLP_WNDPROC:
            return LONG_PTR(w->cls->proc);
        case GCL_STYLE:
            return LONG_PTR(w->cls->style);
        default:
            return 0;
    }
}

// Writes to the WindowClass its windows share, so the change is not confined to this one. After an
// unregister and a new registration under the same name, older windows still hold the earlier
// object and the two no longer affect each other.
LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = WindowOf(hwnd);
    if (!w) return 0;
    // Read before the switch overwrites it, since the previous value is the result. An index not
    // handled below changes nothing and returns 0.
    const LONG_PTR old = GetClassLongPtr(hwnd, index);
    switch (index) {
        case GCLP_HBRBACKGROUND:
            w->cls->background = reinterpret_cast<HBRUSH>(value);
            break;
        case GCLP_HCURSOR:
            w->cls->cursor = reinterpret_cast<HCURSOR>(value);
            break;
        case GCLP_HICON:
            w->cls->icon = reinterpret_cast<HICON>(value);
            break;
        case GCLP_WNDPROC:
            w->cls->proc = reinterpret_cast<WNDPROC>(value);
            break;
        case GCL_STYLE:
            w->cls->style = UINT(value);
            break;
        default:
            return 0;
    }
    return old;
}
