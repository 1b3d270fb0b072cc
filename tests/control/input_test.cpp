// Interaction only COrvelButton has, through real input on the headless desktop: hover and the over look,
// the pushed bit kept in line by a paint, drags from elsewhere, held space, sounds, the tooltip and the cursor.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "button_fixture.h"

namespace control_test {
namespace {

constexpr COLORREF kOver = RGB(255, 0, 0);

class InputTest : public ButtonTest {
public:
    // A button whose over look is red, so that the screen tells which state it shows.
    COrvelButton& Dressed(DWORD style, CRect rect) {
        COrvelButton& b = AddButton(style, rect, "");
        b.m_crBackground[2] = kOver;
        b.m_bDrawBorder = 0;
        b.ApplySettings(nullptr, -1, FALSE);
        b.InvalidateRect(nullptr, TRUE);
        PumpUntilIdle();
        return b;
    }
    COLORREF Shown(COrvelButton& b) { return ClientPixel(b.GetSafeHwnd(), 30, 16); }
    void Hover(COrvelButton& b) {
        MoveTo(b.GetSafeHwnd(), 30, 16);
        MoveTo(b.GetSafeHwnd(), 31, 16);
        Advance(50);
        PumpUntilIdle();
    }
    // A point of the parent away from every button.
    void MoveAway() { MoveTo(kParentX + 280, kParentY + 190); }
    // The mouse goes on moving over the button after a click, then leaves it, as a hand moves.
    void Leave(COrvelButton& b) {
        MoveTo(b.GetSafeHwnd(), 32, 18);
        MoveAway();
        Advance(50);
        PumpUntilIdle();
    }
};

TEST_F(InputTest, HoverShowsTheOverLookAndLeavingTakesItBack) {
    COrvelButton& b = Dressed(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    EXPECT_EQ(Shown(b), kFace);
    Hover(b);
    EXPECT_TRUE(b.m_bHover);
    EXPECT_EQ(Shown(b), kOver);
    MoveAway();
    Advance(50);
    PumpUntilIdle();
    EXPECT_FALSE(b.m_bHover);
    EXPECT_FALSE(b.m_bTracking);
    EXPECT_EQ(Shown(b), kFace);
}

// The over look stuck after a click when the pointer left in one jump: the press had ended hover tracking and
// no move over the button came to start it again. Releasing the capture now lets the button see the pointer.
TEST_F(InputTest, OverLookEndsWhenThePointerJumpsAwayRightAfterAClick) {
    for (DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_AUTOCHECKBOX)}) {
        COrvelButton& b = Dressed(style, CRect(10, 10, 70, 42));
        Hover(b);
        Click(b.GetSafeHwnd(), 31, 16);
        MoveAway();
        Advance(50);
        PumpUntilIdle();
        EXPECT_FALSE(b.m_bHover) << "style " << style;
        EXPECT_NE(Shown(b), kOver) << "style " << style;
        b.DestroyWindow();
    }
}

// The check and clicks of presses, drags, double clicks, space, focus loss and radio groups are the event
// table (behaviour_table_test.cpp); what only COrvelButton has is here.

TEST_F(InputTest, ADragOutOfThePressedButtonTakesTheOverLookAway) {
    COrvelButton& b = Dressed(BS_AUTOCHECKBOX, CRect(10, 10, 70, 42));
    Hover(b);
    Press(b.GetSafeHwnd(), 30, 16);
    EXPECT_TRUE(b.m_bMouseDown);
    MoveAway();
    EXPECT_FALSE(b.m_bHover);
    Release(kParentX + 280, kParentY + 190);
    EXPECT_EQ(Shown(b), kFace);
}

TEST_F(InputTest, APaintWhileHeldBringsThePushedBitInLineWithTheCursorAndDrawsNothing) {
    COrvelButton& b = Dressed(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    Press(b.GetSafeHwnd(), 30, 16);
    ASSERT_NE(b.SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

    // The cursor is outside, the pushed bit still set: this paint only clears the bit.
    ASSERT_EQ(::GetCapture(), b.GetSafeHwnd());
    ASSERT_TRUE(b.m_bMouseDown);
    ::SetCursorPos(kParentX + 280, kParentY + 190);
    auto skipped = Render(b, ODS_SELECTED);
    EXPECT_EQ(skipped->Count(RGB(1, 2, 3)), 60 * 32);  // untouched
    EXPECT_EQ(b.SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_FALSE(b.m_bHover);
    Render(b);
    EXPECT_EQ(b.m_nState, STATE_NORMAL);

    // Back over the button with the bit clear: the bit and the hover flag are set again.
    ::SetCursorPos(CenterOf(b).x, CenterOf(b).y);
    EXPECT_EQ(Render(b)->Count(RGB(1, 2, 3)), 60 * 32);
    EXPECT_NE(b.SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_TRUE(b.m_bHover);
    Render(b, ODS_SELECTED);
    EXPECT_EQ(b.m_nState, STATE_PUSHED);
    Release(b.GetSafeHwnd(), 30, 16);
}

TEST_F(InputTest, APressThatBeganElsewhereDoesNothingOnTheButton) {
    COrvelButton& b = Dressed(BS_AUTOCHECKBOX, CRect(10, 10, 70, 42));
    Press(kParentX + 280, kParentY + 190);
    MoveTo(b.GetSafeHwnd(), 30, 16);
    MoveTo(b.GetSafeHwnd(), 32, 16);
    Advance(50);
    PumpUntilIdle();
    EXPECT_TRUE(b.m_bDraggedIn);
    EXPECT_FALSE(b.m_bHover);
    EXPECT_NE(Shown(b), kOver);
    Release(b.GetSafeHwnd(), 32, 16);
    EXPECT_FALSE(b.m_bChecked);
    EXPECT_EQ(Clicks(b), 0);
    // The next press on the button is an ordinary one.
    Click(b.GetSafeHwnd(), 30, 16);
    EXPECT_FALSE(b.m_bDraggedIn);
    EXPECT_TRUE(b.m_bChecked);
}

TEST_F(InputTest, ACheckedRadioUnchecksEveryOtherOfItsGroupAndAPushButtonIsNeverChecked) {
    COrvelButton& r1 = AddButton(BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 70, 42), "One");
    COrvelButton& r2 = AddButton(BS_AUTORADIOBUTTON, CRect(10, 50, 70, 82), "Two");
    COrvelButton& r3 = AddButton(BS_AUTORADIOBUTTON, CRect(10, 90, 70, 122), "Three");
    COrvelButton& other = AddButton(BS_PUSHBUTTON | WS_GROUP, CRect(100, 10, 160, 42), "Other");
    // Two checked at once, as a user writing the members can leave them: the next check clears both.
    r1.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    r3.m_bChecked = 1;
    PumpUntilIdle();
    Click(r2.GetSafeHwnd(), 30, 16);
    EXPECT_TRUE(r2.m_bChecked);
    EXPECT_FALSE(r1.m_bChecked);
    EXPECT_FALSE(r3.m_bChecked);
    other.SendMessage(BM_SETCHECK, 1, 0);
    EXPECT_FALSE(other.m_bChecked);
    EXPECT_EQ(other.SendMessage(BM_GETCHECK, 0, 0), 0);
}

TEST_F(InputTest, ARadioGroupIsSettledWhenTheParentHearsOfTheClick) {
    COrvelButton& left = AddButton(BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_GROUP, CRect(10, 10, 70, 42), "Left");
    COrvelButton& center = AddButton(BS_AUTORADIOBUTTON | BS_PUSHLIKE, CRect(80, 10, 140, 42), "Center");
    COrvelButton& right = AddButton(BS_AUTORADIOBUTTON | BS_PUSHLIKE, CRect(150, 10, 210, 42), "Right");
    AddButton(BS_PUSHBUTTON | WS_GROUP, CRect(10, 100, 70, 132), "Other");
    std::vector<std::string> seen;  // the group as each click handler read it: "LCR" with checked ones in capitals
    Parent().onClick = [&](UINT) {
        std::string group;
        for (auto [button, name] : {std::pair{&left, 'l'}, {&center, 'c'}, {&right, 'r'}})
            group += button->GetCheck() == BST_CHECKED ? char(std::toupper(name)) : name;
        seen.push_back(group);
    };
    center.SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    PumpUntilIdle();

    Click(right.GetSafeHwnd(), 30, 16);
    ::SetFocus(left.GetSafeHwnd());
    PumpUntilIdle();
    KeyDown(VK_SPACE);
    KeyUp(VK_SPACE);
    EXPECT_EQ(seen, (std::vector<std::string>{"lcR", "Lcr"}));
}

// Radios made with a tab stop each (as the resource compiler makes them) leave it to the checked one, so that
// Tab reaches the group once, at its checked radio, and arrows move within it; also in a dialog not shown yet.
TEST_F(InputTest, TheCheckedRadioIsTheGroupsOnlyTabStop) {
    const DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
    COrvelButton* group[] = {&AddButton(kRadio | WS_GROUP, CRect(10, 10, 70, 42), "One"),
                             &AddButton(kRadio, CRect(10, 50, 70, 82), "Two"),
                             &AddButton(kRadio, CRect(10, 90, 70, 122), "Three")};
    COrvelButton& other = AddButton(BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, CRect(100, 10, 160, 42), "Other");
    auto stops = [&] {
        std::string s;
        for (COrvelButton* b : group) s += (b->GetStyle() & WS_TABSTOP) ? '1' : '0';
        return s;
    };
    // Checked while the dialog is not shown yet, as its initialisation does.
    group[1]->m_bChecked = 1;
    Parent().ShowWindow(SW_HIDE);
    group[0]->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(stops(), "100");
    EXPECT_FALSE(group[1]->m_bChecked) << "the hidden dialog's group heard of it";
    Parent().ShowWindow(SW_SHOW);
    PumpUntilIdle();
    Click(group[2]->GetSafeHwnd(), 30, 16);
    EXPECT_EQ(stops(), "001");
    EXPECT_TRUE(other.GetStyle() & WS_TABSTOP) << "only radios give up their stop";
    EXPECT_EQ(Parent().GetNextDlgTabItem(&other), group[2]) << "Tab from the other button comes to the checked radio";
}

TEST_F(InputTest, TheSettingsPassSoundsOnlyWithTheMouseOverTheButton) {
    // Fault guarded: the settings pass plays the over sound of a button the mouse is nowhere near, so a program
    // sounded once at start-up.
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    b.SetSounds(185, 187);
    ::SetCursorPos(5, 5);
    PumpUntilIdle();
    b.ApplySettings(nullptr, -1, FALSE);
    PumpUntilIdle();
    EXPECT_TRUE(Sounds().empty());
    ::SetCursorPos(CenterOf(b).x, CenterOf(b).y);
    b.ApplySettings(nullptr, -1, FALSE);
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back().label, "#187");
}

TEST_F(InputTest, CheckBoxAnswersItsCheckMessagesWithAnyNonZeroValueChecking) {
    COrvelButton& b = AddButton(BS_AUTOCHECKBOX, CRect(10, 10, 70, 42));
    b.SendMessage(BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(b.SendMessage(BM_GETCHECK, 0, 0), 1);
    b.SendMessage(BM_SETCHECK, 0, 0);
    EXPECT_EQ(b.SendMessage(BM_GETCHECK, 0, 0), 0);
    b.ApplySettings(nullptr, -1, TRUE);
    EXPECT_TRUE(b.m_bChecked);
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_FALSE(b.m_bChecked);
}

TEST_F(InputTest, HeldSpaceTogglesOncePerKeyDownAndClicksOnRelease) {
    COrvelButton& box = AddButton(BS_AUTOCHECKBOX, CRect(10, 10, 70, 42));
    ::SetFocus(box.GetSafeHwnd());
    PumpUntilIdle();
    KeyDown(VK_SPACE, 3);
    EXPECT_TRUE(box.m_bChecked);  // three toggles
    KeyUp(VK_SPACE);
    EXPECT_EQ(Clicks(box), 1);
    KeyDown(VK_SPACE, 2);
    KeyUp(VK_SPACE);
    EXPECT_TRUE(box.m_bChecked);
}

TEST_F(InputTest, SoundsPlayOnEnteringAndPressingOnlyOnceSet) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    b.m_nOverSound = 187;  // ids alone do not enable sounds
    b.m_nPushedSound = 185;
    Hover(b);
    Click(b.GetSafeHwnd(), 30, 16);
    EXPECT_TRUE(Sounds().empty());

    Leave(b);
    b.SetSounds(185, 0x10000 + 187);  // only the low 16 bits are an id
    EXPECT_EQ(b.m_nOverSound, 187u);
    MoveTo(b.GetSafeHwnd(), 30, 16);
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back().label, "#187");
    const size_t beforePress = Sounds().size();
    Press(b.GetSafeHwnd(), 30, 16);
    ASSERT_GT(Sounds().size(), beforePress);
    EXPECT_EQ(Sounds().back().label, "#185");
    Release(b.GetSafeHwnd(), 30, 16);

    // An id of 0 keeps that event silent.
    b.SetSounds(0, 0);
    Leave(b);
    const size_t silent = Sounds().size();
    Hover(b);
    Click(b.GetSafeHwnd(), 30, 16);
    EXPECT_EQ(Sounds().size(), silent);
}

TEST_F(InputTest, TooltipIsCreatedByTheFirstTextAndFedByRelayedMoves) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    Hover(b);  // no tooltip yet: nothing to relay to
    EXPECT_EQ(b.m_ToolTip.GetSafeHwnd(), nullptr);
    MoveAway();
    Advance(50);

    b.SetTooltipText("", RGB(1, 2, 3), RGB(4, 5, 6));
    ASSERT_NE(b.m_ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.m_ToolTip.SendMessage(TTM_GETTOOLCOUNT, 0, 0), 1);
    b.SetTooltipText("Press me", RGB(255, 0, 0), RGB(255, 255, 0));
    EXPECT_EQ(COLORREF(b.m_ToolTip.SendMessage(TTM_GETTIPTEXTCOLOR, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(COLORREF(b.m_ToolTip.SendMessage(TTM_GETTIPBKCOLOR, 0, 0)), RGB(255, 255, 0));
    EXPECT_EQ(b.m_ToolTip.SendMessage(TTM_GETTOOLCOUNT, 0, 0), 1);

    MoveTo(b.GetSafeHwnd(), 30, 16);
    MoveTo(b.GetSafeHwnd(), 31, 16);
    Advance(2000);
    PumpUntilIdle();
    EXPECT_TRUE(b.m_ToolTip.IsWindowVisible());
    // A press is relayed too and takes the tip down.
    Press(b.GetSafeHwnd(), 31, 16);
    EXPECT_FALSE(b.m_ToolTip.IsWindowVisible());
    Release(b.GetSafeHwnd(), 31, 16);
}

TEST_F(InputTest, ButtonCursorReplacesTheClassCursorUntilSetBackToNone) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(10, 10, 70, 42));
    const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    b.SetButtonCursor(188);
    ASSERT_NE(b.m_hCursor, nullptr);
    MoveTo(b.GetSafeHwnd(), 30, 16);
    EXPECT_EQ(::GetCursor(), b.m_hCursor);
    EXPECT_EQ(b.SendMessage(WM_SETCURSOR, WPARAM(b.GetSafeHwnd()), hit), TRUE);
    const HCURSOR hand = b.m_hCursor;

    b.SetButtonCursor(0);
    EXPECT_EQ(b.m_hCursor, nullptr);
    MoveTo(b.GetSafeHwnd(), 31, 16);
    EXPECT_NE(::GetCursor(), hand);
    b.SetButtonCursor(4242);  // names no cursor: the class cursor as well
    EXPECT_EQ(b.m_hCursor, nullptr);

    // Choosing cursors over and over, as the Button page does, makes no new object each time.
    b.SetButtonCursor(188);
    b.SetButtonCursor(189);
    const size_t icons = gdi::LiveObjectCount(gdi::ObjectKind::Icon);
    for (int i = 0; i < 100; ++i) b.SetButtonCursor(i % 2 ? 188 : 189);
    EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::Icon), icons);
}

}  // namespace
}  // namespace control_test
