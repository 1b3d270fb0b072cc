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
    std::string className;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<std::string> items;
};

struct Dialog {
    int id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;
    int fontPointSize = 0;
    std::vector<Control> controls;
    int line = 0;
};

struct Script {
    std::vector<FileResource> files;
    std::vector<Dialog> dialogs;
    std::vector<std::string> dependencies;  // every file read, for the build's dependency list
};

}  // namespace rc
