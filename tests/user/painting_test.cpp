// Painting on the host surface: back-to-front composition, window shapes, what an invalidation repaints,
// popups drawn on their owner, and that painting leaks no graphics objects.
#include <cstdio>

#include "platform/gdi/device.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Checks painting from outside: a test changes a window, pumps the queue until it is idle, then
// reads pixels off the screen and counts the WM_PAINT messages in the shared log. Each test starts
// from a grey top-level window at 100,100 on the screen, 300 by 200, with a red 100 by 100 child
// at 10,10 in it, both already painted. Those first paints stay in the log, so a test either
// compares with a count taken beforehand or clears the log. A pixel read before pumping shows only
// what needs no message to be handled.
class PaintingTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        top = TopLevel(kGrey, {100, 100, 400, 300});
        child = Child(top, kRed, {10, 10, 110, 110});
        PumpUntilIdle();
    }
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(PaintingTest, ChildrenArePaintedOverTheirParentAndPresentedToTheScreen) {
    EXPECT_EQ(ClientPixel(top, 5, 5), kGrey);
    EXPECT_EQ(ClientPixel(top, 10, 10), kRed);
    EXPECT_EQ(ClientPixel(top, 109, 109), kRed);
    EXPECT_EQ(ClientPixel(top, 110, 110), kGrey);  // right and bottom edges are exclusive
    EXPECT_EQ(Pixel(50, 50), RGB(0, 128, 128));    // the desktop around the window
}

TEST_F(PaintingTest, AShapedChildShowsItsParentWhereItIsCutAway) {
    // The shape is in the child's own coordinates, so it fills its 100 by 100 rectangle. Once
    // SetWindowRgn succeeds the window owns the region, and the test must not delete it.
    HRGN shape = CreateEllipticRgn(0, 0, 100, 100);
    ASSERT_TRUE(SetWindowRgn(child, shape, TRUE));
    PumpUntilIdle();
    // Each point is the child's origin in the parent plus a point in the child. The centre 50,50
    // is inside the ellipse of radius 50; 1,1 lies about 69 from the centre and is cut away.
    EXPECT_EQ(ClientPixel(top, 10 + 50, 10 + 50), kRed);
    EXPECT_EQ(ClientPixel(top, 10 + 1, 10 + 1), kGrey);  // a corner outside the ellipse
    // The cut-away corner is not part of the window for the mouse either.
    EXPECT_EQ(WindowFromPoint(ToScreen(top, 11, 11)), top);
    EXPECT_EQ(WindowFromPoint(ToScreen(top, 60, 60)), child);
}

TEST_F(PaintingTest, AShapeThatShrinksRepaintsTheParentBeneathEvenWithoutRedraw) {
    const int parentPaints = Count(top, WM_PAINT);
    // FALSE asks for no redraw, yet the strip between the old 100 by 100 area and the new 50 by 50
    // one must still be given to the parent: 70,70 lies in that strip, 20,20 in what the child
    // keeps.
    SetWindowRgn(child, CreateRectRgn(0, 0, 50, 50), FALSE);
    PumpUntilIdle();
    EXPECT_GT(Count(top, WM_PAINT), parentPaints);
    EXPECT_EQ(ClientPixel(top, 10 + 70, 10 + 70), kGrey);
    EXPECT_EQ(ClientPixel(top, 10 + 20, 10 + 20), kRed);
    // NULL gives the window back its whole rectangle.
    SetWindowRgn(child, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(top, 10 + 70, 10 + 70), kRed);
    // ERROR is the answer for a window that has no shape, which tells it apart from one whose
    // shape happens to be its full rectangle.
    EXPECT_EQ(GetWindowRgn(child, CreateRectRgn(0, 0, 0, 0)), ERROR);
}

// A window that, like an owner-drawn shaped button, sets its shape while it paints.
LRESULT CALLBACK ShapeWhilePaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // This class has its own procedure, so it must log its paints itself for Count to find them.
    if (message == WM_PAINT) Log().push_back(Seen{hwnd, message, wParam, lParam});
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc{0, 0, 100, 100};
        HBRUSH brush = CreateSolidBrush(kBlue);
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
        // Set between BeginPaint and EndPaint, at every paint, with a new region of the same form.
        // The first time it gives up the corners, which the parent must repaint; later the area
        // given up is empty. Corner arcs 40 wide and high cut away the pixel at 0,0.
        SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, 101, 101, 40, 40), FALSE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(PaintingTest, AShapeSetDuringPaintExposesTheParentOnceAndSettles) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ShapeWhilePaintingProc;
    wc.lpszClassName = "ShapeWhilePainting";
    ASSERT_TRUE(RegisterClass(&wc));
    // Placed at 150,50, clear of the red child that ends at 110, so that a grey corner can only be
    // the parent's.
    HWND shaped = CreateWindowEx(0, "ShapeWhilePainting", "", WS_CHILD | WS_VISIBLE, 150, 50, 100, 100, top, nullptr,
                                 nullptr, nullptr);
    const int dispatched = PumpUntilIdle();
    EXPECT_LT(dispatched, 20);                    // no paint loop between the window and its parent
    EXPECT_EQ(ClientPixel(top, 150, 50), kGrey);  // rounded corner: the parent's pixels
    EXPECT_EQ(ClientPixel(top, 200, 100), kBlue);
    // Painting again with the same shape exposes nothing more.
    const int parentPaints = Count(top, WM_PAINT);
    InvalidateRect(shaped, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(Count(top, WM_PAINT), parentPaints);
    // One paint for the creation and one for the invalidation above: the parent's repaint of the
    // corners brought no further paint to the shaped window.
    EXPECT_EQ(Count(shaped, WM_PAINT), 2);
}

TEST_F(PaintingTest, InvalidatingAParentThatDoesNotClipChildrenRepaintsThem) {
    const int childPaints = Count(child, WM_PAINT);
    InvalidateRect(top, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(Count(child, WM_PAINT), childPaints + 1);
    EXPECT_EQ(ClientPixel(top, 50, 50), kRed);  // painted after the parent, not covered by it

    // From here on the child's area is left out of the parent's painting. The count checked below
    // is the same childPaints + 1 as before, so this second invalidation must add nothing to it.
    SetWindowLongPtr(top, GWL_STYLE, GetWindowLongPtr(top, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(top, nullptr, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(Count(child, WM_PAINT), childPaints + 1);
    EXPECT_EQ(ClientPixel(top, 50, 50), kRed);  // the parent's paint left the child alone
}

TEST_F(PaintingTest, InvalidatingPartOfAParentThatDoesNotClipChildrenRepaintsWhatLiesInsideThemToo) {
    // The child leaves its own child out of its painting, but the parent paints over both.
    SetWindowLongPtr(child, GWL_STYLE, GetWindowLongPtr(child, GWL_STYLE) | WS_CLIPCHILDREN);
    HWND grandchild = Child(child, kGreen, {40, 40, 60, 60});
    PumpUntilIdle();
    const int grandchildPaints = Count(grandchild, WM_PAINT);
    // Covers the child, at 10 to 110, and the grandchild, which lies at 50 to 70 in the parent.
    // Both are painted over by the parent, so the grandchild needs a paint although its own parent
    // clips children.
    RECT part{0, 0, 200, 150};
    InvalidateRect(top, &part, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(Count(grandchild, WM_PAINT), grandchildPaints + 1);
    EXPECT_EQ(ClientPixel(top, 55, 55), kGreen);
}

// A window that invalidates another window the next time it paints.
HWND g_invalidateWhenPainting = nullptr;
// Handles and records the message first, then invalidates the chosen window, so the new request
// arrives after this window's own painting. The target is cleared after one use; without that, a
// window naming itself would be repainted without end.
LRESULT CALLBACK InvalidateWhilePaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = RecordingProc(hwnd, message, wParam, lParam);
    if (message == WM_PAINT && g_invalidateWhenPainting) {
        InvalidateRect(g_invalidateWhenPainting, nullptr, TRUE);
        g_invalidateWhenPainting = nullptr;
    }
    return result;
}

TEST_F(PaintingTest, AWindowInvalidatedWhileALaterOnePaintsIsPaintedAgainInOrder) {
    WNDCLASS wc{};
    wc.lpfnWndProc = InvalidateWhilePaintingProc;
    wc.lpszClassName = "InvalidateWhilePainting";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND second = Child(top, kGreen, {120, 10, 170, 60});
    HWND last = Child(top, kBlue, {180, 10, 230, 60}, 0, "InvalidateWhilePainting");
    // A new child goes beneath its older siblings, which is why `second` paints before `child`.
    // This one has to be raised to be painted last, when all the others are already done.
    SetWindowPos(last, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpUntilIdle();  // painted in this order: top, second, child, last (the topmost)
    Log().clear();
    // The counts include the full repaint that starts each case. Invalidating `child` adds one
    // paint to it alone, giving 1, 2, 1; invalidating `top` brings its children along, so every
    // window reaches 2; `second` touches no sibling, so only it goes to 2.
    struct Case {
        HWND invalidated;  // by `last` while it paints
        int topPaints, childPaints, secondPaints;
    } cases[] = {{child, 1, 2, 1}, {top, 2, 2, 2}, {second, 1, 1, 2}};
    for (const Case& c : cases) {
        Log().clear();
        g_invalidateWhenPainting = c.invalidated;
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        PumpUntilIdle();
        EXPECT_EQ(Count(top, WM_PAINT), c.topPaints);
        EXPECT_EQ(Count(child, WM_PAINT), c.childPaints);
        EXPECT_EQ(Count(second, WM_PAINT), c.secondPaints);
        // `last` overlaps neither sibling, so it paints a second time only when the parent beneath
        // it does.
        EXPECT_EQ(Count(last, WM_PAINT), c.invalidated == top ? 2 : 1);
        EXPECT_EQ(ClientPixel(top, 50, 50), kRed);
        EXPECT_EQ(ClientPixel(top, 150, 50), kGreen);
        EXPECT_EQ(ClientPixel(top, 200, 50), kBlue);
        EXPECT_EQ(ClientPixel(top, 250, 150), kGrey);
    }
}

// Answers WM_PAINT without BeginPaint or any other validation, so its update area stays as it was.
LRESULT CALLBACK NeverValidatesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(Seen{hwnd, message, wParam, lParam});
    return message == WM_PAINT ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(PaintingTest, AWindowThatNeverValidatesIsAskedToPaintOncePerInvalidation) {
    WNDCLASS wc{};
    wc.lpfnWndProc = NeverValidatesProc;
    wc.lpszClassName = "NeverValidates";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND lazy = Child(top, kGreen, {120, 10, 170, 60}, 0, "NeverValidates");
    PumpUntilIdle();
    EXPECT_EQ(Count(lazy, WM_PAINT), 1);
    InvalidateRect(lazy, nullptr, TRUE);
    // The area is still invalid after the paint, and the pump must nevertheless come to rest. The
    // bound catches a queue that goes on offering WM_PAINT for it.
    EXPECT_LT(PumpUntilIdle(), 5);
    EXPECT_EQ(Count(lazy, WM_PAINT), 2);
}

TEST_F(PaintingTest, AWindowThatValidatesAndIsInvalidatedAgainWhileItPaintsIsPaintedAgain) {
    WNDCLASS wc{};
    wc.lpfnWndProc = InvalidateWhilePaintingProc;
    wc.lpszClassName = "InvalidateWhilePainting";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND again = Child(top, kGreen, {120, 10, 170, 60}, 0, "InvalidateWhilePainting");
    PumpUntilIdle();
    const int paints = Count(again, WM_PAINT);
    // Set only after the first pump, since the paint that follows creation would otherwise use it
    // up.
    g_invalidateWhenPainting = again;
    InvalidateRect(again, nullptr, TRUE);
    PumpUntilIdle();
    // One paint for the InvalidateRect above and one for the invalidation made during that paint.
    // It must not be lost because the window has just validated itself, and it must not repeat
    // either.
    EXPECT_EQ(Count(again, WM_PAINT), paints + 2);
}

TEST_F(PaintingTest, OverlappingSiblingsAreEachPaintedOnceAndTheTopmostShows) {
    // Siblings that do not clip each other, each above the last: a repaint of everything paints each once,
    // bottom first, so that the topmost one shows where they overlap.
    HWND middle = Child(top, kGreen, {50, 50, 150, 150});
    HWND upper = Child(top, kBlue, {100, 100, 200, 200});
    // The order of these two calls matters: each puts its window on top, so `upper`, raised last,
    // ends above `middle`, and both above `child`.
    SetWindowPos(middle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpUntilIdle();
    Log().clear();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    PumpUntilIdle();
    for (HWND w : {top, child, middle, upper}) EXPECT_EQ(Count(w, WM_PAINT), 1);
    // 60,60 lies in `child` and `middle`, 120,120 in `middle` and `upper`, and 20,20 in `child`
    // alone, so each pixel names the topmost window there.
    EXPECT_EQ(ClientPixel(top, 60, 60), kGreen);
    EXPECT_EQ(ClientPixel(top, 120, 120), kBlue);
    EXPECT_EQ(ClientPixel(top, 20, 20), kRed);
    // A repaint of the one at the bottom paints those above it where they overlap it.
    Log().clear();
    InvalidateRect(child, nullptr, TRUE);
    PumpUntilIdle();
    // The child fills its own rectangle, so nothing beneath it needs painting.
    EXPECT_EQ(Count(top, WM_PAINT), 0);
    for (HWND w : {child, middle, upper}) EXPECT_EQ(Count(w, WM_PAINT), 1);
    // All three siblings meet at 105,105: `child` ends at 110 and `upper` begins at 100.
    EXPECT_EQ(ClientPixel(top, 105, 105), kBlue);
}

TEST_F(PaintingTest, HidingAChildShowsTheParentAgain) {
    ShowWindow(child, SW_HIDE);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(top, 50, 50), kGrey);
    ShowWindow(child, SW_SHOW);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(top, 50, 50), kRed);
    // The child now covers 150 to 250 across, so 50,50 is uncovered while 160,50 is taken on.
    MoveWindow(child, 150, 10, 100, 100, TRUE);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(top, 50, 50), kGrey);
    EXPECT_EQ(ClientPixel(top, 160, 50), kRed);
}

TEST_F(PaintingTest, AnOwnedPopupIsAHostWindowOfItsOwnAboveItsOwnerAndMayReachPastIt) {
    // Half inside the owner's client area, half outside it.
    HWND popup = CreateWindowEx(0, "TestPlain", "", WS_POPUP | WS_VISIBLE, 100 + 250, 100 + 50, 100, 40, top, nullptr,
                                nullptr, nullptr);
    // The colour is set after creation, so the popup is invalidated to be painted with it.
    SetWindowLongPtr(popup, GWLP_USERDATA, LONG_PTR(kGreen));
    InvalidateRect(popup, nullptr, TRUE);
    PumpUntilIdle();
    const unsigned popupHost = user::HostWindowOf(popup);
    ASSERT_NE(popupHost, 0u);
    EXPECT_EQ(Host().Kind(popupHost), host::WindowKind::PopupMenu);
    EXPECT_EQ(Host().Owner(popupHost), user::HostWindowOf(top));
    EXPECT_EQ(Host().Windows().back(), popupHost) << "above its owner";
    // The popup spans 350 to 450 on the screen and its owner ends at 400, so 360 lies over the
    // owner and 420 beyond it.
    EXPECT_EQ(Pixel(100 + 260, 100 + 60), kGreen);
    EXPECT_EQ(Pixel(100 + 320, 100 + 60), kGreen) << "beyond the owner's edge too";
    // Over a child it hides the child; moved away, the child shows again without a repaint of its own.
    SetWindowPos(popup, nullptr, 100 + 50, 100 + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpUntilIdle();
    EXPECT_EQ(Pixel(100 + 60, 100 + 60), kGreen);
    EXPECT_EQ(WindowFromPoint(ToScreen(top, 60, 60)), popup);
    EXPECT_EQ(GetActiveWindow(), top) << "a popup takes no activation";
    // Nothing is pumped before the next check: the child's red must come back from what the
    // owner's surface still holds, without a WM_PAINT.
    SetWindowPos(popup, nullptr, 100 + 250, 100 + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Pixel(100 + 60, 100 + 60), kRed);
    DestroyWindow(popup);
    PumpUntilIdle();
    EXPECT_EQ(Pixel(100 + 320, 100 + 60), RGB(0, 128, 128)) << "gone: the desktop shows where it was";
}

TEST_F(PaintingTest, AWindowsIconReachesTheHostWithItsFirstFrameAndFollowsLaterChanges) {
    // Builds an icon with a 16 by 16 base picture and one further square picture for each width
    // given. The host is expected to report only the further ones: an icon made with {48} yields
    // {48}, not 16 and 48.
    auto iconOfSizes = [](std::initializer_list<int> widths) {
        gdi::IconImage image;
        image.width = image.height = 16;
        image.argb.assign(16 * 16, 0xFF0000FF);
        for (const int w : widths) {
            gdi::IconImage size;
            size.width = size.height = w;
            size.argb.assign(std::size_t(w) * std::size_t(w), 0xFF00FF00);
            image.sizes.push_back(size);
        }
        return gdi::CreateIconFromImage(image);
    };
    auto hostWidths = [this](HWND hwnd) {
        std::vector<LONG> widths;
        for (const SIZE& s : Host().IconSizes(user::HostWindowOf(hwnd))) widths.push_back(s.cx);
        return widths;
    };
    HICON first = iconOfSizes({16, 32}), second = iconOfSizes({48});
    // Given while it is set up, as a dialog's icons are, and given twice: the host has it once the window shows.
    HWND fresh = TopLevel(kGreen);
    SendMessage(fresh, WM_SETICON, ICON_BIG, LPARAM(first));
    SendMessage(fresh, WM_SETICON, ICON_SMALL, LPARAM(first));
    PumpUntilIdle();
    EXPECT_EQ(hostWidths(fresh), (std::vector<LONG>{16, 32}));
    // Not pumped before the check, so the change must reach the host within the SendMessage call.
    // The big icon is still the first one, yet the host has only the sizes of the icon given last.
    SendMessage(fresh, WM_SETICON, ICON_SMALL, LPARAM(second));
    EXPECT_EQ(hostWidths(fresh), (std::vector<LONG>{48})) << "once shown, a new icon goes at once";
    DestroyWindow(fresh);
    DestroyIcon(first);
    DestroyIcon(second);
}

TEST_F(PaintingTest, AThousandWindowDCsAndPaintsLeaveTheObjectCountsUnchanged) {
    // Taken after the fixture has painted, so the objects that its windows hold count on both
    // sides.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (int i = 0; i < 1000; ++i) {
        HDC dc = GetDC(child);
        ASSERT_NE(dc, nullptr);
        ReleaseDC(child, dc);
        // The width runs from 60 to 99 and starts again, so each round replaces the shape by a
        // different one. The window owns these regions, and one not freed on replacement would
        // show in the final count.
        SetWindowRgn(child, CreateRectRgn(0, 0, 60 + i % 40, 60), FALSE);
        InvalidateRect(top, nullptr, TRUE);
        PumpUntilIdle();
    }
    // The last shape still belongs to the child and would count as one object too many.
    SetWindowRgn(child, nullptr, FALSE);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST_F(PaintingTest, AWindowDCDrawsOnlyOnTheWindowAndReachesTheScreen) {
    HDC dc = GetDC(child);
    // Far larger than the child on every side, in its own coordinates. Only the DC's clipping
    // keeps blue off the parent at 5,5 and at 120,50, just past the child's right edge.
    RECT everywhere{-50, -50, 500, 500};
    HBRUSH brush = CreateSolidBrush(kBlue);
    FillRect(dc, &everywhere, brush);
    DeleteObject(brush);
    ReleaseDC(child, dc);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(top, 50, 50), kBlue);
    EXPECT_EQ(ClientPixel(top, 5, 5), kGrey);
    EXPECT_EQ(ClientPixel(top, 120, 50), kGrey);
}

TEST_F(PaintingTest, TheCaretShowsInvertedOnTheScreenAndBlinks) {
    ASSERT_TRUE(CreateCaret(child, nullptr, 2, 10));
    SetCaretPos(5, 5);
    ShowCaret(child);
    PumpUntilIdle();
    // Red with each channel inverted. The caret is 2 wide at 5, so it covers columns 5 and 6 and
    // leaves 7 red.
    const COLORREF inverted = RGB(0, 255, 255);
    EXPECT_EQ(ClientPixel(child, 5, 5), inverted);
    EXPECT_EQ(ClientPixel(child, 7, 5), kRed);
    Advance(GetCaretBlinkTime());
    EXPECT_EQ(ClientPixel(child, 5, 5), kRed);
    Advance(GetCaretBlinkTime());
    EXPECT_EQ(ClientPixel(child, 5, 5), inverted);
    // A repaint under the caret does not leave it inverted twice.
    InvalidateRect(child, nullptr, TRUE);
    // The repaint puts red back under the caret, which must then be inverted exactly once: a
    // second inversion would show red again.
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(child, 5, 5), inverted);
    DestroyCaret();
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(child, 5, 5), kRed);
}

TEST_F(PaintingTest, TheCaretBlinksAtTheDesktopsTimeOrStaysWhenItAsksForASteadyOne) {
    EXPECT_EQ(GetCaretBlinkTime(), 530u) << "no settings manager: the classic time";
    host::DesktopTimings slow;
    slow.caretBlinkMs = 900;
    Host().SetTimings(slow);
    ASSERT_TRUE(CreateCaret(child, nullptr, 2, 10));
    SetCaretPos(5, 5);
    ShowCaret(child);
    PumpUntilIdle();
    const COLORREF inverted = RGB(0, 255, 255);
    // Past 530 but short of 900, so a caret still using the default time would be hidden by now.
    // The next 300 complete the 900 and hide it.
    Advance(600);
    EXPECT_EQ(ClientPixel(child, 5, 5), inverted) << "still shown past the classic time";
    Advance(300);
    EXPECT_EQ(ClientPixel(child, 5, 5), kRed);
    host::DesktopTimings steady;
    steady.caretBlinks = false;
    Host().SetTimings(steady);
    EXPECT_EQ(GetCaretBlinkTime(), INFINITE);
    SetCaretPos(6, 5);  // a caret that moves shows at once, and from now on stays
    PumpUntilIdle();
    // With either earlier blink time the caret would already be hidden at the first of these
    // checks, after 1000 milliseconds.
    for (int i = 0; i < 5; ++i) {
        Advance(1000);
        EXPECT_EQ(ClientPixel(child, 6, 5), inverted);
    }
    DestroyCaret();
}

}  // namespace

namespace {

TEST_F(PaintingTest, ACaptureOfTheScreenIsWrittenAsPng) {
    const std::string path = "user_capture.png";
    ASSERT_TRUE(Capture(path));
    FILE* f = std::fopen((std::string(ORVEL_TEST_OUTPUT_DIR) + "/" + path).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
    // PNG.
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
}

}  // namespace
