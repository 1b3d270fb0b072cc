// The style model: attachment defaults and kinds, the per-state setter convention, getters, colour arithmetic.
#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "button_fixture.h"
#include "support/state_codes.h"

namespace control_test {
namespace {

// Checks the button's style state without painting: tests write members or call setters, then read
// the fields or getters back. The colour tests need no window, since ShadeColor and ShiftColor are
// called on the class itself; the rest make a real button through the fixture, and attachment
// fills its defaults at that point. Per-state arrays are indexed normal 0, pushed 1, over 2,
// disabled 3, and setters take the normal value, bAll, then the other three in that order. Tests
// that read bitmaps or derived border colours run ApplySettings first, because those values come
// from the settings pass.
constexpr COLORREF kRed = RGB(255, 0, 0);

using ModelTest = ButtonTest;

// ---- Colour arithmetic

struct ShadeCase {
    COLORREF base;
    // Border tone 1 to 4. On a raised button 1 is white, 2 goes 0.4 of the way to white, 3 halves
    // the channel and 4 multiplies it by 0.7.
    int kind;
    // EFFECT_DOWN swaps tone 1 with 3 and tone 2 with 4, which turns the same border from raised
    // to sunken; EFFECT_FLAT returns the base unchanged.
    int effect;
    COLORREF expected;
};

TEST(ShadeColor, FollowsTheShadingTableWithSinglePrecisionFactorsEvaluatedInDouble) {
    const ShadeCase cases[] = {
        {kFace, 1, EFFECT_UP, kWhite},
        {kFace, 2, EFFECT_UP, RGB(217, 217, 217)},
        {kFace, 3, EFFECT_UP, RGB(96, 96, 96)},
        {kFace, 4, EFFECT_UP, RGB(134, 134, 134)},
        {kFace, 1, EFFECT_DOWN, RGB(96, 96, 96)},
        {kFace, 2, EFFECT_DOWN, RGB(134, 134, 134)},
        {kFace, 3, EFFECT_DOWN, kWhite},
        {kFace, 4, EFFECT_DOWN, RGB(217, 217, 217)},
        {RGB(10, 20, 30), 3, EFFECT_FLAT, RGB(10, 20, 30)},
        {kBlack, 2, EFFECT_UP, RGB(102, 102, 102)},
        // 100 x 0.7f is 69.99999 in double: truncation gives 69, not 70; 10 x 0.7f gives 6.
        {RGB(100, 10, 255), 4, EFFECT_UP, RGB(69, 6, 178)},
        {RGB(255, 255, 255), 4, EFFECT_DOWN, RGB(255, 255, 255)},
    };
    for (const ShadeCase& c : cases)
        EXPECT_EQ(COrvelButton::ShadeColor(c.base, c.kind, c.effect), c.expected)
            << "kind " << c.kind << " effect " << c.effect;
}

struct ShiftCase {
    COLORREF colour;
    // Signed percentages for red, green and blue: 0 keeps a channel, and a negative value darkens
    // it.
    int r, g, b;
    COLORREF expected;
};

// 0.01f is slightly below 0.01, so a rise that should land on a whole number falls one short,
// while a cut stays just above it: 200 at -50 % is 100.000002 and gives 100. Mixed signs in one
// row show that the channels are handled independently.
TEST(ShiftColor, ChangesEachChannelByItsPercentageTruncatedAndClamped) {
    const ShiftCase cases[] = {
        {RGB(100, 150, 200), 10, 0, -50, RGB(109, 150, 100)},  // 100 + 10 % is 109, not 110
        {RGB(192, 192, 192), 20, -20, 0, RGB(230, 153, 192)},
        {RGB(255, 10, 0), 400, 400, 400, RGB(255, 49, 0)},
        {RGB(50, 50, 50), -100, 100, -400, RGB(0, 99, 0)},  // +100 "doubles" to 99.99, truncated
        // Percentages far outside the pages' range saturate instead of overflowing.
        {RGB(200, 200, 200), 2000000000, -2000000000, 0, RGB(255, 0, 200)},
    };
    for (const ShiftCase& c : cases) EXPECT_EQ(COrvelButton::ShiftColor(c.colour, c.r, c.g, c.b), c.expected);
}

TEST(ShiftColor, EveryChannelAndPercentageGivesTheTruncatedSinglePrecisionResult) {
    // The rule as written: c + p * c * 0.01f in double, truncated, clamped; beside the pages' range, percentages
    // where products reach the last bits of a double.
    auto rule = [](int c, int p) {
        // Clamping comes before the conversion to int, so the cast only sees values from 0 to 255;
        // casting an out-of-range double is undefined.
        return int(std::clamp(double(c) + double(p) * double(c) * double(0.01f), 0.0, 255.0));
    };
    std::vector<int> percentages;
    for (int p = -400; p <= 400; ++p) percentages.push_back(p);
    // 2^20 + 1 needs 21 bits, a channel 8 and 0.01f 24, together the 53 bits a double holds;
    // 123456789 goes past that. At these sizes a channel above 0 ends at 0 or 255, and channel 0
    // stays 0.
    for (int p : {-(1 << 20) - 1, -(1 << 20), (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 123456789}) percentages.push_back(p);
    // 807 percentages times 256 channel values. Only green varies, and ASSERT stops at the first
    // mismatch instead of printing thousands.
    for (int p : percentages)
        for (int c = 0; c < 256; ++c)
            ASSERT_EQ(GetGValue(COrvelButton::ShiftColor(RGB(0, c, 0), 0, p, 0)), rule(c, p)) << c << " by " << p;
}

// ---- Attachment

TEST(Creation, TheButtonIsDynamicallyCreatableAsAKindOfButton) {
    // CreateObject hands ownership to the caller, so the unique_ptr deletes it through CObject's
    // virtual destructor. No window is attached here.
    std::unique_ptr<CObject> object(RUNTIME_CLASS(COrvelButton)->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_TRUE(object->GetRuntimeClass()->IsDerivedFrom(RUNTIME_CLASS(CButton)));
    // The checks above would also pass for a plain CButton; this cast proves the concrete class.
    EXPECT_NE(dynamic_cast<COrvelButton*>(object.get()), nullptr);
}

struct KindCase {
    const char* name;
    DWORD style;
    int type;
    bool pushLike, leftText;
    // One effect per state, in index order.
    std::array<int, 4> effects;
    UINT textPosition;
};

TEST_F(ModelTest, AttachmentDerivesKindAndLookFromTheWindowStyle) {
    // Only the pushed state is sunken; over and disabled stay raised like normal.
    constexpr std::array<int, 4> push{EFFECT_UP, EFFECT_DOWN, EFFECT_UP, EFFECT_UP};
    constexpr std::array<int, 4> flat{EFFECT_FLAT, EFFECT_FLAT, EFFECT_FLAT, EFFECT_FLAT};
    // The kind follows the automatic styles: plain BS_CHECKBOX counts as a push button.
    // BS_PUSHLIKE keeps the check box or radio type but takes the push button's effects and
    // centred caption.
    const KindCase cases[] = {
        {"push", BS_PUSHBUTTON, TYPE_PUSH, false, false, push, POS_MIDDLE_CENTER},
        {"default push", BS_DEFPUSHBUTTON, TYPE_PUSH, false, false, push, POS_MIDDLE_CENTER},
        {"non-automatic check box", BS_CHECKBOX, TYPE_PUSH, false, false, push, POS_MIDDLE_CENTER},
        {"check box", BS_AUTOCHECKBOX, TYPE_CHECKBOX, false, false, flat, POS_MIDDLE_LEFT},
        {"push-like check box", BS_AUTOCHECKBOX | BS_PUSHLIKE, TYPE_CHECKBOX, true, false, push, POS_MIDDLE_CENTER},
        {"left-text radio", BS_AUTORADIOBUTTON | BS_LEFTTEXT, TYPE_RADIO, false, true, flat, POS_MIDDLE_LEFT},
        {"push-like radio", BS_AUTORADIOBUTTON | BS_PUSHLIKE, TYPE_RADIO, true, false, push, POS_MIDDLE_CENTER},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new button, since the kind is derived once, at attachment.
        COrvelButton& b = AddButton(c.style, CRect(0, 0, 60, 32));
        EXPECT_EQ(b.m_nButtonType, c.type);
        EXPECT_EQ(bool(b.m_bPushLike), c.pushLike);
        EXPECT_EQ(bool(b.m_bLeftText), c.leftText);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_n3DEffect[i], c.effects[i]) << i;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_nTextPosition[i], c.textPosition) << i;
        // The window is owner-drawn now, whatever type it had (the default-button bit included).
        EXPECT_EQ(b.GetStyle() & 0x0F, DWORD(BS_OWNERDRAW));
    }
}

// The constant defaults are rows of the style table; what attachment takes from the window and the system is
// checked here: the caption, the font, the size, the system's face and grey-text colours, and a button that
// shows its caption and border, is silent and has no picture until it is given one.
TEST_F(ModelTest, AttachmentTakesItsDefaultsFromTheWindowAndTheSystem) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(10, 10, 70, 42), "Caption");
    EXPECT_EQ(b.m_rcClient, CRect(0, 0, 60, 32));
    // The client rectangle drawn in by 3 on each side: 60 by 32 becomes (3,3) to (57,29).
    EXPECT_EQ(b.m_rcFocus, CRect(3, 3, 57, 29));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.m_strText[i], CString("Caption"));
        EXPECT_EQ(b.m_nFontHeight[i], -11);
        EXPECT_EQ(b.m_crBackground[i], kFace);
    }
    EXPECT_EQ(b.m_crText[3], ::GetSysColor(COLOR_GRAYTEXT));
    EXPECT_TRUE(b.m_bDrawText && b.m_bDrawBorder && b.m_bDrawFocusRect);
    EXPECT_FALSE(b.m_bDrawBitmap);
    EXPECT_FALSE(b.m_bSoundEnabled);
    // Attachment creates no tooltip window.
    EXPECT_EQ(b.m_ToolTip.GetSafeHwnd(), nullptr);
}

// ---- Setters

TEST_F(ModelTest, SetterConventionStoresGivenValuesAndBAllFillsOnlyTheEmptyOnes) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32));

    // Passing kFace for the other three means "not given", so they keep what they had.
    b.SetBackgroundColor(kRed, FALSE, kFace, kFace, kFace);
    EXPECT_EQ(b.m_crBackground[0], kRed);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(b.m_crBackground[i], kFace);
    b.SetBackgroundColor(kRed, TRUE, kFace, kFace, kFace);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_crBackground[i], kRed);
    // The face colour is the empty value: without bAll it changes nothing, with bAll it reaches every state.
    b.SetBackgroundColor(kFace, FALSE, kFace, kFace, kFace);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_crBackground[i], kRed);
    b.SetBackgroundColor(kFace, TRUE, kFace, kFace, kFace);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_crBackground[i], kFace);

    // For border sizes the empty value is 2, not 0, so 0 remains usable as a real "no border"
    // size.
    b.SetBorderSizes(1, FALSE, 2, 2, 2);
    EXPECT_EQ(b.m_nBorderSize[0], 1);
    EXPECT_EQ(b.m_nBorderSize[1], 2);
    b.SetBorderSizes(0, FALSE, 2, 1, 2);  // 2 is empty: it can reach a state only through bAll
    EXPECT_EQ(b.m_nBorderSize[0], 0);
    EXPECT_EQ(b.m_nBorderSize[2], 1);
    // The normal value is itself empty here, yet bAll still spreads it and overwrites the 0 and
    // the 1 stored above.
    b.SetBorderSizes(2, TRUE, 2, 2, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_nBorderSize[i], 2);

    // An explicit value beats bAll: "B" stays in the over state while the two empty strings take
    // "A".
    b.SetTexts("A", TRUE, "", "B", "");
    EXPECT_EQ(b.m_strText[0], CString("A"));
    EXPECT_EQ(b.m_strText[1], CString("A"));
    EXPECT_EQ(b.m_strText[2], CString("B"));
    EXPECT_EQ(b.m_strText[3], CString("A"));

    // No settings pass has run, so the rectangles are still empty, and the empty pushed value
    // leaves that one as it was.
    b.SetTextRects(CRect(1, 2, 3, 4), FALSE, CRect(0, 0, 0, 0), CRect(5, 5, 9, 9));
    EXPECT_EQ(b.m_rcText[0], CRect(1, 2, 3, 4));
    EXPECT_TRUE(b.m_rcText[1].IsRectEmpty());
    EXPECT_EQ(b.m_rcText[2], CRect(5, 5, 9, 9));
    b.SetBitmapRects(CRect(0, 0, 0, 0), TRUE);  // an empty normal value with bAll empties every state
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(b.m_rcBitmap[i].IsRectEmpty());
}

// A flag has no spare value to mean "not given", so FALSE is stored like TRUE. With bAll the three
// other arguments are ignored, unlike in the value setters.
TEST_F(ModelTest, FlagSettersStoreAllFourOrTheNormalFlagWithBAll) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32));
    b.SetClipping(TRUE, FALSE, FALSE, TRUE, FALSE);
    EXPECT_EQ(b.m_bClipping[0], 1);
    EXPECT_EQ(b.m_bClipping[1], 0);
    EXPECT_EQ(b.m_bClipping[2], 1);
    EXPECT_EQ(b.m_bClipping[3], 0);
    b.SetClipping(TRUE, TRUE, FALSE, TRUE, FALSE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_bClipping[i], 1);
    // The reverse direction: a normal FALSE with bAll overrides three TRUE arguments.
    b.SetTransparentModes(FALSE, TRUE, TRUE, TRUE, TRUE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.m_bTransparentMode[i], 0);
    b.SetDrawBackground(FALSE, FALSE, TRUE, FALSE, TRUE);
    EXPECT_FALSE(b.GetDrawBackground(STATE_NORMAL));
    EXPECT_TRUE(b.GetDrawBackground(STATE_PUSHED));
}

TEST_F(ModelTest, GettersYieldZeroForCodesOutsideTheFourStates) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32), "x");
    // Every state gets a bitmap and the pass builds what depends on it, so a null below cannot
    // merely mean that nothing was loaded.
    b.LoadBitmaps(161, TRUE);
    b.ApplySettings(nullptr, -1, FALSE);
    for (int bad : kStateCodesOutsideTheFour) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(b.GetBackgroundColor(bad), 0u);
        EXPECT_EQ(b.GetDrawBackground(bad), FALSE);
        EXPECT_EQ(b.Get3DEffect(bad), 0);
        EXPECT_EQ(b.GetBorderSize(bad), 0);
        // A bad state must be refused whatever the kind is, including kinds that would be clamped
        // into range for a valid state.
        for (int nKind : {INT_MIN, 0, 1, 4, 5, INT_MAX}) EXPECT_EQ(b.GetBorderColor(bad, nKind), 0u);
        EXPECT_TRUE(b.GetText(bad).IsEmpty());
        EXPECT_TRUE(b.GetFontName(bad).IsEmpty());
        EXPECT_EQ(b.GetFontHeight(bad), 0);
        EXPECT_EQ(b.GetTextColor(bad), 0u);
        EXPECT_EQ(b.GetTextPosition(bad), 0u);
        EXPECT_EQ(b.GetTextStyle(bad), 0u);
        EXPECT_EQ(b.GetTextFollow(bad), FALSE);
        EXPECT_EQ(b.GetTextRect(bad), nullptr);
        EXPECT_EQ(b.GetBitmap(bad), nullptr);
        EXPECT_EQ(b.GetBitmapDC(bad), nullptr);
        EXPECT_EQ(b.GetBitmapRgn(bad), nullptr);
        EXPECT_EQ(b.GetBitmapRect(bad), nullptr);
        EXPECT_EQ(b.GetBitmapSize(bad), nullptr);
        EXPECT_EQ(b.GetBitmapPosition(bad), 0u);
        EXPECT_EQ(b.GetBitmapFollow(bad), FALSE);
        EXPECT_EQ(b.GetTransparentColor1(bad), 0u);
        EXPECT_EQ(b.GetTransparentColor2(bad), 0u);
        EXPECT_EQ(b.GetTransparentMode(bad), FALSE);
        EXPECT_EQ(b.GetAlpha(bad), 0);
        EXPECT_EQ(b.GetClipping(bad), FALSE);
        EXPECT_EQ(b.GetClipColor1(bad), 0u);
        EXPECT_EQ(b.GetClipColor2(bad), 0u);
        EXPECT_EQ(b.GetShapeRgn(bad), nullptr);
        for (int nWhat : {FOCUSCLR_BORDER1, FOCUSCLR_BACKGROUND, FOCUSCLR_TEXT})
            EXPECT_EQ(b.GetFocusColor(bad, nWhat), 0u);
    }
    // The valid codes still answer, so the zeros above are refusals and not a broken getter.
    EXPECT_EQ(b.GetText(STATE_OVER), CString("x"));
    // The getter returns the address of the button's own rectangle, not a copy, so it must not
    // outlive the button.
    EXPECT_EQ(b.GetTextRect(STATE_OVER), &b.m_rcText[2]);
    EXPECT_EQ(b.GetAlpha(STATE_NORMAL), 255);
    EXPECT_NE(b.GetBitmap(STATE_DISABLED), nullptr);
    // Border kinds are clamped to 1..4.
    b.m_crBorder[0][1] = RGB(1, 1, 1);
    // The first index is the kind less one, the second the state. Kind -5 clamps to 1 and reads
    // row 0; kind 99 clamps to 4 and reads row 3. The writes follow ApplySettings because a pass
    // derives these colours again.
    b.m_crBorder[3][1] = RGB(4, 4, 4);
    EXPECT_EQ(b.GetBorderColor(STATE_PUSHED, -5), RGB(1, 1, 1));
    EXPECT_EQ(b.GetBorderColor(STATE_PUSHED, 99), RGB(4, 4, 4));
}

TEST_F(ModelTest, FocusColorShiftsTheNamedColourByItsGroupsPercentages) {
    COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 60, 32));
    b.m_crBackground[0] = RGB(100, 100, 100);
    b.m_nFocusBackRed = 10;
    b.m_nFocusTextBlue = 100;
    b.m_crText[0] = RGB(0, 0, 60);
    b.m_nFocusBorderGreen = -50;
    // The border colour shifted below is derived in this pass; without it the attachment default
    // would be read.
    b.ApplySettings(nullptr, -1, FALSE);
    EXPECT_EQ(b.GetFocusColor(STATE_NORMAL, FOCUSCLR_BACKGROUND), RGB(109, 100, 100));
    EXPECT_EQ(b.GetFocusColor(STATE_NORMAL, FOCUSCLR_TEXT), RGB(0, 0, 119));  // 60 + 59.99999
    // Tone 1 of a raised border is white, so green becomes 255 - 127.49999, cut to 127, while red
    // and blue have no shift.
    EXPECT_EQ(b.GetFocusColor(STATE_NORMAL, FOCUSCLR_BORDER1), RGB(255, 127, 255));
    // A valid state with an unknown colour code also yields 0.
    EXPECT_EQ(b.GetFocusColor(STATE_NORMAL, 999), 0u);
}

}  // namespace
}  // namespace control_test
