// Text output: DrawText, TextOut, ExtTextOut and the measuring calls. Text is UTF-8; bad bytes show as
// U+FFFD. Lines are broken in logical order, then each is shaped in visual order and drawn as one picture
// blended in the text colour over what lies below.
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/font_face.h"
#include "platform/gdi/glyph_mask.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text_segments.h"

using namespace gdi::detail;

namespace {

FontFace* FaceOf(DeviceContext& dc) {
    Font* font = GetFont(dc.state.font);
    if (!font) font = GetFont(StockFont());
    if (!font) return nullptr;
    if (!font->face) font->face = FontFace::Resolve(font->logFont);
    return font->face.get();
}

const LOGFONT* LogFontOf(DeviceContext& dc) {
    Font* font = GetFont(dc.state.font);
    if (!font) font = GetFont(StockFont());
    return font ? &font->logFont : nullptr;
}

std::string_view TextOf(LPCTSTR text, int count) {
    if (!text) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, std::size_t(count));
}

void FillLimited(DeviceContext& dc, RECT rc, const RECT& limit, COLORREF color) {
    rc = ToDevice(dc, rc);
    if (IntersectRect(&rc, &rc, &limit)) FillDeviceRect(dc, rc, color);
}

struct Decorations {
    bool underline = false;
    bool strikeOut = false;
    int mnemonic = -1;         // byte offset of the character to underline, -1 for none
    bool rightToLeft = false;  // the paragraph reads from right to left
};

// The glyphs of the cluster that holds byte `offset`, wherever the line's order put them.
void ClusterSpan(const ShapedText& shaped, int offset, int& left, int& right) {
    int cluster = -1;
    for (const PlacedGlyph& g : shaped.glyphs)
        if (int(g.cluster) <= offset) cluster = std::max(cluster, int(g.cluster));
    left = INT_MAX, right = INT_MIN;
    for (const PlacedGlyph& g : shaped.glyphs)
        if (int(g.cluster) == cluster) left = std::min(left, g.x), right = std::max(right, g.x + g.advance);
}

// One shaped line of text at (x, top): background, glyphs, underline, strike-out and the mnemonic underline.
void PaintLine(DeviceContext& dc, const FontFace& face, const ShapedText& shaped, int x, int top,
               const Decorations& deco, const RECT& limit) {
    const FontMetrics& m = face.Metrics();
    if (dc.state.bkMode == OPAQUE)
        FillLimited(dc, RECT{x, top, x + shaped.width, top + m.height}, limit, dc.state.bkColor);
    const int baseline = top + m.ascent;
    const COLORREF color = dc.state.textColor;
    DrawShapedLine(dc, shaped, x, baseline, color, limit);
    const int underTop = baseline + m.underlineOffset;
    if (deco.underline)
        FillLimited(dc, RECT{x, underTop, x + shaped.width, underTop + m.underlineThickness}, limit, color);
    if (deco.strikeOut) {
        const int strikeTop = baseline - m.strikeOffset;
        FillLimited(dc, RECT{x, strikeTop, x + shaped.width, strikeTop + m.strikeThickness}, limit, color);
    }
    if (deco.mnemonic >= 0 && !deco.underline) {
        int left = 0, right = 0;
        ClusterSpan(shaped, deco.mnemonic, left, right);
        if (left < right) FillLimited(dc, RECT{x + left, underTop, x + right, underTop + 1}, limit, color);
    }
}

// Removes mnemonic prefixes: "&x" marks x, "&&" stands for one "&". Returns the marked byte offset or -1.
int StripPrefixes(std::string& text) {
    if (text.find('&') == std::string::npos) return -1;
    std::string out;
    out.reserve(text.size());
    int mark = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            ++i;
            continue;
        }
        if (i + 1 < text.size()) mark = int(out.size());
    }
    text = std::move(out);
    return mark;
}

// Tabs become spaces up to the next stop every eight characters; a marked offset moves with the text.
void ExpandTabs(std::string& text, int& mark) {
    std::string out;
    int column = 0;
    const int markWas = mark;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (int(i) == markWas) mark = int(out.size());
        if (c == '\t') {
            const int spaces = 8 - column % 8;
            out.append(std::size_t(spaces), ' ');
            column += spaces;
            continue;
        }
        out += c;
        if (c == '\n') column = 0;
        else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    text = std::move(out);
}

struct Line {
    std::size_t start = 0;
    std::size_t length = 0;
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Logical widths: the advance of every glyph whose character comes before byte `end` of the line.
int WidthBefore(const ShapedText& shaped, std::size_t end) {
    int width = 0;
    for (const PlacedGlyph& g : shaped.glyphs)
        if (g.cluster < end) width += g.advance;
    return width;
}

// The end of the longest run of whole characters from the line's start that fits `width`; at least one.
std::size_t CutToFit(FontFace& face, std::string_view text, int width, bool rightToLeft) {
    const std::shared_ptr<const ShapedText> shaped = face.Shape(text, rightToLeft);
    const std::vector<std::size_t> clusters = gdi::GraphemeBoundaries(text);
    std::size_t cut = clusters.size() > 1 ? clusters[1] : text.size();
    for (std::size_t k = 2; k < clusters.size() && WidthBefore(*shaped, clusters[k]) <= width; ++k) cut = clusters[k];
    return cut;
}

// Greedy wrapping of one paragraph [start, end) at the Unicode line-break opportunities: a line ends before
// the piece that would overflow, its trailing spaces left out; a piece wider than a line on its own is cut
// between characters.
void WrapParagraph(FontFace& face, const std::string& text, std::size_t start, std::size_t end, int width,
                   bool rightToLeft, std::vector<Line>& lines) {
    const std::string_view paragraph = std::string_view(text).substr(start, end - start);
    const std::vector<gdi::LineBreak> breaks = gdi::LineBreakOpportunities(paragraph);
    std::size_t lineStart = start;
    std::size_t next = 0;  // the first opportunity after lineStart
    while (true) {
        while (lineStart < end && IsSpace(text[lineStart]) && lineStart != start) ++lineStart;
        while (next < breaks.size() && start + breaks[next].offset <= lineStart) ++next;
        std::size_t lineEnd = lineStart;  // end of the last piece that fits
        for (; next < breaks.size(); ++next) {
            std::size_t pieceEnd = start + breaks[next].offset;
            while (pieceEnd > lineStart && IsSpace(text[pieceEnd - 1])) --pieceEnd;
            const std::string_view candidate = std::string_view(text).substr(lineStart, pieceEnd - lineStart);
            if (candidate.empty()) continue;
            if (face.Shape(candidate, rightToLeft)->width > width) {
                // Without room for a single character the piece stays whole.
                if (lineEnd == lineStart)
                    lineEnd = width > 0 ? lineStart + CutToFit(face, candidate, width, rightToLeft) : pieceEnd;
                break;
            }
            lineEnd = std::max(pieceEnd, lineEnd);
            if (breaks[next].mandatory) break;
        }
        lines.push_back(Line{lineStart, lineEnd - lineStart});
        if (lineEnd >= end) return;
        lineStart = lineEnd;
        while (lineStart < end && IsSpace(text[lineStart])) ++lineStart;
        if (lineStart >= end) return;
    }
}

// Cuts a line down to what fits with "..." after it, at a character boundary.
std::string WithEllipsis(FontFace& face, const std::string& text, int width, bool rightToLeft) {
    const std::shared_ptr<const ShapedText> shaped = face.Shape(text, rightToLeft);
    if (shaped->width <= width) return text;
    const int room = width - face.Shape("...")->width;
    std::map<std::uint32_t, int> advances;  // by cluster, in logical order
    for (const PlacedGlyph& g : shaped->glyphs) advances[g.cluster] += g.advance;
    std::size_t cut = text.size();
    int pen = 0;
    for (const auto& [cluster, advance] : advances) {
        if (pen + advance > room) {
            cut = cluster;
            break;
        }
        pen += advance;
    }
    return text.substr(0, cut) + "...";
}

// For every byte of the line, where the caret goes after the character that holds it: the trailing edge of
// its cluster as drawn (the right edge in a left-to-right run, the left edge in a right-to-left one), shared
// out by bytes among the characters of a cluster of several.
std::vector<int> TrailingEdges(const ShapedText& shaped, std::string_view text) {
    struct Extent {
        int left = INT_MAX, right = INT_MIN;
        bool rightToLeft = false;
    };
    std::map<std::uint32_t, Extent> clusters;
    for (const PlacedGlyph& g : shaped.glyphs) {
        Extent& e = clusters[g.cluster];
        e.left = std::min(e.left, g.x);
        e.right = std::max(e.right, g.x + g.advance);
        e.rightToLeft = g.rightToLeft;
    }
    std::vector<int> edges(text.size(), 0);
    for (auto it = clusters.begin(); it != clusters.end(); ++it) {
        const std::size_t first = std::min<std::size_t>(it->first, text.size());
        const auto after = std::next(it);
        const std::size_t last =
            after == clusters.end() ? text.size() : std::min<std::size_t>(after->first, text.size());
        const Extent& e = it->second;
        const long long span = (long long)e.right - e.left, bytes = (long long)(last - first);
        for (std::size_t i = first; i < last; ++i) {
            const long long part = span * (long long)(i - first + 1) / std::max(1LL, bytes);
            edges[i] = int(e.rightToLeft ? e.right - part : e.left + part);
        }
    }
    return edges;
}

// Text is laid out in a copy of the caller's rectangle held within this reach: no surface comes near it, so
// the picture is the same, and the layout arithmetic stays inside an int however far the rectangle reaches.
constexpr LONG kReach = 1 << 29;
constexpr UINT kEllipses = DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;
RECT WithinReach(const RECT& rc) {
    auto near = [](LONG v) { return std::clamp<LONG>(v, -kReach, kReach); };
    return RECT{near(rc.left), near(rc.top), near(rc.right), near(rc.bottom)};
}

// DrawText's layout of a text: prefixes and tabs dealt with, lines broken, each line shaped as it is shown.
LaidOutText LayOut(FontFace& face, std::string_view raw, UINT format, int width) {
    LaidOutText out;
    std::string text = SanitizeUtf8(raw);
    if (!(format & DT_NOPREFIX)) {
        const int mark = StripPrefixes(text);
        if (!(format & DT_HIDEPREFIX)) out.mnemonic = mark;
    }
    if (format & DT_EXPANDTABS) ExpandTabs(text, out.mnemonic);
    const bool rightToLeft = (format & DT_RTLREADING) != 0;
    out.empty = text.empty();

    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines.push_back(Line{0, text.size()});
    } else {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::size_t paragraphEnd = end;
            if (paragraphEnd > start && text[paragraphEnd - 1] == '\r') --paragraphEnd;
            if (format & DT_WORDBREAK) WrapParagraph(face, text, start, paragraphEnd, width, rightToLeft, lines);
            else lines.push_back(Line{start, paragraphEnd - start});
            if (end == text.size()) break;
            start = end + 1;
        }
    }

    out.lines.reserve(lines.size());
    for (const Line& line : lines) {
        const std::string_view s = std::string_view(text).substr(line.start, line.length);
        std::shared_ptr<const ShapedText> shaped =
            (format & kEllipses) ? face.Shape(WithEllipsis(face, std::string(s), width, rightToLeft), rightToLeft)
                                 : face.Shape(s, rightToLeft);
        out.widest = std::max(out.widest, shaped->width);
        out.lines.push_back(LaidOutText::Line{line.start, line.length, std::move(shaped)});
    }
    return out;
}

// The layout of a DrawText call, from those its face keeps when it has one: a caption drawn on every paint is
// laid out once. Only the format's layout flags count, and the width only where lines wrap or are cut; a long
// text is laid out into `fresh` and not kept.
const LaidOutText& LayoutOf(FontFace& face, std::string_view raw, UINT format, int width, LaidOutText& fresh) {
    constexpr std::size_t kLongestKept = 4096;
    format &= DT_SINGLELINE | DT_WORDBREAK | DT_NOPREFIX | DT_HIDEPREFIX | DT_EXPANDTABS | DT_RTLREADING | kEllipses;
    const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    if (!wraps && !(format & kEllipses)) width = 0;
    if (raw.size() > kLongestKept) return fresh = LayOut(face, raw, format, width);
    if (const LaidOutText* kept = face.FindLayout(raw, format, width)) return *kept;
    return face.KeepLayout(raw, format, width, LayOut(face, raw, format, width));
}

}  // namespace

int DrawText(HDC hdc, LPCTSTR rawText, int count, LPRECT callerRect, UINT format) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !callerRect) return 0;
    RECT layout = WithinReach(*callerRect);
    RECT* const rect = &layout;
    FontFace* face = FaceOf(*dc);
    const LOGFONT* lf = LogFontOf(*dc);
    if (!face || !lf) return 0;
    const FontMetrics& m = face->Metrics();
    const int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);

    const int rectWidth = rect->right - rect->left;
    LaidOutText fresh;
    const LaidOutText& laid = LayoutOf(*face, TextOf(rawText, count), format, rectWidth, fresh);
    Decorations deco;
    deco.underline = lf->lfUnderline != 0;
    deco.strikeOut = lf->lfStrikeOut != 0;
    deco.mnemonic = laid.mnemonic;
    deco.rightToLeft = (format & DT_RTLREADING) != 0;
    const bool single = format & DT_SINGLELINE;
    const int widest = laid.widest;
    const int total = int(laid.lines.size()) * lineHeight;

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + (laid.empty ? lineHeight : total);
        *callerRect = *rect;
        return laid.empty ? lineHeight : total;
    }
    if (laid.empty) return 0;

    int top = rect->top;
    if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;

    RECT limit{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
    if (!(format & DT_NOCLIP)) limit = ToDevice(*dc, *rect);

    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const LaidOutText::Line& line = laid.lines[i];
        const int w = line.shaped->width;
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rectWidth - w) / 2;
        else if (format & DT_RIGHT) x = rect->right - w;
        Decorations lineDeco = deco;
        const int mark = deco.mnemonic - int(line.start);
        lineDeco.mnemonic = (deco.mnemonic >= 0 && mark >= 0 && mark < int(line.length)) ? mark : -1;
        PaintLine(*dc, *face, *line.shaped, x, top + int(i) * lineHeight, lineDeco, limit);
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top + lineHeight - rect->top;
    return total;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCTSTR rawText, UINT count, const INT*) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    if ((options & ETO_OPAQUE) && rect) FillDeviceRect(*dc, ToDevice(*dc, *rect), dc->state.bkColor);
    if (!rawText || count == 0) return TRUE;
    FontFace* face = FaceOf(*dc);
    const LOGFONT* lf = LogFontOf(*dc);
    if (!face || !lf) return FALSE;
    RECT limit{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
    if ((options & ETO_CLIPPED) && rect) limit = ToDevice(*dc, *rect);
    Decorations deco;
    deco.underline = lf->lfUnderline != 0;
    deco.strikeOut = lf->lfStrikeOut != 0;
    deco.rightToLeft = (options & ETO_RTLREADING) != 0;
    const std::shared_ptr<const ShapedText> shaped =
        face->Shape(SanitizeUtf8(std::string_view(rawText, count)), deco.rightToLeft);
    PaintLine(*dc, *face, *shaped, x, y, deco, limit);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count) {
    if (!text) return FALSE;
    const std::string_view s = TextOf(text, count);
    return ExtTextOut(hdc, x, y, 0, nullptr, s.data(), UINT(s.size()), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, LPSIZE size) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !size || (!text && count != 0)) return FALSE;
    FontFace* face = FaceOf(*dc);
    if (!face) return FALSE;
    size->cx = face->Shape(SanitizeUtf8(TextOf(text, count < 0 ? 0 : count)))->width;
    size->cy = face->Metrics().height;
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCTSTR text, int count, int maxExtent, INT* fit, INT* dx, LPSIZE size) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !size || (!text && count > 0)) return FALSE;
    FontFace* face = FaceOf(*dc);
    if (!face) return FALSE;
    const std::string_view raw = TextOf(text, count < 0 ? 0 : count);
    // The caller's bytes are measured as drawn; bad bytes stand for U+FFFD, so positions are found in the
    // cleaned text and handed back per byte of the caller's.
    std::vector<std::size_t> cleanOffsets;
    const std::string clean = SanitizeUtf8(raw, &cleanOffsets);
    const std::shared_ptr<const ShapedText> shaped = face->Shape(clean);
    size->cx = shaped->width;
    size->cy = face->Metrics().height;
    const std::vector<int> edges = TrailingEdges(*shaped, clean);
    std::vector<int> perByte(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) perByte[i] = edges[cleanOffsets[i]];
    if (dx) std::copy(perByte.begin(), perByte.end(), dx);
    if (fit) {
        int n = 0;
        while (n < int(perByte.size()) && perByte[std::size_t(n)] <= maxExtent) ++n;
        *fit = n;
    }
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !tm) return FALSE;
    FontFace* face = FaceOf(*dc);
    if (!face) return FALSE;
    const FontMetrics& m = face->Metrics();
    const LOGFONT* lf = LogFontOf(*dc);
    *tm = TEXTMETRIC{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = m.externalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    tm->tmWeight = m.weight;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = m.italic ? 1 : 0;
    tm->tmUnderlined = lf && lf->lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf && lf->lfStrikeOut ? 1 : 0;
    tm->tmPitchAndFamily = TRUETYPE_FONTTYPE | VARIABLE_PITCH;
    tm->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

int GetTextFace(HDC hdc, int count, LPTSTR faceName) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return 0;
    FontFace* face = FaceOf(*dc);
    if (!face) return 0;
    const std::string& name = face->FamilyName();
    if (!faceName) return int(name.size()) + 1;
    if (count <= 0) return 0;
    const std::size_t n = std::min(name.size(), std::size_t(count - 1));
    std::memcpy(faceName, name.data(), n);
    faceName[n] = 0;
    return int(n);
}

int EnumFonts(HDC hdc, LPCTSTR faceName, FONTENUMPROC proc, LPARAM lParam) {
    if (!proc || (hdc && !DeviceContextOf(hdc))) return 0;
    const std::string wanted = faceName ? faceName : "";
    auto lower = [](std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    int result = 1;
    for (const std::string& family : InstalledFamilies()) {
        if (family.size() >= std::size_t(LF_FACESIZE)) continue;  // cannot be named in a LOGFONT
        if (!wanted.empty() && lower(family) != lower(wanted)) continue;
        LOGFONT lf{};
        lf.lfHeight = 16;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = VARIABLE_PITCH;
        std::memcpy(lf.lfFaceName, family.data(), family.size());
        TEXTMETRIC tm{};
        tm.tmHeight = 16;
        tm.tmAscent = 13;
        tm.tmDescent = 3;
        tm.tmWeight = FW_NORMAL;
        tm.tmPitchAndFamily = TRUETYPE_FONTTYPE | VARIABLE_PITCH;
        tm.tmCharSet = DEFAULT_CHARSET;
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, lParam);
        if (result == 0) break;
    }
    return result;
}
