// A template naming a window class no one registered is not made into a dialog without that control: creation
// fails, and says why in one line.
#include "controls_fixture.h"
#include "platform/user/dialog.h"
#include "support/dialog_item.h"

namespace controls_test {
namespace {

INT_PTR CALLBACK QuietProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogClasses : public ControlsTest {};

TEST_F(DialogClasses, AnUnknownClassFailsTheDialogWithOneLine) {
    res::DialogTemplate t;
    t.id = 77;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 100;
    t.cy = 50;
    t.items.push_back(desktop::Item(1, "Button", WS_VISIBLE, "ok", 5, 5, 40, 14));
    t.items.push_back(desktop::Item(2, "Buton", WS_VISIBLE, "typo", 5, 25, 40, 14));
    testing::internal::CaptureStderr();
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, &QuietProc, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dlg, nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("dialog 77 cannot be made: its control 2 has the window class \"Buton\", which is not registered"),
              std::string::npos)
        << said;
    // The class names are those of Windows, in any case.
    t.items[1].className = "BUTTON";
    dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, &QuietProc, 0);
    EXPECT_NE(dlg, nullptr);
    EXPECT_NE(GetDlgItem(dlg, 2), nullptr);
    DestroyWindow(dlg);
}

}  // namespace
}  // namespace controls_test
