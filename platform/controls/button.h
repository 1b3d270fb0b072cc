// The system "Button" class: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons.
//
// The procedure keeps the check state, the pushed bit and the focus bit; a press captures the mouse and the
// pushed bit follows the cursor until the release, which clicks when it lands on the button. Space does the
// same from the keyboard. An owner-drawn button asks its parent for every picture with WM_DRAWITEM.
#pragma once

#include "platform/base/types.h"

#define WC_BUTTON "Button"

BOOL RegisterButtonClass();

namespace controls {

// What the painter needs to know of a button at the moment it paints.
struct ButtonPicture {
    DWORD style = 0;
    UINT check = 0;  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool pushed = false;
    bool focused = false;
    bool showFocus = true;    // the keyboard cues let the focus rectangle show
    UINT mnemonicFormat = 0;  // DT_HIDEPREFIX while mnemonic underlines are hidden
    bool enabled = true;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // with BS_BITMAP
    HICON icon = nullptr;      // with BS_ICON
};

// Paints a button of any kind but owner-drawn onto `dc` over its whole client area.
void PaintButton(HWND button, HDC dc, const ButtonPicture& picture);

}  // namespace controls
