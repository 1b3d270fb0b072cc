#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace gdi::detail {

namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return library;
}

FcConfig* Config() {
    // A configuration of our own, kept for the program's life.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Classic face names and the installed faces that stand in for them. The dialog face's glyphs are
// narrower than its stand-in's at the same height, and dialogs are laid out for them, so the stand-in is
// drawn narrower by `xScale` wherever it stands for the dialog face; heights are left alone.
struct Substitute {
    std::string family;
    double xScale = 1.0;
};

constexpr double kDialogFaceXScale = 0.9;

Substitute SubstituteFamily(std::string_view requested, BYTE pitchAndFamily) {
    static const std::map<std::string, Substitute> table = {
        {"ms sans serif", {"Liberation Sans", kDialogFaceXScale}},
        {"ms shell dlg", {"Liberation Sans", kDialogFaceXScale}},
        {"ms shell dlg 2", {"Liberation Sans", kDialogFaceXScale}},
        {"microsoft sans serif", {"Liberation Sans", kDialogFaceXScale}},
        {"arial", {"Liberation Sans"}},            {"helvetica", {"Liberation Sans"}},
        {"tahoma", {"Liberation Sans"}},           {"verdana", {"DejaVu Sans"}},
        {"segoe ui", {"Liberation Sans"}},         {"system", {"Liberation Sans"}},
        {"times new roman", {"Liberation Serif"}}, {"times", {"Liberation Serif"}},
        {"ms serif", {"Liberation Serif"}},        {"georgia", {"Liberation Serif"}},
        {"courier new", {"Liberation Mono"}},      {"courier", {"Liberation Mono"}},
        {"fixedsys", {"Liberation Mono"}},         {"terminal", {"Liberation Mono"}},
        {"lucida console", {"Liberation Mono"}},   {"consolas", {"Liberation Mono"}},
    };
    const std::string key = Lower(requested);
    if (auto it = table.find(key); it != table.end()) return it->second;
    if (!key.empty()) return {std::string(requested)};
    const BYTE family = pitchAndFamily & 0xF0;
    if (family == FF_ROMAN) return {"Liberation Serif"};
    if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH) return {"Liberation Mono"};
    return {"Liberation Sans"};
}

struct Match {
    std::string file;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

std::optional<Match> MatchPattern(FcPattern* pattern) {
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(Config(), pattern, &result);
    if (!found) return std::nullopt;
    Match m;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
        FcPatternDestroy(found);
        return std::nullopt;
    }
    m.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) m.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &m.slant);
    FcPatternDestroy(found);
    return m;
}

FcPattern* StylePattern(const std::string& family, int weight, bool italic) {
    FcPattern* p = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    return p;
}

struct DesignMetrics {
    double unitsPerEm = 2048;
    double winAscent = 1854, winDescent = 434;
    double avgWidth = 0, maxAdvance = 0;
    double underlinePosition = -217, underlineThickness = 150;
    double strikePosition = 530, strikeSize = 102;
};

}  // namespace

class FaceFile {
public:
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    bool embolden = false;
    bool oblique = false;
    long boldExtra26 = 0;
    double xScale = 1.0;  // horizontal squeeze of outlines and advances; 1 for a face drawn as designed
    std::unordered_map<std::uint32_t, RenderedGlyph> glyphs;

    static std::shared_ptr<FaceFile> Open(const Match& m, long em26, bool embolden, bool oblique, double xScale) {
        static auto& cache = *new std::map<std::string, std::shared_ptr<FaceFile>>;
        const std::string key = m.file + "#" + std::to_string(m.index) + "@" + std::to_string(em26) +
                                (embolden ? "b" : "") + (oblique ? "i" : "") + "x" + std::to_string(xScale);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        if (cache.size() > 64)
            std::erase_if(cache, [](const auto& entry) { return entry.second.use_count() == 1; });
        auto f = std::make_shared<FaceFile>();
        if (FT_New_Face(Library(), m.file.c_str(), m.index, &f->face) != 0) {
            f->face = nullptr;
            return nullptr;
        }
        // A narrower horizontal size rather than a transform: HarfBuzz then shapes at the width that is drawn.
        FT_Set_Char_Size(f->face, std::max(1L, std::lround(double(em26) * xScale)), em26, 72, 72);
        f->hb = hb_ft_font_create_referenced(f->face);
        hb_ft_font_set_load_flags(f->hb, FT_LOAD_TARGET_LIGHT);
        f->embolden = embolden;
        f->oblique = oblique;
        f->xScale = xScale;
        if (embolden) f->boldExtra26 = std::max(64L, em26 / 24);
        cache.emplace(key, f);
        return f;
    }

    FaceFile() = default;
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;
    ~FaceFile() {
        if (hb) hb_font_destroy(hb);
        if (face) FT_Done_Face(face);
    }

    bool Has(std::uint32_t codepoint) const { return FT_Get_Char_Index(face, codepoint) != 0; }
};

namespace {

DesignMetrics ReadDesignMetrics(const Match& m) {
    static auto& cache = *new std::map<std::string, DesignMetrics>;
    const std::string key = m.file + "#" + std::to_string(m.index);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    DesignMetrics d;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), m.file.c_str(), m.index, &face) == 0) {
        if (face->units_per_EM > 0) d.unitsPerEm = face->units_per_EM;
        d.winAscent = face->ascender;
        d.winDescent = -face->descender;
        d.maxAdvance = face->max_advance_width;
        d.underlinePosition = face->underline_position;
        d.underlineThickness = face->underline_thickness;
        d.strikePosition = d.unitsPerEm * 0.26;
        d.strikeSize = d.underlineThickness;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                d.winAscent = os2->usWinAscent;
                d.winDescent = os2->usWinDescent;
            }
            d.avgWidth = os2->xAvgCharWidth;
            d.strikePosition = os2->yStrikeoutPosition;
            d.strikeSize = os2->yStrikeoutSize;
        }
        FT_Done_Face(face);
    }
    if (d.winAscent + d.winDescent <= 0) d.winAscent = d.unitsPerEm * 0.9, d.winDescent = d.unitsPerEm * 0.2;
    cache.emplace(key, d);
    return d;
}

int Round(double v) { return int(std::lround(v)); }

FontMetrics ComputeMetrics(const DesignMetrics& d, LONG lfHeight, double xScale, double& em) {
    FontMetrics m;
    const double cellUnits = d.winAscent + d.winDescent;
    if (lfHeight < 0) {
        em = std::min<double>(-double(lfHeight), 1000.0);
        const double scale = em / d.unitsPerEm;
        m.ascent = int(std::ceil(d.winAscent * scale - 1e-6));
        m.descent = int(std::ceil(d.winDescent * scale - 1e-6));
    } else {
        // A positive height, and the default, name the cell: ascent plus descent.
        const double cell = std::min<double>(lfHeight == 0 ? 13.0 : double(lfHeight), 1000.0);
        em = cell * d.unitsPerEm / cellUnits;
        m.ascent = Round(cell * d.winAscent / cellUnits);
        m.descent = int(cell) - m.ascent;
    }
    em = std::max(em, 1.0);
    const double scale = em / d.unitsPerEm;
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - Round(em));
    m.aveCharWidth = d.avgWidth > 0 ? Round(d.avgWidth * scale * xScale) : Round(em * xScale / 2);
    m.maxCharWidth = std::max(1, Round(d.maxAdvance * scale * xScale));
    m.underlineThickness = std::max(1, Round(d.underlineThickness * scale));
    m.underlineOffset = std::clamp(Round(-d.underlinePosition * scale), 1, std::max(1, m.descent - m.underlineThickness));
    m.strikeThickness = std::max(1, Round(d.strikeSize * scale));
    m.strikeOffset = std::max(1, Round(d.strikePosition * scale));
    return m;
}

// Decodes one code point of valid UTF-8 at `i`, advancing `i`.
std::uint32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int n = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    if (i + std::size_t(n) > s.size()) n = int(s.size() - i);
    std::uint32_t cp = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(std::max(n, 1));
    return cp;
}

}  // namespace

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    auto cont = [&](std::size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = 0;
        if (b < 0x80) n = 1;
        else if (b >= 0xC2 && b <= 0xDF) n = cont(i + 1) ? 2 : 0;
        else if (b >= 0xE0 && b <= 0xEF) {
            const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            const bool ok1 = (b == 0xE0) ? (b1 >= 0xA0 && b1 <= 0xBF) : (b == 0xED) ? (b1 >= 0x80 && b1 <= 0x9F) : cont(i + 1);
            n = ok1 && cont(i + 2) ? 3 : 0;
        } else if (b >= 0xF0 && b <= 0xF4) {
            const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            const bool ok1 = (b == 0xF0) ? (b1 >= 0x90 && b1 <= 0xBF) : (b == 0xF4) ? (b1 >= 0x80 && b1 <= 0x8F) : cont(i + 1);
            n = ok1 && cont(i + 2) && cont(i + 3) ? 4 : 0;
        }
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, std::size_t(n)));
            i += std::size_t(n);
        }
    }
    return out;
}

FontFace::FontFace(std::shared_ptr<FaceFile> primary, std::string family, FontMetrics metrics, std::string request,
                   int weight, bool italic, long em26)
    : primary_(std::move(primary)), family_(std::move(family)), metrics_(metrics), request_(std::move(request)),
      weight_(weight), italic_(italic), em26_(em26) {}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Resolve(const LOGFONT& lf) {
    static auto& cache = *new std::map<std::string, std::shared_ptr<FontFace>>;
    char face[LF_FACESIZE] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE - 1);
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    const bool bold = weight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    const std::string key = Lower(face) + "|" + std::to_string(lf.lfHeight) + "|" + std::to_string(weight) + "|" +
                            (italic ? "i" : "") + "|" + std::to_string(lf.lfPitchAndFamily);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 128) std::erase_if(cache, [](const auto& e) { return e.second.use_count() == 1; });

    const Substitute substitute = SubstituteFamily(face, lf.lfPitchAndFamily);
    const std::string& request = substitute.family;
    FcPattern* pattern = StylePattern(request, weight, italic);
    std::optional<Match> match = MatchPattern(pattern);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    const DesignMetrics design = ReadDesignMetrics(*match);
    double em = 0;
    FontMetrics metrics = ComputeMetrics(design, lf.lfHeight, substitute.xScale, em);
    metrics.weight = weight;
    metrics.italic = italic;
    const long em26 = std::max(64L, long(std::lround(em * 64)));
    // Styles the face itself lacks are made up: bolder outlines, a slant.
    const bool embolden = bold && match->weight < FC_WEIGHT_DEMIBOLD;
    const bool oblique = italic && match->slant == FC_SLANT_ROMAN;
    std::shared_ptr<FaceFile> file = FaceFile::Open(*match, em26, embolden, oblique, substitute.xScale);
    if (!file) return nullptr;
    auto font = std::make_shared<FontFace>(file, match->family, metrics, request, weight, italic, em26);
    cache.emplace(key, font);
    return font;
}

FaceFile* FontFace::FaceFor(std::uint32_t codepoint) {
    if (codepoint < 0x20 || primary_->Has(codepoint)) return primary_.get();
    auto it = fallback_.find(codepoint);
    if (it == fallback_.end()) {
        std::shared_ptr<FaceFile> file;
        FcPattern* pattern = StylePattern("", weight_, italic_);
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
        if (std::optional<Match> m = MatchPattern(pattern)) {
            std::shared_ptr<FaceFile> candidate = FaceFile::Open(*m, em26_, false, false, primary_->xScale);
            if (candidate && candidate->Has(codepoint)) file = candidate;
        }
        FcPatternDestroy(pattern);
        it = fallback_.emplace(codepoint, file).first;
    }
    return it->second ? it->second.get() : primary_.get();
}

ShapedText FontFace::Shape(std::string_view text) {
    // Only short texts are kept, and the whole store is dropped when it is full, so it stays small.
    constexpr std::size_t kLongestKept = 256, kMostKept = 1024;
    const bool keep = text.size() <= kLongestKept;
    if (keep) {
        const auto it = shaped_.find(std::string(text));
        if (it != shaped_.end()) return it->second;
    }
    ShapedText out;
    if (text.empty()) return out;
    long pen26 = 0;
    auto toPixels = [](long v26) { return int(std::floor((double(v26) + 32.0) / 64.0)); };
    hb_buffer_t* buffer = hb_buffer_create();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t runStart = i;
        std::size_t next = i;
        FaceFile* face = FaceFor(Decode(text, next));
        i = next;
        while (i < text.size()) {
            std::size_t j = i;
            if (FaceFor(Decode(text, j)) != face) break;
            i = j;
        }
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, text.data(), int(text.size()), unsigned(runStart), int(i - runStart));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned k = 0; k < count; ++k) {
            PlacedGlyph g;
            g.face = face;
            g.glyph = infos[k].codepoint;
            g.cluster = infos[k].cluster;
            g.x = toPixels(pen26 + positions[k].x_offset);
            g.y = -toPixels(positions[k].y_offset);
            const long advance = positions[k].x_advance + face->boldExtra26;
            g.advance = toPixels(pen26 + advance) - toPixels(pen26);
            pen26 += advance;
            out.glyphs.push_back(g);
        }
    }
    hb_buffer_destroy(buffer);
    out.width = toPixels(pen26);
    if (keep) {
        if (shaped_.size() >= kMostKept) shaped_.clear();
        shaped_.emplace(std::string(text), out);
    }
    return out;
}

const RenderedGlyph& FontFace::Render(const PlacedGlyph& placed) {
    FaceFile& f = *placed.face;
    if (auto it = f.glyphs.find(placed.glyph); it != f.glyphs.end()) return it->second;
    if (f.glyphs.size() > 4096) f.glyphs.clear();
    RenderedGlyph out;
    if (FT_Load_Glyph(f.face, placed.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = f.face->glyph;
        if (f.embolden) FT_GlyphSlot_Embolden(slot);
        if (f.oblique) FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            out.width = int(bm.width);
            out.height = int(bm.rows);
            out.left = slot->bitmap_left;
            out.top = slot->bitmap_top;
            out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
            for (int y = 0; y < out.height; ++y) {
                const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                for (int x = 0; x < out.width; ++x) {
                    std::uint8_t v = 0;
                    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) v = row[x];
                    else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) v = (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                    out.coverage[std::size_t(y) * out.width + x] = v;
                }
            }
        }
    }
    return f.glyphs.emplace(placed.glyph, std::move(out)).first->second;
}

std::vector<std::string> InstalledFamilies() {
    static const std::vector<std::string> families = [] {
        std::set<std::string> names;
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        if (FcFontSet* set = FcFontList(Config(), pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* family = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                    names.insert(reinterpret_cast<const char*>(family));
            }
            FcFontSetDestroy(set);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return std::vector<std::string>(names.begin(), names.end());
    }();
    return families;
}

}  // namespace gdi::detail
