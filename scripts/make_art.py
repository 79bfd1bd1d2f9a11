#!/usr/bin/env python3
"""Writes the demo art: small sprite sheets (PNG + JSON rectangles) in resources/Atlases/.

Everything is drawn here from simple shapes; run again after changing it:  scripts/make_art.py
Standard library only.
"""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Atlases")


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]

    def blend(self, x, y, rgb, a):
        if not (0 <= x < self.w and 0 <= y < self.h) or a <= 0:
            return
        r, g, b, da = self.px[y][x]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / oa
        self.px[y][x] = (mix(rgb[0], r), mix(rgb[1], g), mix(rgb[2], b), oa)

    def shape(self, x0, y0, x1, y1, inside, colour, alpha=1.0):
        """Fills the pixels of the box where inside(px, py) gives coverage (4x4 samples per pixel)."""
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                hits = sum(inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
                if hits:
                    c = colour(x, y) if callable(colour) else colour
                    self.blend(x, y, c, alpha * hits / 16)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        self.shape(x0, y0, x1, y1, lambda px, py: x0 <= px < x1 and y0 <= py < y1, colour, alpha)

    def round_rect(self, x0, y0, x1, y1, r, colour, alpha=1.0):
        def inside(px, py):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return x0 <= px < x1 and y0 <= py < y1 and (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        self.shape(x0, y0, x1, y1, inside, colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0, inner=0.0):
        self.shape(cx - r, cy - r, cx + r, cy + r,
                   lambda px, py: inner * inner <= (px - cx) ** 2 + (py - cy) ** 2 <= r * r, colour, alpha)

    def polygon(self, points, colour, alpha=1.0):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        def inside(px, py):
            odd = False
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[i - 1]
                if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                    odd = not odd
            return odd
        self.shape(min(xs), min(ys), max(xs), max(ys), inside, colour, alpha)

    def png(self):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))
        chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
        head = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def hexrgb(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def vertical(top, bottom, y0, y1):
    t, b = hexrgb(top), hexrgb(bottom)
    return lambda x, y: tuple(t[i] + (b[i] - t[i]) * min(1, max(0, (y - y0) / max(1, y1 - y0))) for i in range(3))


class Sheet:
    """Sprites packed left to right in rows on one page; with a material each sprite names it (the form of a
    sprite collection's own description)."""

    def __init__(self, name, w, h, material=None):
        self.name, self.canvas, self.sprites, self.material = name, Canvas(w, h), [], material
        self.x = self.y = self.row = 0

    def add(self, name, w, h, draw, border=0, padding=0):
        if self.x + w > self.canvas.w:
            self.x, self.y, self.row = 0, self.y + self.row + 2, 0
        x, y = self.x, self.y
        assert y + h <= self.canvas.h, name
        draw(self.canvas, x, y, w, h)
        entry = {"name": name}
        if self.material is not None:
            entry["material"] = self.material
        entry.update(x=x, y=y, width=w, height=h)
        if border:
            entry.update(borderLeft=border, borderRight=border, borderTop=border, borderBottom=border)
        if padding:
            entry.update(paddingLeft=padding, paddingRight=padding, paddingTop=padding, paddingBottom=padding)
        self.sprites.append(entry)
        self.x, self.row = x + w + 2, max(self.row, h)

    def write(self):
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, self.name + ".png"), "wb") as f:
            f.write(self.canvas.png())
        with open(os.path.join(OUT, self.name + ".json"), "w") as f:
            json.dump({"sprites": self.sprites}, f, indent=1)
            f.write("\n")


def button(fill_top, fill_bottom):
    def draw(c, x, y, w, h):
        c.round_rect(x, y + 2, x + w, y + h, 12, hexrgb("1d4d1a"), 0.6)
        c.round_rect(x, y, x + w, y + h - 3, 12, vertical(fill_top, fill_bottom, y, y + h))
        c.round_rect(x + 5, y + 4, x + w - 5, y + h / 2 - 2, 8, (1, 1, 1), 0.25)
    return draw


def close_button(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("8c1c13"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical("f0603c", "c0301c", y, y + h))
    cx, cy, k = x + w / 2, y + h / 2, w * 0.22
    for sx in (1, -1):
        c.polygon([(cx - k, cy - k * sx - 3 * sx), (cx - k + 3, cy - k * sx - 3 * sx + 0.0),
                   (cx + k, cy + k * sx), (cx + k - 3, cy + k * sx + 3 * sx)], (1, 1, 1))


def window_back(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, 14, hexrgb("6b4423"))
    c.round_rect(x + 4, y + 4, x + w - 4, y + h - 4, 11, vertical("fbefd5", "ecd6a8", y, y + h))


def creature(c, x, y, w, h):
    c.circle(x + w / 2, y + h * 0.58, w * 0.4, hexrgb("7a4fc9"))
    c.circle(x + w / 2, y + h * 0.62, w * 0.33, hexrgb("9d78e6"))
    for ex in (0.38, 0.62):
        c.circle(x + w * ex, y + h * 0.5, w * 0.09, (1, 1, 1))
        c.circle(x + w * ex, y + h * 0.52, w * 0.045, hexrgb("1a1030"))
    c.polygon([(x + w * 0.42, y + h * 0.72), (x + w * 0.58, y + h * 0.72), (x + w * 0.5, y + h * 0.78)], hexrgb("f7c6d9"))


def stamp(c, x, y, w, h):
    """The quest window's completed mark: a green tick."""
    c.polygon([(x + w * 0.12, y + h * 0.52), (x + w * 0.26, y + h * 0.38), (x + w * 0.42, y + h * 0.58),
               (x + w * 0.78, y + h * 0.14), (x + w * 0.9, y + h * 0.28), (x + w * 0.42, y + h * 0.86)],
              hexrgb("2f9e44"))


def stamp_frame(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w * 0.46, hexrgb("c9a86a"))
    c.circle(x + w / 2, y + h / 2, w * 0.4, hexrgb("fbf1dc"))


def glow(c, x, y, w, h):
    for i, a in enumerate((0.12, 0.2, 0.3, 0.45)):
        c.circle(x + w / 2, y + h / 2, w * (0.5 - i * 0.1), hexrgb("fff3b0"), alpha=a)


def marigold(c, x, y, w, h):
    """The greenhouse keeper of the demo quests: apron, straw hat and a marigold on its brim."""
    c.polygon([(x + w * 0.18, y + h), (x + w * 0.82, y + h), (x + w * 0.72, y + h * 0.5), (x + w * 0.28, y + h * 0.5)],
              hexrgb("4f7d3a"))
    c.polygon([(x + w * 0.34, y + h), (x + w * 0.66, y + h), (x + w * 0.62, y + h * 0.6), (x + w * 0.38, y + h * 0.6)],
              hexrgb("e8dcc2"))
    c.circle(x + w / 2, y + h * 0.36, w * 0.19, hexrgb("f2c9a0"))
    c.circle(x + w * 0.43, y + h * 0.35, w * 0.022, hexrgb("3a2616"))
    c.circle(x + w * 0.57, y + h * 0.35, w * 0.022, hexrgb("3a2616"))
    c.round_rect(x + w * 0.44, y + h * 0.41, x + w * 0.56, y + h * 0.43, 2, hexrgb("b5553c"))
    c.round_rect(x + w * 0.08, y + h * 0.2, x + w * 0.92, y + h * 0.25, 6, hexrgb("d9b45a"))
    c.round_rect(x + w * 0.3, y + h * 0.06, x + w * 0.7, y + h * 0.22, 14, hexrgb("e6c56b"))
    c.circle(x + w * 0.68, y + h * 0.18, w * 0.06, hexrgb("f08c1a"))
    c.circle(x + w * 0.68, y + h * 0.18, w * 0.025, hexrgb("8a4b0c"))


def backdrop(c, x, y, w, h, sun="fff3b0"):
    c.rect(x, y, x + w, y + h, vertical("7cc3ec", "dff2fb", y, y + h * 0.7))
    c.circle(x + w * 0.8, y + h * 0.22, h * 0.1, hexrgb(sun))
    for i, (col, base) in enumerate((("8fc66b", 0.62), ("5fa34a", 0.72))):
        pts = [(x, y + h)] + [(x + w * t / 20, y + h * (base - 0.06 * math.sin(t * 0.9 + i * 2))) for t in range(21)] + [(x + w, y + h)]
        c.polygon(pts, hexrgb(col))


def greenhouse(c, x, y, w, h):
    """The quest pad's picture of the Greenhouse: a glass house with a pitched roof on a lawn."""
    backdrop(c, x, y, w, h)
    c.rect(x + w * 0.2, y + h * 0.42, x + w * 0.8, y + h * 0.86, hexrgb("cfeef2"), 0.9)
    c.polygon([(x + w * 0.16, y + h * 0.44), (x + w * 0.5, y + h * 0.14), (x + w * 0.84, y + h * 0.44)],
              hexrgb("b6e3ea"), 0.95)
    for i in range(1, 4):
        c.rect(x + w * (0.2 + 0.15 * i) - 1, y + h * 0.42, x + w * (0.2 + 0.15 * i) + 1, y + h * 0.86,
               hexrgb("3d7f6a"))
    c.rect(x + w * 0.2, y + h * 0.62, x + w * 0.8, y + h * 0.64, hexrgb("3d7f6a"))
    c.circle(x + w * 0.3, y + h * 0.78, h * 0.06, hexrgb("f29c38"))
    c.circle(x + w * 0.62, y + h * 0.8, h * 0.05, hexrgb("e8584f"))


def postcard(c, x, y, w, h):
    """The web-link pad's picture: a harbour postcard with a sail on the sea."""
    c.rect(x, y, x + w, y + h, vertical("7cc3ec", "dff2fb", y, y + h * 0.55))
    c.rect(x, y + h * 0.55, x + w, y + h, vertical("3b8fc4", "1f5f8f", y + h * 0.55, y + h))
    c.polygon([(x + w * 0.46, y + h * 0.2), (x + w * 0.46, y + h * 0.6), (x + w * 0.72, y + h * 0.6)], (1, 1, 1))
    c.rect(x + w * 0.3, y + h * 0.6, x + w * 0.76, y + h * 0.68, hexrgb("8a4b0c"))
    c.rect(x + 1, y + 1, x + w - 1, y + 3, hexrgb("c9a86a"))
    c.rect(x + 1, y + h - 3, x + w - 1, y + h - 1, hexrgb("c9a86a"))


def bar_fill(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, h / 2, vertical("ffd45c", "e89a1c", y, y + h))
    c.round_rect(x + 3, y + 2, x + w - 3, y + h / 2, h / 4, (1, 1, 1), 0.35)


def bar_track(c, x, y, w, h):
    # The sunken groove a bar or slider fills.
    c.round_rect(x, y, x + w, y + h, h / 2, hexrgb("5a3b1e"))
    c.round_rect(x + 2, y + 2, x + w - 2, y + h - 2, h / 2 - 2, hexrgb("2e1d0e"))


def slider_knob(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("7a4a1c"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 2, vertical("fff6dc", "e6c98f", y, y + h))
    c.circle(x + w / 2, y + h * 0.4, w * 0.22, (1, 1, 1), 0.5)


def spinner(c, x, y, w, h):
    for i in range(8):
        a = i * math.pi / 4
        c.circle(x + w / 2 + math.cos(a) * w * 0.34, y + h / 2 + math.sin(a) * h * 0.34, w * 0.09, (1, 1, 1), 0.3 + 0.7 * i / 7)


def town(c, x, y, w, h):
    # Sky only: below the houses the map's own ground shows through, lit over its ripple maps.
    c.rect(x, y, x + w, y + h * 0.62, vertical("8fd3f5", "e9f7fd", y, y + h * 0.55))
    c.polygon([(x + w * 0.42, y + h), (x + w * 0.58, y + h), (x + w * 0.52, y + h * 0.62), (x + w * 0.48, y + h * 0.62)],
              hexrgb("d9c08a"))
    for hx, hw, wall, roof in ((0.08, 0.16, "f2e2c4", "b5523b"), (0.27, 0.12, "e8d0a9", "7b4f9e"),
                               (0.64, 0.15, "f5ead6", "3f6fb5"), (0.83, 0.12, "ecd9b8", "b5523b")):
        bx, bw, top = x + w * hx, w * hw, y + h * 0.5
        c.rect(bx, top, bx + bw, y + h * 0.68, hexrgb(wall))
        c.polygon([(bx - bw * 0.1, top), (bx + bw * 1.1, top), (bx + bw / 2, top - bw * 0.55)], hexrgb(roof))
        c.rect(bx + bw * 0.4, y + h * 0.6, bx + bw * 0.6, y + h * 0.68, hexrgb("6b4423"))
        c.rect(bx + bw * 0.12, top + h * 0.04, bx + bw * 0.3, top + h * 0.09, hexrgb("9fd6f0"))
    for tx in (0.22, 0.41, 0.6, 0.79, 0.97):
        c.rect(x + w * tx - 2, y + h * 0.62, x + w * tx + 2, y + h * 0.7, hexrgb("6b4423"))
        c.circle(x + w * tx, y + h * 0.59, h * 0.06, hexrgb("3f8a3a"))


def time_back(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, h / 2, hexrgb("6b4423"))
    c.round_rect(x + 3, y + 3, x + w - 3, y + h - 3, h / 2 - 3, vertical("fbefd5", "e6cf9c", y, y + h))


def time_clock(c, x, y, w, h):
    cx, cy, r = x + w / 2, y + h / 2, w / 2
    c.circle(cx, cy, r, hexrgb("6b4423"))
    c.circle(cx, cy, r - 3, (1, 1, 1))
    c.rect(cx - 1.5, cy - r * 0.62, cx + 1.5, cy + 1, hexrgb("3a2a14"))
    c.polygon([(cx - 1, cy - 1.5), (cx + r * 0.5, cy - 1.5), (cx + r * 0.5, cy + 1.5), (cx - 1, cy + 1.5)], hexrgb("3a2a14"))
    c.circle(cx, cy, 3, hexrgb("c0301c"))


def tool_disc(c, x, y, w, h, fill):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("3a2a14"), 0.55)
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical(fill[0], fill[1], y, y + h))


def disabled(draw):
    """The icon drawn, then greyed and dimmed: the look of a tool that does not work in this play."""
    def grey(c, x, y, w, h):
        draw(c, x, y, w, h)
        for py in range(int(y), int(y + h)):
            for px in range(int(x), int(x + w)):
                r, g, b, a = c.px[py][px]
                v = 0.35 + 0.4 * (0.3 * r + 0.59 * g + 0.11 * b)
                c.px[py][px] = (v, v, v, a * 0.8)
    return grey


def lightbulb(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("5b7bd6", "2f4a9e"))
    c.circle(x + w * 0.5, y + h * 0.42, w * 0.22, hexrgb("ffe066"))
    c.circle(x + w * 0.45, y + h * 0.36, w * 0.07, (1, 1, 1), 0.8)
    c.rect(x + w * 0.4, y + h * 0.6, x + w * 0.6, y + h * 0.74, hexrgb("b8b8b8"))


def magnet(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("e8e8e8", "a8a8a8"))
    c.circle(x + w / 2, y + h * 0.45, w * 0.26, hexrgb("d0281c"), 1.0, inner=w * 0.13)
    c.rect(x + w * 0.22, y + h * 0.45, x + w * 0.35, y + h * 0.72, hexrgb("d0281c"))
    c.rect(x + w * 0.65, y + h * 0.45, x + w * 0.78, y + h * 0.72, hexrgb("d0281c"))
    c.rect(x + w * 0.22, y + h * 0.64, x + w * 0.35, y + h * 0.74, (1, 1, 1))
    c.rect(x + w * 0.65, y + h * 0.64, x + w * 0.78, y + h * 0.74, (1, 1, 1))


def beetle(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("8fd86a", "3f8e2f"))
    c.circle(x + w / 2, y + h * 0.56, w * 0.24, hexrgb("1f6b3a"))
    c.circle(x + w / 2, y + h * 0.3, w * 0.11, hexrgb("163f24"))
    c.rect(x + w * 0.49, y + h * 0.36, x + w * 0.51, y + h * 0.8, hexrgb("0d2a17"))
    for sx in (-1, 1):
        c.circle(x + w * (0.5 + sx * 0.1), y + h * 0.52, w * 0.04, hexrgb("ffe066"))


def hammer(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("f0b86a", "c0782f"))
    c.polygon([(x + w * 0.46, y + h * 0.4), (x + w * 0.54, y + h * 0.4), (x + w * 0.58, y + h * 0.8), (x + w * 0.5, y + h * 0.8)],
              hexrgb("8a5a2b"))
    c.round_rect(x + w * 0.26, y + h * 0.24, x + w * 0.74, y + h * 0.42, 3, hexrgb("6e6e78"))


def boomerang(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("f5dc8c", "d2a648"))
    c.polygon([(x + w * 0.22, y + h * 0.3), (x + w * 0.34, y + h * 0.24), (x + w * 0.56, y + h * 0.56), (x + w * 0.48, y + h * 0.66)],
              hexrgb("a8442a"))
    c.polygon([(x + w * 0.48, y + h * 0.66), (x + w * 0.56, y + h * 0.56), (x + w * 0.8, y + h * 0.4), (x + w * 0.78, y + h * 0.54)],
              hexrgb("a8442a"))


def pendant(c, x, y, w, h):
    tool_disc(c, x, y, w, h, ("b58ae6", "6f45b5"))
    c.circle(x + w / 2, y + h * 0.4, w * 0.2, hexrgb("ffd45c"), 1.0, inner=w * 0.17)
    c.polygon([(x + w * 0.5, y + h * 0.5), (x + w * 0.66, y + h * 0.64), (x + w * 0.5, y + h * 0.82), (x + w * 0.34, y + h * 0.64)],
              hexrgb("4fd1e0"))
    c.circle(x + w * 0.46, y + h * 0.62, w * 0.04, (1, 1, 1), 0.8)


# Item pictures: the sheet "GUI_Items" is the one an item falls back to when its data names no other, so it
# holds one picture per such item that a location can give as a reward, named as the item.
def brass_key(c, x, y, w, h):
    gold = hexrgb("d4a840")
    c.circle(x + w * 0.3, y + h * 0.5, w * 0.18, gold, 1.0, inner=w * 0.08)
    c.rect(x + w * 0.44, y + h * 0.46, x + w * 0.9, y + h * 0.54, gold)
    for bx in (0.66, 0.8):
        c.rect(x + w * bx, y + h * 0.54, x + w * (bx + 0.07), y + h * 0.68, gold)
    c.circle(x + w * 0.26, y + h * 0.42, w * 0.04, (1, 1, 1), 0.7)


def slingshot(c, x, y, w, h):
    wood = hexrgb("84582e")
    c.rect(x + w * 0.2, y + h * 0.19, x + w * 0.8, y + h * 0.23, hexrgb("be3c32"))
    c.polygon([(x + w * 0.18, y + h * 0.16), (x + w * 0.28, y + h * 0.16), (x + w * 0.54, y + h * 0.52),
               (x + w * 0.46, y + h * 0.56)], wood)
    c.polygon([(x + w * 0.72, y + h * 0.16), (x + w * 0.82, y + h * 0.16), (x + w * 0.54, y + h * 0.56),
               (x + w * 0.46, y + h * 0.52)], wood)
    c.rect(x + w * 0.44, y + h * 0.5, x + w * 0.56, y + h * 0.9, wood)


def travel_chest(c, x, y, w, h):
    c.round_rect(x + w * 0.12, y + h * 0.28, x + w * 0.88, y + h * 0.5, 4, hexrgb("70462a"))
    c.rect(x + w * 0.12, y + h * 0.48, x + w * 0.88, y + h * 0.84, hexrgb("925e34"))
    c.rect(x + w * 0.12, y + h * 0.46, x + w * 0.88, y + h * 0.52, hexrgb("deb848"))
    c.rect(x + w * 0.45, y + h * 0.42, x + w * 0.55, y + h * 0.6, hexrgb("deb848"))


def armchair(c, x, y, w, h):
    cloth, wood = hexrgb("b04048"), hexrgb("5c3a20")
    c.rect(x + w * 0.18, y + h * 0.72, x + w * 0.26, y + h * 0.86, wood)
    c.rect(x + w * 0.74, y + h * 0.72, x + w * 0.82, y + h * 0.86, wood)
    c.round_rect(x + w * 0.22, y + h * 0.14, x + w * 0.78, y + h * 0.58, 6, cloth)
    c.round_rect(x + w * 0.14, y + h * 0.52, x + w * 0.86, y + h * 0.74, 4, hexrgb("c85058"))
    c.round_rect(x + w * 0.08, y + h * 0.38, x + w * 0.24, y + h * 0.74, 4, cloth)
    c.round_rect(x + w * 0.76, y + h * 0.38, x + w * 0.92, y + h * 0.74, 4, cloth)


def bookshelf(c, x, y, w, h):
    c.rect(x + w * 0.16, y + h * 0.1, x + w * 0.84, y + h * 0.9, hexrgb("784e2a"))
    spines = ("466eaa", "b4463c", "50965a", "d2aa46", "7a5aa8")
    for row in (0, 1):
        top, bottom = y + h * (0.16 + row * 0.37), y + h * (0.47 + row * 0.37)
        c.rect(x + w * 0.22, top, x + w * 0.78, bottom, hexrgb("3a2614"))
        for i in range(5):
            left = x + w * (0.23 + i * 0.11)
            c.rect(left, top + (i % 2) * 2, left + w * 0.09, bottom, hexrgb(spines[(i + row * 2) % 5]))


def spare_key(c, x, y, w, h):
    steel = hexrgb("a8b4c0")
    c.circle(x + w * 0.3, y + h * 0.5, w * 0.18, steel, 1.0, inner=w * 0.08)
    c.rect(x + w * 0.44, y + h * 0.46, x + w * 0.9, y + h * 0.54, steel)
    c.rect(x + w * 0.74, y + h * 0.54, x + w * 0.82, y + h * 0.7, steel)
    c.circle(x + w * 0.3, y + h * 0.5, w * 0.06, hexrgb("3f8e2f"))


def paper_fan(c, x, y, w, h):
    # Wedges from the pivot, up the picture (y grows downwards), alternating paper colours.
    cx, cy, r = x + w * 0.5, y + h * 0.8, w * 0.44
    steps = 8
    for i in range(steps):
        a0 = math.pi * (1.1 + 0.8 * i / steps)
        a1 = math.pi * (1.1 + 0.8 * (i + 1) / steps)
        colour = hexrgb("e8504a" if i % 2 == 0 else "f4d27a")
        c.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                   (cx + r * math.cos(a1), cy + r * math.sin(a1))], colour)
    c.rect(x + w * 0.47, y + h * 0.78, x + w * 0.53, y + h * 0.94, hexrgb("5c3a20"))
    c.circle(cx, cy, w * 0.04, hexrgb("deb848"))


def herbal_tea(c, x, y, w, h):
    """A steaming cup of tea with a leaf on its saucer."""
    c.round_rect(x + w * 0.12, y + h * 0.78, x + w * 0.88, y + h * 0.86, 3, hexrgb("d8d0c0"))
    c.round_rect(x + w * 0.22, y + h * 0.44, x + w * 0.7, y + h * 0.8, 6, hexrgb("f4efe4"))
    c.rect(x + w * 0.25, y + h * 0.46, x + w * 0.67, y + h * 0.52, hexrgb("8a5a2a"))
    c.circle(x + w * 0.76, y + h * 0.6, w * 0.1, hexrgb("f4efe4"), 1.0, inner=w * 0.05)
    c.polygon([(x + w * 0.6, y + h * 0.82), (x + w * 0.8, y + h * 0.72), (x + w * 0.86, y + h * 0.8)],
              hexrgb("4f9a3a"))
    for sx in (0.36, 0.52):  # steam
        for i in range(3):
            c.circle(x + w * (sx + (0.04 if i % 2 else -0.02)), y + h * (0.34 - i * 0.1), w * 0.04, (1, 1, 1), 0.6)


def tutorial_arrow(c, x, y, w, h):
    """The tutorial's pointer: a fat orange arrow pointing right, outlined dark."""
    def arrow(inset, colour):
        c.polygon([(x + inset, y + h * 0.3 + inset), (x + w * 0.55, y + h * 0.3 + inset),
                   (x + w * 0.55, y + inset), (x + w - inset * 1.6, y + h / 2), (x + w * 0.55, y + h - inset),
                   (x + w * 0.55, y + h * 0.7 - inset), (x + inset, y + h * 0.7 - inset)], colour)
    arrow(0, hexrgb("6a3408"))
    arrow(3, vertical("ffc24a", "ff7a1e", y, y + h))
    c.rect(x + 5, y + h * 0.3 + 5, x + w * 0.5, y + h * 0.4, (1, 1, 1), 0.35)


HOLE_CLEAR_SPAN = 0.5  # the share of the hole's width its clear centre spans (the arrow window's HoleClearSpan)


def tutorial_hole(c, x, y, w, h):
    """The tutorial's dark hole: a dark field with a clear round centre whose edge fades over a few pixels."""
    cx, cy = x + w / 2, y + h / 2
    clear = w * HOLE_CLEAR_SPAN / 2  # the clear centre's radius
    soft = w * 0.08
    for py in range(y, y + h):
        for px in range(x, x + w):
            d = math.hypot(px + 0.5 - cx, py + 0.5 - cy)
            a = min(1.0, max(0.0, (d - (clear - soft)) / soft))
            c.blend(px, py, (0, 0, 0), a)


# The pieces of the collection "Arrival": its atlas is "GUI_" + the collection + "Collection", named as the pieces.
def ticket(c, x, y, w, h):
    c.round_rect(x + w * 0.1, y + h * 0.3, x + w * 0.9, y + h * 0.7, 4, hexrgb("e8c070"))
    c.rect(x + w * 0.62, y + h * 0.3, x + w * 0.64, y + h * 0.7, hexrgb("a07830"))
    c.rect(x + w * 0.18, y + h * 0.4, x + w * 0.55, y + h * 0.45, hexrgb("7a4a20"))
    c.rect(x + w * 0.18, y + h * 0.52, x + w * 0.45, y + h * 0.57, hexrgb("7a4a20"))
    c.circle(x + w * 0.76, y + h * 0.5, w * 0.07, hexrgb("c04040"))


def suitcase(c, x, y, w, h):
    c.round_rect(x + w * 0.38, y + h * 0.2, x + w * 0.62, y + h * 0.34, 3, hexrgb("5a3a20"))
    c.round_rect(x + w * 0.42, y + h * 0.24, x + w * 0.58, y + h * 0.34, 2, (0, 0, 0), 0.0)
    c.round_rect(x + w * 0.12, y + h * 0.32, x + w * 0.88, y + h * 0.82, 6, hexrgb("a0522d"))
    for bx in (0.3, 0.7):
        c.rect(x + w * (bx - 0.03), y + h * 0.32, x + w * (bx + 0.03), y + h * 0.82, hexrgb("6a3418"))
    c.rect(x + w * 0.46, y + h * 0.5, x + w * 0.54, y + h * 0.58, hexrgb("deb848"))


def postcard(c, x, y, w, h):
    c.rect(x + w * 0.1, y + h * 0.24, x + w * 0.9, y + h * 0.76, hexrgb("f4ecd8"))
    c.rect(x + w * 0.14, y + h * 0.28, x + w * 0.5, y + h * 0.72, hexrgb("6ab0e0"))
    c.polygon([(x + w * 0.14, y + h * 0.72), (x + w * 0.3, y + h * 0.5), (x + w * 0.5, y + h * 0.72)], hexrgb("4a8a3a"))
    c.circle(x + w * 0.4, y + h * 0.38, w * 0.05, hexrgb("ffe060"))
    c.rect(x + w * 0.72, y + h * 0.3, x + w * 0.84, y + h * 0.44, hexrgb("c04040"))
    for ly in (0.52, 0.6, 0.68):
        c.rect(x + w * 0.56, y + h * ly, x + w * 0.84, y + h * (ly + 0.02), hexrgb("8a7a6a"))


ITEM_PICTURES = (("BrassKey", brass_key), ("Slingshot", slingshot), ("TravelChest", travel_chest),
                 ("Armchair", armchair), ("Bookshelf", bookshelf), ("SpareKey", spare_key), ("PaperFan", paper_fan))


def icon_coins(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("9a6a12"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical("ffe27a", "e0a526", y, y + h))
    c.circle(x + w / 2, y + h / 2, w * 0.26, hexrgb("c98f1c"), 1.0, inner=w * 0.2)


def icon_crystals(c, x, y, w, h):
    c.polygon([(x + w * 0.5, y + h * 0.06), (x + w * 0.9, y + h * 0.38), (x + w * 0.5, y + h * 0.96), (x + w * 0.1, y + h * 0.38)],
              hexrgb("1f5fa8"))
    c.polygon([(x + w * 0.5, y + h * 0.14), (x + w * 0.8, y + h * 0.38), (x + w * 0.5, y + h * 0.86), (x + w * 0.2, y + h * 0.38)],
              vertical("a8e6ff", "3f9ee8", y, y + h))
    c.polygon([(x + w * 0.5, y + h * 0.14), (x + w * 0.62, y + h * 0.38), (x + w * 0.38, y + h * 0.38)], (1, 1, 1), 0.6)


def icon_energy(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("2f7a2a"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical("9be86a", "4fb83a", y, y + h))
    c.polygon([(x + w * 0.56, y + h * 0.12), (x + w * 0.28, y + h * 0.56), (x + w * 0.48, y + h * 0.56), (x + w * 0.42, y + h * 0.88),
               (x + w * 0.72, y + h * 0.42), (x + w * 0.52, y + h * 0.42)], hexrgb("fff3b0"))


def icon_level(c, x, y, w, h):
    cx, cy = x + w / 2, y + h * 0.54
    star = [(cx + math.cos(-math.pi / 2 + i * math.pi / 5) * (w * (0.48 if i % 2 == 0 else 0.2)),
             cy + math.sin(-math.pi / 2 + i * math.pi / 5) * (h * (0.48 if i % 2 == 0 else 0.2))) for i in range(10)]
    c.polygon(star, hexrgb("e0a526"))
    inner = [((px - cx) * 0.8 + cx, (py - cy) * 0.8 + cy) for px, py in star]
    c.polygon(inner, vertical("fff0a0", "f2c23a", y, y + h))


def icon_coupons(c, x, y, w, h):
    c.round_rect(x + 2, y + h * 0.22, x + w - 2, y + h * 0.78, 5, hexrgb("8c1c5a"))
    c.round_rect(x + 5, y + h * 0.22 + 3, x + w - 5, y + h * 0.78 - 3, 3, vertical("ff9fd0", "e0508f", y, y + h))
    for cy in (0.36, 0.5, 0.64):
        c.circle(x + w * 0.3, y + h * cy, 2, (1, 1, 1), 0.9)


def plus_button(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("1d4d1a"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical("8fe36a", "3f9e2f", y, y + h))
    k, t = w * 0.26, w * 0.08
    c.rect(x + w / 2 - k, y + h / 2 - t, x + w / 2 + k, y + h / 2 + t, (1, 1, 1))
    c.rect(x + w / 2 - t, y + h / 2 - k, x + w / 2 + t, y + h / 2 + k, (1, 1, 1))


def options_button(c, x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    c.circle(cx, cy, w / 2, hexrgb("2b3f5c"))
    c.circle(cx, cy, w / 2 - 3, vertical("8fb4e8", "4f78b8", y, y + h))
    teeth = []
    for i in range(16):
        a = i * math.pi / 8
        r = w * (0.34 if i % 2 == 0 else 0.26)
        teeth.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    c.polygon(teeth, (1, 1, 1))
    c.circle(cx, cy, w * 0.11, hexrgb("4f78b8"))


def badge(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("8c1c13"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 2, hexrgb("f0503c"))
    c.rect(x + w * 0.44, y + h * 0.2, x + w * 0.56, y + h * 0.6, (1, 1, 1))
    c.rect(x + w * 0.44, y + h * 0.68, x + w * 0.56, y + h * 0.8, (1, 1, 1))


def avatar(hair, shirt, long_hair):
    def draw(c, x, y, w, h):
        cx = x + w / 2
        c.circle(cx, y + h * 0.5, w * 0.48, hexrgb("fbefd5"))
        if long_hair:
            c.round_rect(cx - w * 0.3, y + h * 0.22, cx + w * 0.3, y + h * 0.78, w * 0.14, hexrgb(hair))
        c.round_rect(cx - w * 0.3, y + h * 0.72, cx + w * 0.3, y + h * 0.98, w * 0.12, hexrgb(shirt))
        c.circle(cx, y + h * 0.44, w * 0.22, hexrgb("f2c9a0"))
        c.polygon([(cx - w * 0.24, y + h * 0.4), (cx - w * 0.2, y + h * 0.22), (cx, y + h * 0.16), (cx + w * 0.2, y + h * 0.22),
                   (cx + w * 0.24, y + h * 0.4), (cx + w * 0.1, y + h * 0.3), (cx - w * 0.12, y + h * 0.32)], hexrgb(hair))
        for ex in (-0.08, 0.08):
            c.circle(cx + w * ex, y + h * 0.46, w * 0.025, hexrgb("3a2a14"))
        c.rect(cx - w * 0.05, y + h * 0.55, cx + w * 0.05, y + h * 0.565, hexrgb("c0503c"))
    return draw


def hud_back(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, hexrgb("4a2e16"))
    c.rect(x + 4, y, x + w, y + h, vertical("8a5a2b", "6b4423", y, y + h))
    for i in range(3):
        c.rect(x + 10 + i * 18, y, x + 12 + i * 18, y + h, hexrgb("5a3a1c"), 0.35)


def pause_button(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("1d4d1a"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, vertical("8fe36a", "3f9e2f", y, y + h))
    for bx in (0.36, 0.56):
        c.round_rect(x + w * bx, y + h * 0.28, x + w * (bx + 0.1), y + h * 0.72, 2, (1, 1, 1))


def star_points(cx, cy, outer, inner):
    return [(cx + math.cos(-math.pi / 2 + i * math.pi / 5) * (outer if i % 2 == 0 else inner),
             cy + math.sin(-math.pi / 2 + i * math.pi / 5) * (outer if i % 2 == 0 else inner)) for i in range(10)]


def star(fill_top, fill_bottom):
    def draw(c, x, y, w, h):
        cx, cy = x + w / 2, y + h / 2 + 1
        c.polygon(star_points(cx, cy, w / 2 - 1, w / 4 - 1), hexrgb("4a2c0c"))
        c.polygon(star_points(cx, cy, w / 2 - 4, w / 4 - 3), vertical(fill_top, fill_bottom, y, y + h))
    return draw


def star_glow(c, x, y, w, h):
    for r in range(int(w / 2), 0, -2):
        c.circle(x + w / 2, y + h / 2, r, hexrgb("fff2a0"), 0.08)


# Play modes as the preview window names them: (disc colour, pictogram).
MODE_ICONS = {
    "HOMirrorGame": ("6a8ad8", "halves"), "HODiffGame": ("d88a3a", "pair"), "HONightGame": ("2c3a6a", "moon"),
    "HOWanderingFogGame": ("9aa8b0", "cloud"), "HOMorphGame": ("b85ab8", "diamond"), "PictureMode": ("4aa86a", "square"),
    "TextMode": ("c8a04a", "lines"), "TextMixMode": ("c86a4a", "cross"), "TextCrazyLetterMode": ("e0604a", "drops"),
    "TextUpDown": ("4a8ac8", "updown"), "TextRightLeft": ("4ab8b0", "leftright"), "TextOneWord": ("8a6a4a", "dot"),
    "RedReward": ("d83030", "diamond"), "TimeRemaining": ("3a9a5a", "clock"), "MahjongGame": ("5a9a7a", "square"),
    "Words": ("a87a3a", "lines"), "MemoryCards": ("7a5ab0", "pair"), "Pairs": ("b07a5a", "pair"),
    "Bingo": ("d0a030", "dot"), "Puzzle": ("5a7ab0", "cross"), "Flow": ("3ab0d0", "drops"),
}


def mode_icon(colour, kind):
    def draw(c, x, y, w, h):
        cx, cy, r = x + w / 2, y + h / 2, w / 2
        c.circle(cx, cy, r, hexrgb("2a1a0c"))
        c.circle(cx, cy, r - 2, vertical("ffffff", colour, y - h, y + h))
        white = (1, 1, 1)
        if kind == "halves":
            c.rect(cx - 1, y + 7, cx + 1, y + h - 7, white)
            c.polygon([(cx - 3, cy), (x + 9, y + 11), (x + 9, y + h - 11)], white)
        elif kind == "pair":
            c.circle(cx - 6, cy, 5, white)
            c.circle(cx + 6, cy, 5, white, 0.6)
        elif kind == "moon":
            c.circle(cx, cy, 10, hexrgb("f8e890"))
            c.circle(cx + 5, cy - 3, 9, hexrgb(colour))
        elif kind == "cloud":
            for dx, dy, rr in ((-6, 2, 6), (0, -3, 8), (7, 2, 6)):
                c.circle(cx + dx, cy + dy, rr, white)
        elif kind == "diamond":
            c.polygon([(cx, y + 8), (x + w - 9, cy), (cx, y + h - 8), (x + 9, cy)], white)
        elif kind == "square":
            c.rect(cx - 8, cy - 8, cx + 8, cy + 8, white)
        elif kind == "lines":
            for i in range(3):
                c.rect(cx - 9, cy - 7 + i * 6, cx + 9, cy - 4 + i * 6, white)
        elif kind == "cross":
            c.rect(cx - 9, cy - 2, cx + 9, cy + 2, white)
            c.rect(cx - 2, cy - 9, cx + 2, cy + 9, white)
        elif kind == "drops":
            for dx in (-6, 0, 6):
                c.circle(cx + dx, cy + (dx % 4) - 2, 3, white)
        elif kind == "updown":
            c.polygon([(cx, y + 7), (cx + 6, cy - 2), (cx - 6, cy - 2)], white)
            c.polygon([(cx, y + h - 7), (cx + 6, cy + 2), (cx - 6, cy + 2)], white)
        elif kind == "leftright":
            c.polygon([(x + 7, cy), (cx - 2, cy - 6), (cx - 2, cy + 6)], white)
            c.polygon([(x + w - 7, cy), (cx + 2, cy - 6), (cx + 2, cy + 6)], white)
        elif kind == "dot":
            c.circle(cx, cy, 7, white)
        elif kind == "clock":
            c.circle(cx, cy, 10, white)
            c.rect(cx - 1, cy - 8, cx + 1, cy + 1, hexrgb("2a1a0c"))
            c.rect(cx - 1, cy - 1, cx + 6, cy + 1, hexrgb("2a1a0c"))
    return draw


# ---- quest icons: a round medallion with a motif, and the small items the quests hand out

def medallion(rim, top, bottom, motif):
    def draw(c, x, y, w, h):
        c.circle(x + w / 2, y + h / 2, w / 2, hexrgb(rim))
        c.circle(x + w / 2, y + h / 2, w / 2 - 4, vertical(top, bottom, y, y + h))
        motif(c, x, y, w, h)
    return draw


def m_harbour(c, x, y, w, h):
    c.polygon([(x + w * 0.2, y + h * 0.6), (x + w * 0.8, y + h * 0.6), (x + w * 0.68, y + h * 0.74), (x + w * 0.32, y + h * 0.74)],
              hexrgb("6b3a1e"))
    c.rect(x + w * 0.48, y + h * 0.22, x + w * 0.52, y + h * 0.6, hexrgb("4a2a14"))
    c.polygon([(x + w * 0.53, y + h * 0.24), (x + w * 0.74, y + h * 0.54), (x + w * 0.53, y + h * 0.54)], (1, 1, 1))


def m_lanterns(c, x, y, w, h):
    for cx in (0.34, 0.66):
        c.round_rect(x + w * (cx - 0.1), y + h * 0.34, x + w * (cx + 0.1), y + h * 0.66, 4, hexrgb("c0502e"))
        c.circle(x + w * cx, y + h * 0.5, w * 0.06, hexrgb("fff3b0"))


def m_bargain(c, x, y, w, h):
    c.polygon([(x + w * 0.24, y + h * 0.3), (x + w * 0.6, y + h * 0.3), (x + w * 0.78, y + h * 0.5), (x + w * 0.6, y + h * 0.7),
               (x + w * 0.24, y + h * 0.7)], hexrgb("e0a526"))
    c.circle(x + w * 0.34, y + h * 0.5, w * 0.05, hexrgb("6b3a1e"))


def m_tea(c, x, y, w, h):
    c.round_rect(x + w * 0.28, y + h * 0.38, x + w * 0.64, y + h * 0.7, 6, (1, 1, 1))
    c.circle(x + w * 0.68, y + h * 0.52, w * 0.09, (1, 1, 1), 1.0, inner=w * 0.05)


def m_seeds(c, x, y, w, h):
    for dx, dy in ((0.38, 0.42), (0.6, 0.4), (0.46, 0.6), (0.64, 0.62)):
        c.circle(x + w * dx, y + h * dy, w * 0.07, hexrgb("6b3a1e"))


def m_bloom(c, x, y, w, h):
    cx, cy = x + w / 2, y + h * 0.46
    for i in range(5):
        a = i * 2 * math.pi / 5
        c.circle(cx + math.cos(a) * w * 0.14, cy + math.sin(a) * h * 0.14, w * 0.11, hexrgb("f07ab0"))
    c.circle(cx, cy, w * 0.08, hexrgb("ffe27a"))
    c.rect(cx - 2, cy + h * 0.16, cx + 2, y + h * 0.8, hexrgb("2f7a2a"))


def m_teapot(c, x, y, w, h):
    c.circle(x + w * 0.48, y + h * 0.56, w * 0.2, hexrgb("fbefd5"))
    c.polygon([(x + w * 0.64, y + h * 0.54), (x + w * 0.82, y + h * 0.4), (x + w * 0.8, y + h * 0.46), (x + w * 0.66, y + h * 0.62)],
              hexrgb("fbefd5"))
    c.rect(x + w * 0.42, y + h * 0.3, x + w * 0.54, y + h * 0.36, hexrgb("fbefd5"))


def avatars_pad(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("5a3a8c"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 4, vertical("d8c0ff", "8a6ad0", y, y + h))


def seed_packet(c, x, y, w, h):
    c.round_rect(x + w * 0.18, y + h * 0.1, x + w * 0.82, y + h * 0.9, 3, hexrgb("8a5a2a"))
    c.round_rect(x + w * 0.24, y + h * 0.16, x + w * 0.76, y + h * 0.84, 2, hexrgb("f2d8a0"))
    c.circle(x + w / 2, y + h * 0.48, w * 0.16, hexrgb("3f9e2f"))


def armchair(c, x, y, w, h):
    """The room's corner slot on its quest pad: a green armchair on a rug."""
    c.round_rect(x + w * 0.08, y + h * 0.78, x + w * 0.92, y + h * 0.92, 3, hexrgb("b8643a"))
    c.round_rect(x + w * 0.26, y + h * 0.14, x + w * 0.74, y + h * 0.6, 5, hexrgb("3f7f4a"))
    c.round_rect(x + w * 0.16, y + h * 0.44, x + w * 0.84, y + h * 0.76, 4, hexrgb("4f9a5a"))
    for side in (0.14, 0.72):
        c.round_rect(x + w * side, y + h * 0.36, x + w * (side + 0.14), y + h * 0.78, 3, hexrgb("2f6a3a"))


def cushion(c, x, y, w, h):
    """The cushion slot on its quest pad: a silk cushion with a button."""
    c.round_rect(x + w * 0.12, y + h * 0.22, x + w * 0.88, y + h * 0.78, 8, hexrgb("c04a6a"))
    c.round_rect(x + w * 0.2, y + h * 0.3, x + w * 0.8, y + h * 0.7, 6, hexrgb("e06a8a"))
    c.circle(x + w / 2, y + h / 2, w * 0.06, hexrgb("f2d8a0"))


def watering_can(c, x, y, w, h):
    c.round_rect(x + w * 0.18, y + h * 0.36, x + w * 0.62, y + h * 0.86, 4, hexrgb("3f6fb5"))
    c.polygon([(x + w * 0.6, y + h * 0.6), (x + w * 0.92, y + h * 0.3), (x + w * 0.96, y + h * 0.36), (x + w * 0.62, y + h * 0.72)],
              hexrgb("3f6fb5"))
    c.circle(x + w * 0.4, y + h * 0.3, w * 0.14, hexrgb("2b3f5c"), 1.0, inner=w * 0.08)


QUEST_ICONS = {"harbour": ("1f5fa8", "a8e6ff", "3f9ee8", m_harbour), "lanterns": ("4a2a14", "ffd9a0", "c98f1c", m_lanterns),
               "bargain": ("6b3a1e", "fff0a0", "f2c23a", m_bargain), "tea": ("2f7a2a", "9be86a", "4fb83a", m_tea),
               "seeds": ("2f7a2a", "e8f8c0", "9be86a", m_seeds), "bloom": ("8c1c5a", "fbe0f0", "f0a0c8", m_bloom),
               "teapot": ("6b3a1e", "c98f5a", "8a5a2a", m_teapot)}


def main():
    # The preview and end windows: mastery stars (empty, full, glow) and one icon per play mode.
    preview = Sheet("Preview", 256, 256)
    preview.add("star_empty", 44, 44, star("6a5a4a", "3a2e22"))
    preview.add("star_full", 44, 44, star("fff07a", "e8a020"))
    preview.add("star_glow", 64, 64, star_glow)
    for name, (colour, kind) in MODE_ICONS.items():
        preview.add(name, 40, 40, mode_icon(colour, kind))
    preview.write()

    common = Sheet("Common", 256, 512)
    common.add("button_green", 96, 48, button("8fe36a", "3f9e2f"), border=16)
    common.add("button_close", 48, 48, close_button)
    common.add("window_back", 64, 64, window_back, border=20)
    common.add("creature", 80, 80, creature)
    common.add("white", 8, 8, lambda c, x, y, w, h: c.rect(x, y, x + w, y + h, (1, 1, 1)))
    common.add("TimeBack", 120, 48, time_back, border=22)
    common.add("TimeClock", 40, 40, time_clock)
    for name, draw in (("icon_coins", icon_coins), ("icon_crystals", icon_crystals), ("icon_energy", icon_energy),
                       ("icon_level", icon_level), ("icon_coupons", icon_coupons), ("button_plus", plus_button)):
        common.add(name, 40, 40, draw)
    common.add("button_options", 64, 64, options_button)
    common.add("badge", 20, 20, badge)
    common.add("hud_back", 64, 64, hud_back, border=20)
    common.add("button_pause", 64, 64, pause_button)
    common.add("bar_track", 48, 24, bar_track, border=11)
    common.add("bar_fill", 48, 24, bar_fill, border=11)
    common.add("slider_knob", 40, 40, slider_knob)
    common.write()
    tutorial = Sheet("Tutorial", 256, 128)  # the tutorial overlay's pictures
    tutorial.add("tutorial_arrow", 80, 60, tutorial_arrow)
    tutorial.add("tutorial_hole", 128, 128, tutorial_hole)
    tutorial.write()

    # The resources as items (the reward rows' cells): the same icons at the cells' size.
    resources = Sheet("Resources", 256, 256)
    for name, draw in (("coins", icon_coins), ("experience", icon_level), ("crystals", icon_crystals),
                       ("energy", icon_energy), ("coupons", icon_coupons)):
        resources.add(name, 72, 72, draw)
    resources.write()

    avatars = Sheet("Avatars", 256, 128)
    avatars.add("avatar_female", 120, 120, avatar("8a4a1c", "c0508f", True))
    avatars.add("avatar_male", 120, 120, avatar("3a2a14", "3f6fb5", False))
    avatars.write()

    # The hidden-object tools' buttons.
    tools = Sheet("HOTools", 256, 512)
    icons = (("lightbulb", lightbulb), ("magnet", magnet), ("beetle", beetle), ("hammer", hammer),
             ("boomerang", boomerang), ("pendant", pendant))
    for name, draw in icons:
        tools.add(name, 80, 80, draw)
    # A tool button disabled in a play mode shows its icon's "Disable" twin.
    for name, draw in icons:
        tools.add(name + "Disable", 80, 80, disabled(draw))
    tools.write()

    items = Sheet("GUI_Items", 256, 256)
    for name, draw in ITEM_PICTURES:
        items.add(name, 64, 64, draw)
    items.write()
    arrival = Sheet("GUI_ArrivalCollection", 256, 64)
    for name, draw in (("Ticket", ticket), ("Suitcase", suitcase), ("Postcard", postcard)):
        arrival.add(name, 64, 64, draw)
    arrival.write()
    # Energy items always draw from their own sheet, whatever their data names.
    energetics = Sheet("GUI_Items_Energetics", 64, 64)
    energetics.add("herbal_tea", 64, 64, herbal_tea)
    energetics.write()

    loading = Sheet("Loading", 720, 300)
    loading.add("backdrop", 320, 200, backdrop)
    # The start-up scene of this build shows the "_CN" variant: a warmer sun.
    loading.add("backdrop_CN", 320, 200, lambda c, x, y, w, h: backdrop(c, x, y, w, h, "ffb36b"))
    loading.add("bar_fill", 64, 24, bar_fill, border=10)
    loading.add("spinner", 64, 64, spinner)
    loading.write()

    quests = Sheet("GUI_QuestsIcons", 512, 512)
    for name, (rim, top, bottom, motif) in QUEST_ICONS.items():
        quests.add(name, 80, 80, medallion(rim, top, bottom, motif))
    quests.add("AvatarsPad", 80, 80, avatars_pad)
    quests.add("seed_packet", 40, 40, seed_packet)
    quests.add("watering_can", 40, 40, watering_can)
    # The room slots' pictures on their quest pads, named by the slots' SpriteName.
    quests.add("slot_corner", 80, 80, armchair)
    quests.add("slot_cushion", 80, 80, cushion)
    quests.add("stamp", 56, 56, stamp)
    quests.add("stamp_frame", 64, 64, stamp_frame)
    quests.add("glow", 96, 96, glow)
    quests.add("marigold", 200, 260, marigold)
    # Location pictures of the completion pads, named after the location nodes.
    quests.add("Greenhouse", 96, 64, greenhouse)
    quests.add("Postcard", 96, 64, postcard)
    # The web-link pad's tappable placeholder, shown at alpha 0 when a link has no picture.
    quests.add("WhitePixel", 4, 4, lambda c, x, y, w, h: c.rect(x, y, x + w, y + h, (1, 1, 1)))
    quests.write()

    scenery = Sheet("Town", 512, 256)
    scenery.add("town", 480, 240, town)
    scenery.write()


# ---- The pendant's lens: an atlas-toolkit collection of its own (the lens the scene shows and the mask the
# object copies show through), beside the collections of resources/atlas.
PENDANT_LENS = 160  # pixels across


def pendant_lens(c, x, y, w, h):
    """A glass disc with a gold rim: the copies in front of it show through its middle."""
    cx, cy, r = x + w / 2, y + h / 2, w / 2
    c.circle(cx, cy, r - 2, hexrgb("bfe8ff"), 0.35)
    c.circle(cx, cy, r, hexrgb("c98f1c"), 1.0, inner=r - 8)
    c.circle(cx, cy, r - 3, hexrgb("ffd45c"), 1.0, inner=r - 6)
    c.circle(cx - r * 0.35, cy - r * 0.4, r * 0.12, (1, 1, 1), 0.5)


def pendant_mask(c, x, y, w, h):
    """Opaque inside the rim, clear outside: where the copies may show."""
    c.circle(x + w / 2, y + h / 2, w / 2 - 8, (1, 1, 1), 1.0)


def write_pendant_collection():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    size = PENDANT_LENS
    canvas = Canvas(2 * size + 2, size)
    pendant_lens(canvas, 0, 0, size, size)
    pendant_mask(canvas, size + 2, 0, size, size)
    os.makedirs(os.path.join(root, "atlas", "pages"), exist_ok=True)
    with open(os.path.join(root, "atlas", "pages", "HOPendant.png"), "wb") as f:
        f.write(canvas.png())
    wrapper = {"objectReference": {
        "type": "AtlasSpriteCollectionData", "spriteCollectionGUID": "9e3e0a13-hopendant",
        "spriteCollectionName": "HOPendant", "assetName": "HOPendant", "dynamicCollection": True,
        "pages": [{"file": "atlas/pages/HOPendant", "format": "RGBA32"}],
        "materials": [{"name": "HOPendant", "page": 0}],
        "sprites": [{"name": "lens", "material": 0, "x": 0, "y": 0, "width": size, "height": size},
                    {"name": "lens_mask", "material": 0, "x": size + 2, "y": 0, "width": size, "height": size}]}}
    with open(os.path.join(root, "atlas", "atlas_9e3e0a13-hopendant.json"), "w") as f:
        json.dump(wrapper, f, indent=1)
        f.write("\n")
    # The atlas table lists every wrapper of the folder, this one included.
    import make_atlas_art
    make_atlas_art.write_table()


# ---- The boomerang and the magnet on the board: the boomerang in flight and the magnet with its poles, on a
# sheet of their own (the tool buttons keep their icons on HOTools).
def boomerang_flying(c, x, y, w, h):
    """Two varnished wooden arms meeting at an elbow, a light stripe along each."""
    arm = hexrgb("a8442a")
    c.polygon([(x + w * 0.08, y + h * 0.22), (x + w * 0.24, y + h * 0.1), (x + w * 0.6, y + h * 0.58),
               (x + w * 0.46, y + h * 0.72)], arm)
    c.polygon([(x + w * 0.46, y + h * 0.72), (x + w * 0.6, y + h * 0.58), (x + w * 0.94, y + h * 0.34),
               (x + w * 0.92, y + h * 0.52)], arm)
    c.polygon([(x + w * 0.16, y + h * 0.2), (x + w * 0.22, y + h * 0.16), (x + w * 0.52, y + h * 0.58),
               (x + w * 0.48, y + h * 0.62)], hexrgb("e08a58"), 0.8)
    c.polygon([(x + w * 0.56, y + h * 0.6), (x + w * 0.6, y + h * 0.64), (x + w * 0.88, y + h * 0.44),
               (x + w * 0.86, y + h * 0.4)], hexrgb("e08a58"), 0.8)


def magnet_body(c, x, y, w, h):
    """A red horseshoe opening downwards with silver poles: the copies stick along its arch and poles."""
    red, steel = hexrgb("d0281c"), hexrgb("d8d8e0")
    cx, cy, r = x + w / 2, y + h * 0.42, w * 0.42
    c.circle(cx, cy, r, red, 1.0, inner=r * 0.5)
    c.rect(x + w * 0.08, y + h * 0.42, x + w * 0.29, y + h * 0.86, red)
    c.rect(x + w * 0.71, y + h * 0.42, x + w * 0.92, y + h * 0.86, red)
    c.rect(x + w * 0.08, y + h * 0.78, x + w * 0.29, y + h * 0.96, steel)
    c.rect(x + w * 0.71, y + h * 0.78, x + w * 0.92, y + h * 0.96, steel)
    c.circle(cx - r * 0.55, cy - r * 0.55, r * 0.1, (1, 1, 1), 0.45)


def write_board_tools_sheet():
    board = Sheet("HOBoardTools", 256, 256)
    board.add("boomerang_flying", 96, 72, boomerang_flying)
    board.add("magnet_body", 200, 180, magnet_body)
    board.write()
# ---- The night tools' GUI sheet: the flashlight the player drags at night and the beetle's body, wings and glow.
def night_flashlight(c, x, y, w, h):
    """A torch seen from above: its lit lens ring at the top (the detector's point) and the handle below."""
    r = w / 2
    c.rect(x + w * 0.38, y + r * 1.6, x + w * 0.62, y + h - 4, hexrgb("3b3f4a"))
    c.rect(x + w * 0.41, y + r * 1.6, x + w * 0.47, y + h - 8, hexrgb("6a7080"))
    c.polygon([(x + w * 0.22, y + r * 1.25), (x + w * 0.78, y + r * 1.25), (x + w * 0.62, y + r * 1.7),
               (x + w * 0.38, y + r * 1.7)], hexrgb("4a4f5c"))
    c.circle(x + r, y + r, r - 1, hexrgb("2c2f38"), 1.0, inner=r - 9)
    c.circle(x + r, y + r, r - 9, hexrgb("fff3b0"), 0.35)
    c.circle(x + r, y + r, r - 4, hexrgb("c9ccd6"), 1.0, inner=r - 8)


def beetle_body(c, x, y, w, h):
    """The beetle from above, head up: shell, head, feelers and the split of the wing covers."""
    cx = x + w / 2
    for sx in (-1, 1):
        for k in range(3):
            py = y + h * (0.45 + 0.13 * k)
            c.polygon([(cx, py), (cx + sx * w * 0.48, py - h * 0.05), (cx + sx * w * 0.48, py - h * 0.02), (cx, py + 3)],
                      hexrgb("1b1b1b"))
        c.polygon([(cx + sx * 3, y + h * 0.2), (cx + sx * w * 0.3, y + 2), (cx + sx * w * 0.3 + sx * 2, y + 4),
                   (cx + sx * 5, y + h * 0.22)], hexrgb("1b1b1b"))
    c.circle(cx, y + h * 0.58, w * 0.34, hexrgb("2f8f4a"))
    c.circle(cx - w * 0.1, y + h * 0.5, w * 0.08, (1, 1, 1), 0.35)
    c.rect(cx - 1, y + h * 0.32, cx + 1, y + h * 0.9, hexrgb("123a1f"))
    c.circle(cx, y + h * 0.24, w * 0.15, hexrgb("163f24"))
    for sx in (-1, 1):
        c.circle(cx + sx * w * 0.07, y + h * 0.2, w * 0.035, hexrgb("ffe066"))


def beetle_wings(c, x, y, w, h):
    """The pair of thin wings that spread from under the covers."""
    for sx in (-1, 1):
        cx, cy, rx, ry = x + w / 2 + sx * w * 0.26, y + h / 2, w * 0.24, h * 0.45
        c.shape(cx - rx, cy - ry, cx + rx, cy + ry, lambda px, py, cx=cx, cy=cy, rx=rx, ry=ry:
                ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1, hexrgb("d8f0ff"), 0.55)


def beetle_glow(c, x, y, w, h):
    """A soft halo: brighter towards its middle."""
    for k in range(8, 0, -1):
        c.circle(x + w / 2, y + h / 2, w / 2 * k / 8, hexrgb("fff08a"), 0.08)


def write_night_tools_sheet():
    sheet = Sheet("HONightTools", 256, 320)
    sheet.add("flashlight", 80, 140, night_flashlight)
    sheet.add("beetle_body", 64, 80, beetle_body)
    sheet.add("beetle_wings", 96, 64, beetle_wings)
    sheet.add("beetle_glow", 128, 128, beetle_glow)
    sheet.write()


def bonus_check(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("1f6e2c"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 3, hexrgb("3fbf55"))
    c.polygon([(x + w * 0.2, y + h * 0.5), (x + w * 0.32, y + h * 0.38), (x + w * 0.45, y + h * 0.55),
               (x + w * 0.72, y + h * 0.22), (x + w * 0.84, y + h * 0.34), (x + w * 0.45, y + h * 0.8)], (1, 1, 1))


def bonus_clapperboard(c, x, y, w, h):
    """A missed day's video: a clapperboard with its striped top."""
    c.round_rect(x + 2, y + h * 0.32, x + w - 2, y + h - 2, 5, hexrgb("2a2a2e"))
    c.rect(x + 2, y + h * 0.12, x + w - 2, y + h * 0.3, hexrgb("f2f2f2"))
    for k in range(4):
        x0 = x + 4 + k * (w - 8) / 4
        c.polygon([(x0, y + h * 0.3), (x0 + (w - 8) / 8, y + h * 0.12), (x0 + (w - 8) / 4, y + h * 0.12),
                   (x0 + (w - 8) / 8, y + h * 0.3)], hexrgb("2a2a2e"))
    c.polygon([(x + w * 0.42, y + h * 0.48), (x + w * 0.42, y + h * 0.84), (x + w * 0.7, y + h * 0.66)], (1, 1, 1))


def bonus_frame(colour):
    """A ring of six pixels round a clear middle, nine-sliced over the cell."""
    def draw(c, x, y, w, h):
        def inside_box(px, py, x0, y0, x1, y1, r):
            cx = min(max(px, x0 + r), x1 - r)
            cy = min(max(py, y0 + r), y1 - r)
            return x0 <= px < x1 and y0 <= py < y1 and (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        c.shape(x, y, x + w, y + h, lambda px, py: inside_box(px, py, x, y, x + w, y + h, 14) and not inside_box(
            px, py, x + 6, y + 6, x + w - 6, y + h - 6, 9), hexrgb(colour))
    return draw


def write_bonus_sheet():
    """The daily bonus calendar's marks: the collected tick, the video's clapperboard and the two day frames."""
    sheet = Sheet("Bonus", 256, 128)
    sheet.add("check", 40, 40, bonus_check)
    sheet.add("clapperboard", 64, 56, bonus_clapperboard)
    sheet.add("frame_current", 48, 48, bonus_frame("f5c542"), border=16)
    sheet.add("frame_done", 48, 48, bonus_frame("5fb0e8"), border=16)
    sheet.write()


if __name__ == "__main__":
    main()
    write_pendant_collection()
    write_board_tools_sheet()
    write_night_tools_sheet()
    write_bonus_sheet()
