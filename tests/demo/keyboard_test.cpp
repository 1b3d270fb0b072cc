// The main dialog driven from the keyboard alone: Enter and Esc on a page, the Tab walk through every page,
// the keyboard cues, the focus shown on every stop, and the mnemonics.
#include <algorithm>
#include <cctype>
#include <cstdlib>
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
    void SetUp() override {
        PageTest::SetUp();
        HWND hDlg = Dlg().GetSafeHwnd();
        m_nFilter = user::AddMessageFilter(
            [hDlg](MSG& msg) { return CWnd::WalkPreTranslateTree(hDlg, &msg) || ::IsDialogMessage(hDlg, &msg); });
    }
    void TearDown() override {
        user::RemoveMessageFilter(m_nFilter);
        PageTest::TearDown();
    }

public:
    // A key pressed and released with the given modifiers held.
    void Press(int vk, bool bShift = false, bool bAlt = false) {
        host::Modifiers mods;
        mods.shift = bShift;
        mods.alt = bAlt;
        QueueKey(vk, mods);
        PumpUntilIdle();
    }
    void Tab(bool bBack = false) { Press(VK_TAB, bBack); }

    CWnd& PageWnd(int nIndex) { return *Dlg().m_tabPages.m_pPages[nIndex]; }

    // The control of a dialog's tab order that holds the focus (a combo box for its edit).
    HWND FocusControl() {
        HWND hFocus = ::GetFocus();
        HWND hParent = hFocus != nullptr ? ::GetParent(hFocus) : nullptr;
        if (hParent != nullptr && !user::IsDialogWindow(hParent)) return hParent;
        return hFocus;
    }

    // The page's Tab stops in template order.
    std::vector<HWND> TabStops(int nIndex) {
        std::vector<HWND> stops;
        for (HWND h = ::GetWindow(PageWnd(nIndex).GetSafeHwnd(), GW_CHILD); h != nullptr;
             h = ::GetWindow(h, GW_HWNDNEXT)) {
            if ((::GetWindowLongPtr(h, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(h) && ::IsWindowEnabled(h))
                stops.push_back(h);
        }
        return stops;
    }

    WORD HiddenCues() { return WORD(Dlg().SendMessage(WM_QUERYUISTATE)); }

    std::vector<COLORREF> Pixels(HWND h) {
        CWnd* pWnd = CWnd::FromHandle(h);
        return ClientPixels(*pWnd);
    }

private:
    int m_nFilter = 0;
};

const char* const kPageNames[] = {"Background", "Text", "Bitmap", "Focus", "Button"};

// Enter and Esc on a page control went to the main dialog and ended the program, losing every edit. The
// page's own empty OK and Cancel take them now; only the main dialog's controls end it.
TEST_F(Keyboard, EnterAndEscOnAPageControlKeepTheDialogOpen) {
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
            if (!DialogAlive()) return;
        }
    }
    // From a control of the main dialog Esc still ends it.
    FocusOn(Dlg().m_chkNormal);
    Press(VK_ESCAPE);
    EXPECT_FALSE(DialogAlive());
}

TEST_F(Keyboard, ACaptionTypedOnTheTextPageSurvivesEnterAndEsc) {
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

// The boxes are editable: a value typed there that the list holds applies on Enter or on leaving the box, as
// picking it would; one the list does not hold is refused and stays as typed.
TEST_F(Keyboard, TypedFontOrSizeAppliesWhenTheListHoldsIt) {
    struct Case {
        const char* name;
        bool size;  // the size box, else the font box
        const char* typed;
        UINT leaveBy;  // VK_RETURN or VK_TAB
        const char* applied;  // what the sample gets, nullptr: refused
    };
    const Case cases[] = {
        {"size with Enter", true, "12", VK_RETURN, "12"},
        {"size on leaving", true, "20", VK_TAB, "20"},
        {"size not in the list", true, "13", VK_RETURN, nullptr},
        {"size not a number", true, "big", VK_TAB, nullptr},
        {"font without case, with spaces", false, " liberation serif ", VK_RETURN, "Liberation Serif"},
        {"font not installed", false, "No Such Face", VK_RETURN, nullptr},
    };
    ShowPageTab(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CComboBox& box = c.size ? PageAt<CTextPage>(1).m_cbSize : static_cast<CComboBox&>(PageAt<CTextPage>(1).m_cbFont);
        for (int s = 0; s < 4; ++s) Sample().m_nFontHeight[s] = 16, Sample().m_strFontName[s] = "DejaVu Sans";
        FocusOn(box);
        box.SetEditSel(0, -1);  // what is typed replaces the whole field
        Type(c.typed);
        Press(int(c.leaveBy));
        if (c.applied && c.size) EXPECT_EQ(Sample().m_nFontHeight[0], std::atoi(c.applied));
        else if (c.applied) EXPECT_EQ(Sample().m_strFontName[0], c.applied);
        else {
            EXPECT_EQ(Sample().m_nFontHeight[0], 16);
            EXPECT_EQ(Sample().m_strFontName[0], "DejaVu Sans");
        }
        EXPECT_EQ(TextOf(box), c.applied ? c.applied : c.typed) << "the box keeps the user's text when refused";
    }
}

// Escape while an input method composes in the caption cancels the composition; it does not close the dialog.
TEST_F(Keyboard, EscapeWhileComposingInTheCaptionCancelsOnlyTheComposition) {
    ShowPageTab(1);
    CEdit& edit = PageAt<CTextPage>(1).m_editText;
    ClickCenter(edit);
    host::Event e;
    e.kind = host::Event::Kind::Composition;
    e.composition = "nihao";
    e.compositionCursor = 5;
    Host().QueueEvent(e);
    PumpUntilIdle();
    Press(VK_ESCAPE);
    ASSERT_TRUE(DialogAlive());
    EXPECT_EQ(Host().CancelledCompositions(), 1);
    EXPECT_EQ(TextOf(edit), "");
    // Committed text is the caption's.
    Host().QueueEvent(e);
    Type("\xE4\xBD\xA0\xE5\xA5\xBD");  // 你好
    e.composition.clear();
    Host().QueueEvent(e);
    PumpUntilIdle();
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(Sample().m_strText[0])), "\xE4\xBD\xA0\xE5\xA5\xBD");
}

// A Tab walk from the page's first stop reaches every stop once, in template order, and then leaves the page
// for the main dialog; Shift+Tab walks the same stops backwards. The Text page's walk once lost its way in
// the font combo's edit and cycled through three stops.
TEST_F(Keyboard, TabWalksEveryPageWholeAndLeavesIt) {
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
                if (::IsChild(PageWnd(nPage).GetSafeHwnd(), ::GetFocus())) visited.push_back(FocusControl());
            }
            std::vector<HWND> expected = stops;
            if (bBack) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(visited, expected) << kPageNames[nPage] << (bBack ? " backwards" : " forwards");
            EXPECT_TRUE(::IsChild(Dlg().GetSafeHwnd(), ::GetFocus()) &&
                        !::IsChild(Dlg().m_tabPages.GetSafeHwnd(), ::GetFocus()))
                << kPageNames[nPage] << ": the walk ends on a control of the main dialog";
        }
    }
}

TEST_F(Keyboard, TabFromTheFontCombosEditGoesOnToTheNextStop) {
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
TEST_F(Keyboard, CuesAreHiddenForTheMouseAndShownByTheKeyboard) {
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

// The cues coming on repaint every control that shows them, not only the ones the focus moves between: the
// mnemonic underlines appear at once under the first Alt.
TEST_F(Keyboard, TheUnderlinesShowOnEveryButtonAtTheFirstAlt) {
    FocusOn(Dlg().m_chkNormal);
    ASSERT_EQ(HiddenCues(), UISF_HIDEFOCUS | UISF_HIDEACCEL);
    const HWND unfocused[] = {Dlg().m_chkPushed.GetSafeHwnd(), Dlg().GetDlgItem(IDC_COPY_AS_CODE)->GetSafeHwnd(),
                              PageAt<CBackgroundPage>(0).GetDlgItem(IDC_BG_SETCOLOR)->GetSafeHwnd()};
    std::vector<std::vector<COLORREF>> before;
    for (HWND h : unfocused) before.push_back(Pixels(h));
    Press(VK_MENU, false, true);
    ASSERT_EQ(HiddenCues(), 0);
    for (size_t i = 0; i < std::size(unfocused); ++i)
        EXPECT_TRUE(Pixels(unfocused[i]) != before[i]) << "button " << i << " shows its underline";
}

TEST_F(Keyboard, AFocusedCheckBoxShowsItsFocusOnlyOnceTheCuesAreOn) {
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
TEST_F(Keyboard, EveryStopOfEveryPageShowsTheFocus) {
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

// Alt and a letter reach the control the letter names: a label's letter moves the focus to the control it
// labels, a button's letter focuses and clicks it. -1 as the page: a control of the main dialog.
TEST_F(Keyboard, EachMnemonicReachesItsControl) {
    struct Case {
        int nPage;
        char chKey;
        int nId;
        bool bOpensChooser;
    };
    const Case cases[] = {
        {-1, 'M', IDC_APPLY_NORMAL},       {-1, 'V', IDC_APPLY_OVER},
        {-1, 'H', IDC_APPLY_PUSHED},       {-1, 'B', IDC_APPLY_DISABLED},
        {-1, 'A', IDC_APPLY_ALLSTATES},    {-1, 'T', IDC_DISABLE_BUTTON},
        {-1, 'P', IDC_DISABLE_BITMAP},     {-1, 'X', IDC_DISABLE_TEXT},
        {-1, 'F', IDC_DISABLE_FOCUSRECT},  {-1, 'C', IDC_DISABLE_FOCUSEFFECT},
        {-1, 'N', IDC_DISABLE_BACKGROUND}, {-1, 'D', IDC_DISABLE_BORDER},
        {-1, 'K', IDC_USE_BACKSCREEN},     {0, 'S', IDC_BG_SETCOLOR, true},
        {0, '0', IDC_BG_BORDER0},          {0, '1', IDC_BG_BORDER1},
        {0, '2', IDC_BG_BORDER2},          {0, 'L', IDC_BG_EFFECT_FLAT},
        {0, 'U', IDC_BG_EFFECT_UP},        {0, 'W', IDC_BG_EFFECT_DOWN},
        {0, 'O', IDC_BG_FOLLOW},           {1, 'E', IDC_TEXT_TEXT},
        {1, 'O', IDC_TEXT_FONT},           {1, 'R', IDC_TEXT_SETCOLOR, true},
        {1, 'Z', IDC_TEXT_SIZE},           {1, 'L', IDC_TEXT_BOLD},
        {1, 'I', IDC_TEXT_ITALIC},         {1, 'U', IDC_TEXT_UNDERLINED},
        {1, 'S', IDC_TEXT_STRIKEOUT},      {1, 'G', IDC_TEXT_PICKER},
        {1, 'W', IDC_TEXT_FOLLOW},         {2, 'I', IDC_BMP_PREV},
        {2, '1', IDC_BMP_TRANSCOLOR1},     {2, '2', IDC_BMP_TRANSCOLOR2},
        {2, 'S', IDC_BMP_TRANSPARENTMODE}, {2, 'E', IDC_BMP_RESET},
        {2, 'G', IDC_BMP_PICKER},          {2, 'O', IDC_POS_TOP_LEFT},
        {2, 'L', IDC_BMP_FOLLOW},          {2, 'R', IDC_BMP_TRANSPARENCY},
        {3, 'G', IDC_FOCUS_BACK_RED},      {3, 'O', IDC_FOCUS_BORDER_RED},
        {3, 'E', IDC_FOCUS_TEXT_RED},      {3, 'S', IDC_FOCUS_PICKER},
        {3, 'R', IDC_FOCUS_RESET},         {3, 'Z', IDC_FOCUS_TEXT_SIZE},
        {3, 'L', IDC_FOCUS_BOLD},          {3, 'I', IDC_FOCUS_ITALIC},
        {3, 'U', IDC_FOCUS_UNDERLINED},    {4, 'E', IDC_BTN_TYPE},
        {4, '1', IDC_BTN_CLIPCOLOR1},      {4, '2', IDC_BTN_CLIPCOLOR2},
        {4, 'L', IDC_BTN_CLIPPING},        {4, 'I', IDC_BTN_WIDTH},
        {4, 'G', IDC_BTN_HEIGHT},          {4, 'W', IDC_BTN_CORNER_WIDTH},
        {4, 'Z', IDC_BTN_CHECKSIZE},       {4, 'O', IDC_BTN_OVERSOUND},
        {4, 'S', IDC_BTN_PUSHEDSOUND},     {4, 'U', IDC_BTN_CURSOR},
        {4, 'R', IDC_BTN_FOLLOW},
    };
    for (const Case& c : cases) {
        ShowPageTab(c.nPage < 0 ? 0 : c.nPage);
        CWnd& owner = c.nPage < 0 ? static_cast<CWnd&>(Dlg()) : PageWnd(c.nPage);
        HWND hTarget = ::GetDlgItem(owner.GetSafeHwnd(), c.nId);
        ASSERT_NE(hTarget, nullptr) << c.chKey;
        FocusOn(Dlg().m_chkNormal);
        const bool bCheckBox = (::SendMessage(hTarget, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) &&
                               (::GetWindowLongPtr(hTarget, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
        const LRESULT nCheck = ::SendMessage(hTarget, BM_GETCHECK, 0, 0);
        if (c.bOpensChooser) CancelColorChooser();
        Press(c.chKey, false, true);
        EXPECT_EQ(FocusControl(), hTarget) << "page " << c.nPage << ", Alt+" << c.chKey;
        if (bCheckBox) {
            EXPECT_NE(::SendMessage(hTarget, BM_GETCHECK, 0, 0), nCheck) << "Alt+" << c.chKey << " clicks the box";
        }
        if (bCheckBox && ::SendMessage(hTarget, BM_GETCHECK, 0, 0) != nCheck)
            ::SendMessage(hTarget, BM_CLICK, 0, 0);  // back as it was, for the cases after it
    }
}

// Within what one Alt+letter can reach (the main dialog and the shown page) no two controls share a letter.
TEST_F(Keyboard, MnemonicsAreUniqueWithinTheMainDialogAndEachPage) {
    auto collect = [](HWND hParent, std::vector<std::string>& letters) {
        for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            const std::string text = user::WindowText(h);
            for (size_t i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == '&' && text[i + 1] != '&') {
                    letters.push_back(std::string(1, char(std::tolower(text[i + 1]))) + " in \"" + text + "\"");
                    break;
                }
                if (text[i] == '&') ++i;
            }
        }
    };
    std::vector<std::string> mainLetters;
    collect(Dlg().GetSafeHwnd(), mainLetters);
    EXPECT_GE(mainLetters.size(), 13u);
    for (int nPage = 0; nPage < CPageTabCtrl::PAGE_COUNT; ++nPage) {
        std::vector<std::string> letters = mainLetters;
        collect(PageWnd(nPage).GetSafeHwnd(), letters);
        std::set<char> seen;
        for (const std::string& letter : letters)
            EXPECT_TRUE(seen.insert(letter[0]).second) << kPageNames[nPage] << ": " << letter << " is taken";
    }
}

// What the mouse does on the pages and the main dialog, the keyboard does too: each kind of control answers
// its keys and the sample (or the "Apply to" mask) follows.
TEST_F(Keyboard, EveryKindOfControlWorksFromTheKeyboard) {
    // A slider's arrow key.
    ShowPageTab(3);
    CFocusPage& focus = PageAt<CFocusPage>(3);
    const int nBackRed = Sample().m_nFocusBackRed;
    FocusOn(focus.m_sldBackRed);
    Press(VK_RIGHT);
    EXPECT_EQ(Sample().m_nFocusBackRed, nBackRed + 1) << "slider";

    // A picker's arrow key moves its first corner, and the focus rectangle with it.
    const CRect rcFocus = Sample().m_rcFocus;
    FocusOn(focus.m_picker);
    Press(VK_RIGHT);
    Press(VK_DOWN, true);
    EXPECT_EQ(Sample().m_rcFocus.left, rcFocus.left + 1) << "picker, first corner";
    EXPECT_EQ(Sample().m_rcFocus.bottom, rcFocus.bottom + 1) << "picker, second corner with Shift";

    // A drop-down list's arrow key.
    ShowPageTab(4);
    FocusOn(PageAt<CButtonPage>(4).m_cbType);
    Press(VK_DOWN);
    EXPECT_EQ(Sample().m_nButtonType, TYPE_RADIO) << "combo";

    // A swatch's space bar opens the colour chooser; its Esc closes it with nothing chosen.
    ShowPageTab(0);
    CBackgroundPage& background = PageAt<CBackgroundPage>(0);
    const COLORREF crBefore = Sample().m_crBackground[0];
    bool bChooserOpened = false;
    RunWhenModalIdle([&] {
        bChooserOpened = ::GetActiveWindow() != Dlg().GetSafeHwnd();
        QueueKey(VK_ESCAPE);
    });
    FocusOn(background.m_btnSetColor);
    Press(VK_SPACE);
    EXPECT_TRUE(bChooserOpened) << "swatch";
    EXPECT_EQ(Sample().m_crBackground[0], crBefore);
    EXPECT_TRUE(DialogAlive()) << "Esc in the chooser closes only the chooser";

    // An "Apply to" box and a "Disable mode" switch take the space bar.
    FocusOn(Dlg().m_chkOver);
    Press(VK_SPACE);
    EXPECT_EQ(Dlg().GetApplyMask() & APPLY_OVER, 0u) << "Apply to";
    FocusOn(Dlg().m_chkText);
    Press(VK_SPACE);
    EXPECT_EQ(Sample().m_bDrawText, 0) << "Disable mode";
}

}  // namespace
}  // namespace pages_test
