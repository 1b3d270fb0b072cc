// The trackbar driven by mouse, keys and wheel; its range and position rules.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives a trackbar with simulated mouse, key and wheel input and checks both the position it
// reaches and the notices it sends. Each test starts from the control SetUp creates, with id 201,
// position 0 and a range of 0 to 100. Thumb() supplies the client points to press, Pos() asks the
// control for its value, and Codes() keeps just the WM_HSCROLL codes in order of arrival.
class TrackbarTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        bar = MakeChild(TRACKBAR_CLASS, "", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 10, 10, 200, 24, 201);
    }
    RECT Thumb() const {
        RECT rc{};
        SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc;
    }
    LRESULT Pos() const { return SendMessage(bar, TBM_GETPOS, 0, 0); }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Notice& n : Notices())
            if (n.message == WM_HSCROLL) codes.push_back(n.code);
        return codes;
    }

    HWND bar = nullptr;
};

TEST_F(TrackbarTest, ThumbDraggedToTheEndReportsTheRangeMaximum) {
    const RECT thumb = Thumb();
    const int y = (thumb.top + thumb.bottom) / 2;
    Press(bar, (thumb.left + thumb.right) / 2, y);
    EXPECT_EQ(Pos(), 0) << "a press on the thumb does not move it";
    MoveTo(bar, 100, y);
    const LRESULT middle = Pos();
    EXPECT_GT(middle, 30);
    EXPECT_LT(middle, 70);
    MoveTo(bar, 400, y);  // far beyond the end
    Release(bar, 400, y);
    EXPECT_EQ(Pos(), 100);
    ASSERT_GE(Notices().size(), 3u);
    EXPECT_EQ(Notices()[Notices().size() - 2], (Notice{WM_HSCROLL, 201, TB_THUMBPOSITION, 100}));
    EXPECT_EQ(Notices().back().code, TB_ENDTRACK);
    EXPECT_EQ(Count(WM_HSCROLL, TB_THUMBTRACK), 2);
    EXPECT_EQ(GetFocus(), bar);
}

TEST_F(TrackbarTest, RangeChangesClampThePosition) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LONG min, max, pos;
    } cases[] = {
        {"narrower range", TBM_SETRANGE, FALSE, MAKELPARAM(0, 50), 0, 50, 50},
        {"negative range keeps 50", TBM_SETRANGE, TRUE, MAKELPARAM(-400, 400), -400, 400, 50},
        {"minimum above the position", TBM_SETRANGEMIN, TRUE, 60, 60, 400, 60},
        {"maximum below the position", TBM_SETRANGEMAX, TRUE, 55, 55, 55, 55},
        {"position beyond the range", TBM_SETPOS, TRUE, 1000, 55, 55, 55},
    };
    SendMessage(bar, TBM_SETPOS, TRUE, 80);
    // The cases build on each other. From 80, the range 0 to 50 pulls the position to 50, and
    // widening it does not bring 80 back. A minimum of 60 lifts it to 60. A maximum of 55 then
    // drags the minimum and the position down with it, leaving a one-value range that even 1000
    // cannot leave.
    for (const Case& c : cases) {
        SendMessage(bar, c.message, c.wParam, c.lParam);
        EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMIN, 0, 0), c.min) << c.what;
        EXPECT_EQ(SendMessage(bar, TBM_GETRANGEMAX, 0, 0), c.max) << c.what;
        EXPECT_EQ(Pos(), c.pos) << c.what;
    }
    EXPECT_TRUE(Notices().empty()) << "nothing set by a message is reported";
}

TEST_F(TrackbarTest, PressInTheChannelPagesTowardsThePointWhileHeld) {
    const RECT thumb = Thumb();
    const int y = (thumb.top + thumb.bottom) / 2;
    Press(bar, 120, y);  // where the thumb sits at 60
    EXPECT_EQ(Pos(), 20) << "the default page is a fifth of the range";
    Advance(400);
    EXPECT_EQ(Pos(), 40);
    // The single step from 40 to 60 puts the thumb under the pointer. The codes below hold three
    // pages in all, so the rest of the wait sends no notices either.
    Advance(1000);
    EXPECT_EQ(Pos(), 60) << "paging stops once the thumb reaches the pointer";
    Release(bar, 120, y);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TB_PAGEDOWN, TB_PAGEDOWN, TB_PAGEDOWN, TB_ENDTRACK}));
}

TEST_F(TrackbarTest, KeysAndWheelMoveByLinePageAndToTheEnds) {
    SetFocus(bar);
    SendMessage(bar, TBM_SETPOS, TRUE, 50);
    struct Case {
        int key;
        LRESULT pos;
        UINT code;
    } cases[] = {{VK_RIGHT, 51, TB_LINEDOWN}, {VK_LEFT, 50, TB_LINEUP},  {VK_DOWN, 51, TB_LINEDOWN},
                 {VK_NEXT, 71, TB_PAGEDOWN},  {VK_PRIOR, 51, TB_PAGEUP}, {VK_END, 100, TB_BOTTOM},
                 {VK_HOME, 0, TB_TOP},        {VK_LEFT, 0, TB_LINEUP}};
    // Positions carry over from row to row. The last row presses left at 0: nothing moves, yet the
    // code and the end of tracking are still reported.
    for (const Case& c : cases) {
        ClearNotices();
        Key(c.key);
        EXPECT_EQ(Pos(), c.pos) << "key " << c.key;
        EXPECT_EQ(Codes(), (std::vector<UINT>{c.code, TB_ENDTRACK})) << "key " << c.key;
    }
    RECT rc;
    GetWindowRect(bar, &rc);
    // Wheel takes screen coordinates. From 0, two notches towards the user add one line each.
    Wheel(rc.left + 50, rc.top + 5, -2 * int(WHEEL_DELTA));
    EXPECT_EQ(Pos(), 2);
}

// A subclass that reads the position around the default handling, as a notifying slider does.
WNDPROC originalProc = nullptr;
std::vector<std::pair<UINT, LRESULT>> seen;

// Sending TBM_GETPOS from here re-enters this procedure, but that message matches neither test, so
// it goes straight to originalProc and the recursion ends.
LRESULT CALLBACK ReadingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        seen.push_back({message, SendMessage(hwnd, TBM_GETPOS, 0, 0)});
    const LRESULT result = CallWindowProc(originalProc, hwnd, message, wParam, lParam);
    if (message == WM_KEYDOWN) seen.push_back({message, SendMessage(hwnd, TBM_GETPOS, 0, 0)});
    return result;
}

TEST_F(TrackbarTest, PositionIsCurrentAroundTheDefaultHandling) {
    seen.clear();
    originalProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReadingProc)));
    const RECT thumb = Thumb();
    const int y = (thumb.top + thumb.bottom) / 2;
    // The press pages once, from 0 to 20, and gives the bar the focus Key needs. No time is
    // advanced, so no repeat adds another page.
    Press(bar, 180, y);
    Release(bar, 180, y);
    Key(VK_RIGHT);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, LRESULT>>{{WM_LBUTTONDOWN, 0}, {WM_LBUTTONUP, 20}, {WM_KEYDOWN, 21}}))
        << "before a press: the old position; before the release and after a key: the new one";
    // The checks above are EXPECTs, so a failure still reaches this line and the subclass is
    // removed.
    SetWindowLongPtr(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc));
}

TEST_F(TrackbarTest, FocusShowsADottedFrame) {
    const COLORREF before = ClientPixel(bar, 1, 5);
    SetFocus(bar);
    PumpUntilIdle();
    EXPECT_NE(ClientPixel(bar, 1, 5), before);
    SetFocus(nullptr);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(bar, 1, 5), before);
}

}  // namespace
}  // namespace controls_test
