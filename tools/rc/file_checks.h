// Whether a file named by a BITMAP, WAVE, CURSOR or ICON statement is one the program can load: the run time's
// own decoders read it, so that nothing the compiler accepts is dropped when the program runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model.h"

namespace rc {

// Pictures with more pixels than this are refused: decoded, they would take more memory than a build should.
constexpr std::uint64_t kMostPicturePixels = std::uint64_t(4096) * 4096;
// The images one icon or cursor file may hold.
constexpr unsigned kMostIconImages = 64;

// What is wrong with the file, said after its name ("is not ..."), or nothing.
std::optional<std::string> FileFault(FileKind kind, const std::vector<std::uint8_t>& bytes);

}  // namespace rc
