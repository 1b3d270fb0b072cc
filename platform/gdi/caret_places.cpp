// Caret places and covered spans from the shaped line: every cluster's glyphs give its extent as drawn, shared
// out among its bytes in the direction of its run.
#include "platform/gdi/caret_places.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"

using namespace gdi::detail;

namespace gdi {
namespace {

struct Cluster {
    std::size_t first = 0, last = 0;  // its bytes in the cleaned line
    int left = INT_MAX, right = INT_MIN;
    bool rightToLeft = false;

    // The x at which the first `bytes` of its bytes end, counted from its leading edge.
    int After(std::size_t bytes) const {
        const long long span = (long long)right - left, count = std::max<long long>(1, (long long)(last - first));
        const long long part = span * (long long)bytes / count;
        return int(rightToLeft ? right - part : left + part);
    }
};

// The line as drawn: its clusters in logical order, over the cleaned text; the caller's offsets map onto it.
struct LaidLine {
    std::vector<Cluster> clusters;
    std::vector<std::size_t> cleanOffsets;  // for each byte of the caller's line
    std::size_t cleanSize = 0;

    std::size_t Clean(std::size_t offset) const {
        return offset < cleanOffsets.size() ? cleanOffsets[offset] : cleanSize;
    }
};

bool LayOut(HDC hdc, std::string_view line, LaidLine& out) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return false;
    Font* font = GetFont(dc->state.font);
    if (!font) font = GetFont(StockFont());
    if (!font) return false;
    if (!font->face) font->face = FontFace::Resolve(font->logFont);
    const std::string clean = SanitizeUtf8(line, &out.cleanOffsets);
    out.cleanSize = clean.size();
    const std::shared_ptr<const ShapedText> shaped = font->face->Shape(clean);
    std::map<std::uint32_t, Cluster> byStart;
    for (const PlacedGlyph& g : shaped->glyphs) {
        Cluster& c = byStart[g.cluster];
        c.first = std::min<std::size_t>(g.cluster, clean.size());
        c.left = std::min(c.left, g.x);
        c.right = std::max(c.right, g.x + g.advance);
        c.rightToLeft = g.rightToLeft;
    }
    for (auto it = byStart.begin(); it != byStart.end(); ++it) {
        const auto next = std::next(it);
        it->second.last = next == byStart.end() ? clean.size() : std::min<std::size_t>(next->first, clean.size());
        out.clusters.push_back(it->second);
    }
    return true;
}

}  // namespace

std::vector<int> CaretPlaces(HDC dc, std::string_view line) {
    LaidLine laid;
    if (!LayOut(dc, line, laid)) return {};
    std::vector<int> cleanPlaces(laid.cleanSize + 1, 0);
    for (const Cluster& c : laid.clusters) {
        for (std::size_t i = c.first; i < c.last; ++i) cleanPlaces[i + 1] = c.After(i - c.first + 1);
        if (c.first == 0) cleanPlaces[0] = c.After(0);
    }
    std::vector<int> places(line.size() + 1);
    for (std::size_t i = 0; i <= line.size(); ++i) places[i] = cleanPlaces[laid.Clean(i)];
    return places;
}

std::vector<std::pair<int, int>> CoveredSpans(HDC dc, std::string_view line, std::size_t start, std::size_t end) {
    LaidLine laid;
    if (start >= end || !LayOut(dc, line, laid)) return {};
    const std::size_t from = laid.Clean(start), to = laid.Clean(std::min(end, line.size()));
    std::vector<std::pair<int, int>> pieces;
    for (const Cluster& c : laid.clusters) {
        const std::size_t a = std::max(from, c.first), b = std::min(to, c.last);
        if (a >= b) continue;
        const int x0 = c.After(a - c.first), x1 = c.After(b - c.first);
        pieces.emplace_back(std::min(x0, x1), std::max(x0, x1));
    }
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<int, int>> spans;
    for (const auto& piece : pieces) {
        if (!spans.empty() && piece.first <= spans.back().second) spans.back().second = std::max(spans.back().second, piece.second);
        else spans.push_back(piece);
    }
    return spans;
}

}  // namespace gdi
