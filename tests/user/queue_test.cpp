// The order in which the queue hands out messages, and loops nested inside a handler.
#include "test_windows.h"

using namespace usertest;

namespace {

class QueueTest : public UserTest {};

LRESULT CALLBACK OrderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER || message == WM_USER + 1 || message == WM_USER + 2 || message == WM_TIMER ||
        message == WM_PAINT)
        Log().push_back(Seen{hwnd, message, wParam, lParam});
    if (message == WM_USER) {
        // Everything queued from inside a handler waits until the handler is done, in its own class order.
        InvalidateRect(hwnd, nullptr, TRUE);
        PostMessage(hwnd, WM_USER + 1, 0, 0);
        SendMessage(hwnd, WM_USER + 2, 0, 0);
        PostMessage(hwnd, WM_USER + 1, 1, 0);
        return 0;
    }
    if (message == WM_TIMER) KillTimer(hwnd, wParam);
    return message == WM_USER + 2 ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(QueueTest, SentRunsAtOncePostedFollowInOrderThenPaintThenTimer) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OrderProc;
    wc.lpszClassName = "Order";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND hwnd = CreateWindowEx(0, "Order", "", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
    PumpUntilIdle();
    Log().clear();
    // The timer is long due when the message arrives; it must still wait for everything else.
    SetTimer(hwnd, 7, 10, nullptr);
    Host().AdvanceClock(100);
    PostMessage(hwnd, WM_USER, 0, 0);
    PumpUntilIdle();

    std::vector<std::pair<UINT, WPARAM>> order;
    for (const Seen& s : Log()) order.emplace_back(s.message, s.wParam);
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_USER, 0},     {WM_USER + 2, 0}, {WM_USER + 1, 0},
                                                           {WM_USER + 1, 1}, {WM_PAINT, 0},    {WM_TIMER, 7}};
    EXPECT_EQ(order, expected);
}

TEST_F(QueueTest, ANestedLoopPumpsTheSameQueueAndLeavesTheQuitForItsOwner) {
    HWND hwnd = TopLevel(kRed);
    PumpUntilIdle();
    Log().clear();
    PostMessage(hwnd, WM_USER + 5, 0, 0);
    RunWhenModalIdle([&] { PostQuitMessage(3); });
    // A modal loop of our own, like a dialog's, running inside the test.
    MSG m;
    BOOL got;
    while ((got = GetMessage(&m, nullptr, 0, 0)) > 0) DispatchMessage(&m);
    EXPECT_EQ(got, FALSE);  // the quit ends the loop
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(Count(hwnd, WM_USER + 5), 1);
    // The quit went to the loop that took it: none is left over, and the queue goes on.
    MSG left;
    EXPECT_FALSE(PeekMessage(&left, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    PostMessage(hwnd, WM_USER + 6, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(Count(hwnd, WM_USER + 6), 1);
}

TEST_F(QueueTest, MessagesForADestroyedWindowAreDroppedAndItsHandleGoesStale) {
    HWND hwnd = TopLevel(kRed);
    PostMessage(hwnd, WM_USER + 9, 0, 0);
    ASSERT_TRUE(DestroyWindow(hwnd));
    PumpUntilIdle();
    EXPECT_EQ(Count(hwnd, WM_USER + 9), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST_F(QueueTest, DestroyingAParentSendsDestroyDownAndNcDestroyUp) {
    HWND top = TopLevel(kRed);
    HWND child = Child(top, kBlue, {0, 0, 10, 10});
    HWND grandchild = Child(child, kGreen, {0, 0, 5, 5});
    Log().clear();
    DestroyWindow(top);
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : Log())
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.hwnd, s.message);
    const std::vector<std::pair<HWND, UINT>> expected = {{top, WM_DESTROY},        {child, WM_DESTROY},
                                                         {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
                                                         {child, WM_NCDESTROY},    {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(QueueTest, TheCreationHookSeesTheWindowBeforeItsFirstMessage) {
    HWND hooked = nullptr;
    std::size_t logSizeAtHook = 0;
    user::HookNextWindowCreation([&](HWND hwnd) {
        hooked = hwnd;
        logSizeAtHook = Log().size();
    });
    Log().clear();
    HWND hwnd = TopLevel(kRed);
    EXPECT_EQ(hooked, hwnd);
    EXPECT_EQ(logSizeAtHook, 0u);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front().message, WM_NCCREATE);
    // The hook fires once.
    hooked = nullptr;
    TopLevel(kBlue);
    EXPECT_EQ(hooked, nullptr);
}

TEST_F(QueueTest, AdvancingTheClockFiresEachTimerWhenItFallsDue) {
    HWND hwnd = TopLevel(kRed);
    PumpUntilIdle();
    Log().clear();
    const DWORD start = GetTickCount();
    SetTimer(hwnd, 1, 100, nullptr);
    SetTimer(hwnd, 2, 250, nullptr);
    Advance(520);
    EXPECT_EQ(Count(hwnd, WM_TIMER), 7);  // five of the first, two of the second
    EXPECT_EQ(GetTickCount(), start + 520);
    KillTimer(hwnd, 1);
    EXPECT_FALSE(KillTimer(hwnd, 1));
    Advance(1000);
    EXPECT_EQ(Count(hwnd, WM_TIMER), 11);
}

int timerCalls = 0;
void CALLBACK CountingTimer(HWND, UINT, UINT_PTR, DWORD) { ++timerCalls; }

TEST_F(QueueTest, APostedTimerMessageCannotNameAProcedureToCall) {
    HWND hwnd = TopLevel(kRed);
    timerCalls = 0;
    SetTimer(hwnd, 4, 50, CountingTimer);
    Advance(50);
    EXPECT_EQ(timerCalls, 1);
    // A forged timer message: its lParam must not be called, though it names a real procedure.
    PostMessage(hwnd, WM_TIMER, 99, LPARAM(&CountingTimer));
    PostMessage(hwnd, WM_TIMER, 4, LPARAM(0x1234));
    PumpUntilIdle();
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(Count(hwnd, WM_TIMER), 2);  // the window sees them as plain timer messages
    KillTimer(hwnd, 4);
}

TEST_F(QueueTest, AMessageFilterTakesPumpedMessagesBeforeTheyAreDispatched) {
    HWND hwnd = TopLevel(kRed);
    PumpUntilIdle();
    Log().clear();
    std::vector<UINT> filtered;
    const int id = user::AddMessageFilter([&](MSG& m) {
        filtered.push_back(m.message);
        return m.message == WM_USER + 1;  // handled by the filter: never dispatched
    });
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    PumpUntilIdle();
    user::RemoveMessageFilter(id);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PumpUntilIdle();
    EXPECT_EQ(filtered, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(Count(hwnd, WM_USER + 1), 1);  // only the one posted after the filter went
    EXPECT_EQ(Count(hwnd, WM_USER + 2), 1);
}

}  // namespace
