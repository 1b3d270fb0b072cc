// The files a script reads: names resolved against the script's folder with every link followed, and refused
// when they lead outside it; only regular files, each under a size cap and all of them together under another,
// so that a script can neither read the rest of the machine into a program nor hang or exhaust the build.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rc {

constexpr std::size_t kMostFileBytes = std::size_t(8) << 20;    // a picture, sound, cursor or icon
constexpr std::size_t kMostHeaderBytes = std::size_t(1) << 20;  // an id header, or the script itself
constexpr std::size_t kMostTotalBytes = std::size_t(32) << 20;  // every file a script names, together

// Why a file was refused, to be said after its name.
struct FileRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptFiles {
public:
    explicit ScriptFiles(const std::string& scriptPath);

    // The file a name in the script stands for.
    std::filesystem::path Resolve(const std::string& name) const;
    // Its bytes, at most `most` of them; every call counts against kMostTotalBytes but the script's own.
    std::string Read(const std::filesystem::path& file, std::size_t most, bool counted = true);

private:
    std::filesystem::path root_;  // the script's folder, every link followed
    std::size_t total_ = 0;
};

}  // namespace rc
