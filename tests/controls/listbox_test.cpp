// The stand-alone list box: selection by mouse and keys, and what it tells its parent.
#include <gtest/gtest.h>

#include <cstdio>

#include "controls_fixture.h"

namespace controls_test {
namespace {

class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        list = MakeChild(WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 10, 10, 150, 120, 701);
        for (int i = 0; i < 40; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "Line %02d", i);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        ClearNotices();
    }
    LRESULT Current() const { return SendMessage(list, LB_GETCURSEL, 0, 0); }
    RECT ItemRect(int index) const {
        RECT rc{};
        SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    HWND list = nullptr;
};

TEST_F(ListBoxTest, ClickAndKeysSelectAndNotify) {
    const RECT third = ItemRect(2);
    Click(list, third.left + 10, third.top + 2);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(GetFocus(), list);
    Key(VK_DOWN);
    Key(VK_END);
    EXPECT_EQ(Current(), 39);
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30) << "the selection is scrolled into view";
    // One notice per step: the click selects 2, Down selects 3 and End selects 39.
    EXPECT_EQ(Count(WM_COMMAND, LBN_SELCHANGE), 3);
    SendMessage(list, LB_SETCURSEL, 5, 0);
    EXPECT_EQ(Count(WM_COMMAND, LBN_SELCHANGE), 3) << "LB_SETCURSEL is silent";
}

TEST_F(ListBoxTest, DeletingItemsKeepsTheSelectionOnItsItem) {
    SendMessage(list, LB_SETCURSEL, 10, 0);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 3, 0), 39);
    EXPECT_EQ(Current(), 9);
    SendMessage(list, LB_DELETESTRING, 9, 0);
    // Deleting the selected item itself leaves no selection; it does not pass to a neighbour.
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 100, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 100, 0), LB_ERR);
}

}  // namespace
}  // namespace controls_test
