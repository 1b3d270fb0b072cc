/*
 * Saves a 1-bit or 32-bit bitmap as an 8-bit RGB PNG through libpng, converting each row into one
 * reused buffer.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/gdi/objects.h"

using namespace gdi::detail;

namespace gdi {

BOOL WriteBitmapPng(HBITMAP bitmap, const char* path) {
    Bitmap* b = GetBitmap(bitmap);
    if (!b || !path) return FALSE;
    // Opening empties an existing file, so a later failure leaves it partial; the deleter closes
    // it on every return below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), &std::fclose);
    if (!file) return FALSE;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return FALSE;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return FALSE;
    }
    // Built before setjmp, so a jump back skips no destructor and the return still frees it.
    std::vector<png_byte> row(std::size_t(b->width) * 3);
    // An error in the libpng calls below jumps back here, with setjmp returning nonzero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return FALSE;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(b->width), png_uint_32(b->height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < b->height; ++y) {
        for (int x = 0; x < b->width; ++x) {
            const std::size_t i = std::size_t(y) * b->width + std::size_t(x);
            const std::uint32_t p = b->IsMono() ? (b->bits[i] ? 0xFFFFFFu : 0u) : b->pixels[i];
            // png_byte keeps the low eight bits, so 0x00FF8040 gives FF, 80, 40 and the top byte
            // is dropped.
            row[std::size_t(x) * 3 + 0] = png_byte(p >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(p >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return TRUE;
}

}  // namespace gdi
