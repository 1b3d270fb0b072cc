// Calls with handles that are NULL, stale or of the wrong kind, and absurd sizes, fail quietly.
#include "test_windows.h"

using namespace usertest;

namespace {

// Passes bad window handles and enormous rectangles to the window calls and expects a failure
// value, or simply survival, from each. One test runs the same list of calls over a destroyed, a
// foreign and a NULL handle; the other builds an oversized parent and child, paints and clicks
// them, and destroys the parent.
class HostileTest : public UserTest {};

TEST_F(HostileTest, EveryCallRefusesAStaleWindowHandleQuietly) {
    HWND stale = TopLevel(kRed);
    DestroyWindow(stale);
    // A live brush handle in a window's place: it names an existing object of another kind. It has
    // to stay alive through the loop, so it is deleted only afterwards.
    HWND foreign = reinterpret_cast<HWND>(CreateSolidBrush(kRed));
    for (HWND bad : {stale, foreign, static_cast<HWND>(nullptr)}) {
        RECT rc{1, 2, 3, 4};
        POINT pt{5, 6};
        PAINTSTRUCT ps{};
        char text[8] = "x";
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(GetWindowRect(bad, &rc));
        EXPECT_FALSE(GetClientRect(bad, &rc));
        EXPECT_FALSE(ClientToScreen(bad, &pt));
        // For NULL either answer passes; only the stale and the foreign handle must be refused.
        EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE) && bad != nullptr);
        EXPECT_EQ(BeginPaint(bad, &ps), nullptr);
        EXPECT_FALSE(SetWindowRgn(bad, nullptr, TRUE));
        EXPECT_EQ(GetWindowLongPtr(bad, GWL_STYLE), 0);
        EXPECT_EQ(SetWindowLongPtr(bad, GWLP_WNDPROC, 1), 0);
        EXPECT_EQ(GetWindowText(bad, text, sizeof text), 0);
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(SetWindowPos(bad, nullptr, 0, 0, 1, 1, 0));
        EXPECT_EQ(SetCapture(bad), nullptr);
        // SetCapture returns the previous holder, which is NULL here anyway, so this is the line
        // that shows the refused call took no capture.
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), bad ? 0u : 1u) << "a thread timer is the one thing NULL may have";
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, bad, 0};
        EXPECT_FALSE(_TrackMouseEvent(&tme));
        EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(GetParent(bad), nullptr);
        EXPECT_EQ(CreateWindowEx(0, "TestPlain", "", WS_CHILD, 0, 0, 1, 1, bad, nullptr, nullptr, nullptr), nullptr);
    }
    // Ends the thread timer that the NULL round did create.
    KillTimer(nullptr, 1);
    DeleteObject(reinterpret_cast<HBRUSH>(foreign));
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(HostileTest, AbsurdSizesAndCoordinatesAreSurvived) {
    HWND huge = TopLevel(kRed, {-100000, -100000, 2000000000, 2000000000});
    ASSERT_NE(huge, nullptr);
    RECT rc;
    GetClientRect(huge, &rc);
    // The client size is held to the largest signed 16-bit value, the most that a coordinate
    // packed into a mouse message's lParam can carry.
    EXPECT_LE(rc.right, 32767);
    HWND child = Child(huge, kBlue, {-50000, 40000, 50000, 90000});
    InvalidateRect(huge, nullptr, TRUE);
    PumpUntilIdle();
    MoveTo(640, 512);
    Click(640, 512);
    SetWindowRgn(child, CreateRectRgn(-70000, -70000, 70000, 70000), TRUE);
    PumpUntilIdle();
    EXPECT_TRUE(DestroyWindow(huge));
}

}  // namespace
