/*
 * Turns a LOGFONT into a shared FontFace. The face name goes through a substitution table,
 * fontconfig picks an installed file, FreeType gives its design metrics, and these are scaled to
 * pixels before the FaceFile is opened. Finished faces sit in a process-wide map behind a
 * one-entry shortcut for the last request, and design metrics are kept per file. Once a face
 * exists, it decides character by character which file draws the text, remembering the fallbacks
 * it finds, while shaping builds on those answers. Repair of malformed UTF-8 and the list of
 * installed families stand apart from that path.
 */
#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/gdi/face_file.h"
#include "platform/gdi/glyph_mask.h"

namespace gdi::detail {

namespace {

// Loaded on first use, so fonts installed while the program runs are not seen.
FcConfig* Config() {
    // A configuration of our own, kept for the program's life.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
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

// The table is tried first, without regard to case: "Tahoma" gives Liberation Sans at full width,
// "MS Shell Dlg" the same family at 0.9. A name not in the table is passed on as given, for
// fontconfig to match. Only an empty name is decided by the pitch and family bits.
Substitute SubstituteFamily(std::string_view requested, BYTE pitchAndFamily) {
    static const std::map<std::string, Substitute> table = {
        {"ms sans serif", {"Liberation Sans", kDialogFaceXScale}},
        {"ms shell dlg", {"Liberation Sans", kDialogFaceXScale}},
        {"ms shell dlg 2", {"Liberation Sans", kDialogFaceXScale}},
        {"microsoft sans serif", {"Liberation Sans", kDialogFaceXScale}},
        {"arial", {"Liberation Sans"}},
        {"helvetica", {"Liberation Sans"}},
        {"tahoma", {"Liberation Sans"}},
        {"verdana", {"DejaVu Sans"}},
        {"segoe ui", {"Liberation Sans"}},
        {"system", {"Liberation Sans"}},
        {"times new roman", {"Liberation Serif"}},
        {"times", {"Liberation Serif"}},
        {"ms serif", {"Liberation Serif"}},
        {"georgia", {"Liberation Serif"}},
        {"courier new", {"Liberation Mono"}},
        {"courier", {"Liberation Mono"}},
        {"fixedsys", {"Liberation Mono"}},
        {"terminal", {"Liberation Mono"}},
        {"lucida console", {"Liberation Mono"}},
        {"consolas", {"Liberation Mono"}},
    };
    const std::string key = Lower(requested);
    if (auto it = table.find(key); it != table.end()) return it->second;
    if (!key.empty()) return {std::string(requested)};
    // The family is in the high four bits and the pitch in the low two. Roman is tested first, so
    // a fixed-pitch roman request still gets the serif face.
    const BYTE family = pitchAndFamily & 0xF0;
    if (family == FF_ROMAN) return {"Liberation Serif"};
    if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH) return {"Liberation Mono"};
    return {"Liberation Sans"};
}

using Match = FaceMatch;

// Fontconfig needs both substitution steps done before it matches, and they change the caller's
// pattern in place. The caller still owns that pattern and destroys it. The result is empty when
// nothing matches or the match names no file.
std::optional<Match> MatchPattern(FcPattern* pattern) {
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(Config(), pattern, &result);
    if (!found) return std::nullopt;
    Match m;
    // A lookup that fails leaves its variable alone, so a font without a weight or slant counts as
    // regular and upright.
    m.weight = FC_WEIGHT_REGULAR;
    m.slant = FC_SLANT_ROMAN;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) != FcResultMatch) {
        FcPatternDestroy(found);
        return std::nullopt;
    }
    // The strings belong to the found pattern, so they are copied out before it is destroyed.
    m.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
        m.family = reinterpret_cast<const char*>(family);
    FcPatternGetInteger(found, FC_INDEX, 0, &m.index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &m.slant);
    FcPatternDestroy(found);
    return m;
}

// The caller destroys the pattern returned. Weights come in on the 1 to 1000 scale and are
// converted, 400 becoming fontconfig's 80 and 700 its 200. An empty family is left out, so that
// the choice rests on style and on what the caller adds.
FcPattern* StylePattern(const std::string& family, int weight, bool italic) {
    FcPattern* p = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    return p;
}

// Lengths in font units, not pixels. Descent is positive downward, but the underline position is
// negative below the baseline, as FreeType gives it. The defaults stand when the file cannot be
// opened.
struct DesignMetrics {
    double unitsPerEm = 2048;
    double winAscent = 1854, winDescent = 434;
    double avgWidth = 0, maxAdvance = 0;
    double underlinePosition = -217, underlineThickness = 150;
    double strikePosition = 530, strikeSize = 102;
};

// Results are kept by file and face index, because one collection file can hold several faces. A
// file that fails to open has its defaults kept too and is not tried again. The FreeType face is
// opened only for reading the numbers and closed at once.
DesignMetrics ReadDesignMetrics(const Match& m) {
    static auto& cache = *new std::map<std::string, DesignMetrics>;
    const std::string key = m.file + "#" + std::to_string(m.index);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    DesignMetrics d;
    FT_Face face = nullptr;
    if (FT_New_Face(FreeTypeLibrary(), m.file.c_str(), m.index, &face) == 0) {
        if (face->units_per_EM > 0) d.unitsPerEm = face->units_per_EM;
        d.winAscent = face->ascender;
        // FreeType's descender is negative below the baseline; the sign is turned so that ascent
        // and descent add up to the cell.
        d.winDescent = -face->descender;
        d.maxAdvance = face->max_advance_width;
        d.underlinePosition = face->underline_position;
        d.underlineThickness = face->underline_thickness;
        d.strikePosition = d.unitsPerEm * 0.26;
        d.strikeSize = d.underlineThickness;
        // FreeType marks a missing OS/2 table with version 0xFFFF. Without the table, the values
        // set above stay, and avgWidth stays 0, which ComputeMetrics takes as unknown.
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
    // ComputeMetrics divides by this sum, so it must be above zero.
    if (d.winAscent + d.winDescent <= 0) d.winAscent = d.unitsPerEm * 0.9, d.winDescent = d.unitsPerEm * 0.2;
    cache.emplace(key, d);
    return d;
}

int Round(double v) { return int(std::lround(v)); }

// A negative height names the em, and a positive one the whole cell. With the default design
// values, -11 gives an ascent of 9.96 rounded up to 10 and a descent of 2.33 rounded up to 3:
// height 13, internal leading 2. Height 13 instead gives an em of 11.64, ascent 11 and descent 2.
// The em goes back through `em`, because the caller must open the file at that size.
FontMetrics ComputeMetrics(const DesignMetrics& d, LONG lfHeight, double xScale, double& em) {
    FontMetrics m;
    const double cellUnits = d.winAscent + d.winDescent;
    if (lfHeight < 0) {
        em = std::min<double>(-double(lfHeight), 1000.0);
        const double scale = em / d.unitsPerEm;
        // The small subtraction keeps a product that rounding error puts just above a whole number
        // from gaining a pixel.
        m.ascent = int(std::ceil(d.winAscent * scale - 1e-6));
        m.descent = int(std::ceil(d.winDescent * scale - 1e-6));
    } else {
        // A positive height, and the default, name the cell: ascent plus descent.
        const double cell = std::min<double>(lfHeight == 0 ? 13.0 : double(lfHeight), 1000.0);
        em = cell * d.unitsPerEm / cellUnits;
        m.ascent = Round(cell * d.winAscent / cellUnits);
        // Taken as the remainder, not rounded by itself, so that ascent and descent add up to
        // exactly the cell asked for.
        m.descent = int(cell) - m.ascent;
    }
    em = std::max(em, 1.0);
    const double scale = em / d.unitsPerEm;
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(0, m.height - Round(em));
    m.aveCharWidth = d.avgWidth > 0 ? Round(d.avgWidth * scale * xScale) : Round(em * xScale / 2);
    m.maxCharWidth = std::max(1, Round(d.maxAdvance * scale * xScale));
    m.underlineThickness = std::max(1, Round(d.underlineThickness * scale));
    // The underline starts at least one pixel below the baseline and, where the descent has room,
    // ends within it. The inner max keeps the upper bound from falling below 1, since clamp needs
    // its bounds in order.
    m.underlineOffset =
        std::clamp(Round(-d.underlinePosition * scale), 1, std::max(1, m.descent - m.underlineThickness));
    m.strikeThickness = std::max(1, Round(d.strikeSize * scale));
    m.strikeOffset = std::max(1, Round(d.strikePosition * scale));
    return m;
}

}  // namespace

std::string SanitizeUtf8(std::string_view s, std::vector<std::size_t>* cleanOffsets) {
    // Plain ASCII, as most captions are, is well-formed as it stands.
    if (!cleanOffsets && std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    if (cleanOffsets) cleanOffsets->clear();
    std::size_t i = 0;
    // False past the end of the text, so a sequence cut short there counts as malformed.
    auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Length of the well-formed sequence starting here, or 0 when the byte starts none.
        int n = 0;
        if (b < 0x80) n = 1;
        else if (b >= 0xC2 && b <= 0xDF) n = cont(i + 1) ? 2 : 0;
        else if (b >= 0xE0 && b <= 0xEF) {
            const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would encode a surrogate.
            const bool ok1 = (b == 0xE0)   ? (b1 >= 0xA0 && b1 <= 0xBF)
                             : (b == 0xED) ? (b1 >= 0x80 && b1 <= 0x9F)
                                           : cont(i + 1);
            n = ok1 && cont(i + 2) ? 3 : 0;
        } else if (b >= 0xF0 && b <= 0xF4) {
            const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
            // U+10FFFF.
            const bool ok1 = (b == 0xF0)   ? (b1 >= 0x90 && b1 <= 0xBF)
                             : (b == 0xF4) ? (b1 >= 0x80 && b1 <= 0x8F)
                                           : cont(i + 1);
            n = ok1 && cont(i + 2) && cont(i + 3) ? 4 : 0;
        }
        // A malformed byte maps to the last of the three bytes that replace it. For the bytes 41
        // FF 42 the result is 41 EF BF BD 42 and the offsets are 0, 3, 4.
        if (cleanOffsets) {
            for (int k = 0; k < std::max(n, 1); ++k)
                cleanOffsets->push_back(n == 0 ? out.size() + 2 : out.size() + std::size_t(k));
        }
        // Only one byte is skipped, since the next may start a good sequence: E2 82 41 becomes two
        // replacement characters and then "A".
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
    : primary_(std::move(primary)),
      family_(std::move(family)),
      metrics_(metrics),
      request_(std::move(request)),
      weight_(weight),
      italic_(italic),
      em26_(em26) {}

FontFace::~FontFace() = default;

namespace {

// What tells the faces of logical fonts apart; a paint that creates its font anew finds its face by it without
// building a string.
struct FaceKey {
    std::array<char, LF_FACESIZE> name{};  // in lower case, as face names are matched without case
    LONG height = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    BYTE pitchAndFamily = 0;
    bool operator<(const FaceKey& other) const {
        // The whole array is compared, so the bytes after the name must stay zero for equal names
        // to match.
        if (const int byName = std::memcmp(name.data(), other.name.data(), name.size())) return byName < 0;
        return std::tie(height, weight, italic, pitchAndFamily) <
               std::tie(other.height, other.weight, other.italic, other.pitchAndFamily);
    }
};

// The face of a logical font, from those made before when one fits.
std::shared_ptr<FontFace> FindOrMakeFace(const LOGFONT& lf) {
    static auto& cache = *new std::map<FaceKey, std::shared_ptr<FontFace>>;
    char face[LF_FACESIZE] = {};
    // The last byte is left zero, so the name is terminated even when the LOGFONT fills its array.
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE - 1);
    // Done before the key is built, so weights 0 and 400 find the same face.
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    const bool bold = weight >= FW_SEMIBOLD;
    const bool italic = lf.lfItalic != 0;
    FaceKey key;
    // Names are matched without case in ASCII, as the C library's tolower does in the program's locale.
    for (std::size_t i = 0; i < LF_FACESIZE && face[i] != '\0'; ++i)
        key.name[i] = face[i] >= 'A' && face[i] <= 'Z' ? char(face[i] - 'A' + 'a') : face[i];
    key.height = lf.lfHeight;
    key.weight = weight;
    key.italic = italic;
    key.pitchAndFamily = lf.lfPitchAndFamily;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A count of 1 means that only this map holds the face. Faces in use elsewhere stay, so the
    // map can grow past 128.
    if (cache.size() > 128) std::erase_if(cache, [](const auto& e) { return e.second.use_count() == 1; });

    const Substitute substitute = SubstituteFamily(face, lf.lfPitchAndFamily);
    const std::string& request = substitute.family;
    FcPattern* pattern = StylePattern(request, weight, italic);
    std::optional<Match> match = MatchPattern(pattern);
    FcPatternDestroy(pattern);
    // Failures are not kept, so the same request searches again next time.
    if (!match) return nullptr;
    const DesignMetrics design = ReadDesignMetrics(*match);
    double em = 0;
    FontMetrics metrics = ComputeMetrics(design, lf.lfHeight, substitute.xScale, em);
    metrics.weight = weight;
    metrics.italic = italic;
    // The em in 26.6 fixed point, 64 to the pixel: 11 pixels are 704.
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

}  // namespace

std::shared_ptr<FontFace> FontFace::Resolve(const LOGFONT& lf) {
    // The font asked for last, by its logical font byte for byte: a control that makes its caption's font anew
    // at every paint asks for the same one each time.
    static auto& lastAsked = *new LOGFONT{};
    static auto& lastFace = *new std::shared_ptr<FontFace>;
    // Stray bytes after the name's terminator only miss this shortcut; the map lookup ignores
    // them. A null last face does not count as a hit, so a failed request is tried again.
    if (lastFace && std::memcmp(&lastAsked, &lf, sizeof(LOGFONT)) == 0) return lastFace;
    std::shared_ptr<FontFace> face = FindOrMakeFace(lf);
    lastAsked = lf;
    lastFace = face;
    return face;
}

namespace {

// Characters that belong with the one before them: combining marks, joiners, variation selectors, emoji
// modifiers and tags. They stay in its face when it has them, so that a sequence shapes as one.
bool ContinuesCluster(char32_t c) {
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
        (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F))
        return true;
    // Other marks are known by category, such as the combining acute U+0301, a non-spacing mark.
    const hb_unicode_general_category_t category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Characters shown as colour pictures by default: they come from a colour face when one is installed.
bool PrefersColor(char32_t c) {
    return (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F680 && c <= 0x1F6FF) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x1FA70 && c <= 0x1FAFF);
}

}  // namespace

// The pointer is borrowed from this font. Control characters get the primary face without a
// search. When no face has the character the primary is still returned, so callers get a face and
// the character shows as its missing glyph.
FaceFile* FontFace::FaceFor(char32_t codepoint, FaceFile* previous) {
    if (previous && ContinuesCluster(codepoint) && previous->Has(codepoint)) return previous;
    if (codepoint < 0x20) return primary_.get();
    if (!PrefersColor(codepoint) && primary_->Has(codepoint)) return primary_.get();
    FaceFile* fallback = FallbackFor(codepoint);
    return fallback ? fallback : primary_.get();
}

// A face that has the character, from fontconfig (a colour one first for emoji); null when none has it.
FaceFile* FontFace::FallbackFor(char32_t codepoint) {
    // Misses are kept as null pointers, so a character no font has is searched for once per face.
    auto it = fallback_.find(codepoint);
    if (it != fallback_.end()) return it->second.get();
    std::shared_ptr<FaceFile> file;
    // Emoji get a colour pass first, then an ordinary one if that finds nothing; other characters
    // go straight to the second.
    for (const bool color : {true, false}) {
        if (color && !PrefersColor(codepoint)) continue;
        FcPattern* pattern = StylePattern("", weight_, italic_);
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, FcChar32(codepoint));
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // The pattern holds its own reference to the set, so ours can be dropped here.
        FcCharSetDestroy(chars);
        if (color) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
        if (std::optional<Match> m = MatchPattern(pattern)) {
            // Opened at the primary's em and horizontal scale so that mixed text keeps one size,
            // with no made-up bold or slant.
            std::shared_ptr<FaceFile> candidate = FaceFile::Open(*m, em26_, false, false, primary_->xScale);
            // Fontconfig returns its nearest match even when that lacks the character, so the file
            // itself is asked.
            if (candidate && candidate->Has(codepoint)) file = candidate;
        }
        FcPatternDestroy(pattern);
        if (file) break;
    }
    // The map's shared pointer keeps the file alive for the raw pointers that placed glyphs carry.
    return fallback_.emplace(codepoint, file).first->second.get();
}

std::vector<std::string> InstalledFamilies() {
    static const std::vector<std::string> families = [] {
        // The set both sorts the names and drops the repeats that come from a family's several
        // styles.
        std::set<std::string> names;
        // An empty pattern matches all fonts, and the object set limits what is returned to the
        // family name.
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
