// Absurd sizes and coordinates: every call returns promptly, draws only what it can and never crashes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "canvas.h"
#include "support/seeded_random.h"

namespace {

// Far beyond any screen, yet every width between them still fits in 32 bits, as classic coordinates do.
constexpr int kFar = 1000000000;

TEST(HostileInput, AbsurdBitmapSizesAreRefused) {
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 5), nullptr);
    // At 32 bits per pixel this would take 40,000,000,000 bytes, more than a 32-bit size can
    // express.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
    // Two colour planes are refused, and on the next line so is a depth of 24 bits.
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 24, nullptr), nullptr);
    // A surface refuses a zero size, unlike CreateCompatibleBitmap, which falls back to a tiny
    // bitmap below.
    EXPECT_EQ(gdi::CreateSurface(0, 10), nullptr);
    HBITMAP tiny = CreateCompatibleBitmap(nullptr, 0, 0);
    BITMAP bm{};
    GetObject(tiny, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1) << "a zero size gives a 1 x 1 monochrome bitmap";
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(tiny);
}

TEST(HostileInput, HugeCoordinatesDrawOnlyWhatIsVisible) {
    Canvas canvas(16, 16);
    MoveToEx(canvas.dc, -kFar, 8, nullptr);
    LineTo(canvas.dc, kFar, 8);
    EXPECT_EQ(canvas.At(5, 8), RGB(0, 0, 0)) << "the visible part of a huge line is drawn";
    // The shapes from here to Rectangle carry no expectation of their own; they only have to
    // return. The grey fill then covers the whole canvas, so the check after it doesn't depend on
    // what they drew.
    Arc(canvas.dc, -kFar, -kFar, kFar, kFar, 0, 0, 1, 1);
    Ellipse(canvas.dc, -1000000, -1000000, 1000000, 1000000);
    const POINT huge[] = {{-kFar / 2, -kFar / 2}, {kFar / 2, 0}, {0, kFar / 2}};
    Polygon(canvas.dc, huge, 3);
    Rectangle(canvas.dc, -kFar, -kFar, kFar, kFar);
    const RECT r{-kFar, -kFar, kFar, kFar};
    FillRect(canvas.dc, &r, HBRUSH(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(canvas.At(0, 0), RGB(128, 128, 128));
    HRGN big = CreateRectRgn(-kFar, -kFar, kFar, kFar);
    HRGN round = CreateRoundRectRgn(-kFar, -kFar, kFar, kFar, 50, 50);
    EXPECT_TRUE(PtInRegion(big, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 0));
    // The region moves to (0, 0)-(2000000000, 2000000000), still below the 32-bit limit of
    // 2147483647.
    EXPECT_EQ(OffsetRgn(big, kFar, kFar), SIMPLEREGION);
    SelectClipRgn(canvas.dc, round);
    // The top edge reaches -2000000000, which also still fits.
    OffsetClipRgn(canvas.dc, kFar, -kFar);
    // The DC works with its own copy of a clip region, so the test deletes both regions itself.
    DeleteObject(big);
    DeleteObject(round);
}

TEST(HostileInput, DegenerateCopiesAndGlyphsDoNothing) {
    Canvas src(4, 4), dst(4, 4, RGB(7, 7, 7));
    // A negative width isn't taken as a request to mirror: the call fails, as does the zero source
    // width after it.
    EXPECT_FALSE(StretchBlt(dst.dc, 0, 0, -4, 4, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 0, 4, SRCCOPY));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 100, 100, SRCCOPY)) << "nothing of the source lies there";
    // The right edge lies left of the left one and the bottom above the top. The calls below
    // report success but must leave no ink.
    RECT inverted{10, 10, 2, 2};
    EXPECT_TRUE(DrawFrameControl(dst.dc, &inverted, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED));
    EXPECT_TRUE(DrawFocusRect(dst.dc, &inverted));
    // The scan comes before the text below, which is free to leave ink.
    for (COLORREF p : dst.Pixels()) EXPECT_EQ(p, RGB(7, 7, 7));
    LOGFONT lf{};
    // A negative height asks for a character height rather than a cell height; -2000000000 still
    // fits in 32 bits.
    lf.lfHeight = -kFar * 2;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dst.dc, font);
    RECT r{0, 0, 4, 4};
    DrawText(dst.dc, "Huge", -1, &r, DT_SINGLELINE);
    SelectObject(dst.dc, old);
    DeleteObject(font);
}

}  // namespace

namespace {

TEST(HostileInput, RandomBytesInAnyFormatNeverBreakTextOutput) {
    // The fixed seed makes every run use the same sequence, so a failing round can be repeated.
    std::mt19937 random(7);
    auto byte = [&](std::mt19937& e) { return seeded::Between(e, 0, 255); };
    auto length = [&](std::mt19937& e) { return seeded::Between(e, 0, 40); };
    auto flags = [&](std::mt19937& e) { return seeded::Between(e, 0, 0xFFFF); };
    Canvas canvas(64, 32);
    LOGFONT lf{};
    lf.lfHeight = -11;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    for (int round = 0; round < 300; ++round) {
        // The length can be 0 and the bytes can include zeros, so the text is passed with its size
        // and never relies on a terminator.
        std::string text(std::size_t(length(random)), '\0');
        // About a third of the characters come from the five that text layout treats specially.
        // The index stays within 0 to 4, so the literal's own terminator is never picked.
        for (char& c : text) c = char(byte(random) % 3 == 0 ? "& \t\n\r"[byte(random) % 5] : byte(random));
        // Left runs from -10 to 29 and right from 0 to 79, so some rectangles are inverted or
        // start off the canvas. Braces evaluate their items in order, which keeps the random
        // sequence fixed.
        RECT r{byte(random) % 40 - 10, byte(random) % 20 - 5, byte(random) % 80, byte(random) % 40};
        SetBkMode(canvas.dc, round % 2 ? OPAQUE : TRANSPARENT);
        // The flags stay within 16 bits, which leaves out DT_MODIFYSTRING (0x10000), so the call
        // is never asked to write into the text. DT_CALCRECT can occur and change r before TextOut
        // uses it.
        DrawText(canvas.dc, text.data(), int(text.size()), &r, UINT(flags(random)));
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32(canvas.dc, text.data(), int(text.size()), &size));
        TextOut(canvas.dc, r.left, r.top, text.data(), int(text.size()));
    }
    SelectObject(canvas.dc, old);
    DeleteObject(font);
}

}  // namespace
