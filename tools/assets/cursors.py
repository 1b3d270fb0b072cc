"""The two cursors, the program's icon and the outline helper they share."""

import math

from canvas import Canvas, circle, ellipse, rect, polygon, union, segment

BLACK, WHITE = 0xFF000000, 0xFFFFFFFF


def outlined(width, height, inside):
    """A white shape with a one-pixel black outline, transparent elsewhere (ARGB rows, top first)."""
    fill = [[inside(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if fill[y][x]:
                edge = any(not (0 <= y + dy < height and 0 <= x + dx < width and fill[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                row.append(BLACK if edge else WHITE)
            else:
                row.append(0)
        rows.append(row)
    return rows


def hand():
    """A pointing hand; the tip of the index finger is the hot spot (12, 1)."""
    shape = union(
        rect(10, 1, 15, 18), circle(12.5, 3.5, 2.5),                 # index finger
        rect(15, 9, 19, 18), circle(17, 10, 2),                       # middle finger
        rect(19, 10, 23, 18), circle(21, 11, 2),                      # ring finger
        rect(23, 12, 26, 19), circle(24.5, 13, 1.5),                  # little finger
        polygon([(10, 15), (4, 12), (3, 14), (8, 22), (10, 27), (25, 27), (26, 18), (10, 18)]),  # thumb and palm
        rect(11, 26, 24, 31),                                         # cuff
    )
    rows = outlined(32, 32, shape)
    for x in range(12, 24):  # the cuff line across the wrist
        rows[27][x] = BLACK
    for x0, y0, y1 in ((15, 13, 18), (19, 13, 18), (23, 14, 19)):
        for y in range(y0, y1):
            rows[y][x0] = BLACK
    assert rows[1][12] == BLACK or rows[1][12] == WHITE
    return rows


def arrow():
    """An arrow pointing left; its tip is the hot spot (13, 19)."""
    shape = polygon([(13, 19.5), (22, 10), (22, 15.5), (31, 15.5), (31, 23.5), (22, 23.5), (22, 29)])
    rows = outlined(32, 32, shape)
    rows[19][13] = BLACK
    return rows


def program_icon(size):
    """A raised, rounded button with a bright ring on it: the program shows off a button."""
    k = size / 32
    body = union(rect(4 * k, 2 * k, 28 * k, 30 * k), rect(2 * k, 4 * k, 30 * k, 28 * k),
                 circle(4 * k, 4 * k, 2 * k), circle(28 * k, 4 * k, 2 * k), circle(4 * k, 28 * k, 2 * k),
                 circle(28 * k, 28 * k, 2 * k))
    coverage = Canvas(size, size)
    coverage.fill(body, (255, 255, 255))
    # The colours reach past the outline, which gives the alpha alone: an icon stores straight alpha, so an edge
    # pixel has the colour of the face under it. (Colours blended with the canvas's black at the outline would
    # make a dark rim on any light background.)
    c = Canvas(size, size, (30, 60, 150))
    c.fill(lambda x, y: y < 16 * k, (60, 110, 210))
    c.fill(lambda x, y: circle(16 * k, 16 * k, 10 * k)(x, y) and not circle(16 * k, 16 * k, 6 * k)(x, y),
           (255, 200, 40))
    c.fill(ellipse(13 * k, 12 * k, 2.5 * k, 1.5 * k), (255, 245, 200))
    rows = []
    for y, (line, cov) in enumerate(zip(c.rows(), coverage.rows())):
        row = []
        for (r, g, b), (a, _, _) in zip(line, cov):
            row.append((a << 24) | (r << 16) | (g << 8) | b if a else 0)
        rows.append(row)
    return rows
