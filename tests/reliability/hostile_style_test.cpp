// The demo's sample dressed with values no page offers, as a careless caller of COrvelButton might: sizes that
// are negative or huge, alpha above 255, rectangles outside the button, corners above it, empty and enormous
// captions, broken UTF-8, absurd fonts and codes. Each dressing goes through the real settings passes and real
// paints of every state. Guards against crashes, hangs, ink outside the button, getters that answer for state
// codes that do not exist, and graphics objects that a paint or a settings pass leaves behind.
//
//   ORVEL_HOSTILE_SEED=<n>   replays the random mix of that seed (a failure prints the seed and the round)
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "control/OrvelButtonStyle.h"
#include "demo/pages/PageCommon.h"
#include "dialog_session.h"
#include "resources/resource.h"
#include "support/seeded_random.h"

namespace reliability {
namespace {

using Dressing = std::function<void(COrvelButton&)>;

// Built on the first call and kept, so later callers share one string. The pieces start "Wide ",
// "&x ", "&x ", "Wide ", "&x ", "&x ", line feed: at i = 6 both tests match and the line feed
// wins. The last piece may overshoot, so the result is cut to exactly 100,000 characters.
const std::string& HugeCaption() {
    static const std::string text = [] {
        std::string s;
        for (int i = 0; s.size() < 100000; ++i) s += i % 7 == 6 ? "\n" : i % 3 == 0 ? "Wide " : "&x ";
        return s.substr(0, 100000);
    }();
    return text;
}

const char* const kBadUtf8 = "\xC3\x28 \xFF\xFE \xE2\x82 lone \xF0\x9F\x98 \xED\xA0\x80 \xC0\xAF end \xE2";

class HostileStyleTest : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        // The baseline has to be taken before the dialog under test exists, or that dialog's own
        // objects would be part of it.
        afterUntouched_ = WarmUp();
        CreateDialog();
    }

    // Makes and destroys one dialog that nobody dresses. Whatever a first dialog creates and
    // leaves alive for later use is then already in the count, and is not taken for a leak of the
    // dressings.
    gdi::ObjectCounts WarmUp() {
        CreateDialog();
        DestroyDialog();
        return gdi::LiveObjectCounts();
    }

public:
    HBITMAP BackScreenSource() { return static_cast<HBITMAP>(Dlg().m_bmpBackground.GetSafeHandle()); }

    // The settings passes the pages run, then a real paint of each state: normal, focused, over, pushed,
    // checked, disabled. Nothing may reach the screen outside the button's window.
    void SettleAndPaintEveryState(const std::string& label, bool checkInk = false) {
        SCOPED_TRACE(label);
        COrvelButton& b = Sample();
        ::SetFocus(Dlg().m_chkAllStates.GetSafeHwnd());
        PumpUntilIdle();
        const std::vector<std::uint32_t> before = checkInk ? ScreenOutsideSample() : std::vector<std::uint32_t>();

        RefreshSample(b);
        b.m_rcCheck.SetRect(0, 0, 13, 13);
        b.ApplySettings(BackScreenSource(), -1, FALSE);
        RepaintButton(b);
        PumpUntilIdle();
        ::SetFocus(b.GetSafeHwnd());
        PumpUntilIdle();
        b.m_bHover = TRUE;
        RepaintButton(b);
        PumpUntilIdle();
        b.SendMessage(BM_SETSTATE, TRUE, 0);
        PumpUntilIdle();
        b.SendMessage(BM_SETSTATE, FALSE, 0);
        b.m_bHover = FALSE;
        b.m_rcCheck.SetRect(0, 0, 13, 13);
        b.ApplySettings(nullptr,
                        DISABLE_BACKGROUND | DISABLE_TEXT | DISABLE_BITMAP | DISABLE_BORDER | DISABLE_FOCUSRECT, TRUE);
        b.EnableWindow(FALSE);
        PumpUntilIdle();
        b.EnableWindow(TRUE);
        ::SetFocus(Dlg().m_chkAllStates.GetSafeHwnd());
        PumpUntilIdle();

        if (checkInk) ExpectSameScreen(before, ScreenOutsideSample());
    }

    // A dressing applied, then settled and painted three times. The first pass may still change what the
    // sample holds (a state's region that it shared becomes its own, say); from then on the same settings
    // must leave the objects where they were, or every paint of that dressing loses some.
    void Exercise(const std::string& label, const Dressing& dress) {
        // The dressing is applied once; the three passes below repeat the painting and never the
        // writes, so a count that still grows after the second pass comes from painting or
        // settling.
        dress(Sample());
        // Ink is compared in this first pass alone, since the later passes paint the same values.
        SettleAndPaintEveryState(label, true);
        HoverAndLeave();
        SettleAndPaintEveryState(label);
        // Counted after the hover as well as two passes, so that objects made for the first
        // tooltip or hover paint belong to the settled state.
        const gdi::ObjectCounts settled = gdi::LiveObjectCounts();
        SettleAndPaintEveryState(label);
        EXPECT_EQ(gdi::LiveObjectCounts(), settled) << label << ": a paint or settings pass leaves objects behind";
    }

    // The mouse rests on the button long enough for its tooltip and hover paint, then leaves it.
    void HoverAndLeave() {
        CRect rc;
        Sample().GetWindowRect(&rc);
        // Two pixels in from the corner is still over the button, while the second move, 30 to the
        // left and 30 below, is clear of it on both axes.
        MoveTo(rc.left + 2, rc.top + 2);
        Advance(1200);
        MoveTo(rc.left - 30, rc.bottom + 30);
        Advance(600);
    }

    // Sane values again, so that later dressings start from a picture the pages could make.
    void Undress() {
        // Only what is written here is put back. A new dressing that writes another member needs a
        // line here if the dressings after it are to start without that value.
        COrvelButton& b = Sample();
        b.SetBorderSizes(2, TRUE);
        b.SetTexts("I'm a Orvel Button", TRUE);
        b.SetTextRects(CRect(0, 0, 0, 0), TRUE);
        b.SetBitmapRects(CRect(0, 0, 0, 0), TRUE);
        for (int i = 0; i < 4; ++i) {
            b.m_nAlpha[i] = 255;
            b.m_nFontHeight[i] = -11;
            b.m_strFontName[i] = "MS Sans Serif";
            b.m_nTextPosition[i] = POS_MIDDLE_CENTER;
            b.m_nBitmapPosition[i] = POS_MIDDLE_CENTER;
            // State 1 takes the sunken edge and the other three the raised one.
            b.m_n3DEffect[i] = i == 1 ? EFFECT_DOWN : EFFECT_UP;
            b.m_nTextStyle[i] = 0;
        }
        b.m_nCornerWidth = b.m_nCornerHeight = 0;
        b.m_nButtonType = TYPE_PUSH;
        b.m_rcClient.SetRect(0, 0, 90, 52);
        // Three pixels inside the 90 by 52 client rectangle on each side: 90 - 3 = 87 and 52 - 3 =
        // 49.
        b.m_rcFocus.SetRect(3, 3, 87, 49);
        b.m_nFocusTextSize = 0;
        b.m_nFocusTextStyle = 0;
        b.m_nFocusBackRed = b.m_nFocusBackGreen = b.m_nFocusBackBlue = 0;
        b.m_nFocusBorderRed = b.m_nFocusBorderGreen = b.m_nFocusBorderBlue = 0;
        b.m_nFocusTextRed = b.m_nFocusTextGreen = b.m_nFocusTextBlue = 0;
    }

    // At the end the dialog is destroyed: whatever the dressings made, the sample frees.
    void ExpectNothingOutlivesTheDialog() {
        // The dialog must be gone before the count, because its live objects are not in the
        // baseline. Call this last: the sample goes with the dialog.
        DestroyDialog();
        EXPECT_EQ(gdi::LiveObjectCounts(), afterUntouched_) << "objects outlive the dialog";
    }

private:
    // Both vectors hold the screen row by row, so index i is column i % width and row i / width:
    // with a width of 800, index 1605 is pixel 5,2. It stops at the first difference, as one stray
    // shape would otherwise report thousands of pixels.
    void ExpectSameScreen(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after) {
        const int width = Host().ScreenSize().cx;
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
            if (before[i] != after[i]) {
                ADD_FAILURE() << "ink outside the button's window at screen " << int(i) % width << "," << int(i) / width
                              << ": " << std::hex << after[i] << " where " << before[i] << " was";
                return;
            }
        }
    }

    // Returns a copy of the screen with the sample's window rectangle set to 0. Two such copies
    // agree inside the button whatever it painted, so a comparison sees the surroundings alone.
    std::vector<std::uint32_t> ScreenOutsideSample() {
        std::vector<std::uint32_t> screen = Host().ComposeScreen();
        const SIZE size = Host().ScreenSize();
        CRect rcSample;
        Sample().GetWindowRect(&rcSample);
        // The rectangle is clamped to the screen, because a window partly outside it would index
        // before or past the vector: a top of -5 starts at row 0.
        for (int y = std::max<LONG>(0, rcSample.top); y < std::min<LONG>(size.cy, rcSample.bottom); ++y) {
            for (int x = std::max<LONG>(0, rcSample.left); x < std::min<LONG>(size.cx, rcSample.right); ++x)
                screen[std::size_t(y) * std::size_t(size.cx) + std::size_t(x)] = 0;
        }
        return screen;
    }

    // Object counts after one undressed dialog was made and destroyed; the final check must come
    // back to exactly these.
    gdi::ObjectCounts afterUntouched_;
};

// The name becomes the trace label of a failure, so it should say which value is hostile.
struct NamedDressing {
    const char* name;
    Dressing dress;
};

// Each named value in every state at once; the next one starts from sane values.
const NamedDressing kNamed[] = {
    {"border sizes negative", [](COrvelButton& b) { b.SetBorderSizes(-7, TRUE, INT_MIN, -1, -100000); }},
    {"border sizes above the button", [](COrvelButton& b) { b.SetBorderSizes(INT_MAX, TRUE, 1000, 46, 27); }},
    {"alpha outside 0..255",
     [](COrvelButton& b) {
         // A picture is loaded first so that the alpha values have something to act on.
         b.LoadBitmaps(IDB_PICTURE_161, TRUE);
         // 256 and -1 are the nearest values outside the range; the other two are the ends of an
         // int.
         const int values[4] = {256, -1, INT_MAX, INT_MIN};
         for (int i = 0; i < 4; ++i) b.m_nAlpha[i] = values[i];
     }},
    {"rectangles outside the button",
     [](COrvelButton& b) {
         b.LoadBitmaps(IDB_PICTURE_161, TRUE);
         // One rectangle lies far beyond the 90 by 52 client area and the other far before it, so
         // neither touches the button.
         b.SetBitmapRects(CRect(5000, 5000, 5100, 5100), TRUE, CRect(-300, -300, -200, -200));
         b.SetTextRects(CRect(-900, 10, -800, 40), TRUE, CRect(100, 60, 400, 400));
         // This one surrounds the button instead of missing it, so its edges fall outside on all
         // four sides.
         b.m_rcFocus.SetRect(-50, -50, 4000, 4000);
     }},
    {"rectangles inverted or enormous",
     [](COrvelButton& b) {
         b.LoadBitmaps(IDB_PICTURE_161, TRUE);
         // The first rectangle has a width of 10 - 80 = -70 and a height of 5 - 40 = -35. The
         // second spans the whole range, where right minus left is 4294967295 and does not fit an
         // int.
         b.SetBitmapRects(CRect(80, 40, 10, 5), TRUE, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
         // The halved ends give an extent of 1073741823 + 1073741824 = 2147483647, the largest
         // that still fits; adding one pixel to it overflows.
         b.SetTextRects(CRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2), TRUE, CRect(60, 60, -60, -60));
         // The sane focus rectangle of Undress with its corners exchanged.
         b.m_rcFocus.SetRect(87, 49, 3, 3);
     }},
    {"corners above the button",
     [](COrvelButton& b) {
         b.m_nCornerWidth = 1000;
         b.m_nCornerHeight = INT_MAX;
     }},
    {"corners negative",
     [](COrvelButton& b) {
         b.m_nCornerWidth = -30;
         b.m_nCornerHeight = INT_MIN;
     }},
    {"empty captions", [](COrvelButton& b) { b.SetTexts("", TRUE); }},
    {"100,000-character caption, word-wrapped",
     [](COrvelButton& b) {
         b.SetTexts(HugeCaption().c_str(), TRUE);
         // Wrapping is set for each state here; the entry after this one keeps the centred
         // position from Undress and so lays out the same text another way.
         for (UINT& p : b.m_nTextPosition) p = POS_WRAP_CENTER;
     }},
    {"100,000-character caption on one line", [](COrvelButton& b) { b.SetTexts(HugeCaption().c_str(), TRUE); }},
    {"invalid UTF-8 in captions and face names",
     [](COrvelButton& b) {
         b.SetTexts(kBadUtf8, TRUE);
         for (CString& f : b.m_strFontName) f = kBadUtf8;
     }},
    {"font heights 0 and +-100000",
     [](COrvelButton& b) {
         // INT_MIN is the awkward one: its positive counterpart does not fit an int, so code that
         // negates a height to get its size overflows on it.
         const int values[4] = {0, 100000, -100000, INT_MIN};
         for (int i = 0; i < 4; ++i) b.m_nFontHeight[i] = values[i];
         b.m_nFocusTextSize = INT_MAX;
     }},
    {"a face name of 1,000 characters",
     [](COrvelButton& b) {
         // A LOGFONT has room for 32 characters of face name with the terminator, so this name
         // cannot be copied whole.
         for (CString& f : b.m_strFontName) f = std::string(1000, 'Q').c_str();
     }},
    {"codes no page offers",
     [](COrvelButton& b) {
         const int effects[4] = {0, 256, 260, -1};
         for (int i = 0; i < 4; ++i) b.m_n3DEffect[i] = effects[i];
         const UINT positions[4] = {0xFFFFFFFF, 0x13, 0x2B, 0x0F};
         // Text and bitmap receive the same code, so each unknown position goes through both
         // placements.
         for (int i = 0; i < 4; ++i) b.m_nTextPosition[i] = b.m_nBitmapPosition[i] = positions[i];
         // All bits set, the known style flags together with bits that have no meaning.
         for (UINT& s : b.m_nTextStyle) s = 0xFFFFFFFF;
         b.m_nFocusTextStyle = 0xFFFFFFFF;
     }},
    {"kind codes outside 270..272", [](COrvelButton& b) { b.m_nButtonType = 269; }},
    {"kind code 273 with a check",
     [](COrvelButton& b) {
         b.m_nButtonType = 273;
         b.m_bChecked = 1;
     }},
    {"focus percentages far outside -400..400",
     [](COrvelButton& b) {
         b.m_nFocusBackRed = INT_MAX;
         b.m_nFocusBackGreen = INT_MIN;
         // 401 here and -401 below are one step outside the range; the other values are far out,
         // where scaling a colour by them can overflow an int.
         b.m_nFocusBackBlue = 401;
         b.m_nFocusBorderRed = -401;
         b.m_nFocusBorderGreen = INT_MAX;
         b.m_nFocusBorderBlue = INT_MIN;
         b.m_nFocusTextRed = 100000;
         b.m_nFocusTextGreen = -100000;
         b.m_nFocusTextBlue = INT_MAX;
     }},
    {"colours with the top byte set",
     [](COrvelButton& b) {
         for (int i = 0; i < 4; ++i) {
             // A COLORREF keeps red, green and blue in its low three bytes and expects 0 in the
             // top one. 0xFFFFFFFF is also the value of CLR_INVALID.
             b.m_crBackground[i] = 0xFFFFFFFF;
             b.m_crText[i] = 0xFF00FF00;
             b.m_crTransparent1[i] = b.m_crClip1[i] = 0x80C0C0C0;
         }
     }},
    {"client rectangle empty", [](COrvelButton& b) { b.m_rcClient.SetRectEmpty(); }},
    {"client rectangle negative and huge", [](COrvelButton& b) { b.m_rcClient.SetRect(-100, -100, INT_MAX / 2, 3); }},
    {"check box whose client rectangle spans most of an int, text on the left",
     [](COrvelButton& b) {
         b.m_nButtonType = TYPE_CHECKBOX;
         b.m_bLeftText = 1;
         // The width is -2147483647 and the height 2147483647: both fit an int, but any further
         // addition away from zero may not.
         b.m_rcClient.SetRect(0, INT_MIN + 1, INT_MIN + 1, 0);
     }},
    {"check box whose client rectangle spans most of an int, glyph on the left",
     [](COrvelButton& b) {
         b.m_nButtonType = TYPE_RADIO;
         b.m_bLeftText = 0;
         // Here the differences themselves overflow. The width, INT_MIN + 1 - (INT_MAX - 5), is
         // -4294967289 and wraps to a harmless-looking 7; the height wraps to -1.
         b.m_rcClient.SetRect(INT_MAX - 5, INT_MIN, INT_MIN + 1, INT_MAX);
     }},
    {"check box whose client rectangle is inverted by most of an int",
     [](COrvelButton& b) {
         b.m_nButtonType = TYPE_CHECKBOX;
         // Both extents are -2147483647, so the rectangle is inverted on both axes.
         b.m_rcClient.SetRect(0, 0, INT_MIN + 1, INT_MIN + 1);
     }},
    {"glyph inverted and huge",
     [](COrvelButton& b) {
         b.m_nButtonType = TYPE_CHECKBOX;
         b.m_rcCheck.SetRect(13, 13, 0, 0);
     }},
    {"bitmaps that do not exist",
     [](COrvelButton& b) {
         b.LoadBitmaps(0xFFFF, TRUE, 1, 0x7FFF, 99999);
         // Forced on so that the paints ask for a bitmap whatever the failed load did to the flag.
         b.m_bDrawBitmap = 1;
     }},
    {"media setters with ids that do not exist and a hostile tooltip",
     [](COrvelButton& b) {
         b.SetTooltipText(CString(HugeCaption().c_str()), 0xFFFFFFFF, RGB(1, 2, 3));
         // The second text replaces the huge one while the tooltip is already set up, so the
         // update is exercised as well as the first call.
         b.SetTooltipText(CString(kBadUtf8), RGB(0, 0, 0), 0x80FFFFFF);
         b.SetButtonCursor(0xFFFF);
         b.SetButtonCursor(0);
         b.SetSounds(0xFFFF, 1);
         // Played directly, so the unknown sound ids are used even if no state change would start
         // a sound.
         b.PlayStateSound(STATE_PUSHED);
         b.PlayStateSound(STATE_OVER);
     }},
    {"clipping to a shape with every colour cut",
     [](COrvelButton& b) {
         b.LoadBitmaps(IDB_PICTURE_161, TRUE);
         b.SetClipping(TRUE, TRUE);
         b.SetTransparentModes(TRUE, TRUE);
         for (int i = 0; i < 4; ++i) {
             // Black and white are each both a clip colour and a transparent colour, so the two
             // features compete for the same pixels.
             b.m_crClip1[i] = b.m_crTransparent1[i] = RGB(0, 0, 0);
             b.m_crClip2[i] = b.m_crTransparent2[i] = RGB(255, 255, 255);
         }
         // 200 is more than either side of the 90 by 52 client rectangle, so the rounded corners
         // compete with the clipped shape.
         b.m_nCornerWidth = b.m_nCornerHeight = 200;
     }},
};

TEST_F(HostileStyleTest, NamedHostileValuesPaintAsNothingOrSomethingButNeverHarm) {
    for (const NamedDressing& d : kNamed) {
        // Without this a failure could come from the values of an earlier entry instead of the one
        // its label names.
        Undress();
        Exercise(d.name, d.dress);
    }
    Undress();
    ExpectNothingOutlivesTheDialog();
}

// ---- the seeded random mix

class HostileMix {
public:
    // The seed fixes the sequence of draws. Adding, removing or reordering a draw anywhere in this
    // class changes what an already noted seed replays.
    explicit HostileMix(std::uint64_t seed) : rng_(seed) {}

    // One to five random writes, each to a random member or setter, with a value that is as often sane as not.
    Dressing Next() {
        std::vector<Dressing> writes;
        for (int n = Uniform(1, 5); n > 0; --n) writes.push_back(OneWrite());
        // The writes are captured by value with their random values already drawn, so applying a
        // dressing uses no randomness and does not need this object. They run in order: of two
        // writes to one member the later wins.
        return [writes](COrvelButton& b) {
            for (const Dressing& w : writes) w(b);
        };
    }

private:
    // Callers count on both ends being possible, as in Uniform(0, 3) for the four states.
    int Uniform(int lo, int hi) { return seeded::Between(rng_, lo, hi); }
    // A value from the sane range half the time, else an extreme.
    int Value(int lo, int hi) {
        static const int kExtremes[] = {INT_MIN, INT_MIN + 1, -100000, -1000,       -1,     0,
                                        1,       1000,        100000,  INT_MAX - 1, INT_MAX};
        // Some extremes may be sane too: for Value(0, 255) the entries 0 and 1 lie inside the
        // range.
        return Uniform(0, 1) ? Uniform(lo, hi) : kExtremes[Uniform(0, int(std::size(kExtremes)) - 1)];
    }
    // Three draws in four keep the top byte 0; the fourth takes any 32 bits, so the top byte may
    // be set.
    COLORREF Colour() { return Uniform(0, 3) ? COLORREF(Uniform(0, 0xFFFFFF)) : COLORREF(Uniform(INT_MIN, INT_MAX)); }
    // The four sides are drawn independently, so inverted rectangles such as left 80 and right 10
    // turn up even from sane values.
    CRect Rect() { return CRect(Value(0, 90), Value(0, 52), Value(0, 90), Value(0, 52)); }
    std::string Text() {
        // Six outcomes for four cases: 4 and 5 both fall to the default, so about a third of the
        // texts are ordinary.
        switch (Uniform(0, 5)) {
            case 0:
                return "";
            case 1:
                return kBadUtf8;
            case 2:
                return HugeCaption().substr(0, std::size_t(Uniform(0, 100000)));
            case 3:
                // In a caption "&&" stands for a plain ampersand, which leaves a third one with no
                // letter after it to underline.
                return "&&&\n\n\t";
            default:
                return "Mix " + std::to_string(Uniform(0, 999));
        }
    }
    int State() { return Uniform(0, 3); }

    // A value for a row of the style: as often from the range the pages keep to as not.
    StyleValue ValueFor(const StyleMember& row) {
        switch (row.code) {
            case StyleCode::Text:
                return CString((Uniform(0, 3) ? Text() : std::string("Liberation Serif")).c_str());
            case StyleCode::Rect:
                return Rect();
            case StyleCode::Colour:
                return (long long)Colour();
            default:
                return (long long)Value(int(row.nLow), int(row.nHigh));
        }
    }

    Dressing OneWrite() {
        // Most writes go to one row of the style, in one state.
        const std::span<const StyleMember> rows = StyleMembers();
        if (Uniform(0, 3) != 0) {
            const StyleMember& row = rows[size_t(Uniform(0, int(rows.size()) - 1))];
            const int s = row.bPerState ? State() : 0;
            const StyleValue v = ValueFor(row);
            return [&row, s, v](COrvelButton& b) { row.Set(b, s, v); };
        }
        // The rest through the setters, and to what the style table does not hold.
        switch (Uniform(0, 6)) {
            case 0: {
                const std::string t = Text();
                const BOOL all = Uniform(0, 1);
                return [t, all](COrvelButton& b) { b.SetTexts(t.c_str(), all); };
            }
            case 1: {
                const int v = Value(TYPE_PUSH, TYPE_RADIO);
                return [v](COrvelButton& b) { b.m_nButtonType = v; };
            }
            case 2: {
                const COLORREF c = Colour(), d = Colour();
                const BOOL on = Uniform(0, 1);
                const int s = State();
                return [s, c, d, on](COrvelButton& b) {
                    b.m_crClip1[s] = c;
                    b.m_crTransparent2[s] = d;
                    b.SetClipping(on, TRUE);
                    b.SetTransparentModes(!on, TRUE);
                };
            }
            case 3: {
                const UINT id = Uniform(0, 3) ? UINT(IDB_PICTURE_161 + Uniform(0, 2)) : UINT(Value(0, 0xFFFF));
                return [id](COrvelButton& b) { b.LoadBitmaps(id, TRUE); };
            }
            case 4: {
                const int w = Value(1, 90), h = Value(1, 52);
                return [w, h](COrvelButton& b) { b.m_rcClient.SetRect(0, 0, w, h); };
            }
            case 5: {
                const BYTE bits = BYTE(Uniform(0, 7));
                return [bits](COrvelButton& b) {
                    b.m_bChecked = bits & 1;
                    b.m_bPushLike = (bits >> 1) & 1;
                    b.m_bLeftText = (bits >> 2) & 1;
                };
            }
            default: {
                const int v = Value(2, 2), n = Value(0, 2);
                const BOOL all = Uniform(0, 1);
                return [v, n, all](COrvelButton& b) { b.SetBorderSizes(n, all, v, v, v); };
            }
        }
    }

    std::mt19937_64 rng_;
};

std::uint64_t MixSeed() {
    const char* text = std::getenv("ORVEL_HOSTILE_SEED");
    // Unset and empty both select the fixed default, so ordinary runs repeat one mix. Text that
    // does not start with a number is read as seed 0.
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : 20261222u;
}

TEST_F(HostileStyleTest, SeededRandomMixOfSaneAndHostileValues) {
    const std::uint64_t seed = MixSeed();
    HostileMix mix(seed);
    constexpr int kRounds = 120;
    // All rounds draw from one generator and build on earlier writes, so a failing round is
    // reached by replaying the seed from round 0.
    for (int round = 0; round < kRounds; ++round) {
        const std::string label = "seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                                  " (replay with ORVEL_HOSTILE_SEED=" + std::to_string(seed) + ")";
        // Every tenth round starts again from sane values; in between the writes pile up, as a caller's would.
        if (round % 10 == 0) Undress();
        Exercise(label, mix.Next());
        // Later rounds would run on a sample that has already failed and bury the first message.
        if (HasFailure()) return;
    }
    Undress();
    ExpectNothingOutlivesTheDialog();
}

}  // namespace
}  // namespace reliability
