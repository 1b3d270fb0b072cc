// A dialog template as the resource compiler stores it and the dialog manager reads it.
// Positions and sizes are in dialog units; style bits are the window and control style values.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace res {

struct DialogItemTemplate {
    UINT id = 0;
    std::string className;  // "Button", "Static", "Edit", "ComboBox", "SysTabControl32", "msctls_trackbar32"
    DWORD style = 0;        // WS_CHILD | WS_VISIBLE are included when the script does not say otherwise
    DWORD exStyle = 0;
    std::string text;  // UTF-8
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::string> initialStrings;  // combo box lists, added in order after creation
    // Where the texts come from a resource script: the context they are translated in (the dialog's and the
    // control's names, "IDD_TEXT_PAGE/IDC_TEXT_BOLD"). Empty: the text is shown as it stands.
    std::string context;
};

struct DialogTemplate {
    UINT id = 0;
    DWORD style = 0;  // DS_*, WS_* bits
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;  // with DS_SETFONT
    int fontPointSize = 0;
    std::vector<DialogItemTemplate> items;  // template order: creation, tab and z order
    std::string context;                    // the caption's translation context, as the items'
    std::string textDomain;                 // where texts with a context are translated; empty: the program's
};

// The template with this id in the program's resources, or nullptr.
const DialogTemplate* FindDialogTemplate(UINT id);

// The gettext domain the program's resource texts are translated in, or nullptr (no translations).
const char* ProgramTextDomain();

}  // namespace res
