#!/usr/bin/env python3
"""The location preview window's pictures of the demo locations that have no scene picture of their own:
GUI/HO/GUI_HO_PreviewPictures/<1x|2x>/<location>/Background.png, a small scene of the project's own per
location (sky, ground, a building in the location's colours and its emblem). The Greenhouse's picture comes
from scripts/make_greenhouse.py."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_atlas_art import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SIZES = {"2x": (480, 320), "1x": (240, 160)}


def rgb(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# location: (sky top, sky bottom, ground, walls, roof, emblem, emblem kind)
LOCATIONS = {
    "LanternFair": ("1c1f4a", "5a3d7a", "3b5a3a", "b0463c", "6e2a24", "ffc04a", "lantern"),
    "Lighthouse": ("6fb7e8", "d8eef8", "c9b27a", "f2f2ee", "c0392b", "fff3b0", "beam"),
    "CuriosityShop": ("8fa6c8", "e6d6c0", "7a6a58", "6b4f8a", "3d2b55", "e8c15a", "gem"),
    "ReadingRoom": ("a8c6d8", "f0e6d2", "8a7a5a", "8c5a3c", "4a3020", "f4ead0", "book"),
    "Switchboard": ("9ab8c8", "e8e0d0", "6a6a6a", "5a7a8a", "2f3f4a", "e8d84a", "plug"),
    "TeaPavilion": ("9fd4c0", "f4ecd0", "6a8a4a", "c85a4a", "2f5a3a", "f4f0e0", "cup"),
    "PaintedScreen": ("f0b0a0", "f8e8c8", "8aa06a", "e0c080", "9a4a3a", "4a7ac0", "frame"),
    "Harbour": ("7ac0e8", "d0ecf8", "3a78a8", "d8c8a8", "8a4a2a", "f8f8f8", "sail"),
    "Library": ("b8c8d8", "ece4d4", "7a8a6a", "9a7a5a", "4a5a7a", "d8b85a", "book"),
    "Orchard": ("8ad0f0", "e8f4e0", "5aa040", "c0804a", "7a4a2a", "d83a2a", "apple"),
    "Attic": ("5a5a7a", "b8a8a0", "6a5040", "a08060", "5a3a2a", "f0d890", "window"),
}


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def emblem_at(kind, u, v):
    """Whether (u, v) in the emblem's unit square (0..1, v down) is painted."""
    du, dv = u - 0.5, v - 0.5
    r = math.hypot(du, dv)
    if kind == "lantern":
        return (du / 0.32) ** 2 + (dv / 0.42) ** 2 <= 1 or (abs(du) < 0.12 and 0.05 < v < 0.12)
    if kind == "beam":
        return r < 0.22 or (abs(dv) < 0.06 + 0.1 * abs(du) and abs(du) < 0.5)
    if kind == "gem":
        return abs(du) + abs(dv) < 0.42
    if kind == "book":
        return 0.12 < u < 0.88 and 0.2 < v < 0.8 and not (0.48 < u < 0.52)
    if kind == "plug":
        return (0.25 < u < 0.75 and 0.35 < v < 0.85) or (0.33 < u < 0.41 and v <= 0.35) or (0.59 < u < 0.67 and v <= 0.35)
    if kind == "cup":
        return (0.2 < u < 0.7 and 0.35 < v < 0.8) or (0.62 < r < 0.8 and u > 0.7 and 0.45 < v < 0.7)
    if kind == "frame":
        return 0.1 < u < 0.9 and 0.15 < v < 0.85 and not (0.22 < u < 0.78 and 0.27 < v < 0.73)
    if kind == "sail":
        return (u > 0.45 and v < 0.75 and u - 0.45 < (v - 0.05) * 0.6) or (0.1 < u < 0.9 and 0.78 < v < 0.88)
    if kind == "apple":
        return r < 0.38 or (abs(du - 0.05) < 0.04 and 0.02 < v < 0.15)
    if kind == "window":
        return 0.15 < u < 0.85 and 0.15 < v < 0.85 and not (0.47 < u < 0.53 or 0.47 < v < 0.53)
    return r < 0.4


def picture(name, width, height):
    sky_top, sky_bottom, ground, walls, roof, emblem, kind = (rgb(c) if i < 6 else c
                                                               for i, c in enumerate(LOCATIONS[name]))
    horizon = 0.68
    # The building: walls from x 0.3 to 0.7 of the width, a roof above them.
    wx0, wx1, wy0 = 0.3, 0.7, 0.42
    ex, ey, es = 0.5, 0.56, 0.16  # emblem centre and size (of the height)

    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        c = mix(sky_top, sky_bottom, v / horizon) if v < horizon else mix(ground, tuple(g * 0.7 for g in ground),
                                                                          (v - horizon) / (1 - horizon))
        if wx0 < u < wx1 and wy0 < v < horizon + 0.04:
            c = walls
        roof_h = 0.16
        if wy0 - roof_h < v <= wy0 and abs(u - 0.5) < (v - (wy0 - roof_h)) / roof_h * (wx1 - wx0) * 0.6:
            c = roof
        eu = (u - ex) * width / (es * height) + 0.5
        evv = (v - ey) / es + 0.5
        if 0 <= eu <= 1 and 0 <= evv <= 1 and emblem_at(kind, eu, evv):
            c = emblem
        return bytes([int(round(max(0.0, min(1.0, ch)) * 255)) for ch in c] + [255])

    return pixel


def main():
    for name in LOCATIONS:
        for folder, (w, h) in SIZES.items():
            out = os.path.join(ROOT, "GUI", "HO", "GUI_HO_PreviewPictures", folder, name, "Background.png")
            write_png(out, w, h, picture(name, w, h))


if __name__ == "__main__":
    main()
