// The button's style as a table: one row per member that dresses it (its name, its type, how a value is written
// as C++, its default and the range a careful program keeps to). Attachment sets the defaults from it, "Copy as
// C++" writes what differs from them, and the tests change every row. A member added to the style is added here.
#pragma once

#include <span>
#include <variant>

#include "control/OrvelButton.h"

// One value of a style member: every number (colour, flag, code, size) as a long long, captions and face names as
// text, rectangles as themselves.
using StyleValue = std::variant<long long, CString, CRect>;

// How a member's values are written as C++.
enum class StyleCode {
    Number,     // 12
    Colour,     // RGB(1, 2, 3)
    Flag,       // TRUE, FALSE
    Effect,     // EFFECT_UP
    Position,   // POS_MIDDLE_LEFT, else 0x.. in hex
    TextStyle,  // TEXTSTYLE_BOLD | TEXTSTYLE_ITALIC
    Text,       // a narrow string literal
    Rect,       // CRect(1, 2, 3, 4)
};

// How "Copy as C++" treats a row: most are written as they differ; some need the export to look further.
enum class StyleExport {
    AsItDiffers,
    TextRect,     // compared with the client rectangle where empty; left to the settings pass on a check look
    BitmapRect,   // compared with where the settings pass places the picture
    Clipping,     // rounded corners clip every state whatever the row says
    CheckRect,    // written where the glyph starts, before the settings pass moves it
    DisableMask,  // a layer switch, written as its bit of the settings pass's disable mask
    BySetter,     // written as a call of the member's setter
};

// What the defaults of a freshly attached button depend on.
struct StyleDefaults {
    COLORREF crFace, crText, crGrayText, crInactiveBorder;  // the system colours
    bool bPushLook;                                         // a push button, or a check box or radio pushlike
    CString strFaceName;                                    // the window's font
    int nFontHeight;
    CString strCaption;  // the window's text
    CRect rcClient;
};

struct StyleMember {
    const char* pszName;  // as C++ writes it: "m_crBackground"
    const char* pszType;  // the C++ type of one value: "COLORREF"
    bool bPerState;       // four values, [state - STATE_NORMAL], or one
    StyleCode code;
    StyleExport exportAs;
    long long nLow, nHigh;  // the values the pages give a number (none for text and rectangles)
    StyleValue (*Get)(const COrvelButton& button, int nIndex);
    void (*Set)(COrvelButton& button, int nIndex, const StyleValue& value);
    StyleValue (*Default)(const StyleDefaults& defaults, int nIndex);
    int nDisableBit = 0;              // DisableMask: the layer's DISABLE_* bit
    const char* pszSetter = nullptr;  // BySetter: "SetAccessibleName"
};

// Every row, in the order the export writes them.
std::span<const StyleMember> StyleMembers();
// The row of a member by its name, or nullptr.
const StyleMember* FindStyleMember(const char* pszName);
