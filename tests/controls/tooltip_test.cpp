// The tooltip learning of the mouse through relayed messages only.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives a tooltip by relaying mouse messages to it and moving the time forward, then checks
// whether, where and in which colours it shows. Relay moves the pointer, passes the message on and
// pumps; Advance then lets the tip's wait of one double-click time run out, and Shown reads the
// result. The relayed move has to come before the Advance, because it starts the wait. Relay names
// the fixture's own tool, so tests with another tool build the message themselves.
class TooltipTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        tool = MakeChild("ControlsTestParent", "", 0, 20, 20, 120, 60, 501);
        tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, tool, nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
        TTTOOLINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = tool;
        info.uId = 0;
        info.lpszText = const_cast<char*>("Hello there");
        ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
        SendMessage(tip, TTM_ACTIVATE, TRUE, 0);
    }
    // The pointer goes there, and the tool's owner relays the message, as the button does.
    void Relay(UINT message, int x, int y) {
        // Only a move changes the pointer's position; a press is relayed with the pointer left
        // where it is.
        if (message == WM_MOUSEMOVE) MoveTo(tool, x, y);
        MSG msg{tool, message, 0, MAKELPARAM(x, y), 0, {x, y}};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        PumpUntilIdle();
    }
    // A tool is known by its hwnd and uId together. The uId stays 0 here, as in SetUp, so the
    // update reaches the same tool.
    void SetText(const char* text) {
        TTTOOLINFO info{};
        info.cbSize = sizeof info;
        info.hwnd = tool;
        info.lpszText = const_cast<char*>(text);
        SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
    }
    bool Shown() const { return IsWindowVisible(tip) != FALSE; }

    HWND tool = nullptr;
    HWND tip = nullptr;
};

TEST_F(TooltipTest, ShowsAfterTheMouseRestsAndHidesOnAPress) {
    Relay(WM_MOUSEMOVE, 10, 10);
    // One millisecond short of the wait, then the last one, which pins the delay to exactly the
    // double-click time.
    Advance(GetDoubleClickTime() - 1);
    EXPECT_FALSE(Shown());
    Advance(1);
    ASSERT_TRUE(Shown());
    RECT rc;
    GetWindowRect(tip, &rc);
    // The relayed position is in the tool's client area, while the tip's rectangle is in screen
    // coordinates, so it is converted before comparing.
    POINT cursor{10, 10};
    ClientToScreen(tool, &cursor);
    EXPECT_GE(rc.left, cursor.x);
    EXPECT_GT(rc.top, cursor.y) << "below the pointer";

    Relay(WM_LBUTTONDOWN, 10, 10);
    EXPECT_FALSE(Shown());
    Relay(WM_MOUSEMOVE, 12, 12);
    Advance(2000);
    EXPECT_FALSE(Shown()) << "after a press the tip waits for the mouse to leave the tool";
}

TEST_F(TooltipTest, WaitsForTheMouseToRestAndPopsByItself) {
    Relay(WM_MOUSEMOVE, 10, 10);
    Advance(300);
    Relay(WM_MOUSEMOVE, 15, 10);
    // 600 ms have passed since the first move but only 300 since the second. The tip is still
    // hidden here and shows by 500 ms after the second move, so the second one is what counts.
    Advance(300);
    EXPECT_FALSE(Shown()) << "each move starts the wait again";
    Advance(200);
    EXPECT_TRUE(Shown());
    // The tip stays up for ten double-click times by default and then hides without any mouse
    // message.
    Advance(10 * GetDoubleClickTime());
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, LeavingTheToolHides) {
    Relay(WM_MOUSEMOVE, 10, 10);
    Advance(GetDoubleClickTime());
    ASSERT_TRUE(Shown());
    Relay(WM_MOUSEMOVE, 500, 10);  // outside the tool's client area, still relayed (capture)
    EXPECT_FALSE(Shown());

    Relay(WM_MOUSEMOVE, 10, 10);
    Advance(GetDoubleClickTime());
    ASSERT_TRUE(Shown());
    MoveTo(Parent(), 300, 250);  // the tool's window hears nothing of this, so nothing is relayed
    // No message reaches the tip in this time, so it must look for the pointer itself within these
    // 200 ms.
    Advance(200);
    EXPECT_FALSE(Shown()) << "the tip notices by itself that the pointer has gone";
}

TEST_F(TooltipTest, EmptyTextShowsNothingUntilATextArrives) {
    SetText("");
    Relay(WM_MOUSEMOVE, 10, 10);
    Advance(GetDoubleClickTime());
    EXPECT_FALSE(Shown());
    SetText("Now");
    // A new move follows the text, and the tip shows once the wait after it has run out.
    Relay(WM_MOUSEMOVE, 11, 10);
    Advance(GetDoubleClickTime());
    EXPECT_TRUE(Shown());
}

TEST_F(TooltipTest, DrawsInItsColoursWithABlackFrame) {
    SendMessage(tip, TTM_SETTIPBKCOLOR, RGB(10, 200, 30), 0);
    SendMessage(tip, TTM_SETTIPTEXTCOLOR, RGB(250, 0, 0), 0);
    Relay(WM_MOUSEMOVE, 10, 10);
    Advance(GetDoubleClickTime());
    ASSERT_TRUE(Shown());
    RECT rc;
    GetWindowRect(tip, &rc);
    EXPECT_EQ(Pixel(rc.left, rc.top), RGB(0, 0, 0));
    // The right and bottom of a window rectangle are exclusive, so the last pixel is one less in
    // each direction.
    EXPECT_EQ(Pixel(rc.right - 1, rc.bottom - 1), RGB(0, 0, 0));
    // One pixel in from the corner is already background, so the frame is a single pixel thick
    // there.
    EXPECT_EQ(Pixel(rc.left + 1, rc.top + 1), RGB(10, 200, 30));
    bool textSeen = false;
    // Red tells the text apart: the frame has 0, the background 10 and the text 250. The search
    // ends at the first pixel above 200.
    for (int x = rc.left; x < rc.right && !textSeen; ++x)
        for (int y = rc.top; y < rc.bottom && !textSeen; ++y) textSeen = GetRValue(Pixel(x, y)) > 200;
    EXPECT_TRUE(textSeen) << "the text is drawn in the tip's text colour";
}

TEST_F(TooltipTest, ToolNamedByItsWindowHandle) {
    HWND child = MakeChild("ControlsTestParent", "", 0, 200, 20, 60, 40, 503);
    TTTOOLINFO info{};
    info.cbSize = sizeof info;
    // With this flag uId holds the tool's window handle, and hwnd is the window that contains it.
    // The relayed message then names the child itself.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = Parent();
    info.uId = reinterpret_cast<UINT_PTR>(child);
    info.lpszText = const_cast<char*>("Child");
    SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    MoveTo(child, 5, 5);
    MSG msg{child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {5, 5}};
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    Advance(GetDoubleClickTime());
    EXPECT_TRUE(Shown());
}

TEST_F(TooltipTest, ALongTipIsAWindowOfItsOwnThatReachesPastItsDialogAndStaysOnTheScreen) {
    // The sentence is 27 characters with its space, so six copies make 162, which are cut to 150
    // below.
    std::string text;
    while (text.size() < 150) text += "A tip that goes on and on. ";
    text.resize(150);
    const SIZE screen = Host().ScreenSize();
    struct Case {
        const char* name;
        POINT dialog;  // where the dialog is moved first
        bool reachesPastDialog;
    };
    // In the second case the dialog starts 400 by 300 pixels before the screen's bottom right
    // corner. The tool at 380, 280 is then close to both edges, and the tip has to be placed so
    // that it still fits.
    const Case cases[] = {
        {"near the corner of the dialog", {100, 100}, true},
        {"the dialog at the bottom right of the screen", {int(screen.cx) - 400, int(screen.cy) - 300}, false},
    };
    HWND corner = MakeChild("ControlsTestParent", "", 0, 380, 280, 20, 20, 502);
    TTTOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = corner;
    info.lpszText = const_cast<char*>(text.c_str());
    SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(Parent(), nullptr, c.dialog.x, c.dialog.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpUntilIdle();
        MoveTo(corner, 15, 15);
        MSG msg{corner, WM_MOUSEMOVE, 0, MAKELPARAM(15, 15), 0, {15, 15}};
        SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        Advance(GetDoubleClickTime());
        ASSERT_TRUE(Shown());
        // Zero would mean that the tip has no host window; the checks below need one of the
        // tooltip kind, last in the host's list.
        const unsigned tipHost = user::HostWindowOf(tip);
        ASSERT_NE(tipHost, 0u);
        EXPECT_EQ(Host().Kind(tipHost), host::WindowKind::Tooltip);
        EXPECT_EQ(Host().Windows().back(), tipHost) << "above the dialog";
        RECT rc, parent;
        GetWindowRect(tip, &rc);
        GetWindowRect(Parent(), &parent);
        EXPECT_GT(rc.right - rc.left, 400) << "the whole text is in the tip";
        EXPECT_GE(rc.left, 0);
        EXPECT_LE(rc.right, screen.cx);
        EXPECT_LE(rc.bottom, screen.cy);
        // Only the first case requires the tip to pass the dialog's right edge; for the second
        // nothing is checked about it.
        if (c.reachesPastDialog) {
            EXPECT_GT(rc.right, parent.right);
        }
        // Three pixels from the right and two from the top is inside the frame. A tip cut off
        // before its right end would show another colour here.
        EXPECT_EQ(Pixel(rc.right - 3, rc.top + 2), GetSysColor(COLOR_INFOBK)) << "its far end shows on the screen";
        Relay(WM_MOUSEMOVE, 5, 5);  // away to the first tool: the long tip goes
        // Hides whatever tip is up, so the next case starts with none and has to wait for its own.
        SendMessage(tip, TTM_POP, 0, 0);
        PumpUntilIdle();
    }
}

}  // namespace
}  // namespace controls_test
