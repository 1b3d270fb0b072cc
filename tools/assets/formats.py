"""Writers for the resource file formats: BMP (1, 4, 8 bit), RIFF WAVE (8-bit PCM), .ico and .cur, PNG."""

import struct
import zlib


def _rows_bottom_up(rows):
    return list(reversed(rows))


def _pack_row(indices, bits):
    """Packs palette indices MSB first and pads the row to a multiple of 4 bytes."""
    out = bytearray()
    per_byte = 8 // bits
    for start in range(0, len(indices), per_byte):
        byte = 0
        chunk = indices[start:start + per_byte]
        for i, v in enumerate(chunk):
            byte |= (v & ((1 << bits) - 1)) << (8 - bits * (i + 1))
        out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def bmp_indexed(width, height, rows, palette, bits):
    """rows: top row first, each a list of palette indices. palette: list of (r, g, b)."""
    assert bits in (1, 4, 8) and len(palette) <= (1 << bits)
    pixel_data = b"".join(_pack_row(r, bits) for r in _rows_bottom_up(rows))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixel_data), 2835, 2835,
                       len(palette), len(palette))
    offset = 14 + len(info) + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    return header + info + pal + pixel_data


def wave_pcm8(rate, samples):
    """samples: unsigned 8-bit values. The whole file is 44 bytes of headers plus the samples."""
    data = bytes(samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def _icon_image(width, height, argb_rows):
    """A 32-bit DIB with its AND mask, as stored inside .ico and .cur files. argb_rows: top row first."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in _rows_bottom_up(argb_rows):
        for p in row:
            xor += struct.pack("<I", p)
    mask = b"".join(_pack_row([0 if (p >> 24) >= 128 else 1 for p in row], 1)
                    for row in _rows_bottom_up(argb_rows))
    return info + bytes(xor) + mask


def icon_file(images, cursor_hotspot=None, png_from=None):
    """images: list of (width, height, argb_rows). With a hot spot the file is a .cur (one image). Images of
    png_from pixels and wider are stored as PNG files, the others as DIBs."""
    is_cursor = cursor_hotspot is not None
    head = struct.pack("<HHH", 0, 2 if is_cursor else 1, len(images))
    blobs = [png_rgba(w, h, rows) if png_from and w >= png_from else _icon_image(w, h, rows)
             for (w, h, rows) in images]
    offset = 6 + 16 * len(images)
    entries = b""
    for (w, h, _), blob in zip(images, blobs):
        if is_cursor:
            a, b = cursor_hotspot
        else:
            a, b = 1, 32
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, a, b, len(blob), offset)
        offset += len(blob)
    return head + entries + b"".join(blobs)


def _png(width, height, color_type, raw_rows):
    raw = b"".join(b"\0" + row for row in raw_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_rgb(width, height, rgb_rows):
    """rgb_rows: top row first, each a list of (r, g, b)."""
    return _png(width, height, 2, [bytes(c for px in row for c in px) for row in rgb_rows])


def png_rgba(width, height, argb_rows):
    """argb_rows: top row first, each a list of 0xAARRGGBB, as icon_file takes them."""
    return _png(width, height, 6, [bytes(c for p in row for c in ((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24))
                                   for row in argb_rows])
