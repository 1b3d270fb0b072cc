// Room for translated texts in small dialogs, one way of making room each: a neighbour moving along, a group box
// growing, a label taking a second line and what is under it moving down, and the dialog growing last.
#include <map>
#include <string>

#include "controls_fixture.h"
#include "platform/base/i18n.h"
#include "platform/controls/static.h"
#include "platform/user/dialog.h"
#include "support/dialog_item.h"

namespace controls_test {
namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The translations the tests give, by English text; every other text stays English.
const std::map<std::string, std::string>& Longer() {
    static const std::map<std::string, std::string> longer = {
        {"Name", "Name of the file to open"},
        {"Label", "A label a good deal longer"},
        {"Two words", "Words that take two lines here"},
        {"Box", "A group box title far longer than its box"},
        {"Huge", std::string(4000, 'W')},  // a broken catalog
    };
    return longer;
}

const char* Translation(const char*, const char*, const char* msgid) {
    const auto it = Longer().find(msgid);
    return it == Longer().end() ? msgid : it->second.c_str();
}

class DialogFit : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        orvel::i18n::SetTranslator(&Translation);
    }
    void TearDown() override {
        if (dlg_) ::DestroyWindow(dlg_);
        orvel::i18n::SetTranslator(nullptr);
        ControlsTest::TearDown();
    }

    // A control whose text is translated (it has a context).
    static res::DialogItemTemplate Translated(UINT id, const char* cls, DWORD style, const char* text, int x, int y,
                                              int cx, int cy) {
        res::DialogItemTemplate item = desktop::Item(id, cls, style | WS_VISIBLE, text, x, y, cx, cy);
        item.context = "TEST/" + std::to_string(id);
        return item;
    }
    static res::DialogItemTemplate English(UINT id, const char* cls, DWORD style, const char* text, int x, int y,
                                           int cx, int cy) {
        return desktop::Item(id, cls, style | WS_VISIBLE, text, x, y, cx, cy);
    }

    HWND Make(int cx, int cy, std::vector<res::DialogItemTemplate> items) {
        res::DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        t.fontFace = "MS Sans Serif";
        t.fontPointSize = 8;
        t.cx = cx;
        t.cy = cy;
        t.items = std::move(items);
        dlg_ = CreateDialogIndirectParam(nullptr, &t, nullptr, &QuietProc, 0);
        return dlg_;
    }

    RECT Rect(int id) const {
        RECT r;
        ::GetWindowRect(::GetDlgItem(dlg_, id), &r);
        ::MapWindowPoints(nullptr, dlg_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The text's size in its control's font, on one line or wrapped to `width`.
    SIZE TextSize(int id, int width = 0) const {
        HWND h = ::GetDlgItem(dlg_, id);
        HDC dc = ::GetDC(h);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessage(h, WM_GETFONT, 0, 0)));
        const std::string text = TextOf(h);
        RECT rc{0, 0, width, 0};
        ::DrawText(dc, text.c_str(), int(text.size()), &rc,
                   DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
        ::SelectObject(dc, old);
        ::ReleaseDC(h, dc);
        return SIZE{rc.right, rc.bottom};
    }
    static bool Crossing(const RECT& a, const RECT& b) {
        RECT both;
        return ::IntersectRect(&both, &a, &b) != FALSE;
    }
    static bool Inside(const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
               inner.bottom <= outer.bottom;
    }

    HWND dlg_ = nullptr;
};

// A push button right of a label gives up the width its text does not need, then moves along into the free space
// further on; it keeps what its own text needs.
TEST_F(DialogFit, ANeighbourMovesAlongIntoFreeSpace) {
    ASSERT_TRUE(Make(200, 30, {Translated(1, "Static", SS_LEFT, "Name", 4, 4, 24, 9),
                               English(2, "Button", BS_PUSHBUTTON, "Browse", 30, 4, 50, 12)}));
    const RECT label = Rect(1), button = Rect(2);
    EXPECT_GE(label.right - label.left, TextSize(1).cx);
    EXPECT_GT(button.left, 45);  // where the template put it
    EXPECT_GE(button.left, label.right);
    SIZE ideal{};
    ::SendMessage(::GetDlgItem(dlg_, 2), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    EXPECT_GE(button.right - button.left, ideal.cx);
}

// A label against its group box's edge: the group box grows into the free space beside it and still holds it.
TEST_F(DialogFit, AGroupBoxGrowsWithItsLabel) {
    ASSERT_TRUE(Make(200, 40, {English(3, "Button", BS_GROUPBOX, "Files", 4, 4, 60, 30),
                               Translated(4, "Static", SS_LEFT, "Label", 8, 14, 50, 9)}));
    const RECT group = Rect(3), label = Rect(4);
    EXPECT_GE(label.right - label.left, TextSize(4).cx);
    EXPECT_GT(group.right, 96);  // the template's right edge
    EXPECT_TRUE(Inside(label, group));
}

// With no room beside it (the group box beside it ends at the dialog's edge), a wrapping label takes a second
// line: the button under it moves down as far, and its group box grows to hold the button; the group box beside
// it stays as it was.
TEST_F(DialogFit, ALabelTakesASecondLineAndWhatIsUnderItMovesDown) {
    ASSERT_TRUE(Make(170, 100, {English(5, "Button", BS_GROUPBOX, "Left", 4, 4, 80, 50),
                                Translated(6, "Static", SS_LEFT, "Two words", 8, 14, 72, 9),
                                English(7, "Button", BS_PUSHBUTTON, "Go", 8, 36, 40, 12),
                                English(8, "Button", BS_GROUPBOX, "Right", 86, 4, 80, 50)}));
    const RECT group = Rect(5), label = Rect(6), button = Rect(7), beside = Rect(8);
    const int grown = (label.bottom - label.top) - 15;  // the template's height: 9 units
    EXPECT_GE(label.bottom - label.top, TextSize(6, label.right - label.left).cy);
    EXPECT_GT(grown, 0);
    EXPECT_EQ(button.top, 59 + grown);  // 36 units down
    EXPECT_TRUE(Inside(button, group));
    EXPECT_FALSE(Crossing(label, button));
    EXPECT_GT(group.bottom, 88);  // 4 + 50 units
    EXPECT_EQ(beside.bottom, 88);
}

// A group box title that no room in the dialog can hold: the dialog grows, and says how far its controls now
// reach, for a host that sizes it.
TEST_F(DialogFit, TheDialogGrowsLast) {
    ASSERT_TRUE(Make(100, 40, {Translated(9, "Button", BS_GROUPBOX, "Box", 4, 4, 92, 30)}));
    RECT client;
    ::GetClientRect(dlg_, &client);
    const RECT group = Rect(9);
    EXPECT_GT(group.right, 144);
    EXPECT_GT(client.right, group.right);
    EXPECT_EQ(user::TranslatedExtent(dlg_).cx, group.right);
    EXPECT_EQ(user::TranslatedExtent(dlg_).cy, 0);  // nothing moved down
}

// A text no screen could hold grows the dialog to the screen's size and no further.
TEST_F(DialogFit, TheDialogGrowsNoLargerThanTheScreen) {
    ASSERT_TRUE(Make(100, 40, {Translated(9, "Button", BS_GROUPBOX, "Huge", 4, 4, 92, 30)}));
    RECT client;
    ::GetClientRect(dlg_, &client);
    EXPECT_LE(client.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(Rect(9).right, client.right);
}

}  // namespace
}  // namespace controls_test
