// A fresh desktop with the system controls registered, and a top-level parent window that records what its
// controls tell it.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "support/desktop.h"

namespace controls_test {

struct Notice {
    UINT message;  // WM_COMMAND, WM_NOTIFY, WM_HSCROLL or WM_VSCROLL
    int id;        // control id (for scroll messages: the trackbar's)
    UINT code;     // notification or scroll code
    int pos;       // HIWORD of wParam for scroll messages
    bool operator==(const Notice&) const = default;
};

class ControlsTest : public desktop::Desktop {
protected:
    void SetUp() override;

    // The parent: a captioned top-level window at (100, 100), 400 x 300, shown.
    HWND Parent() const { return parent_; }
    HWND MakeChild(LPCTSTR cls, LPCTSTR text, DWORD style, int x, int y, int w, int h, int id, DWORD exStyle = 0);

    const std::vector<Notice>& Notices() const;
    void ClearNotices();
    // The notices with this message and code.
    int Count(UINT message, UINT code) const;
    // What TCN_SELCHANGING should answer (TRUE refuses the change).
    void RefuseTabChange(bool refuse);

    std::string TextOf(HWND hwnd) const;
    // Writes the screen area (screen coordinates) as <name>.png to the test output, and to docs/images when
    // ORVEL_UPDATE_SCREENSHOTS=1.
    bool Capture(const std::string& name, RECT area);

private:
    HWND parent_ = nullptr;
};

}  // namespace controls_test
