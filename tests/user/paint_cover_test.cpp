// Children that cover themselves: a parent leaves out of its painting what a child about to paint covered
// whole the last time, and paints it again when the child stops covering it.
#include <iterator>
#include <map>

#include "test_windows.h"

using namespace usertest;

namespace {

// How a child of the "Cover" class paints (GWLP_USERDATA holds its colour).
enum class Paints { Whole, LeftHalf, Nothing };
Paints& ModeOf(HWND hwnd) {
    static std::map<HWND, Paints> modes;
    return modes[hwnd];
}

LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return message == WM_ERASEBKGND ? 1 : DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (ModeOf(hwnd) == Paints::LeftHalf) rc.right /= 2;
    if (ModeOf(hwnd) != Paints::Nothing) {
        HBRUSH brush = CreateSolidBrush(COLORREF(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
        FillRect(dc, &rc, brush);
        DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// The parent paints itself grey and notes, at each paint, whether its DC may draw at the probe point.
POINT g_probe{0, 0};
std::vector<bool>& ParentReached() {
    static std::vector<bool> reached;
    return reached;
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return message == WM_ERASEBKGND ? 1 : DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    ParentReached().push_back(PtVisible(dc, g_probe.x, g_probe.y) != FALSE);
    EndPaint(hwnd, &ps);
    return 0;
}

class PaintCoverTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        ParentReached().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = CoverProc;
        wc.lpszClassName = "Cover";
        RegisterClass(&wc);
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "CoverParent";
        RegisterClass(&wc);
        top = NewTop();
    }
    HWND NewTop() {
        return CreateWindowEx(0, "CoverParent", "top", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    }
    HWND Cover(HWND parent, COLORREF color, RECT r, Paints mode, DWORD style = 0) {
        HWND hwnd = Child(parent, color, r, 0, "Cover", WS_CHILD | WS_VISIBLE | style);
        ModeOf(hwnd) = mode;
        return hwnd;
    }
    void RepaintAll() {
        ParentReached().clear();
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        PumpUntilIdle();
    }
    HWND top = nullptr;
};

TEST_F(PaintCoverTest, AParentLeavesAChildThatCoversItselfAloneUntilItStopsCovering) {
    HWND child = Cover(top, kRed, {10, 10, 210, 210}, Paints::Whole);
    g_probe = POINT{150, 100};  // in the child's right half
    PumpUntilIdle();
    EXPECT_EQ(ParentReached(), std::vector<bool>{true}) << "nothing is known of the child before it first paints";

    RepaintAll();
    EXPECT_EQ(ParentReached(), std::vector<bool>{false});
    EXPECT_EQ(ClientPixel(top, 150, 100), kRed);
    EXPECT_EQ(ClientPixel(top, 5, 5), kGrey);

    // Now it paints only its left half, as a subclass might: its right half shows the parent again, repainted
    // from beneath once the child has been seen not to cover it.
    ModeOf(child) = Paints::LeftHalf;
    RepaintAll();
    EXPECT_EQ(ParentReached(), (std::vector<bool>{false, true}));
    EXPECT_EQ(ClientPixel(top, 150, 100), kGrey);
    EXPECT_EQ(ClientPixel(top, 50, 100), kRed);
    RepaintAll();
    EXPECT_EQ(ParentReached(), std::vector<bool>{true}) << "no longer trusted";
    EXPECT_EQ(ClientPixel(top, 150, 100), kGrey);

    ModeOf(child) = Paints::Whole;
    RepaintAll();
    RepaintAll();
    EXPECT_EQ(ParentReached(), std::vector<bool>{false}) << "trusted again once it covers again";
}

// Where a child that covers itself still leaves the parent to paint part of its rectangle.
TEST_F(PaintCoverTest, TheParentStillPaintsWhatACoveringChildDoesNotPaintItself) {
    struct Case {
        const char* what;
        POINT probe;
    } cases[] = {{"a shape cuts the child", {12, 12}},
                 {"a sibling above that does not cover overlaps a child that clips its siblings", {200, 100}},
                 {"a child of its own that does not cover, left out of its painting", {100, 100}}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const DWORD style = i == 1 ? WS_CLIPSIBLINGS : i == 2 ? WS_CLIPCHILDREN : 0;
        HWND child = Cover(top, kRed, {10, 10, 210, 210}, Paints::Whole, style);
        if (i == 0) SetWindowRgn(child, CreateEllipticRgn(0, 0, 200, 200), FALSE);
        if (i == 1) {
            HWND above = Cover(top, kBlue, {180, 80, 240, 120}, Paints::Nothing);
            SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        if (i == 2) Cover(child, kGreen, {80, 80, 100, 100}, Paints::Nothing);
        g_probe = c.probe;
        PumpUntilIdle();
        RepaintAll();
        RepaintAll();
        EXPECT_EQ(ParentReached(), std::vector<bool>{true}) << c.what;
        EXPECT_EQ(ClientPixel(top, c.probe.x, c.probe.y), kGrey) << c.what;
        EXPECT_EQ(ClientPixel(top, 50, 150), kRed) << c.what;
        DestroyWindow(top);
        top = NewTop();
    }
}

}  // namespace
