// The main dialog as a person meets it: the start state, the "Apply to" boxes, the disable switches,
// "Use BackScreen" and the tabs.
#include <array>

#include "demo/DemoApp.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using MainDialog = MainDialogTest;

TEST_F(MainDialog, StartsWithEveryStateTickedAndTheFirstPageShown) {
    EXPECT_EQ(Dlg().GetApplyMask(), 0xFu);
    EXPECT_EQ(Dlg().m_chkAllStates.GetCheck(), BST_CHECKED);
    ASSERT_EQ(Dlg().m_tabPages.GetItemCount(), CPageTabCtrl::PAGE_COUNT);
    EXPECT_EQ(Dlg().m_tabPages.GetCurSel(), 0);
    EXPECT_EQ(::GetFocus(), Dlg().m_chkNormal.GetSafeHwnd());
    for (int i = 0; i < CPageTabCtrl::PAGE_COUNT; ++i) {
        ASSERT_NE(Dlg().m_tabPages.m_pPages[i], nullptr);
        EXPECT_EQ(Dlg().m_tabPages.m_pPages[i]->IsWindowVisible() != FALSE, i == 0) << "page " << i;
    }
    // The switches start cleared and the sample keeps its fill over its back screen.
    EXPECT_EQ(Dlg().m_chkUseBackScreen.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Dlg().m_chkButton.GetCheck(), BST_UNCHECKED);
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(Sample().m_bDrawBackground[s]) << "state " << s;
    EXPECT_NE(Sample().m_bmpBackScreen.GetSafeHandle(), nullptr);
}

TEST_F(MainDialog, TheWindowManagerGetsTheIconAtEverySizeWithClearEdges) {
    const std::vector<SIZE> sizes = Host().IconSizes(user::HostWindowOf(Dlg().GetSafeHwnd()));
    std::vector<LONG> widths;
    for (const SIZE& s : sizes) widths.push_back(s.cx);
    EXPECT_EQ(widths, (std::vector<LONG>{16, 24, 32, 48, 64, 128, 256}));
    // Half-covered pixels on the icon's outline have the colour of the face under them, not one darkened
    // towards black (which a light title bar would show as a dark rim).
    HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    for (const gdi::IconImage& size : gdi::IconSizes(icon)) {
        int edges = 0;
        for (const std::uint32_t p : size.argb) {
            const std::uint32_t alpha = p >> 24, blue = p & 0xFF;
            if (alpha == 0 || alpha == 255) continue;
            ++edges;
            EXPECT_GE(blue, 150u) << size.width << " px: an edge pixel " << std::hex << p;
        }
        EXPECT_GT(edges, 0) << size.width;
    }
}

TEST_F(MainDialog, ApplyMaskFollowsEachBoxWithItsOwnBit) {
    struct Case {
        CButton CDemoDlg::*pBox;
        UINT nBit;
    };
    const Case cases[] = {{&CDemoDlg::m_chkNormal, APPLY_NORMAL},
                          {&CDemoDlg::m_chkOver, APPLY_OVER},
                          {&CDemoDlg::m_chkPushed, APPLY_PUSHED},
                          {&CDemoDlg::m_chkDisabled, APPLY_DISABLED}};
    for (const Case& c : cases) {
        ClickCenter(Dlg().*c.pBox);
        EXPECT_EQ(Dlg().GetApplyMask(), 0xFu & ~c.nBit);
        ClickCenter(Dlg().*c.pBox);
        EXPECT_EQ(Dlg().GetApplyMask(), 0xFu);
    }
}

TEST_F(MainDialog, ClearingAllStatesClearsEveryBoxButASingleBoxLeavesAllStatesAlone) {
    ClickCenter(Dlg().m_chkOver);  // cleared by hand first
    ClickCenter(Dlg().m_chkAllStates);
    EXPECT_EQ(Dlg().m_chkAllStates.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Dlg().GetApplyMask(), 0u);

    ClickCenter(Dlg().m_chkPushed);
    EXPECT_EQ(Dlg().GetApplyMask(), APPLY_PUSHED);
    EXPECT_EQ(Dlg().m_chkAllStates.GetCheck(), BST_UNCHECKED);

    ClickCenter(Dlg().m_chkAllStates);
    EXPECT_EQ(Dlg().GetApplyMask(), 0xFu);
}

TEST_F(MainDialog, EachLayerSwitchTurnsItsElementOffAndBackOn) {
    struct Case {
        const char* name;
        CButton CDemoDlg::*pBox;
        BYTE COrvelButton::*pSwitch;
    };
    const Case cases[] = {{"Bitmap", &CDemoDlg::m_chkBitmap, &COrvelButton::m_bDrawBitmap},
                          {"Text", &CDemoDlg::m_chkText, &COrvelButton::m_bDrawText},
                          {"Focus rectangle", &CDemoDlg::m_chkFocusRect, &COrvelButton::m_bDrawFocusRect},
                          {"Focus effect", &CDemoDlg::m_chkFocusEffect, &COrvelButton::m_bFocusEffect},
                          {"Border", &CDemoDlg::m_chkBorder, &COrvelButton::m_bDrawBorder}};
    for (const Case& c : cases) {
        ClickCenter(Dlg().*c.pBox);
        EXPECT_EQ(Sample().*c.pSwitch, 0) << c.name << " ticked";
        ClickCenter(Dlg().*c.pBox);
        // Cleared means on, whatever the sample held before (it has no bitmap, so its bitmap switch was off).
        EXPECT_EQ(Sample().*c.pSwitch, 1) << c.name << " cleared";
    }
}

TEST_F(MainDialog, TextAndBorderSwitchesRepaintTheSampleAtOnce) {
    const std::vector<COLORREF> before = ClientPixels(Sample());
    ClickCenter(Dlg().m_chkText);
    ClickCenter(Dlg().m_chkBorder);
    const std::vector<COLORREF> after = ClientPixels(Sample());

    // Without text, border and focus rectangle the sample is one flat fill of its background colour.
    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(before, after);
    for (COLORREF cr : after) ASSERT_EQ(cr, crFace);
}

TEST_F(MainDialog, ButtonSwitchDisablesTheSampleAndItPaintsItsDisabledLook) {
    const std::vector<COLORREF> before = ClientPixels(Sample());
    ASSERT_EQ(Sample().m_nState, STATE_NORMAL);

    ClickCenter(Dlg().m_chkButton);
    EXPECT_FALSE(Sample().IsWindowEnabled());
    EXPECT_EQ(Sample().m_nState, STATE_DISABLED) << "disabling must repaint the sample";
    EXPECT_NE(ClientPixels(Sample()), before);

    // A disabled sample takes no clicks.
    Click(Sample().GetSafeHwnd(), 10, 10);
    EXPECT_FALSE(Sample().m_bMouseDown);
    EXPECT_EQ(Sample().m_nState, STATE_DISABLED);

    ClickCenter(Dlg().m_chkButton);
    EXPECT_TRUE(Sample().IsWindowEnabled());
    EXPECT_EQ(Sample().m_nState, STATE_NORMAL);
    EXPECT_EQ(ClientPixels(Sample()), before);
}

TEST_F(MainDialog, BackgroundSwitchActsOnlyOnTheStatesTickedWhenClicked) {
    TickOnly({&Dlg().m_chkNormal, &Dlg().m_chkDisabled});
    ClickCenter(Dlg().m_chkBackground);
    // Arrays run normal, pushed, over, disabled.
    EXPECT_EQ((std::array<int, 4>{Sample().m_bDrawBackground[0], Sample().m_bDrawBackground[1],
                                  Sample().m_bDrawBackground[2], Sample().m_bDrawBackground[3]}),
              (std::array<int, 4>{0, 1, 1, 0}));

    // Changing "Apply to" afterwards re-applies nothing; clearing acts on the states ticked then.
    TickOnly({&Dlg().m_chkOver});
    EXPECT_EQ(Sample().m_bDrawBackground[2], 1);
    ClickCenter(Dlg().m_chkBackground);
    EXPECT_EQ(Sample().m_bDrawBackground[0], 0);
    EXPECT_EQ(Sample().m_bDrawBackground[2], 1);
    EXPECT_EQ(Sample().m_bDrawBackground[3], 0);

    // With no state ticked the switch changes nothing.
    TickOnly({});
    ClickCenter(Dlg().m_chkBackground);
    EXPECT_EQ(Sample().m_bDrawBackground[1], 1);
    EXPECT_EQ(Sample().m_bDrawBackground[2], 1);
}

// The colour of the background picture at a point of the dialog's client area.
COLORREF PicturePixel(CBitmap& bmp, int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    const COLORREF cr = dc.GetPixel(x, y);
    dc.SelectObject(pOld);
    return cr;
}

TEST_F(MainDialog, UseBackScreenShowsThePictureBehindTheDialogAndTheBareSampleShowsThePieceUnderIt) {
    // A spot of the dialog that no control covers: right of the tabs, above the sample.
    const POINT ptFree{480, 8};
    const COLORREF crPicture = PicturePixel(Dlg().m_bmpBackground, ptFree.x, ptFree.y);
    ASSERT_NE(crPicture, ::GetSysColor(COLOR_BTNFACE)) << "pick a spot where the picture differs from the face";
    EXPECT_EQ(ClientPixel(Dlg().GetSafeHwnd(), ptFree.x, ptFree.y), ::GetSysColor(COLOR_BTNFACE));

    ClickCenter(Dlg().m_chkUseBackScreen);
    EXPECT_EQ(ClientPixel(Dlg().GetSafeHwnd(), ptFree.x, ptFree.y), crPicture);

    // Strip the sample to its back screen: no fill, text or border, and a back screen that stays in place.
    ClickCenter(Dlg().m_chkBackground);
    ClickCenter(Dlg().m_chkText);
    ClickCenter(Dlg().m_chkBorder);
    Sample().m_bBackScreenFollow = 0;
    Sample().InvalidateRect(nullptr, TRUE);
    PumpUntilIdle();

    CRect rcSample;
    Sample().GetWindowRect(&rcSample);
    Dlg().ScreenToClient(&rcSample);
    int nMismatches = 0;
    // Inside the sample and a ring of three pixels beside it: one continuous picture.
    for (int y = rcSample.top - 3; y < rcSample.bottom + 3; ++y) {
        for (int x = rcSample.left - 3; x < rcSample.right + 3; ++x) {
            if (ClientPixel(Dlg().GetSafeHwnd(), x, y) != PicturePixel(Dlg().m_bmpBackground, x, y)) ++nMismatches;
        }
    }
    EXPECT_EQ(nMismatches, 0);

    ClickCenter(Dlg().m_chkUseBackScreen);
    EXPECT_EQ(ClientPixel(Dlg().GetSafeHwnd(), ptFree.x, ptFree.y), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(MainDialog, SwitchingTabsShowsOnePageAndNeverChangesTheSample) {
    const std::vector<COLORREF> before = ClientPixels(Sample());
    const CRect rcFocus = Sample().m_rcFocus;
    for (int i : {1, 2, 3, 4, 0, 3}) {
        SelectTab(i);
        EXPECT_EQ(Dlg().m_tabPages.GetCurSel(), i);
        for (int j = 0; j < CPageTabCtrl::PAGE_COUNT; ++j)
            EXPECT_EQ(Dlg().m_tabPages.m_pPages[j]->IsWindowVisible() != FALSE, i == j) << "tab " << i;
    }
    // The Focus page's first showing hands the sample a focus rectangle equal to its own.
    EXPECT_EQ(Sample().m_rcFocus, rcFocus);
    EXPECT_EQ(ClientPixels(Sample()), before);
}

// From its second paint on a control that covered itself is left out of its parent's paint: the picture of every
// page, repainted whole again and again, stays the one its first paint made.
TEST_F(MainDialog, RepaintingTheWholeDialogGivesTheSamePictureOnEveryPage) {
    for (int i = 0; i < CPageTabCtrl::PAGE_COUNT; ++i) {
        SelectTab(i);
        const std::vector<COLORREF> first = ClientPixels(Dlg());
        for (int again = 0; again < 3; ++again) {
            Dlg().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            PumpUntilIdle();
            ASSERT_EQ(ClientPixels(Dlg()), first) << "page " << i << ", repaint " << again + 1;
        }
    }
}

TEST_F(MainDialog, TheFocusNeverStaysOnAPageThatATabClickHides) {
    CWnd* pFirst = Page<CDialog>(0).GetNextDlgTabItem(nullptr);
    ASSERT_NE(pFirst, nullptr);
    pFirst->SetFocus();
    PumpUntilIdle();
    SelectTab(2);
    HWND hFocus = ::GetFocus();
    EXPECT_TRUE(hFocus == nullptr || ::IsWindowVisible(hFocus)) << "the keyboard would type into a hidden page";
}

TEST_F(MainDialog, HelpKeyShowsNothing) {
    const std::vector<COLORREF> before = ClientPixels(Dlg());
    Key(VK_F1);
    EXPECT_TRUE(::IsWindow(Dlg().GetSafeHwnd()));
    EXPECT_EQ(ClientPixels(Dlg()), before);
}

using Application = desktop::Desktop;

TEST_F(Application, ClosingTheDialogEndsTheApplication) {
    AfxWinInit();
    RunWhenModalIdle([] {
        ASSERT_NE(theApp.m_pMainWnd, nullptr);
        ::PostMessage(theApp.m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
    });
    // FALSE: the framework quits instead of running a message loop of the application's own.
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(Application, EscapeEndsTheDialog) {
    AfxWinInit();
    CDemoDlg dlg;
    // Queued, not pumped: the dialog's own loop must take the key.
    RunWhenModalIdle([this] { QueueKey(VK_ESCAPE); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A key with Ctrl held, queued for the dialog's own loop, with the modifiers held as a keyboard reports them.
void QueueWithControl(desktop::Desktop& desk, int vk, bool bShift = false) {
    host::HeadlessHost& host = desk.Host();
    host::Modifiers mods;
    mods.control = true;
    mods.shift = bShift;
    host::Event e;
    e.kind = host::Event::Kind::KeyDown;
    e.virtualKey = VK_CONTROL;
    e.modifiers = mods;
    host.QueueEvent(e);
    desk.QueueKey(vk, mods);
    e.kind = host::Event::Kind::KeyUp;
    e.modifiers = {};
    host.QueueEvent(e);
}

TEST_F(Application, CtrlTabSwitchesPagesAndTheTabKeyReachesTheShownPage) {
    AfxWinInit();
    CDemoDlg dlg;
    std::vector<int> tabs;
    bool bFocusInTextPage = false;
    bool bFocusInBitmapPage = false;
    RunWhenModalIdle([&] { QueueWithControl(*this, VK_TAB); });
    RunWhenModalIdle([&] {
        tabs.push_back(dlg.m_tabPages.GetCurSel());
        // The page comes before "Normal" in the tab order: one step back lands on its last control.
        host::Modifiers shift;
        shift.shift = true;
        QueueKey(VK_TAB, shift);
    });
    RunWhenModalIdle([&] {
        bFocusInTextPage = ::IsChild(dlg.m_tabPages.m_pPages[1]->GetSafeHwnd(), ::GetFocus()) != FALSE;
        QueueWithControl(*this, VK_NEXT);
    });
    RunWhenModalIdle([&] {
        tabs.push_back(dlg.m_tabPages.GetCurSel());
        // The focus follows onto the page that is shown instead of staying on a hidden control.
        bFocusInBitmapPage = ::IsChild(dlg.m_tabPages.m_pPages[2]->GetSafeHwnd(), ::GetFocus()) != FALSE;
        QueueWithControl(*this, VK_TAB, true);
        QueueWithControl(*this, VK_TAB, true);
        QueueWithControl(*this, VK_TAB, true);
    });
    RunWhenModalIdle([&] {
        tabs.push_back(dlg.m_tabPages.GetCurSel());
        ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE, 0, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(tabs, (std::vector<int>{1, 2, 4}));  // backwards from 2 wraps round past 0
    EXPECT_TRUE(bFocusInTextPage);
    EXPECT_TRUE(bFocusInBitmapPage);
}

}  // namespace
}  // namespace shell_test
