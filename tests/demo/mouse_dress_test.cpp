// The sample dressed with the mouse: a colour from the chooser, a caption, a font size, a picture with
// transparency, rounded corners and the check-box kind. The keyboard-only run of the real program
// (tests/e2e/keyboard_e2e.sh) makes the same dress with keys and compares its pixels with the picture this
// test leaves in the test output.
#include <cstdio>
#include <filesystem>
#include <string>

#include "demo/pages/BackgroundPage.h"
#include "demo/pages/BitmapPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/TextPage.h"
#include "pages_fixture.h"
#include "platform/controls/commctrl.h"

namespace pages_test {
namespace {

class MouseDress : public PageTest {
public:
    // The open drop-down list: the only visible one on the desktop.
    static HWND OpenList() {
        for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            char name[32] = {};
            ::GetClassName(h, name, sizeof name);
            if (std::string(name) == WC_COMBOLBOX && ::IsWindowVisible(h)) return h;
        }
        return nullptr;
    }
    // Opens a combo's list with its arrow and clicks an entry.
    void ChooseWithMouse(CComboBox& combo, int nIndex) {
        CRect rc;
        combo.GetClientRect(&rc);
        Click(combo.GetSafeHwnd(), rc.right - 6, rc.bottom / 2);
        HWND hList = OpenList();
        ASSERT_NE(hList, nullptr);
        RECT client{}, item{};
        ::GetClientRect(hList, &client);
        ASSERT_NE(::SendMessage(hList, LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(&item)), LB_ERR);
        // The wheel brings an entry below the open part into view, as a person scrolls to it.
        for (int i = 0; i < 20 && item.bottom > client.bottom; ++i) {
            const POINT at = ToScreen(hList, 10, 10);
            Wheel(at.x, at.y, -int(WHEEL_DELTA));
            ::SendMessage(hList, LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(&item));
        }
        Click(hList, item.left + 10, (item.top + item.bottom) / 2);
        ASSERT_EQ(combo.GetCurSel(), nIndex);
    }
    // A click in a slider's channel right of its thumb: one page up.
    void PageUpWithMouse(CSliderCtrl& slider) {
        CRect rc;
        slider.GetClientRect(&rc);
        const int nBefore = slider.GetPos();
        Click(slider.GetSafeHwnd(), rc.right - 3, rc.Height() / 2);
        ASSERT_GT(slider.GetPos(), nBefore);
    }
    // The sample's client area as a binary PPM.
    bool WriteSample(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        CRect rc;
        Sample().GetClientRect(&rc);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) return false;
        std::fprintf(f, "P6\n%d %d\n255\n", rc.Width(), rc.Height());
        for (int y = 0; y < rc.Height(); ++y) {
            for (int x = 0; x < rc.Width(); ++x) {
                const COLORREF cr = ClientPixel(Sample().GetSafeHwnd(), x, y);
                const unsigned char rgb[3] = {GetRValue(cr), GetGValue(cr), GetBValue(cr)};
                std::fwrite(rgb, 1, 3, f);
            }
        }
        return std::fclose(f) == 0;
    }
};

TEST_F(MouseDress, DressesTheSampleAndLeavesItsPicture) {
    // Background: the chooser's colour.
    AnswerColorChooserWith(RGB(40, 90, 160));
    ClickCenter(PageAt<CBackgroundPage>(0).m_btnSetColor);

    // Text: the caption, then the size 24 from its list.
    ShowPageTab(1);
    CTextPage& text = PageAt<CTextPage>(1);
    ClickCenter(text.m_editText);
    Key(VK_END);
    for (int i = TextOf(text.m_editText).size(); i > 0; --i) Key(VK_BACK);
    Type("Keys");
    ChooseWithMouse(text.m_cbSize, 6);

    // Bitmap: the next picture, applied, at one page of transparency.
    ShowPageTab(2);
    CBitmapPage& bitmap = PageAt<CBitmapPage>(2);
    ClickCenter(bitmap.m_btnNextBitmap);
    ClickCenter(bitmap.m_btnPreview);
    PageUpWithMouse(bitmap.m_sliderTransparency);

    // Button: one page of corner width and height, then the check-box kind.
    ShowPageTab(4);
    CButtonPage& button = PageAt<CButtonPage>(4);
    PageUpWithMouse(button.m_sliderCornerWidth);
    PageUpWithMouse(button.m_sliderCornerHeight);
    ChooseWithMouse(button.m_cbType, 3);

    EXPECT_EQ(Sample().m_crBackground[0], RGB(40, 90, 160));
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(Sample().m_strText[0])), "Keys");
    EXPECT_EQ(Sample().m_nFontHeight[0], 24);
    EXPECT_NE(Sample().m_pBitmap[0], nullptr);
    EXPECT_NE(Sample().m_nCornerWidth, 0);
    EXPECT_EQ(Sample().m_nButtonType, TYPE_CHECKBOX);
    EXPECT_FALSE(Sample().m_bFocused);
    EXPECT_FALSE(Sample().m_bHover);
    EXPECT_TRUE(WriteSample(std::filesystem::path(ORVEL_TEST_OUTPUT_DIR) / "keyboard-dress" / "sample-by-mouse.ppm"));
}

}  // namespace
}  // namespace pages_test
