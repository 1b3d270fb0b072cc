// Coordinates at the ends of an int, as a caller's absurd rectangle or corner size brings them: the
// arithmetic stays defined (the sanitizer build fails on any overflow) and what cannot be drawn draws nothing.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/drawing/afxdraw.h"
#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"
#include "support/desktop.h"

namespace reliability {
namespace {

// Extents and centres follow different rules. An extent keeps only the low 32 bits: INT_MAX -
// INT_MIN is 2^32 - 1, which reads back as -1. A centre needs the exact sum of both edges.
TEST(IntRangeTest, RectangleExtentsAndCentresOfTheWholeIntRangeAreDefined) {
    const CRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(whole.Width(), -1) << "the extent wraps as 32-bit arithmetic does";
    EXPECT_EQ(whole.Height(), -1);
    // INT_MIN + INT_MAX is -1, and halving it rounds toward zero, giving 0.
    EXPECT_EQ(whole.CenterPoint(), CPoint(0, 0));
    const CRect far(INT_MAX - 10, INT_MAX - 4, INT_MAX, INT_MAX);
    // The x edges add up to 2 * INT_MAX - 10, half of which is INT_MAX - 5. A sum wrapped to 32
    // bits would be -12 and put the centre at -6.
    EXPECT_EQ(far.CenterPoint(), CPoint(INT_MAX - 5, INT_MAX - 2));
    EXPECT_EQ(CRect(2, 3, 12, 8).Width(), 10) << "ordinary rectangles are untouched";
}

TEST(IntRangeTest, MovingARectanglePastTheEndsOfAnIntWraps) {
    RECT rc{INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1};
    // Each edge wraps by itself: INT_MAX - 1 + 2 is one past the end and lands on INT_MIN, while
    // the top, INT_MIN - 1, lands on INT_MAX. The call still reports success.
    ASSERT_TRUE(OffsetRect(&rc, 2, -1));
    EXPECT_EQ(rc.left, INT_MIN);
    EXPECT_EQ(rc.right, INT_MIN + 1);
    EXPECT_EQ(rc.top, INT_MAX);
    EXPECT_EQ(rc.bottom, INT_MIN);
    RECT grown{0, 0, 10, 10};
    // Inflating subtracts the amounts from left and top and adds them to right and bottom. The
    // bottom becomes 10 + INT_MAX, ten past the end, so it wraps to INT_MIN + 9.
    ASSERT_TRUE(InflateRect(&grown, INT_MIN, INT_MAX));
    EXPECT_EQ(grown.left, INT_MIN) << "0 - INT_MIN wraps";
    EXPECT_EQ(grown.right, 10 + INT_MIN);
    EXPECT_EQ(grown.top, -INT_MAX);
    EXPECT_EQ(grown.bottom, INT_MIN + 9);
}

// Gives each test an 8 x 8 destination of one known colour and a 4 x 4 source of another, both
// selected into memory DCs. Drawing is then measured by counting the destination pixels that still
// have their first colour.
class FarBlitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dest_ = gdi::CreateColorBitmap(8, 8, std::vector<COLORREF>(64, kBefore));
        source_ = gdi::CreateColorBitmap(4, 4, std::vector<COLORREF>(16, RGB(200, 10, 10)));
        destDC_ = ::CreateCompatibleDC(nullptr);
        sourceDC_ = ::CreateCompatibleDC(nullptr);
        // The bitmaps selected before are kept because TearDown must put them back: a bitmap still
        // selected into a DC cannot be deleted.
        oldDest_ = ::SelectObject(destDC_, dest_);
        oldSource_ = ::SelectObject(sourceDC_, source_);
    }
    void TearDown() override {
        ::SelectObject(destDC_, oldDest_);
        ::SelectObject(sourceDC_, oldSource_);
        ::DeleteDC(destDC_);
        ::DeleteDC(sourceDC_);
        ::DeleteObject(dest_);
        ::DeleteObject(source_);
    }
    // Counts the pixels that still hold kBefore, so 64 means that nothing was drawn. A pixel drawn
    // in exactly that colour would count as untouched.
    int Untouched() {
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) n += ::GetPixel(destDC_, x, y) == kBefore;
        return n;
    }

    // Must differ from the source colour and from every colour the tests fill or frame with, or
    // Untouched() would miss what they draw.
    static constexpr COLORREF kBefore = RGB(1, 2, 3);
    HBITMAP dest_ = nullptr, source_ = nullptr;
    HDC destDC_ = nullptr, sourceDC_ = nullptr;
    HGDIOBJ oldDest_ = nullptr, oldSource_ = nullptr;
};

TEST_F(FarBlitTest, TransfersThatReachPastAnyCoordinateDrawNothing) {
    // A constant opacity of 128 out of 255, with no alpha taken from the source pixels.
    const BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
    struct Case {
        const char* name;
        BOOL result;
    };
    // The transfers run while this array is being built, so all five are over before the first
    // result is checked. In the first, -1 + INT_MIN wraps to INT_MAX; in the blend, the right edge
    // would be INT_MAX + 2.
    const Case cases[] = {
        {"copy whose width wraps the destination",
         ::BitBlt(destDC_, -1, -1, INT_MIN, INT_MIN, sourceDC_, 0, 0, SRCCOPY)},
        {"copy from a source corner at the end of an int",
         ::BitBlt(destDC_, 0, 0, 4, 4, sourceDC_, INT_MAX, INT_MAX, SRCCOPY)},
        {"stretch to a destination wider than an int",
         ::StretchBlt(destDC_, INT_MIN, 0, INT_MAX, 8, sourceDC_, 0, 0, 4, 4, SRCCOPY)},
        {"stretch from a source wider than an int",
         ::StretchBlt(destDC_, 0, 0, 8, 8, sourceDC_, INT_MIN, 0, INT_MAX, 4, SRCCOPY)},
        {"blend at the far end", ::AlphaBlend(destDC_, INT_MAX - 2, 0, 4, 4, sourceDC_, 0, 0, 4, 4, half)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
    }
    // One count covers all five transfers, so a failure here does not tell which of them drew.
    EXPECT_EQ(Untouched(), 64);
    EXPECT_TRUE(::BitBlt(destDC_, 2, 2, 4, 4, sourceDC_, 0, 0, SRCCOPY)) << "an ordinary copy still works";
    // The 4 x 4 copy at (2, 2) lies wholly inside the bitmap and changes 16 pixels, leaving 48.
    // This also proves that the count of 64 above did not come from a destination that cannot be
    // drawn on.
    EXPECT_EQ(Untouched(), 64 - 16);
}

TEST_F(FarBlitTest, FramesAndFillsAtTheEndsOfAnIntStayDefined) {
    CDC* pDC = CDC::FromHandle(destDC_);
    pDC->FillSolidRect(INT_MAX - 1, 0, 10, 10, RGB(0, 0, 255));  // wraps to an empty rectangle
    // This overload takes a corner and a size, so the far edges would be INT_MAX - 2 + INT_MAX,
    // which wraps to -4.
    pDC->Draw3dRect(INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX, RGB(0, 255, 0), RGB(255, 0, 0));
    // Has to be checked before the next frame, which is allowed to leave pixels behind.
    EXPECT_EQ(Untouched(), 64);
    const CRect whole(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    pDC->Draw3dRect(&whole, RGB(0, 255, 0), RGB(255, 0, 0));  // a frame of wrapped extents: anything, but defined
    pDC->Draw3dRect(CRect(1, 1, 7, 7), RGB(0, 255, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(destDC_, 1, 1), RGB(0, 255, 0)) << "an ordinary frame still draws";
    // Right and bottom edges are exclusive, so the frame of (1, 1, 7, 7) has its last pixel at (6,
    // 6), where the second colour is expected.
    EXPECT_EQ(::GetPixel(destDC_, 6, 6), RGB(255, 0, 0));
}

// Windows placed at the ends of an int: every call that places a window keeps the arithmetic defined, keeps the
// size it was asked for, and a child there still maps its points to the screen and back.
class FarWindowTest : public desktop::Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FarWindow";
        ::RegisterClass(&wc);
        // A popup without border or caption, so its client area starts at its own corner, (100,
        // 100) on the screen. It serves as the parent of the child cases.
        parent_ = ::CreateWindowEx(0, "FarWindow", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    HWND parent_ = nullptr;
};

// Runs each row through create, SetWindowPos or MoveWindow, then checks the size and the point
// mapping. Where the window ends up is not asserted, only that its size survives.
TEST_F(FarWindowTest, PlacingAWindowAtTheEndsOfAnIntKeepsItsSizeAndStaysDefined) {
    enum class Call { Create, SetWindowPos, MoveWindow };
    struct Case {
        const char* name;
        Call call;
        bool child;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"created child at the far right", Call::Create, true, INT_MAX - 10, 0, 100, 20},
        {"created top-level at the far corner", Call::Create, false, INT_MAX - 10, INT_MAX - 10, 100, 20},
        {"created child at the far left", Call::Create, true, INT_MIN, INT_MIN + 5, 100, 20},
        {"child moved to the far right", Call::SetWindowPos, true, INT_MAX - 10, 0, 100, 20},
        {"top-level moved to the far bottom", Call::SetWindowPos, false, 0, INT_MAX - 10, 100, 20},
        {"child moved at the far corner with the largest size", Call::SetWindowPos, true, INT_MAX, INT_MAX, INT_MAX,
         INT_MAX},
        {"child moved with MoveWindow", Call::MoveWindow, true, INT_MAX - 10, INT_MIN, 100, 20},
        {"top-level moved with MoveWindow", Call::MoveWindow, false, INT_MIN, INT_MAX - 1, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD style = (c.child ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
        HWND parent = c.child ? parent_ : nullptr;
        HWND hwnd = nullptr;
        if (c.call == Call::Create) {
            hwnd = ::CreateWindowEx(0, "FarWindow", "", style, c.x, c.y, c.width, c.height, parent, nullptr, nullptr,
                                    nullptr);
        } else {
            // The move cases start from a small ordinary window, so the size read back below can
            // only come from the call being tested.
            hwnd = ::CreateWindowEx(0, "FarWindow", "", style, 5, 5, 10, 10, parent, nullptr, nullptr, nullptr);
            if (c.call == Call::SetWindowPos)
                EXPECT_TRUE(::SetWindowPos(hwnd, HWND_TOP, c.x, c.y, c.width, c.height, 0));
            else EXPECT_TRUE(::MoveWindow(hwnd, c.x, c.y, c.width, c.height, TRUE));
        }
        ASSERT_NE(hwnd, nullptr);
        RECT rc{};
        ASSERT_TRUE(::GetWindowRect(hwnd, &rc));
        // Sizes are expected to stop at 32767: the INT_MAX row must read back as 32767, the others
        // as 100 x 20. The subtraction is plain signed arithmetic, so the two edges must not lie
        // on opposite sides of a wrap.
        EXPECT_EQ(rc.right - rc.left, std::min(c.width, 32767)) << "the width is kept";
        EXPECT_EQ(rc.bottom - rc.top, std::min(c.height, 32767)) << "the height is kept";
        POINT p{3, 4};
        // Only the round trip is checked, since the screen point in between depends on where the
        // window was put.
        ASSERT_TRUE(::ClientToScreen(hwnd, &p));
        ASSERT_TRUE(::ScreenToClient(hwnd, &p));
        EXPECT_EQ(p.x, 3) << "points map to the screen and back";
        EXPECT_EQ(p.y, 4);
        // Pumped while the window still exists, so that messages waiting for it are handled at the
        // far position too.
        PumpUntilIdle();
        ::DestroyWindow(hwnd);
    }
}

}  // namespace
}  // namespace reliability
