"""A small RGB canvas with anti-aliased shape filling (4 x 4 samples per pixel) and palette quantisers."""

import math

SAMPLES = 4


class Canvas:
    def __init__(self, width, height, color=(0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[tuple(map(float, color)) for _ in range(width)] for _ in range(height)]

    def fill(self, inside, color, smooth=True):
        """Paints color where inside(x, y) holds (x, y in pixel units, pixel centres at +0.5)."""
        n = SAMPLES if smooth else 1
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    a = hits / (n * n)
                    old = self.px[y][x]
                    self.px[y][x] = tuple(o * (1 - a) + c * a for o, c in zip(old, color))

    def rows(self):
        return [[tuple(int(round(max(0, min(255, c)))) for c in p) for p in row] for row in self.px]


# Shapes: each returns a predicate on (x, y).
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1

    def inside(x, y):
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# Palettes and quantisers.
def cube_palette():
    """The 6 x 6 x 6 colour cube followed by 40 greys: 256 colours, black and pure green exact."""
    pal = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    pal += [(int(i * 255 / 41),) * 3 for i in range(1, 41)]
    return pal


def quantise_cube(rows):
    """Maps each colour to its cube entry, or to the nearest grey when that is closer."""
    pal = cube_palette()
    out = []
    for row in rows:
        line = []
        for (r, g, b) in row:
            ci = (round(r / 51) * 36 + round(g / 51) * 6 + round(b / 51))
            best, err = ci, sum((a - c) ** 2 for a, c in zip(pal[ci], (r, g, b)))
            if max(r, g, b) - min(r, g, b) < 24:
                for gi in range(216, 256):
                    e = sum((a - c) ** 2 for a, c in zip(pal[gi], (r, g, b)))
                    if e < err:
                        best, err = gi, e
            line.append(best)
        out.append(line)
    return out, pal


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def quantise_dithered(rows, palette, strength=36):
    """Ordered (Bayer) dithering onto a small palette."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, (r, g, b) in enumerate(row):
            t = (BAYER4[y % 4][x % 4] / 16 - 0.5) * strength
            r, g, b = r + t, g + t, b + t
            line.append(min(range(len(palette)),
                            key=lambda i: (palette[i][0] - r) ** 2 * 3 + (palette[i][1] - g) ** 2 * 4 +
                            (palette[i][2] - b) ** 2 * 2))
        out.append(line)
    return out
