// The main dialog driven from the keyboard alone: Enter and Esc on a page, the Tab walk through every page,
// the keyboard cues, the focus shown on every stop, and the mnemonics.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "demo/pages/BackgroundPage.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/FocusPage.h"
#include "demo/pages/TextPage.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

// The main dialog with its keys handled as its modal loop handles them: each parent's PreTranslateMessage,
// then the dialog manager.
class Keyboard : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        HWND hDlg = Dlg().GetSafeHwnd();
        m_nFilter = user::AddMessageFilter([hDlg](MSG& msg) {
            return CWnd::WalkPreTranslateTree(hDlg, &msg) || ::IsDialogMessage(hDlg, &msg);
        });
    }
    void TearDown() override
    {
        user::RemoveMessageFilter(m_nFilter);
        PageTest::TearDown();
    }

public:
    // A key pressed and released with the given modifiers held.
    void Press(int vk, bool bShift = false, bool bAlt = false)
    {
        host::Modifiers mods;
        mods.shift = bShift;
        mods.alt = bAlt;
        QueueKey(vk, mods);
        PumpUntilIdle();
    }
    void Tab(bool bBack = false) { Press(VK_TAB, bBack); }

    CWnd& PageWnd(int nIndex) { return *Dlg().m_tabPages.m_pPages[nIndex]; }

    // The control of a dialog's tab order that holds the focus (a combo box for its edit).
    HWND FocusControl()
    {
        HWND hFocus = ::GetFocus();
        HWND hParent = hFocus != nullptr ? ::GetParent(hFocus) : nullptr;
        if (hParent != nullptr && !user::IsDialogWindow(hParent))
            return hParent;
        return hFocus;
    }

    // The page's Tab stops in template order.
    std::vector<HWND> TabStops(int nIndex)
    {
        std::vector<HWND> stops;
        for (HWND h = ::GetWindow(PageWnd(nIndex).GetSafeHwnd(), GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT)) {
            if ((::GetWindowLongPtr(h, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(h) && ::IsWindowEnabled(h))
                stops.push_back(h);
        }
        return stops;
    }

    WORD HiddenCues() { return WORD(Dlg().SendMessage(WM_QUERYUISTATE)); }

    std::vector<COLORREF> Pixels(HWND h)
    {
        CWnd* pWnd = CWnd::FromHandle(h);
        return ClientPixels(*pWnd);
    }

private:
    int m_nFilter = 0;
};

const char* const kPageNames[] = {"Background", "Text", "Bitmap", "Focus", "Button"};

// Enter and Esc on a page control went to the main dialog and ended the program, losing every edit. The
// page's own empty OK and Cancel take them now; only the main dialog's controls end it.
TEST_F(Keyboard, EnterAndEscOnAPageControlKeepTheDialogOpen)
{
    struct Case {
        int nPage;
        std::function<CWnd&(Keyboard&)> control;
    };
    const Case cases[] = {
        {1, [](Keyboard& k) -> CWnd& { return k.PageAt<CTextPage>(1).m_editText; }},
        {2, [](Keyboard& k) -> CWnd& { return k.PageAt<CBitmapPage>(2).m_sliderTransparency; }},
        {3, [](Keyboard& k) -> CWnd& { return k.PageAt<CFocusPage>(3).m_sldBackRed; }},
        {4, [](Keyboard& k) -> CWnd& { return k.PageAt<CButtonPage>(4).m_cbType; }},
        {0, [](Keyboard& k) -> CWnd& { return k.PageAt<CBackgroundPage>(0).m_btnUp; }},
    };
    for (const Case& c : cases) {
        ShowPageTab(c.nPage);
        FocusOn(c.control(*this));
        for (int vk : {VK_RETURN, VK_ESCAPE}) {
            Press(vk);
            EXPECT_TRUE(DialogAlive()) << kPageNames[c.nPage] << " page, key " << vk;
            if (!DialogAlive())
                return;
        }
    }
    // From a control of the main dialog Esc still ends it.
    FocusOn(Dlg().m_chkNormal);
    Press(VK_ESCAPE);
    EXPECT_FALSE(DialogAlive());
}

TEST_F(Keyboard, ACaptionTypedOnTheTextPageSurvivesEnterAndEsc)
{
    ShowPageTab(1);
    CEdit& edit = PageAt<CTextPage>(1).m_editText;
    ClickCenter(edit);
    Press(VK_END);
    Type("abc");
    const std::string strTyped = TextOf(edit);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    ASSERT_TRUE(DialogAlive());
    EXPECT_EQ(TextOf(edit), strTyped);
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(Sample().m_strText[0])), strTyped);
}

// A Tab walk from the page's first stop reaches every stop once, in template order, and then leaves the page
// for the main dialog; Shift+Tab walks the same stops backwards. The Text page's walk once lost its way in
// the font combo's edit and cycled through three stops.
TEST_F(Keyboard, TabWalksEveryPageWholeAndLeavesIt)
{
    for (int nPage = 0; nPage < CPageTabCtrl::PAGE_COUNT; ++nPage) {
        ShowPageTab(nPage);
        const std::vector<HWND> stops = TabStops(nPage);
        ASSERT_GT(stops.size(), 2u) << kPageNames[nPage];
        for (bool bBack : {false, true}) {
            ::SetFocus(bBack ? stops.back() : stops.front());
            PumpUntilIdle();
            std::vector<HWND> visited{FocusControl()};
            for (size_t i = 0; i < stops.size() + 1 && ::IsChild(PageWnd(nPage).GetSafeHwnd(), ::GetFocus()); ++i) {
                Tab(bBack);
                if (::IsChild(PageWnd(nPage).GetSafeHwnd(), ::GetFocus()))
                    visited.push_back(FocusControl());
            }
            std::vector<HWND> expected = stops;
            if (bBack)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(visited, expected) << kPageNames[nPage] << (bBack ? " backwards" : " forwards");
            EXPECT_TRUE(::IsChild(Dlg().GetSafeHwnd(), ::GetFocus()) &&
                        !::IsChild(Dlg().m_tabPages.GetSafeHwnd(), ::GetFocus()))
                << kPageNames[nPage] << ": the walk ends on a control of the main dialog";
        }
    }
}

TEST_F(Keyboard, TabFromTheFontCombosEditGoesOnToTheNextStop)
{
    ShowPageTab(1);
    CTextPage& page = PageAt<CTextPage>(1);
    FocusOn(page.m_cbFont);
    ASSERT_EQ(FocusControl(), page.m_cbFont.GetSafeHwnd());
    ASSERT_NE(::GetFocus(), page.m_cbFont.GetSafeHwnd()) << "the focus is in the combo's edit";
    const std::vector<HWND> stops = TabStops(1);
    const auto at = std::find(stops.begin(), stops.end(), page.m_cbFont.GetSafeHwnd());
    ASSERT_NE(at, stops.end());
    Tab();
    EXPECT_EQ(FocusControl(), *(at + 1));
    Tab(true);
    EXPECT_EQ(FocusControl(), page.m_cbFont.GetSafeHwnd());
    Tab(true);
    EXPECT_EQ(FocusControl(), *(at - 1));
}

// The keyboard cues (focus rectangles, mnemonic underlines) are hidden at start and while the mouse is used,
// and show from the first Tab, arrow or Alt on.
TEST_F(Keyboard, CuesAreHiddenForTheMouseAndShownByTheKeyboard)
{
    const WORD kBoth = UISF_HIDEFOCUS | UISF_HIDEACCEL;
    EXPECT_EQ(HiddenCues(), kBoth) << "at start";
    ClickCenter(Dlg().m_chkOver);
    SelectTab(2);
    ClickCenter(PageAt<CBitmapPage>(2).m_btnNextBitmap);
    EXPECT_EQ(HiddenCues(), kBoth) << "after mouse use";
    EXPECT_EQ(WORD(PageAt<CBitmapPage>(2).m_btnNextBitmap.SendMessage(WM_QUERYUISTATE)), kBoth)
        << "a control answers with its window's cues";

    for (int vk : {VK_TAB, VK_MENU, VK_DOWN}) {
        Dlg().SendMessage(WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, kBoth));
        ASSERT_EQ(HiddenCues(), kBoth);
        FocusOn(Dlg().m_chkNormal);
        Press(vk, false, vk == VK_MENU);
        EXPECT_EQ(HiddenCues(), 0) << "after key " << vk;
    }
}

TEST_F(Keyboard, AFocusedCheckBoxShowsItsFocusOnlyOnceTheCuesAreOn)
{
    FocusOn(Dlg().m_chkOver);
    FocusOn(Dlg().m_chkNormal);
    const std::vector<COLORREF> focusedForTheMouse = Pixels(Dlg().m_chkNormal.GetSafeHwnd());
    FocusOn(Dlg().m_chkOver);
    EXPECT_EQ(Pixels(Dlg().m_chkNormal.GetSafeHwnd()), focusedForTheMouse) << "no focus rectangle for the mouse";
    Tab(true);
    ASSERT_EQ(::GetFocus(), Dlg().m_chkNormal.GetSafeHwnd());
    EXPECT_NE(Pixels(Dlg().m_chkNormal.GetSafeHwnd()), focusedForTheMouse) << "the focus rectangle shows";
}

// With the cues on, every stop of every page looks different while it has the focus: each shows where the
// focus is, the pages' own COrvelButtons included.
TEST_F(Keyboard, EveryStopOfEveryPageShowsTheFocus)
{
    for (int nPage = 0; nPage < CPageTabCtrl::PAGE_COUNT; ++nPage) {
        ShowPageTab(nPage);
        const std::vector<HWND> stops = TabStops(nPage);
        ::SetFocus(stops.front());
        Tab();
        Tab(true);  // the cues come on with the first Tab
        ASSERT_EQ(HiddenCues(), 0);
        for (size_t i = 0; i < stops.size(); ++i) {
            ASSERT_EQ(FocusControl(), stops[i]) << kPageNames[nPage] << " stop " << i;
            const std::vector<COLORREF> focused = Pixels(stops[i]);
            Tab();
            EXPECT_NE(Pixels(stops[i]), focused)
                << kPageNames[nPage] << " stop " << i << " (id " << ::GetDlgCtrlID(stops[i]) << ") shows no focus";
        }
    }
}

}  // namespace
}  // namespace pages_test
