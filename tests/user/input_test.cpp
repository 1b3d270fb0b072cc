// Real input through the headless host: capture, hit testing, hover and leave, double clicks, focus, keys.
#include "platform/gdi/device.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Mouse, keyboard, focus and cursor tests over one top-level window with two children. The
// top-level's client area starts at screen (100, 100), so a covers 110 to 160 both ways and b
// covers 200 to 250 across. b's class asks for double clicks, a's does not. The log is emptied
// after the windows settle, so each test counts only what its own input causes.
class InputTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        top = TopLevel(kGrey, {100, 100, 400, 300});
        a = Child(top, kRed, {10, 10, 60, 60}, 1);
        b = Child(top, kBlue, {100, 10, 150, 60}, 2, "TestDbl");
        PumpUntilIdle();
        Log().clear();
    }
    // Searches from the newest entry, whichever window it went to, and gives null when there is
    // none. The pointer leads into the log, so use it before the log changes.
    const Seen* Last(UINT message) {
        for (auto it = Log().rbegin(); it != Log().rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }
    HWND top = nullptr, a = nullptr, b = nullptr;
};

TEST_F(InputTest, MouseMessagesCarryClientPointsAndButtonFlags) {
    Press(a, 5, 7);
    const Seen* down = Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 7);
    EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    Release(a, 5, 7);
    // The flags give the buttons' state after the event, so the released button is no longer among
    // them.
    EXPECT_EQ(Last(WM_LBUTTONUP)->wParam & MK_LBUTTON, 0u);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputTest, CaptureKeepsMouseMessagesOnTheCapturingWindowOutsideIt) {
    Press(a, 5, 5);
    SetCapture(a);
    Log().clear();
    MoveTo(b, 10, 10);  // over a sibling
    MoveTo(20, 20);     // off the top-level altogether
    Release(20, 20);
    const Seen* up = Last(WM_LBUTTONUP);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(up->lParam), 20 - 110);  // negative client coordinates, as the point is left of a
    EXPECT_EQ(Count(b, WM_MOUSEMOVE), 0);
    // One for each MoveTo; Release adds none, because the pointer is already at (20, 20).
    EXPECT_EQ(Count(a, WM_MOUSEMOVE), 2);
    ReleaseCapture();
    EXPECT_EQ(Count(a, WM_CAPTURECHANGED), 1);
    MoveTo(b, 10, 10);
    EXPECT_EQ(Count(b, WM_MOUSEMOVE), 1);
}

// HTTRANSPARENT makes the hit test go on to the windows below; other messages are recorded as
// usual.
LRESULT CALLBACK TransparentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) return HTTRANSPARENT;
    return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(InputTest, WindowFromPointSkipsHiddenDisabledAndCutAwayWindows) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TransparentProc;
    wc.lpszClassName = "Transparent";
    RegisterClass(&wc);
    HWND hidden = Child(top, kGreen, {200, 10, 250, 60}, 3, "TestPlain", WS_CHILD);
    HWND disabled = Child(top, kGreen, {200, 100, 250, 150}, 4, "TestPlain", WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND shaped = Child(top, kGreen, {10, 100, 60, 150}, 5);
    // The region is in the window's own coordinates and keeps the left half, 10 to 35 in top's, so
    // x = 15 hits and x = 50 misses. The system owns the region after the call, so it isn't
    // deleted here.
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 25, 50), TRUE);
    // A frame drawn over other controls, as a group box is, lets the mouse through.
    HWND frame = Child(top, kGreen, {90, 0, 160, 70}, 6, "Transparent");
    // Has to lie above b, or the point over b would reach b without passing the frame.
    SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Covers (200, 100) to (210, 110) in top, so (202, 102) shows that the search doesn't go into
    // a disabled window, even for an enabled child.
    HWND inner = Child(disabled, kBlue, {0, 0, 10, 10}, 7);

    struct Case {
        const char* what;
        POINT client;
        HWND expected;
    } cases[] = {
        {"a plain child", {20, 20}, a},
        {"a hidden child", {210, 20}, top},
        {"a disabled child", {210, 120}, top},
        {"the child of a disabled child", {202, 102}, top},
        {"inside a window's shape", {15, 120}, shaped},
        {"cut away from the shape", {50, 120}, top},
        {"through a transparent frame", {110, 20}, b},
        {"a transparent frame's own area", {95, 65}, top},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowFromPoint(ToScreen(top, c.client.x, c.client.y)), c.expected) << c.what;
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), nullptr);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{210, 20}), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{210, 20}, CWP_ALL), hidden);
    (void)inner;
}

TEST_F(InputTest, ADisabledWindowTakesNoInput) {
    EnableWindow(a, FALSE);
    Click(a, 5, 5);
    EXPECT_EQ(Count(a, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(top, WM_LBUTTONDOWN), 1);  // its parent gets the click
    // b stays enabled itself; its disabled parent is enough to keep the click from both.
    EnableWindow(top, FALSE);
    Log().clear();
    Click(b, 5, 5);
    EXPECT_TRUE(Log().empty() || Count(b, WM_LBUTTONDOWN) + Count(top, WM_LBUTTONDOWN) == 0);
}

void Track(HWND hwnd, DWORD flags, DWORD hoverTime = HOVER_DEFAULT) {
    TRACKMOUSEEVENT tme{sizeof tme, flags, hwnd, hoverTime};
    ASSERT_TRUE(_TrackMouseEvent(&tme));
}

TEST_F(InputTest, HoverComesOnceAfterTheMouseRestsAndLeaveOnceWhenItGoes) {
    MoveTo(a, 5, 5);
    Track(a, TME_HOVER | TME_LEAVE);
    // The default wait is 400 ms: nothing at 399, and the last millisecond brings the notice, as
    // the one-pixel move didn't restart it.
    Advance(399);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 0);
    MoveTo(a, 6, 6);  // within the hover rectangle: the wait goes on
    Advance(1);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 1);
    EXPECT_EQ(GET_X_LPARAM(Last(WM_MOUSEHOVER)->lParam), 6);
    Advance(2000);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 1);  // once per request
    MoveTo(b, 5, 5);
    // Still on b: the leave was sent by the move before, which used the request up.
    MoveTo(b, 6, 5);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);
    MoveTo(a, 5, 5);
    MoveTo(b, 5, 5);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);  // no request, no notice
}

// Hover tracking asks which window is under the pointer again only when the pointer or the windows change,
// so each change of the windows under a pointer at rest must end the request.
TEST_F(InputTest, LeaveComesWhenTheWindowsChangeUnderAPointerAtRest) {
    const struct {
        const char* change;
        void (*apply)(HWND tracked, HWND top);
    } cases[] = {
        {"hidden", [](HWND w, HWND) { ShowWindow(w, SW_HIDE); }},
        {"moved away", [](HWND w, HWND) { SetWindowPos(w, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"disabled", [](HWND w, HWND) { EnableWindow(w, FALSE); }},
        {"shaped away", [](HWND w, HWND) { SetWindowRgn(w, CreateRectRgn(20, 20, 50, 50), FALSE); }},
        {"covered by a new sibling",
         [](HWND, HWND top) {
             // Spans 0 to 100 and so hides the tracked window at 10 to 60. It is left in place;
             // the next round raises its own window above it.
             HWND cover = CreateWindowEx(0, "TestPlain", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, nullptr,
                                         nullptr, nullptr);
             SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         }},
        {"destroyed", [](HWND w, HWND) { DestroyWindow(w); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        HWND tracked = Child(top, kRed, {10, 10, 60, 60}, 7);
        // Raised above a, which has the same rectangle, so that the pointer meets this window.
        SetWindowPos(tracked, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        MoveTo(tracked, 5, 5);
        Track(tracked, TME_LEAVE);
        PumpUntilIdle();
        Log().clear();
        c.apply(tracked, top);
        PumpUntilIdle();
        // The leave is counted only where the window survives; the destroyed case rests on the
        // query below.
        if (IsWindow(tracked)) {
            EXPECT_EQ(Count(tracked, WM_MOUSELEAVE), 1);
            DestroyWindow(tracked);
        }
        TRACKMOUSEEVENT query{sizeof query, TME_QUERY, nullptr, 0};
        ASSERT_TRUE(_TrackMouseEvent(&query));
        EXPECT_NE(query.hwndTrack, tracked) << "the request outlived the window under the pointer";
    }
}

TEST_F(InputTest, MovingBeyondTheHoverRectangleRestartsTheWait) {
    MoveTo(a, 5, 5);
    Track(a, TME_HOVER, 100);
    Advance(90);
    MoveTo(a, 15, 5);
    // The 10-pixel move at 90 ms starts the 100 ms again, so the notice is due at 190: none at
    // 180, one after 10 more.
    Advance(90);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 0);
    Advance(10);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 1);
}

TEST_F(InputTest, ACancelledRequestSendsNothing) {
    MoveTo(a, 5, 5);
    Track(a, TME_HOVER | TME_LEAVE, 1);
    // Cancelled before the clock moves, so even a 1 ms hover hasn't come due.
    Track(a, TME_CANCEL | TME_HOVER | TME_LEAVE);
    Advance(500);
    MoveTo(b, 5, 5);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 0);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 0);
    // Cancelling only the leave keeps the hover.
    MoveTo(a, 5, 5);
    Track(a, TME_HOVER | TME_LEAVE, 1);
    Track(a, TME_CANCEL | TME_LEAVE);
    Advance(5);
    MoveTo(b, 5, 5);
    EXPECT_EQ(Count(a, WM_MOUSEHOVER), 1);
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 0);
    // A request of the wrong size is refused.
    TRACKMOUSEEVENT bad{sizeof bad - 4, TME_LEAVE, a, 0};
    EXPECT_FALSE(_TrackMouseEvent(&bad));
}

TEST_F(InputTest, CaptureTakenByAnotherWindowEndsTheLeaveRequest) {
    MoveTo(a, 5, 5);
    Track(a, TME_LEAVE);
    // The pointer hasn't moved and still lies over a; the capture alone ends the request.
    SetCapture(b);
    PumpUntilIdle();
    EXPECT_EQ(Count(a, WM_MOUSELEAVE), 1);
    ReleaseCapture();
}

TEST_F(InputTest, DoubleClicksGoOnlyToClassesThatAskForThem) {
    DoubleClick(b, 5, 5);
    EXPECT_EQ(Count(b, WM_LBUTTONDOWN), 1);
    // The second press comes as the double click instead of a button down, so b counts one of each
    // and a, below, counts two downs.
    EXPECT_EQ(Count(b, WM_LBUTTONDBLCLK), 1);
    DoubleClick(a, 5, 5);
    EXPECT_EQ(Count(a, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(Count(a, WM_LBUTTONDBLCLK), 0);
}

TEST_F(InputTest, ClicksTooSlowOrTooFarApartAreNotADoubleClick) {
    Click(b, 5, 5);
    Advance(GetDoubleClickTime() + 1);
    Click(b, 5, 5);
    // Lands a full double-click width away, so it counts as a first click again, as the late one
    // before it did.
    Click(b, 5 + GetSystemMetrics(SM_CXDOUBLECLK), 5);
    EXPECT_EQ(Count(b, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(Count(b, WM_LBUTTONDOWN), 3);
    // A third quick click starts a new pair.
    Click(b, 5, 5);
    Click(b, 5, 5);
    Click(b, 5, 5);
    // Of the last three, the first is too far from the click before it to pair, the second
    // completes the pair and the third opens a new one.
    EXPECT_EQ(Count(b, WM_LBUTTONDBLCLK), 1);
}

TEST_F(InputTest, TheDesktopsDoubleClickTimeHoldsWhereItChoseOne) {
    EXPECT_EQ(GetDoubleClickTime(), 500u) << "no settings manager: the classic half second";
    host::DesktopTimings quick;
    quick.doubleClickMs = 200;
    Host().SetTimings(quick);
    EXPECT_EQ(GetDoubleClickTime(), 200u);
    Click(b, 5, 5);
    Advance(300);  // a double click at the classic time, too slow at the desktop's
    Click(b, 5, 5);
    EXPECT_EQ(Count(b, WM_LBUTTONDBLCLK), 0);
    // Leaves the earlier clicks too far back to pair with the next one; the two after it are 150
    // ms apart, within the 200.
    Advance(1000);
    Click(b, 5, 5);
    Advance(150);
    Click(b, 5, 5);
    EXPECT_EQ(Count(b, WM_LBUTTONDBLCLK), 1);
}

TEST_F(InputTest, FocusMovesWithKillBeforeSetAndAClickDoesNotMoveIt) {
    SetFocus(a);
    Log().clear();
    Click(b, 5, 5);
    EXPECT_EQ(GetFocus(), a);
    SetFocus(b);
    std::vector<std::tuple<HWND, UINT, WPARAM>> order;
    for (const Seen& s : Log())
        if (s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS) order.emplace_back(s.hwnd, s.message, s.wParam);
    // Each message names the other window in wParam: the one gaining the focus for the kill, the
    // one losing it for the set.
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {{a, WM_KILLFOCUS, WPARAM(b)},
                                                                  {b, WM_SETFOCUS, WPARAM(a)}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(InputTest, KeysGoToTheFocusWithRepeatBitsAndTextAsCodePoints) {
    SetFocus(a);
    Log().clear();
    KeyDown(VK_SPACE, 3);
    EXPECT_LT(GetKeyState(VK_SPACE), 0);
    KeyUp(VK_SPACE);
    std::vector<LPARAM> bits;
    for (const Seen& s : Log())
        if (s.hwnd == a && (s.message == WM_KEYDOWN || s.message == WM_KEYUP)) bits.push_back(s.lParam & 0xC000FFFF);
    // The mask keeps the repeat count in the low word, bit 30 (key was down before) and bit 31
    // (release), and drops the scan code. Three presses and a release give 1, 0x40000001 twice and
    // 0xC0000001.
    const std::vector<LPARAM> expected = {1, 0x40000001, 0x40000001, LPARAM(0xC0000001u)};
    EXPECT_EQ(bits, expected);
    Type("a\xC3\xA9");  // "aé"
    std::vector<WPARAM> chars;
    for (const Seen& s : Log())
        if (s.hwnd == a && s.message == WM_CHAR) chars.push_back(s.wParam);
    // The two bytes C3 A9 arrive as one character, 0xE9.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 0xE9}));
}

TEST_F(InputTest, AltTurnsKeysIntoSystemKeysAndLettersIntoSystemCharacters) {
    SetFocus(a);
    KeyDown(VK_MENU);
    KeyDown('O');
    KeyUp('O');
    KeyUp(VK_MENU);
    // Alt's own press is a system key too, so it counts along with the O.
    EXPECT_EQ(Count(a, WM_SYSKEYDOWN), 2);
    for (const Seen& s : Log()) {
        if (s.message == WM_SYSKEYDOWN) {
            EXPECT_EQ(s.lParam & (LPARAM(1) << 30), 0) << "a first press has no previous state";
        }
    }
    EXPECT_EQ(Count(a, WM_KEYDOWN), 0);
    ASSERT_NE(Last(WM_SYSCHAR), nullptr);
    EXPECT_EQ(Last(WM_SYSCHAR)->wParam, WPARAM('o'));
}

// The host reports Alt and a letter as text too; typed into the control a mnemonic had just focused, Alt+E
// on a label put an "e" into the edit it names.
TEST_F(InputTest, TextTypedWithAltHeldIsNoCharacter) {
    SetFocus(a);
    Log().clear();
    KeyDown(VK_MENU);
    Type("e");
    KeyUp(VK_MENU);
    Type("f");
    // Collected from every window, so the e may not turn up elsewhere either; the f shows that
    // text works again once Alt is up.
    std::vector<WPARAM> chars;
    for (const Seen& s : Log())
        if (s.message == WM_CHAR) chars.push_back(s.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'f'}));
}

TEST_F(InputTest, TheWindowUnderTheMouseSetsTheCursorAfterItsParentDeclines) {
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    SetClassLongPtr(a, GCLP_HCURSOR, LONG_PTR(hand));
    MoveTo(a, 5, 5);
    EXPECT_EQ(GetCursor(), hand);
    const Seen* setCursor = Last(WM_SETCURSOR);
    ASSERT_NE(setCursor, nullptr);
    // The low word holds the hit-test result, the high word the mouse message that raised the
    // question.
    EXPECT_EQ(LOWORD(DWORD_PTR(setCursor->lParam)), HTCLIENT);
    EXPECT_EQ(HIWORD(DWORD_PTR(setCursor->lParam)), WM_MOUSEMOVE);
    EXPECT_EQ(Count(top, WM_SETCURSOR), 1);  // asked first, through the default processing
}

TEST_F(InputTest, ADestroyedCursorLeavesTheHostAndTheScreen) {
    gdi::IconImage image;
    image.width = image.height = 2;
    image.argb.assign(4, 0xFF000000u);
    image.isCursor = true;
    const std::size_t before = Host().CreatedCursorCount();
    for (int round = 0; round < 3; ++round) {
        HCURSOR own = gdi::CreateIconFromImage(image);
        SetCursor(own);
        const host::CursorId shown = Host().CurrentCursor();
        EXPECT_EQ(Host().CreatedCursorCount(), before + 1);
        EXPECT_TRUE(DestroyCursor(own));
        EXPECT_NE(Host().CurrentCursor(), shown) << "the host still shows a destroyed cursor";
        EXPECT_EQ(Host().CreatedCursorCount(), before) << "the host keeps a copy of a destroyed cursor";
        // The handle is dead after the first call, so a second destroy fails.
        EXPECT_FALSE(DestroyCursor(own));
    }
}

TEST_F(InputTest, TheWheelGoesToTheFocusAndBubblesToItsParent) {
    SetFocus(a);
    Log().clear();
    // The point lies over b, so that a can only have got the message through the focus.
    Wheel(ToScreen(b, 5, 5).x, ToScreen(b, 5, 5).y, -120);
    ASSERT_NE(Last(WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(Count(a, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(Count(top, WM_MOUSEWHEEL), 1);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Last(WM_MOUSEWHEEL)->wParam), -120);
}

TEST_F(InputTest, ARightClickAsksForAContextMenuThatBubblesUp) {
    RightClick(a, 5, 6);
    ASSERT_EQ(Count(a, WM_CONTEXTMENU), 1);
    EXPECT_EQ(Count(top, WM_CONTEXTMENU), 1);
    const Seen* menu = Last(WM_CONTEXTMENU);
    // wParam names the window clicked, and passing the message up must not change it.
    EXPECT_EQ(menu->wParam, WPARAM(a));
    EXPECT_EQ(GET_X_LPARAM(menu->lParam), ToScreen(a, 5, 6).x);  // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(menu->lParam), ToScreen(a, 5, 6).y);
}

TEST_F(InputTest, TheCloseButtonClosesAndDestroysAHostWindow) {
    host::Event e;
    e.kind = host::Event::Kind::CloseWindow;
    e.window = user::HostWindowOf(top);
    Host().QueueEvent(e);
    PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_CLOSE), 1);
    // WM_CLOSE's default handling destroys the window, and the host loses its only one.
    EXPECT_FALSE(IsWindow(top));
    EXPECT_TRUE(Host().Windows().empty());
}

}  // namespace
