// Fonts: a LOGFONT resolved through a face-name substitution table and fontconfig to a FreeType face at a
// pixel size, with fallback faces for characters it lacks, and lines shaped in visual order.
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
struct GlyphMask;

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

struct PlacedGlyph {
    FaceFile* face = nullptr;
    std::uint32_t glyph = 0;
    int x = 0;                  // pen position in whole pixels from the left end of the line
    int y = 0;                  // vertical offset from the baseline, downward positive
    int advance = 0;            // in whole pixels, up to the next glyph's pen position
    std::uint32_t cluster = 0;  // byte offset of the first character it came from
    bool rightToLeft = false;   // part of a right-to-left run
};

// A shaped line: its glyphs from left to right as drawn, and the picture of them made on the first draw.
struct ShapedText {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
    mutable std::shared_ptr<const GlyphMask> mask;
    // The picture at the scale of the scaled bitmap it was last drawn on.
    mutable std::shared_ptr<const GlyphMask> scaledMask;
    mutable double scaledMaskScale = 0;
};

// A DrawText call laid out: the lines of its text as shown (mnemonic prefixes taken out, tabs expanded,
// wrapped or cut with an ellipsis), each shaped, as DrawText measures and draws them.
struct LaidOutText {
    struct Line {
        std::size_t start = 0;   // in the text as shown
        std::size_t length = 0;
        std::shared_ptr<const ShapedText> shaped;
    };
    std::vector<Line> lines;
    int widest = 0;
    int mnemonic = -1;  // byte offset in the text as shown of the character to underline, -1 for none
    bool empty = true;  // no text is shown
};

class FontFace {
public:
    // Faces are shared between equal logical fonts; a paint that creates its font anew finds it ready.
    static std::shared_ptr<FontFace> Resolve(const LOGFONT& logFont);

    const FontMetrics& Metrics() const { return metrics_; }
    const std::string& FamilyName() const { return family_; }
    // One line: bidirectional runs in visual order, each split by script and by the face that has its
    // characters, shaped by HarfBuzz. `text` must be valid UTF-8 (see SanitizeUtf8). Shaped lines are
    // kept, so a caption drawn on every paint is shaped once.
    std::shared_ptr<const ShapedText> Shape(std::string_view text, bool rightToLeft = false);

    // DrawText's layouts, kept by the face like its shaped lines: keyed by the text as given, the flags of the
    // format that change the layout and the width that lines wrap or are cut in. FindLayout gives nullptr for
    // one not kept; what KeepLayout returns is valid until the next KeepLayout.
    const LaidOutText* FindLayout(std::string_view text, UINT format, int width) const;
    const LaidOutText& KeepLayout(std::string_view text, UINT format, int width, LaidOutText layout);

    FontFace(std::shared_ptr<FaceFile> primary, std::string family, FontMetrics metrics, std::string request,
             int weight, bool italic, long em26);
    ~FontFace();

private:
    struct Segment;
    FaceFile* FaceFor(char32_t codepoint, FaceFile* previous);
    FaceFile* FallbackFor(char32_t codepoint);
    ShapedText ShapeLine(std::string_view text, bool rightToLeft);
    void AppendSegments(std::string_view text, std::size_t start, std::size_t end, bool rightToLeft,
                        std::vector<Segment>& out);

    std::shared_ptr<FaceFile> primary_;
    std::string family_;
    FontMetrics metrics_;
    std::string request_;
    int weight_;
    bool italic_;
    long em26_;
    std::unordered_map<char32_t, std::shared_ptr<FaceFile>> fallback_;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<const ShapedText>, KeyHash, std::equal_to<>> shaped_[2];
    std::size_t shapedBytes_ = 0;

    struct LayoutKey {
        std::string_view text;
        UINT format;
        int width;
    };
    struct KeptLayoutKey {
        std::string text;
        UINT format;
        int width;
    };
    struct LayoutHash {
        using is_transparent = void;
        std::size_t operator()(const LayoutKey& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (std::size_t(k.format) * 0x9E3779B97F4A7C15u) ^
                   (std::size_t(unsigned(k.width)) << 32);
        }
        std::size_t operator()(const KeptLayoutKey& k) const { return (*this)(LayoutKey{k.text, k.format, k.width}); }
    };
    struct LayoutEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.format == b.format && a.width == b.width && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    std::unordered_map<KeptLayoutKey, LaidOutText, LayoutHash, LayoutEqual> layouts_;
    std::size_t layoutBytes_ = 0;
};

// Replaces every byte that does not start a well-formed UTF-8 sequence with U+FFFD. With `cleanOffsets`,
// says for every byte of `text` which byte of the result stands for it.
std::string SanitizeUtf8(std::string_view text, std::vector<std::size_t>* cleanOffsets = nullptr);

// The installed families, one each, sorted.
std::vector<std::string> InstalledFamilies();

}  // namespace gdi::detail
