// Any face name (invalid UTF-8 and unterminated names included), height, weight, style and family through
// font resolution and into measuring and drawing: every call answers, nothing reads past the name, and the
// font leaves no object behind once deleted.
#include <cstdint>
#include <cstring>

#include "platform/gdi/device.h"
#include "platform/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes 0-1: the height (signed, little-endian, within 255 pixels: the name is what is fuzzed here, huge
    // heights are the hostile style tests' part); 2: the weight in fours; 3: italic, underline, strike-out bits;
    // 4: pitch and family; the rest: the face name, filling all 32 bytes with no zero when it is long.
    if (size < 5) return 0;
    LOGFONT lf{};
    lf.lfHeight = std::int16_t(data[0] | (data[1] << 8)) % 256;
    lf.lfWeight = LONG(data[2]) * 4;
    lf.lfItalic = data[3] & 1;
    lf.lfUnderline = (data[3] >> 1) & 1;
    lf.lfStrikeOut = (data[3] >> 2) & 1;
    lf.lfPitchAndFamily = data[4];
    std::memcpy(lf.lfFaceName, data + 5, std::min<std::size_t>(size - 5, LF_FACESIZE));

    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    HFONT font = CreateFontIndirect(&lf);
    if (!font) __builtin_trap();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 64, 32);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    char face[LF_FACESIZE + 8];
    std::memset(face, 'x', sizeof face);
    const int faceLength = GetTextFace(dc, LF_FACESIZE, face);
    if (faceLength < 0 || faceLength >= LF_FACESIZE || face[faceLength] != '\0') __builtin_trap();
    SIZE extent{};
    GetTextExtentPoint32(dc, "Ag\xC3\xA9\xE2\x82\xAC", 7, &extent);
    if (extent.cx < 0 || extent.cy < 0) __builtin_trap();
    TextOut(dc, 2, 2, "Ag\xC3\xA9", 4);
    RECT rc{0, 0, 64, 32};
    DrawText(dc, "Wrapped words here", -1, &rc, DT_WORDBREAK);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteObject(font);
    if (!(gdi::LiveObjectCounts() == before)) __builtin_trap();
    return 0;
}
