// Sending, posting and retrieving messages.
//
// A sent message runs at once. Retrieval takes, in this order: posted messages (hover and leave notices
// among them), WM_QUIT, input, WM_PAINT, then WM_TIMER; so painting and timers wait until nothing else does.
#include "platform/user/window_state.h"

using namespace user::detail;

namespace {

// A range of 0 to 0 lets every message through. Otherwise both ends count: 0x100 to 0x108 takes
// 0x100 and 0x108 themselves.
bool InRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    return InRange(m.message, min, max);
}

// Works from a list of ids taken beforehand: a handler added by another waits for the next call,
// and one removed by an earlier handler is skipped by the lookup.
void RunIdleHandlers() {
    // Handlers may add or remove handlers while they run.
    std::vector<int> ids;
    for (auto& [id, handler] : DesktopState().idleHandlers) ids.push_back(id);
    for (int id : ids) {
        auto it = DesktopState().idleHandlers.find(id);
        if (it == DesktopState().idleHandlers.end()) continue;
        // Called through a copy, because a handler that removes itself would otherwise destroy the
        // function while it runs.
        auto handler = it->second;
        handler();
    }
}

// Turns waiting host events into input messages until one is made.
bool TakeInput(MSG& out, bool remove) {
    State& s = DesktopState();
    // The host is polled only once the queue is empty, so input already converted keeps its place
    // ahead of newer events. An event that makes no message is dropped and the next one tried.
    if (s.input.empty()) {
        while (auto event = Host()->PollEvent()) {
            MSG m{};
            if (ConvertInput(*event, m)) {
                s.input.push_back(m);
                break;
            }
        }
    }
    if (s.input.empty()) return false;
    out = s.input.front();
    if (remove) s.input.pop_front();
    return true;
}

bool Retrieve(MSG& out, HWND filter, UINT min, UINT max, bool remove) {
    State& s = DesktopState();
    // Comes before the scan of posted messages, so a hover or leave notice posted here is found by
    // this same call.
    CheckHoverAndLeave();
    CheckCaretBlink();
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!Matches(*it, filter, min, max)) continue;
        out = *it;
        if (remove) s.posted.erase(it);
        return true;
    }
    // Neither the window filter nor the message range holds WM_QUIT back. It is a flag rather than
    // a queued message, so whatever matches among the posted messages goes first, and peeking
    // leaves it set.
    if (s.quitPosted) {
        out = MSG{nullptr, WM_QUIT, WPARAM(s.quitCode), 0, Now(), s.cursorPos};
        if (remove) s.quitPosted = false;
        return true;
    }
    if (!filter && TakeInput(out, remove)) {
        if (InRange(out.message, min, max)) return true;
        // Input outside the range goes back to the front, which keeps its order for a later call.
        // When peeking it never left the queue.
        if (remove) s.input.push_front(out);
    }
    // WM_PAINT is made up from the windows' state and is never queued, so `remove` makes no
    // difference: the same window is found again until its update region and internal paint flag
    // are cleared.
    if (InRange(WM_PAINT, min, max))
        if (HWND hwnd = NextWindowToPaint(filter)) {
            out = MSG{hwnd, WM_PAINT, 0, 0, Now(), s.cursorPos};
            return true;
        }
    if (InRange(WM_TIMER, min, max) && TakeDueTimer(filter, out)) {
        if (!remove) {
            // Peeking must not consume the timer: put its due time back.
            for (Timer& t : s.timers)
                if (t.hwnd == out.hwnd && t.id == out.wParam) t.due = out.time;
        }
        return true;
    }
    return false;
}

// Waits for something to arrive; false when nothing ever will.
bool WaitForWork() {
    State& s = DesktopState();
    // Handlers may post messages or invalidate windows, so they run before the probe below; work
    // they make is then found instead of slept on. Presenting before the wait puts finished
    // painting on screen.
    RunIdleHandlers();
    PresentDirty();
    MSG probe{};
    if (Retrieve(probe, nullptr, 0, 0, false)) return true;
    const DWORD due = NextTimerOrHoverDue();
    const DWORD now = Now();
    // With due at 1500 and now at 1200 the wait is 300; with due at 1100 it is 0. 0xFFFFFFFF
    // stands for no due time and is passed on as it is.
    const DWORD timeout = due == 0xFFFFFFFF ? 0xFFFFFFFF : (due > now ? due - now : 0);
    if (Host()->Wait(timeout) == host::WaitResult::NoInput) {
        // Nothing will ever come: end the loop rather than wait forever.
        s.quitPosted = true;
        return false;
    }
    return true;
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = WindowOf(hwnd);
    if (!w || !w->proc) return 0;
    // Nothing reads `w` once the procedure is called, since the procedure may destroy its own
    // window.
    WNDPROC proc = w->proc;
    return proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !WindowOf(hwnd)) return FALSE;
    State& s = DesktopState();
    // Time and cursor position are those of the posting, not of the later retrieval.
    s.posted.push_back(MSG{hwnd, message, wParam, lParam, Now(), s.cursorPos});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // Calling this again before the quit is retrieved only replaces the exit code; a single
    // WM_QUIT comes out.
    DesktopState().quitPosted = true;
    DesktopState().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) return -1;
    if (hwnd && !WindowOf(hwnd)) return -1;
    while (true) {
        if (Retrieve(*msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        // The result can be ignored: when nothing will ever come, the quit flag has been set and
        // the next Retrieve returns WM_QUIT, which ends the loop.
        WaitForWork();
    }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) return FALSE;
    if (hwnd && !WindowOf(hwnd)) return FALSE;
    if (Retrieve(*msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) return TRUE;
    PresentDirty();
    return FALSE;
}

BOOL WaitMessage() {
    MSG probe{};
    if (Retrieve(probe, nullptr, 0, 0, false)) return TRUE;
    return WaitForWork() ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    State& s = DesktopState();
    // Text arrives from the host as WM_CHAR already; only keys that type control characters are turned here.
    if (msg->message == WM_KEYDOWN) {
        WPARAM ch = 0;
        const bool control = (s.keys[VK_CONTROL] & 0x80) != 0;
        switch (msg->wParam) {
            case VK_BACK:
                ch = 0x08;
                break;
            case VK_TAB:
                ch = control ? 0 : 0x09;
                break;
            case VK_RETURN:
                ch = 0x0D;
                break;
            case VK_ESCAPE:
                ch = 0x1B;
                break;
            default:
                // Ctrl+C gives 67 - 65 + 1 = 3; Ctrl+A to Ctrl+Z give 1 to 26.
                if (control && msg->wParam >= 'A' && msg->wParam <= 'Z') ch = msg->wParam - 'A' + 1;
        }
        if (!ch) return FALSE;
        // Put at the front so that the character follows its key press directly, ahead of messages
        // posted earlier.
        s.posted.push_front(MSG{msg->hwnd, WM_CHAR, ch, msg->lParam, msg->time, msg->pt});
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN) {
        const WPARAM vk = msg->wParam;
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
            const WPARAM ch = (vk >= 'A' && vk <= 'Z') ? vk - 'A' + 'a' : vk;
            s.posted.push_front(MSG{msg->hwnd, WM_SYSCHAR, ch, msg->lParam, msg->time, msg->pt});
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    State& s = DesktopState();
    if (msg->message == WM_TIMER && msg->lParam) {
        // Anyone can post a WM_TIMER: its lParam is called only if it is the procedure of a live timer.
        for (const Timer& t : s.timers)
            if (t.hwnd == msg->hwnd && t.id == msg->wParam && LPARAM(t.proc) == msg->lParam) {
                // The procedure may add or kill timers and so change the list being walked; it is
                // copied first, and the loop is left right after the call.
                TIMERPROC proc = t.proc;
                proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
                return 0;
            }
        if (!WindowOf(msg->hwnd)) return 0;
        return SendMessage(msg->hwnd, WM_TIMER, msg->wParam, 0);
    }
    Window* w = WindowOf(msg->hwnd);
    if (!w) return 0;
    // Dispatching can nest, as when a handler runs its own message loop or calls UpdateWindow.
    // Restoring the outer message keeps GetMessageTime and GetMessagePos right for the handler
    // that resumes.
    const MSG saved = s.current;
    s.current = *msg;
    if (msg->message != WM_PAINT) {
        const LRESULT result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
        s.current = saved;
        return result;
    }
    const Region before = w->update;
    // BeginPaint and the validating calls raise this count, so an unchanged count together with an
    // unchanged region shows that the window procedure did neither.
    const std::uint32_t validations = w->validations;
    const LRESULT result = SendMessage(msg->hwnd, WM_PAINT, 0, 0);
    // A window that does not validate in WM_PAINT would be asked again forever; take it as painted. One that
    // validated and was invalidated again while it painted is asked again.
    if (Window* after = WindowOf(msg->hwnd); after && after->validations == validations && !after->update.Empty() &&
                                             after->update == before) {
        after->update.Clear();
        after->erasePending = false;
    }
    if (Window* after = WindowOf(msg->hwnd)) after->internalPaint = false;
    // EndPaint has already cleared the debt if the paint covered the client area. This stays after
    // the clearing above, which could otherwise wipe out the area exposed here.
    SettleOwedCover(msg->hwnd);
    s.current = saved;
    return result;
}

DWORD GetMessageTime() { return DesktopState().current.time; }
DWORD GetMessagePos() {
    const POINT p = DesktopState().current.pt;
    // Going through SHORT keeps negative coordinates: an x of -5 is stored as 0xFFFB and reads
    // back as -5 when taken as signed.
    return MAKELONG(WORD(SHORT(p.x)), WORD(SHORT(p.y)));
}

namespace user {

int AddIdleHandler(std::function<void()> handler) {
    State& s = DesktopState();
    const int id = s.nextIdleId++;
    s.idleHandlers[id] = std::move(handler);
    return id;
}

void RemoveIdleHandler(int id) { DesktopState().idleHandlers.erase(id); }

int AddMessageFilter(std::function<bool(MSG&)> filter) {
    State& s = DesktopState();
    const int id = s.nextFilterId++;
    s.messageFilters[id] = std::move(filter);
    return id;
}

void RemoveMessageFilter(int id) { DesktopState().messageFilters.erase(id); }

namespace {
bool Filtered(MSG& m) {
    std::vector<int> ids;
    for (auto& [id, filter] : DesktopState().messageFilters) ids.push_back(id);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto found = DesktopState().messageFilters.find(*it);
        if (found == DesktopState().messageFilters.end()) continue;
        auto filter = found->second;
        // The first filter to return true swallows the message. Filters get it by reference, so
        // changes made by one that returns false still reach the later filters and the dispatch.
        if (filter(m)) return true;
    }
    return false;
}
}  // namespace

int PumpUntilIdle() {
    int dispatched = 0;
    // The limit on rounds ends the pump even if handlers keep producing work.
    for (int round = 0; round < 1000000; ++round) {
        MSG m{};
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                // Leave the quit for the loop that owns it.
                PostQuitMessage(int(m.wParam));
                break;
            }
            // Messages swallowed by a filter are counted too; WM_QUIT is not.
            ++dispatched;
            if (Filtered(m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
            continue;
        }
        RunIdleHandlers();
        // Idle handlers may have made new work: anything found is left in place for the next
        // round, and only an empty result ends the pump.
        if (!PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) break;
    }
    PresentDirty();
    return dispatched;
}

DWORD NextDueTime() { return NextTimerOrHoverDue(); }

}  // namespace user
