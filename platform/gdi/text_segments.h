// Where text may be divided, by the Unicode rules: between user-perceived characters (grapheme clusters),
// between words, and where a line may end. Text is valid UTF-8; every answer is in increasing order of
// byte offsets and covers the whole text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace gdi {

// Boundaries of grapheme clusters: a flag, a letter with its combining marks, an emoji with its modifiers
// and joined parts are each one cluster.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);

// The text cut at its word boundaries (on grapheme boundaries only): words, spaces and other characters,
// each piece [start, end) with what it is.
struct WordSegment {
    enum class Kind { Word, Space, Other };
    std::size_t start = 0;
    std::size_t end = 0;
    Kind kind = Kind::Other;
};
std::vector<WordSegment> WordSegments(std::string_view text);

// Offsets before which a line may end (after spaces, between ideographs, after hyphens...), and whether
// it must end there (a line feed). The text's end is always the last one.
struct LineBreak {
    std::size_t offset = 0;
    bool mandatory = false;
};
std::vector<LineBreak> LineBreakOpportunities(std::string_view text);

}  // namespace gdi
