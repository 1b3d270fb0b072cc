// Null pointers, out-of-range indexes and reversed ranges sent to every control class: each is refused or
// brought into range, and nothing crashes.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Sends hostile messages to live controls and checks that they survive. The one test builds an
// edit, a combo box, a tab control, a trackbar, a tooltip and a list box in turn, and hands each
// to SendAll with a table of message triples. The replies are dropped, so a pass means that the
// process did not crash and the window still exists; only the tooltip is also asked for its state.
// Order within a table matters, because every message meets the state left by those before it.
struct BadMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class BadInputTest : public ControlsTest {
protected:
    // An ASSERT in here leaves only this helper, so a control that could not be created fails the
    // test while the remaining classes still get their turn.
    void SendAll(HWND hwnd, std::initializer_list<BadMessage> messages) {
        ASSERT_NE(hwnd, nullptr);
        for (const BadMessage& m : messages) SendMessage(hwnd, m.message, m.wParam, m.lParam);
        // Runs the painting and posted work that the messages caused, so a bad index or range that
        // was stored shows up now, before the window is checked.
        PumpUntilIdle();
        EXPECT_TRUE(IsWindow(hwnd));
    }
};

TEST_F(BadInputTest, EveryClassRefusesNullsAndBadIndexes) {
    const LPARAM null = 0;
    // Reads as -5 when signed and as a number beyond any count when unsigned, so it tries both
    // ends of a range check. -1 would not do: CB_SETCURSEL and CB_FINDSTRING, among others, give
    // it a meaning of its own.
    const auto huge = WPARAM(-5);
    // Both selections lie outside the four characters of "text" or start below zero, and
    // EM_REPLACESEL then works on what they left. 0xD800 is half a surrogate pair, and 0x110000 is
    // one past the last Unicode code point.
    SendAll(MakeChild(WC_EDIT, "text", WS_BORDER, 10, 10, 100, 21, 1), {{WM_SETTEXT, 0, null},
                                                                        {WM_GETTEXT, 10, null},
                                                                        {WM_GETTEXT, 0, null},
                                                                        {EM_GETSEL, 0, 0},
                                                                        {EM_SETSEL, 100000, 200000},
                                                                        {EM_SETSEL, huge, 3},
                                                                        {EM_REPLACESEL, 0, null},
                                                                        {EM_POSFROMCHAR, huge, 0},
                                                                        {EM_LIMITTEXT, 0, 0},
                                                                        {WM_CHAR, 0xD800, 0},
                                                                        {WM_CHAR, 0x110000, 0},
                                                                        {WM_UNDO, 0, 0},
                                                                        {WM_PASTE, 0, 0}});
    // The list is emptied while it is dropped down and closed only afterwards, so the open list
    // has to cope with losing its rows.
    SendAll(MakeChild(WC_COMBOBOX, "", CBS_DROPDOWNLIST, 10, 40, 100, 100, 2), {{CB_ADDSTRING, 0, null},
                                                                                {CB_INSERTSTRING, 99, null},
                                                                                {CB_DELETESTRING, huge, 0},
                                                                                {CB_GETLBTEXT, 99, null},
                                                                                {CB_GETLBTEXT, 0, null},
                                                                                {CB_GETLBTEXTLEN, huge, 0},
                                                                                {CB_SETCURSEL, 99, 0},
                                                                                {CB_FINDSTRING, huge, null},
                                                                                {CB_SELECTSTRING, 0, null},
                                                                                {CB_SETITEMDATA, 7, 1},
                                                                                {WM_SETTEXT, 0, null},
                                                                                {CB_GETDROPPEDCONTROLRECT, 0, null},
                                                                                {CB_LIMITTEXT, 3, 0},
                                                                                {CB_SHOWDROPDOWN, TRUE, 0},
                                                                                {CB_RESETCONTENT, 0, 0},
                                                                                {CB_SHOWDROPDOWN, FALSE, 0}});
    // Only two inserts are tried, so indexes 3 and 4 are past the end whether or not those were
    // accepted.
    SendAll(MakeChild(WC_TABCONTROL, "", 0, 10, 80, 100, 60, 3), {{TCM_INSERTITEM, 0, null},
                                                                  {TCM_INSERTITEM, huge, null},
                                                                  {TCM_GETITEM, 0, null},
                                                                  {TCM_SETITEM, 4, null},
                                                                  {TCM_DELETEITEM, huge, 0},
                                                                  {TCM_GETITEMRECT, 3, null},
                                                                  {TCM_HITTEST, 0, null},
                                                                  {TCM_ADJUSTRECT, TRUE, null},
                                                                  {TCM_SETCURSEL, huge, 0}});
    // The minimum of 50 is followed by a maximum of -50, which reverses the range. The drag then
    // goes to x = -300, which travels as the low word 0xFED4 and is negative again only if read as
    // signed. The button is released last so that no drag is left running for the next controls.
    SendAll(MakeChild(TRACKBAR_CLASS, "", 0, 10, 150, 4, 4, 4), {{TBM_SETRANGEMIN, TRUE, 50},
                                                                 {TBM_SETRANGEMAX, TRUE, -50},
                                                                 {TBM_SETPAGESIZE, 0, -3},
                                                                 {TBM_GETTHUMBRECT, 0, null},
                                                                 {TBM_SETPOS, TRUE, 0x7FFFFFFF},
                                                                 {WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)},
                                                                 {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-300, 2)},
                                                                 {WM_LBUTTONUP, 0, 0}});
    HWND tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, Parent(), nullptr, nullptr, nullptr);
    TTTOOLINFO tiny{};
    // Covers no more than the size field itself, so the structure claims to hold none of the
    // members a tool needs.
    tiny.cbSize = 4;
    SendAll(tip, {{TTM_ADDTOOL, 0, null},
                  {TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tiny)},
                  {TTM_DELTOOL, 0, null},
                  {TTM_UPDATETIPTEXT, 0, null},
                  {TTM_RELAYEVENT, 0, null},
                  {TTM_SETDELAYTIME, 99, -1}});
    // Two pixels of height leave no room for a whole row, and the click at y = 50 falls below the
    // window.
    SendAll(MakeChild(WC_LISTBOX, "", 0, 200, 10, 100, 2, 5), {{LB_ADDSTRING, 0, null},
                                                               {LB_GETTEXT, 0, null},
                                                               {LB_GETITEMRECT, 0, null},
                                                               {LB_SETTOPINDEX, huge, 0},
                                                               {WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0},
                                                               {WM_LBUTTONDOWN, 0, MAKELPARAM(50, 50)}});
    // Neither the null tool nor the undersized one may have been registered.
    EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

}  // namespace
}  // namespace controls_test
