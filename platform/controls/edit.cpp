#include "platform/controls/edit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/combo_private.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit_text.h"
#include "platform/user/accessibility.h"
#include "platform/gdi/caret_places.h"

namespace controls {
namespace {

constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT kDragScrollInterval = 50;

struct Edit {
    EditText text;
    HFONT font = nullptr;
    int scroll = 0;  // pixels of text hidden on the left
    bool focused = false;
    bool selecting = false;
    int dragX = 0;  // the pointer while selecting, for scrolling when it is past an edge
    bool modified = false;
    HWND combo = nullptr;  // the combo box this edit is the field of
    // One level of undo.
    bool canUndo = false;
    std::string undoText;
    std::size_t undoAnchor = 0, undoCaret = 0;
    // The caret and anchor assistive tools last heard of.
    std::size_t toldCaret = 0, toldAnchor = 0;
    // What an input method is composing, shown at the caret until it is typed or cancelled; its cursor is
    // a byte offset into it.
    std::string composition;
    std::size_t compositionCursor = 0;
    // The line as shown (the text, with the composition at the caret) and, for every byte offset of it, the x
    // where a caret there is drawn; kept for the current text, composition and font.
    std::string shown;
    std::vector<int> places;
    int width = 0;
    bool layoutValid = false;
};

DWORD Style(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }
bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }
HFONT FontOf(const Edit& e) { return e.font ? e.font : DefaultControlFont(); }

bool HasFrame(HWND hwnd) { return (Style(hwnd) & WS_BORDER) || (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE); }

// Where text goes: inside the sunken frame (when there is one) and a one-pixel margin.
RECT TextArea(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The frame is drawn by Paint inside the client area, not by the system around it, so the two
    // pixels DrawSunken takes on each side have to be left out here.
    if (HasFrame(hwnd)) InflateRect(&rc, -2, -2);
    InflateRect(&rc, -1, 0);
    return rc;
}

bool Composing(const Edit& e) { return !e.composition.empty(); }

// The line is measured as it is drawn, in one piece whatever its length, in whatever order its runs are drawn.
// A line is as long as the field's limit allows (30,000 characters unless EM_LIMITTEXT says otherwise);
// places are exact up to 2^30 pixels from the line's start, about fifty million characters of dialog
// text, and the rest of a longer line piles up at that end. EM_POSFROMCHAR packs x in 16 bits, as the
// classic message does.
void LayOut(Edit& e) {
    if (e.layoutValid) return;
    const std::string& s = e.text.Text();
    e.shown = s;
    if (Composing(e)) e.shown.insert(e.text.Caret(), e.composition);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, FontOf(e));
    e.places = gdi::CaretPlaces(dc, e.shown);
    SIZE size{};
    GetTextExtentPoint32(dc, e.shown.data(), int(e.shown.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    e.places.resize(e.shown.size() + 1, 0);
    e.width = int(size.cx);
    e.layoutValid = true;
}

// Where a position of the text is in the line as shown: past the composition when it lies after the caret.
std::size_t ShownPos(const Edit& e, std::size_t pos) {
    return Composing(e) && pos > e.text.Caret() ? pos + e.composition.size() : pos;
}

int TextWidth(Edit& e) {
    LayOut(e);
    return e.width;
}

// The x of the text's origin in client coordinates: scrolled, or aligned when the text fits.
int Origin(HWND hwnd, Edit& e) {
    const RECT area = TextArea(hwnd);
    const int room = area.right - area.left, width = TextWidth(e);
    if (width < room) {
        const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
        if (align == ES_CENTER) return area.left + (room - width) / 2;
        if (align == ES_RIGHT) return area.right - width - 1;
    }
    return area.left - e.scroll;
}

// A place in the line as shown, from the origin.
int PlaceOf(Edit& e, std::size_t shownPos) {
    LayOut(e);
    return e.places[std::min(shownPos, e.places.size() - 1)];
}

int XOf(HWND hwnd, Edit& e, std::size_t pos) { return Origin(hwnd, e) + PlaceOf(e, ShownPos(e, pos)); }

// The caret stands where typing goes: at the input method's cursor while it composes.
int CaretPlace(Edit& e) {
    return PlaceOf(e, Composing(e) ? e.text.Caret() + e.compositionCursor : e.text.Caret());
}

std::size_t PosFromX(HWND hwnd, Edit& e, int x) {
    const int local = x - Origin(hwnd, e);
    const std::string& s = e.text.Text();
    std::size_t best = 0;
    int bestDistance = std::abs(local - PlaceOf(e, 0));
    for (std::size_t pos = e.text.NextChar(0); pos <= s.size(); pos = e.text.NextChar(pos)) {
        const int d = std::abs(local - PlaceOf(e, ShownPos(e, pos)));
        if (d < bestDistance) {
            best = pos;
            bestDistance = d;
        }
        if (pos == s.size()) break;
    }
    return best;
}

int LineHeight(const Edit& e) { return FontHeight(FontOf(e)); }

int TextTop(HWND hwnd, const Edit& e) {
    const RECT area = TextArea(hwnd);
    // A line taller than the area starts at its top and is clipped below, rather than losing its
    // upper part.
    return area.top + std::max(0, (int(area.bottom - area.top) - LineHeight(e)) / 2);
}

void PlaceCaret(HWND hwnd, Edit& e) {
    if (e.focused) SetCaretPos(Origin(hwnd, e) + CaretPlace(e), TextTop(hwnd, e));
}

// Scrolls so that the caret is in view, by a third of the field at a time, as a classic edit does.
void ScrollCaretIntoView(HWND hwnd, Edit& e) {
    const RECT area = TextArea(hwnd);
    const int room = std::max(1, int(area.right - area.left));
    const int width = TextWidth(e);
    const int x = CaretPlace(e);
    int scroll = e.scroll;
    if (width < room) scroll = 0;
    else if (x < scroll) scroll = std::max(0, x - room / 3);
    else if (x >= scroll + room) scroll = x - room + 1 + room / 3;
    scroll = std::clamp(scroll, 0, std::max(0, width - room + 1));
    if (scroll != e.scroll) {
        e.scroll = scroll;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    PlaceCaret(hwnd, e);
}

void Refresh(HWND hwnd, Edit& e) {
    InvalidateRect(hwnd, nullptr, TRUE);
    ScrollCaretIntoView(hwnd, e);
}

// Keeps the window floor's copy of the text in step, for callers that read it without WM_GETTEXT.
void MirrorText(HWND hwnd, const Edit& e) {
    // Calls the default procedure directly; sending WM_SETTEXT to the window would come back
    // through OnTextMessage and Changed without end.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.Text().c_str()));
}

void RememberForUndo(Edit& e) {
    e.undoText = e.text.Text();
    e.undoAnchor = e.text.Anchor();
    e.undoCaret = e.text.Caret();
    e.canUndo = true;
}

// After any change of the text: repaint, keep the caret in view, tell the parent.
void Changed(HWND hwnd, Edit& e) {
    e.layoutValid = false;
    e.modified = true;
    MirrorText(hwnd, e);
    NotifyCommand(hwnd, EN_UPDATE);
    Refresh(hwnd, e);
    NotifyCommand(hwnd, EN_CHANGE);
}

// A user edit: the selection replaced by `insert` (possibly nothing).
bool UserReplace(HWND hwnd, Edit& e, std::string_view insert) {
    // Copied before the replacement but stored only once it succeeds, so a refused edit leaves the
    // earlier undo step as it was.
    const std::string before = e.text.Text();
    const std::size_t anchor = e.text.Anchor(), caret = e.text.Caret();
    const std::size_t wanted = CountCodePoints(insert);
    if (!e.text.ReplaceSelection(insert)) {
        // Only a refused insertion is reported; a deletion that changed nothing stays silent.
        if (wanted > 0) NotifyCommand(hwnd, EN_MAXTEXT);
        return false;
    }
    e.undoText = before;
    e.undoAnchor = anchor;
    e.undoCaret = caret;
    e.canUndo = true;
    Changed(hwnd, e);
    return true;
}

void Copy(const Edit& e) {
    // Without a selection the clipboard keeps what it had.
    if (e.text.HasSelection()) user::SetClipboardText(std::string(e.text.Selected()));
}

void Cut(HWND hwnd, Edit& e) {
    if (ReadOnly(hwnd) || !e.text.HasSelection()) return;
    Copy(e);
    UserReplace(hwnd, e, {});
}

// Pasted text goes in place of the selection.
void InsertPasted(HWND hwnd, Edit& e, std::string clip) {
    if (ReadOnly(hwnd)) return;
    // A single-line field takes the first line of what was copied.
    const std::size_t eol = clip.find_first_of("\r\n");
    if (eol != std::string::npos) clip.resize(eol);
    if (Style(hwnd) & ES_NUMBER) {
        if (clip.find_first_not_of("0123456789") != std::string::npos) {
            MessageBeep(MB_OK);
            return;
        }
    }
    if (!clip.empty()) UserReplace(hwnd, e, clip);
}

void Paste(HWND hwnd, Edit& e) {
    if (ReadOnly(hwnd)) return;
    std::string clip = user::GetClipboardText();
    if (clip.empty() && user::ClipboardTextRefused()) {
        MessageBeep(MB_OK);  // nothing of it is pasted
        return;
    }
    InsertPasted(hwnd, e, std::move(clip));
}

// ---- Input method compositions: shown at the caret, not part of the text until typed.

void EndComposition(HWND hwnd, Edit& e) {
    if (!Composing(e)) return;
    e.composition.clear();
    e.compositionCursor = 0;
    e.layoutValid = false;
    Refresh(hwnd, e);
}

void CancelComposition(HWND hwnd, Edit& e) {
    user::CancelComposition();
    EndComposition(hwnd, e);
}

void OnComposition(HWND hwnd, Edit& e) {
    user::Composition c = user::CurrentComposition();
    if (ReadOnly(hwnd) || c.text.empty()) {
        EndComposition(hwnd, e);
        return;
    }
    // Composing over a selection replaces it, as typing does.
    if (!Composing(e) && e.text.HasSelection()) UserReplace(hwnd, e, {});
    e.composition = std::move(c.text);
    e.compositionCursor = std::min(c.cursor, e.composition.size());
    e.layoutValid = false;
    Refresh(hwnd, e);
}

// Swaps the current text and selection with the remembered ones, so a second undo brings the
// change back. Each typed character is a step of its own: after typing "abc" the first undo gives
// "ab" and the next gives "abc" again.
void Undo(HWND hwnd, Edit& e) {
    if (!e.canUndo || ReadOnly(hwnd)) return;
    const std::string redo = e.text.Text();
    const std::size_t anchor = e.text.Anchor(), caret = e.text.Caret();
    const std::size_t limit = e.text.Limit();
    // The limit may have been lowered since the text was remembered, so it is raised for the
    // restore and put back right after.
    e.text.SetLimit(EditText::kDefaultLimit * 100);
    e.text.SetText(e.undoText);
    e.text.SetLimit(limit);
    e.text.Select(e.undoAnchor, e.undoCaret);
    e.undoText = redo;
    e.undoAnchor = anchor;
    e.undoCaret = caret;
    Changed(hwnd, e);
}

void MoveTo(HWND hwnd, Edit& e, std::size_t pos, bool extend) {
    const bool hadSelection = e.text.HasSelection();
    e.text.MoveCaret(pos, extend);
    // The highlight changes only if there was a selection before or there is one now; a plain
    // caret move needs no repaint of the text.
    if (hadSelection || e.text.HasSelection()) InvalidateRect(hwnd, nullptr, TRUE);
    ScrollCaretIntoView(hwnd, e);
}

// Keys the combo box gets before the field sees them. In a field without a combo box OnKeyDown has
// no case for them, and they go on to the default procedure.
bool ForwardedToCombo(WPARAM key) {
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_F4 || key == VK_RETURN ||
           key == VK_ESCAPE || key == VK_TAB;
}

bool OnKeyDown(HWND hwnd, Edit& e, WPARAM key) {
    const bool shift = ShiftKeyDown(), ctrl = ControlKeyDown();
    // A reference to the same object, not a copy, so reads through t see the caret moves made
    // through e.text further down.
    const EditText& t = e.text;
    switch (key) {
        case VK_LEFT:
            // A plain arrow with a selection only collapses it to the side of the arrow. With
            // Shift or Ctrl the caret moves on from where it is, by a word when Ctrl is down.
            if (!shift && t.HasSelection() && !ctrl) MoveTo(hwnd, e, t.SelStart(), false);
            else MoveTo(hwnd, e, ctrl ? t.PrevWordStart(t.Caret()) : t.PrevChar(t.Caret()), shift);
            return true;
        case VK_RIGHT:
            if (!shift && t.HasSelection() && !ctrl) MoveTo(hwnd, e, t.SelEnd(), false);
            else MoveTo(hwnd, e, ctrl ? t.NextWordStart(t.Caret()) : t.NextChar(t.Caret()), shift);
            return true;
        case VK_HOME:
            MoveTo(hwnd, e, 0, shift);
            return true;
        case VK_END:
            MoveTo(hwnd, e, t.Text().size(), shift);
            return true;
        case VK_BACK:
            if (ReadOnly(hwnd)) return true;
            // Deleting is done by selecting first and then replacing the selection with nothing.
            // UserReplace records its undo step after that, so an undo brings the character or
            // word back selected.
            if (!t.HasSelection() && ctrl) e.text.MoveCaret(t.PrevWordStart(t.Caret()), true);
            if (!e.text.HasSelection()) {
                if (e.text.Caret() == 0) return true;
                e.text.MoveCaret(e.text.PrevChar(e.text.Caret()), true);
            }
            UserReplace(hwnd, e, {});
            return true;
        case VK_DELETE:
            if (ReadOnly(hwnd)) return true;
            if (shift) {
                Cut(hwnd, e);
                return true;
            }
            if (!t.HasSelection()) {
                // At the end of the text there is nothing to delete, and the key counts as handled
                // without any notification.
                if (t.Caret() >= t.Text().size()) return true;
                const std::size_t end = ctrl ? t.NextWordStart(t.Caret()) : t.NextChar(t.Caret());
                e.text.Select(t.Caret(), end);
            }
            UserReplace(hwnd, e, {});
            return true;
        case VK_INSERT:
            if (ctrl) Copy(e);
            else if (shift) Paste(hwnd, e);
            return true;
    }
    // Shift is left out, so Ctrl+Shift with one of these letters stays unhandled and reaches the
    // default procedure.
    if (ctrl && !shift) {
        switch (key) {
            case 'A':
                e.text.Select(0, t.Text().size());
                Refresh(hwnd, e);
                return true;
            case 'C':
                Copy(e);
                return true;
            case 'X':
                Cut(hwnd, e);
                return true;
            case 'V':
                Paste(hwnd, e);
                return true;
            case 'Z':
                Undo(hwnd, e);
                return true;
        }
    }
    return false;
}

void OnChar(HWND hwnd, Edit& e, WPARAM wParam) {
    // wParam is taken as a whole code point, which is then stored as UTF-8: U+00E9 goes in as two
    // bytes but moves and deletes as one character.
    const auto cp = char32_t(wParam);
    // Control characters come with their keys (Backspace, Ctrl+letters) and are handled there.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return;
    if (ReadOnly(hwnd)) return;
    if ((Style(hwnd) & ES_NUMBER) && !(cp >= '0' && cp <= '9')) {
        MessageBeep(MB_OK);
        return;
    }
    const std::string bytes = EncodeUtf8(cp);
    if (!bytes.empty()) UserReplace(hwnd, e, bytes);
}

void Paint(HWND hwnd, Edit& e) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const int back = (enabled && !ReadOnly(hwnd)) ? COLOR_WINDOW : COLOR_3DFACE;
    if (HasFrame(hwnd)) DrawSunken(dc, rc);
    FillSys(dc, rc, back);

    const RECT area = TextArea(hwnd);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const HGDIOBJ oldFont = SelectObject(dc, FontOf(e));
    SetBkMode(dc, TRANSPARENT);
    LayOut(e);
    const std::string& s = e.shown;
    const int x0 = Origin(hwnd, e), y = TextTop(hwnd, e), height = LineHeight(e);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOut(dc, x0, y, s.c_str(), int(s.size()));
    // The selection shows where its characters are drawn: one band for each run of the line it falls into,
    // with those characters drawn again over it in the highlight's text colour.
    if (e.focused && e.text.HasSelection() && !Composing(e)) {
        for (const auto& [left, right] : gdi::CoveredSpans(dc, s, e.text.SelStart(), e.text.SelEnd())) {
            const RECT band{x0 + left, y, x0 + right, y + height};
            FillSys(dc, band, COLOR_HIGHLIGHT);
            const int bandSaved = SaveDC(dc);
            IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOut(dc, x0, y, s.c_str(), int(s.size()));
            RestoreDC(dc, bandSaved);
        }
    }
    // What the input method composes is underlined, under each piece of it as drawn.
    if (Composing(e)) {
        const std::size_t at = e.text.Caret();
        for (const auto& [left, right] : gdi::CoveredSpans(dc, s, at, at + e.composition.size()))
            FillSys(dc, RECT{x0 + left, y + height - 1, x0 + right, y + height}, COLOR_WINDOWTEXT);
    }
    SelectObject(dc, oldFont);
    RestoreDC(dc, saved);
    EndPaint(hwnd, &ps);
}

void OnSetSel(HWND hwnd, Edit& e, WPARAM wParam, LPARAM lParam) {
    const auto start = INT_PTR(wParam), end = INT_PTR(lParam);
    const std::size_t size = e.text.Text().size();
    // A negative start drops the selection and leaves the caret where it is. A negative end stands
    // for the end of the text, so 0 and -1 select all of it. Positions are byte offsets.
    if (start < 0) {
        e.text.MoveCaret(e.text.Caret(), false);
    } else {
        const std::size_t a = std::size_t(start), b = end < 0 ? size : std::size_t(end);
        e.text.Select(a, b);
    }
    Refresh(hwnd, e);
}

// ---- Handlers, one kind of message each; nullopt means the message is not of that kind.

std::optional<LRESULT> OnWindowMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) e.text.SetText(cs->lpszName);
            e.layoutValid = false;
            return 0;
        }
        case WM_PAINT:
            Paint(hwnd, e);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            Refresh(hwnd, e);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            e.font = reinterpret_cast<HFONT>(wParam);
            e.layoutValid = false;
            if (e.focused) {
                DestroyCaret();
                CreateCaret(hwnd, nullptr, 1, LineHeight(e));
                ShowCaret(hwnd);
            }
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            ScrollCaretIntoView(hwnd, e);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(e.font);
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            if (Composing(e) || (e.combo && SendMessage(e.combo, CB_GETDROPPEDSTATE, 0, 0))) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_SETFOCUS:
            e.focused = true;
            CreateCaret(hwnd, nullptr, 1, LineHeight(e));
            PlaceCaret(hwnd, e);
            ShowCaret(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyCommand(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (Composing(e)) CancelComposition(hwnd, e);
            e.focused = false;
            if (e.selecting && GetCapture() == hwnd) ReleaseCapture();
            e.selecting = false;
            DestroyCaret();
            InvalidateRect(hwnd, nullptr, TRUE);
            NotifyCommand(hwnd, EN_KILLFOCUS);
            if (e.combo) SendMessage(e.combo, kComboEditLostFocus, wParam, 0);
            return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> OnMouseMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            if (Composing(e)) CancelComposition(hwnd, e);
            const std::size_t pos = PosFromX(hwnd, e, GET_X_LPARAM(lParam));
            MoveTo(hwnd, e, pos, (wParam & MK_SHIFT) != 0);
            e.selecting = true;
            SetCapture(hwnd);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != hwnd) SetFocus(hwnd);
            const auto word = e.text.WordAt(PosFromX(hwnd, e, GET_X_LPARAM(lParam)));
            e.text.Select(word.first, word.second);
            Refresh(hwnd, e);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (e.selecting) {
                e.dragX = GET_X_LPARAM(lParam);
                MoveTo(hwnd, e, PosFromX(hwnd, e, e.dragX), true);
                const RECT area = TextArea(hwnd);
                // Held past an edge, the selection keeps growing and the text scrolls under it.
                if (e.dragX < area.left || e.dragX >= area.right)
                    SetTimer(hwnd, kDragScrollTimer, kDragScrollInterval, nullptr);
                else KillTimer(hwnd, kDragScrollTimer);
            }
            return 0;
        case WM_TIMER:
            if (wParam == kDragScrollTimer) {
                const RECT area = TextArea(hwnd);
                if (!e.selecting || (e.dragX >= area.left && e.dragX < area.right)) {
                    KillTimer(hwnd, kDragScrollTimer);
                    return 0;
                }
                const std::size_t caret = e.text.Caret();
                MoveTo(hwnd, e, e.dragX < area.left ? e.text.PrevChar(caret) : e.text.NextChar(caret), true);
                return 0;
            }
            break;
        case WM_MBUTTONDOWN: {
            // The middle button pastes the desktop's primary selection where it clicks, as X programs do.
            if (GetFocus() != hwnd) SetFocus(hwnd);
            if (Composing(e)) CancelComposition(hwnd, e);
            if (ReadOnly(hwnd)) return 0;
            std::string primary = user::GetPrimarySelectionText();  // before the click moves this field's own
            MoveTo(hwnd, e, PosFromX(hwnd, e, GET_X_LPARAM(lParam)), false);
            InsertPasted(hwnd, e, std::move(primary));
            return 0;
        }
        case WM_LBUTTONUP:
            if (e.selecting) {
                e.selecting = false;
                KillTimer(hwnd, kDragScrollTimer);
                if (GetCapture() == hwnd) ReleaseCapture();
            }
            return 0;
        case WM_CAPTURECHANGED:
            e.selecting = false;
            KillTimer(hwnd, kDragScrollTimer);
            return 0;
    }
    return std::nullopt;
}

std::optional<LRESULT> OnKeyMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            // The input method has the keys it lets through while it composes: Escape cancels, the rest wait.
            if (Composing(e)) {
                if (wParam == WPARAM(VK_ESCAPE)) CancelComposition(hwnd, e);
                return 0;
            }
            if (e.combo && ForwardedToCombo(wParam)) return SendMessage(e.combo, message, wParam, lParam);
            if (OnKeyDown(hwnd, e, wParam)) return 0;
            break;
        case WM_SYSKEYDOWN:
            if (e.combo && (wParam == WPARAM(VK_DOWN) || wParam == WPARAM(VK_UP)))
                return SendMessage(e.combo, message, wParam, lParam);
            break;
        case WM_CHAR:
            // Committed text takes the composition's place.
            EndComposition(hwnd, e);
            OnChar(hwnd, e, wParam);
            return 0;
        case WM_IME_COMPOSITION:
            OnComposition(hwnd, e);
            return 0;
        case WM_IME_ENDCOMPOSITION:
            EndComposition(hwnd, e);
            return 0;
    }
    return std::nullopt;
}

// The text itself and the clipboard.
std::optional<LRESULT> OnTextMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            const char* text = reinterpret_cast<const char*>(lParam);
            e.text.SetText(text ? text : "");
            e.canUndo = false;
            e.scroll = 0;
            Changed(hwnd, e);
            // Changed marks the field as modified, which a text set by the program is not, so the
            // flag is cleared afterwards. A parent that asks during EN_UPDATE or EN_CHANGE still
            // sees it set.
            e.modified = false;
            return TRUE;
        }
        case WM_GETTEXT:
            return user::CopyTextOut(e.text.Text(), wParam, lParam);
        case WM_GETTEXTLENGTH:
            return LRESULT(e.text.Text().size());
        case WM_CUT:
            Cut(hwnd, e);
            return 0;
        case WM_COPY:
            Copy(e);
            return 0;
        case WM_PASTE:
            Paste(hwnd, e);
            return 0;
        case WM_CLEAR:
            if (!ReadOnly(hwnd) && e.text.HasSelection()) UserReplace(hwnd, e, {});
            return 0;
        case WM_UNDO:
        case EM_UNDO:
            Undo(hwnd, e);
            return TRUE;
        case EM_CANUNDO:
            return e.canUndo;
    }
    return std::nullopt;
}

// The class's own messages.
std::optional<LRESULT> OnEditMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case EM_GETSEL: {
            const auto start = DWORD(e.text.SelStart()), end = DWORD(e.text.SelEnd());
            if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = start;
            if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = end;
            // The return value has only 16 bits for each end, so larger ones are held at 65535: a
            // start of 70000 comes back whole through the pointer and as 65535 here. Either
            // pointer may be null.
            return LRESULT(MAKELONG(WORD(std::min<DWORD>(start, 0xFFFF)), WORD(std::min<DWORD>(end, 0xFFFF))));
        }
        case EM_SETSEL:
            OnSetSel(hwnd, e, wParam, lParam);
            return 0;
        case EM_REPLACESEL: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // A nonzero wParam makes the replacement undoable, and the snapshot has to be taken
            // before the text changes. This path does not look at the read-only style.
            if (wParam) RememberForUndo(e);
            if (e.text.ReplaceSelection(text ? text : "")) Changed(hwnd, e);
            return 0;
        }
        case EM_LIMITTEXT:
            e.text.SetLimit(std::size_t(wParam));
            return 0;
        case EM_GETLIMITTEXT:
            return LRESULT(e.text.Limit());
        case EM_SETREADONLY: {
            const DWORD style = Style(hwnd);
            // ReadOnly reads the style bit on each call, so changing the style is all it takes.
            // The repaint is for the background, which depends on it.
            SetWindowLong(hwnd, GWL_STYLE, LONG(wParam ? style | ES_READONLY : style & ~ES_READONLY));
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_GETMODIFY:
            return e.modified;
        case EM_SETMODIFY:
            e.modified = wParam != 0;
            return 0;
        case EM_SCROLLCARET:
            ScrollCaretIntoView(hwnd, e);
            return TRUE;
        case EM_GETLINECOUNT:
            return 1;
        case EM_POSFROMCHAR: {
            // Held to the text's length, the last index Offsets has, so a position beyond the end
            // gives the place after the last character.
            const std::size_t pos = std::min<std::size_t>(std::size_t(wParam), e.text.Text().size());
            return MAKELRESULT(XOf(hwnd, e, pos), TextTop(hwnd, e));
        }
        case EM_CHARFROMPOS:
            return LRESULT(PosFromX(hwnd, e, GET_X_LPARAM(lParam)));
        case kEditAttachToCombo:
            e.combo = reinterpret_cast<HWND>(wParam);
            return 0;
    }
    return std::nullopt;
}

// What the field is to assistive tools: an entry with its text, caret and selection, edited as typing would.
bool AccessibleEdit(HWND hwnd, Edit& e, user::a11y::Query& q) {
    namespace bits = host::a11y;
    using Ask = user::a11y::Query::Ask;
    const std::string& text = e.text.Text();
    auto bytes = [&text](int codePoints) { return user::a11y::ByteOffset(text, codePoints); };
    // Text from outside is held to what typing could enter: nothing in a read-only field, digits alone in a
    // number field.
    const bool editable = !ReadOnly(hwnd) && IsWindowEnabled(hwnd) &&
                          (!(Style(hwnd) & ES_NUMBER) || q.text.find_first_not_of("0123456789") == q.text.npos);
    switch (q.ask) {
        case Ask::Describe: {
            bits::Node& node = *q.node;
            node.role = bits::Role::Entry;
            node.states |= bits::Focusable | bits::SingleLine | (ReadOnly(hwnd) ? bits::ReadOnly : bits::Editable);
            node.interfaces |= bits::HasText | (ReadOnly(hwnd) ? 0u : std::uint32_t(bits::HasEditableText));
            node.text.text = text;
            node.text.caret = user::a11y::CodePointOffset(text, e.text.Caret());
            node.text.selectionStart = user::a11y::CodePointOffset(text, e.text.SelStart());
            node.text.selectionEnd = user::a11y::CodePointOffset(text, e.text.SelEnd());
            return true;
        }
        case Ask::SetCaret:
            e.text.Select(bytes(q.start), bytes(q.start));
            break;
        case Ask::SetSelection:
            e.text.Select(bytes(q.start), bytes(q.end));
            break;
        case Ask::SetText:
            if (!editable) return false;
            e.text.Select(0, text.size());
            UserReplace(hwnd, e, q.text);
            break;
        case Ask::InsertText:
            if (!editable) return false;
            e.text.Select(bytes(q.start), bytes(q.start));
            UserReplace(hwnd, e, q.text);
            break;
        case Ask::DeleteText:
            if (!editable) return false;
            e.text.Select(bytes(std::min(q.start, q.end)), bytes(std::max(q.start, q.end)));
            UserReplace(hwnd, e, {});
            break;
        default:
            return false;
    }
    Refresh(hwnd, e);
    q.done = true;
    return true;
}

// Tells assistive tools where the caret and selection went, once, however deep the message that moved them.
void TellCaret(HWND hwnd, Edit& e) {
    const std::size_t caret = e.text.Caret(), anchor = e.text.Anchor();
    if (caret == e.toldCaret && anchor == e.toldAnchor) return;
    const bool selectionChanged = e.text.HasSelection() || e.toldCaret != e.toldAnchor;
    e.toldCaret = caret;
    e.toldAnchor = anchor;
    if (!user::a11y::Listening()) return;
    user::a11y::AnnounceCaret(hwnd, user::a11y::CodePointOffset(e.text.Text(), caret));
    if (selectionChanged) user::a11y::AnnounceTextSelection(hwnd);
}

LRESULT HandleEditMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        user::a11y::Query* q = user::a11y::QueryOf(wParam, lParam);
        const bool answered = q && q->part == 0 && AccessibleEdit(hwnd, e, *q);
        if (answered) TellCaret(hwnd, e);
        return answered;
    }
    for (auto handler : {OnWindowMessage, OnMouseMessage, OnKeyMessage, OnTextMessage, OnEditMessage})
        if (const std::optional<LRESULT> answer = handler(hwnd, e, message, wParam, lParam)) {
            TellCaret(hwnd, e);
            return *answer;
        }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A selection made in the focused field becomes the desktop's primary selection, however it was made.
LRESULT EditMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::size_t start = e.text.SelStart(), end = e.text.SelEnd(), size = e.text.Text().size();
    const LRESULT answer = HandleEditMessage(hwnd, e, message, wParam, lParam);
    if (e.focused && e.text.HasSelection() &&
        (e.text.SelStart() != start || e.text.SelEnd() != end || e.text.Text().size() != size))
        user::SetPrimarySelectionText(std::string(e.text.Selected()));
    return answer;
}

}  // namespace
}  // namespace controls

BOOL RegisterEditClass() {
    constexpr WNDPROC proc = controls::ControlProcFromNcCreate<controls::Edit, controls::EditMessage>;
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all, without which a double click
    // would not select a word. CS_GLOBALCLASS lets other modules of the process create the
    // control.
    return controls::RegisterControlClass(WC_EDIT, proc, CS_GLOBALCLASS | CS_DBLCLKS, IDC_IBEAM);
}
