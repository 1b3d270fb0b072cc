// The main dialog and its pages on a HiDPI screen (scales 2 and 1.5): text drawn at the device resolution,
// borders as wide as the scale makes a logical pixel, every control where its rectangle is at the scale, and
// clicks on the controls they are meant for.
#include <algorithm>
#include <string>
#include <vector>

#include "demo/pages/ButtonPage.h"
#include "demo/pages/TextPage.h"
#include "platform/base/device_scale.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

// The composed screen, device pixels row after row.
struct Screen {
    std::vector<std::uint32_t> pixels;
    SIZE size{0, 0};
    std::uint32_t At(LONG x, LONG y) const { return pixels[std::size_t(y) * std::size_t(size.cx) + std::size_t(x)]; }
};

RECT ScreenRectOf(HWND hwnd) {
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    ::GetClassName(hwnd, name, int(sizeof name));
    return name;
}

std::vector<HWND> ShownChildren(HWND parent) {
    std::vector<HWND> out;
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM list) {
            if (::IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

class ScaleTest : public MainDialogTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        MainDialogSession::SetUp();
        RestartAtScale(GetParam());
        AfxWinInit();
        CreateDialog();
    }

public:
    double S() const { return GetParam(); }
    // The device edges of logical screen coordinates of the dialog: its surface starts at the device edge of its
    // client origin, and its own pixels are counted from there.
    POINT Origin() {
        POINT o{0, 0};
        ::ClientToScreen(Dlg().GetSafeHwnd(), &o);
        return o;
    }
    LONG EdgeX(LONG x) { return Edge(x, Origin().x, S()); }
    LONG EdgeY(LONG y) { return Edge(y, Origin().y, S()); }
    static LONG Edge(LONG v, LONG origin, double scale) {
        return orvel::DeviceEdge(origin, scale) + orvel::DeviceEdge(v - origin, scale);
    }
    // The device pixel at the centre of a logical one.
    static LONG Centre(LONG v, LONG origin, double scale) {
        return orvel::DeviceEdge(origin, scale) + LONG((double(v - origin) + 0.5) * scale);
    }
    Screen Take() {
        Screen s;
        s.pixels = Host().ComposeScreen();
        s.size = Host().DeviceScreenSize();
        return s;
    }
    // The main dialog with each page in turn: the page's index (-1 for the first look, before any tab is clicked).
    template <class F>
    void OnEveryPage(F&& check) {
        for (int page = -1; page < 5; ++page) {
            if (page >= 0) SelectTab(page);
            SCOPED_TRACE(page < 0 ? std::string("the main dialog") : "page " + std::to_string(page));
            check(Take());
        }
    }
};

// Where two neighbouring device pixels inside one logical pixel differ, the picture has detail finer than a
// logical pixel: text drawn at the device resolution, not a picture of scale 1 blown up.
TEST_P(ScaleTest, EveryLabelIsDrawnAtTheDeviceResolution) {
    OnEveryPage([&](const Screen& screen) {
        int labels = 0;
        for (HWND hwnd : ShownChildren(Dlg().GetSafeHwnd())) {
            if (ClassOf(hwnd) != "Static" || user::WindowText(hwnd).empty()) continue;
            ++labels;
            const RECT r = ScreenRectOf(hwnd);
            int finer = 0;
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x)
                    for (LONG dy = EdgeY(y); dy < EdgeY(y + 1); ++dy)
                        for (LONG dx = EdgeX(x); dx + 1 < EdgeX(x + 1); ++dx)
                            finer += screen.At(dx, dy) != screen.At(dx + 1, dy);
            EXPECT_GT(finer, 0) << "\"" << user::WindowText(hwnd) << "\" is made of whole logical pixels";
        }
        EXPECT_GT(labels, 0);
    });
}

// A push button's outer ring is one logical pixel: exactly the device pixels between the edges of that pixel,
// on all four sides, at the device edges of its scaled rectangle.
TEST_P(ScaleTest, PushButtonBordersAreOneLogicalPixelOfDevicePixelsWide) {
    OnEveryPage([&](const Screen& screen) {
        int buttons = 0;
        for (HWND hwnd : ShownChildren(Dlg().GetSafeHwnd())) {
            const LONG kind = ::GetWindowLong(hwnd, GWL_STYLE) & 0x0F;
            if (ClassOf(hwnd) != "Button" || (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON)) continue;
            ++buttons;
            const RECT r = ScreenRectOf(hwnd);
            const LONG midX = EdgeX((r.left + r.right) / 2), midY = EdgeY((r.top + r.bottom) / 2);
            // Length of the run of one colour from a device pixel, stepping by (sx, sy).
            auto run = [&](LONG x, LONG y, int sx, int sy) {
                LONG n = 0;
                while (screen.At(x + sx * n, y + sy * n) == screen.At(x, y)) ++n;
                return n;
            };
            const std::string text = user::WindowText(hwnd);
            // The ring is not the face: the button's own first pixels are at the device edge of its rectangle.
            EXPECT_NE(screen.At(EdgeX(r.left), midY), 0xC0C0C0u) << text << ", left";
            EXPECT_NE(screen.At(EdgeX(r.right) - 1, midY), 0xC0C0C0u) << text << ", right";
            EXPECT_NE(screen.At(midX, EdgeY(r.top)), 0xC0C0C0u) << text << ", top";
            EXPECT_NE(screen.At(midX, EdgeY(r.bottom) - 1), 0xC0C0C0u) << text << ", bottom";
            EXPECT_EQ(run(EdgeX(r.left), midY, 1, 0), EdgeX(r.left + 1) - EdgeX(r.left)) << text << ", left";
            EXPECT_EQ(run(EdgeX(r.right) - 1, midY, -1, 0), EdgeX(r.right) - EdgeX(r.right - 1)) << text << ", right";
            EXPECT_EQ(run(midX, EdgeY(r.top), 0, 1), EdgeY(r.top + 1) - EdgeY(r.top)) << text << ", top";
            EXPECT_EQ(run(midX, EdgeY(r.bottom) - 1, 0, -1), EdgeY(r.bottom) - EdgeY(r.bottom - 1)) << text << ", bottom";
            // Just outside the rectangle the dialog's face shows.
            EXPECT_EQ(screen.At(EdgeX(r.left) - 1, midY), 0xC0C0C0u) << text;
        }
        EXPECT_GT(buttons, 0);
    });
}

// Sampled at the centre of every logical pixel, the scaled picture is the picture of scale 1 wherever no text
// or resampled picture is: every control drawn in its own rectangle, its fills and frames where they were.
TEST_P(ScaleTest, EveryControlStaysWhereItsRectangleIsAtTheScale) {
    // The pictures of scale 1 first, page by page, in logical pixels of the dialog's client area.
    const auto logicalPicture = [&](const Screen& screen, double scale) {
        const RECT r = ScreenRectOf(Dlg().GetSafeHwnd());
        const POINT o = Origin();
        std::vector<std::uint32_t> out;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                out.push_back(screen.At(Centre(x, o.x, scale), Centre(y, o.y, scale)));
        return out;
    };
    std::vector<std::vector<std::uint32_t>> atOne;
    RestartAtScale(1.0);
    AfxWinInit();
    CreateDialog();
    OnEveryPage([&](const Screen& screen) { atOne.push_back(logicalPicture(screen, 1.0)); });
    RestartAtScale(S());
    AfxWinInit();
    CreateDialog();
    std::size_t page = 0;
    OnEveryPage([&](const Screen& screen) {
        const std::vector<std::uint32_t> scaled = logicalPicture(screen, S());
        ASSERT_EQ(scaled.size(), atOne[page].size());
        // Glyphs rasterised at another size differ in short, varied pieces; a frame, a fill's edge or a control out
        // of its place differs along a whole side, in one colour for another all along.
        const RECT r = ScreenRectOf(Dlg().GetSafeHwnd());
        const int width = int(r.right - r.left), height = int(r.bottom - r.top);
        const std::vector<std::uint32_t>& one = atOne[page];
        int longest = 0;
        auto walk = [&](int count, int length, auto index) {
            for (int line = 0; line < count; ++line)
                for (int at = 0, run = 0; at < length; ++at) {
                    const std::size_t i = index(line, at), before = at > 0 ? index(line, at - 1) : i;
                    const bool same = run > 0 && scaled[i] == scaled[before] && one[i] == one[before];
                    run = scaled[i] == one[i] ? 0 : same ? run + 1 : 1;
                    longest = std::max(longest, run);
                }
        };
        walk(height, width, [&](int y, int x) { return std::size_t(y) * std::size_t(width) + std::size_t(x); });
        walk(width, height, [&](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); });
        EXPECT_LT(longest, 12) << "a line of " << longest << " logical pixels is not where it is at scale 1";
        ++page;
    });
}

TEST_P(ScaleTest, ClicksLandOnTheTextTabAndTheWidthSlider) {
    SelectTab(1);
    EXPECT_TRUE(Page<CTextPage>(1).IsWindowVisible());
    SelectTab(4);
    CButtonPage& page = Page<CButtonPage>(4);
    ASSERT_TRUE(page.IsWindowVisible());
    const int before = page.m_sliderWidth.GetPos();
    CRect track;
    page.m_sliderWidth.GetClientRect(&track);
    Click(page.m_sliderWidth.GetSafeHwnd(), 4, track.Height() / 2);
    EXPECT_LT(page.m_sliderWidth.GetPos(), before);
    CRect sample;
    Sample().GetWindowRect(&sample);
    EXPECT_EQ(sample.Width(), page.m_sliderWidth.GetPos());
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleTest, ::testing::Values(2.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 2.0 ? std::string("Two") : std::string("OneAndAHalf");
                         });

}  // namespace
}  // namespace shell_test
