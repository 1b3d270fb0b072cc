// Directional runs by FriBidi's resolution of the Unicode bidirectional algorithm; the runs are put in
// visual order by reversing, from the highest level down, every sequence at or above each odd level.
#include "platform/gdi/bidi.h"

#include <fribidi.h>

#include <algorithm>

#include "platform/gdi/utf8.h"

namespace gdi::detail {
namespace {

// Characters that can make a left-to-right paragraph reorder: right-to-left letters and the explicit
// right-to-left marks, embeddings, overrides and isolates.
bool MayReorder(char32_t c) {
    return (c >= 0x590 && c <= 0x8FF) || c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067 ||
           (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

bool NeedsAnalysis(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (MayReorder(DecodeUtf8(text, i))) return true;
    }
    return false;
}

struct LeveledRun {
    DirectionalRun run;
    FriBidiLevel level = 0;
};

}  // namespace

std::vector<DirectionalRun> VisualRuns(std::string_view text, bool rightToLeft) {
    if (text.empty()) return {};
    if (!rightToLeft && !NeedsAnalysis(text)) return {DirectionalRun{0, text.size(), false}};

    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size();) {
        offsets.push_back(i);
        chars.push_back(FriBidiChar(DecodeUtf8(text, i)));
    }
    offsets.push_back(text.size());
    const auto length = FriBidiStrIndex(chars.size());
    std::vector<FriBidiCharType> types(chars.size());
    std::vector<FriBidiBracketType> brackets(chars.size());
    std::vector<FriBidiLevel> levels(chars.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return {DirectionalRun{0, text.size(), rightToLeft}};
    // Spaces at the end of the line go back to the paragraph's level.
    if (fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), nullptr, nullptr) == 0)
        return {DirectionalRun{0, text.size(), rightToLeft}};

    std::vector<LeveledRun> runs;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        if (runs.empty() || runs.back().level != levels[k])
            runs.push_back(LeveledRun{DirectionalRun{offsets[k], offsets[k], (levels[k] & 1) != 0}, levels[k]});
        runs.back().run.end = offsets[k + 1];
    }
    int highest = 0, lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const LeveledRun& r : runs) {
        highest = std::max<int>(highest, r.level);
        if (r.level & 1) lowestOdd = std::min<int>(lowestOdd, r.level);
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t k = 0; k < runs.size();) {
            if (runs[k].level < level) {
                ++k;
                continue;
            }
            std::size_t e = k;
            while (e < runs.size() && runs[e].level >= level) ++e;
            std::reverse(runs.begin() + std::ptrdiff_t(k), runs.begin() + std::ptrdiff_t(e));
            k = e;
        }
    }
    std::vector<DirectionalRun> out;
    out.reserve(runs.size());
    for (const LeveledRun& r : runs) out.push_back(r.run);
    return out;
}

}  // namespace gdi::detail
