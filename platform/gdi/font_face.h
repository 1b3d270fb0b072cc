// Fonts: a LOGFONT resolved through a face-name substitution table and fontconfig to a FreeType face at a
// pixel size, with fallback faces for characters it lacks, HarfBuzz shaping and a glyph cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi::detail {

class FaceFile;

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineOffset = 0;  // below the baseline, downward positive
    int underlineThickness = 1;
    int strikeOffset = 0;  // above the baseline
    int strikeThickness = 1;
    int weight = FW_NORMAL;
    bool italic = false;
};

// A glyph as coverage values (0..255), placed relative to the pen position on the baseline.
struct RenderedGlyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    std::vector<std::uint8_t> coverage;
};

struct PlacedGlyph {
    FaceFile* face = nullptr;
    std::uint32_t glyph = 0;
    int x = 0;        // pen position in whole pixels from the start of the text
    int y = 0;        // vertical offset from the baseline, downward positive
    int advance = 0;  // in whole pixels, up to the next glyph's pen position
    std::uint32_t cluster = 0;  // byte offset of the character it came from
};

struct ShapedText {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
};

class FontFace {
public:
    // Faces are shared between equal logical fonts; a paint that creates its font anew finds it ready.
    static std::shared_ptr<FontFace> Resolve(const LOGFONT& logFont);

    const FontMetrics& Metrics() const { return metrics_; }
    const std::string& FamilyName() const { return family_; }
    // `text` must be valid UTF-8 (see SanitizeUtf8).
    ShapedText Shape(std::string_view text);
    const RenderedGlyph& Render(const PlacedGlyph& glyph);

    FontFace(std::shared_ptr<FaceFile> primary, std::string family, FontMetrics metrics, std::string request,
             int weight, bool italic, long em26);
    ~FontFace();

private:
    FaceFile* FaceFor(std::uint32_t codepoint);

    std::shared_ptr<FaceFile> primary_;
    std::string family_;
    FontMetrics metrics_;
    std::string request_;
    int weight_;
    bool italic_;
    long em26_;
    std::unordered_map<std::uint32_t, std::shared_ptr<FaceFile>> fallback_;
    // Captions are measured and drawn again on every paint; shaping them once per face is enough.
    std::unordered_map<std::string, ShapedText> shaped_;
};

// Replaces every byte that does not start a well-formed UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// The installed families, one each, sorted.
std::vector<std::string> InstalledFamilies();

}  // namespace gdi::detail
