// Building a dialog from its template: dialog units, the font, creation order and initial strings.
#include <vector>

#include "framework_fixture.h"

namespace framework_test {
namespace {

using DialogLayout = FrameworkTest;

// Guards against the wrong base units or rounding: 60 x 32 dialog units are 90 x 52 pixels, and positions
// convert the same way (10 du across is 15 px, 10 du down is 16 px).
TEST_F(DialogLayout, ControlsArePlacedAtThePixelsTheirDialogUnitsGive) {
    const auto t = Template(kPopupDialog, 200, 100, {Item(1001, "Button", kPushButton, "OK", 10, 10, 60, 32)});
    HWND dlg = MakeDialog(t);
    ASSERT_TRUE(dlg);
    HWND button = ::GetDlgItem(dlg, 1001);
    RECT rc{};
    ::GetWindowRect(button, &rc);
    POINT origin{rc.left, rc.top};
    ::ScreenToClient(dlg, &origin);
    EXPECT_EQ(rc.right - rc.left, 90);
    EXPECT_EQ(rc.bottom - rc.top, 52);
    EXPECT_EQ(origin.x, 15);
    EXPECT_EQ(origin.y, 16);
    RECT client{};
    ::GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 163);
}

// Guards against controls keeping the stock font: every control gets the template's font, 8 pt at 96 dpi.
TEST_F(DialogLayout, EveryControlGetsTheTemplateFont) {
    const auto t = Template(
        kPopupDialog, 200, 100,
        {Item(1, "Button", kPushButton, "OK", 10, 10, 50, 14), Item(2, "Static", WS_VISIBLE, "Label", 10, 30, 50, 8)});
    HWND dlg = MakeDialog(t);
    for (int id : {1, 2}) {
        auto font = reinterpret_cast<HFONT>(::SendMessage(::GetDlgItem(dlg, id), WM_GETFONT, 0, 0));
        ASSERT_TRUE(font) << id;
        LOGFONT lf{};
        ASSERT_TRUE(::GetObject(font, sizeof(lf), &lf));
        EXPECT_EQ(lf.lfHeight, -11) << id;
        EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif") << id;
    }
}

// Guards against a reversed or shuffled z-order: the children come in template order.
TEST_F(DialogLayout, ControlsAreCreatedInTemplateOrder) {
    const auto t = Template(
        kPopupDialog, 200, 100,
        {Item(30, "Button", kPushButton, "a", 0, 0, 10, 10), Item(10, "Static", WS_VISIBLE, "b", 0, 20, 10, 10),
         Item(20, "Button", kAutoCheck, "c", 0, 40, 10, 10)});
    HWND dlg = MakeDialog(t);
    std::vector<int> ids;
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ids.push_back(::GetDlgCtrlID(c));
    EXPECT_EQ(ids, (std::vector<int>{30, 10, 20}));
}

// Guards against combo lists left empty: each item's strings arrive in order after the control exists.
TEST_F(DialogLayout, InitialStringsAreAddedToTheCombo) {
    auto combo = Item(5, "ComboBox", WS_VISIBLE | WS_TABSTOP | 0x0003 /* CBS_DROPDOWNLIST */, "", 10, 10, 80, 60);
    combo.initialStrings = {"Arial", "Courier", "Times"};
    auto t = Template(kPopupDialog, 200, 100, {});
    t.items.push_back(combo);
    HWND dlg = MakeDialog(t);
    HWND box = ::GetDlgItem(dlg, 5);
    if (!box) GTEST_SKIP() << "the ComboBox class is not registered yet";
    ASSERT_EQ(::SendMessage(box, CB_GETCOUNT, 0, 0), 3);
    char text[32] = {};
    ::SendMessage(box, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Times");
}

// Guards against a page template becoming a popup, or its controls being left out of the parent's tab order.
TEST_F(DialogLayout, ChildTemplateBecomesAControlParentChild) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 200, 100, {}));
    const auto page =
        Template(WS_CHILD | WS_VISIBLE | DS_SETFONT, 100, 50, {Item(7, "Button", kPushButton, "Inside", 5, 5, 40, 14)});
    HWND child = MakeDialog(page, dlg);
    ASSERT_TRUE(child);
    EXPECT_EQ(::GetParent(child), dlg);
    EXPECT_TRUE(::GetWindowLongPtr(child, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(::GetWindowLongPtr(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_TRUE(::IsWindowVisible(child));
}

// Guards against the dialog showing the parent's pixels: the background is the face colour.
TEST_F(DialogLayout, BackgroundIsTheFaceColour) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {}));
    EXPECT_EQ(ClientPixel(dlg, 20, 20), RGB(192, 192, 192));
}

TEST_F(DialogLayout, MapDialogRectUsesTheFixedBaseUnits) {
    HWND dlg = MakeDialog(Template(kPopupDialog, 100, 60, {}));
    RECT rc{4, 8, 64, 40};
    ASSERT_TRUE(::MapDialogRect(dlg, &rc));
    EXPECT_EQ(rc.left, 6);
    EXPECT_EQ(rc.top, 13);
    EXPECT_EQ(rc.right, 96);
    EXPECT_EQ(rc.bottom, 65);
}

// The program's own main dialog template builds with every control it names.
TEST_F(DialogLayout, MainDialogTemplateBuilds) {
    const res::DialogTemplate* t = res::FindDialogTemplate(102);
    if (!t) GTEST_SKIP() << "template 102 is not in the resources";
    HWND dlg = MakeDialog(*t);
    ASSERT_TRUE(dlg);
    int created = 0;
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++created;
    EXPECT_EQ(size_t(created), t->items.size());
    ::DestroyWindow(dlg);
}

}  // namespace
}  // namespace framework_test
