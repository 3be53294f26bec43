#!/usr/bin/env python3
"""Draws the Trepix application icon: a small board of black and white cells
in a navy frame, one cell marked yellow as a correct entry. Writes the SVG and
the hicolor PNG sizes into app/desktop/icons/. Only axis-aligned rectangles,
so the PNGs are rasterised here by exact area coverage."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "app", "desktop", "icons")
APP_ID = "io.github.trepix.Trepix"
VIEW = 64.0
NAVY, BLACK, WHITE, YELLOW, GRAY = (0, 0, 128), (0, 0, 0), (255, 255, 255), (255, 255, 0), (128, 128, 128)

# 4 x 4 cells: b black, w white, y yellow
LAYOUT = ["bwwb",
          "wywb",
          "wbww",
          "bwwy"]
FRAME, INSET = 4.0, 8.0
CELL = (VIEW - 2 * INSET) / 4
LINE = 1.5


def shapes():
    """(x, y, w, h, colour) in a 64-unit square, back to front."""
    out = [(INSET - FRAME, INSET - FRAME, VIEW - 2 * (INSET - FRAME), VIEW - 2 * (INSET - FRAME), NAVY),
           (INSET, INSET, VIEW - 2 * INSET, VIEW - 2 * INSET, GRAY)]
    colours = {"b": BLACK, "w": WHITE, "y": YELLOW}
    for r, row in enumerate(LAYOUT):
        for c, ch in enumerate(row):
            x0 = INSET + c * CELL + (LINE / 2 if c else 0)
            y0 = INSET + r * CELL + (LINE / 2 if r else 0)
            x1 = INSET + (c + 1) * CELL - (LINE / 2 if c < 3 else 0)
            y1 = INSET + (r + 1) * CELL - (LINE / 2 if r < 3 else 0)
            out.append((x0, y0, x1 - x0, y1 - y0, colours[ch]))
    return out


def svg():
    rects = "\n".join(
        f'  <rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="#{c[0]:02x}{c[1]:02x}{c[2]:02x}"/>'
        for x, y, w, h, c in shapes())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{VIEW:g}" height="{VIEW:g}" '
            f'viewBox="0 0 {VIEW:g} {VIEW:g}">\n{rects}\n</svg>\n')


def png(size):
    scale = size / VIEW
    pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]  # premultiplied
    for x, y, w, h, colour in shapes():
        x0, y0, x1, y1 = x * scale, y * scale, (x + w) * scale, (y + h) * scale
        for py in range(int(y0), min(size, int(y1) + 1)):
            cy = max(0.0, min(py + 1, y1) - max(py, y0))
            for px in range(int(x0), min(size, int(x1) + 1)):
                a = cy * max(0.0, min(px + 1, x1) - max(px, x0))
                if a <= 0:
                    continue
                r, g, b, al = pixels[py][px]
                pixels[py][px] = (colour[0] * a + r * (1 - a), colour[1] * a + g * (1 - a),
                                  colour[2] * a + b * (1 - a), a + al * (1 - a))
    raw = b""
    for row in pixels:
        raw += b"\0"
        for r, g, b, a in row:
            if a > 0:
                raw += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                raw += bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, APP_ID + ".svg"), "w") as f:
        f.write(svg())
    for size in (16, 24, 32, 48, 64, 128, 256):
        with open(os.path.join(OUT, f"{APP_ID}-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
