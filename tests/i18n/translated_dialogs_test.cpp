// The dialogs in another language: the German catalog's texts on the controls, and every text fitting its
// control when it is a third longer than the English, as the longer languages are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "demo/DemoApp.h"
#include "platform/base/i18n.h"
#include "resources/resource.h"
#include "support/main_dialog.h"
#include "text_fit.h"

namespace {

using i18n_test::CutTexts;

class TranslatedDialogs : public desktop::MainDialogSession {
public:
    void TearDown() override {
        MainDialogSession::TearDown();
        orvel::i18n::SetTranslator(nullptr);
        orvel::i18n::Stop();
    }

    static CString TextOf(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text;
    }

    // Opens the colour chooser from the Background page's "Set Color", runs `inspect` on it, and closes it.
    void WithChooser(const std::function<void(HWND)>& inspect) {
        CWnd& page = *Dlg().m_tabPages.m_pPages[0];
        RunWhenModalIdle([&] {
            HWND chooser = ::GetActiveWindow();
            inspect(chooser);
            ::SendMessage(chooser, WM_COMMAND, IDCANCEL, 0);
        });
        ClickCenter(*page.GetDlgItem(IDC_BG_SETCOLOR));
    }
};

// The German catalog as the build compiled it, read the way the program reads it.
TEST_F(TranslatedDialogs, GermanCaptionsAreTheCatalogs) {
    ::setenv("LANGUAGE", "de", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    orvel::i18n::Start("orvelbuttondemo", ORVEL_TEST_LOCALE_DIR);
    CreateDialog();
    struct Case {
        int page;  // -1: the main dialog
        int id;
        const char* german;
    };
    const Case cases[] = {
        {-1, IDC_APPLY_ALLSTATES, "A&lle Zustände"}, {-1, IDC_COPY_AS_CODE, "Als C++ ko&pieren"},
        {0, IDC_BG_EFFECT_FLAT, "Fla&ch"},           {1, IDC_TEXT_BOLD, "Fe&tt"},
        {1, IDC_TEXT_RESET, "Standard"},         {4, IDC_BTN_CLIPCOLOR1, "Wählen"},
    };
    for (const Case& c : cases) {
        CWnd& wnd = c.page < 0 ? static_cast<CWnd&>(Dlg()) : *Dlg().m_tabPages.m_pPages[c.page];
        EXPECT_STREQ(TextOf(wnd, c.id), c.german) << "page " << c.page << ", control " << c.id;
    }
    TCITEM item{};
    char tab[64] = {};
    item.mask = TCIF_TEXT;
    item.pszText = tab;
    item.cchTextMax = int(sizeof tab);
    Dlg().m_tabPages.GetItem(0, &item);
    EXPECT_STREQ(tab, "Hintergrund && Ränder");
    WithChooser([](HWND chooser) {
        char title[64] = {};
        ::GetWindowText(chooser, title, int(sizeof title));
        EXPECT_STREQ(title, "Farbe");
        char cancel[64] = {};
        ::GetWindowText(::GetDlgItem(chooser, IDCANCEL), cancel, int(sizeof cancel));
        EXPECT_STREQ(cancel, "Abbrechen");
    });
}

using orvel::i18n::PseudoTranslation;

// Every text of the main dialog, its pages and the colour chooser, as the check sees it.
std::vector<std::string> AllCutTexts(TranslatedDialogs& t);

TEST_F(TranslatedDialogs, EnglishFitsItsControls) {
    EXPECT_EQ(AllCutTexts(*this), std::vector<std::string>{});
}

TEST_F(TranslatedDialogs, GermanAndFrenchFitTheirControls) {
    for (const char* language : {"de", "fr"}) {
        ::setenv("LANGUAGE", language, 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        orvel::i18n::Start("orvelbuttondemo", ORVEL_TEST_LOCALE_DIR);
        EXPECT_EQ(AllCutTexts(*this), std::vector<std::string>{}) << language;
        orvel::i18n::Stop();
    }
}

// A third longer, as the longer languages are, every text still fits: where the English layout has no room beside
// a control, its neighbours move along, its group box grows, a label takes a second line, or the dialog grows.
TEST_F(TranslatedDialogs, TextsAThirdLongerFit) {
    orvel::i18n::SetTranslator(PseudoTranslation);
    EXPECT_EQ(AllCutTexts(*this), std::vector<std::string>{});
}

std::vector<std::string> AllCutTexts(TranslatedDialogs& t) {
    t.DestroyDialog();
    t.CreateDialog();
    std::vector<std::string> cut =
        CutTexts(t.Dlg().GetSafeHwnd(), {t.Dlg().m_tabPages.m_pPages[1]->GetDlgItem(IDC_TEXT_FONT)->GetSafeHwnd()});
    t.WithChooser([&cut](HWND chooser) {
        for (const std::string& c : CutTexts(chooser)) cut.push_back("chooser: " + c);
    });
    return cut;
}

}  // namespace
