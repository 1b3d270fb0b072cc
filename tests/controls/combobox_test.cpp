// The combo box and its drop-down list, driven with the mouse, the wheel and the keys.
#include <gtest/gtest.h>

#include <cstdio>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Helpers for combo boxes on the recording parent. The tests drive the closed control through its
// own messages and find the open list separately, because the list is a top-level window and not a
// child of the combo.
class ComboTest : public ControlsTest {
protected:
    // The height h covers the field and the dropped list together, so it decides how many rows the
    // open list can show, not how tall the closed control is.
    HWND MakeCombo(DWORD style, int x, int y, int h, int id = 401) {
        return MakeChild(WC_COMBOBOX, "", style | WS_VSCROLL | WS_TABSTOP, x, y, 150, h, id);
    }
    static void Add(HWND combo, const char* text) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static void AddNumbered(HWND combo, int count) {
        for (int i = 0; i < count; ++i) {
            char text[16];
            // Zero padding keeps the number readable as the index: the item at 199 is "Item 199".
            std::snprintf(text, sizeof text, "Item %03d", i);
            Add(combo, text);
        }
    }
    // CB_GETLBTEXT takes no buffer size, so an item read through here must be shorter than 64
    // characters.
    static std::string Item(HWND combo, int index) {
        char text[64] = {};
        SendMessage(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static LRESULT Current(HWND combo) { return SendMessage(combo, CB_GETCURSEL, 0, 0); }
    static bool Dropped(HWND combo) { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // The open list: the only visible drop-down list on the desktop.
    static HWND List() {
        // Walks the top-level windows from the top of the Z order. A list window that exists but
        // is hidden is passed over, so null means that no list is open.
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(w, name, sizeof name);
            if (std::string(name) == WC_COMBOLBOX && IsWindowVisible(w)) return w;
        }
        return nullptr;
    }
    void ClickArrow(HWND combo) {
        RECT rc;
        GetClientRect(combo, &rc);
        // Six pixels in from the right edge lands on the drop-down button, not on the text part.
        Click(combo, rc.right - 6, rc.bottom / 2);
    }
};

// Follows one choice from opening to closing and checks that the parent hears of it exactly once,
// although the wheel and the hovering mouse have moved over other rows before the click.
TEST_F(ComboTest, DropDownScrolledToItem200AndChosenSendsOneSelChange) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 10, 10, 200);
    AddNumbered(combo, 300);
    SendMessage(combo, CB_SETCURSEL, 5, 0);
    EXPECT_TRUE(Notices().empty()) << "CB_SETCURSEL is not the user's choice";

    ClickArrow(combo);
    ASSERT_TRUE(Dropped(combo));
    HWND list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Count(WM_COMMAND, CBN_DROPDOWN), 1);
    RECT listRect;
    GetWindowRect(list, &listRect);
    // The wheel is turned at a screen position over the list. Stopping once the top index reaches
    // 195 brings row 199 into view, and the limit of 100 turns ends the loop even if the list does
    // not scroll.
    for (int i = 0; i < 100 && SendMessage(list, LB_GETTOPINDEX, 0, 0) < 195; ++i)
        Wheel(listRect.left + 20, listRect.top + 20, -int(WHEEL_DELTA));
    RECT item{};
    ASSERT_NE(SendMessage(list, LB_GETITEMRECT, 199, reinterpret_cast<LPARAM>(&item)), LB_ERR);
    // A negative top would mean that the last wheel step had carried row 199 out above the list,
    // and the click below would miss it.
    ASSERT_GE(item.top, 0);
    MoveTo(list, item.left + 10, item.top + 3);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 0) << "following the mouse is not a choice";
    Click(list, item.left + 10, item.top + 3);

    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Current(combo), 199);
    EXPECT_EQ(Item(combo, 199), "Item 199");
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELENDOK), 1);
    EXPECT_EQ(Count(WM_COMMAND, CBN_CLOSEUP), 1);
    // The open list holds the mouse capture to notice clicks elsewhere, so closing has to give it
    // back.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, ScrollBarThumbDragsThroughTheWholeList) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 10, 10, 200);
    AddNumbered(combo, 300);
    ClickArrow(combo);
    HWND list = List();
    ASSERT_NE(list, nullptr);
    RECT client;
    GetClientRect(list, &client);
    // The scroll bar lies inside the list's client area, so its middle is found from the client's
    // right edge. Its arrow buttons are taken to be as tall as the bar is wide.
    const int x = client.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    Press(list, x, arrow + 3);  // on the thumb, just below the up arrow
    // Dragging 50 pixels past the bottom pins the thumb at its end, so the result does not depend
    // on rounding along the track.
    MoveTo(list, x, client.bottom + 50);
    Release(list, x, client.bottom + 50);
    // Only whole rows count. If ten rows fit, the last possible top index is 300 - 10 = 290, and
    // one click on the up arrow makes it 289.
    const LRESULT rows = client.bottom / SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 300 - rows);
    EXPECT_TRUE(Dropped(combo)) << "scrolling does not close the list";
    Click(list, x, arrow / 2);  // the up arrow
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 300 - rows - 1);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 0);
}

TEST_F(ComboTest, SortedComboOrdersWithoutRegardToCase) {
    HWND combo = MakeCombo(CBS_DROPDOWN | CBS_SORT, 10, 10, 150);
    // Plain byte order would put "arial" last, since lower-case letters come after capitals.
    // Ignoring case, it comes first, ahead of "Arial Black", of which it is a prefix.
    for (const char* s : {"Verdana", "arial", "Courier New", "Arial Black", "DejaVu Sans"}) Add(combo, s);
    const std::vector<std::string> expected{"arial", "Arial Black", "Courier New", "DejaVu Sans", "Verdana"};
    ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), LRESULT(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Item(combo, int(i)), expected[i]);
    // A start index of -1 searches from the first item. The match ignores case but must cover the
    // whole text, so "Aria" finds nothing.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("ARIAL")), 0);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("Aria")), CB_ERR);
    // Item 2 is "Courier New", 11 characters without the terminator.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 11);
    // Only five items exist, so index 9 has to be refused before the null buffer is touched.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(nullptr)), CB_ERR);
}

// Covers the two ways keys act: on a closed combo each move is a choice and is reported at once,
// while in an open list moves stay provisional until Return accepts them or Esc drops them.
TEST_F(ComboTest, KeysMoveTheSelectionOpenAndClose) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 10, 10, 150);
    for (const char* s : {"Push", "Radio", "Radio Pushlike", "CheckBox", "CheckBox Pushlike"}) Add(combo, s);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    // Taking the focus sends notices of its own, so the record is emptied before the keys are
    // counted.
    ClearNotices();

    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Current(combo), 2);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 2) << "the closed combo tells each move";
    Key(VK_END);
    EXPECT_EQ(Current(combo), 4);
    Key(VK_HOME);
    EXPECT_EQ(Current(combo), 0);

    ClearNotices();
    Key(VK_F4);
    ASSERT_TRUE(Dropped(combo));
    // These two moves shift only the highlight in the open list, from 0 to 2, and Esc then has to
    // undo them without reporting a change.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Current(combo), 0) << "Esc restores the selection from before the list opened";
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 0);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELENDCANCEL), 1);

    // Alt has to be down before Down is pressed and released after it, or the key would only move
    // the selection.
    KeyDown(VK_MENU);
    KeyDown(VK_DOWN);
    KeyUp(VK_DOWN);
    KeyUp(VK_MENU);
    ASSERT_TRUE(Dropped(combo)) << "Alt+Down opens the list";
    // Esc has put the selection back to 0, so one Down and Return choose item 1. The count still
    // runs from the clear before F4, so its single change belongs to this Return.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Current(combo), 1);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 1);

    ClearNotices();
    // The search starts after the current item 1 and ignores case: "c" reaches "CheckBox" at 3,
    // and a second "c" goes on to "CheckBox Pushlike" at 4.
    Type("c");
    EXPECT_EQ(Current(combo), 3) << "type-ahead finds the first item with that letter";
    Type("c");
    EXPECT_EQ(Current(combo), 4) << "the same letter again steps to the next one";
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 2);
}

TEST_F(ComboTest, ClickOutsideClosesWithoutChoosing) {
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 10, 10, 150);
    AddNumbered(combo, 20);
    SendMessage(combo, CB_SETCURSEL, 3, 0);
    ClickArrow(combo);
    ASSERT_TRUE(Dropped(combo));
    HWND list = List();
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&item));
    // Hovering row 6 first moves the highlight away from the selected row 3. If the outside click
    // accepted the highlight, the selection would come out as 6.
    MoveTo(list, item.left + 5, item.top + 3);
    Click(Parent(), 350, 250);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Current(combo), 3);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboTest, HeightsAndPlacementOfTheList) {
    // At y 240 in a dialog 300 high, a combo of 150 reaches down to 390, so the open list cannot
    // fit inside the dialog.
    HWND combo = MakeCombo(CBS_DROPDOWNLIST, 10, 240, 150);
    AddNumbered(combo, 30);
    RECT closed;
    GetWindowRect(combo, &closed);
    // Index -1 asks for the height of the field rather than of a list row.
    const LRESULT field = SendMessage(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
    EXPECT_EQ(closed.bottom - closed.top, field) << "the closed combo is one field high";
    RECT dropped{};
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 150) << "field and list together take the created height";

    // The list is a window of its own, placed on the screen: below the field where it fits, reaching past the
    // dialog if need be; above where it does not; moved onto the screen sideways.
    const SIZE screen = Host().ScreenSize();
    enum class Where { Below, Above };
    struct Case {
        const char* name;
        POINT dialog;  // where the dialog is moved first
        Where where;
    };
    // In the second case the dialog starts 262 pixels above the screen's bottom and the combo 240
    // further down, so at most 22 pixels remain from the top of the field. In the third, the
    // combo's right edge is at least 100 - 10 - 150 = -60, that is 60 pixels off the screen, and
    // the list has to move left.
    const Case cases[] = {
        {"room below on the screen, none in the dialog", {100, 100}, Where::Below},
        {"no room below on the screen", {100, int(screen.cy) - 262}, Where::Above},
        {"the dialog half off the right of the screen", {int(screen.cx) - 100, 100}, Where::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(Parent(), nullptr, c.dialog.x, c.dialog.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpUntilIdle();
        // The combo moves with its dialog, so its screen rectangle is read again for each case.
        GetWindowRect(combo, &closed);
        ClickArrow(combo);
        HWND list = List();
        ASSERT_NE(list, nullptr);
        RECT rc, parent;
        GetWindowRect(list, &rc);
        GetWindowRect(Parent(), &parent);
        if (c.where == Where::Below) {
            EXPECT_EQ(rc.top, closed.bottom) << "opens below";
            EXPECT_GT(rc.bottom, parent.bottom) << "reaches past the dialog";
        } else {
            EXPECT_EQ(rc.bottom, closed.top) << "opens above";
        }
        EXPECT_LE(rc.right, screen.cx) << "on the screen";
        // The list gets what the field leaves of the 150. It may be shorter, but not taller.
        EXPECT_LE(rc.bottom - rc.top, 150 - field);
        EXPECT_EQ(Pixel(rc.left + 1, rc.bottom - 1), RGB(0, 0, 0)) << "its frame shows on the screen";
        // Each case has to start with the list closed, since a click on the arrow of an open combo
        // would not open it.
        Key(VK_ESCAPE);
        ASSERT_FALSE(Dropped(combo));
    }
}

TEST_F(ComboTest, DropDownEditFieldTypesAndShowsTheChoice) {
    HWND combo = MakeCombo(CBS_DROPDOWN, 10, 10, 150);
    for (const char* s : {"8", "10", "12", "14"}) Add(combo, s);
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(TextOf(combo), "12");
    EXPECT_EQ(Count(WM_COMMAND, CBN_EDITCHANGE), 0) << "showing the selection is not an edit";

    // The click at x 10 falls in the edit part and gives it the focus. End then puts the caret
    // behind "12", so the typed digit makes "125".
    Click(combo, 10, 8);
    Key(VK_END);
    Type("5");
    EXPECT_EQ(TextOf(combo), "125");
    EXPECT_EQ(Count(WM_COMMAND, CBN_EDITCHANGE), 1);
    EXPECT_EQ(Count(WM_COMMAND, CBN_SETFOCUS), 1);

    // Typing has not moved the list's position from item 2, so Down goes to item 3 and its text
    // replaces "125".
    Key(VK_DOWN);
    EXPECT_EQ(Current(combo), 3);
    EXPECT_EQ(TextOf(combo), "14");
    EXPECT_EQ(Count(WM_COMMAND, CBN_SELCHANGE), 1);
}

// A choice longer than the field must show its beginning, however it was chosen; only the user's typing
// moves the view to the caret.
TEST_F(ComboTest, DropDownFieldShowsTheStartOfALongChoice) {
    HWND combo = MakeCombo(CBS_DROPDOWN, 10, 10, 150);
    const char* longer = "A face name far too long to fit in the field at all";
    Add(combo, "Short");
    Add(combo, longer);
    // The edit field is the combo's first child window, and its scroll position is what this test
    // measures.
    HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    // EM_POSFROMCHAR packs x into the low word. The cast to SHORT keeps the sign, because a
    // character scrolled out on the left has a negative x.
    auto firstCharX = [&] { return int(SHORT(LOWORD(SendMessage(edit, EM_POSFROMCHAR, 0, 0)))); };
    const int unscrolled = firstCharX();

    SendMessage(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(TextOf(combo), longer);
    EXPECT_EQ(firstCharX(), unscrolled) << "CB_SETCURSEL";

    SendMessage(combo, CB_SETCURSEL, 0, 0);
    Click(combo, 10, 8);
    Key(VK_DOWN);
    EXPECT_EQ(Current(combo), 1);
    EXPECT_EQ(firstCharX(), unscrolled) << "a choice with the arrow key in the focused field";

    // Going back to the short item makes the next choice a real change of text, so a view left
    // over from the previous step cannot pass the check.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    ClickArrow(combo);
    ASSERT_TRUE(Dropped(combo));
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Current(combo), 1);
    EXPECT_EQ(firstCharX(), unscrolled) << "a choice from the open list";

    Key(VK_END);
    Type("x");
    EXPECT_LT(firstCharX(), unscrolled) << "typing at the end brings the caret into view";
}

}  // namespace
}  // namespace controls_test
