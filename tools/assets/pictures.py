"""The program's pictures: the background landscape, the Bitmap page's sixteen icons and the mono glyphs."""

import math

from canvas import (Canvas, circle, ellipse, rect, polygon, segment, union, minus, star,
                    quantise_cube, quantise_dithered)

# ---------------------------------------------------------------------------------------------------------
# The sixteen pictures of the Bitmap page, 256 colours, on black (179 on pure green).

def heart(s):
    c = Canvas(s, s)
    k = s / 28
    shape = union(circle(9 * k, 10 * k, 5.5 * k), circle(19 * k, 10 * k, 5.5 * k),
                  polygon([(3.8 * k, 12 * k), (24.2 * k, 12 * k), (14 * k, 24 * k)]))
    c.fill(shape, (220, 30, 50))
    c.fill(circle(8 * k, 8.5 * k, 1.8 * k), (255, 170, 180))
    return c


def star_icon(s):
    c = Canvas(s, s)
    c.fill(star(s / 2, s / 2 + 1, s * 0.47, s * 0.2), (255, 210, 0))
    c.fill(star(s / 2, s / 2 + 1, s * 0.25, s * 0.1), (255, 250, 160))
    return c


def drop(s):
    c = Canvas(s, s)
    k = s / 28
    c.fill(union(circle(14 * k, 17 * k, 7.5 * k), polygon([(7.2 * k, 15 * k), (14 * k, 2 * k), (20.8 * k, 15 * k)])),
           (40, 120, 255))
    c.fill(ellipse(11 * k, 17 * k, 1.6 * k, 3 * k), (190, 225, 255))
    return c


def clover(s):
    c = Canvas(s, s)
    k = s / 28
    c.fill(segment(14 * k, 15 * k, 19 * k, 26 * k, 2.2 * k), (40, 140, 40))
    leaves = union(circle(14 * k, 8 * k, 5 * k), circle(8 * k, 14 * k, 5 * k), circle(20 * k, 14 * k, 5 * k))
    c.fill(leaves, (60, 200, 60))
    c.fill(circle(14 * k, 13 * k, 2 * k), (30, 110, 30))
    return c


def sun(s):
    c = Canvas(s, s)
    k = s / 28
    for i in range(8):
        a = i * math.pi / 4
        c.fill(segment(14 * k + 8 * k * math.cos(a), 14 * k + 8 * k * math.sin(a),
                       14 * k + 13 * k * math.cos(a), 14 * k + 13 * k * math.sin(a), 2.4 * k), (255, 150, 0))
    c.fill(circle(14 * k, 14 * k, 6.5 * k), (255, 200, 0))
    return c


def smiley(s):
    c = Canvas(s, s)
    k = s / 40
    c.fill(circle(20 * k, 20 * k, 18 * k), (255, 220, 0))
    c.fill(ellipse(14 * k, 15 * k, 2.5 * k, 4 * k), (40, 20, 0))
    c.fill(ellipse(26 * k, 15 * k, 2.5 * k, 4 * k), (40, 20, 0))
    mouth = minus(circle(20 * k, 21 * k, 11 * k), union(circle(20 * k, 18 * k, 10.5 * k), rect(0, 0, s, 22 * k)))
    c.fill(mouth, (40, 20, 0))
    return c


def house(s):
    c = Canvas(s, s)
    k = s / 40
    c.fill(rect(9 * k, 19 * k, 31 * k, 36 * k), (230, 220, 190))
    c.fill(polygon([(5 * k, 20 * k), (20 * k, 5 * k), (35 * k, 20 * k)]), (200, 40, 30))
    c.fill(rect(26 * k, 7 * k, 30 * k, 15 * k), (140, 60, 40))
    c.fill(rect(17 * k, 25 * k, 23 * k, 36 * k), (120, 70, 30))
    c.fill(rect(11 * k, 23 * k, 15 * k, 27 * k), (120, 200, 255))
    c.fill(rect(25 * k, 23 * k, 29 * k, 27 * k), (120, 200, 255))
    return c


def moon(s):
    c = Canvas(s, s)
    k = s / 40
    c.fill(minus(circle(17 * k, 21 * k, 14 * k), circle(24 * k, 16 * k, 12 * k)), (240, 230, 150))
    c.fill(star(30 * k, 28 * k, 5 * k, 2 * k), (255, 255, 255))
    c.fill(star(33 * k, 9 * k, 3.5 * k, 1.4 * k), (200, 220, 255))
    return c


def lightning(s):
    c = Canvas(s, s)
    k = s / 40
    c.fill(polygon([(24 * k, 2 * k), (9 * k, 22 * k), (19 * k, 22 * k), (14 * k, 38 * k), (31 * k, 15 * k),
                    (21 * k, 15 * k), (27 * k, 2 * k)]), (255, 230, 40))
    return c


def cross_on_green(s):
    c = Canvas(s, s, (0, 255, 0))
    k = s / 40
    # Hard edges: the green around the cross stays exactly (0, 255, 0), for colour keys and clipping.
    c.fill(union(rect(15 * k, 5 * k, 25 * k, 35 * k), rect(5 * k, 15 * k, 35 * k, 25 * k)), (255, 255, 255),
           smooth=False)
    c.fill(union(rect(17 * k, 7 * k, 23 * k, 33 * k), rect(7 * k, 17 * k, 33 * k, 23 * k)), (220, 0, 0),
           smooth=False)
    return c


def note(s):
    c = Canvas(s, s)
    k = s / 32
    col = (120, 180, 255)
    c.fill(ellipse(10 * k, 25 * k, 4.5 * k, 3.5 * k), col)
    c.fill(ellipse(23 * k, 22 * k, 4.5 * k, 3.5 * k), col)
    c.fill(rect(13 * k, 6 * k, 15 * k, 25 * k), col)
    c.fill(rect(26 * k, 3 * k, 28 * k, 22 * k), col)
    c.fill(polygon([(13 * k, 6 * k), (28 * k, 3 * k), (28 * k, 8 * k), (13 * k, 11 * k)]), col)
    return c


def key(s):
    c = Canvas(s, s)
    k = s / 32
    gold = (230, 180, 40)
    c.fill(minus(circle(9 * k, 16 * k, 7 * k), circle(9 * k, 16 * k, 3 * k)), gold)
    c.fill(rect(15 * k, 14.5 * k, 30 * k, 18 * k), gold)
    c.fill(rect(23 * k, 18 * k, 25.5 * k, 23 * k), gold)
    c.fill(rect(27.5 * k, 18 * k, 30 * k, 22 * k), gold)
    return c


def bell(s):
    c = Canvas(s, s)
    k = s / 32
    gold = (250, 190, 30)
    c.fill(union(ellipse(16 * k, 12 * k, 8 * k, 8 * k), polygon([(8 * k, 12 * k), (24 * k, 12 * k), (27 * k, 24 * k),
                                                               (5 * k, 24 * k)])), gold)
    c.fill(rect(4 * k, 23 * k, 28 * k, 25.5 * k), (200, 140, 20))
    c.fill(circle(16 * k, 27.5 * k, 2.5 * k), (200, 140, 20))
    c.fill(circle(16 * k, 3.5 * k, 1.8 * k), (200, 140, 20))
    c.fill(ellipse(12 * k, 13 * k, 1.5 * k, 4 * k), (255, 240, 170))
    return c


def flower(s):
    c = Canvas(s, s)
    k = s / 32
    for i in range(6):
        a = i * math.pi / 3
        c.fill(circle(16 * k + 8 * k * math.cos(a), 16 * k + 8 * k * math.sin(a), 5 * k), (255, 100, 200))
    c.fill(circle(16 * k, 16 * k, 5 * k), (255, 220, 0))
    return c


def gem(s):
    c = Canvas(s, s)
    k = s / 32
    c.fill(polygon([(4 * k, 12 * k), (10 * k, 5 * k), (22 * k, 5 * k), (28 * k, 12 * k), (16 * k, 28 * k)]),
           (0, 170, 220))
    c.fill(polygon([(10 * k, 12 * k), (22 * k, 12 * k), (16 * k, 28 * k)]), (80, 220, 255))
    c.fill(polygon([(10 * k, 5 * k), (22 * k, 5 * k), (16 * k, 12 * k)]), (170, 240, 255))
    return c


def target(s):
    c = Canvas(s, s)
    k = s / 40
    for r, col in ((18, (230, 30, 30)), (14, (255, 255, 255)), (10, (230, 30, 30)), (6, (255, 255, 255)),
                   (3, (230, 30, 30))):
        c.fill(circle(20 * k, 20 * k, r * k), col)
    return c


ICONS = {
    161: (28, heart), 163: (28, star_icon), 166: (28, drop), 165: (28, clover), 162: (28, sun),
    183: (40, smiley), 182: (40, house), 181: (40, moon), 180: (40, lightning), 179: (40, cross_on_green),
    178: (32, note), 177: (32, key), 176: (32, bell), 175: (32, flower), 174: (32, gem), 173: (40, target),
}


def icon_picture(resource_id):
    size, draw = ICONS[resource_id]
    indices, palette = quantise_cube(draw(size).rows())
    return size, size, indices, palette


# ---------------------------------------------------------------------------------------------------------
# The background picture: a lake among mountains at dusk, 500 x 394, 16 colours, ordered dither.

BACKGROUND_PALETTE = [
    (24, 40, 96), (52, 84, 168), (104, 144, 214), (176, 204, 240), (255, 240, 190), (255, 196, 110),
    (226, 128, 96), (120, 96, 150), (168, 150, 190), (236, 236, 248), (28, 84, 48), (66, 132, 60),
    (140, 186, 86), (32, 72, 130), (200, 168, 110), (12, 24, 20),
]


def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def _ridge(x, base, parts):
    return base + sum(a * math.sin(x * f + p) for (a, f, p) in parts)


def background_rgb(w=500, h=394):
    horizon = 250
    sun_x, sun_y, sun_r = 360, 150, 26
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            sy = y if y < horizon else 2 * horizon - y - 1  # the lake mirrors the world above it
            t = sy / horizon
            col = _mix((40, 66, 150), (180, 206, 240), t * 1.1)
            col = _mix(col, (255, 200, 130), max(0, t - 0.75) * 3)
            d = math.hypot(x - sun_x, sy - sun_y)
            if d < sun_r:
                col = _mix((255, 244, 200), (255, 210, 120), d / sun_r)
            elif d < sun_r * 2.2:
                col = _mix(col, (255, 220, 150), (1 - (d - sun_r) / (sun_r * 1.2)) * 0.45)
            for cx, cy, rx, ry in ((90, 70, 60, 14), (140, 60, 40, 12), (300, 50, 50, 10), (430, 85, 45, 9)):
                if ((x - cx) / rx) ** 2 + ((sy - cy) / ry) ** 2 < 1:
                    col = _mix(col, (240, 240, 250), 0.85)
            far = _ridge(x, 175, ((22, 0.021, 0.5), (11, 0.053, 1.7), (5, 0.13, 0.2)))
            if sy > far:
                col = (150, 136, 184)
                if sy < 158 + 3 * math.sin(x * 0.37) + 2 * math.sin(x * 0.11):  # the snow line
                    col = (236, 236, 248)
            near = _ridge(x, 205, ((18, 0.015, 2.6), (9, 0.041, 0.9), (4, 0.11, 2.0)))
            if sy > near:
                col = _mix((120, 96, 150), (104, 86, 136), (sy - near) / 40)
            hill = _ridge(x, 232, ((10, 0.011, 4.0), (5, 0.033, 1.3)))
            if sy > hill:
                col = _mix((140, 186, 86), (50, 110, 56), (sy - hill) / 22)
            for tx in range(14, w, 37):
                top = hill - 4 - (tx * 7 % 13)
                half = (sy - top) * 0.35
                if top < sy < hill + 14 and abs(x - tx) < half:
                    col = (22, 64, 40)
            if y >= horizon:
                ripple = math.sin(y * 0.9 + math.sin(x * 0.05) * 2) * 0.5 + 0.5
                col = _mix(col, (32, 72, 130), 0.35 + 0.25 * ripple * (y - horizon) / (h - horizon))
            if y >= h - 30:
                shore = _ridge(x, h - 16, ((6, 0.03, 1.0), (3, 0.09, 0.4)))
                if y > shore:
                    col = _mix((200, 168, 110), (120, 100, 60), (y - shore) / 20)
            row.append(col)
        rows.append(row)
    return rows


def background_picture():
    indices = quantise_dithered(background_rgb(), BACKGROUND_PALETTE, strength=40)
    return 500, 394, indices, BACKGROUND_PALETTE


# ---------------------------------------------------------------------------------------------------------
# Monochrome glyphs, black ('#') on white ('.').

UP_ARROW = ["....##....", "...####...", "..######..", ".########.", "##########", "....##....", "....##....",
            "....##....", "....##....", "....##...."]
UP_LEFT_ARROW = ["######....", "#####.....", "####......", "#####.....", "##.###....", "#...###...", ".....###..",
                 "......###.", ".......###", "........##"]


def _flip_h(g):
    return [r[::-1] for r in g]


def _flip_v(g):
    return list(reversed(g))


def _transpose(g):
    return ["".join(g[y][x] for y in range(len(g))) for x in range(len(g[0]))]


# Every arrow is the up arrow or the up-left arrow turned, so all of them sit on the same centre.
ARROWS = {
    134: UP_LEFT_ARROW,
    135: _flip_h(_flip_v(UP_LEFT_ARROW)),    # lower right
    136: _flip_h(UP_LEFT_ARROW),             # upper right
    137: _flip_v(UP_LEFT_ARROW),             # lower left
    138: UP_ARROW,
    139: _flip_v(UP_ARROW),                  # down
    140: _transpose(UP_ARROW),               # left
    141: _flip_h(_transpose(UP_ARROW)),      # right
    142: ["....#....", "...###...", "....#....", ".#..#..#.", "#########", ".#..#..#.", "....#....", "...###...",
          "....#...."],
    143: ["..........", "##########", "..........", "..........", "##########", "..........", "..........",
          "##########", "..........", ".........."],
    144: ["..........", "##########", "..........", "..........", "######....", "..........", "..........",
          "########..", "..........", ".........."],
}
ARROWS[145] = _flip_h(ARROWS[144])


def triangle(pointing_left):
    rows = []
    for y in range(19):
        reach = 9 - abs(9 - y)  # 0 at the ends, 9 in the middle row
        cols = range(9 - reach, 10) if pointing_left else range(0, reach + 1)
        rows.append("".join("#" if x in cols and reach > 0 else "." for x in range(10)))
    return rows


LETTERS_N = ["##...##", "###..##", "####.##", "##.#.##", "##.####", "##..###", "##...##", "##...##", "##...##"]
LETTERS_O = [".####.", "##..##", "##..##", "##..##", "##..##", ".####."]
LETTERS_LOWER_N = ["##.##.", "###.##", "##..##", "##..##", "##..##", "##..##"]
LETTERS_E = [".####.", "##..##", "######", "##....", "##..##", ".####."]


def none_word():
    """33 x 17: the word None, black on white, centred."""
    lower = lambda g: ["." * len(g[0])] * 3 + g
    letters = [LETTERS_N, lower(LETTERS_O), lower(LETTERS_LOWER_N), lower(LETTERS_E)]
    glyph = ["..".join(l[i] for l in letters) for i in range(9)]
    glyph = ["." + g + "." for g in glyph]
    assert all(len(g) == 33 for g in glyph)
    return ["." * 33] * 4 + glyph + ["." * 33] * 4


def mono(rows):
    """Palette index 0 is black, 1 white, so ink is 0."""
    return len(rows[0]), len(rows), [[0 if ch == "#" else 1 for ch in r] for r in rows], [(0, 0, 0), (255, 255, 255)]


def mono_pictures():
    out = {rid: mono(g) for rid, g in ARROWS.items()}
    out[167] = mono(triangle(True))
    out[168] = mono(triangle(False))
    out[169] = mono(none_word())
    return out
