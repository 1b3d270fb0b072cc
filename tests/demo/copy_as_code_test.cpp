// "Copy as C++" from the button and from Ctrl+Shift+C: what the clipboard holds for the sample as it is dressed.
// (tests/style_export proves that the code dresses a button of a program's own exactly as the sample.)
#include <string>

#include "demo/pages/BackgroundPage.h"
#include "demo/pages/ButtonPage.h"
#include "demo/pages/TextPage.h"
#include "pages_fixture.h"

namespace pages_test {
namespace {

// Dresses the sample through the pages, copies its code and compares the clipboard text with the
// expected C++ lines. The fixture's tests press the copy button through CopyByButton, while the
// last test runs the dialog modally and compares the shortcut's text with the button's. The
// clipboard is shared by both ways, so CopyByButton and the shortcut step empty it first: an older
// copy cannot pass for a new one.
class CopyAsCode : public PageTest {
protected:
    std::string CopyByButton() {
        user::SetClipboardText("");
        ClickCenter(Dlg().m_btnCopyAsCode);
        return user::GetClipboardText();
    }
    // The added newline pins the end of the line but not its start, so extra text after the
    // expected statement fails.
    static bool Has(const std::string& code, const std::string& line) {
        return code.find(line + "\n") != std::string::npos;
    }
    // Home goes to entry 0 and each Down moves one further, so nIndex counts from 0. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void Choose(CComboBox& combo, int nIndex) {
        FocusOn(combo);
        Key(VK_HOME);
        for (int i = 0; i < nIndex; ++i) Key(VK_DOWN);
        ASSERT_EQ(combo.GetCurSel(), nIndex);
    }
};

TEST_F(CopyAsCode, AnUndressedSampleGivesOnlyTheButtonItIsForAndTheSettingsPass) {
    EXPECT_EQ(CopyByButton(),
              "// m_btnSample attached (DDX_Control) to a PUSHBUTTON of 60 x 32 dialog units (90 x 52 pixels) "
              "captioned \"I'm a Orvel Button\" in the dialog font.\n"
              "m_btnSample.ApplySettings(NULL, -1, FALSE);\n"
              "m_btnSample.InvalidateRect(NULL, TRUE);\n");
}

TEST_F(CopyAsCode, APerStateEditIsOneWriteForThatState) {
    TickOnly({&Dlg().m_chkPushed});
    ShowPageTab(0);
    ClickCenter(PageAt<CBackgroundPage>(0).m_btnBorder0);
    const std::string code = CopyByButton();
    EXPECT_TRUE(Has(code, "m_btnSample.m_nBorderSize[STATE_PUSHED - STATE_NORMAL] = 0;")) << code;
    // With Pushed alone ticked, the edit must not show up as a write for the normal state as well.
    EXPECT_EQ(code.find("m_nBorderSize[STATE_NORMAL"), std::string::npos) << code;
}

TEST_F(CopyAsCode, ResourcesGoByTheirNamesAndSwitchedOffLayersByTheDisableMask) {
    ShowPageTab(4);
    CButtonPage& button = PageAt<CButtonPage>(4);
    Choose(button.m_cbOverSound, 1);  // "Blop"
    Choose(button.m_cbCursor, 1);     // "Hand"
    ShowPageTab(1);
    ClickCenter(PageAt<CTextPage>(1).m_editTipText);
    Type("Save \"all\"");
    ClickCenter(Dlg().m_chkText);  // Disable mode: Text

    const std::string code = CopyByButton();
    EXPECT_TRUE(Has(code, "m_btnSample.SetSounds(0, IDR_WAVE_BLOP);")) << code;
    EXPECT_TRUE(Has(code, "m_btnSample.SetButtonCursor(IDC_CURSOR_HAND);")) << code;
    EXPECT_NE(code.find("m_btnSample.SetTooltipText(\"Save \\\"all\\\"\", RGB("), std::string::npos) << code;
    EXPECT_TRUE(Has(code, "m_btnSample.ApplySettings(NULL, DISABLE_TEXT, FALSE);")) << code;
}

// Guards against a picture-only button pasted without the name a screen reader reads for it.
TEST_F(CopyAsCode, AnAccessibleNameGivenIsKept) {
    EXPECT_EQ(CopyByButton().find("SetAccessibleName"), std::string::npos) << "none given, none written";
    Sample().SetAccessibleName("Save \"all\"");
    EXPECT_TRUE(Has(CopyByButton(), "m_btnSample.SetAccessibleName(\"Save \\\"all\\\"\");"));
}

TEST_F(CopyAsCode, ACheckedSampleIsExportedChecked) {
    // Fault guarded: the export ended with ApplySettings(NULL, -1, FALSE), which unchecked the user's copy.
    ShowPageTab(4);
    Choose(PageAt<CButtonPage>(4).m_cbType, 3);  // "CheckBox"
    Click(Sample().GetSafeHwnd(), 45, 26);
    ASSERT_EQ(Sample().m_bChecked, 1);
    const std::string code = CopyByButton();
    EXPECT_TRUE(Has(code, "m_btnSample.ApplySettings(NULL, -1, TRUE);")) << code;
    EXPECT_EQ(Sample().m_bChecked, 1) << "copying leaves the sample as it was";
}

// The shortcut works in the dialog's own loop, where a person presses it.
using CopyAsCodeShortcut = desktop::Desktop;

// Both steps are registered before DoModal, which returns only once the dialog has ended. The
// first copies by button, empties the clipboard and queues the keys; the second reads what the
// keys copied and posts WM_CLOSE.
TEST_F(CopyAsCodeShortcut, CtrlShiftCCopiesWhatTheButtonCopies) {
    AfxWinInit();
    CDemoDlg dlg;
    std::string byButton, byKeys;
    RunWhenModalIdle([&] {
        CRect rc;
        dlg.m_btnCopyAsCode.GetClientRect(&rc);
        Click(dlg.m_btnCopyAsCode.GetSafeHwnd(), rc.Width() / 2, rc.Height() / 2);
        byButton = user::GetClipboardText();
        user::SetClipboardText("");
        host::Modifiers mods;
        mods.control = mods.shift = true;
        for (int vk : {VK_CONTROL, VK_SHIFT}) {
            host::Event e;
            e.kind = host::Event::Kind::KeyDown;
            e.virtualKey = vk;
            e.modifiers = mods;
            Host().QueueEvent(e);
        }
        QueueKey('C', mods);
    });
    RunWhenModalIdle([&] {
        byKeys = user::GetClipboardText();
        ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE, 0, 0);
    });
    dlg.DoModal();
    // Without this check two empty texts would compare equal and pass.
    EXPECT_NE(byButton.find("m_btnSample.ApplySettings("), std::string::npos);
    EXPECT_EQ(byKeys, byButton);
}

}  // namespace
}  // namespace pages_test
