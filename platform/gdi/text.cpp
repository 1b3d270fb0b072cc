// Text output: DrawText, TextOut, ExtTextOut and the measuring calls. Text is UTF-8; bad bytes show as
// U+FFFD. Glyph coverage is blended in the text colour over what lies below.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/font_face.h"
#include "platform/gdi/raster.h"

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

// Blends a shaped line with its baseline at `baseline`, starting at `x` (DC coordinates); nothing outside
// `limit` (bitmap coordinates) is touched.
void PaintGlyphs(DeviceContext& dc, FontFace& face, const ShapedText& shaped, int x, int baseline, COLORREF color,
                 const RECT& limit) {
    Bitmap& target = *TargetOf(dc);
    const int ox = x + dc.origin.x, oy = baseline + dc.origin.y;
    for (const PlacedGlyph& g : shaped.glyphs) {
        const RenderedGlyph& r = face.Render(g);
        if (r.width == 0 || r.height == 0) continue;
        const int gx = ox + g.x + r.left, gy = oy + g.y - r.top;
        RECT box{gx, gy, gx + r.width, gy + r.height};
        if (!IntersectRect(&box, &box, &limit)) continue;
        ForEachClipBox(dc, box, [&](const RECT& b) {
            for (LONG py = b.top; py < b.bottom; ++py) {
                const std::uint8_t* row = r.coverage.data() + std::size_t(py - gy) * r.width;
                for (LONG px = b.left; px < b.right; ++px) BlendPixel(target, px, py, color, row[px - gx]);
            }
        });
    }
}

void FillLimited(DeviceContext& dc, RECT rc, const RECT& limit, COLORREF color) {
    rc = ToDevice(dc, rc);
    if (IntersectRect(&rc, &rc, &limit)) FillDeviceRect(dc, rc, color);
}

struct Decorations {
    bool underline = false;
    bool strikeOut = false;
    int mnemonic = -1;  // byte offset of the character to underline, -1 for none
};

// One line of text at (x, top): background, glyphs, underline, strike-out and the mnemonic underline.
void PaintLine(DeviceContext& dc, FontFace& face, std::string_view text, int x, int top, const Decorations& deco,
               const RECT& limit) {
    const FontMetrics& m = face.Metrics();
    const ShapedText shaped = face.Shape(text);
    if (dc.state.bkMode == OPAQUE)
        FillLimited(dc, RECT{x, top, x + shaped.width, top + m.height}, limit, dc.state.bkColor);
    const int baseline = top + m.ascent;
    const COLORREF color = dc.state.textColor;
    PaintGlyphs(dc, face, shaped, x, baseline, color, limit);
    const int underTop = baseline + m.underlineOffset;
    if (deco.underline)
        FillLimited(dc, RECT{x, underTop, x + shaped.width, underTop + m.underlineThickness}, limit, color);
    if (deco.strikeOut) {
        const int strikeTop = baseline - m.strikeOffset;
        FillLimited(dc, RECT{x, strikeTop, x + shaped.width, strikeTop + m.strikeThickness}, limit, color);
    }
    if (deco.mnemonic >= 0 && !deco.underline) {
        int left = INT32_MAX, right = INT32_MIN;
        for (const PlacedGlyph& g : shaped.glyphs)
            if (int(g.cluster) == deco.mnemonic) left = std::min(left, g.x), right = std::max(right, g.x + g.advance);
        if (left < right) FillLimited(dc, RECT{x + left, underTop, x + right, underTop + 1}, limit, color);
    }
}

// Removes mnemonic prefixes: "&x" marks x, "&&" stands for one "&". Returns the marked byte offset or -1.
int StripPrefixes(std::string& text) {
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

// Greedy word wrapping of one paragraph [start, end): a line ends before the word that would overflow;
// a single word wider than the line stays whole.
void WrapParagraph(FontFace& face, const std::string& text, std::size_t start, std::size_t end, int width,
                   std::vector<Line>& lines) {
    std::size_t lineStart = start;
    while (true) {
        while (lineStart < end && IsSpace(text[lineStart]) && lineStart != start) ++lineStart;
        std::size_t lineEnd = lineStart;  // end of the last word that fits
        std::size_t pos = lineStart;
        while (pos < end) {
            std::size_t wordEnd = pos;
            while (wordEnd < end && IsSpace(text[wordEnd])) ++wordEnd;
            while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
            const int w = face.Shape(std::string_view(text).substr(lineStart, wordEnd - lineStart)).width;
            if (w > width && lineEnd > lineStart) break;
            lineEnd = wordEnd;
            pos = wordEnd;
        }
        lines.push_back(Line{lineStart, lineEnd - lineStart});
        if (lineEnd >= end) return;
        lineStart = lineEnd;
        while (lineStart < end && IsSpace(text[lineStart])) ++lineStart;
        if (lineStart >= end) return;
    }
}

// Cuts a line down to what fits with "..." after it, at a character boundary.
std::string WithEllipsis(FontFace& face, const std::string& text, int width) {
    const ShapedText shaped = face.Shape(text);
    if (shaped.width <= width) return text;
    const int room = width - face.Shape("...").width;
    std::size_t cut = text.size();
    for (const PlacedGlyph& g : shaped.glyphs)
        if (g.x + g.advance > room) cut = std::min<std::size_t>(cut, g.cluster);
    return text.substr(0, cut) + "...";
}

// Text is laid out in a copy of the caller's rectangle held within this reach: no surface comes near it, so
// the picture is the same, and the layout arithmetic stays inside an int however far the rectangle reaches.
constexpr LONG kReach = 1 << 29;
RECT WithinReach(const RECT& rc) {
    auto near = [](LONG v) { return std::clamp<LONG>(v, -kReach, kReach); };
    return RECT{near(rc.left), near(rc.top), near(rc.right), near(rc.bottom)};
}

}  // namespace

int DrawText(HDC hdc, LPCTSTR rawText, int count, LPRECT callerRect, UINT format) {
    DeviceContext* dc = GetDC(hdc);
    if (!dc || !callerRect) return 0;
    RECT layout = WithinReach(*callerRect);
    RECT* const rect = &layout;
    FontFace* face = FaceOf(*dc);
    const LOGFONT* lf = LogFontOf(*dc);
    if (!face || !lf) return 0;
    const FontMetrics& m = face->Metrics();
    const int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);

    std::string text = SanitizeUtf8(TextOf(rawText, count));
    Decorations deco;
    deco.underline = lf->lfUnderline != 0;
    deco.strikeOut = lf->lfStrikeOut != 0;
    if (!(format & DT_NOPREFIX)) {
        const int mark = StripPrefixes(text);
        if (!(format & DT_HIDEPREFIX)) deco.mnemonic = mark;
    }
    if (format & DT_EXPANDTABS) ExpandTabs(text, deco.mnemonic);

    const bool single = format & DT_SINGLELINE;
    std::vector<Line> lines;
    if (single) {
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines.push_back(Line{0, text.size()});
    } else {
        const int width = rect->right - rect->left;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::size_t paragraphEnd = end;
            if (paragraphEnd > start && text[paragraphEnd - 1] == '\r') --paragraphEnd;
            if (format & DT_WORDBREAK) WrapParagraph(*face, text, start, paragraphEnd, width, lines);
            else lines.push_back(Line{start, paragraphEnd - start});
            if (end == text.size()) break;
            start = end + 1;
        }
    }

    const int rectWidth = rect->right - rect->left;
    std::vector<std::string> shown;
    int widest = 0;
    for (const Line& line : lines) {
        std::string s = text.substr(line.start, line.length);
        if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) s = WithEllipsis(*face, s, rectWidth);
        widest = std::max(widest, face->Shape(s).width);
        shown.push_back(std::move(s));
    }
    const int total = int(lines.size()) * lineHeight;

    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + (text.empty() ? lineHeight : total);
        *callerRect = *rect;
        return text.empty() ? lineHeight : total;
    }
    if (text.empty()) return 0;

    int top = rect->top;
    if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;

    RECT limit{INT32_MIN / 4, INT32_MIN / 4, INT32_MAX / 4, INT32_MAX / 4};
    if (!(format & DT_NOCLIP)) limit = ToDevice(*dc, *rect);

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int w = face->Shape(shown[i]).width;
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rectWidth - w) / 2;
        else if (format & DT_RIGHT) x = rect->right - w;
        Decorations lineDeco = deco;
        const int mark = deco.mnemonic - int(lines[i].start);
        lineDeco.mnemonic = (deco.mnemonic >= 0 && mark >= 0 && mark < int(lines[i].length)) ? mark : -1;
        PaintLine(*dc, *face, shown[i], x, top + int(i) * lineHeight, lineDeco, limit);
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top + lineHeight - rect->top;
    return total;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCTSTR rawText, UINT count, const INT*) {
    DeviceContext* dc = GetDC(hdc);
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
    PaintLine(*dc, *face, SanitizeUtf8(std::string_view(rawText, count)), x, y, deco, limit);
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCTSTR text, int count) {
    if (!text) return FALSE;
    const std::string_view s = TextOf(text, count);
    return ExtTextOut(hdc, x, y, 0, nullptr, s.data(), UINT(s.size()), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR text, int count, LPSIZE size) {
    DeviceContext* dc = GetDC(hdc);
    if (!dc || !size || (!text && count != 0)) return FALSE;
    FontFace* face = FaceOf(*dc);
    if (!face) return FALSE;
    size->cx = face->Shape(SanitizeUtf8(TextOf(text, count < 0 ? 0 : count))).width;
    size->cy = face->Metrics().height;
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    DeviceContext* dc = GetDC(hdc);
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
    DeviceContext* dc = GetDC(hdc);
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
    if (!proc || (hdc && !GetDC(hdc))) return 0;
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
