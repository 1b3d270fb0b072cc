// A dialog with every kind of system button, enabled and disabled, checked and not; written as a picture for
// the documentation, and checked for the classic look's telltale pixels.
#include <string>

#include "controls_fixture.h"
#include "platform/controls/button.h"
#include "platform/controls/static.h"
#include "platform/gdi/device.h"
#include "platform/user/dialog.h"
#include "support/dialog_item.h"

namespace controls_test {
namespace {

res::DialogItemTemplate Button(UINT id, DWORD style, const char* text, int x, int y, int cx, int cy) {
    return desktop::Item(id, WC_BUTTON, WS_VISIBLE | style, text, x, y, cx, cy);
}

class ButtonGallery : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        res::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
        t.caption = "Buttons";
        t.cx = 250;
        t.cy = 178;
        t.fontFace = "MS Sans Serif";
        t.fontPointSize = 8;
        const DWORD off = WS_DISABLED;
        auto add = [&](res::DialogItemTemplate item) { t.items.push_back(item); };
        add(Button(101, BS_GROUPBOX, "Push buttons", 7, 4, 236, 38));
        add(Button(IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, "&Default", 14, 18, 50, 16));
        add(Button(3, BS_PUSHBUTTON | WS_TABSTOP, "&Push", 70, 18, 50, 16));
        add(Button(4, BS_PUSHBUTTON | off, "Disabled", 126, 18, 50, 16));
        add(Button(5, BS_PUSHBUTTON | WS_TABSTOP, "Pressed", 182, 18, 50, 16));

        add(Button(10, BS_GROUPBOX | BS_CENTER, "Check boxes", 7, 46, 118, 84));
        add(Button(11, BS_AUTOCHECKBOX | WS_TABSTOP, "&Unchecked", 14, 58, 100, 10));
        add(Button(12, BS_AUTOCHECKBOX | WS_TABSTOP, "Checked", 14, 70, 100, 10));
        add(Button(13, BS_AUTO3STATE | WS_TABSTOP, "Indeterminate", 14, 82, 100, 10));
        add(Button(14, BS_AUTOCHECKBOX | off, "Disabled", 14, 94, 100, 10));
        add(Button(15, BS_AUTOCHECKBOX | off, "Disabled, checked", 14, 106, 100, 10));
        add(Button(16, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, "Left text", 14, 118, 60, 10));

        add(Button(20, BS_GROUPBOX | BS_RIGHT, "Radio buttons", 131, 46, 112, 84));
        add(Button(21, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, "&Red", 138, 58, 95, 10));
        add(Button(22, BS_AUTORADIOBUTTON, "Green", 138, 70, 95, 10));
        add(Button(23, BS_AUTORADIOBUTTON | off, "Disabled", 138, 82, 95, 10));
        add(Button(24, BS_RADIOBUTTON | WS_GROUP | off, "Disabled, checked", 138, 94, 95, 10));
        add(Button(25, BS_RADIOBUTTON, "Plain radio", 138, 106, 95, 10));

        add(Button(30, BS_GROUPBOX, "Push-like check boxes and radio buttons", 7, 134, 236, 38));
        add(Button(31, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_GROUP, "Like, off", 14, 148, 50, 16));
        add(Button(32, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "Like, on", 70, 148, 50, 16));
        add(Button(33, BS_AUTORADIOBUTTON | BS_PUSHLIKE | off, "Disabled", 126, 148, 50, 16));
        add(Button(34, BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP, "Radio, on", 182, 148, 50, 16));
        t_ = t;
        dlg_ = CreateDialogIndirectParam(nullptr, &t_, nullptr, nullptr, 0);
        ASSERT_TRUE(dlg_);
        for (int id : {12, 15, 22, 24, 32, 34}) CheckDlgButton(dlg_, id, BST_CHECKED);
        CheckDlgButton(dlg_, 13, BST_INDETERMINATE);
        SendDlgItemMessage(dlg_, 5, BM_SETSTATE, TRUE, 0);
        SetFocus(GetDlgItem(dlg_, 3));
        PumpUntilIdle();
    }
    RECT Area() const {
        RECT rc{};
        GetWindowRect(dlg_, &rc);
        return rc;
    }
    COLORREF At(int id, int x, int y) { return ClientPixel(GetDlgItem(dlg_, id), x, y); }
    res::DialogTemplate t_;
    HWND dlg_ = nullptr;
};

// Every button of the gallery paints something of its own: no part of the picture is a bare face.
TEST_F(ButtonGallery, WritesThePictureWithEveryButtonPainted) {
    for (HWND child = GetWindow(dlg_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rc{};
        GetClientRect(child, &rc);
        int painted = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) painted += ClientPixel(child, x, y) != GetSysColor(COLOR_3DFACE);
        EXPECT_GT(painted, 0) << "button " << GetDlgCtrlID(child);
    }
    EXPECT_TRUE(Capture("buttons", Area()));
}

// Guards against losing the classic bevels: a raised push button has a white top-left and a black
// bottom-right; the default button has its extra black frame; a pressed one is flat with a grey frame.
TEST_F(ButtonGallery, PushButtonsHaveTheClassicBevels) {
    RECT rc{};
    GetClientRect(GetDlgItem(dlg_, IDOK), &rc);
    // The focus is on Push, which therefore wears the default frame that OK gave up.
    EXPECT_EQ(At(IDOK, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(At(IDOK, 1, 1), RGB(223, 223, 223));
    EXPECT_EQ(At(IDOK, rc.right - 1, rc.bottom - 1), RGB(0, 0, 0));
    EXPECT_EQ(At(IDOK, rc.right - 2, rc.bottom - 2), RGB(128, 128, 128));
    EXPECT_EQ(At(3, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(3, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(At(5, 0, 0), RGB(128, 128, 128));
    EXPECT_EQ(At(5, 2, 2), RGB(192, 192, 192));
}

// Guards against disabled captions drawn in black: they are embossed in white and grey.
TEST_F(ButtonGallery, DisabledCaptionsAreEmbossed) {
    RECT rc{};
    HWND disabled = GetDlgItem(dlg_, 4);
    GetClientRect(disabled, &rc);
    // The glyphs are smoothed, so count by lightness: the white copy, the grey text, and nothing darker.
    int grey = 0, black = 0, white = 0;
    for (int y = 4; y < rc.bottom - 4; ++y)
        for (int x = 4; x < rc.right - 4; ++x) {
            const int v = GetGValue(ClientPixel(disabled, x, y));
            grey += v >= 110 && v <= 150;
            black += v < 100;
            white += v > 230;
        }
    EXPECT_GT(grey, 10);
    EXPECT_GT(white, 10);
    EXPECT_EQ(black, 0);
}

// Guards against a painter that leaks a brush, a font selection or a DC on every picture.
TEST_F(ButtonGallery, RepaintingLeavesNoObjectsBehind) {
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (int i = 0; i < 50; ++i) {
        InvalidateRect(dlg_, nullptr, TRUE);
        SendDlgItemMessage(dlg_, 12, BM_SETSTATE, i & 1, 0);
        PumpUntilIdle();
    }
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

}  // namespace
}  // namespace controls_test
