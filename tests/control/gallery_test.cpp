// A dozen buttons in different dresses and states, painted through the real pipeline and written as one
// picture (docs/images/gallery.png) for a person to look at.
#include <cstring>
#include <filesystem>
#include <string>

#include "button_fixture.h"

namespace control_test {
namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A disc on a magenta ground: its shape can be cut out of the window.
HBITMAP MakeDisc(int size, COLORREF colour) {
    // What the disc does not cover stays magenta, the colour the test later names as clipping and
    // transparent colour.
    std::vector<COLORREF> pixels(size_t(size) * size, kMagenta);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric. For size 48 the radius
            // is 24: pixel (0, 0) is at -23.5 both ways, 1104.5 against 576, and stays magenta;
            // pixel (24, 0) gives 552.5 and is painted.
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            // The colour argument serves only as the blue part. At size 48 red ends at 181 and
            // green at 184, so neither overflows its byte.
            if (dx * dx + dy * dy <= r * r) pixels[size_t(y) * size + x] = RGB(40 + 3 * y, 90 + 2 * x, colour);
        }
    return MakeBitmap(size, size, pixels);
}

std::string GalleryPath() {
    const std::filesystem::path source(__FILE__);
    // Three steps up from this source file, past control and tests, to the directory that holds
    // docs. A directory that cannot be created is no error here; the write then fails and its
    // result is ignored.
    const std::filesystem::path images = source.parent_path().parent_path().parent_path() / "docs" / "images";
    std::error_code ignored;
    std::filesystem::create_directories(images, ignored);
    return (images / "gallery.png").string();
}

using GalleryTest = ButtonTest;

// Sets up all the buttons first and pumps once, then checks a few pixels before writing the
// picture. The buttons stay in the fixture until TearDown, so they are all on screen together.
TEST_F(GalleryTest, ADozenDressesPaintAndAreWrittenAsOnePicture) {
    // Cells are 90 by 52, with gaps of 7 across and 18 down. The last one, cell(3, 3), is (301,
    // 220, 391, 272) and still fits the 400 by 300 parent.
    auto cell = [](int col, int row) { return CRect(10 + col * 97, 10 + row * 70, 100 + col * 97, 62 + row * 70); };

    COrvelButton& plain = AddButton(BS_PUSHBUTTON, cell(0, 0), "Push me");
    plain.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& over = AddButton(BS_PUSHBUTTON, cell(1, 0), "Hovered");
    over.SetBackgroundColor(::GetSysColor(COLOR_BTNFACE), FALSE, ::GetSysColor(COLOR_BTNFACE), RGB(255, 230, 150));
    over.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& latched = AddButton(BS_AUTOCHECKBOX | BS_PUSHLIKE, cell(2, 0), "Latched");
    latched.SetBackgroundColor(RGB(170, 200, 255), TRUE);
    latched.ApplySettings(nullptr, -1, TRUE);

    COrvelButton& disabled = AddButton(BS_PUSHBUTTON, cell(3, 0), "Disabled");
    disabled.ApplySettings(nullptr, -1, FALSE);
    disabled.EnableWindow(FALSE);

    COrvelButton& box = AddButton(BS_AUTOCHECKBOX, cell(0, 1), "Check");
    box.ApplySettings(nullptr, -1, TRUE);
    COrvelButton& boxLeft = AddButton(BS_AUTOCHECKBOX | BS_LEFTTEXT, cell(1, 1), "Left");
    boxLeft.ApplySettings(nullptr, -1, FALSE);
    // WS_GROUP here and on the next button makes this radio a group of its own.
    COrvelButton& radio = AddButton(BS_AUTORADIOBUTTON | WS_GROUP, cell(2, 1), "Radio");
    radio.ApplySettings(nullptr, -1, TRUE);

    COrvelButton& focused = AddButton(BS_PUSHBUTTON | WS_GROUP, cell(3, 1), "Focus");
    focused.m_nFocusBackBlue = 30;
    focused.m_nFocusTextBlue = 100;
    focused.m_crText[0] = RGB(0, 0, 120);
    focused.m_nFocusTextStyle = TEXTSTYLE_BOLD | TEXTSTYLE_UNDERLINE;
    focused.m_nFocusTextSize = -3;
    focused.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& picture = AddButton(BS_PUSHBUTTON, cell(0, 2), "Picture");
    picture.LoadBitmaps(161, TRUE);
    for (UINT& p : picture.m_nTextPosition) p = POS_BOTTOM_CENTER;
    picture.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& blended = AddButton(BS_PUSHBUTTON, cell(1, 2), "Alpha 128");
    blended.SetBackgroundColor(RGB(200, 40, 40), TRUE);
    blended.LoadBitmaps(162, TRUE);
    for (int& a : blended.m_nAlpha) a = 128;
    // The 90 by 52 cell less 3 pixels on each side, so the blended bitmap stays off the edge.
    for (CRect& r : blended.m_rcBitmap) r.SetRect(3, 3, 87, 49);
    for (COLORREF& c : blended.m_crText) c = RGB(255, 255, 255);
    blended.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& rounded = AddButton(BS_PUSHBUTTON, cell(2, 2), "Rounded");
    rounded.SetBackgroundColor(RGB(120, 200, 140), TRUE);
    rounded.m_nCornerWidth = 16;
    rounded.m_nCornerHeight = 16;
    rounded.ApplySettings(nullptr, -1, FALSE);

    // Uses the same bitmap number as the Picture button but is disabled, so the two can be
    // compared in the gallery.
    COrvelButton& silhouette = AddButton(BS_PUSHBUTTON, cell(3, 2), "");
    silhouette.LoadBitmaps(161, TRUE);
    silhouette.ApplySettings(nullptr, -1, FALSE);
    silhouette.EnableWindow(FALSE);

    COrvelButton& disc = AddButton(BS_PUSHBUTTON, cell(0, 3), "Disc");
    // Attach hands the bitmap over to the button's member, so no DeleteObject follows, unlike for
    // the gradient below.
    disc.m_bitmap[0].Attach(MakeDisc(48, 200));
    for (int i = 0; i < 4; ++i)
        disc.m_crClip1[i] = disc.m_crClip2[i] = disc.m_crTransparent1[i] = disc.m_crTransparent2[i] = kMagenta;
    disc.SetClipping(TRUE, TRUE);
    disc.SetTransparentModes(TRUE, TRUE);
    for (COLORREF& c : disc.m_crText) c = RGB(255, 255, 255);
    disc.ApplySettings(nullptr, -1, FALSE);

    // The parent's picture, a gradient; the button shows its piece of it behind a flat border.
    std::vector<COLORREF> back(size_t(kParentW) * kParentH);
    for (int y = 0; y < kParentH; ++y)
        for (int x = 0; x < kParentW; ++x)
            back[size_t(y) * kParentW + x] = RGB(x * 255 / kParentW, 120, y * 255 / kParentH);
    HBITMAP source = MakeBitmap(kParentW, kParentH, back);
    COrvelButton& screen = AddButton(BS_PUSHBUTTON, cell(1, 3), "Back screen");
    for (int& e : screen.m_n3DEffect) e = EFFECT_FLAT;
    for (COLORREF& c : screen.m_crText) c = RGB(255, 255, 255);
    // The gradient is deleted straight after this call, so the paints pumped further down cannot
    // rely on its handle.
    screen.ApplySettings(source, -1, FALSE);
    ::DeleteObject(source);

    COrvelButton& styled = AddButton(BS_PUSHBUTTON, cell(2, 3), "Serif italic");
    for (CString& f : styled.m_strFontName) f = "Times New Roman";
    for (int& h : styled.m_nFontHeight) h = -15;
    for (UINT& s : styled.m_nTextStyle) s = TEXTSTYLE_ITALIC | TEXTSTYLE_BOLD;
    styled.SetBorderSizes(1, TRUE);
    styled.ApplySettings(nullptr, -1, FALSE);

    COrvelButton& wrapped = AddButton(BS_PUSHBUTTON, cell(3, 3), "A caption that wraps on two lines");
    for (UINT& p : wrapped.m_nTextPosition) p = POS_WRAP_CENTER;
    wrapped.ApplySettings(nullptr, -1, FALSE);

    ::SetFocus(focused.GetSafeHwnd());
    // Repaints the parent too, so that the places where buttons are cut away show its face colour.
    Parent().InvalidateRect(nullptr, TRUE);
    PumpUntilIdle();
    // The mouse rests on the hovered one.
    MoveTo(over.GetSafeHwnd(), 80, 45);
    // Still inside the 90 by 52 button, one pixel further on, so the hover colour must hold when
    // the pixels are read.
    MoveTo(over.GetSafeHwnd(), 81, 45);
    Advance(50);
    // The checks below read the screen, so pending paints have to be finished first.
    PumpUntilIdle();

    // Spot checks of what the picture must show.
    EXPECT_EQ(ClientPixel(over.GetSafeHwnd(), 45, 40), RGB(255, 230, 150));
    // Half of the face colour (170, 200, 255) in each channel, rounded down.
    EXPECT_EQ(ClientPixel(latched.GetSafeHwnd(), 0, 0), RGB(85, 100, 127));  // sunken: outer top-left darkened
    EXPECT_EQ(ClientPixel(disc.GetSafeHwnd(), 1, 1), kFace);                 // cut away: the parent shows
    // The middle of the button, where the disc must cover the parent's face.
    EXPECT_NE(ClientPixel(disc.GetSafeHwnd(), 45, 26), kFace);
    // This copy must succeed, while the documentation copy on the next line may fail without
    // failing the test.
    ASSERT_TRUE(CaptureParent(std::string(ORVEL_TEST_OUTPUT_DIR) + "/gallery.png"));
    CaptureParent(GalleryPath());  // the copy kept with the documentation, where the tree is writable
}

}  // namespace
}  // namespace control_test
