// What a resource script declares, after parsing and checking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class FileKind { Bitmap, Wave, Cursor, Icon };

struct FileResource {
    FileKind kind;
    int id = 0;
    std::string path;  // as resolved against the script's folder
    std::vector<std::uint8_t> bytes;
    int line = 0;
    std::string name;  // as the script gives it, relative to its folder
};

struct Control {
    int id = 0;
    std::string idName;  // as the script wrote it: IDC_BOLD, or 1001
    std::string className;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::string> items;
    int line = 0;
};

struct Dialog {
    int id = 0;
    std::string idName;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;
    int fontPointSize = 0;
    std::vector<Control> controls;
    int line = 0;
};

// The context a dialog's or a control's texts are translated in: the dialog's id name, and the control's after a
// slash ("IDD_TEXT_PAGE/IDC_TEXT_BOLD"), so that one English word can be translated differently in two places.
inline std::string TextContext(const Dialog& d) { return d.idName; }
inline std::string TextContext(const Dialog& d, const Control& c) { return d.idName + "/" + c.idName; }

// Whether a control's text is shown to the user: a slider's or a tab control's text is a placeholder no one
// sees, and a text without a letter (a number, a lone "*") needs no translation.
bool IsShownText(const Control& c, const std::string& text);

struct Script {
    std::vector<FileResource> files;
    std::vector<Dialog> dialogs;
    std::vector<std::string> dependencies;  // every file read, for the build's dependency list
};

}  // namespace rc
