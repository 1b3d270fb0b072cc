// One font file opened at one size: the FreeType face, its HarfBuzz font and its rendered glyphs. Colour
// bitmap faces (emoji) are opened at their nearest strike and scaled to the size asked for.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi::detail {

// A glyph placed relative to the pen position on the baseline: coverage values (0..255), or for a colour
// glyph straight (not premultiplied) 0xAARRGGBB pixels.
struct RenderedGlyph {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    std::vector<std::uint8_t> coverage;
    std::vector<std::uint32_t> color;  // empty for a glyph drawn in the text colour
};

struct FaceMatch {
    std::string file;
    int index = 0;
    std::string family;
    int weight = 0;
    int slant = 0;
};

class FaceFile {
public:
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    bool embolden = false;
    bool oblique = false;
    long boldExtra26 = 0;
    double xScale = 1.0;        // horizontal squeeze of outlines and advances; 1 for a face drawn as designed
    bool colorBitmaps = false;  // glyphs are colour pictures from a fixed strike
    double bitmapScale = 1.0;   // from the strike's size to the size asked for

    // Shared between every font that asks for the same file, size and style.
    static std::shared_ptr<FaceFile> Open(const FaceMatch& m, long em26, bool embolden, bool oblique, double xScale);

    FaceFile() = default;
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;
    ~FaceFile();

    bool Has(std::uint32_t codepoint) const { return FT_Get_Char_Index(face, codepoint) != 0; }
    const RenderedGlyph& Render(std::uint32_t glyph);
    // The same file and style at `scale` times the size, for drawing on a scaled bitmap: the glyph numbers
    // are the same, the pictures rendered at the device size. This face itself at scale 1; null when the file
    // cannot be opened again.
    FaceFile* AtScale(double scale);

private:
    RenderedGlyph RenderOutline(std::uint32_t glyph);
    RenderedGlyph RenderColorBitmap(std::uint32_t glyph);

    std::unordered_map<std::uint32_t, RenderedGlyph> glyphs_;
    FaceMatch match_;
    long em26_ = 0;
    std::unordered_map<double, std::shared_ptr<FaceFile>> scaled_;
};

FT_Library FreeTypeLibrary();

}  // namespace gdi::detail
