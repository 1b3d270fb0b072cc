// The files one run writes, all or none: each goes to a temporary file beside its place, written, flushed and
// checked, and only when every one is whole are they renamed into place. A failure leaves the old files as they
// were. A file whose text has not changed is left alone, so that the build does not recompile it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rc {

class Outputs {
public:
    void Add(std::filesystem::path path, std::string text);
    // Empty on success, else what went wrong ("<file>: <reason>").
    std::string Commit();

private:
    struct File {
        std::filesystem::path path;
        std::string text;
        std::filesystem::path temporary;  // once written
    };
    std::string WriteTemporary(File& file);
    std::vector<File> files_;
};

}  // namespace rc
