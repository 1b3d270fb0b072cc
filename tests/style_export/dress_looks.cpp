// Dresses the demo's sample through its pages, as a person does, for three looks, and for each takes "Copy as C++"
// from the clipboard and the sample's pictures in every state. Run at build time: the exported code is then
// compiled into check_looks, which dresses a button of its own with it and compares the pictures.
// Usage: style_looks_dresser <output folder>
#include <fstream>
#include <string>

#include "demo/pages/BackgroundPage.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/FocusPage.h"
#include "demo/pages/TextPage.h"
#include "demo/pages_fixture.h"
#include "state_pictures.h"

namespace {

std::string g_outputDir;

class DressLook : public pages_test::PageTest {
protected:
    void SlideTo(CNotifySlider& slider, int nPos) {
        FocusOn(slider);
        slider.SetPos(nPos - 1);
        Key(VK_RIGHT);
        ASSERT_EQ(slider.GetPos(), nPos);
    }
    void ChooseColor(CWnd& swatch, COLORREF cr) {
        AnswerColorChooserWith(cr);
        ClickCenter(swatch);
    }

    // "Copy as C++", the button of the kind and size the code is for, and the sample's pictures.
    void Export(const std::string& name) {
        ClickCenter(Dlg().m_btnCopyAsCode);
        const std::string code = user::GetClipboardText();
        ASSERT_NE(code.find("m_btnSample.ApplySettings("), std::string::npos) << code;

        COrvelButton& sample = Sample();
        CRect rc;
        sample.GetClientRect(&rc);
        // The checking program's template gives the size in dialog units.
        ASSERT_EQ(rc.Width() * 4 % 6, 0);
        ASSERT_EQ(rc.Height() * 8 % 13, 0);
        std::string kind = "BS_PUSHBUTTON";
        if (sample.m_nButtonType == TYPE_CHECKBOX) kind = "BS_AUTOCHECKBOX";
        else if (sample.m_nButtonType == TYPE_RADIO) kind = "BS_AUTORADIOBUTTON";
        if (sample.m_bPushLike) kind += " | BS_PUSHLIKE";
        CString strCaption;
        sample.GetWindowText(strCaption);

        std::ofstream(g_outputDir + "/" + name + ".inc", std::ios::binary) << code;
        std::ofstream(g_outputDir + "/" + name + "_button.inc", std::ios::binary)
            << kind << ", " << rc.Width() * 4 / 6 << ", " << rc.Height() * 8 / 13 << ", \"" << strCaption.GetString()
            << "\"\n";
        ASSERT_TRUE(
            style_export::WritePictures(g_outputDir + "/" + name + ".pixels", style_export::PaintStates(sample)));
    }
};

TEST_F(DressLook, PictureWithAlphaAndColourKeys) {
    ShowPageTab(0);
    ChooseColor(PageAt<CBackgroundPage>(0).m_btnSetColor, RGB(40, 90, 160));

    ShowPageTab(2);
    CBitmapPage& bitmap = PageAt<CBitmapPage>(2);
    for (int i = 0; i < 10; ++i) ClickCenter(bitmap.m_btnNextBitmap);
    ASSERT_EQ(bitmap.CurrentBitmapId(), UINT(IDB_PICTURE_179));  // a cross on pure green
    ClickCenter(bitmap.m_btnPreview);
    ChooseColor(bitmap.m_btnTransColor1, RGB(0, 255, 0));
    ChooseColor(bitmap.m_btnTransColor2, RGB(0, 0, 0));
    SlideTo(bitmap.m_sliderTransparency, 180);

    // The mouse-over state alone gets a lighter background.
    TickOnly({&Dlg().m_chkOver});
    ShowPageTab(0);
    ChooseColor(PageAt<CBackgroundPage>(0).m_btnSetColor, RGB(70, 130, 210));
    Export("picture");
}

TEST_F(DressLook, RoundedCornersWithClipping) {
    ShowPageTab(0);
    CBackgroundPage& background = PageAt<CBackgroundPage>(0);
    ChooseColor(background.m_btnSetColor, RGB(160, 60, 40));
    ClickCenter(background.m_btnBorder1);

    ShowPageTab(4);
    CButtonPage& button = PageAt<CButtonPage>(4);
    SlideTo(button.m_sliderCornerWidth, 24);
    SlideTo(button.m_sliderCornerHeight, 16);
    ClickCenter(button.m_btnClipping);
    Export("rounded");
}

TEST_F(DressLook, CheckBoxWithFocusEffectAndWrappedCaption) {
    ShowPageTab(4);
    CButtonPage& button = PageAt<CButtonPage>(4);
    FocusOn(button.m_cbType);
    Key(VK_HOME);
    for (int i = 0; i < 3; ++i) Key(VK_DOWN);
    ASSERT_EQ(button.m_cbType.GetCurSel(), 3);  // "CheckBox"

    ShowPageTab(1);
    CTextPage& text = PageAt<CTextPage>(1);
    ClickCenter(text.m_editText);
    Key(VK_END);
    for (int i = 0; i < 40; ++i) Key(VK_BACK);
    Type("Remember this choice for every file");
    ClickCenter(text.m_btnWrapCenter);

    ShowPageTab(3);
    CFocusPage& focus = PageAt<CFocusPage>(3);
    SlideTo(focus.m_sldBackRed, 60);
    SlideTo(focus.m_sldTextBlue, 200);
    ClickCenter(focus.m_chkBold);
    Export("checkbox");
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: style_looks_dresser <output folder>\n");
        return 2;
    }
    g_outputDir = argv[1];
    return RUN_ALL_TESTS();
}
