// Builds small BMP, WAVE, .ico and .cur files in memory, so that each decoder test shows its own bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace res_test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first: 0x1234 is stored as 34 12. Bits above the low 16 are dropped.
inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, so 0x11223344 is stored as 44 33 22 11.
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Writes exactly four characters and no terminator, so a shorter name has to be padded by the
// caller, as in "fmt ".
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}
// `more` must not be `b` itself, because growing the vector would invalidate the loop over it.
inline void Append(Bytes& b, const Bytes& more) {
    for (std::uint8_t v : more) b.push_back(v);
}
// Overwrites four bytes in place, low byte first, and never grows the vector: at + 4 must not
// exceed its size.
inline void Poke32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Pixel rows in stored order; `values` top row first: palette indices (1 to 8 bits) or 0x00RRGGBB.
inline Bytes DibRows(int width, int height, int bits, const std::vector<std::uint32_t>& values, bool topDown) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 72 bits, so (72 + 31) /
    // 32 * 4 = 12 bytes.
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    // The zero fill matters: the 1-bit and 4-bit cases only OR their pixels in, and the padding
    // stays 0.
    Bytes out(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Unless topDown is set, the first row of `values` goes to the end of the buffer, as a DIB
        // is normally stored bottom row first.
        std::uint8_t* row = out.data() + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = values[std::size_t(y) * width + x];
            switch (bits) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 0 sets 0x80, x = 9 sets 0x40 of
                    // the second byte.
                    row[x / 8] |= (v & 1) << (7 - x % 8);
                    break;
                case 4:
                    // An even x takes the high half of the byte, an odd x the low half.
                    row[x / 2] |= (v & 0xF) << (x % 2 ? 0 : 4);
                    break;
                case 8:
                    row[x] = v;
                    break;
                case 24:
                    // Stored as blue, green, red.
                    row[x * 3] = v & 0xFF;
                    row[x * 3 + 1] = (v >> 8) & 0xFF;
                    row[x * 3 + 2] = (v >> 16) & 0xFF;
                    break;
                case 32:
                    // Poke32 wants an offset into the whole buffer, hence the pointer difference.
                    // All 32 bits are kept, so an alpha in the top byte survives.
                    Poke32(out, (row - out.data()) + x * 4, v);
                    break;
            }
        }
    }
    return out;
}

// Writes the 40-byte BITMAPINFOHEADER that BMP files and icon images share. A negative height is
// stored as its two's complement.
inline void PutInfoHeader(Bytes& b, int width, int height, int bits, std::uint32_t colorsUsed) {
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);  // BI_RGB
    Put32(b, 0);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colorsUsed);
    Put32(b, 0);
}

// palette: 0x00RRGGBB entries.
inline Bytes Bmp(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                 const std::vector<std::uint32_t>& values, bool topDown = false) {
    Bytes b{'B', 'M'};
    Bytes rows = DibRows(width, height, bits, values, topDown);
    // File header, info header and 4 bytes per palette entry come before the pixels: with two
    // colours they start at 62.
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    Put32(b, offset + std::uint32_t(rows.size()));
    Put32(b, 0);
    Put32(b, offset);
    // The negative height is what tells a reader that rows are stored top first, so it has to
    // agree with the order given to DibRows.
    PutInfoHeader(b, width, topDown ? -height : height, bits, std::uint32_t(palette.size()));
    for (std::uint32_t c : palette) Put32(b, c);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// The body is built first because the RIFF size counts everything after the size field itself: 36
// bytes plus the samples, and 12 more with the extra chunk.
inline Bytes Wave(int channels, int rate, int bits, const Bytes& pcm, bool extraChunk = false) {
    Bytes body;
    PutTag(body, "WAVE");
    if (extraChunk) {  // an odd-sized chunk the decoder has to step over, pad byte included
        PutTag(body, "LIST");
        // The size says 3 although 4 bytes follow, since RIFF does not count the pad byte.
        Put32(body, 3);
        Append(body, {'a', 'b', 'c', 0});
    }
    PutTag(body, "fmt ");
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, channels);
    Put32(body, rate);
    // Bytes per second, then bytes per sample frame: 44100 Hz, 2 channels and 16 bits give 176400
    // and 4.
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    PutTag(body, "data");
    Put32(body, std::uint32_t(pcm.size()));
    Append(body, pcm);
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, std::uint32_t(body.size()));
    Append(b, body);
    return b;
}

// One square picture. `values` and `mask` must each hold size * size entries, because DibRows
// reads that many without checking.
struct IconEntry {
    int size;
    int bits;                            // 4 or 32 here
    std::vector<std::uint32_t> values;   // palette indices or 0xAARRGGBB, top row first
    std::vector<std::uint32_t> mask;     // 1 = transparent, top row first
    std::vector<std::uint32_t> palette;  // for 4 bits
};

// type 1 = .ico, 2 = .cur (hot spot in the directory).
inline Bytes IconFile(int type, const std::vector<IconEntry>& entries, int hotX = 0, int hotY = 0) {
    Bytes b;
    Put16(b, 0);
    Put16(b, type);
    Put16(b, std::uint32_t(entries.size()));
    std::vector<Bytes> images;
    for (const auto& e : entries) {
        Bytes img;
        // The header gives twice the height because the colour rows and the mask rows are stacked
        // in one image.
        PutInfoHeader(img, e.size, e.size * 2, e.bits, std::uint32_t(e.palette.size()));
        for (std::uint32_t c : e.palette) Put32(img, c);
        Bytes color = DibRows(e.size, e.size, e.bits, e.values, false);
        Bytes mask = DibRows(e.size, e.size, 1, e.mask, false);
        img.insert(img.end(), color.begin(), color.end());
        img.insert(img.end(), mask.begin(), mask.end());
        images.push_back(std::move(img));
    }
    // The first image follows the 6-byte header and a 16-byte entry per picture: at 22 for one
    // entry, at 38 for two.
    std::uint32_t offset = 6 + 16 * std::uint32_t(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A size field is a single byte, so 256 is stored as 0, which the format reads as 256.
        b.push_back(entries[i].size % 256);
        b.push_back(entries[i].size % 256);
        b.push_back(0);
        b.push_back(0);
        // In a cursor these two words hold the hot spot; in an icon they hold the planes and the
        // bit depth.
        Put16(b, type == 2 ? hotX : 1);
        Put16(b, type == 2 ? hotY : entries[i].bits);
        Put32(b, std::uint32_t(images[i].size()));
        Put32(b, offset);
        offset += std::uint32_t(images[i].size());
    }
    // The images must follow in directory order, as the offsets above were summed that way.
    for (const auto& img : images) b.insert(b.end(), img.begin(), img.end());
    return b;
}

// A file of tests/res/pictures/.
inline Bytes PictureFixture(const char* name) {
    // Found relative to this header's own source path, so the source tree must be present when the
    // tests run. A file that cannot be opened gives empty Bytes, not an error.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "pictures" / name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace res_test
