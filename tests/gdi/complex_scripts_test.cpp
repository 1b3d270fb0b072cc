// Scripts whose shaping moves and merges glyphs: a Thai word with marks stacked over its consonants and a
// Devanagari conjunct with a vowel sign drawn before the letter it follows. What is drawn must stand where
// HarfBuzz itself, shaping the same face at the same size, puts the glyphs. Where no installed face covers the
// script the tests are skipped; drawing such text then stays quiet.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "canvas.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr int kEm = 40;  // pixels
constexpr int kOriginX = 10, kOriginY = 10;

struct Face {
    std::string family, file;
    int index = 0;
};

// The face fontconfig gives for a language, if it covers every character of `text`.
bool FaceForLanguage(const char* language, const std::string& text, Face& out) {
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool covers = false;
    FcChar8 *family = nullptr, *file = nullptr;
    FcCharSet* chars = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch) {
        covers = true;
        for (std::size_t i = 0; i < text.size();) {
            FcChar32 cp = 0;
            const int n = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(text.data() + i), &cp, int(text.size() - i));
            if (n <= 0) break;
            covers = covers && FcCharSetHasChar(chars, cp);
            i += std::size_t(n);
        }
        FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
        out.family = reinterpret_cast<const char*>(family);
        out.file = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcLangSetDestroy(languages);
    FcPatternDestroy(pattern);
    return covers;
}

struct Shaped {
    RECT ink{0, 0, 0, 0};  // from the glyphs' extents at their places, baseline at kOriginY + ascent
    int advance = 0;
    unsigned glyphs = 0;
    bool marksMoved = false;  // some glyph was placed off its pen position (a stacked or shifted mark)
};

// HarfBuzz's own shaping of `text` in the face at kEm pixels, as FreeType hints it for drawing.
Shaped ShapeWithHarfBuzz(const Face& face, const std::string& text, int ascent) {
    Shaped out;
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, face.file.c_str(), face.index, &ft) != 0) return out;
    FT_Set_Char_Size(ft, kEm * 64, kEm * 64, 72, 72);
    hb_font_t* font = hb_ft_font_create_referenced(ft);
    hb_ft_font_set_load_flags(font, FT_LOAD_TARGET_LIGHT);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.glyphs = count;
    long pen = 0;
    const int baseline = kOriginY + ascent;
    out.ink = RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (unsigned g = 0; g < count; ++g) {
        hb_glyph_extents_t e{};
        if (hb_font_get_glyph_extents(font, infos[g].codepoint, &e) && e.width != 0 && e.height != 0) {
            const double x = double(pen + positions[g].x_offset + e.x_bearing) / 64.0;
            const double y = double(positions[g].y_offset + e.y_bearing) / 64.0;
            out.ink.left = std::min<LONG>(out.ink.left, LONG(std::floor(kOriginX + x)));
            out.ink.right = std::max<LONG>(out.ink.right, LONG(std::ceil(kOriginX + x + e.width / 64.0)));
            out.ink.top = std::min<LONG>(out.ink.top, LONG(std::floor(baseline - y)));
            out.ink.bottom = std::max<LONG>(out.ink.bottom, LONG(std::ceil(baseline - y - e.height / 64.0)));
        }
        out.marksMoved = out.marksMoved || positions[g].x_offset != 0 || positions[g].y_offset != 0 ||
                         (positions[g].x_advance == 0 && g > 0);
        pen += positions[g].x_advance;
    }
    out.advance = int(std::lround(double(pen) / 64.0));
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
    return out;
}

int CodePoints(const std::string& s) {
    return int(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct ScriptCase {
    const char* name;
    const char* language;
    std::string text;
};

class ComplexScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ComplexScript, IsDrawnWhereHarfBuzzPlacesItsGlyphs) {
    const ScriptCase& c = GetParam();
    Face face;
    if (!FaceForLanguage(c.language, c.text, face))
        GTEST_SKIP() << "no installed face covers " << c.name << " (tools/setup.sh installs one for the tests)";
    Canvas canvas(400, 120, kPaper);
    LOGFONT lf{};
    lf.lfHeight = -kEm;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.family.c_str());
    HFONT font = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(canvas.dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.dc, &tm);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    TextOut(canvas.dc, kOriginX, kOriginY, c.text.c_str(), int(c.text.size()));
    SIZE size{};
    GetTextExtentPoint32(canvas.dc, c.text.c_str(), int(c.text.size()), &size);
    SelectObject(canvas.dc, old);
    DeleteObject(font);

    const Shaped expected = ShapeWithHarfBuzz(face, c.text, int(tm.tmAscent));
    ASSERT_GT(expected.glyphs, 0u);
    // The cases are chosen so that shaping matters: with this face, marks move or characters merge.
    EXPECT_TRUE(expected.marksMoved || int(expected.glyphs) < CodePoints(c.text)) << face.family;
    EXPECT_NEAR(size.cx, expected.advance, 1) << face.family;
    const RECT drawn = canvas.InkBox(kPaper);
    EXPECT_NEAR(drawn.left, expected.ink.left, 1) << face.family;
    EXPECT_NEAR(drawn.right, expected.ink.right, 1) << face.family;
    EXPECT_NEAR(drawn.top, expected.ink.top, 1) << face.family << ": marks stand where HarfBuzz stacks them";
    EXPECT_NEAR(drawn.bottom, expected.ink.bottom, 1) << face.family;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ComplexScript,
    ::testing::Values(
        // ที่นี่ ("here"): tone marks above vowel signs above consonants.
        ScriptCase{"Thai", "th", "\xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88\xE0\xB8\x99\xE0\xB8\xB5\xE0\xB9\x88"},
        // क्षत्रिय: the conjuncts क्ष and त्र, and the vowel sign ि drawn before र.
        ScriptCase{"Devanagari", "hi",
                   "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF\xE0\xA4\xAF"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// A script no installed face covers is drawn as the fallback face can (boxes or nothing), without a word on
// the standard error stream: the program's output stays its own.
TEST(ComplexScriptFallback, TextNoFaceCoversIsDrawnQuietly) {
    const std::string cuneiform = "\xF0\x92\x80\x80\xF0\x92\x80\x81";  // U+12000 U+12001
    Canvas canvas(200, 60, kPaper);
    LOGFONT lf{};
    lf.lfHeight = -20;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirect(&lf);
    const HGDIOBJ old = SelectObject(canvas.dc, font);
    ::testing::internal::CaptureStderr();
    TextOut(canvas.dc, 5, 5, cuneiform.c_str(), int(cuneiform.size()));
    SIZE size{};
    GetTextExtentPoint32(canvas.dc, cuneiform.c_str(), int(cuneiform.size()), &size);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    SelectObject(canvas.dc, old);
    DeleteObject(font);
}

}  // namespace
