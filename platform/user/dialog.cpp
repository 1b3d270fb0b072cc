// The dialog manager's core: building a dialog from its template, the dialog class procedure and the modal loop.
#include "platform/user/dialog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/base/i18n.h"
#include "platform/user/user.h"

namespace {

// What the manager keeps for each dialog window.
struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    UINT defaultId = IDOK;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr;
    SIZE translatedExtent{0, 0};
};

std::unordered_map<HWND, DialogState>& States() {
    static std::unordered_map<HWND, DialogState> states;
    return states;
}

// The pointer survives the creation of other dialogs, as unordered_map keeps its elements in
// place, but dies when WM_NCDESTROY erases the entry. Look it up again after any call that can run
// a window or dialog procedure.
DialogState* StateOf(HWND h) {
    auto it = States().find(h);
    return it == States().end() ? nullptr : &it->second;
}

// Control messages the manager sends, with their classic values (the controls themselves live a floor above).
constexpr UINT kComboAddString = 0x0143;  // CB_ADDSTRING
constexpr UINT kEditSetSel = 0x00B1;      // EM_SETSEL
constexpr UINT kCompareItem = 0x0039;     // WM_COMPAREITEM
constexpr UINT kVKeyToItem = 0x002E;      // WM_VKEYTOITEM
constexpr UINT kCharToItem = 0x002F;      // WM_CHARTOITEM

// Whether a control of this class can be made: registered by the program or one of the system's.
bool ClassIsRegistered(HINSTANCE instance, const std::string& name) {
    WNDCLASS wc{};
    return ::GetClassInfo(instance, name.c_str(), &wc) || ::GetClassInfo(nullptr, name.c_str(), &wc);
}

// A class name as a message shows it: printable ASCII as it is, every other byte as '?', and not endless.
std::string Printable(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, 60)) out += c >= 0x20 && c < 0x7F ? c : '?';
    return name.size() > 60 ? out + "..." : out;
}

// The base units are fixed, whatever the template's font. MapDialogRect and GetDialogBaseUnits
// repeat the numbers 6 and 13, so all of them must change together.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height, rounded to nearest: 50 units across give 75 pixels, 14 units down give 182 / 8 = 22.75,
// so 23.
int DialogUnitsToPixelsX(int du) { return MulDiv(du, kBaseUnitX, 4); }
int DialogUnitsToPixelsY(int du) { return MulDiv(du, kBaseUnitY, 8); }

void EnsureDialogClass() {
    WNDCLASS existing{};
    // Runs before every dialog is built, but registers the class only when it is not there yet.
    if (::GetClassInfo(nullptr, WC_DIALOG, &existing)) return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &DefDlgProc;
    // Room for the three DWLP_ slots: message result, dialog procedure and user data. The manager
    // itself uses only DWLP_MSGRESULT and keeps the procedure in DialogState.
    wc.cbWndExtra = int(3 * sizeof(LRESULT));
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = WC_DIALOG;
    ::RegisterClass(&wc);
}

HFONT CreateTemplateFont(const res::DialogTemplate& t) {
    LOGFONT lf{};
    const bool hasFont = (t.style & DS_SETFONT) && !t.fontFace.empty();
    // A negative height asks for a character height rather than a cell height. The default of 8
    // points at 96 dpi gives 768 / 72, rounded to 11, so lfHeight is -11.
    lf.lfHeight = -MulDiv(hasFont && t.fontPointSize > 0 ? t.fontPointSize : 8, 96, 72);
    lf.lfWeight = 400;
    const char* face = hasFont ? t.fontFace.c_str() : "MS Sans Serif";
    // Copies one byte less than the field holds; the zeroed LOGFONT supplies the terminator for a
    // long face name.
    std::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    return ::CreateFontIndirect(&lf);
}

// The window rectangle of a top-level dialog: its template size, placed on its owner or centred.
RECT TopLevelRect(const res::DialogTemplate& t, HWND owner) {
    const int w = DialogUnitsToPixelsX(t.cx);
    const int h = DialogUnitsToPixelsY(t.cy);
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    int x, y;
    // The template's position counts from the owner's window corner. Without an owner it is
    // ignored and the dialog is centred on the screen, as `area` starts out as the whole screen.
    if (owner && !(t.style & DS_CENTER)) {
        RECT ownerRect{};
        ::GetWindowRect(owner, &ownerRect);
        x = ownerRect.left + DialogUnitsToPixelsX(t.x);
        y = ownerRect.top + DialogUnitsToPixelsY(t.y);
    } else {
        if (owner) ::GetWindowRect(owner, &area);
        x = (area.left + area.right - w) / 2;
        y = (area.top + area.bottom - h) / 2;
    }
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    // The right and bottom edges are pulled in first, the left and top last, so a dialog larger
    // than the screen keeps its top left corner in view. With a screen 800 wide, x = 700 and w =
    // 300 give 500; w = 1000 gives -200 and then 0.
    if (x + w > cx) x = cx - w;
    if (y + h > cy) y = cy - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    return RECT{x, y, x + w, y + h};
}

HWND BuildDialog(HINSTANCE instance, const res::DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM initParam,
                 bool modal) {
    if (!t) return nullptr;
    EnsureDialogClass();
    const bool child = (t->style & WS_CHILD) != 0;
    DWORD style = t->style;
    DWORD exStyle = t->exStyle;
    if (child) exStyle |= WS_EX_CONTROLPARENT;  // its controls join the parent's tab order
    const bool visible = (style & WS_VISIBLE) != 0;
    style &= ~WS_VISIBLE;  // shown once initialised
    if (!child && (style & DS_MODALFRAME)) exStyle |= WS_EX_DLGMODALFRAME;

    RECT rc;
    if (child) {
        rc = RECT{DialogUnitsToPixelsX(t->x), DialogUnitsToPixelsY(t->y), 0, 0};
        rc.right = rc.left + DialogUnitsToPixelsX(t->cx);
        rc.bottom = rc.top + DialogUnitsToPixelsY(t->cy);
    } else {
        rc = TopLevelRect(*t, parent);
    }
    // Texts with a context show in the user's language: a script's in the program's text domain, a template
    // made in code in the domain it names.
    const char* domain = t->textDomain.empty() ? res::ProgramTextDomain() : t->textDomain.c_str();
    auto shown = [domain](const std::string& context, const std::string& text) {
        return context.empty() ? text.c_str() : orvel::i18n::Translate(domain, context.c_str(), text.c_str());
    };
    HWND dlg = ::CreateWindowEx(exStyle, WC_DIALOG, shown(t->context, t->caption), style, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, instance, nullptr);
    if (!dlg) return nullptr;

    DialogState& state = States()[dlg];
    state.proc = proc;
    state.modal = modal;
    state.font = CreateTemplateFont(*t);
    state.ownsFont = state.font != nullptr;
    // The dialog learns its font first, as its controls will.
    ::SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);

    bool defaultFound = false;
    std::vector<HWND> translated;
    for (const res::DialogItemTemplate& item : t->items) {
        DWORD itemStyle = item.style | WS_CHILD;
        HWND ctl = ::CreateWindowEx(item.exStyle, item.className.c_str(), shown(item.context, item.text), itemStyle,
                                    DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
                                    DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy), dlg,
                                    reinterpret_cast<HMENU>(UINT_PTR(item.id)), instance, nullptr);
        if (!::IsWindow(dlg)) return nullptr;  // a control's creation took the dialog down
        if (!ctl && !ClassIsRegistered(instance, item.className)) {
            // A dialog without one of its controls would be a wrong dialog shown as if right: it is not made.
            std::fprintf(stderr, "%s: dialog %u cannot be made: its control %d has the window class \"%s\", which is "
                                 "not registered\n",
                         program_invocation_short_name, t->id, int(item.id), Printable(item.className).c_str());
            ::DestroyWindow(dlg);
            return nullptr;
        }
        // A control whose creation its own class refused is left out rather than failing the whole dialog.
        if (!ctl) continue;
        bool textTranslated = shown(item.context, item.text) != item.text.c_str();
        if (StateOf(dlg) && StateOf(dlg)->font)
            ::SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(StateOf(dlg)->font), FALSE);
        for (const std::string& s : item.initialStrings) {
            const char* entry = shown(item.context, s);
            textTranslated = textTranslated || entry != s.c_str();
            ::SendMessage(ctl, kComboAddString, 0, reinterpret_cast<LPARAM>(entry));
        }
        if (textTranslated) translated.push_back(ctl);
        if (!defaultFound && item.className.size() == 6 && ::strncasecmp(item.className.c_str(), "Button", 6) == 0 &&
            (item.style & 0x0F) == BS_DEFPUSHBUTTON) {
            StateOf(dlg)->defaultId = item.id;
            defaultFound = true;
        }
    }
    if (!translated.empty()) {
        const SIZE extent = user::MakeRoomForTranslations(dlg, translated);
        if (DialogState* s = StateOf(dlg)) s->translatedExtent = extent;
    }

    // A dialog opened with the mouse starts without keyboard cues; a page shares its top-level window's.
    if (!child) ::SendMessage(dlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);

    HWND first = ::GetNextDlgTabItem(dlg, nullptr, FALSE);
    const LRESULT wantsFocus = ::SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!::IsWindow(dlg)) return nullptr;
    if (wantsFocus) {
        first = ::GetNextDlgTabItem(dlg, nullptr, FALSE);  // the initialisation may have changed the controls
        if (first) {
            if (DialogState* s = StateOf(dlg)) s->savedFocus = first;
            if (!modal || visible) ::SetFocus(first);
            user::UpdateDefaultPushButton(dlg, first);
        }
    }
    // The control the initialisation chose is the one the dialog gives the focus to when it is activated.
    if (!wantsFocus) {
        HWND focus = ::GetFocus();
        if (DialogState* s = StateOf(dlg); s && focus && ::IsChild(dlg, focus)) s->savedFocus = focus;
    }
    if (visible && !modal) ::ShowWindow(dlg, SW_SHOW);
    return dlg;
}

bool IsCtlColor(UINT m) { return m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC; }

// Messages whose DLGPROC result is the answer itself rather than DWLP_MSGRESULT.
bool ReturnsProcResult(UINT m) {
    // For these messages zero from the DLGPROC means "not handled" and leads to the default,
    // except for WM_INITDIALOG, where zero is an answer too.
    return m == WM_INITDIALOG || IsCtlColor(m) || m == WM_QUERYDRAGICON || m == kCompareItem || m == kVKeyToItem ||
           m == kCharToItem;
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND hWndParent,
                               DLGPROC dlgProc, LPARAM initParam) {
    return BuildDialog(hInstance, dialogTemplate, hWndParent, dlgProc, initParam, false);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR templateName, HWND hWndParent, DLGPROC dlgProc, LPARAM initParam) {
    // Only integer resource ids are looked up; a name given as a string fails at once.
    if (!IS_INTRESOURCE(templateName)) return nullptr;
    return BuildDialog(hInstance, res::FindDialogTemplate(RESOURCE_ID(templateName)), hWndParent, dlgProc, initParam,
                       false);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND hWndParent,
                               DLGPROC dlgProc, LPARAM initParam) {
    HWND dlg = user::CreateModalDialog(hInstance, dialogTemplate, hWndParent, dlgProc, initParam);
    // -1 reports failure, so a dialog that itself ends with -1 looks the same to the caller.
    if (!dlg) return -1;
    return user::RunModalDialog(dlg, hWndParent);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR templateName, HWND hWndParent, DLGPROC dlgProc, LPARAM initParam) {
    if (!IS_INTRESOURCE(templateName)) return -1;
    return DialogBoxIndirectParam(hInstance, res::FindDialogTemplate(RESOURCE_ID(templateName)), hWndParent, dlgProc,
                                  initParam);
}

// Only records the result and leaves the window alive; RunModalDialog destroys a modal dialog
// after its loop. Returns FALSE for a window that has no dialog state.
BOOL EndDialog(HWND hDlg, INT_PTR result) {
    DialogState* state = StateOf(hDlg);
    if (!state) return FALSE;
    state->result = result;
    if (state->modal) {
        state->ended = true;
        // Nudge a loop that is waiting.
        ::PostMessage(hDlg, WM_NULL, 0, 0);
    } else {
        ::ShowWindow(hDlg, SW_HIDE);
    }
    return TRUE;
}

namespace user {

HWND CreateModalDialog(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND owner, DLGPROC dlgProc,
                       LPARAM initParam) {
    // A modal dialog is always a top-level window, whatever its template says.
    if (dialogTemplate && (dialogTemplate->style & WS_CHILD)) {
        // A local copy is enough, because BuildDialog reads the template only during the call and
        // keeps no pointer to it. The caller's template stays as it was.
        res::DialogTemplate popup = *dialogTemplate;
        popup.style = (popup.style & ~WS_CHILD) | WS_POPUP;
        return BuildDialog(hInstance, &popup, owner, dlgProc, initParam, true);
    }
    return BuildDialog(hInstance, dialogTemplate, owner, dlgProc, initParam, true);
}

INT_PTR RunModalDialog(HWND dlg, HWND owner, const std::function<bool(MSG&)>& preTranslate) {
    DialogState* state = StateOf(dlg);
    if (!state) return -1;
    // Remembers whether this call disabled the owner. An owner that was already disabled, say by
    // an outer modal dialog, is not enabled on the way out.
    const bool disabledOwner = owner && ::IsWindowEnabled(owner);
    if (disabledOwner) ::EnableWindow(owner, FALSE);

    // A dialog ended during WM_INITDIALOG is never shown: the loop below does not run either, and
    // its result is returned directly.
    if (!state->ended) {
        ::ShowWindow(dlg, SW_SHOW);
        HWND focus = state->savedFocus;
        if (focus && ::IsWindow(focus)) ::SetFocus(focus);
        else if (!::IsChild(dlg, ::GetFocus())) ::SetFocus(dlg);
    }

    // The loop's own handling of a message; also offered to input that a step inside the loop pumps itself.
    auto handle = [dlg, &preTranslate](MSG& msg) {
        if (preTranslate && preTranslate(msg)) return true;
        return ::IsDialogMessage(dlg, &msg) != FALSE;
    };
    // The filter refers to `preTranslate` by reference, so it has to be removed before this
    // function returns.
    const int filter = user::AddMessageFilter(handle);

    bool quit = false;
    int quitCode = 0;
    // The state is looked up on every pass because handling a message may destroy the dialog and
    // erase its entry. A null state ends the loop just as `ended` does.
    while ((state = StateOf(dlg)) && !state->ended) {
        MSG msg{};
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!::WaitMessage()) {
                // No input will ever come: close the dialog as its close box would.
                ::EndDialog(dlg, IDCANCEL);
            }
            // Also taken after the EndDialog above, so that the loop condition sees `ended` and
            // stops.
            continue;
        }
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = int(msg.wParam);
            break;
        }
        if (!handle(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    user::RemoveMessageFilter(filter);
    // Read before DestroyWindow below, which erases the state. A dialog destroyed from elsewhere
    // without a quit gives -1.
    INT_PTR result = state ? state->result : (quit ? IDCANCEL : -1);
    if (quit) {
        ::PostQuitMessage(quitCode);  // let the outer loop see it too
        // A quit counts as Cancel, unless EndDialog had already set a result.
        result = state && state->ended ? state->result : IDCANCEL;
    }
    // The owner is enabled before the dialog goes away; while disabled it could not take the
    // activation, which might pass to another window.
    if (disabledOwner) ::EnableWindow(owner, TRUE);
    if (::IsWindow(dlg)) {
        ::ShowWindow(dlg, SW_HIDE);
        ::DestroyWindow(dlg);
    }
    if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
    return result;
}

// Turns false at WM_NCDESTROY, when ForgetDialog erases the entry.
BOOL IsDialogWindow(HWND hWnd) { return StateOf(hWnd) != nullptr; }

SIZE TranslatedExtent(HWND hDlg) {
    const DialogState* state = StateOf(hDlg);
    return state ? state->translatedExtent : SIZE{0, 0};
}

}  // namespace user

namespace {

// Handlers for the messages the default dialog procedure answers itself. `state` is null once the dialog is
// gone or for a window that was never made a dialog.

LRESULT EraseDialogBackground(HWND hDlg, HDC dc) {
    RECT rc{};
    ::GetClientRect(hDlg, &rc);
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

// The colours a child control draws with, on the background of `background` (a system colour).
LRESULT ControlColors(HDC dc, int background) {
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc, ::GetSysColor(background));
    // The returned brush paints the control's background and matches the text background colour
    // set above. It is a system brush, so the caller must not delete it.
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(background));
}

LRESULT SetDialogFont(DialogState* state, HFONT font) {
    if (state) {
        // BuildDialog sends the dialog its own font through WM_SETFONT; that equal handle must
        // neither be deleted nor lose its owned mark. A different font replaces it, the owned one
        // is deleted, and the new one is not owned.
        if (state->ownsFont && state->font && state->font != font) ::DeleteObject(state->font);
        if (state->font != font) state->ownsFont = false;
        state->font = font;
    }
    return 0;
}

// The close box acts as the Cancel button, unless that button is disabled.
LRESULT CloseAsCancel(HWND hDlg) {
    // Only posts the command; closing is up to whoever handles IDCANCEL. Without a Cancel button
    // the command still goes out, with a null control handle.
    HWND cancel = ::GetDlgItem(hDlg, IDCANCEL);
    if (!cancel || ::IsWindowEnabled(cancel))
        ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return 0;
}

LRESULT GetDefaultId(const DialogState* state) {
    // The id goes in the low word and DC_HASDEFID in the high word, which is how callers tell a
    // real id from the 0 returned when there is none.
    if (state && state->defaultId) return MAKELRESULT(int(state->defaultId), DC_HASDEFID);
    return 0;
}

LRESULT SetDefaultId(HWND hDlg, DialogState* state, WPARAM wParam) {
    if (state) {
        const UINT old = state->defaultId;
        state->defaultId = UINT(wParam);
        auto restyle = [](HWND b, DWORD type) {
            if (!b) return;
            // Only the two plain push button types change their look; check boxes, radio buttons
            // and owner-drawn buttons keep their style.
            const DWORD kind = DWORD(::GetWindowLongPtr(b, GWL_STYLE)) & 0x0F;
            if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) ::SendMessage(b, BM_SETSTYLE, type, TRUE);
        };
        if (old != state->defaultId) restyle(::GetDlgItem(hDlg, int(old)), BS_PUSHBUTTON);
        // Only take the look now if no other push button holds the focus.
        HWND focus = ::GetFocus();
        // A focused push button keeps the default look itself. The new default button then gets it
        // from UpdateDefaultPushButton once the focus moves to something other than a push button.
        const LRESULT code = focus && ::IsChild(hDlg, focus) ? ::SendMessage(focus, WM_GETDLGCODE, 0, 0) : 0;
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            restyle(::GetDlgItem(hDlg, int(wParam)), BS_DEFPUSHBUTTON);
    }
    return TRUE;
}

LRESULT NextDialogControl(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    // With a nonzero lParam, wParam is the window to focus; otherwise it is a direction, zero for
    // the next tab stop and nonzero for the previous one.
    HWND target =
        lParam ? reinterpret_cast<HWND>(wParam) : ::GetNextDlgTabItem(hDlg, ::GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (target && ::IsWindow(target)) {
        ::SetFocus(target);
        // Selects the whole text, from 0 to -1, as tabbing into an edit control does.
        if (::SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessage(target, kEditSetSel, 0, -1);
        user::UpdateDefaultPushButton(hDlg, target);
    }
    return 0;
}

LRESULT RestoreDialogFocus(HWND hDlg, const DialogState* state) {
    // A saved control that is gone or no longer inside the dialog is passed over for the first tab
    // stop.
    HWND target = state && state->savedFocus && ::IsChild(hDlg, state->savedFocus)
                      ? state->savedFocus
                      : ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (target && target != hDlg) ::SetFocus(target);
    return 0;
}

LRESULT SaveDialogFocus(HWND hDlg, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    // Saves the focus when the dialog is deactivated, for RestoreDialogFocus to use later. Only
    // the low word holds the activation state; the high word tells whether the window is
    // minimised.
    if (state && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(hDlg, focus)) state->savedFocus = focus;
    }
    return ::DefWindowProc(hDlg, message, wParam, lParam);
}

LRESULT ForgetDialog(HWND hDlg, DialogState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (state) {
        // WM_NCDESTROY is the last message a window gets, so the font is no longer needed. From
        // here on StateOf returns null for the handle.
        if (state->ownsFont && state->font) ::DeleteObject(state->font);
        States().erase(hDlg);
    }
    return ::DefWindowProc(hDlg, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = StateOf(hDlg);
    if (state && state->proc) {
        ::SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR handled = state->proc(hDlg, message, wParam, lParam);
        state = StateOf(hDlg);  // the procedure may have destroyed the dialog
        if (ReturnsProcResult(message)) {
            // A zero from WM_INITDIALOG must reach BuildDialog as it is; for the other messages of
            // this kind zero falls through to the defaults below.
            if (handled || message == WM_INITDIALOG) return LRESULT(handled);
        } else if (handled) {
            return state ? ::GetWindowLongPtr(hDlg, DWLP_MSGRESULT) : 0;
        }
    }

    // Meaningful only for the erase and WM_CTLCOLOR cases, where wParam carries a device context.
    const HDC dc = reinterpret_cast<HDC>(wParam);
    switch (message) {
        case WM_ERASEBKGND:
            return EraseDialogBackground(hDlg, dc);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORSCROLLBAR:
            return ControlColors(dc, COLOR_BTNFACE);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return ControlColors(dc, COLOR_WINDOW);
        case WM_SETFONT:
            return SetDialogFont(state, reinterpret_cast<HFONT>(wParam));
        case WM_GETFONT:
            return state ? reinterpret_cast<LRESULT>(state->font) : 0;
        case WM_CLOSE:
            return CloseAsCancel(hDlg);
        case DM_GETDEFID:
            return GetDefaultId(state);
        case DM_SETDEFID:
            return SetDefaultId(hDlg, state, wParam);
        case WM_NEXTDLGCTL:
            return NextDialogControl(hDlg, wParam, lParam);
        case WM_SETFOCUS:
            return RestoreDialogFocus(hDlg, state);
        case WM_ACTIVATE:
            return SaveDialogFocus(hDlg, state, message, wParam, lParam);
        case WM_NCDESTROY:
            return ForgetDialog(hDlg, state, message, wParam, lParam);
        default:
            return ::DefWindowProc(hDlg, message, wParam, lParam);
    }
}
