#!/usr/bin/env python3
"""Draw the Skarnet icon and write skarnet.ico and the PNG theme sizes.

The design is a red twenty-sided die seen face on: a hexagonal silhouette cut
into triangular facets around a central face, lit from the upper left, with a
dark outline. Sizes of 32 pixels and up carry a "20" on the central face.

Only the standard library is used. Every image is drawn from the same shape
list: PNGs with anti-aliased edges and full colour, the ICO entries with hard
edges in the 16 classic VGA colours (4 bits per pixel, 1-bit AND mask).
Running the script again writes identical files.

Usage: python3 tools/make_icon.py [OUTPUT_DIR]   (default: app/icon/)
"""

import math
import os
import struct
import sys
import zlib

# The 16 classic VGA colours, in the usual palette order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, SILVER, RED, WHITE = 0, 1, 7, 9, 15   # indices used below

# Each colour of the design: (RGB for the PNGs, VGA index for the ICO).
INK = ((38, 10, 12), BLACK)          # outline
LIGHT = ((240, 72, 60), RED)         # facets facing the light
MAIN = ((212, 36, 40), RED)          # central face
SHADE = ((150, 20, 28), MAROON)      # facets turned away
DEEP = ((104, 12, 20), MAROON)       # lowest facets
EDGE = ((255, 196, 170), SILVER)     # ridges between facets
GLYPH = ((255, 248, 236), WHITE)     # the "20"

# Geometry in unit coordinates, y pointing down.
CX, CY, R = 0.5, 0.5, 0.47


def hexagon_vertex(k, radius=R):
    angle = math.radians(-90 + 60 * k)
    return (CX + radius * math.cos(angle), CY + radius * math.sin(angle))


V = [hexagon_vertex(k) for k in range(6)]   # top, clockwise
A = (0.5, 0.215)                            # apex of the central face
B = (0.215, 0.71)                           # its lower left corner
C = (0.785, 0.71)                           # its lower right corner

FACETS = [
    ((V[5], V[0], A), LIGHT),
    ((V[0], V[1], A), MAIN),
    ((V[5], A, B), LIGHT),
    ((V[1], C, A), SHADE),
    ((V[5], B, V[4]), SHADE),
    ((V[1], V[2], C), DEEP),
    ((V[4], B, V[3]), DEEP),
    ((B, C, V[3]), SHADE),
    ((C, V[2], V[3]), DEEP),
    ((A, B, C), MAIN),
]
CENTRE_EDGES = [(A, B), (B, C), (C, A)]
SPOKES = [(V[0], A), (V[5], A), (V[1], A), (V[5], B), (V[4], B), (V[3], B),
          (V[1], C), (V[2], C), (V[3], C)]

# "20" as strokes inside the central face, in unit coordinates.
GT, GB = 0.47, 0.645                       # glyph top and bottom
GH = GB - GT
TWO = [
    [(0.38, GT + 0.2 * GH), (0.405, GT), (0.465, GT), (0.49, GT + 0.2 * GH),
     (0.485, GT + 0.42 * GH), (0.385, GB), (0.49, GB)],
]
ZERO = [
    [(0.53, GT + 0.15 * GH), (0.55, GT), (0.595, GT), (0.615, GT + 0.15 * GH),
     (0.615, GB - 0.15 * GH), (0.595, GB), (0.55, GB), (0.53, GB - 0.15 * GH),
     (0.53, GT + 0.15 * GH)],
]

# At 32 pixels strokes blur, so the "20" is set in a 3x5 pixel font instead.
PIXEL_TWO = ["###", "..#", "###", "#..", "###"]
PIXEL_ZERO = ["###", "#.#", "#.#", "#.#", "###"]
PIXEL_GLYPH_AT_32 = (12, 15)                # column and row of its top left


# --- shapes -----------------------------------------------------------------

class Polygon:
    def __init__(self, points):
        self.points = points

    def bbox(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        return min(xs), min(ys), max(xs), max(ys)

    def contains(self, x, y):
        inside = False
        pts = self.points
        j = len(pts) - 1
        for i in range(len(pts)):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
            j = i
        return inside


class PixelMask:
    """Whole pixels, for glyphs drawn on the pixel grid."""

    def __init__(self, pixels):
        self.pixels = set(pixels)

    def bbox(self):
        xs = [p[0] for p in self.pixels]
        ys = [p[1] for p in self.pixels]
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def contains(self, x, y):
        return (int(x), int(y)) in self.pixels


def pixel_text(rows_per_char, left, top, gap=1):
    pixels = []
    x = left
    for rows in rows_per_char:
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch == "#":
                    pixels.append((x + dx, top + dy))
        x += len(rows[0]) + gap
    return pixels


class Stroke:
    """A polyline of the given width with round joins and caps."""

    def __init__(self, points, width):
        self.segments = list(zip(points, points[1:]))
        self.half = width / 2

    def bbox(self):
        xs = [p[0] for s in self.segments for p in s]
        ys = [p[1] for s in self.segments for p in s]
        h = self.half
        return min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h

    def contains(self, x, y):
        h2 = self.half * self.half
        for (ax, ay), (bx, by) in self.segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else ((x - ax) * dx + (y - ay) * dy) / length2
            t = max(0.0, min(1.0, t))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= h2:
                return True
        return False


def design(size):
    """The shape list for one pixel size, back to front, in pixel units."""
    s = float(size)

    def px(points):
        return [(x * s, y * s) for x, y in points]

    # Line widths in pixels: at least one pixel, growing with the size.
    outline = max(1.0, s / 22)
    ridge = max(1.0, s / 48)
    layers = [(Polygon(px(V)), INK)]
    for points, colour in FACETS:
        layers.append((Polygon(px(points)), colour))
    if size >= 32:
        for a, b in SPOKES:
            layers.append((Stroke(px([a, b]), ridge * 0.8), EDGE))
    for a, b in CENTRE_EDGES:
        layers.append((Stroke(px([a, b]), ridge), EDGE))
    layers.append((Stroke(px(V + [V[0]]), outline), INK))
    if size == 32:
        left, top = PIXEL_GLYPH_AT_32
        layers.append((PixelMask(pixel_text([PIXEL_TWO, PIXEL_ZERO], left, top)),
                       GLYPH))
    elif size > 32:
        glyph = max(1.0, s / 24)
        for path in TWO + ZERO:
            layers.append((Stroke(px(path), glyph), GLYPH))
    return layers


# --- rendering --------------------------------------------------------------

def coverage(shape, size, samples):
    """Fraction of each pixel that the shape covers, as a size*size list."""
    cov = [0.0] * (size * size)
    x0, y0, x1, y1 = shape.bbox()
    step = 1.0 / samples
    offsets = [(i + 0.5) * step for i in range(samples)]
    weight = 1.0 / (samples * samples)
    for py in range(max(0, int(y0)), min(size, int(math.ceil(y1)) + 1)):
        for px_ in range(max(0, int(x0)), min(size, int(math.ceil(x1)) + 1)):
            hits = 0
            for oy in offsets:
                for ox in offsets:
                    if shape.contains(px_ + ox, py + oy):
                        hits += 1
            if hits:
                cov[py * size + px_] = hits * weight
    return cov


def render_rgba(size, samples=6):
    """Anti-aliased RGBA pixels, rows top to bottom."""
    pixels = [(0.0, 0.0, 0.0, 0.0)] * (size * size)   # premultiplied
    for shape, (rgb, _) in design(size):
        cov = coverage(shape, size, samples)
        r, g, b = (c / 255.0 for c in rgb)
        for i, a in enumerate(cov):
            if a:
                pr, pg, pb, pa = pixels[i]
                k = 1.0 - a
                pixels[i] = (r * a + pr * k, g * a + pg * k, b * a + pb * k,
                             a + pa * k)
    out = []
    for pr, pg, pb, pa in pixels:
        if pa <= 0.0:
            out.append((0, 0, 0, 0))
        else:
            out.append(tuple(int(round(min(1.0, c / pa) * 255))
                             for c in (pr, pg, pb)) + (int(round(pa * 255)),))
    return out


def render_indexed(size, samples=5):
    """Hard-edged palette pixels (None = transparent), rows top to bottom.

    A shape owns a pixel when it covers at least half of it."""
    pixels = [None] * (size * size)
    for shape, (_, index) in design(size):
        cov = coverage(shape, size, samples)
        for i, a in enumerate(cov):
            if a >= 0.5:
                pixels[i] = index
    return pixels


# --- file formats -----------------------------------------------------------

def png_bytes(size, rgba):
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    raw = bytearray()
    for y in range(size):
        raw.append(0)   # filter: none
        for x in range(size):
            raw.extend(rgba[y * size + x])
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def dib_bytes(size, pixels):
    """One 4-bpp ICO image: BITMAPINFOHEADER, palette, XOR bitmap, AND mask."""
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):          # bottom-up rows
        row = [pixels[y * size + x] for x in range(size)]
        line = bytearray()
        for x in range(0, size, 2):
            hi = row[x] or 0
            lo = (row[x + 1] or 0) if x + 1 < size else 0
            line.append((hi << 4) | lo)
        xor.extend(line.ljust(xor_stride, b"\0"))
        bits = bytearray(and_stride)
        for x, index in enumerate(row):
            if index is None:                 # transparent
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.extend(bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA16)
    return header + palette + bytes(xor) + bytes(mask)


def ico_bytes(images):
    """images: list of (size, dib) pairs."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, dib in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0,
                               1, 4, len(dib), offset)
        offset += len(dib)
        data += dib
    return out + entries + data


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "app", "icon")
    os.makedirs(out_dir, exist_ok=True)

    ico = ico_bytes([(n, dib_bytes(n, render_indexed(n))) for n in (32, 16)])
    with open(os.path.join(out_dir, "skarnet.ico"), "wb") as f:
        f.write(ico)

    for n in (16, 32, 48, 128):
        samples = 8 if n <= 48 else 4
        with open(os.path.join(out_dir, "skarnet-%d.png" % n), "wb") as f:
            f.write(png_bytes(n, render_rgba(n, samples)))


if __name__ == "__main__":
    main()
