// Input method compositions: the host reports what is being composed, the window with the focus reads it on
// WM_IME_COMPOSITION and draws it at its caret; the caret's place on the screen goes back to the host, so the
// input method's candidates open beside it and follow it.
#include <algorithm>

#include "platform/user/window_state.h"

using namespace user::detail;

namespace user::detail {

bool CompositionInput(const host::Event& e, HWND target, MSG& out) {
    State& s = DesktopState();
    // One line, as every field here is: line breaks in a composition would be typed as nothing anyway.
    std::string text = e.composition;
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // The cursor comes in characters; it is kept as a byte offset, on a character's start.
    std::size_t cursor = 0;
    for (int n = 0; cursor < text.size() && n < e.compositionCursor; ++n)
        do ++cursor;
        while (cursor < text.size() && (static_cast<unsigned char>(text[cursor]) & 0xC0) == 0x80);
    const bool ended = text.empty();
    s.compositionText = std::move(text);
    s.compositionCursor = cursor;
    if (!target) return false;
    out.hwnd = target;
    out.message = ended ? WM_IME_ENDCOMPOSITION : WM_IME_COMPOSITION;
    out.pt = s.cursorPos;
    return true;
}

void CaretMovedOnScreen() {
    const Caret& c = DesktopState().caret;
    const Window* w = WindowOf(c.hwnd);
    if (!w) return;
    const POINT origin = ClientOriginOnScreen(*w);
    const int x = origin.x + c.pos.x, y = origin.y + c.pos.y;
    Host()->SetTextInputRect(RECT{x, y, x + c.width, y + c.height});
}

}  // namespace user::detail

namespace user {

Composition CurrentComposition() {
    const State& s = DesktopState();
    return Composition{s.compositionText, s.compositionCursor};
}

void CancelComposition() {
    State& s = DesktopState();
    if (s.compositionText.empty()) return;
    s.compositionText.clear();
    s.compositionCursor = 0;
    Host()->CancelComposition();
}

}  // namespace user
