// The monkey: a seeded random stream of input over the running main dialog. It guards against crashes, hangs
// and sanitizer reports on any sequence a person can produce, against graphics objects that pile up or outlive
// the dialog, against page edits that put the sample's members where no page control can, and against a
// dialog that stops answering.
//
//   ORVEL_MONKEY_SEED=<n>    replays that one seed (a failure prints it, with the event index)
//   ORVEL_MONKEY_EVENTS=<n>  events per seed (20,000 by default)
//
// Graphics objects are checked by two rules:
//  - while the run goes on, each count stays within a small allowance above the count of the freshly shown
//    dialog: what the sample can hold at one time on top of its first picture (see kAllowance). An object
//    lost every few thousand events passes it within one run.
//  - the dialog returns everything it made: the counts after the monkeyed dialog is destroyed equal the counts
//    after an untouched dialog, made and destroyed first in the same test, is destroyed. Both moments must
//    agree whatever the stream did in between (the one-time caches of the process, such as shared cursors,
//    are filled by the first dialog too: the shared cursors of the Button page stay loaded once used, as
//    shared cursors do).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo/pages/BackgroundPage.h"
#include "dialog_session.h"
#include "monkey.h"
#include "sample_ranges.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace reliability {
namespace {

constexpr long kDefaultEvents = 20000;
constexpr long kCheckEvery = 250;
// A long run says how far it has got with every check passed, so a run stopped early still counts.
constexpr long kReportEvery = 10000;
// On top of the shown dialog the sample can hold a bitmap and a memory DC for each of its four states and a
// bitmap and a shape region for each (the runs peak at 4 DCs, 4 bitmaps and 8 regions more); the rest is slack
// for a tooltip or a cursor.
constexpr gdi::ObjectCounts kAllowance{.dc = 8, .bitmap = 8, .region = 12, .pen = 2, .brush = 2, .font = 4, .icon = 4};

// The seed and event index of the run in progress, for the crash and sanitizer handlers.
volatile std::uint64_t g_seed = 0;
volatile long g_event = -1;

void SayWhereItDied() {
    std::fprintf(
        stderr, "\nmonkey died at seed %llu, event %ld: replay with ORVEL_MONKEY_SEED=%llu ORVEL_MONKEY_EVENTS=%ld\n",
        static_cast<unsigned long long>(g_seed), g_event, static_cast<unsigned long long>(g_seed), g_event + 1);
}

extern "C" void OnFatalSignal(int sig) {
    SayWhereItDied();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtol(text, nullptr, 10);
}

std::vector<std::uint64_t> Seeds() {
    const long replay = EnvNumber("ORVEL_MONKEY_SEED", -1);
    if (replay >= 0) return {std::uint64_t(replay)};
    return {1, 2, 3, 4};
}

std::string Describe(const gdi::ObjectCounts& c) {
    return "dc " + std::to_string(c.dc) + ", bitmap " + std::to_string(c.bitmap) + ", region " +
           std::to_string(c.region) + ", pen " + std::to_string(c.pen) + ", brush " + std::to_string(c.brush) +
           ", font " + std::to_string(c.font) + ", icon " + std::to_string(c.icon);
}

bool WithinAllowance(const gdi::ObjectCounts& now, const gdi::ObjectCounts& base) {
    auto ok = [](std::size_t n, std::size_t b, std::size_t allowance) { return n <= b + allowance; };
    return ok(now.dc, base.dc, kAllowance.dc) && ok(now.bitmap, base.bitmap, kAllowance.bitmap) &&
           ok(now.region, base.region, kAllowance.region) && ok(now.pen, base.pen, kAllowance.pen) &&
           ok(now.brush, base.brush, kAllowance.brush) && ok(now.font, base.font, kAllowance.font) &&
           ok(now.icon, base.icon, kAllowance.icon);
}

gdi::ObjectCounts Peak(const gdi::ObjectCounts& a, const gdi::ObjectCounts& b) {
    return gdi::ObjectCounts{std::max(a.dc, b.dc),    std::max(a.bitmap, b.bitmap), std::max(a.region, b.region),
                             std::max(a.pen, b.pen),  std::max(a.brush, b.brush),   std::max(a.font, b.font),
                             std::max(a.icon, b.icon)};
}

class MonkeyTest : public DialogSession, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        std::signal(SIGSEGV, OnFatalSignal);
        std::signal(SIGABRT, OnFatalSignal);
        std::signal(SIGFPE, OnFatalSignal);
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayWhereItDied);
    }
    void TearDown() override {
        std::signal(SIGSEGV, SIG_DFL);
        std::signal(SIGABRT, SIG_DFL);
        std::signal(SIGFPE, SIG_DFL);
        g_event = -1;
        DialogSession::TearDown();
    }

    // An untouched dialog made and destroyed: what is left afterwards is what any dialog's life leaves.
    gdi::ObjectCounts WarmUp() {
        CreateDialog();
        for (int nTab = CPageTabCtrl::PAGE_COUNT - 1; nTab >= 0; --nTab) SelectTab(nTab);
        // The Button page's cursors are loaded shared: the process keeps each one from its first use on.
        for (UINT nCursor : {IDC_CURSOR_HAND, IDC_CURSOR_ARROW}) Sample().SetButtonCursor(nCursor);
        DestroyDialog();
        return gdi::LiveObjectCounts();
    }

    // The dialog answers: a tab click brings its page to the front, and edits on a page reach the sample.
    void ScriptedCheck(Monkey& monkey) {
        for (int nTab : {3, 0}) {
            SelectTab(nTab);
            for (int n = 0; n < CPageTabCtrl::PAGE_COUNT; ++n)
                EXPECT_EQ(Page<CDialog>(n).IsWindowVisible() != FALSE, n == nTab)
                    << "page " << n << " after a click on tab " << nTab;
        }
        for (int n = 0; n < 3 && Dlg().GetApplyMask() != APPLY_ALL; ++n) ClickCenter(Dlg().m_chkAllStates);
        ASSERT_EQ(Dlg().GetApplyMask(), APPLY_ALL) << "\"All states\" ticks every state";

        auto& background = Page<CBackgroundPage>(0);
        for (int nSize : {1, 0}) {
            ClickCenter(nSize == 1 ? background.m_btnBorder1 : background.m_btnBorder0);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Sample().m_nBorderSize[i], nSize) << "state " << i;
        }
        const COLORREF crAnswer = RGB(12, 200, 77);
        monkey.Finish(crAnswer);
        ClickCenter(background.m_btnSetColor);
        EXPECT_TRUE(monkey.Finished()) << "the colour swatch opens the chooser";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Sample().m_crBackground[i], crAnswer) << "state " << i;
    }
};

TEST_P(MonkeyTest, RandomInputNeverBreaksTheDialog) {
    const std::uint64_t seed = GetParam();
    const long events = EnvNumber("ORVEL_MONKEY_EVENTS", kDefaultEvents);
    g_seed = seed;

    const gdi::ObjectCounts afterUntouched = WarmUp();
    CreateDialog();
    const gdi::ObjectCounts shown = gdi::LiveObjectCounts();

    gdi::ObjectCounts peak = shown;
    Monkey monkey(*this, seed);
    monkey.Start();
    bool failed = false;
    auto fail = [&](const std::string& what) {
        ADD_FAILURE() << "seed " << seed << ", event " << g_event << ": " << what
                      << "\nreplay with ORVEL_MONKEY_SEED=" << seed << " ORVEL_MONKEY_EVENTS=" << g_event + 1
                      << "\nlast events:\n"
                      << monkey.RecentEvents();
        failed = true;
    };
    for (long i = 0; i < events && !failed; ++i) {
        g_event = i;
        monkey.Step(i);
        if (!DialogAlive()) {
            fail("the main dialog ended");
            break;
        }
        if (!monkey.Faults().empty()) {
            fail(monkey.Faults().front());
            break;
        }
        if (Host().PendingIdleSteps() != 1) {
            fail("the chooser's answer was taken by no loop or by two");
            break;
        }
        if (i % kCheckEvery == kCheckEvery - 1 || i == events - 1) {
            for (const std::string& bad : SampleOutsideRanges(Sample())) fail("the sample's " + bad);
            const gdi::ObjectCounts now = gdi::LiveObjectCounts();
            peak = Peak(peak, now);
            if (!WithinAllowance(now, shown))
                fail("graphics objects pile up: " + Describe(now) + "; the shown dialog had " + Describe(shown));
        }
        if ((i + 1) % kReportEvery == 0 && !failed) {
            std::printf("seed %llu: %ld events passed\n", static_cast<unsigned long long>(seed), i + 1);
            std::fflush(stdout);
        }
    }
    if (failed) return;

    g_event = events;
    monkey.Settle();
    ScriptedCheck(monkey);
    ASSERT_TRUE(monkey.Faults().empty()) << monkey.Faults().front();
    ASSERT_EQ(Host().PendingIdleSteps(), 0u);
    std::printf("seed %llu: %ld events; %s\nobjects of the shown dialog: %s; most at a check: %s\n",
                static_cast<unsigned long long>(seed), events, monkey.Reach().c_str(), Describe(shown).c_str(),
                Describe(peak).c_str());

    DestroyDialog();
    EXPECT_EQ(gdi::LiveObjectCounts(), afterUntouched)
        << "after the monkeyed dialog: " << Describe(gdi::LiveObjectCounts())
        << "\nafter an untouched one: " << Describe(afterUntouched);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace reliability
