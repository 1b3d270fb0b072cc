/*
 * Turns dialog templates built in memory into live windows, on a desktop that is set up before the
 * framework starts on it.
 */
#include "framework_fixture.h"

namespace framework_test {

res::DialogTemplate Template(DWORD style, int cx, int cy, std::initializer_list<res::DialogItemTemplate> items,
                             const char* caption) {
    res::DialogTemplate t;
    t.id = 9000;
    t.style = style;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontFace = "MS Sans Serif";
    t.fontPointSize = 8;
    t.items = items;
    return t;
}

void FrameworkTest::SetUp() {
    Desktop::SetUp();
    AfxWinInit();
}

HWND FrameworkTest::MakeDialog(const res::DialogTemplate& t, HWND parent) {
    HWND dlg = ::CreateDialogIndirectParam(nullptr, &t, parent, nullptr, 0);
    // Drains pending messages, so a test starts from a settled dialog.
    PumpUntilIdle();
    return dlg;
}

}  // namespace framework_test
