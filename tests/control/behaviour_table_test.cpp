// A button's behaviour as one table: event x kind x state -> check state, clicks reported, what happened to
// the rest of a radio group, and whether the button repainted. Every row runs against the system Button
// procedure alone and against a COrvelButton attached to it; both must agree.
#include <map>

#include "button_fixture.h"

namespace control_test {
namespace {

// The kind picks the window style through StyleOf, and for Radio it also makes the test build a
// sibling and a neighbouring group.
enum class Kind { Push, CheckBox, Radio };
enum class Implementation { SystemButton, OrvelButton };

// The events of a row, each one a short script of real input.
enum class Event {
    Click,
    DoubleClick,
    PressDragOutReleaseOutside,  // the pushed bit follows the cursor out
    PressOutAndBackReleaseInside,
    PressElsewhereReleaseOnTheButton,
    Space,
    SpaceHeldWithRepeats,
    FocusLostWhilePressed,
    FocusLostWhileSpaceHeld,
    BmClick,
    ClickWhileDisabled,
    BmClickWhileDisabled,
};

// Either switches the repaint check off for a row where the two implementations legitimately
// differ.
enum class Repaint { No, Yes, Either };
constexpr Repaint N = Repaint::No, Y = Repaint::Yes;

// Rows are filled in field order, so a new field belongs at the end with a default, as orvelClicks
// has. Its -1 means both implementations must report the same number in clicks; zero or more
// replaces that number for COrvelButton alone.
struct Row {
    const char* name;
    Kind kind;
    bool checkedBefore;
    Event event;
    bool checkedAfter;
    int clicks;
    Repaint repaints;
    int orvelClicks = -1;  // where COrvelButton's own design differs from the system's: the clicks it reports
};

// A press that began elsewhere repaints a COrvelButton as the mouse passes over it, and not the system's. A
// double click on a radio is one click and a BN_DOUBLECLICKED to the system, and a second press to
// COrvelButton. For radios, "checked before" is the button's own check; another radio of its group holds the check
// otherwise, and a checked radio of the next group must never change.
const Row kRows[] = {
    {"push: click", Kind::Push, false, Event::Click, false, 1, Y},
    {"push: double click is a second press", Kind::Push, false, Event::DoubleClick, false, 2, Y},
    {"push: dragged out and released outside", Kind::Push, false, Event::PressDragOutReleaseOutside, false, 0, Y},
    {"push: out and back in, released inside", Kind::Push, false, Event::PressOutAndBackReleaseInside, false, 1, Y},
    {"push: a press that began elsewhere", Kind::Push, false, Event::PressElsewhereReleaseOnTheButton, false, 0,
     Repaint::Either},
    {"push: space", Kind::Push, false, Event::Space, false, 1, Y},
    {"push: focus lost while pressed", Kind::Push, false, Event::FocusLostWhilePressed, false, 0, Y},
    {"push: focus lost while space is held", Kind::Push, false, Event::FocusLostWhileSpaceHeld, false, 0, Y},
    {"push: BM_CLICK", Kind::Push, false, Event::BmClick, false, 1, Y},
    {"push: disabled click", Kind::Push, false, Event::ClickWhileDisabled, false, 0, N},

    {"check: click checks", Kind::CheckBox, false, Event::Click, true, 1, Y},
    {"check: click unchecks", Kind::CheckBox, true, Event::Click, false, 1, Y},
    {"check: double click toggles twice", Kind::CheckBox, false, Event::DoubleClick, false, 2, Y},
    {"check: dragged out and released outside", Kind::CheckBox, false, Event::PressDragOutReleaseOutside, false, 0, Y},
    {"check: out and back in, released inside", Kind::CheckBox, false, Event::PressOutAndBackReleaseInside, true, 1, Y},
    {"check: a press that began elsewhere", Kind::CheckBox, false, Event::PressElsewhereReleaseOnTheButton, false, 0,
     Repaint::Either},
    {"check: space checks", Kind::CheckBox, false, Event::Space, true, 1, Y},
    {"check: space unchecks", Kind::CheckBox, true, Event::Space, false, 1, Y},
    {"check: space held with repeats, one click", Kind::CheckBox, false, Event::SpaceHeldWithRepeats, true, 1, Y},
    {"check: focus lost while pressed", Kind::CheckBox, false, Event::FocusLostWhilePressed, false, 0, Y},
    {"check: BM_CLICK", Kind::CheckBox, false, Event::BmClick, true, 1, Y},
    {"check: disabled click", Kind::CheckBox, false, Event::ClickWhileDisabled, false, 0, N},
    {"check: disabled BM_CLICK", Kind::CheckBox, true, Event::BmClickWhileDisabled, true, 0, N},

    {"radio: click takes the group's check", Kind::Radio, false, Event::Click, true, 1, Y},
    {"radio: click on the checked one keeps it", Kind::Radio, true, Event::Click, true, 1, Y},
    {"radio: double click", Kind::Radio, false, Event::DoubleClick, true, 1, Y, 2},
    {"radio: dragged out and released outside", Kind::Radio, false, Event::PressDragOutReleaseOutside, false, 0, Y},
    {"radio: space", Kind::Radio, false, Event::Space, true, 1, Y},
    {"radio: BM_CLICK", Kind::Radio, false, Event::BmClick, true, 1, Y},
    {"radio: disabled click", Kind::Radio, false, Event::ClickWhileDisabled, false, 0, N},
};

// The two AUTO styles change their own check state on a click, so the parent only has to count
// notifications and never sets a check itself. WS_GROUP is left to the caller, because it depends
// on where the button stands in its group.
DWORD StyleOf(Kind kind) {
    switch (kind) {
        case Kind::Push:
            return BS_PUSHBUTTON;
        case Kind::CheckBox:
            return BS_AUTOCHECKBOX;
        case Kind::Radio:
            return BS_AUTORADIOBUTTON;
    }
    return BS_PUSHBUTTON;
}

// The pictures each button made: its own paints, and the pictures of an owner-drawn one that its parent was
// asked for. A window procedure put in front of whatever each window has counts them.
std::map<HWND, std::pair<WNDPROC, int>>& Paints() {
    // Keyed by window: the procedure that was there before, then the count so far. It is static
    // because a window procedure receives no context of its own and has to find both from the
    // handle alone.
    static std::map<HWND, std::pair<WNDPROC, int>> paints;
    return paints;
}

// Stands in front of the parent as well as the buttons. A button's own WM_PAINT is counted on the
// button, while WM_DRAWITEM arrives at the parent and is credited to the window named in the
// request. One repaint can therefore score twice, which is why the test only asks whether the
// count is above zero.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every window that uses this procedure needs its entry for as long as it receives messages;
    // operator[] would otherwise create one with a null procedure to call.
    auto& [next, count] = Paints()[hwnd];
    if (message == WM_PAINT) ++count;
    if (message == WM_DRAWITEM) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Looked up with find, so that a request for a window nobody counts adds no entry to the
        // map.
        if (auto it = Paints().find(dis->hwndItem); it != Paints().end()) ++it->second.second;
    }
    return ::CallWindowProc(next, hwnd, message, wParam, lParam);
}

// Call this once per window. A second call would store CountingProc as its own predecessor, and
// the next message would recurse without end.
void CountPicturesOf(HWND hwnd) {
    const WNDPROC previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    // Stored before the procedure is swapped, since the first message after the swap already reads
    // this entry.
    Paints()[hwnd] = {previous, 0};
    ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
}

// The parameter chooses the implementation that Make creates. Run and the test body work on bare
// window handles and button messages, so the same steps and checks serve both.
class BehaviourTable : public ButtonTest, public ::testing::WithParamInterface<Implementation> {
public:
    // The parent exists only after the base SetUp, and it must be counted too, because the draw
    // requests of owner-drawn buttons go to it.
    void SetUp() override {
        ButtonTest::SetUp();
        CountPicturesOf(Parent().GetSafeHwnd());
    }
    // The windows go first: they still receive messages while being destroyed, and CountingProc
    // needs their entries to pass those on.
    void TearDown() override {
        ButtonTest::TearDown();
        Paints().clear();
    }

    // A button of the implementation under test at a client rectangle of the parent.
    HWND Make(Kind kind, CRect rect, DWORD extraStyle = 0) {
        const DWORD style = StyleOf(kind) | extraStyle;
        HWND hwnd = nullptr;
        if (GetParam() == Implementation::OrvelButton) {
            hwnd = AddButton(style, rect, "").GetSafeHwnd();
        } else {
            // Same parent, base styles and caption as AddButton gives, but with no COrvelButton
            // attached. The ids come from this class's own counter, which starts at 2000, while
            // the fixture's starts at 1000.
            hwnd = ::CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left, rect.top,
                                    rect.Width(), rect.Height(), Parent().GetSafeHwnd(),
                                    reinterpret_cast<HMENU>(UINT_PTR(nextId_++)), AfxGetInstanceHandle(), nullptr);
        }
        // Installed last, so the counter sits in front of COrvelButton's procedure as well as the
        // system's.
        CountPicturesOf(hwnd);
        return hwnd;
    }
    // Clicks are kept by control id and not reset between rows; each button gets a fresh id, so
    // its count starts at zero. The id is read from the window, so ask before destroying it.
    int ClicksOf(HWND hwnd) { return Parent().clicks[UINT(::GetDlgCtrlID(hwnd))]; }
    static bool Checked(HWND hwnd) { return ::SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static bool Pushed(HWND hwnd) { return (::SendMessage(hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
    // Client point (380, 280) of the 400 by 300 parent: still over the parent, but clear of the
    // buttons, which reach no further than (280, 94).
    void MoveAway() { MoveTo(kParentX + 380, kParentY + 280); }

    // Plays one event on b and checks the states that exist only midway, such as the pushed bit
    // and the capture. The end state is left to the caller. The point (20, 12) lies inside the 80
    // by 24 button.
    void Run(Event event, HWND b, HWND elsewhere) {
        switch (event) {
            case Event::Click:
                Click(b, 20, 12);
                break;
            case Event::DoubleClick:
                DoubleClick(b, 20, 12);
                break;
            case Event::PressDragOutReleaseOutside:
                Press(b, 20, 12);
                EXPECT_TRUE(Pushed(b));
                // The capture is what brings the later move and release to the button although the
                // cursor has left it.
                EXPECT_EQ(::GetCapture(), b);
                EXPECT_EQ(::GetFocus(), b);
                MoveAway();
                EXPECT_FALSE(Pushed(b)) << "the pushed bit follows the cursor out";
                Release(kParentX + 380, kParentY + 280);
                EXPECT_EQ(::GetCapture(), nullptr);
                break;
            case Event::PressOutAndBackReleaseInside:
                Press(b, 20, 12);
                MoveAway();
                MoveTo(b, 22, 12);
                EXPECT_TRUE(Pushed(b)) << "and back in";
                Release(b, 22, 12);
                EXPECT_FALSE(Pushed(b));
                break;
            case Event::PressElsewhereReleaseOnTheButton:
                // The press lands on the bare parent, so the button sees only a move and a release
                // and must not take them for a click.
                Press(kParentX + 380, kParentY + 280);
                MoveTo(b, 20, 12);
                Release(b, 20, 12);
                break;
            case Event::Space:
                ::SetFocus(b);
                PumpUntilIdle();
                KeyDown(VK_SPACE);
                EXPECT_TRUE(Pushed(b));
                KeyUp(VK_SPACE);
                EXPECT_FALSE(Pushed(b));
                break;
            case Event::SpaceHeldWithRepeats:
                ::SetFocus(b);
                PumpUntilIdle();
                KeyDown(VK_SPACE, 3);
                // One release ends the whole hold, and the table expects one click from it, not
                // one per repeat.
                KeyUp(VK_SPACE);
                break;
            case Event::FocusLostWhilePressed:
                Press(b, 20, 12);
                ::SetFocus(elsewhere);
                PumpUntilIdle();
                // Only b must have let go; who holds the capture now, if anyone, does not matter
                // here.
                EXPECT_NE(::GetCapture(), b);
                EXPECT_FALSE(Pushed(b));
                // The cursor is still over the button, so this release reaches it after the press
                // was cancelled and must not count as a click.
                Release(b, 20, 12);
                break;
            case Event::FocusLostWhileSpaceHeld:
                ::SetFocus(b);
                PumpUntilIdle();
                KeyDown(VK_SPACE);
                ::SetFocus(elsewhere);
                PumpUntilIdle();
                EXPECT_FALSE(Pushed(b));
                // The key now comes up in the other window, so b has to drop its pushed state on
                // losing the focus and not wait for this.
                KeyUp(VK_SPACE);
                break;
            case Event::BmClick:
                ::SendMessage(b, BM_CLICK, 0, 0);
                PumpUntilIdle();
                EXPECT_EQ(::GetCapture(), nullptr);
                break;
            case Event::ClickWhileDisabled:
                ::EnableWindow(b, FALSE);
                PumpUntilIdle();
                // Disabling a button may repaint it. Zeroing the count after the pump leaves only
                // what the click itself causes, which the row expects to be nothing.
                Paints()[b].second = 0;
                Click(b, 20, 12);
                break;
            case Event::BmClickWhileDisabled:
                ::EnableWindow(b, FALSE);
                PumpUntilIdle();
                Paints()[b].second = 0;
                ::SendMessage(b, BM_CLICK, 0, 0);
                PumpUntilIdle();
                break;
        }
        // Paint messages come once the queue is otherwise empty, so the caller's picture count is
        // complete only after this.
        PumpUntilIdle();
    }

private:
    UINT nextId_ = 2000;
};

// Each row gets new windows, a known starting check and a zeroed count, then plays its event and
// compares the end state. SCOPED_TRACE puts the row's name into a failure message.
TEST_P(BehaviourTable, EveryRowEndsInItsStateWithItsClicksAndItsRepaint) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // WS_GROUP opens a group here. The sibling is made without it and joins; the next window
        // made with it closes the group.
        HWND b = Make(row.kind, CRect(10, 10, 90, 34), WS_GROUP);
        // The rest of a radio's group, and a checked radio of the next group.
        HWND sibling = row.kind == Kind::Radio ? Make(Kind::Radio, CRect(10, 40, 90, 64)) : nullptr;
        HWND nextGroup = row.kind == Kind::Radio ? Make(Kind::Radio, CRect(10, 70, 90, 94), WS_GROUP) : nullptr;
        HWND elsewhere = Make(Kind::Push, CRect(200, 10, 280, 34), WS_GROUP);
        if (nextGroup) ::SendMessage(nextGroup, BM_SETCHECK, BST_CHECKED, 0);
        // Exactly one radio of the pair starts checked, either this sibling or b on the next line.
        // The check at the end, that the two are opposite, relies on that.
        if (sibling && !row.checkedBefore) ::SendMessage(sibling, BM_SETCHECK, BST_CHECKED, 0);
        if (row.checkedBefore) ::SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
        PumpUntilIdle();
        ASSERT_EQ(Checked(b), row.checkedBefore);
        // Forgets the first paint and the one that setting the check caused, both of which the
        // pump above has let through.
        Paints()[b].second = 0;

        Run(row.event, b, elsewhere);

        EXPECT_EQ(Checked(b), row.checkedAfter);
        const bool orvel = GetParam() == Implementation::OrvelButton;
        // For the radio double click this expects 2 from COrvelButton and 1 from the system; rows
        // that leave orvelClicks at -1 use clicks for both.
        EXPECT_EQ(ClicksOf(b), orvel && row.orvelClicks >= 0 ? row.orvelClicks : row.clicks);
        EXPECT_FALSE(Pushed(b));
        if (row.repaints != Repaint::Either) {
            EXPECT_EQ(Paints()[b].second > 0, row.repaints == Y) << Paints()[b].second << " pictures";
        }
        if (sibling) {
            EXPECT_EQ(Checked(sibling), !Checked(b)) << "one radio of the group is checked";
        }
        if (nextGroup) {
            EXPECT_TRUE(Checked(nextGroup)) << "the next group is left alone";
        }
        // Destroyed before its entry is erased, because CountingProc still runs during
        // destruction. The handles that are null for non-radio rows are skipped, and erasing null
        // finds nothing.
        for (HWND w : {b, sibling, nextGroup, elsewhere}) {
            if (w) ::DestroyWindow(w);
            Paints().erase(w);
        }
        // The next row puts its button at the same rectangle, and it must not start out under the
        // cursor.
        MoveAway();
        PumpUntilIdle();
    }
}

// The whole table runs once per implementation, and the name function makes a failure say which
// one.
INSTANTIATE_TEST_SUITE_P(BothButtons, BehaviourTable,
                         ::testing::Values(Implementation::SystemButton, Implementation::OrvelButton),
                         [](const auto& info) {
                             return info.param == Implementation::SystemButton ? "SystemButton" : "OrvelButton";
                         });

}  // namespace
}  // namespace control_test
