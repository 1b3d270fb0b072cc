#!/usr/bin/env python3
"""Makes every picture, sound, cursor and icon of the program from code, into resources/.

    tools/assets/make_assets.py            writes the resource files
    tools/assets/make_assets.py --sheet    also writes docs/images/contact-sheet.png (needs ImageMagick)
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import formats  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402
import cursors  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources")
DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    sheet = {}  # name -> (width, height, rgb rows) for the contact sheet
    bitmaps = {190: (pictures.background_picture(), 4)}
    for rid in pictures.ICONS:
        bitmaps[rid] = (pictures.icon_picture(rid), 8)
    for rid, picture in pictures.mono_pictures().items():
        bitmaps[rid] = (picture, 1)
    for rid, ((w, h, indices, palette), bits) in sorted(bitmaps.items()):
        write(os.path.join(OUT, "bitmaps", f"bitmap{rid}.bmp"), formats.bmp_indexed(w, h, indices, palette, bits))
        sheet[f"bitmap {rid}"] = (w, h, [[palette[i] for i in row] for row in indices])

    for rid, make in sounds.SOUNDS.items():
        rate, samples = make()
        write(os.path.join(OUT, "sounds", f"{make.__name__}.wav"), formats.wave_pcm8(rate, samples))
        sheet[f"wave {rid} {make.__name__}"] = waveform_picture(samples)

    for rid, name, draw, hot in ((188, "hand", cursors.hand, (12, 1)), (189, "arrow", cursors.arrow, (13, 19))):
        rows = draw()
        write(os.path.join(OUT, "cursors", f"{name}.cur"), formats.icon_file([(32, 32, rows)], cursor_hotspot=hot))
        sheet[f"cursor {rid} {name}"] = (32, 32, argb_on_checks(rows, hot))

    # The program's icon, drawn afresh at every size the desktop's icon theme asks for: the resource holds them all
    # (32 first, the classic size; the window manager gets every one), and each size is also a PNG for the
    # launcher (the build installs them). The two largest sizes are PNG inside the icon, as icon editors store
    # them: as DIBs they were nine tenths of the file, which the program carries and reads at every start.
    drawn = {s: cursors.program_icon(s) for s in DESKTOP_ICON_SIZES}
    in_resource = (32,) + tuple(s for s in DESKTOP_ICON_SIZES if s != 32)
    write(os.path.join(OUT, "icons", "orvel.ico"),
          formats.icon_file([(s, s, drawn[s]) for s in in_resource], png_from=128))
    for s, rows in drawn.items():
        write(os.path.join(OUT, "icons", "desktop", f"orvelbuttondemo-{s}.png"), formats.png_rgba(s, s, rows))
        sheet[f"icon 198 {s}x{s}"] = (s, s, argb_on_checks(rows, None))

    if "--sheet" in sys.argv:
        contact_sheet(sheet, os.path.join(ROOT, "docs", "images", "contact-sheet.png"))


def argb_on_checks(rows, hot):
    """Shows transparency as a grey checkerboard and marks a hot spot in red."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, p in enumerate(row):
            a = p >> 24
            back = (200, 200, 200) if (x // 4 + y // 4) % 2 else (150, 150, 150)
            rgb = ((p >> 16) & 255, (p >> 8) & 255, p & 255)
            line.append(tuple(int(c * a / 255 + b * (255 - a) / 255) for c, b in zip(rgb, back)))
            if hot and (x, y) == hot:
                line[-1] = (255, 0, 0)
        out.append(line)
    return out


def waveform_picture(samples, width=160, height=48):
    rows = [[(255, 255, 255)] * width for _ in range(height)]
    per = max(1, len(samples) // width)
    for x in range(width):
        chunk = samples[x * per:(x + 1) * per] or [128]
        lo, hi = min(chunk), max(chunk)
        for y in range(height - 1 - hi * (height - 1) // 255, height - lo * (height - 1) // 255):
            rows[y][x] = (30, 60, 160)
    return width, height, rows


def font_file():
    return subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans"], capture_output=True, text=True,
                          check=True).stdout


def contact_sheet(sheet, path):
    """Every small picture at 4x in a labelled grid, the background at 2x below it."""
    with tempfile.TemporaryDirectory() as tmp:
        files, large = [], []
        for i, (name, (w, h, rows)) in enumerate(sheet.items()):
            scale = 1 if name.startswith("wave") else (2 if w > 100 else 4)
            big = [[px for px in row for _ in range(scale)] for row in rows for _ in range(scale)]
            f = os.path.join(tmp, f"{i:02d}.png")
            write(f, formats.png_rgb(w * scale, h * scale, big))
            label = name if name.startswith("wave") else f"{name} ({w}x{h})"
            (large if name.startswith("bitmap 190") else files).extend(["-label", label, f])
        grid = os.path.join(tmp, "grid.png")
        common = ["-background", "#e8e8e8", "-font", font_file(), "-pointsize", "12"]
        subprocess.run(["montage", *files, "-tile", "8x", "-geometry", "176x176>+6+6", *common, grid], check=True)
        below = os.path.join(tmp, "below.png")
        subprocess.run(["montage", *large, "-tile", "x1", "-geometry", "+6+6", *common, below], check=True)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert", grid, below, "-background", "#e8e8e8", "-gravity", "center", "-append", "+repage", path],
                       check=True)


if __name__ == "__main__":
    main()
