// The colour chooser opened by a click, driven from inside its modal loop.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/controls/color_chooser_parts.h"
#include "platform/framework/afxwin.h"
#include "platform/user/dialog.h"
#include "support/accessibility.h"

namespace controls_test {
namespace {

using namespace controls;

// A window with one push button; a click on it runs ChooseColor with `request`.
CHOOSECOLOR request{};
BOOL chooserResult = -1;
COLORREF customColors[16];

LRESULT CALLBACK ChooserHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == 601 && HIWORD(wParam) == BN_CLICKED) {
        request.hwndOwner = hwnd;
        chooserResult = ChooseColor(&request);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ColorChooserTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = ChooserHostProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        wc.lpszClassName = "ChooserHost";
        RegisterClass(&wc);
        host = CreateWindowEx(0, "ChooserHost", "Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 150, 500, 400, nullptr,
                              nullptr, nullptr, nullptr);
        button = CreateWindowEx(0, "Button", "Colour...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 24, host,
                                reinterpret_cast<HMENU>(UINT_PTR(601)), nullptr, nullptr);
        std::fill(std::begin(customColors), std::end(customColors), RGB(255, 255, 255));
        request = CHOOSECOLOR{};
        request.lStructSize = sizeof request;
        request.lpCustColors = customColors;
        chooserResult = -1;
        PumpUntilIdle();
    }
    static HWND Chooser() { return FindWindow(WC_DIALOG, "Color"); }
    static HWND Part(int id) { return GetDlgItem(Chooser(), id); }
    void ClickCentre(HWND hwnd) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        Click(hwnd, rc.right / 2, rc.bottom / 2);
    }
    // Keys for the chooser are queued (QueueKey) for its own loop: keys typed from inside a step would be pumped
    // past the dialog manager, which is what turns Enter and Esc into OK and Cancel.
    static int Field(int id) { return int(GetDlgItemInt(Chooser(), id, nullptr, FALSE)); }
    // Opens the chooser with a click on the button; `inside` runs once its loop is waiting.
    void Open(std::function<void()> inside) {
        RunWhenModalIdle(std::move(inside));
        ClickCentre(button);
    }

    HWND host = nullptr;
    HWND button = nullptr;
};

TEST_F(ColorChooserTest, ColourPickedOnTheSpectrumIsConfirmedWithOk) {
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    request.rgbResult = RGB(192, 192, 192);
    COLORREF expected = 0;
    bool sawChooser = false;
    Open([&] {
        ASSERT_NE(Chooser(), nullptr);
        sawChooser = true;
        EXPECT_FALSE(IsWindowEnabled(host)) << "the owner is disabled while the chooser runs";
        HWND spectrum = Part(kIdSpectrum);
        ASSERT_TRUE(IsWindowVisible(spectrum));
        RECT inner;
        GetClientRect(spectrum, &inner);
        InflateRect(&inner, -2, -2);
        const POINT at{inner.left + (inner.right - inner.left) / 3, inner.top + 10};
        Click(spectrum, at.x, at.y);
        const Hls picked = SpectrumValue(inner, at, RgbToHls(RGB(192, 192, 192)).lum);
        expected = HlsToRgb(picked);
        EXPECT_EQ(Field(kIdHue), picked.hue);
        EXPECT_EQ(Field(kIdSat), picked.sat);
        EXPECT_EQ(Field(kIdRed), GetRValue(expected));
        ClickCentre(Part(IDOK));
    });
    ASSERT_TRUE(sawChooser);
    EXPECT_EQ(chooserResult, TRUE);
    EXPECT_EQ(request.rgbResult, expected);
    EXPECT_NE(expected, RGB(192, 192, 192));
    EXPECT_TRUE(IsWindowEnabled(host));
    EXPECT_EQ(Chooser(), nullptr);
}

// Guards against pickers that assistive tools read but cannot use: the spectrum and the luminance bar are
// sliders whose values pick as a drag does, a swatch chosen from outside is picked as a click picks it.
TEST_F(ColorChooserTest, ItsPickersAndSwatchesWorkFromAssistiveTools) {
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    request.rgbResult = RGB(192, 192, 192);
    COLORREF swatch = 0;
    Open([&] {
        desktop::AccessibilityReader reader(Host());
        host::a11y::Provider& provider = reader.Provider();
        const auto spectrum = reader.Describe(Part(kIdSpectrum));
        const auto luminance = reader.Describe(Part(kIdLuminance));
        const auto grid = reader.Describe(Part(kIdBasicGrid));
        ASSERT_TRUE(spectrum && luminance && grid);
        EXPECT_EQ(spectrum->role, host::a11y::Role::Slider);
        EXPECT_EQ(luminance->value.maximum, kHlsMax);
        EXPECT_EQ(grid->role, host::a11y::Role::Table);
        EXPECT_EQ(grid->name, "Basic colors:");
        ASSERT_TRUE(provider.SetValue(spectrum->id, 80));
        EXPECT_EQ(Field(kIdHue), 80);
        ASSERT_TRUE(provider.SetValue(luminance->id, 200));
        EXPECT_EQ(Field(kIdLum), 200);
        EXPECT_EQ(reader.Describe(Part(kIdLuminance))->value.current, 200);
        ASSERT_TRUE(provider.SelectChild(grid->id, 3));
        const auto cell = reader.Describe(grid->children[3]);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->states & host::a11y::Selected);
        swatch = RGB(Field(kIdRed), Field(kIdGreen), Field(kIdBlue));
        EXPECT_EQ(cell->name, "red " + std::to_string(GetRValue(swatch)) + ", green " +
                                  std::to_string(GetGValue(swatch)) + ", blue " + std::to_string(GetBValue(swatch)));
        ClickCentre(Part(IDOK));
    });
    EXPECT_EQ(chooserResult, TRUE);
    EXPECT_EQ(request.rgbResult, swatch);
}

TEST_F(ColorChooserTest, CancelReturnsIdCancelThroughTheFramework) {
    RunWhenModalIdle([&] {
        ASSERT_NE(Chooser(), nullptr);
        ClickCentre(Part(kIdBasicGrid));  // a choice that Cancel throws away
        ClickCentre(Part(IDCANCEL));
    });
    CColorDialog dialog(RGB(255, 0, 0), CC_FULLOPEN);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
}

TEST_F(ColorChooserTest, InitialColourIsShownAndSelectedAndEnterConfirmsIt) {
    request.Flags = CC_RGBINIT;
    request.rgbResult = RGB(255, 0, 0);
    Open([&] {
        EXPECT_FALSE(IsWindowVisible(Part(kIdSpectrum))) << "not opened full";
        EXPECT_EQ(Field(kIdRed), 255);
        EXPECT_EQ(Field(kIdHue), 0);
        EXPECT_EQ(Field(kIdSat), 240);
        EXPECT_EQ(Field(kIdLum), 120);
        RECT grid;
        GetWindowRect(Part(kIdBasicGrid), &grid);
        // Red is the first colour of the second row: its cell carries the black selection frame.
        const int cellW = (grid.right - grid.left) / 8, cellH = (grid.bottom - grid.top) / 6;
        EXPECT_EQ(ClientPixel(Part(kIdBasicGrid), 1, cellH + 1), RGB(0, 0, 0));
        EXPECT_EQ(ClientPixel(Part(kIdBasicGrid), cellW / 2, cellH + cellH / 2), RGB(255, 0, 0));
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(chooserResult, TRUE);
    EXPECT_EQ(request.rgbResult, RGB(255, 0, 0));
}

TEST_F(ColorChooserTest, DefineCustomColoursOpensTheFullChooserUnlessPrevented) {
    request.Flags = 0;
    Open([&] {
        HWND define = Part(kIdDefineCustom);
        RECT before;
        GetWindowRect(Chooser(), &before);
        ClickCentre(define);
        EXPECT_TRUE(IsWindowVisible(Part(kIdSpectrum)));
        EXPECT_FALSE(IsWindowEnabled(define));
        RECT after;
        GetWindowRect(Chooser(), &after);
        EXPECT_GT(after.right - after.left, before.right - before.left);
        QueueKey(VK_ESCAPE);
    });
    EXPECT_EQ(chooserResult, FALSE);

    request.Flags = CC_PREVENTFULLOPEN | CC_FULLOPEN;
    Open([&] {
        EXPECT_FALSE(IsWindowEnabled(Part(kIdDefineCustom)));
        EXPECT_FALSE(IsWindowVisible(Part(kIdSpectrum)));
        QueueKey(VK_ESCAPE);
    });
}

// "&Basic colors:" and "&Custom colors:" head the grids below them; the spectrum on their row is not theirs.
TEST_F(ColorChooserTest, HeadingsSendTheirKeyLettersToTheGridsBelowThem) {
    request.Flags = CC_FULLOPEN;
    HWND basic = nullptr, custom = nullptr, afterB = nullptr, afterC = nullptr;
    Open([&] {
        basic = Part(kIdBasicGrid);
        custom = Part(kIdCustomGrid);
        QueueKey('C', host::Modifiers{.alt = true});
        RunWhenModalIdle([&] {
            afterC = GetFocus();
            QueueKey('B', host::Modifiers{.alt = true});
            RunWhenModalIdle([&] {
                afterB = GetFocus();
                QueueKey(VK_ESCAPE);
            });
        });
    });
    EXPECT_EQ(afterC, custom);
    EXPECT_EQ(afterB, basic);
}

TEST_F(ColorChooserTest, TypedValuesAndCustomColoursComeBackOnOk) {
    request.Flags = CC_FULLOPEN | CC_RGBINIT;
    request.rgbResult = RGB(0, 0, 0);
    Open([&] {
        HWND red = Part(kIdRed);
        Click(red, 5, 5);  // focus and caret
        KeyDown(VK_CONTROL);
        Key('A');
        KeyUp(VK_CONTROL);
        Type("300");
        EXPECT_EQ(Field(kIdRed), 255) << "out of range values are brought into range";
        EXPECT_EQ(Field(kIdLum), 120);
        ClickCentre(Part(kIdAddCustom));
        ClickCentre(Part(IDOK));
    });
    EXPECT_EQ(chooserResult, TRUE);
    EXPECT_EQ(request.rgbResult, RGB(255, 0, 0));
    EXPECT_EQ(customColors[0], RGB(255, 0, 0));
    EXPECT_EQ(customColors[1], RGB(255, 255, 255));
}

TEST_F(ColorChooserTest, ArrowsMoveThroughThePalette) {
    request.Flags = CC_RGBINIT;
    request.rgbResult = RGB(255, 0, 0);
    Open([&] {
        SetFocus(Part(kIdBasicGrid));
        Key(VK_RIGHT);
        EXPECT_EQ(Field(kIdGreen), 255) << "next to red is yellow";
        Key(VK_DOWN);
        QueueKey(VK_RETURN);
    });
    EXPECT_EQ(request.rgbResult, BasicColors()[17]);
}

// Enter and Esc must reach the dialog manager from whichever part holds the focus: a part that kept them
// for itself left the chooser open with no key to close it.
TEST_F(ColorChooserTest, EnterAndEscCloseTheChooserFromEveryPart) {
    struct Case {
        int part;
        bool click;  // as a person reaches it; buttons are focused instead, so that they are not pressed
    } cases[] = {{kIdBasicGrid, true}, {kIdCustomGrid, true}, {kIdSpectrum, true},  {kIdLuminance, true},
                 {kIdHue, true},       {kIdRed, true},        {kIdAddCustom, false}};
    for (const Case& c : cases)
        for (int key : {VK_ESCAPE, VK_RETURN}) {
            if (key == VK_RETURN && !c.click) continue;  // Enter presses a focused push button
            request.Flags = CC_FULLOPEN;
            Open([&] {
                if (c.click) ClickCentre(Part(c.part));
                else SetFocus(Part(c.part));
                EXPECT_EQ(GetFocus(), Part(c.part)) << c.part;
                // A key that the chooser does not act on leaves its loop starved, which ends it.
                QueueKey(key);
            });
            EXPECT_EQ(chooserResult, key == VK_RETURN ? TRUE : FALSE) << "part " << c.part << ", key " << key;
            EXPECT_EQ(Chooser(), nullptr);
        }
}

TEST_F(ColorChooserTest, BadRequestsFailWithoutOpening) {
    EXPECT_FALSE(ChooseColor(nullptr));
    CHOOSECOLOR small{};
    small.lStructSize = 4;
    EXPECT_FALSE(ChooseColor(&small));
}

}  // namespace
}  // namespace controls_test
