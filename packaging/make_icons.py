#!/usr/bin/env python3
"""Draws the game's icon as PNG files: a level's board seen from above, its cars in the
level's own palette on the board's tiles and frame, in the colours of the game's look
(content/look/palette.cpp). The build runs it for the desktop icons and the web page's.

    make_icons.py LEVEL.json PALETTE.cpp OUT.png:SIZE[:maskable] ...

A plain icon is the board on a clear background. A maskable icon fills its square with
the page's background colour and keeps the board inside the middle 80 %, which every
platform's mask leaves visible.
"""

import json
import re
import struct
import sys
import zlib

SAMPLES = 3  # per pixel and axis, for smooth edges

# The level's palette fields by the cell colour codes of the level asset.
PAINT_BY_CODE = {4: "red", 5: "orange", 6: "yellow", 7: "green", 8: "blue", 9: "purple",
                 10: "pink", 11: "grey", 12: "brown"}
COLOR, EMPTY, BLOCK, MULTI = 2, 1, 3, 4
BACKGROUND = (0x1D, 0x27, 0x33, 255)  # the page's and the loading screen's
CLEAR = (0, 0, 0, 0)


def fail(text):
    sys.exit("make_icons: " + text)


def look_colours(palette_cpp):
    """The fixed materials of the board's look, {"tile": (r, g, b), ...}."""
    with open(palette_cpp, encoding="utf-8") as f:
        text = f.read()
    found = {}
    for name, r, g, b in re.findall(
            r'\{"(\w+)",\s*\{([\d.]+)f,\s*([\d.]+)f,\s*([\d.]+)f,\s*[\d.]+f\}\}', text):
        found[name] = tuple(round(255 * float(v)) for v in (r, g, b)) + (255,)
    for needed in ("tile", "frame", "glass", "block", "tube", "trim"):
        if needed not in found:
            fail(f"{palette_cpp} names no colour for {needed!r}")
    return found


def level_board(level_json):
    with open(level_json, encoding="utf-8") as f:
        level = json.load(f)
    cells = level.get("field_bottom") or fail(f"{level_json} has no field_bottom cells")
    paints = {}
    for code, field in PAINT_BY_CODE.items():
        rgba = level.get(field)
        if rgba:
            paints[code] = tuple(round(255 * min(1.0, max(0.0, v))) for v in rgba[:3]) + (255,)
    width = max(c["x"] for c in cells) + 1
    height = max(c["y"] for c in cells) + 1
    return cells, paints, width, height


class Canvas:
    """A square of samples, filled shape by shape, then averaged down to pixels."""

    def __init__(self, size, colour):
        self.size = size
        self.n = size * SAMPLES
        self.rows = [[colour] * self.n for _ in range(self.n)]

    def rounded_rect(self, x0, y0, x1, y1, radius, colour):
        """Fills a rectangle given in pixels (floats), its corners rounded."""
        s = SAMPLES
        x0, y0, x1, y1, r = x0 * s, y0 * s, x1 * s, y1 * s, radius * s
        r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        for yi in range(max(0, int(y0)), min(self.n, int(y1 + 1))):
            y = yi + 0.5
            if y < y0 or y >= y1:
                continue
            inset = 0.0
            dy = max(y0 + r - y, y - (y1 - r), 0.0)
            if dy > 0:
                inset = r - (r * r - dy * dy) ** 0.5
            a = max(0, int(x0 + inset + 0.5))
            b = min(self.n, int(x1 - inset + 0.5))
            if b > a:
                self.rows[yi][a:b] = [colour] * (b - a)

    def rgba_rows(self):
        s, count = SAMPLES, SAMPLES * SAMPLES
        out = []
        for py in range(self.size):
            band = self.rows[py * s:(py + 1) * s]
            line = bytearray()
            for px in range(self.size):
                r = g = b = a = 0
                for row in band:
                    for c in row[px * s:(px + 1) * s]:
                        # Weighted by coverage, so an edge against the clear background
                        # keeps its colour and only fades.
                        r += c[0] * c[3]
                        g += c[1] * c[3]
                        b += c[2] * c[3]
                        a += c[3]
                if a == 0:
                    line += bytes(4)
                else:
                    line += bytes((r // a, g // a, b // a, a // count))
            out.append(bytes(line))
        return out


def draw(size, maskable, cells, paints, width, height, look):
    # A plain icon is the board alone; a maskable one is cut out of a full square.
    canvas = Canvas(size, BACKGROUND if maskable else CLEAR)
    # The board's square: nearly all of a plain icon, the safe middle of a maskable one.
    area = size * (0.72 if maskable else 0.94)
    margin = (size - area) / 2
    frame = area * 0.06
    cell = (area - 2 * frame) / max(width, height)
    board_w, board_h = cell * width + 2 * frame, cell * height + 2 * frame
    left, top = (size - board_w) / 2, (size - board_h) / 2
    if not maskable:
        top = max(top, margin)
    canvas.rounded_rect(left, top, left + board_w, top + board_h, frame * 1.6, look["frame"])
    gap = cell * 0.08
    for c in cells:
        kind = c.get("fieldMechanicType", 0)
        if kind == 0:
            continue  # a hole in the board
        # Row 0 of the level image faces the road, at the top of the board as the game
        # shows it.
        x = left + frame + c["x"] * cell
        y = top + frame + c["y"] * cell
        canvas.rounded_rect(x + gap / 2, y + gap / 2, x + cell - gap / 2, y + cell - gap / 2,
                            cell * 0.12, look["tile"])
        if kind == BLOCK:
            canvas.rounded_rect(x + gap, y + gap, x + cell - gap, y + cell - gap, cell * 0.14,
                                look["block"])
        elif kind == MULTI:
            canvas.rounded_rect(x + gap, y + gap, x + cell - gap, y + cell - gap, cell * 0.3,
                                look["tube"])
        elif kind == COLOR and c.get("fieldColorType") in paints:
            paint = paints[c["fieldColorType"]]
            outline = tuple(round(v * 0.45) for v in paint[:3]) + (255,)
            # A car from above: its outline, the body, the windscreen towards the road.
            bx0, bx1 = x + cell * 0.2, x + cell * 0.8
            by0, by1 = y + cell * 0.1, y + cell * 0.9
            o = cell * 0.05
            canvas.rounded_rect(bx0 - o, by0 - o, bx1 + o, by1 + o, cell * 0.2, outline)
            canvas.rounded_rect(bx0, by0, bx1, by1, cell * 0.16, paint)
            canvas.rounded_rect(bx0 + cell * 0.08, by0 + cell * 0.14, bx1 - cell * 0.08,
                                by0 + cell * 0.32, cell * 0.05, look["glass"])
    return canvas.rgba_rows()


def write_png(path, rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 4:
        fail("usage: make_icons.py LEVEL.json PALETTE.cpp OUT.png:SIZE[:maskable] ...")
    cells, paints, width, height = level_board(argv[1])
    look = look_colours(argv[2])
    for request in argv[3:]:
        parts = request.split(":")
        if len(parts) not in (2, 3) or not parts[1].isdigit() or parts[2:] not in ([], ["maskable"]):
            fail(f"not OUT.png:SIZE[:maskable]: {request!r}")
        size = int(parts[1])
        if not 16 <= size <= 1024:
            fail(f"size out of 16..1024: {request!r}")
        write_png(parts[0], draw(size, len(parts) == 3, cells, paints, width, height, look))


if __name__ == "__main__":
    main(sys.argv)
