// What every control procedure of this floor shares: per-window state kept beside the window, notifications
// to the parent, and the few drawing steps of the classic look.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/user/user.h"

namespace controls {

// The state objects of one window class, keyed by window. A handler holds a shared pointer for its whole run,
// so a parent that destroys the control from inside a notification cannot pull the state from under it.
template <class State>
class StateMap {
public:
    // The one map of a class. It is never destroyed, as a window may still be torn down after static
    // destruction has begun.
    static StateMap& Instance() {
        static auto* map = new StateMap;
        return *map;
    }

    std::shared_ptr<State> Get(HWND hwnd) const {
        const auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second;
    }
    std::shared_ptr<State> Create(HWND hwnd) {
        auto state = std::make_shared<State>();
        states_[hwnd] = state;
        return state;
    }
    void Destroy(HWND hwnd) { states_.erase(hwnd); }

private:
    std::unordered_map<HWND, std::shared_ptr<State>> states_;
};

// What a control procedure does for its kind of messages: the answer to one, written by a handler that the
// class's procedure hands its state.
template <class State>
using ControlHandler = LRESULT (*)(HWND, State&, UINT, WPARAM, LPARAM);

enum class Background { PaintedWithTheClient, ErasedByDefault };

// The procedure every system control class shares around its handler. The window's state is made by whichever
// message comes first (a framework object bound at creation may send some before WM_NCCREATE), held for the
// whole message so that a parent destroying the control from inside a notification cannot pull it away, and
// dropped once WM_NCDESTROY is handled. A control that paints its whole client area answers WM_ERASEBKGND
// without erasing.
template <class State, ControlHandler<State> Handle, Background background = Background::PaintedWithTheClient>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StateMap<State>& states = StateMap<State>::Instance();
    std::shared_ptr<State> state = states.Get(hwnd);
    if (!state) {
        if (message == WM_NCDESTROY) return ::DefWindowProc(hwnd, message, wParam, lParam);
        state = states.Create(hwnd);
    }
    if (message == WM_ERASEBKGND && background == Background::PaintedWithTheClient) return TRUE;
    const LRESULT result = Handle(hwnd, *state, message, wParam, lParam);
    if (message == WM_NCDESTROY) states.Destroy(hwnd);
    return result;
}

// The procedure of the classes whose state is made only by WM_NCCREATE: what such a control is sent before that
// goes to the default procedure. The state is dropped before WM_NCDESTROY reaches the handler, and held until it
// returns.
template <class State, ControlHandler<State> Handle>
LRESULT CALLBACK ControlProcFromNcCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StateMap<State>& states = StateMap<State>::Instance();
    if (message == WM_NCCREATE) states.Create(hwnd);
    const std::shared_ptr<State> state = states.Get(hwnd);
    if (!state) return ::DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) states.Destroy(hwnd);
    return Handle(hwnd, *state, message, wParam, lParam);
}

// Registers a system control class under `name`, with the arrow cursor unless another is named.
BOOL RegisterControlClass(LPCTSTR name, WNDPROC proc, UINT classStyle, LPCTSTR cursor = IDC_ARROW);

// WM_COMMAND with the control's id and a notification code, to the control's parent.
void NotifyCommand(HWND control, UINT code);
// WM_NOTIFY with a bare NMHDR; returns the parent's answer.
LRESULT NotifyParent(HWND control, UINT code);

bool ControlKeyDown();
bool ShiftKeyDown();

// The keyboard cues of the control's window: whether to draw the focus rectangle, and the DrawText flag that
// hides mnemonic underlines while they are off.
bool ShowsFocusCue(HWND control);
UINT MnemonicFormat(HWND control);
// Both from one question to the window, for a paint that needs both.
struct Cues {
    bool showFocus = true;
    UINT mnemonicFormat = 0;
};
Cues CuesOf(HWND control);
// Repaints a control whose picture shows cues when they change; the default passes the change on.
LRESULT RepaintForCues(HWND control, WPARAM wParam, LPARAM lParam);

// The font a control draws with: the one given by WM_SETFONT, or the dialog font.
HFONT DefaultControlFont();
// WM_SETFONT, WM_GETFONT and WM_SETTEXT for a control that draws its window text in the font it keeps in `font`:
// the font is kept (and the control repainted when WM_SETFONT asks), the text is kept by the default procedure
// and repainted. nullopt for any other message.
std::optional<LRESULT> FontAndTextMessage(HWND control, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam);
// WM_UPDATEUISTATE, WM_SETFOCUS and WM_KILLFOCUS for a control whose picture shows the focus and the keyboard
// cues: it repaints, and keeps whether it has the focus in `focused` (when given). nullopt for any other message.
std::optional<LRESULT> FocusAndCueMessage(HWND control, bool* focused, UINT message, WPARAM wParam, LPARAM lParam);

// Solid fills and the classic edges, in system colours.
void FillSolid(HDC dc, const RECT& rc, COLORREF color);
void FillSys(HDC dc, const RECT& rc, int sysColor);
// Two-pixel edges: raised (white/face top-left, black/grey bottom-right) and sunken (the reverse). The rectangle
// shrinks by the width drawn.
void DrawRaised(HDC dc, RECT& rc);
void DrawSunken(HDC dc, RECT& rc);
// One-pixel frame in a colour.
void FrameSolid(HDC dc, const RECT& rc, COLORREF color);
// A small filled triangle pointing down (or up) centred in `rc`, the glyph of arrow buttons.
void DrawArrowGlyph(HDC dc, const RECT& rc, bool up, COLORREF color);

// Text extent in the DC's current font.
SIZE TextSize(HDC dc, std::string_view text);
int FontHeight(HFONT font);

}  // namespace controls
