#!/usr/bin/env python3
"""Draws the default button skin strip: five 30 x 21 frames side by side (150 x 21, 24-bit BMP).

Frames: 1 normal, 2 default (light blue inner ring), 3 hover (orange inner ring), 4 pressed,
5 disabled (solid face). Run it from this folder to rewrite MyButtonDefSkin.bmp.
"""
import struct

W, H, FW = 150, 21, 30
BORDER = (0x1C, 0x3F, 0x7A)
CORNER = (0x8D, 0xA4, 0xC8)
GREY_BORDER = (0xA0, 0xA0, 0xA0)
GREY_CORNER = (0xCF, 0xCF, 0xCF)


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def frame(face_top, face_bottom, border, corner, ring=None):
    pixels = [[None] * FW for _ in range(H)]
    for y in range(H):
        colour = lerp(face_top, face_bottom, (y - 1) / (H - 3))
        for x in range(FW):
            pixels[y][x] = colour
    for x in range(FW):
        pixels[0][x] = border
        pixels[H - 1][x] = border
    for y in range(H):
        pixels[y][0] = border
        pixels[y][FW - 1] = border
    for (x, y) in ((0, 0), (FW - 1, 0), (0, H - 1), (FW - 1, H - 1)):
        pixels[y][x] = corner
    if ring:
        for x in range(1, FW - 1):
            pixels[1][x] = ring
            pixels[H - 2][x] = ring
        for y in range(1, H - 1):
            pixels[y][1] = ring
            pixels[y][FW - 2] = ring
    return pixels


FRAMES = [
    frame((0xF7, 0xF9, 0xFC), (0xCF, 0xDA, 0xE8), BORDER, CORNER),
    frame((0xF7, 0xF9, 0xFC), (0xCF, 0xDA, 0xE8), BORDER, CORNER, ring=(0x86, 0xB6, 0xF0)),
    frame((0xF7, 0xF9, 0xFC), (0xCF, 0xDA, 0xE8), BORDER, CORNER, ring=(0xF5, 0xA6, 0x23)),
    frame((0xB8, 0xBC, 0xC2), (0xE4, 0xE6, 0xE9), BORDER, CORNER),
    frame((0xF2, 0xF2, 0xF2), (0xF2, 0xF2, 0xF2), GREY_BORDER, GREY_CORNER),
]


def write_bmp(path):
    row_size = (W * 3 + 3) // 4 * 4
    data = bytearray()
    for y in reversed(range(H)):
        row = bytearray()
        for x in range(W):
            r, g, b = FRAMES[x // FW][y][x % FW]
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


if __name__ == "__main__":
    write_bmp("MyButtonDefSkin.bmp")
