/*
 * Compares the members of a sample button with fixed limits and returns a line of text for each
 * value that lies outside them. SampleOutsideRanges owns the list and lends it to a RangeCheck,
 * whose methods append to it and never stop early, so one call reports every failed check. Members
 * held once per state are checked in a loop over the four states, the others once after it. The
 * button is only read, so the check can be repeated at any point of a run.
 */
#include "sample_ranges.h"

#include <initializer_list>

namespace reliability {

namespace {

// Holds a reference to the caller's list, so it must not outlive it.
class RangeCheck {
public:
    explicit RangeCheck(std::vector<std::string>& out) : out_(out) {}

    // Both ends are allowed. long long holds int, UINT and COLORREF values alike without changing
    // them, so a negative int stays negative and a large unsigned value stays large.
    void Within(const char* name, long long value, long long lo, long long hi) {
        if (value < lo || value > hi)
            out_.push_back(std::string(name) + " = " + std::to_string(value) + ", outside " + std::to_string(lo) +
                           ".." + std::to_string(hi));
    }
    // For codes that are listed one by one, so that a value lying between two valid codes is still
    // caught.
    void OneOf(const char* name, long long value, std::initializer_list<long long> allowed) {
        for (long long a : allowed) {
            if (a == value) return;
        }
        out_.push_back(std::string(name) + " = " + std::to_string(value) + ", not one of the codes the pages offer");
    }
    // Stricter than a test for truth: a BOOL or BYTE holding 2 is reported.
    void Flag(const char* name, long long value) { Within(name, value, 0, 1); }

private:
    std::vector<std::string>& out_;
};

constexpr UINT kStyleBits = TEXTSTYLE_BOLD | TEXTSTYLE_ITALIC | TEXTSTYLE_UNDERLINE | TEXTSTYLE_STRIKEOUT;

}  // namespace

std::vector<std::string> SampleOutsideRanges(const COrvelButton& b) {
    std::vector<std::string> out;
    RangeCheck check(out);
    const std::initializer_list<long long> kBitmapPositions = {POS_TOP_LEFT,    POS_TOP_CENTER,    POS_TOP_RIGHT,
                                                               POS_MIDDLE_LEFT, POS_MIDDLE_CENTER, POS_MIDDLE_RIGHT,
                                                               POS_BOTTOM_LEFT, POS_BOTTOM_CENTER, POS_BOTTOM_RIGHT};
    // The nine places open to a bitmap, plus three wrapped layouts that only text can have.
    const std::initializer_list<long long> kTextPositions = {
        POS_TOP_LEFT,    POS_TOP_CENTER,    POS_TOP_RIGHT,    POS_MIDDLE_LEFT, POS_MIDDLE_CENTER, POS_MIDDLE_RIGHT,
        POS_BOTTOM_LEFT, POS_BOTTOM_CENTER, POS_BOTTOM_RIGHT, POS_WRAP_LEFT,   POS_WRAP_CENTER,   POS_WRAP_RIGHT};

    for (int i = 0; i < 4; ++i) {
        check.Within("m_nBorderSize", b.m_nBorderSize[i], 0, 2);
        check.Within("m_nAlpha", b.m_nAlpha[i], 0, 255);
        // Relies on EFFECT_FLAT being the lowest effect code and EFFECT_DOWN the highest; a new
        // code outside them needs a new bound here.
        check.Within("m_n3DEffect", b.m_n3DEffect[i], EFFECT_FLAT, EFFECT_DOWN);
        check.OneOf("m_nBitmapPosition", b.m_nBitmapPosition[i], kBitmapPositions);
        check.OneOf("m_nTextPosition", b.m_nTextPosition[i], kTextPositions);
        // Masking out the four known style bits leaves only unknown ones, so any mix of bold,
        // italic, underline and strikeout gives 0 and passes, while a stray bit gives a nonzero
        // value and is reported.
        check.Within("m_nTextStyle", b.m_nTextStyle[i] & ~kStyleBits, 0, 0);
        // The window font's height (negative, a character height) or a size of the Text page's list.
        check.Within("m_nFontHeight", b.m_nFontHeight[i], -100, 100);
        check.Flag("m_bTransparentMode", b.m_bTransparentMode[i]);
        check.Flag("m_bClipping", b.m_bClipping[i]);
        check.Flag("m_bDrawBackground", b.m_bDrawBackground[i]);
        check.Flag("m_bBitmapFollow", b.m_bBitmapFollow[i]);
        check.Flag("m_bTextFollow", b.m_bTextFollow[i]);
        check.Flag("m_bFollowBackground", b.m_bFollowBackground[i]);
        // A COLORREF keeps its colour in the low 24 bits, so anything in the top byte fails;
        // CLR_INVALID, 0xFFFFFFFF, would be reported as 4294967295.
        check.Within("m_crBackground", b.m_crBackground[i], 0, 0xFFFFFF);
        check.Within("m_crText", b.m_crText[i], 0, 0xFFFFFF);
    }
    check.Within("m_nButtonType", b.m_nButtonType, TYPE_PUSH, TYPE_RADIO);
    // The nine percentages share one name, so a report gives the offending value but not which
    // member held it.
    for (int n :
         {b.m_nFocusBackRed, b.m_nFocusBackGreen, b.m_nFocusBackBlue, b.m_nFocusBorderRed, b.m_nFocusBorderGreen,
          b.m_nFocusBorderBlue, b.m_nFocusTextRed, b.m_nFocusTextGreen, b.m_nFocusTextBlue})
        check.Within("focus percentage", n, -400, 400);
    check.Within("m_nFocusTextSize", b.m_nFocusTextSize, -100, 100);
    check.Within("m_nFocusTextStyle", b.m_nFocusTextStyle & ~kStyleBits, 0, 0);
    // The Button page's size sliders run 1..90 by 1..52, its corner sliders 0..90 and 0..52, the glyph 1..100.
    check.Within("sample width", b.m_rcClient.Width(), 1, 90);
    check.Within("sample height", b.m_rcClient.Height(), 1, 52);
    check.Within("m_nCornerWidth", b.m_nCornerWidth, 0, 90);
    check.Within("m_nCornerHeight", b.m_nCornerHeight, 0, 52);
    check.Within("glyph size", b.m_rcCheck.Width(), 1, 100);
    // Checks the difference against 0, since the glyph must be square: 13 wide by 12 high is
    // reported as -1.
    check.Within("glyph height equals width", b.m_rcCheck.Height() - b.m_rcCheck.Width(), 0, 0);
    // These share a name as well: a report shows the value, not the flag.
    for (BYTE flag : {b.m_bChecked, b.m_bMouseDown, b.m_bFocused, b.m_bPushLike, b.m_bDraggedIn, b.m_bLeftText,
                      b.m_bDrawBitmap, b.m_bDrawText, b.m_bDrawBorder, b.m_bBackScreenFollow, b.m_bFocusEffect,
                      b.m_bDrawFocusRect, b.m_bSoundEnabled})
        check.Flag("a flag", flag);
    check.Flag("m_bHover", b.m_bHover);
    check.Flag("m_bTracking", b.m_bTracking);
    // Only check boxes and radio buttons can be checked, so for a push button the flag has to be 0
    // and not merely 0 or 1.
    if (b.m_nButtonType == TYPE_PUSH) check.Within("m_bChecked of a push button", b.m_bChecked, 0, 0);
    return out;
}

}  // namespace reliability
