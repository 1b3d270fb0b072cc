// Pictures of each control in its usual states, for the documentation (refreshed with
// ORVEL_UPDATE_SCREENSHOTS=1). Each test also checks the one thing its picture must show.
#include <gtest/gtest.h>

#include <set>

#include "controls_fixture.h"
#include "platform/controls/color_chooser_parts.h"
#include "platform/user/dialog.h"

namespace controls_test {
namespace {

// Puts controls into fixed states, checks pixels, rectangles or visibility that the picture
// depends on, and hands a screen area to Capture under the picture's name. Messages and focus
// changes come first, then PumpUntilIdle or Advance lets the painting happen before pixels are
// read. The colour chooser is modal, so its picture is taken by a callback while ChooseColor is
// still running. CaptureChooser is a free function, which is why the fixture makes Capture and
// Parent public.
class Screenshots : public ControlsTest {
public:
    using ControlsTest::Capture;
    using ControlsTest::Parent;
    RECT ParentArea() const {
        RECT rc;
        GetWindowRect(Parent(), &rc);
        return rc;
    }
};

TEST_F(Screenshots, Edits) {
    HWND edit = MakeChild(WC_EDIT, "Caption text", WS_BORDER | ES_AUTOHSCROLL, 20, 20, 160, 21, 1);
    MakeChild(WC_EDIT, "Disabled", WS_BORDER | WS_DISABLED, 20, 50, 160, 21, 2);
    MakeChild(WC_EDIT, "Read-only", WS_BORDER | ES_READONLY, 20, 80, 160, 21, 3);
    MakeChild(WC_EDIT, "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xD0\x9F\xD1\x80\xD0\xB8 h\xC3\xA9llo", WS_BORDER, 20,
              110, 160, 21, 4);
    SetFocus(edit);
    // Characters 0 to 6 are "Caption", so the tested pixel near the left edge lies inside the
    // selection.
    SendMessage(edit, EM_SETSEL, 0, 7);
    PumpUntilIdle();
    EXPECT_EQ(ClientPixel(edit, 3, 16), GetSysColor(COLOR_HIGHLIGHT)) << "the selection band, below the glyphs";
    EXPECT_TRUE(Capture("controls-edit", ParentArea()));
}

TEST_F(Screenshots, ComboBoxes) {
    HWND list = MakeChild(WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL, 20, 20, 150, 150, 1);
    HWND drop = MakeChild(WC_COMBOBOX, "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 200, 20, 150, 150, 2);
    for (const char* s : {"Push", "Radio", "Radio Pushlike", "CheckBox", "CheckBox Pushlike"})
        SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (const char* s : {"Liberation Sans", "DejaVu Sans", "Liberation Serif", "DejaVu Sans Mono", "Liberation Mono",
                          "DejaVu Serif", "Arial", "Courier New", "Times New Roman", "Verdana", "Tahoma", "Georgia"})
        SendMessage(drop, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The first combo is unsorted, so index 2 is the third text added, "Radio Pushlike".
    SendMessage(list, CB_SETCURSEL, 2, 0);
    // This combo has CBS_SORT, so the index counts in sorted order: Arial, Courier New, DejaVu
    // Sans, then DejaVu Sans Mono at 3.
    SendMessage(drop, CB_SETCURSEL, 3, 0);
    SetFocus(list);
    PumpUntilIdle();
    RECT rc;
    GetClientRect(drop, &rc);
    // Six pixels in from the right edge is on the drop button; the assertion below stops the test
    // if the list did not open.
    Click(drop, rc.right - 6, rc.bottom / 2);
    ASSERT_TRUE(SendMessage(drop, CB_GETDROPPEDSTATE, 0, 0));
    // A point 40 pixels below the combo's client area, where the open list hangs.
    MoveTo(drop, 40, rc.bottom + 40);
    EXPECT_TRUE(Capture("controls-combobox", ParentArea()));
}

TEST_F(Screenshots, TabControl) {
    HWND tabs = MakeChild(WC_TABCONTROL, "", WS_TABSTOP, 10, 10, 370, 200, 1);
    // A single '&' would mark a mnemonic, so the label needs two to show one.
    for (const char* text : {"Background && Borders", "Text", "Bitmap", "Focus", "Button"}) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        // The current count as the index appends the tab, which keeps the order of the texts
        // above.
        SendMessage(tabs, TCM_INSERTITEM, WPARAM(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0)),
                    reinterpret_cast<LPARAM>(&item));
    }
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    SetFocus(tabs);
    PumpUntilIdle();
    RECT item{};
    SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The rectangle's bottom is exclusive, so this row is the first one below the tab, where the
    // page's frame line would run.
    EXPECT_EQ(ClientPixel(tabs, (item.left + item.right) / 2, item.bottom), GetSysColor(COLOR_3DFACE))
        << "the selected tab opens into the page: no frame line under it";
    // Column 1 is below the first tab, which is not selected, so the line must still be there.
    // Without this check, a control that draws no frame at all would pass the one above.
    EXPECT_EQ(ClientPixel(tabs, 1, item.bottom), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_TRUE(Capture("controls-tab", ParentArea()));
}

TEST_F(Screenshots, Trackbars) {
    HWND a = MakeChild(TRACKBAR_CLASS, "", TBS_BOTH | TBS_NOTICKS, 20, 20, 150, 17, 1);
    HWND b = MakeChild(TRACKBAR_CLASS, "", TBS_BOTH | TBS_NOTICKS, 20, 50, 150, 17, 2);
    HWND c = MakeChild(TRACKBAR_CLASS, "", TBS_BOTH | TBS_NOTICKS | WS_DISABLED, 20, 80, 150, 17, 3);
    HWND d = MakeChild(TRACKBAR_CLASS, "", TBS_BOTH | TBS_NOTICKS, 20, 110, 300, 30, 4);
    SendMessage(a, TBM_SETPOS, TRUE, 0);
    SendMessage(b, TBM_SETPOS, TRUE, 50);
    SendMessage(c, TBM_SETPOS, TRUE, 75);
    // The range has to be set before the position: 200 is outside the default range of 0 to 100
    // and would be clamped. In -400 to 400 it is (200 + 400) / 800 = 0.75 of the way.
    SendMessage(d, TBM_SETRANGE, TRUE, MAKELPARAM(-400, 400));
    SendMessage(d, TBM_SETPOS, TRUE, 200);
    SetFocus(b);
    PumpUntilIdle();
    // Each thumb stands where its position is along its channel; only the disabled one is hatched.
    for (HWND bar : {a, b, c, d}) {
        RECT thumb{}, channel{};
        SendMessage(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        SendMessage(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        const LRESULT low = SendMessage(bar, TBM_GETRANGEMIN, 0, 0), high = SendMessage(bar, TBM_GETRANGEMAX, 0, 0);
        const double along = double(SendMessage(bar, TBM_GETPOS, 0, 0) - low) / double(high - low);
        const int thumbWidth = thumb.right - thumb.left;
        // The thumb stays inside the channel, so its centre starts half a thumb in and travels the
        // channel's width less one thumb. With a channel from 0 to 150, a thumb 10 wide and a
        // position halfway, the centre is 5 + 0.5 * 140 = 75.
        const double centre =
            channel.left + thumbWidth / 2.0 + along * double(channel.right - channel.left - thumbWidth);
        EXPECT_NEAR((thumb.left + thumb.right) / 2.0, centre, 2.0) << "trackbar " << GetDlgCtrlID(bar);
        int hatched = 0;
        // The two-pixel inset keeps the thumb's raised edges out of the count, as they can have
        // the highlight colour too.
        for (int y = thumb.top + 2; y < thumb.bottom - 2; ++y)
            for (int x = thumb.left + 2; x < thumb.right - 2; ++x)
                hatched += ClientPixel(bar, x, y) == GetSysColor(COLOR_3DHILIGHT);
        EXPECT_EQ(hatched > 0, bar == c) << "trackbar " << GetDlgCtrlID(bar);
    }
    EXPECT_TRUE(Capture("controls-trackbar", ParentArea()));
}

TEST_F(Screenshots, Tooltip) {
    HWND tool = MakeChild("Button", "Sample", BS_PUSHBUTTON, 60, 60, 90, 52, 1);
    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, tool, nullptr, nullptr, nullptr);
    TTTOOLINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = tool;
    info.lpszText = const_cast<char*>("This is the sample button");
    SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info));
    SendMessage(tip, TTM_SETTIPBKCOLOR, RGB(255, 255, 225), 0);
    MoveTo(tool, 40, 30);
    // The tip learns of the pointer only through relayed messages, so moving the pointer is not
    // enough and the move is passed on by hand.
    MSG msg{tool, WM_MOUSEMOVE, 0, MAKELPARAM(40, 30), 0, {40, 30}};
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    // One double-click time is the tip's wait before it shows.
    Advance(GetDoubleClickTime());
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_TRUE(Capture("controls-tooltip", ParentArea()));
}

// What the chooser showed when it was captured: how many colours, and whether the custom colours handed in.
struct ChooserPicture {
    size_t colours = 0;
    bool customShown = false;
};

// ChooseColor blocks until the callback clicks Cancel, so the callback must be registered before
// it and FALSE is the expected result. The callback writes to this function's locals by reference,
// which is sound because it runs while ChooseColor is still on the stack.
ChooserPicture CaptureChooser(Screenshots& test, DWORD flags, const char* name) {
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    COLORREF custom[16];
    // The first three entries are distinct, (0, 128, 255), (40, 128, 195) and (80, 128, 135); the
    // other thirteen are white.
    for (int i = 0; i < 16; ++i) custom[i] = i < 3 ? RGB(40 * i, 128, 255 - 60 * i) : RGB(255, 255, 255);
    cc.lpCustColors = custom;
    cc.rgbResult = RGB(0, 128, 192);
    cc.Flags = CC_RGBINIT | flags;
    cc.hwndOwner = test.Parent();
    bool captured = false;
    ChooserPicture shown;
    test.RunWhenModalIdle([&] {
        HWND chooser = FindWindow(WC_DIALOG, "Color");
        ASSERT_NE(chooser, nullptr);
        RECT rc;
        GetWindowRect(chooser, &rc);
        captured = test.Capture(name, rc);
        std::set<COLORREF> colours;
        // The window rectangle is in screen coordinates, as Pixel expects, and the set keeps each
        // colour once, so its size is the number of different colours.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) colours.insert(test.Pixel(x, y));
        shown.colours = colours.size();
        // Entries 1 and 2 must both be found; a single match is not enough.
        shown.customShown = colours.count(custom[1]) && colours.count(custom[2]);
        HWND cancel = GetDlgItem(chooser, IDCANCEL);
        RECT b;
        GetClientRect(cancel, &b);
        test.Click(cancel, b.right / 2, b.bottom / 2);
    });
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_TRUE(captured);
    EXPECT_TRUE(shown.customShown) << "the custom colours handed in are among the swatches";
    return shown;
}

// Opened full, the spectrum's thousands of colours show; the basic chooser has its swatches and little else.
TEST_F(Screenshots, ColorChooserOpenedFull) {
    EXPECT_GT(CaptureChooser(*this, CC_FULLOPEN, "controls-color-chooser").colours, 1000u);
}
TEST_F(Screenshots, ColorChooserBasic) {
    EXPECT_LT(CaptureChooser(*this, CC_SOLIDCOLOR, "controls-color-chooser-basic").colours, 500u);
}

}  // namespace
}  // namespace controls_test
