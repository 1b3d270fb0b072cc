// Where text may be divided, by the Unicode rules: between user-perceived characters (grapheme clusters),
// between words, and where a line may end. Text is valid UTF-8; every answer is a list of byte offsets in
// increasing order that always starts with 0 and ends with the text's size.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gdi {

// Boundaries of grapheme clusters: a flag, a letter with its combining marks, an emoji with its modifiers
// and joined parts are each one cluster.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);

// Boundaries of words, runs of spaces and single other characters, on grapheme boundaries only.
std::vector<std::size_t> WordBoundaries(std::string_view text);

// Offsets before which a line may end (after spaces, between ideographs, after hyphens...), and whether
// it must end there (a line feed). The text's end is always the last one.
struct LineBreak {
    std::size_t offset = 0;
    bool mandatory = false;
};
std::vector<LineBreak> LineBreakOpportunities(std::string_view text);

}  // namespace gdi
