// The bidirectional order of a line: its directional runs, in the order they are drawn from left to right.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gdi::detail {

struct DirectionalRun {
    std::size_t start = 0;  // byte offsets into the line, [start, end)
    std::size_t end = 0;
    bool rightToLeft = false;
};

// `text` is one line of valid UTF-8. The paragraph reads left to right unless `rightToLeft` asks otherwise.
// Text with no right-to-left character in a left-to-right paragraph is one run, found without analysis.
std::vector<DirectionalRun> VisualRuns(std::string_view text, bool rightToLeft);

}  // namespace gdi::detail
