#!/usr/bin/env python3
"""Draws the program's icon, desktop/org.merolipa.Merolipa.svg, into the
Windows icon windows/merolipa.ico (16, 24, 32, 48 and 256 pixels, each a
PNG), with no SVG library: the icon is rounded rectangles, a circle and
stroked paths of lines and cubic curves, and that is all this reads.
Run it again after the SVG changes:  python3 windows/icon.py"""
import math
import os
import re
import struct
import xml.etree.ElementTree as ET
import zlib

here = os.path.dirname(os.path.abspath(__file__))
svg = os.path.join(here, '..', 'desktop', 'org.merolipa.Merolipa.svg')
out = os.path.join(here, 'merolipa.ico')
Big, Sizes = 256, (16, 24, 32, 48)


def colour(text):
    return None if text in (None, 'none') else tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def inside_rounded(x, y, left, top, width, height, r):
    cx = min(max(x, left + r), left + width - r)
    cy = min(max(y, top + r), top + height - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and left <= x <= left + width and top <= y <= top + height


def path_points(d):
    """The path's pieces as polylines of points, curves cut in 64 steps."""
    tokens = re.findall(r'[MCL]|-?[\d.]+', d)
    pieces, at, i = [], None, 0
    while i < len(tokens):
        op = tokens[i]
        i += 1
        if op == 'M':
            at = (float(tokens[i]), float(tokens[i + 1]))
            i += 2
            pieces.append([at])
        elif op == 'L':
            at = (float(tokens[i]), float(tokens[i + 1]))
            i += 2
            pieces[-1].append(at)
        elif op == 'C':
            p = [at] + [(float(tokens[i + k]), float(tokens[i + k + 1])) for k in (0, 2, 4)]
            i += 6
            for n in range(1, 65):
                t = n / 64
                pieces[-1].append(tuple((1 - t) ** 3 * p[0][j] + 3 * (1 - t) ** 2 * t * p[1][j] +
                                        3 * (1 - t) * t * t * p[2][j] + t ** 3 * p[3][j] for j in (0, 1)))
            at = p[3]
    return pieces


def draw(size):
    """RGBA rows at `size`, each pixel the mean of 4x4 samples."""
    root = ET.parse(svg).getroot()
    scale = size / float(root.get('width'))
    ns = '{http://www.w3.org/2000/svg}'
    # The coverage of each shape in samples, painted in order.
    grid = 4 * size
    pixels = [[(0, 0, 0, 0.0)] * grid for _ in range(grid)]

    def paint(covered, rgb):
        for y, x in covered:
            if 0 <= x < grid and 0 <= y < grid:
                pixels[y][x] = (*rgb, 1.0)

    for shape in root:
        tag = shape.tag.replace(ns, '')
        fill, stroke = colour(shape.get('fill')), colour(shape.get('stroke'))
        width = float(shape.get('stroke-width', 0)) * scale * 4
        if tag == 'rect':
            left, top, w, h, r = (float(shape.get(k, 0)) * scale * 4 for k in ('x', 'y', 'width', 'height', 'rx'))
            half = width / 2 if stroke else 0
            box = range(int(top - half), int(top + h + half) + 2), range(int(left - half), int(left + w + half) + 2)
            if stroke:
                paint([(y, x) for y in box[0] for x in box[1]
                       if inside_rounded(x + .5, y + .5, left - half, top - half, w + 2 * half, h + 2 * half,
                                         r + half)], stroke)
            if fill:
                inner = half if stroke else 0
                paint([(y, x) for y in box[0] for x in box[1]
                       if inside_rounded(x + .5, y + .5, left + inner, top + inner, w - 2 * inner, h - 2 * inner,
                                         max(r - inner, 0))], fill)
        elif tag == 'circle':
            cx, cy, r = (float(shape.get(k)) * scale * 4 for k in ('cx', 'cy', 'r'))
            paint([(y, x) for y in range(int(cy - r), int(cy + r) + 2) for x in range(int(cx - r), int(cx + r) + 2)
                   if (x + .5 - cx) ** 2 + (y + .5 - cy) ** 2 <= r * r], fill)
        elif tag == 'path' and stroke:
            # Round caps and joins: a disc at every point along the stroke.
            r = width / 2
            disc = [(dy, dx) for dy in range(-int(r) - 1, int(r) + 2) for dx in range(-int(r) - 1, int(r) + 2)
                    if dx * dx + dy * dy <= r * r]
            covered = set()
            for piece in path_points(shape.get('d')):
                for (x0, y0), (x1, y1) in zip(piece, piece[1:]):
                    n = max(1, int(math.hypot(x1 - x0, y1 - y0) * scale * 4 / max(r / 2, 1)))
                    for k in range(n + 1):
                        x = (x0 + (x1 - x0) * k / n) * scale * 4
                        y = (y0 + (y1 - y0) * k / n) * scale * 4
                        covered.update((int(y) + dy, int(x) + dx) for dy, dx in disc)
            paint(covered, stroke)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            samples = [pixels[4 * y + j][4 * x + i] for j in range(4) for i in range(4)]
            alpha = sum(s[3] for s in samples)
            rgb = [round(sum(s[c] * s[3] for s in samples) / alpha) if alpha else 0 for c in range(3)]
            row += bytes(rgb) + bytes([round(255 * alpha / 16)])
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


images = [(size, png(draw(size), size)) for size in Sizes + (Big,)]
offset = 6 + 16 * len(images)
head = struct.pack('<HHH', 0, 1, len(images))
for size, data in images:
    head += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
with open(out, 'wb') as f:
    f.write(head + b''.join(data for _, data in images))
print('%s: %d bytes' % (out, offset))
