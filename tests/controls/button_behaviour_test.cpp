// What only the system button has: plain check boxes, three states, group boxes, BM_SETSTYLE, dialog codes,
// its state bits and owner draw. Its press, release, space, check and radio behaviour is the event table.
#include "controls_fixture.h"
#include "platform/controls/button.h"
#include "platform/controls/register.h"
#include "platform/user/dialog.h"
#include "support/dialog_item.h"

namespace controls_test {
namespace {

class ButtonBehaviour : public ControlsTest {
protected:
    HWND Make(DWORD style, int id = 1, int x = 10, int y = 10, const char* text = "Button") {
        return MakeChild(WC_BUTTON, text, style, x, y, 80, 24, id);
    }
    static bool Pushed(HWND b) { return (SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
    static LRESULT Check(HWND b) { return SendMessage(b, BM_GETCHECK, 0, 0); }
    int Clicks() const { return Count(WM_COMMAND, BN_CLICKED); }
};

// Press, drag, release, double click, space, focus loss, BM_CLICK and disabled buttons of the push, check and
// radio kinds are the event table in tests/control/behaviour_table_test.cpp, run against this procedure and
// against COrvelButton. What only the system button has is here.

// A plain check box reports the click and leaves its state to the program.
TEST_F(ButtonBehaviour, PlainCheckBoxNotifiesWithoutToggling) {
    HWND b = Make(BS_CHECKBOX);
    Click(b, 5, 12);
    EXPECT_EQ(Check(b), BST_UNCHECKED);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonBehaviour, AutoThreeStateCyclesThroughItsStates) {
    HWND b = Make(BS_AUTO3STATE);
    LRESULT seen[3];
    for (LRESULT& s : seen) {
        Click(b, 5, 12);
        s = Check(b);
    }
    EXPECT_EQ(seen[0], BST_CHECKED);
    EXPECT_EQ(seen[1], BST_INDETERMINATE);
    EXPECT_EQ(seen[2], BST_UNCHECKED);
}

// The checked radio of a group is its tab stop (the group's check itself is in the event table).
TEST_F(ButtonBehaviour, TheCheckedRadioIsTheGroupsTabStop) {
    HWND r1 = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
    Make(BS_AUTORADIOBUTTON, 2, 10, 40);
    HWND r3 = Make(BS_AUTORADIOBUTTON, 3, 10, 70);
    Click(r3, 5, 12);
    EXPECT_TRUE(GetWindowLongPtr(r3, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongPtr(r1, GWL_STYLE) & WS_TABSTOP);
}

// Guards against a group box made before its controls (so above them) swallowing their clicks.
TEST_F(ButtonBehaviour, GroupBoxLetsClicksThroughToItsControls) {
    MakeChild(WC_BUTTON, "Group", BS_GROUPBOX, 5, 5, 200, 100, 9);
    HWND inside = Make(BS_AUTOCHECKBOX, 1, 20, 30);
    Click(inside, 5, 12);
    EXPECT_EQ(Check(inside), BST_CHECKED);
}

// Guards against BM_SETSTYLE wiping the other style bits, and against check messages on kinds without a check.
TEST_F(ButtonBehaviour, SetStyleTakesOnlyTheTypeBits) {
    HWND b = Make(BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP);
    SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(b, BM_SETSTYLE, BS_OWNERDRAW | BS_LEFTTEXT, TRUE);
    const LONG_PTR style = GetWindowLongPtr(b, GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, LONG_PTR(BS_OWNERDRAW));
    EXPECT_TRUE(style & BS_LEFTTEXT);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ(Check(b), 0) << "an owner-drawn button keeps no check";
    SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(b), 0);
}

TEST_F(ButtonBehaviour, DialogCodesNameTheKind) {
    struct Case {
        DWORD type;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_3STATE, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    int id = 1;
    for (const Case& c : cases) {
        HWND b = Make(c.type, id++);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << "type " << c.type;
    }
}

TEST_F(ButtonBehaviour, StateReportsCheckPushAndFocus) {
    HWND b = Make(BS_AUTOCHECKBOX);
    SendMessage(b, BM_SETCHECK, BST_CHECKED, 0);
    SetFocus(b);
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), LRESULT(BST_CHECKED | BST_PUSHED | BST_FOCUS));
    SendMessage(b, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), LRESULT(BST_CHECKED | BST_FOCUS));
}

// ---- Owner draw ----------------------------------------------------------------------------------------

struct DrawRecord {
    UINT action;
    UINT state;
    RECT rc;
};
std::vector<DrawRecord>& Draws() {
    static std::vector<DrawRecord> draws;
    return draws;
}

// A dialog procedure that paints every picture it is asked for far beyond the button's rectangle.
INT_PTR CALLBACK DrawingProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_DRAWITEM) return FALSE;
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    Draws().push_back({dis->itemAction, dis->itemState, dis->rcItem});
    RECT huge{-500, -500, 1500, 1500};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dis->hDC, &huge, red);
    DeleteObject(red);
    return TRUE;
}

class OwnerDrawButton : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Draws().clear();
        res::DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        t.cx = 200;
        t.cy = 100;
        t.fontFace = "MS Sans Serif";
        t.fontPointSize = 8;
        t.items.push_back(desktop::Item(5, "Button", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "", 20, 20, 40, 20));
        dlg_ = CreateDialogIndirectParam(nullptr, &t, nullptr, &DrawingProc, 0);
        ASSERT_TRUE(dlg_);
        button_ = GetDlgItem(dlg_, 5);
        PumpUntilIdle();
    }
    HWND dlg_ = nullptr;
    HWND button_ = nullptr;
};

// Guards against a picture that paints over the parent: the request's DC is clipped to the button.
TEST_F(OwnerDrawButton, PictureDcIsClippedToTheButton) {
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws().back().action, UINT(ODA_DRAWENTIRE));
    EXPECT_EQ(Draws().back().rc.right, 60);
    EXPECT_EQ(Draws().back().rc.bottom, 33);  // 20 du down is 32.5 px, rounded
    EXPECT_EQ(ClientPixel(button_, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(button_, 59, 32), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(button_, -1, 0), RGB(192, 192, 192));
    EXPECT_EQ(ClientPixel(button_, 60, 31), RGB(192, 192, 192));
    EXPECT_EQ(ClientPixel(button_, 10, 33), RGB(192, 192, 192));
}

// Guards against state changes that the owner never hears of: pushing, focusing and disabling each ask for a
// picture with the matching action and state. The dialog was opened without the keyboard, so every request
// also says that the keyboard cues are hidden.
TEST_F(OwnerDrawButton, EveryStateChangeAsksForAPicture) {
    const UINT kHiddenCues = ODS_NOFOCUSRECT | ODS_NOACCEL;
    SetFocus(nullptr);
    Draws().clear();
    SetFocus(button_);
    ASSERT_FALSE(Draws().empty());
    EXPECT_EQ(Draws().back().action, UINT(ODA_FOCUS));
    EXPECT_EQ(Draws().back().state, UINT(ODS_FOCUS) | kHiddenCues);
    SendMessage(button_, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(Draws().back().action, UINT(ODA_SELECT));
    EXPECT_EQ(Draws().back().state, UINT(ODS_FOCUS | ODS_SELECTED) | kHiddenCues);
    SendMessage(button_, BM_SETSTATE, FALSE, 0);
    EnableWindow(button_, FALSE);
    PumpUntilIdle();
    EXPECT_TRUE(Draws().back().state & ODS_DISABLED);
    const size_t before = Draws().size();
    SendMessage(button_, BM_SETSTYLE, BS_OWNERDRAW, TRUE);
    EXPECT_GT(Draws().size(), before) << "BM_SETSTYLE with lParam TRUE repaints";
}

}  // namespace
}  // namespace controls_test
