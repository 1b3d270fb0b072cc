// Shaping a line: bidirectional runs in visual order; within each run, segments of one script and one
// face in logical order (laid out from the right in a right-to-left run); each segment shaped by HarfBuzz
// with its own script and direction.
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/bidi.h"
#include "platform/gdi/face_file.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/glyph_mask.h"
#include "platform/gdi/utf8.h"

namespace gdi::detail {

struct FontFace::Segment {
    std::size_t start = 0, end = 0;
    hb_script_t script = HB_SCRIPT_INVALID;
    FaceFile* face = nullptr;
};

namespace {

bool IsCommonScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Whole pixels from 26.6 units; a line is laid out within +-2^30 pixels, beyond which it piles up at the end.
int ToPixels(long v26) {
    constexpr double kReach = double(1 << 30);
    return int(std::clamp(std::floor((double(v26) + 32.0) / 64.0), -kReach, kReach));
}

}  // namespace

// Splits [start, end) into segments of one script (characters common to all scripts join their
// neighbours) and one face.
void FontFace::AppendSegments(std::string_view text, std::size_t start, std::size_t end, bool rightToLeft,
                              std::vector<Segment>& out) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    hb_script_t script = HB_SCRIPT_INVALID;
    for (std::size_t i = start; i < end && script == HB_SCRIPT_INVALID;) {
        const hb_script_t s = hb_unicode_script(unicode, hb_codepoint_t(DecodeUtf8(text, i)));
        if (!IsCommonScript(s)) script = s;
    }
    const std::size_t first = out.size();
    FaceFile* face = nullptr;
    for (std::size_t i = start; i < end;) {
        const std::size_t at = i;
        const char32_t c = DecodeUtf8(text, i);
        const hb_script_t s = hb_unicode_script(unicode, hb_codepoint_t(c));
        const hb_script_t charScript = IsCommonScript(s) ? script : s;
        face = FaceFor(c, face);
        if (out.size() == first || out.back().face != face || out.back().script != charScript)
            out.push_back(Segment{at, i, charScript, face});
        else out.back().end = i;
        script = charScript;
    }
    if (rightToLeft) std::reverse(out.begin() + std::ptrdiff_t(first), out.end());
}

ShapedText FontFace::ShapeLine(std::string_view text, bool rightToLeft) {
    ShapedText out;
    std::vector<Segment> segments;
    std::vector<bool> segmentRtl;
    for (const DirectionalRun& run : VisualRuns(text, rightToLeft)) {
        AppendSegments(text, run.start, run.end, run.rightToLeft, segments);
        segmentRtl.resize(segments.size(), run.rightToLeft);
    }
    long pen26 = 0;
    hb_buffer_t* buffer = hb_buffer_create();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& seg = segments[k];
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, text.data(), int(text.size()), unsigned(seg.start), int(seg.end - seg.start));
        hb_buffer_set_direction(buffer, segmentRtl[k] ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (seg.script != HB_SCRIPT_INVALID) hb_buffer_set_script(buffer, seg.script);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(seg.face->hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            PlacedGlyph placed;
            placed.face = seg.face;
            placed.glyph = infos[g].codepoint;
            placed.cluster = infos[g].cluster;
            placed.rightToLeft = segmentRtl[k];
            placed.x = ToPixels(pen26 + positions[g].x_offset);
            placed.y = -ToPixels(positions[g].y_offset);
            const long advance = positions[g].x_advance + seg.face->boldExtra26;
            placed.advance = ToPixels(pen26 + advance) - ToPixels(pen26);
            pen26 += advance;
            out.glyphs.push_back(placed);
        }
    }
    hb_buffer_destroy(buffer);
    out.width = ToPixels(pen26);
    return out;
}

std::shared_ptr<const ShapedText> FontFace::Shape(std::string_view text, bool rightToLeft) {
    // Kept lines are dropped all at once when they hold too much text, so the store stays small.
    constexpr std::size_t kMostBytesKept = std::size_t(1) << 20, kMostKept = 1024;
    auto& kept = shaped_[rightToLeft ? 1 : 0];
    if (const auto it = kept.find(text); it != kept.end()) return it->second;
    auto shaped = std::make_shared<const ShapedText>(text.empty() ? ShapedText{} : ShapeLine(text, rightToLeft));
    if (text.size() <= kMostBytesKept) {
        if (shapedBytes_ + text.size() > kMostBytesKept || kept.size() >= kMostKept) {
            shaped_[0].clear();
            shaped_[1].clear();
            shapedBytes_ = 0;
        }
        kept.emplace(std::string(text), shaped);
        shapedBytes_ += text.size();
    }
    return shaped;
}

const LaidOutText* FontFace::FindLayout(std::string_view text, UINT format, int width) const {
    const auto it = layouts_.find(LayoutKey{text, format, width});
    return it == layouts_.end() ? nullptr : &it->second;
}

const LaidOutText& FontFace::KeepLayout(std::string_view text, UINT format, int width, LaidOutText layout) {
    // Dropped all at once when they hold too much text, as the shaped lines are.
    constexpr std::size_t kMostBytesKept = std::size_t(1) << 18, kMostKept = 512;
    if (layoutBytes_ + text.size() > kMostBytesKept || layouts_.size() >= kMostKept) {
        layouts_.clear();
        layoutBytes_ = 0;
    }
    layoutBytes_ += text.size();
    return layouts_.insert_or_assign(KeptLayoutKey{std::string(text), format, width}, std::move(layout)).first->second;
}

}  // namespace gdi::detail
