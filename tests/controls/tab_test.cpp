// The tab control: its items, the two notifications of a change and keyboard use.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives a tab control with three tabs by clicks, keys and messages, and compares the current tab
// with the notices its parent recorded. A click on another tab first sends TCN_SELCHANGING, which
// the parent can refuse, and then TCN_SELCHANGE; TCM_SETCURSEL sends neither. SetUp clears the
// notices after inserting the tabs, so each test starts with none.
class TabTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tabs = MakeChild(WC_TABCONTROL, "", 0, 10, 10, 360, 200, 301);
        for (const char* text : {"One", "Two && Three", "Four"}) Insert(text);
        ClearNotices();
    }
    // The current count is used as the index, so the tab goes to the end. The cast only satisfies
    // the structure's type, since inserting reads the text.
    void Insert(const char* text) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        const LRESULT count = SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0);
        SendMessage(tabs, TCM_INSERTITEM, WPARAM(count), reinterpret_cast<LPARAM>(&item));
    }
    RECT ItemRect(int index) const {
        RECT rc{};
        SendMessage(tabs, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    void ClickTab(int index) {
        const RECT rc = ItemRect(index);
        Click(tabs, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    LRESULT Current() const { return SendMessage(tabs, TCM_GETCURSEL, 0, 0); }

    HWND tabs = nullptr;
};

TEST_F(TabTest, ClickOnATabAsksThenTellsTheParent) {
    ClickTab(1);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Notices(),
              (std::vector<Notice>{{WM_NOTIFY, 301, TCN_SELCHANGING, 0}, {WM_NOTIFY, 301, TCN_SELCHANGE, 0}}));
    ClearNotices();
    ClickTab(1);
    EXPECT_TRUE(Notices().empty()) << "the selected tab clicked again changes nothing";
}

TEST_F(TabTest, ParentCanRefuseTheChange) {
    RefuseTabChange(true);
    ClickTab(2);
    // Tab 0 is current without having been chosen, because the first tab inserted becomes the
    // selected one.
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_NOTIFY, 301, TCN_SELCHANGING, 0}}));
}

TEST_F(TabTest, SetCurSelIsSilentAndRefusesBadIndexes) {
    // The result is the tab selected before, here 0, and -1 for an index that does not exist.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 2, 0), 0);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(TabTest, ArrowsAndCtrlTabMoveBetweenTabs) {
    // Tab 0 is already selected, so this click brings the focus for the keys without sending a
    // notice.
    ClickTab(0);
    ASSERT_EQ(GetFocus(), tabs);
    Key(VK_RIGHT);
    EXPECT_EQ(Current(), 1);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Current(), 2) << "arrows stop at the last tab";
    KeyDown(VK_CONTROL);
    Key(VK_TAB);
    EXPECT_EQ(Current(), 0) << "Ctrl+Tab wraps";
    // Ctrl is still held, so this is Ctrl+Shift+Tab: it goes backwards and wraps from tab 0 to tab
    // 2.
    KeyDown(VK_SHIFT);
    Key(VK_TAB);
    KeyUp(VK_SHIFT);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Current(), 2);
    // The four changes are 0 to 1, 1 to 2, 2 to 0 and 0 to 2; the Right key at the last tab adds
    // none.
    EXPECT_EQ(Count(WM_NOTIFY, TCN_SELCHANGE), 4);
}

TEST_F(TabTest, ItemRectsAndThePageArea) {
    HWND empty = MakeChild(WC_TABCONTROL, "", 0, 10, 220, 200, 60, 302);
    // Starting from -1 shows that the control really filled the rectangle in.
    RECT first{-1, -1, -1, -1};
    EXPECT_TRUE(SendMessage(empty, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
    EXPECT_EQ(first.left, 0) << "before any tab, item 0 names the start of the row";
    EXPECT_GT(first.bottom, 12);

    const RECT a = ItemRect(0), b = ItemRect(1);
    EXPECT_EQ(a.right, b.left);
    EXPECT_EQ(a.bottom, first.bottom) << "the row height does not depend on the items";
    // FALSE turns the control's rectangle into the page area and TRUE turns it back, so the round
    // trip must end at the top of 0 and the right of 360 it began with.
    RECT page{0, 0, 360, 200};
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    EXPECT_GT(page.top, a.bottom);
    SendMessage(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&page));
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, 360);

    char text[32];
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size includes the terminating null; the twelve characters of the text fit easily.
    item.cchTextMax = sizeof text;
    SendMessage(tabs, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Two && Three") << "the item keeps its text; only the label shows one &";
}

}  // namespace
}  // namespace controls_test
