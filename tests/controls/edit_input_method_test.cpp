// What an input method composes shows in the field at the caret before it is typed, and its candidates are
// told where the caret is; the primary selection and the clipboard stay apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls_fixture.h"

namespace controls_test {
namespace {

class EditInputMethodTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        edit = MakeChild(WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 200, 24, 101);
        combo = MakeChild(WC_COMBOBOX, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 10, 50, 200, 120, 102);
    }
    void Compose(const std::string& text, int cursor) {
        host::Event e;
        e.kind = host::Event::Kind::Composition;
        e.composition = text;
        e.compositionCursor = cursor;
        Host().QueueEvent(e);
        PumpUntilIdle();
    }
    POINT PosOf(HWND field, std::size_t offset) const {
        const LRESULT r = SendMessage(field, EM_POSFROMCHAR, WPARAM(offset), 0);
        return POINT{GET_X_LPARAM(r), GET_Y_LPARAM(r)};
    }
    // The columns of a field's row that are drawn in the text colour.
    int InkInRow(HWND field, int y) {
        RECT rc;
        GetClientRect(field, &rc);
        int n = 0;
        for (int x = 0; x < rc.right; ++x) n += ClientPixel(field, x, y) == RGB(0, 0, 0);
        return n;
    }
    HWND ComboEdit() const { return GetWindow(combo, GW_CHILD); }
    void Chord(int modifier, int key) {
        KeyDown(modifier);
        Key(key);
        KeyUp(modifier);
    }

    HWND edit = nullptr;
    HWND combo = nullptr;
};

TEST_F(EditInputMethodTest, ACompositionShowsUnderlinedAtTheCaretUntilItIsTyped) {
    for (HWND field : {edit, ComboEdit()}) {
        SCOPED_TRACE(field == edit ? "edit" : "combo's edit");
        SetFocus(field);
        Type("ab");
        Key(VK_LEFT);  // the caret between a and b
        ClearNotices();
        const POINT before = PosOf(field, 1);
        HDC dc = GetDC(field);
        const int lineHeight = [&] {
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(field, WM_GETFONT, 0, 0)));
            TEXTMETRIC tm{};
            GetTextMetrics(dc, &tm);
            SelectObject(dc, old);
            return int(tm.tmHeight);
        }();
        ReleaseDC(field, dc);
        const int underline = before.y + lineHeight - 1;
        const int plain = InkInRow(field, underline);  // the frame's and the caret's pixels

        Compose("xyz", 2);
        EXPECT_EQ(TextOf(field), "ab") << "nothing is typed while it composes";
        EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 0);
        EXPECT_GT(PosOf(field, 2).x, PosOf(field, 1).x + 10) << "b moves right of the composition";
        const int underlined = InkInRow(field, underline);
        EXPECT_GT(underlined, plain + 10) << "the composition is underlined";
        EXPECT_LT(underlined, plain + PosOf(field, 2).x - before.x + 1) << "only the composition";

        // The caret, and the input method's candidates with it, stand at the input method's cursor.
        POINT caret{};
        GetCaretPos(&caret);
        EXPECT_GT(caret.x, before.x);
        EXPECT_LT(caret.x, PosOf(field, 2).x);
        POINT screen = caret;
        ClientToScreen(field, &screen);
        EXPECT_EQ(Host().TextInputRect().left, screen.x);
        EXPECT_EQ(Host().TextInputRect().top, screen.y);
        Compose("xyz", 3);
        EXPECT_GT(Host().TextInputRect().left, screen.x) << "the candidates follow the cursor";

        // The input method commits: its text is typed in the composition's place.
        Type("XY");
        Compose("", 0);
        EXPECT_EQ(TextOf(field), "aXYb");
        EXPECT_EQ(InkInRow(field, underline), plain) << "the underline went with the composition";
        SetWindowText(field, "");
    }
}

TEST_F(EditInputMethodTest, EscapeOrLeavingTheFieldCancelsACompositionAndTypesNothing) {
    SetFocus(edit);
    Type("ab");
    Compose("ni", 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Host().CancelledCompositions(), 1);
    EXPECT_EQ(TextOf(edit), "ab");
    Type("c");
    EXPECT_EQ(TextOf(edit), "abc") << "typing goes on at the caret";

    Compose("hao", 3);
    SetFocus(ComboEdit());
    EXPECT_EQ(Host().CancelledCompositions(), 2);
    EXPECT_EQ(TextOf(edit), "abc");

    // Composing over a selection replaces it, as typing does.
    SetFocus(edit);
    Chord(VK_CONTROL, 'A');
    Compose("ma", 2);
    Type("M");
    Compose("", 0);
    EXPECT_EQ(TextOf(edit), "M");
}

// The clipboard is what Ctrl+C copied; the primary selection is what was last selected; the middle button pastes
// the one, Ctrl+V the other.
TEST_F(EditInputMethodTest, ThePrimarySelectionAndTheClipboardStayApart) {
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* text;       // the edit's text after the step
        const char* primary;    // the host's primary selection
        const char* clipboard;  // the host's clipboard
    };
    const int y = 10;
    const Step steps[] = {
        {"type", [&] { Click(edit, 5, y), Type("hello world"); }, "hello world", "", "clip"},
        {"select a word", [&] { DoubleClick(edit, PosOf(edit, 8).x, y); }, "hello world", "world", "clip"},
        {"copy", [&] { Chord(VK_CONTROL, 'C'); }, "hello world", "world", "world"},
        {"select all", [&] { Chord(VK_CONTROL, 'A'); }, "hello world", "hello world", "world"},
        {"another program selects", [&] { Host().SetPrimarySelectionText("sun"); }, "hello world", "sun", "world"},
        {"middle click after hello", [&] { Click(edit, PosOf(edit, 5).x, y, host::MouseButton::Middle); },
         "hellosun world", "sun", "world"},
        {"paste", [&] { Chord(VK_CONTROL, 'V'); }, "hellosunworld world", "sun", "world"},
        {"a program selects in an unfocused field",
         [&] {
             SetFocus(ComboEdit());
             SendMessage(edit, EM_SETSEL, 0, 5);
         },
         "hellosunworld world", "sun", "world"},
    };
    Host().SetClipboardText("clip");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        PumpUntilIdle();
        EXPECT_EQ(TextOf(edit), s.text);
        EXPECT_EQ(Host().GetPrimarySelectionText(), s.primary);
        EXPECT_EQ(Host().GetClipboardText(), s.clipboard);
    }
}

}  // namespace
}  // namespace controls_test
