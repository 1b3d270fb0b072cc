// Writes the program's icon (resource 198) as PNG files for the desktop's icon theme:
//   orvel_icon_png <size> <out.png> [<size> <out.png> ...]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/res/decoders.h"
#include "platform/res/resources.h"

namespace {

// Returns true only if the picture was encoded and the file closed without error. A failure after
// the file is opened leaves an incomplete file at path.
bool WritePng(const gdi::IconImage& icon, const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this point with a non-zero value, which makes ok
    // false. The tests before it keep png_jmpbuf from being used when a structure could not be
    // created.
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, icon.width, icon.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(icon.width) * 4);
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                // PNG wants the bytes as red, green, blue, alpha: 0x80FF4020 becomes FF 40 20 80.
                const std::uint32_t argb = icon.argb[static_cast<size_t>(y) * icon.width + x];
                png_byte* p = &row[static_cast<size_t>(x) * 4];
                p[0] = png_byte(argb >> 16);
                p[1] = png_byte(argb >> 8);
                p[2] = png_byte(argb);
                p[3] = png_byte(argb >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose stands first so that the file is closed even when ok is false. Buffered data may fail
    // to reach the disk only at this point, so its result counts too.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name plus whole pairs gives an odd count, for example 5 for two pairs.
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s <size> <out.png> [<size> <out.png> ...]\n", argv[0]);
        return 2;
    }
    const auto data = res::FindData(res::Type::Icon, 198);
    for (int i = 1; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        const auto icon = res::DecodeIcon(data, size);
        // The width test refuses a picture of another size. The first failure ends the run, and
        // files already written stay.
        if (!icon || icon->width != size || !WritePng(*icon, argv[i + 1])) {
            std::fprintf(stderr, "%s: cannot write the %d-pixel icon to %s\n", argv[0], size, argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
