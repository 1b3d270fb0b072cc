// The paint pipeline and its layers, read from off-screen paints: state resolution, border shading, caption
// and glyph layout, bitmap placement, alpha, the disabled emboss, focus rectangles, the back screen.
#include <cstdlib>
#include <string>

#include "button_fixture.h"

namespace control_test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDark = RGB(96, 96, 96);
constexpr COLORREF kLight = RGB(217, 217, 217);
constexpr COLORREF kMid = RGB(134, 134, 134);

// Records which layers the pipeline calls, in order.
class RecordingButton : public COrvelButton {
public:
    std::string calls;
    void DrawBackground(CDC* pDC, CRect rect, int nState) override {
        calls += "background ";
        COrvelButton::DrawBackground(pDC, rect, nState);
    }
    void DrawBorder(CDC* pDC, CRect rect, int nState) override {
        calls += "border ";
        COrvelButton::DrawBorder(pDC, rect, nState);
    }
    void DrawBitmap(CDC* pDC, int nState) override {
        calls += "bitmap ";
        COrvelButton::DrawBitmap(pDC, nState);
    }
    void DrawButtonText(CDC* pDC, CRect rect, int nState) override {
        calls += "text ";
        COrvelButton::DrawButtonText(pDC, rect, nState);
    }
    void DrawFocus(CDC* pDC, int nState) override {
        calls += "focus ";
        COrvelButton::DrawFocus(pDC, nState);
    }
};

using PaintTest = ButtonTest;

TEST_F(PaintTest, StateResolutionPrefersDisabledThenPushedOrCheckedThenHover) {
    struct Case {
        UINT itemState;
        bool checked, hover;
        int expected;
    };
    const Case cases[] = {
        {ODS_DISABLED, true, true, STATE_DISABLED},
        {0, true, true, STATE_PUSHED},
        {ODS_SELECTED, false, true, STATE_PUSHED},
        {0, false, true, STATE_OVER},
        {0, false, false, STATE_NORMAL},
        {ODS_FOCUS, false, false, STATE_NORMAL},
    };
    COrvelButton& b = AddButton(BS_AUTOCHECKBOX, CRect(0, 0, 60, 32));
    for (const Case& c : cases) {
        b.m_bChecked = c.checked;
        b.m_bHover = c.hover;
        Render(b, c.itemState);
        EXPECT_EQ(b.m_nState, c.expected) << "itemState " << c.itemState;
        EXPECT_EQ(bool(b.m_bFocused), (c.itemState & ODS_FOCUS) != 0);
    }
}

TEST_F(PaintTest, DefaultPushButtonBorderIsRaisedWhenNormalAndSunkenWhenPushed) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    // Before the first settings pass the shading still holds the attachment defaults.
    EXPECT_EQ(Render(b)->At(0, 0), kFace);
    b.ApplySettings(nullptr, -1, FALSE);

    struct Pixel {
        int x, y;
        COLORREF normal, pushed;
    };
    const Pixel pixels[] = {
        {0, 0, kWhite, kDark},  {58, 0, kWhite, kDark}, {0, 30, kWhite, kDark},   // outer top and left
        {59, 0, kDark, kWhite}, {0, 31, kDark, kWhite}, {59, 31, kDark, kWhite},  // outer bottom-right
        {1, 1, kLight, kMid},   {57, 1, kLight, kMid},  {1, 29, kLight, kMid},    // inner top and left
        {58, 1, kMid, kLight},  {1, 30, kMid, kLight},  {58, 30, kMid, kLight},   // inner bottom-right
        {2, 2, kFace, kFace},   {30, 16, kFace, kFace},
    };
    auto normal = Render(b);
    auto pushed = Render(b, ODS_SELECTED);
    for (const Pixel& p : pixels) {
        EXPECT_EQ(normal->At(p.x, p.y), p.normal) << p.x << "," << p.y;
        EXPECT_EQ(pushed->At(p.x, p.y), p.pushed) << p.x << "," << p.y;
    }
}

TEST_F(PaintTest, BorderSizeAndFollowChooseTheFrames) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.SetBackgroundColor(kRed, TRUE);
    b.m_n3DEffect[0] = EFFECT_FLAT;
    b.m_bFollowBackground[0] = 0;
    b.m_nBorderSize[0] = 1;
    b.ApplySettings(nullptr, -1, FALSE);
    auto flat = Render(b);
    EXPECT_EQ(flat->At(0, 0), kFace);  // a flat border shaded from the face colour shows as a frame
    EXPECT_EQ(flat->At(1, 1), kRed);   // size 1: no inner frame
    b.m_nBorderSize[0] = 0;
    EXPECT_EQ(Render(b)->At(0, 0), kRed);
    // Changing the fill without a settings pass keeps the old shading.
    b.m_nBorderSize[0] = 2;
    b.m_crBackground[0] = kBlue;
    auto repainted = Render(b);
    EXPECT_EQ(repainted->At(10, 10), kBlue);
    EXPECT_EQ(repainted->At(0, 0), kFace);
}

// A paint whose face covers the button draws on the caller's DC itself: what the caller set on that DC is
// there again afterwards, and a clip region the caller chose still bounds the picture, a bitmap layer with a
// clip of its own included.
TEST_F(PaintTest, ThePaintKeepsTheCallersDCStateAndHonoursItsClip) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "HH");
    b.SetBackgroundColor(kRed, TRUE);
    b.LoadBitmaps(161);
    b.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
    b.ApplySettings(nullptr, -1, FALSE);
    ASSERT_TRUE(b.GetDrawBackground(STATE_NORMAL));
    for (const bool clipped : {false, true}) {
        Picture picture(60, 32);
        const HDC dc = picture.dc();
        if (clipped) {
            HRGN left = ::CreateRectRgn(0, 0, 30, 32);
            ::SelectClipRgn(dc, left);
            ::DeleteObject(left);
        }
        ::SelectObject(dc, DialogFont());
        ::SetTextColor(dc, kBlue);
        ::SetBkColor(dc, kDark);
        ::SetBkMode(dc, OPAQUE);
        ::SetStretchBltMode(dc, HALFTONE);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_FOCUS;
        dis.hwndItem = b.GetSafeHwnd();
        dis.hDC = dc;
        dis.rcItem = b.m_rcClient;
        b.DrawItem(&dis);
        EXPECT_EQ(HFONT(::GetCurrentObject(dc, OBJ_FONT)), DialogFont()) << "clipped " << clipped;
        EXPECT_EQ(::GetTextColor(dc), kBlue);
        EXPECT_EQ(::GetBkColor(dc), kDark);
        EXPECT_EQ(::GetBkMode(dc), OPAQUE);
        EXPECT_EQ(::GetStretchBltMode(dc), HALFTONE);
        HRGN probe = ::CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(::GetClipRgn(dc, probe), clipped ? 1 : 0);
        ::DeleteObject(probe);
        ::SelectClipRgn(dc, nullptr);  // the picture is read whole
        EXPECT_EQ(picture.At(4, 4), kRed);
        EXPECT_EQ(picture.At(45, 4), clipped ? RGB(1, 2, 3) : kRed);
        EXPECT_EQ(picture.Count(RGB(1, 2, 3)), clipped ? 30 * 32 : 0);
    }
}

TEST_F(PaintTest, LayersRunInTheirFixedOrderAndRoundedCornersReplaceBackgroundAndBorder) {
    RecordingButton& b = AddButtonOf<RecordingButton>(BS_PUSHBUTTON, CRect(0, 0, 60, 32));
    b.ApplySettings(nullptr, -1, FALSE);
    b.m_bDrawBitmap = 1;  // no bitmap: the bitmap layer is still skipped
    Render(b, ODS_FOCUS);
    EXPECT_EQ(b.calls, "background text border focus ");

    b.calls.clear();
    b.m_nCornerWidth = 10;
    b.m_nCornerHeight = 8;
    b.ApplySettings(nullptr, -1, FALSE);
    b.SetDrawBackground(FALSE, TRUE);
    Render(b);
    EXPECT_EQ(b.calls, "text ");  // the rounded layer runs, but with the fill off it asks for no background
    b.calls.clear();
    b.SetDrawBackground(TRUE, TRUE);
    Render(b);
    EXPECT_EQ(b.calls, "background text ");
}

TEST_F(PaintTest, PushButtonCaptionIsCentredInsideTheBorderAndFollowsTheEffect) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "HH");
    b.m_bDrawBorder = 0;
    // Before the settings pass the text rectangles are empty: no caption.
    EXPECT_EQ(Render(b)->Count(kBlack), 0);
    b.ApplySettings(nullptr, -1, FALSE);
    const CRect flatBox = [&] {
        for (int& e : b.m_n3DEffect) e = EFFECT_FLAT;
        return Render(b)->InkBounds(kFace);
    }();
    ASSERT_FALSE(flatBox.IsRectEmpty());
    // Centred in the content rectangle (3,3,57,29) within a pixel of rounding.
    EXPECT_NEAR((flatBox.left + flatBox.right) / 2.0, 30.0, 1.0);
    EXPECT_NEAR((flatBox.top + flatBox.bottom) / 2.0, 16.0, 2.0);

    b.m_n3DEffect[0] = EFFECT_UP;
    b.m_n3DEffect[1] = EFFECT_DOWN;
    CRect up = Render(b)->InkBounds(kFace);
    CRect down = Render(b, ODS_SELECTED)->InkBounds(kFace);
    EXPECT_EQ(up, CRect(flatBox.left - 1, flatBox.top - 1, flatBox.right - 1, flatBox.bottom - 1));
    EXPECT_EQ(down, CRect(flatBox.left + 1, flatBox.top + 1, flatBox.right + 1, flatBox.bottom + 1));
    b.m_bTextFollow[1] = 0;
    EXPECT_EQ(Render(b, ODS_SELECTED)->InkBounds(kFace), flatBox);
}

TEST_F(PaintTest, CheckBoxAndRadioLayoutPutsGlyphAndCaptionSideBySide) {
    struct Case {
        DWORD style;
        CRect glyph;
        int textLeft;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, CRect(0, 10, 13, 23), 19},
        {BS_AUTOCHECKBOX | BS_LEFTTEXT, CRect(45, 9, 58, 22), 4},
        {BS_AUTORADIOBUTTON, CRect(0, 10, 13, 23), 19},
        {BS_AUTORADIOBUTTON | BS_LEFTTEXT, CRect(45, 9, 58, 22), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        COrvelButton& b = AddButton(c.style, CRect(0, 0, 60, 32), "H");
        for (int& size : b.m_nBorderSize) size = 0;
        b.ApplySettings(nullptr, -1, FALSE);
        EXPECT_EQ(b.m_rcCheck, c.glyph);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_rcText[i], CRect(c.textLeft, 0, 60, 32));

        auto picture = Render(b);
        // The glyph's white well lies inside its rectangle, the caption's ink beside it.
        EXPECT_EQ(picture->At(c.glyph.CenterPoint().x, c.glyph.CenterPoint().y), kWhite);
        const CRect ink = picture->InkBounds(kFace, c.glyph);
        const int captionLeft = ink.left, captionRight = ink.right - 1;
        EXPECT_GE(captionLeft, c.textLeft);
        EXPECT_LE(captionLeft, c.textLeft + 3);
        if (c.glyph.left > 0) {
            EXPECT_LT(captionRight, c.glyph.left);
        }
    }
}

TEST_F(PaintTest, TheGlyphShowsWholeInsideEveryBorderSize) {
    // Fault guarded: the border, drawn after the glyph, covered as many of the glyph's left columns as it was
    // wide (the whole left side of the sunken frame with the default border of 2).
    for (const DWORD kind : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)})
        for (const DWORD side : {DWORD(0), DWORD(BS_LEFTTEXT)})
            for (const int border : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << (kind == BS_AUTOCHECKBOX ? "check box" : "radio")
                                                << (side ? ", glyph at the right" : ", glyph at the left")
                                                << ", border " << border);
                COrvelButton& b = AddButton(kind | side | WS_GROUP, CRect(0, 0, 60, 32), "Hi");
                for (int& size : b.m_nBorderSize) size = border;
                b.ApplySettings(nullptr, -1, FALSE);
                const CRect glyph = b.m_rcCheck;
                EXPECT_GE(glyph.left, border);
                EXPECT_LE(glyph.right, 60 - border);
                auto picture = Render(b);
                // The glyph as the system draws it on its own, pixel for pixel.
                Picture alone(60, 32);
                CRect place = glyph;
                ::DrawFrameControl(alone.dc(), &place, DFC_BUTTON,
                                   kind == BS_AUTOCHECKBOX ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
                int differing = 0;
                for (int y = glyph.top; y < glyph.bottom; ++y)
                    for (int x = glyph.left; x < glyph.right; ++x)
                        if (alone.At(x, y) != RGB(1, 2, 3)) differing += picture->At(x, y) != alone.At(x, y);
                EXPECT_EQ(differing, 0);
                Destroy(b);
            }
}

TEST_F(PaintTest, DisabledGlyphIsAlwaysTheUncheckedInactiveOneAndPushLikeButtonsHaveNone) {
    auto glyphPixels = [](const Picture& p, const CRect& r) {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(p.At(x, y));
        return out;
    };
    for (DWORD style : {DWORD(BS_AUTOCHECKBOX), DWORD(BS_AUTORADIOBUTTON)}) {
        COrvelButton& b = AddButton(style | WS_GROUP, CRect(0, 0, 60, 32), "");
        b.ApplySettings(nullptr, -1, FALSE);
        const CRect glyph = b.m_rcCheck;
        const auto uncheckedDisabled = glyphPixels(*Render(b, ODS_DISABLED), glyph);
        const auto unchecked = glyphPixels(*Render(b), glyph);
        b.m_bChecked = 1;
        EXPECT_EQ(glyphPixels(*Render(b, ODS_DISABLED), glyph), uncheckedDisabled) << style;
        EXPECT_NE(glyphPixels(*Render(b), glyph), unchecked) << style;  // enabled, the check shows
        EXPECT_NE(uncheckedDisabled, unchecked) << style;               // and the inactive glyph differs
    }
    COrvelButton& pushLike = AddButton(BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(0, 0, 60, 32), "");
    pushLike.m_bDrawBorder = 0;
    pushLike.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(Render(pushLike)->Count(kFace), 60 * 32);
}

TEST_F(PaintTest, DisabledCaptionIsEmbossedAndIgnoresItsColour) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "HH");
    b.m_bDrawBorder = 0;
    for (int& h : b.m_nFontHeight) h = -20;
    for (UINT& s : b.m_nTextStyle) s = TEXTSTYLE_BOLD;
    b.m_crText[3] = kRed;
    b.m_n3DEffect[3] = EFFECT_FLAT;
    b.ApplySettings(nullptr, -1, FALSE);
    auto picture = Render(b, ODS_DISABLED);
    EXPECT_EQ(picture->Count(kRed), 0);
    const CRect dark = picture->BoundsOf(kMid);  // face darkened by 0.7
    const CRect light = picture->BoundsOf(kWhite);
    ASSERT_FALSE(dark.IsRectEmpty());
    ASSERT_FALSE(light.IsRectEmpty());
    EXPECT_EQ(light.right, dark.right + 1);
    EXPECT_EQ(light.bottom, dark.bottom + 1);
}

TEST_F(PaintTest, BitmapPlacementCodesPlaceInsideTheContentRectangle) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32));
    struct Case {
        UINT code;
        CRect expected;
    };
    const Case cases[] = {
        {POS_TOP_LEFT, CRect(3, 3, 23, 13)},
        {POS_TOP_CENTER, CRect(20, 3, 40, 13)},
        {POS_TOP_RIGHT, CRect(37, 3, 57, 13)},
        {POS_MIDDLE_LEFT, CRect(3, 11, 23, 21)},
        {POS_MIDDLE_CENTER, CRect(20, 11, 40, 21)},
        {POS_MIDDLE_RIGHT, CRect(37, 11, 57, 21)},
        {POS_BOTTOM_LEFT, CRect(3, 19, 23, 29)},
        {POS_BOTTOM_CENTER, CRect(20, 19, 40, 29)},
        {POS_BOTTOM_RIGHT, CRect(37, 19, 57, 29)},
        {POS_WRAP_CENTER, CRect(0, 0, 20, 10)},
        {0x23, CRect(0, 0, 20, 10)},
    };
    const CRect content(3, 3, 57, 29);
    for (const Case& c : cases) {
        b.m_nBitmapPosition[1] = c.code;
        b.m_rcBitmap[1].SetRect(0, 0, 20, 10);
        b.PlaceBitmapRect(content, STATE_PUSHED);
        EXPECT_EQ(b.m_rcBitmap[1], c.expected) << "code " << c.code;
    }
}

class BitmapPaintTest : public ButtonTest {
public:
    COrvelButton& BitmapButton(COLORREF colour, int w, int h) {
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
        b.m_bitmap[0].Attach(MakeSolidBitmap(w, h, colour));
        b.m_bDrawBorder = 0;
        b.m_bDrawText = 0;
        return b;
    }
};

TEST_F(BitmapPaintTest, AutoSizedBitmapIsCentredAndMovesWithTheEffect) {
    COrvelButton& b = BitmapButton(kRed, 32, 16);
    for (int& e : b.m_n3DEffect) e = EFFECT_FLAT;
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.m_rcBitmap[0], CRect(14, 8, 46, 24));
    EXPECT_EQ(Render(b)->BoundsOf(kRed), CRect(14, 8, 46, 24));
    b.m_n3DEffect[0] = EFFECT_UP;
    EXPECT_EQ(Render(b)->BoundsOf(kRed), CRect(13, 7, 45, 23));
    b.m_n3DEffect[0] = EFFECT_DOWN;
    EXPECT_EQ(Render(b)->BoundsOf(kRed), CRect(15, 9, 47, 25));
    b.m_bBitmapFollow[0] = 0;
    EXPECT_EQ(Render(b)->BoundsOf(kRed), CRect(14, 8, 46, 24));
    // A second pass does not move a placed bitmap; a full-size rectangle stretches it over the button.
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.m_rcBitmap[0], CRect(14, 8, 46, 24));
    b.m_rcBitmap[0].SetRect(0, 0, 60, 32);
    EXPECT_EQ(Render(b)->Count(kRed), 60 * 32);
}

TEST_F(BitmapPaintTest, AlphaBlendsTheBitmapOverTheBackground) {
    COrvelButton& b = BitmapButton(kBlue, 60, 32);
    b.SetBackgroundColor(kWhite, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    b.m_nAlpha[0] = 255;
    EXPECT_EQ(Render(b)->At(30, 16), kBlue);
    b.m_nAlpha[0] = 0;
    EXPECT_EQ(Render(b)->At(30, 16), kWhite);
    b.m_nAlpha[0] = 128;
    const COLORREF half = Render(b)->At(30, 16);
    EXPECT_NEAR(GetRValue(half), 127, 2);
    EXPECT_NEAR(GetGValue(half), 127, 2);
    EXPECT_EQ(GetBValue(half), 255);
    // Opacities a blend cannot express are taken as their nearest bound.
    b.m_nAlpha[0] = 1000;
    EXPECT_EQ(Render(b)->At(30, 16), kBlue);
    b.m_nAlpha[0] = -5;
    EXPECT_EQ(Render(b)->At(30, 16), kWhite);
}

TEST_F(BitmapPaintTest, APictureWithItsOwnOpacityShowsTheButtonThroughIt) {
    // Fault guarded: the transparent pixels of a picture with alpha painted black.
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    const std::vector<COLORREF> colours{kBlue, kBlue, kRed, kRed};
    const std::vector<std::uint8_t> alpha{255, 0, 255, 0};  // the right column transparent
    b.m_bitmap[0].Attach(gdi::CreateAlphaBitmap(2, 2, colours, alpha));
    ASSERT_TRUE(b.m_bitmap[0].HasAlpha());
    b.m_bDrawBorder = 0;
    b.m_bDrawText = 0;
    b.SetBackgroundColor(kWhite, TRUE);
    b.SetBitmapRects(CRect(10, 10, 30, 30), TRUE);  // stretched ten times
    b.ApplySettings(nullptr, -1, FALSE);
    for (const int opacity : {255, 128}) {
        SCOPED_TRACE(opacity);
        b.m_nAlpha[0] = opacity;
        auto picture = Render(b);
        EXPECT_EQ(picture->At(24, 15), kWhite);  // through the transparent half
        EXPECT_EQ(picture->At(24, 25), kWhite);
        EXPECT_EQ(picture->Count(kBlack), 0);
        const COLORREF opaque = picture->At(14, 15);
        if (opacity == 255) EXPECT_EQ(opaque, kBlue);
        else EXPECT_NEAR(GetRValue(opaque), 127, 2);
    }
}

TEST_F(BitmapPaintTest, DisabledStateWithoutItsOwnBitmapShowsAnEmbossedSilhouette) {
    COrvelButton& b = BitmapButton(kRed, 20, 10);
    b.ApplySettings(nullptr, -1, FALSE);
    // Share the normal bitmap with every state, as LoadBitmaps with bAll does.
    for (int i = 1; i < 4; ++i) {
        b.m_pBitmap[i] = &b.m_bitmap[0];
        b.m_pBitmapDC[i] = &b.m_dcBitmap[0];
        b.m_sizeBitmap[i] = b.m_sizeBitmap[0];
        b.m_rcBitmap[i] = b.m_rcBitmap[0];
    }
    const CRect r = b.m_rcBitmap[3];
    ASSERT_EQ(r, CRect(20, 11, 40, 21));
    auto picture = Render(b, ODS_DISABLED);
    EXPECT_EQ(picture->Count(kRed), 0);
    EXPECT_EQ(picture->BoundsOf(kMid), CRect(r.left - 1, r.top - 1, r.right - 1, r.bottom - 1));
    EXPECT_EQ(picture->At(r.right - 1, r.bottom - 1), kWhite);  // the light edge along bottom and right
    EXPECT_EQ(picture->At(r.left, r.bottom - 1), kWhite);
    EXPECT_EQ(picture->At(r.right - 1, r.top), kWhite);
    // Pushed and over draw the picture itself.
    EXPECT_GT(Render(b, ODS_SELECTED)->Count(kRed), 0);
}

TEST_F(BitmapPaintTest, AColourKeyedBitmapStretchedInTransparentModeIsNeverTintedByItsKey) {
    // Fault guarded: the picture was averaged with its key colour while the region was cut from the nearest
    // pixels, so the edges of the opaque pixels showed pink blends.
    constexpr COLORREF kKey = RGB(255, 0, 255);
    constexpr COLORREF kInk = RGB(0, 128, 0);
    std::vector<COLORREF> diamond(64, kKey);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (std::abs(2 * x - 7) + std::abs(2 * y - 7) <= 8) diamond[size_t(y) * 8 + x] = kInk;
    for (int alpha : {255, 128}) {
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
        b.m_bitmap[0].Attach(MakeBitmap(8, 8, diamond));
        b.m_bDrawBorder = 0;
        b.m_bDrawText = 0;
        b.SetBitmapRects(CRect(20, 5, 41, 26), TRUE);  // 8 by 8 stretched to 21 by 21
        b.SetTransparentModes(TRUE, TRUE);
        for (int i = 0; i < 4; ++i) {
            b.m_crTransparent1[i] = b.m_crTransparent2[i] = kKey;
            b.m_n3DEffect[i] = EFFECT_FLAT;
            b.m_nAlpha[i] = alpha;
        }
        b.ApplySettings(nullptr, -1, FALSE);
        auto picture = Render(b);
        // Inside the region only the ink, at the given opacity, over the face; outside it only the face.
        const COLORREF inked = picture->At(30, 15);
        ASSERT_NE(inked, kFace) << alpha;
        int others = 0;
        for (int y = 5; y < 26; ++y)
            for (int x = 20; x < 41; ++x) {
                const COLORREF c = picture->At(x, y);
                others += c != kFace && c != inked;
            }
        EXPECT_EQ(others, 0) << "alpha " << alpha << ": pixels of neither the ink nor the face";
        Destroy(b);
    }
}

TEST_F(PaintTest, FocusFrameOfACheckBoxFramesTheCaptionInItsOwnFont) {
    // Fault guarded: the frame was measured with the font of the window's DC, so a large caption stuck out
    // of it and the frame's lines ran through the letters.
    struct Case {
        const char* name;
        int fontHeight;
        DWORD style;
    };
    const Case cases[] = {
        {"dialog font", -11, BS_AUTOCHECKBOX},
        {"large caption", -24, BS_AUTOCHECKBOX},
        {"large caption, radio", -24, BS_AUTORADIOBUTTON},
        {"small caption", -8, BS_AUTOCHECKBOX},
    };
    for (const Case& c : cases) {
        COrvelButton& b = AddButton(c.style, CRect(0, 0, 120, 40), "Hi");
        for (int& height : b.m_nFontHeight) height = c.fontHeight;
        b.m_bFocusEffect = 0;
        b.ApplySettings(nullptr, -1, FALSE);
        auto plain = Render(b);
        auto focused = Render(b, ODS_FOCUS);
        // The caption's ink, right of the glyph; the frame is what the focus changed.
        const CRect glyph = b.m_rcCheck;
        const CRect ink = plain->InkBounds(kFace, CRect(0, 0, glyph.right + 1, 40));
        CRect frame(0, 0, 0, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                if (plain->At(x, y) != focused->At(x, y)) {
                    const CRect pixel(x, y, x + 1, y + 1);
                    frame.IsRectEmpty() ? void(frame = pixel) : void(frame.UnionRect(&frame, &pixel));
                }
        ASSERT_FALSE(ink.IsRectEmpty()) << c.name;
        ASSERT_FALSE(frame.IsRectEmpty()) << c.name;
        EXPECT_LE(frame.left, ink.left) << c.name;  // the frame starts where the caption does
        EXPECT_LT(frame.top, ink.top) << c.name;
        EXPECT_GT(frame.right, ink.right) << c.name;
        EXPECT_GT(frame.bottom, ink.bottom) << c.name;
        Destroy(b);
    }
}

TEST_F(PaintTest, FocusRectangleOfAPushButtonIsTheFixedRectangle) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.ApplySettings(nullptr, -1, FALSE);
    auto plain = Render(b);
    auto focused = Render(b, ODS_FOCUS);
    CRect changed(0, 0, 0, 0);
    int count = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 60; ++x)
            if (plain->At(x, y) != focused->At(x, y)) {
                ++count;
                const bool onFrame = (x == 3 || x == 56 || y == 3 || y == 28) && x >= 3 && x <= 56 && y >= 3 && y <= 28;
                EXPECT_TRUE(onFrame) << x << "," << y;
            }
    EXPECT_GT(count, 50);  // dotted: every other pixel of the frame
    // Switched off, nothing changes.
    b.m_bDrawFocusRect = 0;
    EXPECT_EQ(Render(b, ODS_FOCUS)->At(3, 3), plain->At(3, 3));
}

TEST_F(PaintTest, FocusRectangleOfACheckBoxSurroundsTheCaptionOnEitherSideOfItsGlyph) {
    // Fault guarded: with the glyph at the right, the frame in the dialog font started at the caption (x = 4)
    // instead of one space in from the edge.
    for (const bool leftText : {false, true}) {
        COrvelButton& b = AddButton(BS_AUTOCHECKBOX | (leftText ? BS_LEFTTEXT : 0), CRect(0, 0, 60, 32), "Hi");
        ASSERT_EQ(bool(b.m_bLeftText), leftText);
        b.ApplySettings(nullptr, -1, FALSE);
        b.m_bDrawText = 0;  // only the focus frame differs
        auto plain = Render(b);
        auto focused = Render(b, ODS_FOCUS);
        // Expected from the same dialog font the focus frame is measured with.
        Picture probe(1, 1);
        SIZE text{}, space{};
        ::GetTextExtentPoint32(probe.dc(), "Hi", 2, &text);
        ::GetTextExtentPoint32(probe.dc(), " ", 1, &space);
        CRect expected(0, 0, text.cx + space.cx, text.cy);
        expected.OffsetRect(leftText ? space.cx : 13 + 2 * space.cx, (32 - text.cy) / 2);
        CRect changed(0, 0, 0, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 60; ++x)
                if (plain->At(x, y) != focused->At(x, y)) {
                    const CRect pixel(x, y, x + 1, y + 1);
                    changed.IsRectEmpty() ? void(changed = pixel) : void(changed.UnionRect(&changed, &pixel));
                }
        EXPECT_EQ(changed, expected) << (leftText ? "glyph at the right" : "glyph at the left");
        Destroy(b);
    }
}

TEST_F(PaintTest, FocusEffectShiftsFillButNeverTheDisabledOne) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.m_nFocusBackRed = b.m_nFocusBackGreen = b.m_nFocusBackBlue = -50;
    b.m_bDrawFocusRect = 0;
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(Render(b, ODS_FOCUS)->At(30, 16), RGB(96, 96, 96));
    EXPECT_EQ(Render(b, ODS_FOCUS | ODS_DISABLED)->At(30, 16), kFace);
    b.m_bFocusEffect = 0;
    EXPECT_EQ(Render(b, ODS_FOCUS)->At(30, 16), kFace);
}

TEST_F(PaintTest, BackScreenIsThePictureUnderTheButtonMovedWithTheEffect) {
    // A picture whose every pixel tells where it lies in the parent.
    const int pw = kParentW, ph = kParentH;
    std::vector<COLORREF> pixels(size_t(pw) * ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) pixels[size_t(y) * pw + x] = RGB(x, y, 77);
    HBITMAP source = MakeBitmap(pw, ph, pixels);

    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(40, 30, 100, 62), "");
    b.m_bDrawBorder = 0;
    b.ApplySettings(source, -1, FALSE);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(b.m_bDrawBackground[i]);

    auto normal = Render(b);  // raised: one pixel up and left
    EXPECT_EQ(normal->At(10, 5), RGB(40 + 11, 30 + 6, 77));
    auto pushed = Render(b, ODS_SELECTED);  // sunken: one pixel down and right
    EXPECT_EQ(pushed->At(10, 5), RGB(40 + 9, 30 + 4, 77));
    b.m_bBackScreenFollow = 0;
    EXPECT_EQ(Render(b)->At(10, 5), RGB(40 + 10, 30 + 5, 77));
    ::DeleteObject(source);  // the source stays with the caller; the back screen is a copy
    EXPECT_EQ(Render(b)->At(0, 0), RGB(40, 30, 77));
}

TEST_F(PaintTest, RoundedCornersShapeEveryStateAndAreClampedToTheButton) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "");
    b.m_nCornerWidth = 10;
    b.m_nCornerHeight = 8;
    b.ApplySettings(nullptr, -1, FALSE);
    CRgn expected;
    expected.CreateRoundRectRgn(0, 0, 60, 32, 10, 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(b.m_bClipping[i]);
        ASSERT_EQ(b.m_pShapeRgn[i], &b.m_rgnShape[0]);
    }
    EXPECT_TRUE(b.m_rgnShape[0].EqualRgn(&expected));

    // The rounded border: top-left pen on the left and top edges, bottom-right pen on x = W-2 and y = H-2.
    auto picture = Render(b);
    EXPECT_EQ(picture->At(30, 0), kWhite);
    EXPECT_EQ(picture->At(0, 16), kWhite);
    EXPECT_EQ(picture->At(58, 16), kDark);
    EXPECT_EQ(picture->At(30, 30), kDark);
    EXPECT_EQ(picture->At(30, 16), kFace);
    // The window's DC is clipped to the rounded shape: the corners outside it are never painted.
    for (CPoint corner : {CPoint(0, 0), CPoint(59, 0), CPoint(0, 31), CPoint(59, 31)})
        EXPECT_EQ(picture->At(corner.x, corner.y), RGB(1, 2, 3)) << corner.x << "," << corner.y;

    // Border size 1: only the 1-pixel frame; 0: only the background.
    b.m_nBorderSize[0] = 1;
    auto thin = Render(b);
    EXPECT_EQ(thin->At(30, 0), kWhite);
    EXPECT_EQ(thin->At(30, 1), kFace);
    b.m_nBorderSize[0] = 0;
    auto none = Render(b);
    EXPECT_EQ(none->At(30, 0), kFace);
    EXPECT_EQ(none->At(58, 16), kFace);

    b.m_nCornerWidth = 100;
    b.m_nCornerHeight = 100;
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.m_nCornerWidth, 60);
    EXPECT_EQ(b.m_nCornerHeight, 32);
}

}  // namespace
}  // namespace control_test
