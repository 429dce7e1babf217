#!/usr/bin/env python3
"""Draws the four session-grid pictures, one pixel per lit cell: grey clip
cells with darker gaps from the top left, a green scene column on the right,
and under both three bands of track controls (orange, blue, dark red) beside
an orange block in the bottom-right corner."""
import struct
import sys
import zlib
from pathlib import Path

CLIP = (150, 150, 150)
GAP = (60, 60, 60)
SCENE = (40, 200, 60)
BANDS = [(255, 140, 0), (40, 90, 255), (140, 20, 30)]
CORNER = (255, 140, 0)


def picture(columns, rows, cell_w, cell_h, scene_w, band_h):
    width = columns * cell_w + scene_w
    height = rows * cell_h + len(BANDS) * band_h
    grid_h = rows * cell_h
    grid_w = columns * cell_w
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            if y < grid_h:
                if x < grid_w:
                    gap = x % cell_w == cell_w - 1 or y % cell_h == cell_h - 1
                    row.append(GAP if gap else CLIP)
                else:
                    row.append(GAP if y % cell_h == cell_h - 1 else SCENE)
            else:
                row.append(BANDS[(y - grid_h) // band_h] if x < grid_w else CORNER)
        pixels.append(row)
    return width, height, pixels


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


PICTURES = {
    "zavoriv_full_large_width_42.png": (9, 5, 4, 3, 6, 3),
    "zavoriv_half_large.png": (4, 5, 4, 3, 5, 3),
    "zavoriv_full_small_width_42.png": (12, 9, 3, 2, 6, 2),
    "zavoriv_half_small.png": (6, 9, 3, 2, 3, 2),
}

if __name__ == "__main__":
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
    for name, args in PICTURES.items():
        w, h, pixels = picture(*args)
        assert (w, h) in ((42, 24), (21, 24)), (name, w, h)
        (folder / name).write_bytes(png(w, h, pixels))
