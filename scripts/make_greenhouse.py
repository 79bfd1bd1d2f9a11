#!/usr/bin/env python3
"""Writes the demo hidden-object location "Greenhouse": its art (a background and sixty findable things drawn
from simple shapes), their sprite collections, the round-spark picture of the found burst, the scene asset
"Greenhouse_scene" in the shipped bundle "greenhouse.bundle", the things' names in English and Chinese, and
the location's node in the static world data. Standard library only.
Run from anywhere: scripts/make_greenhouse.py (then commit what it wrote)."""
import json
import math
import os
import random
import re
import struct
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, hexrgb  # noqa: E402
from make_atlas_art import write_png, write_table  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "Greenhouse"
CELL = 48            # pixels of one thing's sprite
COLUMNS = 10         # sprites per row of the things' page
WIDTH, HEIGHT = 960, 640  # the picture, in pixels (one world unit each)
COLLIDER = 40        # side of a thing's tap box, a little inside its sprite

# ---- the things: name, English, Chinese, shapes; a thing with colours in `variants` has one variant per
# colour ("<Name>1", "<Name>2", ...), each drawn with its own main colour "A" and placed apart.
# Shapes are in a unit cell (0..1, y down): circle cx cy r | ring cx cy r inner | ellipse cx cy rx ry |
# rect x0 y0 x1 y1 | rrect x0 y0 x1 y1 r | poly [(x, y)...] | half cx cy r (the upper half disc).


def star_points(cx, cy, r0, r1, n=5):
    return [(cx + (r0 if i % 2 == 0 else r1) * math.sin(i * math.pi / n),
             cy - (r0 if i % 2 == 0 else r1) * math.cos(i * math.pi / n)) for i in range(2 * n)]


def crescent():
    outer = [(.5 + .38 * math.cos(a), .5 + .38 * math.sin(a))
             for a in [math.radians(d) for d in range(100, 261, 10)]]
    inner = [(.62 + .3 * math.cos(a), .5 + .3 * math.sin(a))
             for a in [math.radians(d) for d in range(240, 119, -10)]]
    return outer + inner


def petals(cx, cy, d, r, n, colour):
    return [("circle", cx + d * math.cos(2 * math.pi * i / n), cy + d * math.sin(2 * math.pi * i / n), r, colour)
            for i in range(n)]


THINGS = [
    ("Cup", "Cup", "杯子", [("ring", .74, .56, .16, .08, "A"), ("rrect", .2, .3, .7, .86, .08, "A"),
                             ("rect", .2, .3, .7, .36, "f4f1e8")], ["3f7fd0", "d04a3f"]),
    ("WateringCan", "Watering can", "浇水壶", [("ring", .5, .4, .22, .14, "A"), ("rrect", .22, .42, .72, .88, .06, "A"),
                                             ("poly", [(.7, .55), (.93, .28), (.98, .33), (.72, .68)], "A")],
     ["4f9a4a", "3a78b8"]),
    ("Flowerpot", "Flowerpot", "花盆", [("circle", .5, .24, .16, "5aa84a"), ("circle", .36, .3, .1, "4a9a3e"),
                                       ("poly", [(.22, .45), (.78, .45), (.68, .9), (.32, .9)], "c9673a"),
                                       ("rect", .16, .38, .84, .48, "b55a30")]),
    ("Trowel", "Trowel", "小铲子", [("rrect", .44, .05, .56, .42, .05, "8a5a2e"),
                                   ("poly", [(.28, .42), (.72, .42), (.5, .95)], "9aa3ad")]),
    ("Rake", "Rake", "耙子", [("rect", .47, .04, .53, .62, "9b6a3a"), ("rect", .18, .6, .82, .68, "7d8790")] +
     [("rect", x, .68, x + .05, .88, "7d8790") for x in (.2, .35, .5, .65, .77)]),
    ("Gloves", "Gloves", "手套", [("rrect", .28, .4, .72, .9, .1, "e0b43c")] +
     [("rrect", x, y, x + .09, .5, .04, "e0b43c") for x, y in ((.28, .16), (.39, .1), (.5, .1), (.61, .16))] +
     [("rect", .28, .8, .72, .9, "c0902a")]),
    ("SeedPacket", "Seed packet", "种子袋", [("rrect", .24, .12, .76, .88, .04, "efe2c0"),
                                          ("circle", .5, .45, .16, "e0584a"), ("circle", .5, .45, .06, "f2c94c"),
                                          ("rect", .3, .7, .7, .78, "5aa84a")]),
    ("Snail", "Snail", "蜗牛", [("rrect", .12, .68, .88, .82, .07, "9bab7a"), ("circle", .56, .5, .26, "a0683a"),
                               ("ring", .56, .5, .15, .08, "d09a5c"), ("rect", .16, .5, .19, .7, "9bab7a"),
                               ("circle", .175, .5, .04, "333333")]),
    ("Butterfly", "Butterfly", "蝴蝶", [("circle", .32, .36, .2, "8e5ac8"), ("circle", .68, .36, .2, "8e5ac8"),
                                       ("circle", .34, .68, .14, "b07ae0"), ("circle", .66, .68, .14, "b07ae0"),
                                       ("rrect", .46, .22, .54, .86, .04, "3a2a4a")]),
    ("Ladybird", "Ladybird", "瓢虫", [("circle", .5, .56, .34, "d8352a"), ("circle", .5, .22, .14, "222222"),
                                     ("rect", .49, .26, .51, .9, "222222")] +
     [("circle", x, y, .06, "222222") for x, y in ((.34, .46), (.66, .46), (.36, .7), (.64, .7))]),
    ("Lantern", "Lantern", "灯笼", [("rect", .34, .08, .66, .2, "4a4036"), ("rrect", .28, .2, .72, .82, .06, "A"),
                                   ("rect", .37, .28, .63, .74, "fff0a0"), ("rect", .28, .8, .72, .9, "4a4036")],
     ["c8a040", "b8643a"]),
    ("Key", "Key", "钥匙", [("ring", .28, .5, .2, .1, "d6b040"), ("rect", .46, .46, .92, .55, "d6b040"),
                           ("rect", .74, .55, .8, .68, "d6b040"), ("rect", .85, .55, .91, .72, "d6b040")]),
    ("Scissors", "Scissors", "剪刀", [("poly", [(.36, .66), (.8, .08), (.86, .13), (.46, .72)], "a8b0b8"),
                                     ("poly", [(.54, .72), (.22, .1), (.16, .14), (.45, .76)], "a8b0b8"),
                                     ("ring", .32, .78, .14, .07, "d0453a"), ("ring", .64, .8, .14, .07, "d0453a")]),
    ("Apple", "Apple", "苹果", [("circle", .5, .58, .32, "d83a32"), ("rect", .48, .14, .53, .3, "6a4a2a"),
                               ("poly", [(.53, .24), (.7, .12), (.76, .2), (.56, .3)], "5aa84a")]),
    ("Pear", "Pear", "梨", [("circle", .5, .66, .26, "b8c840"), ("circle", .5, .4, .16, "b8c840"),
                           ("rect", .48, .12, .53, .26, "6a4a2a")]),
    ("Lemon", "Lemon", "柠檬", [("ellipse", .5, .5, .34, .24, "f0d43a"), ("circle", .15, .5, .06, "f0d43a"),
                               ("circle", .85, .5, .06, "f0d43a")]),
    ("Mushroom", "Mushroom", "蘑菇", [("rrect", .4, .42, .6, .9, .06, "f2e6cc"), ("ellipse", .5, .4, .38, .24, "c8402e"),
                                     ("circle", .36, .34, .06, "ffffff"), ("circle", .6, .28, .05, "ffffff"),
                                     ("circle", .66, .46, .05, "ffffff")]),
    ("Feather", "Feather", "羽毛", [("poly", [(.5, .04), (.72, .35), (.62, .8), (.5, .92), (.38, .8), (.28, .35)],
                                     "3aa8a0"), ("rect", .49, .3, .51, .97, "f4f1e8")]),
    ("Umbrella", "Umbrella", "雨伞", [("half", .5, .46, .42, "d04a8a"), ("rect", .48, .46, .52, .86, "444444"),
                                     ("ring", .4, .86, .1, .06, "444444")]),
    ("Hat", "Hat", "帽子", [("ellipse", .5, .76, .46, .11, "A"), ("rrect", .28, .3, .72, .78, .08, "A"),
                           ("rect", .28, .6, .72, .69, "7a3a2a")], ["d8b868", "7a58b0"]),
    ("Book", "Book", "书", [("rect", .22, .14, .8, .86, "3a5aa8"), ("rect", .2, .14, .29, .86, "2a4080"),
                           ("rect", .42, .3, .7, .44, "efe2c0")]),
    ("Clock", "Clock", "时钟", [("circle", .5, .5, .4, "c89a3a"), ("circle", .5, .5, .33, "fbf7ea"),
                               ("rect", .485, .24, .515, .52, "333333"), ("rect", .485, .485, .72, .515, "333333")]),
    ("Bell", "Bell", "铃铛", [("poly", [(.5, .12), (.7, .28), (.74, .68), (.86, .78), (.14, .78), (.26, .68), (.3, .28)],
                               "e0b43c"), ("circle", .5, .85, .07, "a07a2a"), ("circle", .5, .1, .05, "a07a2a")]),
    ("Candle", "Candle", "蜡烛", [("rect", .38, .36, .62, .9, "f2e6cc"), ("rect", .49, .28, .51, .36, "333333"),
                                 ("ellipse", .5, .2, .08, .13, "f09a2a"), ("ellipse", .5, .23, .04, .07, "fff0a0")]),
    ("Teapot", "Teapot", "茶壶", [("ring", .82, .6, .13, .07, "3a9a9a"),
                                 ("poly", [(.25, .55), (.06, .36), (.1, .32), (.3, .5)], "3a9a9a"),
                                 ("ellipse", .5, .62, .3, .24, "3a9a9a"), ("half", .5, .4, .15, "2a7a7a"),
                                 ("circle", .5, .22, .05, "2a7a7a")]),
    ("Spoon", "Spoon", "勺子", [("ellipse", .5, .26, .15, .2, "b8c0c8"), ("rrect", .46, .4, .54, .95, .04, "b8c0c8")]),
    ("Fork", "Fork", "叉子", [("rrect", .46, .45, .54, .95, .04, "b8c0c8"), ("rect", .34, .36, .66, .46, "b8c0c8")] +
     [("rect", x, .08, x + .05, .4, "b8c0c8") for x in (.34, .43, .52, .61)]),
    ("Basket", "Basket", "篮子", [("ring", .5, .46, .3, .25, "a8783a"),
                                 ("poly", [(.14, .46), (.86, .46), (.76, .9), (.24, .9)], "c8944a"),
                                 ("rect", .18, .6, .82, .64, "a8783a"), ("rect", .21, .74, .79, .78, "a8783a")]),
    ("Bucket", "Bucket", "水桶", [("ring", .5, .32, .28, .25, "5a6a7a"),
                                 ("poly", [(.22, .32), (.78, .32), (.7, .9), (.3, .9)], "7a9ab8")]),
    ("Broom", "Broom", "扫帚", [("rect", .47, .04, .53, .56, "9b6a3a"),
                               ("poly", [(.34, .56), (.66, .56), (.82, .96), (.18, .96)], "e0c070"),
                               ("rect", .35, .55, .65, .61, "a0402a")]),
    ("Ladder", "Ladder", "梯子", [("rect", .26, .04, .33, .96, "a8783a"), ("rect", .67, .04, .74, .96, "a8783a")] +
     [("rect", .33, y, .67, y + .05, "c8944a") for y in (.14, .34, .54, .74)]),
    ("Birdhouse", "Birdhouse", "鸟屋", [("rect", .2, .42, .8, .9, "c8944a"), ("poly", [(.5, .06), (.92, .44), (.08, .44)],
                                                                              "c0402e"),
                                      ("circle", .5, .6, .1, "3a2a1a"), ("rect", .46, .74, .54, .8, "6a4a2a")]),
    ("Bird", "Bird", "小鸟", [("poly", [(.26, .56), (.06, .4), (.1, .66)], "A"), ("ellipse", .48, .6, .28, .2, "A"),
                             ("circle", .72, .4, .14, "A"), ("poly", [(.84, .36), (.97, .42), (.84, .46)], "f0a02a"),
                             ("circle", .75, .37, .03, "222222")], ["3a78c8", "c84a3a"]),
    ("Frog", "Frog", "青蛙", [("ellipse", .5, .66, .36, .22, "5ab04a"), ("circle", .32, .4, .11, "5ab04a"),
                             ("circle", .68, .4, .11, "5ab04a"), ("circle", .32, .38, .05, "222222"),
                             ("circle", .68, .38, .05, "222222"), ("rect", .36, .72, .64, .75, "3a7a3a")]),
    ("Bee", "Bee", "蜜蜂", [("ellipse", .42, .3, .1, .15, "dff0f8"), ("ellipse", .6, .3, .1, .15, "dff0f8"),
                           ("ellipse", .5, .6, .32, .2, "f2c434"), ("rect", .38, .42, .45, .78, "2a2a2a"),
                           ("rect", .54, .42, .61, .78, "2a2a2a")]),
    ("Leaf", "Leaf", "叶子", [("poly", [(.12, .88), (.2, .42), (.5, .16), (.9, .1), (.82, .5), (.52, .82)], "6ab04a"),
                             ("poly", [(.14, .88), (.84, .14), (.86, .16), (.17, .9)], "4a8a3a")]),
    ("Acorn", "Acorn", "橡果", [("ellipse", .5, .62, .2, .26, "c8944a"), ("half", .5, .44, .26, "7a5030"),
                               ("rect", .48, .1, .53, .2, "7a5030")]),
    ("Pinecone", "Pine cone", "松果", [("ellipse", .5, .55, .24, .36, "8a5a30")] +
     [("circle", x, y, .06, "6a4020") for x, y in ((.42, .35), (.58, .35), (.4, .55), (.6, .55), (.5, .45),
                                                   (.5, .66), (.44, .76), (.56, .76))]),
    ("Sunflower", "Sunflower", "向日葵", petals(.5, .5, .27, .13, 10, "f2c434") +
     [("circle", .5, .5, .18, "7a4a2a")]),
    ("Tulip", "Tulip", "郁金香", [("rect", .48, .45, .52, .96, "4a8a3a"),
                                 ("poly", [(.52, .8), (.8, .56), (.74, .8)], "5aa84a"),
                                 ("poly", [(.3, .16), (.4, .3), (.5, .1), (.6, .3), (.7, .16), (.68, .5), (.32, .5)],
                                  "e0608a")]),
    ("Rose", "Rose", "玫瑰", [("rect", .48, .5, .52, .96, "4a8a3a"), ("poly", [(.5, .7), (.26, .6), (.3, .72)], "5aa84a"),
                             ("circle", .5, .34, .22, "c82a3a"), ("ring", .5, .34, .14, .1, "8a1a2a"),
                             ("circle", .5, .34, .05, "8a1a2a")]),
    ("Cactus", "Cactus", "仙人掌", [("rrect", .2, .34, .34, .6, .06, "4a9a4a"), ("rrect", .66, .26, .8, .5, .06, "4a9a4a"),
                                   ("rect", .28, .52, .44, .6, "4a9a4a"), ("rect", .56, .42, .72, .5, "4a9a4a"),
                                   ("rrect", .4, .16, .6, .8, .09, "5ab04a"), ("rect", .3, .78, .7, .94, "c9673a")]),
    ("Carrot", "Carrot", "胡萝卜", [("poly", [(.42, .3), (.34, .06), (.46, .28), (.5, .04), (.54, .28), (.66, .06),
                                             (.58, .3)], "5aa84a"),
                                   ("poly", [(.32, .28), (.68, .28), (.5, .96)], "f08a2a")]),
    ("Tomato", "Tomato", "番茄", [("circle", .5, .58, .32, "e0402e"),
                                 ("poly", star_points(.5, .3, .18, .06, 5), "4a8a3a")]),
    ("Pumpkin", "Pumpkin", "南瓜", [("rect", .47, .14, .54, .32, "4a7a2a"), ("ellipse", .34, .6, .2, .27, "e08a2a"),
                                   ("ellipse", .66, .6, .2, .27, "e08a2a"), ("ellipse", .5, .6, .2, .3, "f09a3a")]),
    ("Strawberry", "Strawberry", "草莓", [("circle", .36, .4, .16, "d8303a"), ("circle", .64, .4, .16, "d8303a"),
                                         ("poly", [(.2, .42), (.8, .42), (.5, .92)], "d8303a"),
                                         ("poly", star_points(.5, .26, .16, .05, 5), "4a9a3a")] +
     [("circle", x, y, .025, "f2e07a") for x, y in ((.38, .46), (.6, .5), (.48, .62), (.5, .4), (.42, .56))]),
    ("Cherry", "Cherries", "樱桃", [("poly", [(.3, .62), (.5, .12), (.53, .14), (.34, .63)], "4a7a2a"),
                                   ("poly", [(.66, .64), (.5, .12), (.53, .12), (.7, .64)], "4a7a2a"),
                                   ("circle", .32, .72, .16, "c0202e"), ("circle", .68, .74, .16, "c0202e")]),
    ("Glasses", "Glasses", "眼镜", [("ring", .28, .55, .18, .13, "333333"), ("ring", .72, .55, .18, .13, "333333"),
                                   ("rect", .45, .5, .55, .54, "333333"), ("circle", .28, .55, .13, "cfe6f0"),
                                   ("circle", .72, .55, .13, "cfe6f0")]),
    ("Ring", "Ring", "戒指", [("ring", .5, .62, .28, .2, "d6b040"), ("circle", .5, .32, .11, "40c0d0")]),
    ("Coin", "Coin", "硬币", [("circle", .5, .5, .38, "e0b43c"), ("ring", .5, .5, .3, .26, "b8902a"),
                             ("rect", .46, .34, .54, .66, "b8902a")]),
    ("Star", "Star", "星星", [("poly", star_points(.5, .54, .44, .18, 5), "f2c434")]),
    ("Heart", "Heart", "爱心", [("circle", .34, .4, .18, "e04a6a"), ("circle", .66, .4, .18, "e04a6a"),
                               ("poly", [(.17, .46), (.83, .46), (.5, .88)], "e04a6a")]),
    ("Moon", "Moon", "月亮", [("poly", crescent(), "f0d870")]),
    ("Kite", "Kite", "风筝", [("rect", .49, .6, .51, .96, "555555"), ("poly", [(.5, .04), (.8, .36), (.5, .74), (.2, .36)],
                                                                       "e04a3a"),
                             ("poly", [(.5, .04), (.8, .36), (.5, .36)], "f2c434"),
                             ("poly", [(.44, .84), (.56, .8), (.56, .88)], "3a78c8")]),
    ("Ball", "Ball", "球", [("circle", .5, .5, .38, "3a78c8"), ("ellipse", .5, .5, .38, .1, "f4f1e8"),
                           ("circle", .5, .5, .08, "e04a3a")]),
    ("Thread", "Ball of yarn", "线团", [("rect", .7, .78, .95, .81, "9a5ac0"), ("circle", .5, .55, .33, "9a5ac0"),
                                      ("ring", .5, .55, .25, .22, "7a3aa0"), ("ring", .5, .55, .15, .12, "7a3aa0")]),
    ("Button", "Button", "纽扣", [("circle", .5, .5, .36, "a0683a"), ("ring", .5, .5, .3, .26, "7a4a2a")] +
     [("circle", x, y, .05, "4a2a1a") for x, y in ((.42, .42), (.58, .42), (.42, .58), (.58, .58))]),
    ("Magnifier", "Magnifying glass", "放大镜", [("poly", [(.6, .66), (.66, .6), (.94, .88), (.88, .94)], "6a4a2a"),
                                             ("circle", .42, .42, .22, "cfe6f0"),
                                             ("ring", .42, .42, .28, .21, "444444")]),
    ("Thermometer", "Thermometer", "温度计", [("rrect", .43, .08, .57, .76, .07, "f4f1e8"),
                                             ("circle", .5, .8, .12, "d8303a"),
                                             ("rect", .47, .36, .53, .8, "d8303a")]),
    ("Hose", "Hose", "水管", [("ring", .48, .56, .36, .26, "3a9a4a"), ("ring", .48, .56, .2, .12, "3a9a4a"),
                             ("rect", .78, .2, .92, .3, "9aa3ad")]),
]

# Names the things' variants share only when their first run of letters is the same: keep them apart.
assert len(THINGS) == 60, len(THINGS)
assert len({re.match(r"\D+", t[0]).group(0) for t in THINGS}) == 60


def draw_shape(c, x, y, s, shape, main):
    kind, args, colour = shape[0], list(shape[1:-1]), shape[-1]
    rgb = hexrgb(main if colour == "A" else colour)
    u = lambda v: v * s  # noqa: E731
    if kind == "circle":
        c.circle(x + u(args[0]), y + u(args[1]), u(args[2]), rgb)
    elif kind == "ring":
        c.circle(x + u(args[0]), y + u(args[1]), u(args[2]), rgb, inner=u(args[3]))
    elif kind == "ellipse":
        cx, cy, rx, ry = x + u(args[0]), y + u(args[1]), u(args[2]), u(args[3])
        c.shape(cx - rx, cy - ry, cx + rx, cy + ry, lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1,
                rgb)
    elif kind == "rect":
        c.rect(x + u(args[0]), y + u(args[1]), x + u(args[2]), y + u(args[3]), rgb)
    elif kind == "rrect":
        c.round_rect(x + u(args[0]), y + u(args[1]), x + u(args[2]), y + u(args[3]), u(args[4]), rgb)
    elif kind == "poly":
        c.polygon([(x + u(px), y + u(py)) for px, py in args[0]], rgb)
    elif kind == "half":
        cx, cy, r = x + u(args[0]), y + u(args[1]), u(args[2])
        c.shape(cx - r, cy - r, cx + r, cy, lambda px, py: py <= cy and (px - cx) ** 2 + (py - cy) ** 2 <= r * r, rgb)
    else:
        raise ValueError(kind)


def visuals():
    """(thing, variant name, main colour) in sprite order."""
    out = []
    for name, _en, _zh, shapes, *rest in THINGS:
        colours = rest[0] if rest else [None]
        for i, colour in enumerate(colours):
            out.append((name, name + str(i + 1) if rest else name, colour))
    return out




# ---- pixels: small helpers over Canvas pixel rows (floats 0..1, rows from the top)

def lattice(seed, w, h):
    rnd = random.Random(seed)
    return [[rnd.random() for _ in range(w + 2)] for _ in range(h + 2)]


def smooth_noise(width, height, cell, seed, octaves=3):
    """Value noise in 0..1 over width x height pixels: `octaves` lattices from `cell` pixels down, smoothly
    interpolated."""
    out = [[0.0] * width for _ in range(height)]
    total = 0.0
    amp = 1.0
    for o in range(octaves):
        size = max(2, cell >> o)
        grid = lattice(seed * 31 + o, width // size + 1, height // size + 1)
        for y in range(height):
            gy, fy = divmod(y / size, 1)
            gy = int(gy)
            fy = fy * fy * (3 - 2 * fy)
            r0, r1 = grid[gy], grid[gy + 1]
            row = out[y]
            for x in range(width):
                gx = x // size
                fx = (x - gx * size) / size
                fx = fx * fx * (3 - 2 * fx)
                a = r0[gx] + (r0[gx + 1] - r0[gx]) * fx
                b = r1[gx] + (r1[gx + 1] - r1[gx]) * fx
                row[x] += amp * (a + (b - a) * fy)
        total += amp
        amp *= 0.5
    return [[v / total for v in row] for row in out]


def mixc(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(rgb, k):
    return tuple(max(0.0, min(1.0, v * k)) for v in rgb)


# ---- the backdrop: a greenhouse seen from inside, lit from the upper left. Nothing in it is symmetric: the
# roof slopes down to the right, the glass wall ends in a brick wall with a door on the right, the sun and its
# beams come from the left.

ROOF = lambda x: 34 + 0.075 * x  # noqa: E731  the roof's lower edge (pixel rows, y down)
WALL_X = 668     # where the brick wall on the right begins
KNEE_Y = 436     # top of the low brick wall under the glass
FLOOR_Y = 506    # where the floor begins
MULLIONS = (0, 104, 226, 338, 472, 584)
TRANSOMS = (182, 318)


def backdrop_colour(x, y, n, m):
    """The colour at (x, y) before light and shade; n and m are two noise fields there."""
    roof = ROOF(x)
    if y < roof:  # the roof glazing: pale sky through dusty glass, rafters running down the slope
        col = mixc(hexrgb("d8eef2"), hexrgb("b4dbe6"), y / 110)
        if (x + 3.2 * y) % 150 < 9:
            col = mixc(hexrgb("e8e6dc"), hexrgb("b8b4a4"), (x + 3.2 * y) % 150 / 9)
        return shade(col, 0.94 + 0.1 * n)
    if y < roof + 10:
        return shade(hexrgb("7a6a56"), 0.85 + 0.3 * n)  # the eaves beam
    if y >= FLOOR_Y:  # stone flags, taller rows towards the viewer, moss in the joints
        t = (y - FLOOR_Y) / (HEIGHT - FLOOR_Y)
        row_h = 18 + 36 * t
        ry = (y - FLOOR_Y) / row_h
        row = int(ry)
        off = (row * 57) % 110
        cx = (x + off) % 110
        base = mixc(hexrgb("a89a86"), hexrgb("8c8072"), (row * 0.37) % 1)
        col = shade(base, 0.86 + 0.26 * n)
        if ry - row < 0.08 or cx < 3:
            col = mixc(hexrgb("5c6a44"), hexrgb("4a4a3a"), m)
        return col
    if x >= WALL_X or y >= KNEE_Y:  # brick: the wall on the right and the low wall under the glass
        if WALL_X + 56 <= x < WALL_X + 186 and 214 <= y < FLOOR_Y:  # the old door
            if y < 224 or x < WALL_X + 64 or x >= WALL_X + 178:
                return shade(hexrgb("5a3e28"), 0.9 + 0.2 * n)
            plank = (x - WALL_X - 64) // 19
            col = mixc(hexrgb("7a5a3a"), hexrgb("6a4a30"), (plank * 0.41) % 1)
            if (x - WALL_X - 64) % 19 < 2:
                col = hexrgb("4a3020")
            if WALL_X + 156 <= x < WALL_X + 166 and 352 <= y < 362:
                col = hexrgb("c8a040")  # the handle
            return shade(col, 0.9 + 0.22 * m)
        bh, bw = 16, 44
        row = y // bh
        bx = (x + (bw // 2 if row % 2 else 0)) % bw
        if y % bh < 2 or bx < 2:
            return shade(hexrgb("b8ac98"), 0.9 + 0.15 * n)  # mortar
        tone = ((x + (bw // 2 if row % 2 else 0)) // bw * 7 + row * 13) % 5 / 5
        col = mixc(hexrgb("b0583c"), hexrgb("8e4630"), tone)
        return shade(col, 0.84 + 0.3 * n)
    # The glass wall: sky, sun glow and a line of trees outside, behind mullions and transoms.
    for mx in MULLIONS:
        if mx <= x < mx + 8:
            return shade(hexrgb("eceade"), 0.8 + 0.25 * ((x - mx) / 8) + 0.08 * n)
    for ty in TRANSOMS:
        if ty <= y < ty + 7:
            return shade(hexrgb("e4e2d4"), 0.85 + 0.1 * n)
    if WALL_X - 8 <= x < WALL_X:
        return shade(hexrgb("d8d6c8"), 0.8)
    sky = mixc(hexrgb("9fd0e8"), hexrgb("e8f2d8"), min(1, max(0, (y - 60) / 300)))
    hill = 330 - 34 * n - 18 * math.sin(x / 90.0)
    if y > hill:
        sky = mixc(hexrgb("6e9a5a"), hexrgb("4e7a44"), min(1, (y - hill) / 60) * (0.6 + 0.4 * m))
    glow = max(0.0, 1 - math.hypot(x - 150, y - 80) / 260)
    sky = mixc(sky, hexrgb("fff6d6"), glow * 0.6)
    if (x - 0.8 * y) % 230 < 14:  # a reflection across the panes
        sky = mixc(sky, (1, 1, 1), 0.18)
    return shade(sky, 0.97 + 0.06 * n)


def background_page():
    c = Canvas(WIDTH, HEIGHT)
    n = smooth_noise(WIDTH, HEIGHT, 64, 7)
    m = smooth_noise(WIDTH, HEIGHT, 24, 11, octaves=2)
    for y in range(HEIGHT):
        nrow, mrow, row = n[y], m[y], c.px[y]
        for x in range(WIDTH):
            col = backdrop_colour(x, y, nrow[x], mrow[x])
            # Sunbeams from the upper left, and shade growing towards the lower right.
            beam = (x - 0.9 * y) % 260
            light = 1.0 + (0.09 if 40 < beam < 120 else 0.0) * max(0.0, 1 - y / 560)
            light *= 1.04 - 0.3 * (max(0.0, x / WIDTH - 0.35) * 0.7 + max(0.0, y / HEIGHT - 0.55)) ** 1.2
            light *= 0.96 + 0.04 * mrow[x]
            row[x] = shade(col, light) + (1.0,)
    return c


# ---- decorations: pieces of the greenhouse drawn once each on their own page and placed many times, turned,
# scaled and tinted. Each draw(c, x, y, w, h) paints inside its box.

def wood(c, x0, y0, x1, y1, base, rnd):
    c.rect(x0, y0, x1, y1, shade(hexrgb(base), 1.0))
    for _ in range(int((y1 - y0) / 3) + 2):
        gy = rnd.uniform(y0, y1)
        c.rect(x0, gy, x1, gy + 0.8, shade(hexrgb(base), rnd.uniform(0.78, 0.9)), 0.7)


def d_plank(c, x, y, w, h):
    rnd = random.Random(1)
    wood(c, x, y, x + w, y + h - 4, "a8783a", rnd)
    c.rect(x, y + h - 4, x + w, y + h, hexrgb("6a4424"))
    c.rect(x, y, x + w, y + 2, hexrgb("c8985a"))


def d_bracket(c, x, y, w, h):
    c.polygon([(x, y), (x + w, y), (x + w, y + 6), (x + 8, y + h), (x, y + h)], hexrgb("5a3a22"))


def pot_shape(c, x, y, w, h, body, rim):
    c.polygon([(x + w * .1, y + h * .22), (x + w * .9, y + h * .22), (x + w * .76, y + h), (x + w * .24, y + h)],
              hexrgb(body))
    c.polygon([(x + w * .1, y + h * .22), (x + w * .34, y + h * .22), (x + w * .36, y + h), (x + w * .24, y + h)],
              (1, 1, 1), 0.12)
    c.polygon([(x + w * .7, y + h * .22), (x + w * .9, y + h * .22), (x + w * .76, y + h), (x + w * .62, y + h)],
              (0, 0, 0), 0.16)
    c.rect(x + w * .04, y + h * .06, x + w * .96, y + h * .26, hexrgb(rim))
    c.rect(x + w * .04, y + h * .22, x + w * .96, y + h * .26, (0, 0, 0), 0.2)


def d_pot(c, x, y, w, h):
    pot_shape(c, x, y, w, h, "c8683a", "b45a30")


def d_pot_tall(c, x, y, w, h):
    pot_shape(c, x, y, w, h, "b86a48", "a25a3c")
    for k in (0.45, 0.65):
        c.rect(x + w * .18, y + h * k, x + w * .82, y + h * k + 2, hexrgb("8e4a30"))


def d_pot_glazed(c, x, y, w, h):
    c.circle(x + w / 2, y + h * .58, w * .42, hexrgb("3a6ea8"))
    c.circle(x + w * .38, y + h * .48, w * .16, (1, 1, 1), 0.22)
    c.rect(x + w * .26, y + h * .06, x + w * .74, y + h * .2, hexrgb("2c5480"))


def leaf(c, cx, cy, length, width, angle, colour, vein=True):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(13):
        t = i / 12
        pts.append((t * length, math.sin(t * math.pi) * width))
    pts += [(t * length, -math.sin(t * math.pi) * width) for t in [i / 12 for i in range(11, 0, -1)]]
    c.polygon([(cx + px * ca - py * sa, cy + px * sa + py * ca) for px, py in pts], colour)
    if vein:
        c.polygon([(cx, cy), (cx + length * .9 * ca, cy + length * .9 * sa),
                   (cx + length * .9 * ca - sa, cy + length * .9 * sa + ca)], shade(colour, 0.7))


def d_fern(c, x, y, w, h):
    rnd = random.Random(3)
    for k in range(7):
        a = -math.pi / 2 + (k - 3) * 0.36
        bx, by = x + w / 2, y + h
        for j in range(9):
            t = (j + 1) / 10
            px, py = bx + math.cos(a) * h * .9 * t, by + math.sin(a) * h * .9 * t + (h * .25 * t * t if k != 3 else 0)
            for side in (-1, 1):
                leaf(c, px, py, h * .16 * (1.1 - t), h * .035, a + side * 1.1, mixc(hexrgb("3e8a3a"), hexrgb("6ab04a"),
                                                                                     rnd.random()), vein=False)


def d_bush(c, x, y, w, h):
    rnd = random.Random(4)
    for _ in range(26):
        a = rnd.uniform(-math.pi, 0)
        r = rnd.uniform(0.1, 0.45)
        leaf(c, x + w / 2 + math.cos(a) * w * r * .5, y + h * .85 + math.sin(a) * h * r * .6, h * rnd.uniform(.28, .4),
             h * .09, a + rnd.uniform(-.4, .4), mixc(hexrgb("2e7a34"), hexrgb("7ab84e"), rnd.random()))


def d_palm(c, x, y, w, h):
    rnd = random.Random(5)
    for k in range(5):
        a = -0.5 + k * 0.22
        leaf(c, x + 4, y + h * .8, w * rnd.uniform(.7, .95), h * .14, a - 0.4,
             mixc(hexrgb("4a9a44"), hexrgb("8ac858"), k / 5))


def d_ivy(c, x, y, w, h):
    rnd = random.Random(6)
    px = x + w / 2
    for j in range(15):
        yy = y + j * h / 15
        px2 = x + w / 2 + math.sin(j * 0.8) * w * .2
        c.polygon([(px, yy), (px2, yy + h / 15), (px2 + 1.5, yy + h / 15), (px + 1.5, yy)], hexrgb("4a5a2a"))
        px = px2
        side = 1 if j % 2 else -1
        leaf(c, px, yy + 4, w * .38, w * .14, (0.4 if side > 0 else math.pi - 0.4) + rnd.uniform(-.3, .3),
             mixc(hexrgb("2a6a30"), hexrgb("5aa048"), rnd.random()))


def d_leaf_big(c, x, y, w, h):
    leaf(c, x + w * .5, y + h, h * .95, w * .36, -math.pi / 2 + 0.08, hexrgb("4a9a3e"))


def d_grass(c, x, y, w, h):
    rnd = random.Random(8)
    for _ in range(16):
        bx = x + rnd.uniform(.15, .85) * w
        a = -math.pi / 2 + rnd.uniform(-.6, .6)
        tip = (bx + math.cos(a) * h, y + h + math.sin(a) * h)
        c.polygon([(bx - 2.5, y + h), (bx + 2.5, y + h), tip], mixc(hexrgb("4a8a34"), hexrgb("9ac060"), rnd.random()))


def d_crate(c, x, y, w, h):
    rnd = random.Random(9)
    for i in range(4):
        y0 = y + i * h / 4
        wood(c, x, y0 + 1, x + w, y0 + h / 4 - 1, "b08a58", rnd)
    for x0 in (x, x + w - 8):
        c.rect(x0, y, x0 + 8, y + h, hexrgb("8a6a40"))
    c.polygon([(x + 8, y + h - 6), (x + w - 14, y + 2), (x + w - 8, y + 6), (x + 14, y + h)], hexrgb("8a6a40"))


def d_sack(c, x, y, w, h):
    c.round_rect(x + w * .08, y + h * .22, x + w * .92, y + h, w * .3, hexrgb("c8b088"))
    c.polygon([(x + w * .3, y + h * .26), (x + w * .4, y), (x + w * .6, y), (x + w * .7, y + h * .26)], hexrgb("b89c74"))
    c.rect(x + w * .3, y + h * .2, x + w * .7, y + h * .26, hexrgb("7a5a3a"))
    for k in range(6):
        c.rect(x + w * .1, y + h * (.35 + k * .1), x + w * .9, y + h * (.35 + k * .1) + 1, hexrgb("a89070"), 0.6)


def d_jar(c, x, y, w, h):
    c.round_rect(x + w * .1, y + h * .18, x + w * .9, y + h, w * .18, hexrgb("cfe6e0"), 0.55)
    c.round_rect(x + w * .14, y + h * .5, x + w * .86, y + h * .96, w * .14, hexrgb("8a6a3a"), 0.85)
    c.rect(x + w * .18, y, x + w * .82, y + h * .18, hexrgb("8a8a80"))
    c.rect(x + w * .2, y + h * .24, x + w * .3, y + h * .85, (1, 1, 1), 0.35)


def d_bottle(c, x, y, w, h):
    c.round_rect(x + w * .08, y + h * .38, x + w * .92, y + h, w * .2, hexrgb("5a8a5a"), 0.85)
    c.rect(x + w * .34, y + h * .08, x + w * .66, y + h * .4, hexrgb("5a8a5a"), 0.85)
    c.rect(x + w * .3, y, x + w * .7, y + h * .1, hexrgb("8a6a3a"))
    c.rect(x + w * .2, y + h * .45, x + w * .32, y + h * .9, (1, 1, 1), 0.3)


def d_seedtray(c, x, y, w, h):
    c.rect(x, y + h * .45, x + w, y + h, hexrgb("3a3a36"))
    c.rect(x + 2, y + h * .45, x + w - 2, y + h * .6, hexrgb("5a4a3a"))
    rnd = random.Random(12)
    for i in range(9):
        sx = x + (i + .5) * w / 9
        for side in (-1, 1):
            leaf(c, sx, y + h * .5, h * .42, h * .12, -math.pi / 2 + side * rnd.uniform(.5, .9),
                 mixc(hexrgb("6ab04a"), hexrgb("a8d060"), rnd.random()), vein=False)


def d_books(c, x, y, w, h):
    rnd = random.Random(13)
    yy = y + h
    for col in ("7a3a3a", "3a5a7a", "6a7a3a", "8a6a3a"):
        bh = h * rnd.uniform(.2, .26)
        inset = rnd.uniform(0, w * .12)
        c.rect(x + inset, yy - bh, x + w - w * .12 + inset, yy, hexrgb(col))
        c.rect(x + inset + 3, yy - bh + 2, x + w - w * .12 + inset - 3, yy - bh + 4, hexrgb("efe2c0"), 0.5)
        yy -= bh


def d_flowers(c, x, y, w, h):
    rnd = random.Random(14)
    for _ in range(10):
        leaf(c, x + rnd.uniform(.2, .8) * w, y + h, h * .5, h * .08, -math.pi / 2 + rnd.uniform(-.7, .7),
             hexrgb("4a8a3a"), vein=False)
    for _ in range(9):
        fx, fy = x + rnd.uniform(.15, .85) * w, y + rnd.uniform(.12, .55) * h
        r = h * rnd.uniform(.09, .14)
        for k in range(5):
            a = k * 2 * math.pi / 5
            c.circle(fx + math.cos(a) * r, fy + math.sin(a) * r, r * .75, (0.97, 0.95, 0.92))
        c.circle(fx, fy, r * .5, hexrgb("f2c434"))


def d_moss(c, x, y, w, h):
    rnd = random.Random(15)
    for _ in range(22):
        c.circle(x + rnd.uniform(.1, .9) * w, y + h * rnd.uniform(.45, .85), h * rnd.uniform(.15, .3),
                 mixc(hexrgb("4a7a2e"), hexrgb("8aa84a"), rnd.random()))


def d_rope(c, x, y, w, h):
    for k in range(4):
        c.circle(x + w / 2, y + h * .55, w * (.46 - k * .1), hexrgb("c8a870"), inner=w * (.46 - k * .1) - 4)
        c.circle(x + w / 2, y + h * .55, w * (.46 - k * .1) - 3, hexrgb("9a7a48"), inner=w * (.46 - k * .1) - 4)


def d_stones(c, x, y, w, h):
    rnd = random.Random(17)
    for _ in range(9):
        rx = w * rnd.uniform(.1, .18)
        cx, cy = x + rnd.uniform(.18, .82) * w, y + h * rnd.uniform(.45, .75)
        col = mixc(hexrgb("8a8a84"), hexrgb("b4aea0"), rnd.random())
        c.shape(cx - rx, cy - rx * .7, cx + rx, cy + rx * .7,
                lambda px, py, cx=cx, cy=cy, rx=rx: ((px - cx) / rx) ** 2 + ((py - cy) / (rx * .7)) ** 2 <= 1, col)


def d_shovel(c, x, y, w, h):
    c.rect(x + w * .42, y, x + w * .58, y + h * .66, hexrgb("9b6a3a"))
    c.rect(x + w * .2, y, x + w * .8, y + h * .06, hexrgb("6a4424"))
    c.round_rect(x + w * .1, y + h * .64, x + w * .9, y + h, w * .3, hexrgb("7a8088"))


def d_hoe(c, x, y, w, h):
    c.rect(x + w * .44, y + h * .1, x + w * .56, y + h, hexrgb("a8783a"))
    c.polygon([(x + w * .1, y), (x + w * .9, y), (x + w * .8, y + h * .12), (x + w * .2, y + h * .12)],
              hexrgb("6a7078"))


def d_cloth(c, x, y, w, h):
    c.polygon([(x, y + h * .2), (x + w * .3, y), (x + w * .7, y + h * .15), (x + w, y + h * .05), (x + w * .9, y + h),
               (x + w * .55, y + h * .8), (x + w * .2, y + h)], hexrgb("d8c8a8"))
    for k in range(4):
        c.rect(x + w * .1, y + h * (.3 + .15 * k), x + w * .9, y + h * (.3 + .15 * k) + 2, hexrgb("b84a3a"), 0.6)


def d_potstack(c, x, y, w, h):
    for k in range(4):
        pot_shape(c, x, y + k * h * .12, w, h * .55, "c8683a", "b45a30")
    pot_shape(c, x, y + h * .45, w, h * .55, "c8683a", "b45a30")


def d_succulent(c, x, y, w, h):
    for k in range(9):
        a = -math.pi + k * math.pi / 8
        leaf(c, x + w / 2, y + h * .9, h * .6, h * .14, a, mixc(hexrgb("6aa88a"), hexrgb("9ac8a0"), k / 9), vein=False)


def d_vine(c, x, y, w, h):
    rnd = random.Random(22)
    for i in range(12):
        t = i / 11
        px, py = x + t * w, y + h * .5 + math.sin(t * 6) * h * .2
        c.circle(px, py, 2, hexrgb("4a5a2a"))
        leaf(c, px, py, h * .45, h * .16, (-1.2 if i % 2 else 1.2) + rnd.uniform(-.3, .3),
             mixc(hexrgb("3a7a34"), hexrgb("7ab44c"), rnd.random()))


def d_bucket(c, x, y, w, h):
    c.polygon([(x + w * .1, y + h * .2), (x + w * .9, y + h * .2), (x + w * .78, y + h), (x + w * .22, y + h)],
              hexrgb("8a9aa8"))
    c.rect(x + w * .1, y + h * .2, x + w * .9, y + h * .28, hexrgb("6a7a88"))
    c.circle(x + w / 2, y + h * .24, w * .4, hexrgb("5a6a78"), inner=w * .36)


DECOR = [  # name, width, height, draw
    ("plank", 240, 22, d_plank), ("bracket", 22, 52, d_bracket), ("pot", 64, 56, d_pot),
    ("pot_tall", 48, 72, d_pot_tall), ("pot_glazed", 60, 56, d_pot_glazed), ("fern", 120, 100, d_fern),
    ("bush", 100, 84, d_bush), ("palm", 140, 64, d_palm), ("ivy", 56, 170, d_ivy), ("leaf_big", 60, 84, d_leaf_big),
    ("grass", 76, 50, d_grass), ("crate", 116, 80, d_crate), ("sack", 72, 90, d_sack), ("jar", 40, 60, d_jar),
    ("bottle", 26, 70, d_bottle), ("seedtray", 116, 40, d_seedtray), ("books", 66, 46, d_books),
    ("flowers", 76, 60, d_flowers), ("moss", 66, 30, d_moss), ("rope", 56, 46, d_rope), ("stones", 70, 34, d_stones),
    ("shovel", 36, 140, d_shovel), ("hoe", 40, 140, d_hoe), ("cloth", 84, 44, d_cloth),
    ("potstack", 64, 76, d_potstack), ("succulent", 50, 40, d_succulent), ("vine", 110, 40, d_vine),
    ("bucket", 56, 60, d_bucket),
]
DECOR_PAGE = (640, 512)


def decor_page():
    c = Canvas(*DECOR_PAGE)
    sprites, x, y, row = [], 1, 1, 0
    for name, w, h, draw in sorted(DECOR, key=lambda d: -d[2]):  # tallest first: rows pack tighter
        if x + w + 1 > DECOR_PAGE[0]:
            x, y, row = 1, y + row + 2, 0
        assert y + h + 1 <= DECOR_PAGE[1], name
        draw(c, x, y, w, h)
        sprites.append({"name": name, "material": 0, "x": x, "y": y, "width": w, "height": h})
        x, row = x + w + 2, max(row, h)
    return c, sprites


# ---- the things' page: each variant in its cell over a soft shadow falling down and to the right

SHADOW = (2, 3, 0.38)  # offset right, offset down (pixels), opacity


def blur_alpha(alpha, w, h, radius):
    """Two box passes along the rows, then along the columns: close to a gaussian."""
    def rows(grid, width):
        return [[sum(row[k] for k in range(max(0, x - radius), min(width, x + radius + 1))) / (2 * radius + 1)
                 for x in range(width)] for row in grid]
    out = alpha
    for _ in range(2):
        out = rows(out, w)
        out = [list(col) for col in zip(*rows([list(c) for c in zip(*out)], h))]
    return out


def objects_page():
    vs = visuals()
    rows = (len(vs) + COLUMNS - 1) // COLUMNS
    canvas = Canvas(COLUMNS * CELL, rows * CELL)
    shapes = {t[0]: t[3] for t in THINGS}
    sprites = []
    for i, (thing, variant, colour) in enumerate(vs):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        cell = Canvas(CELL, CELL)
        for shape in shapes[thing]:
            draw_shape(cell, 3, 3, CELL - 8, shape, colour or "808080")
        dx, dy, opacity = SHADOW
        soft = blur_alpha([[p[3] for p in row] for row in cell.px], CELL, CELL, 1)
        for yy in range(CELL):
            for xx in range(CELL):
                sx, sy = xx - dx, yy - dy
                if 0 <= sx < CELL and 0 <= sy < CELL and soft[sy][sx] > 0:
                    canvas.blend(x + xx, y + yy, (0.1, 0.08, 0.05), soft[sy][sx] * opacity)
        for yy in range(CELL):
            for xx in range(CELL):
                r, g, b, a = cell.px[yy][xx]
                canvas.blend(x + xx, y + yy, (r, g, b), a)
        sprites.append({"name": variant, "material": 0, "x": x, "y": y, "width": CELL, "height": CELL})
    return canvas, sprites


# The silhouette panel's pictures: one per thing, named after it, shared by its numbered variants; one variant
# has a silhouette of its own (its name with the number), which the panel prefers for that copy.
OWN_SILHOUETTE = "Cup2"
SILHOUETTE_INK = "3a2a1e"


def silhouettes_page():
    """Each thing's shapes filled with one dark ink; the own variant's with its colour darkened."""
    names = [t[0] for t in THINGS] + [OWN_SILHOUETTE]
    shapes = {t[0]: t[3] for t in THINGS}
    colours = {v: c for _t, v, c in visuals()}
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    canvas = Canvas(COLUMNS * CELL, rows * CELL)
    sprites = []
    for i, name in enumerate(names):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        thing = re.match(r"\D+", name).group(0)
        ink = SILHOUETTE_INK
        if name != thing:
            r, g, b = hexrgb(colours[name])
            ink = "%02x%02x%02x" % tuple(int(v * 0.45 * 255) for v in (r, g, b))
        for shape in shapes[thing]:
            flat = shape[:-1] + (ink,)
            draw_shape(canvas, x + 3, y + 3, CELL - 8, flat, ink)
        sprites.append({"name": name, "material": 0, "x": x, "y": y, "width": CELL, "height": CELL})
    return canvas, sprites


def mean_colour(canvas, sprite):
    tot, acc = 0.0, [0.0, 0.0, 0.0]
    for yy in range(sprite["height"]):
        for xx in range(sprite["width"]):
            r, g, b, a = canvas.px[sprite["y"] + yy][sprite["x"] + xx]
            if a > 0.6:
                tot += 1
                acc[0] += r
                acc[1] += g
                acc[2] += b
    return tuple(v / max(1, tot) for v in acc)


# ---- placing: the things on a jittered grid clear of the interface, the decorations behind and in front
# of them. World units: y up, the picture's centre at the origin.

# What the interface covers of the picture on the 1920 x 1080 screen at the play's start (the picture spans
# the width left of the HUD's strip): the find panel's band across the bottom, and the picture's visible
# height. A thing's tap box keeps clear of both.
VISIBLE_Y = 311
PANEL = (-318, 462, -236, -154)   # x0, x1, y0, y1 of the find panel
MIN_TAPPABLE = 40                 # visible pixels of a thing inside its tap box, at least


class Placed:
    """One sprite in the scene: its page pixels (alpha by row) and where it stands."""

    def __init__(self, page, sprite, x, y, rot, scale, sx=None):
        self.page, self.sprite, self.x, self.y = page, sprite, x, y
        self.rot, self.sx, self.sy = rot, scale if sx is None else sx, scale
        w, h = sprite["width"], sprite["height"]
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        self.ca, self.sa = ca, sa
        hw, hh = w * self.sx / 2, h * self.sy / 2
        ex, ey = abs(hw * ca) + abs(hh * sa), abs(hw * sa) + abs(hh * ca)
        self.box = (x - ex, x + ex, y - ey, y + ey)

    def local(self, wx, wy):
        """Sprite pixel (column, row) under a world point."""
        dx, dy = wx - self.x, wy - self.y
        lx, ly = dx * self.ca + dy * self.sa, -dx * self.sa + dy * self.ca
        w, h = self.sprite["width"], self.sprite["height"]
        return lx / self.sx + w / 2, h / 2 - ly / self.sy, lx / self.sx, ly / self.sy

    def alpha(self, wx, wy):
        u, v, _, _ = self.local(wx, wy)
        w, h = self.sprite["width"], self.sprite["height"]
        if 0 <= u < w and 0 <= v < h:
            return self.page.px[self.sprite["y"] + int(v)][self.sprite["x"] + int(u)][3]
        return 0.0

    def pixels(self):
        """World pixel centres of its box."""
        x0, x1, y0, y1 = self.box
        for j in range(int(math.floor(y0)), int(math.ceil(y1))):
            for i in range(int(math.floor(x0)), int(math.ceil(x1))):
                yield i + 0.5, j + 0.5


def overlaps(a, b):
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def on_screen(wx, wy):
    if abs(wx) > WIDTH / 2 or abs(wy) > VISIBLE_Y:
        return False
    return not (PANEL[0] <= wx <= PANEL[1] and PANEL[2] <= wy <= PANEL[3])


def seen(thing, front):
    """(own pixels, visible own pixels, visible pixels inside the tap box on screen) of a placed thing under the
    decorations in front of it."""
    own = vis = tap = 0
    near = [d for d in front if overlaps(d.box, thing.box)]
    half = COLLIDER / 2
    for wx, wy in thing.pixels():
        a = thing.alpha(wx, wy)
        if a <= 0.5:
            continue
        own += 1
        cover = 0.0
        for d in near:
            cover = 1 - (1 - cover) * (1 - d.alpha(wx, wy))
            if cover >= 0.5:
                break
        if cover >= 0.5:
            continue
        vis += 1
        _, _, lx, ly = thing.local(wx, wy)
        if abs(lx) <= half and abs(ly) <= half and on_screen(wx, wy):
            tap += 1
    return own, vis, tap


# Columns keep every thing's sprite off the lines x = -240 and 240, the edges of each half of the differences
# play's opening view, so that no thing is cut by the seam between its two pictures.
COLUMNS_X = (-438, -360, -286, -194, -116, -38, 38, 116, 194, 286, 360, 438)
SEAM_X = 240
MAX_SCALE, MAX_TURN = 1.15, 28  # of a thing's sprite


def grid_spots(count, rnd):
    cells = [(x, 273 - r * 79) for r in range(6) for x in COLUMNS_X]
    cells += [(x, -272) for x in COLUMNS_X] + [(-438, -196), (-360, -196)]
    rnd.shuffle(cells)
    return [(x + rnd.randint(-4, 4), y + rnd.randint(-4, 4)) for x, y in cells[:count]]


def kind_for(colour):
    r, g, b = colour
    hi, lo = max(colour), min(colour)
    sat = (hi - lo) / hi if hi > 0 else 0
    if g >= r and g >= b and sat > 0.25:
        return ["leaf_big", "fern", "bush", "grass", "vine", "palm", "succulent"], False
    if sat < 0.22:
        return ["stones", "bucket", "jar", "cloth", "rope"], False
    if r > b and sat < 0.6 and hi < 0.85:
        return ["crate", "sack", "pot", "potstack", "rope", "books"], False
    return ["flowers", "flowers", "leaf_big", "grass"], True


LOOSE = {"leaf_big", "fern", "bush", "grass", "vine", "palm", "succulent", "flowers", "cloth", "rope", "moss"}


def scene_layout(objects, obj_sprites, decor, decor_sprites):
    """Places every variant and the decorations; checks that each variant keeps a tappable part on screen and
    names the one that does not before anything is written."""
    rnd = random.Random(42)
    vs = visuals()
    spots = grid_spots(len(vs), rnd)
    by_name = {s["name"]: s for s in obj_sprites}
    dsprite = {s["name"]: s for s in decor_sprites}
    things = {}
    for (thing, variant, _), (x, y) in zip(vs, spots):
        things[variant] = Placed(objects, by_name[variant], x, y, rnd.uniform(-MAX_TURN, MAX_TURN),
                                 rnd.uniform(0.85, MAX_SCALE))
    names = list(things)
    for i, a in enumerate(names):  # no two tap boxes meet
        for b in names[i + 1:]:
            ta, tb = things[a], things[b]
            ra = COLLIDER / 2 * ta.sy * (abs(ta.ca) + abs(ta.sa))
            rb = COLLIDER / 2 * tb.sy * (abs(tb.ca) + abs(tb.sa))
            assert abs(ta.x - tb.x) >= ra + rb or abs(ta.y - tb.y) >= ra + rb, (a, b)
    for v, t in things.items():
        for seam in (-SEAM_X, SEAM_X):
            if t.box[0] < seam < t.box[1]:
                raise SystemExit("make_greenhouse: %s would be cut by the differences seam at x = %d" % (v, seam))

    back, front = [], []
    # Shelves across the glass, on brackets; the right one is shorter: it ends at the brick wall's door.
    for sy, x0, x1 in ((236, -470, 170), (158, -120, 470), (79, -470, 60), (0, -60, 470), (-79, -470, 470)):
        length = x1 - x0
        n = max(1, round(length / 240))
        for k in range(n):
            back.append(("plank", x0 + (k + .5) * length / n, sy - 30, 0, 1.0, length / n / 240 + 0.02, 8))
        for bx in (x0 + 30, x1 - 30):
            back.append(("bracket", bx, sy - 56, 0, 1.0, None, 8))
    # Clutter behind the things: pots, jars and books on the shelves, crates and sacks on the floor, ivy
    # hanging from the roof.
    shelf_items = ["pot", "pot_tall", "pot_glazed", "jar", "bottle", "books", "seedtray", "potstack", "succulent",
                   "bush", "fern", "bucket", "rope"]
    for sy, x0, x1 in ((236, -470, 170), (158, -120, 470), (79, -470, 60), (0, -60, 470), (-79, -470, 470)):
        x = x0 + rnd.uniform(10, 40)
        while x < x1 - 30:
            name = rnd.choice(shelf_items)
            s = rnd.uniform(0.7, 1.05)
            h = dsprite[name]["height"] * s
            back.append((name, x, sy - 19 + h / 2, 0, s, None, 7))
            x += dsprite[name]["width"] * s * rnd.uniform(0.8, 1.3)
    for x in range(-460, 470, 70):
        name = rnd.choice(["crate", "sack", "pot", "bush", "fern", "bucket", "stones", "potstack", "crate"])
        s = rnd.uniform(0.9, 1.3)
        back.append((name, x + rnd.uniform(-15, 15), -296 + dsprite[name]["height"] * s / 2 - rnd.uniform(0, 20), 0, s,
                     None, 6))
    for x in range(-440, 480, 110):
        back.append(("ivy", x + rnd.uniform(-20, 20), 300 - rnd.uniform(40, 80), rnd.uniform(-6, 6),
                     rnd.uniform(0.8, 1.2), None, 5))

    # In front: for each variant one or two pieces that cover part of it, chosen to be coloured like it; a
    # piece that would leave any thing it overlaps with too little to see is tried elsewhere.
    placed_front = []
    counts = {v: seen(t, []) for v, t in things.items()}
    for variant, t in things.items():
        kinds, tinted = kind_for(mean_colour(objects, t.sprite))
        want = 1 + (rnd.random() < 0.55)
        for _ in range(want):
            for _try in range(14):
                name = rnd.choice(kinds)
                sp = dsprite[name]
                s = 48 * t.sy / max(sp["width"], sp["height"]) * rnd.uniform(1.0, 1.6)
                a = rnd.uniform(0, 2 * math.pi)
                dist = rnd.uniform(0.3, 0.55) * 48 * t.sy
                tint = None
                if tinted:
                    c = mean_colour(objects, t.sprite)
                    tint = [round(min(1.0, v * 1.15 + 0.05), 3) for v in c] + [1.0]
                turn = 40 if name in LOOSE else 10  # leaves lie any way; pots and crates stand nearly upright
                d = Placed(decor, sp, t.x + math.cos(a) * dist, t.y + math.sin(a) * dist, rnd.uniform(-turn, turn), s)
                hit = [v for v, o in things.items() if overlaps(d.box, o.box)]
                trial = placed_front + [d]
                ok = True
                results = {}
                for v in hit:
                    own, vis, tap = seen(things[v], trial)
                    if vis < 0.3 * own or tap < MIN_TAPPABLE:
                        ok = False
                        break
                    results[v] = (own, vis, tap)
                if ok:
                    placed_front.append(d)
                    d.tint = tint
                    counts.update(results)
                    break
    # Big leaves reaching into the corners of the picture, over everything.
    for name, x, y, rot, s in (("fern", -430, -250, 18, 1.7), ("palm", 380, 270, 200, 1.5), ("bush", 440, -262, -8, 1.4),
                               ("leaf_big", -462, 150, -28, 1.5), ("vine", -150, 306, 180, 1.6)):
        d = Placed(decor, dsprite[name], x, y, rot, s)
        trial = placed_front + [d]
        if all(seen(things[v], trial)[1] >= 0.3 * counts[v][0] and seen(things[v], trial)[2] >= MIN_TAPPABLE
               for v, o in things.items() if overlaps(d.box, o.box)):
            d.tint = None
            placed_front.append(d)

    # The check: every variant keeps a tappable part on screen, out of the interface.
    for variant, t in things.items():
        own, vis, tap = seen(t, placed_front)
        if tap < MIN_TAPPABLE:
            raise SystemExit("make_greenhouse: %s would be unreachable (%d tappable pixels on screen)" % (variant, tap))
    return things, back, placed_front


def spark():
    """The round particle: a soft white disc."""
    def pixel(x, y):
        r = math.hypot(x - 15.5, y - 15.5) / 16
        return (255, 255, 255, max(0, int(255 * (1 - r) ** 1.5))) if r < 1 else (0, 0, 0, 0)
    write_png(os.path.join(ROOT, "Particles", "HiddenObject", "spark.png"), 32, 32, pixel)


NIGHT_HOLE, NIGHT_RADIUS = 256, 100  # the flashlight's sprite (pixels) and its lit radius (pixels)
MARK = 96                            # the tools' mark: a glowing ring of this many pixels


def effects_page():
    """The play's own effects: the night's darkness (a square with a soft lit hole, the flashlight's circle,
    and a plain dark block that covers the rest of the screen around it) and the ring a tool puts round the
    thing it hints."""
    dark = (5, 8, 22, 222)

    def pixel(x, y):
        if y < NIGHT_HOLE:
            r = math.hypot(x - NIGHT_HOLE / 2 + 0.5, y - NIGHT_HOLE / 2 + 0.5)
            t = min(1.0, max(0.0, (r - NIGHT_RADIUS * 0.72) / (NIGHT_RADIUS * 0.28)))
            return dark[:3] + (int(round(dark[3] * t * t * (3 - 2 * t))),)
        if x < 8 and y < NIGHT_HOLE + 8:
            return dark
        if x >= 16 and y >= NIGHT_HOLE and x < 16 + MARK:
            r = math.hypot(x - 16 - MARK / 2 + 0.5, y - NIGHT_HOLE - MARK / 2 + 0.5)
            glow = max(0.0, 1 - abs(r - MARK * 0.4) / (MARK * 0.09))
            core = max(0.0, 1 - abs(r - MARK * 0.4) / (MARK * 0.025))
            return (255, int(230 + 25 * core), int(120 + 135 * core), int(255 * min(1.0, glow ** 1.5 + core)))
        return (0, 0, 0, 0)
    write_png(os.path.join(ROOT, "atlas", "pages", "HOEffects.png"), NIGHT_HOLE, NIGHT_HOLE + MARK, pixel)
    return [{"name": "hole", "material": 0, "x": 0, "y": 0, "width": NIGHT_HOLE, "height": NIGHT_HOLE},
            {"name": "dark", "material": 0, "x": 0, "y": NIGHT_HOLE, "width": 8, "height": 8},
            {"name": "mark", "material": 0, "x": 16, "y": NIGHT_HOLE, "width": MARK, "height": MARK}]


def collection(name, page, sprites):
    return {"objectReference": {
        "type": "AtlasSpriteCollectionData", "spriteCollectionGUID": "9e3e0a11-" + name.lower(),
        "spriteCollectionName": name, "assetName": name, "dynamicCollection": True,
        "pages": [{"file": "atlas/pages/" + page, "format": "RGBA32"}],
        "materials": [{"name": name, "page": 0}], "sprites": sprites}}


def write_json(path, value, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=indent, ensure_ascii=False)
        f.write("\n")





def light_at(x, y):
    """How the picture's light falls on a thing standing at (x, y): things in the shaded lower right are
    drawn darker, like the wall behind them."""
    px, py = x / WIDTH + 0.5, 0.5 - y / HEIGHT
    k = 1.04 - 0.3 * (max(0.0, px - 0.35) * 0.7 + max(0.0, py - 0.55)) ** 1.2
    return round(min(1.0, k), 3)


def scene(things, back, front):
    def sprite(collection, name, tint=None):
        c = {"type": "AtlasSprite", "collection": collection, "spriteName": name}
        if tint:
            c["color"] = tint
        return c

    decorations = []
    for i, (name, x, y, rot, s, sx, z) in enumerate(back):
        node = {"name": "%s%d" % (name, i), "position": [round(x, 1), round(y, 1), z],
                "components": [sprite("GreenhouseDecor", name)]}
        if rot:
            node["rotation"] = round(rot, 1)
        if s != 1.0 or sx is not None:
            node["scale"] = [round(sx if sx is not None else s, 3), round(s, 3), 1]
        decorations.append(node)
    ahead = []
    for i, d in enumerate(front):
        ahead.append({"name": "%s%d" % (d.sprite["name"], i), "position": [round(d.x, 1), round(d.y, 1), -1 - i % 3],
                      "rotation": round(d.rot, 1), "scale": [round(d.sx, 3), round(d.sy, 3), 1],
                      "components": [sprite("GreenhouseDecor", d.sprite["name"], d.tint)]})
    nodes = []
    for name, *_ in THINGS:
        variants = [v for t, v, _ in visuals() if t == name]
        children = []
        for v in variants:
            t = things[v]
            k = light_at(t.x, t.y)
            children.append({"name": v, "position": [t.x, t.y, 0], "rotation": round(t.rot, 1),
                             "scale": [round(t.sx, 3), round(t.sy, 3), 1], "components": [
                                 sprite("GreenhouseObjects", v, [k, k, k, 1.0] if k < 0.995 else None),
                                 {"type": "BoxCollider", "size": [COLLIDER, COLLIDER, 1]},
                                 {"type": "HOVisualObject"}]})
        nodes.append({"name": name, "components": [{"type": "HOObject"}], "children": children})
    # The silhouette panel's collection, held by the preloader on a sprite of it that is never seen.
    holder = {"name": "Silhouettes", "position": [0, 0, 20], "components": [
        sprite("GreenhouseSilhouettes", THINGS[0][0], [1, 1, 1, 0]), {"type": "HOSilhuettesPreloader"}]}
    return {"name": LOCATION + "_scene",
            "components": [{"type": "HOGameActivator", "LocationName": "Locations." + LOCATION,
                            "background": "Background", "HOObjects": ["Things/" + t[0] for t in THINGS]}],
            "children": [
                {"name": "Background", "position": [0, 0, 10], "components": [
                    sprite("GreenhouseBackground", "background"),
                    {"type": "InputSink"},
                    {"type": "BoxCollider", "size": [WIDTH, HEIGHT, 1]}]},
                {"name": "Behind", "children": decorations},
                {"name": "Things", "children": nodes},
                {"name": "InFront", "children": ahead},
                holder]}


def bundle(scene_json):
    """A zip bundle whose entry "<Location>_scene.json" is the scene; fixed dates keep it byte-stable."""
    path = os.path.join(ROOT, "Bundles", LOCATION.lower() + ".bundle")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in (("README.txt", "The demo location " + LOCATION + ", written by scripts/make_greenhouse.py.\n"),
                           (LOCATION + "_scene.json", scene_json)):
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text)


# The location's shown name: English, Chinese.
LOCATION_NAME = ("Greenhouse", "温室")


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def localisation():
    """The location's name under "ID_Text_Locations.<Location>" and each thing's under
    "ID_Text_HO_Item_<Location>_<Thing>", in a marked block of each table, rewritten where it stands so that
    other scripts' entries keep their places."""
    begin, end = "  <!-- Greenhouse things (scripts/make_greenhouse.py) -->\n", "  <!-- end of Greenhouse things -->\n"
    for locale, column in (("English", 1), ("Chinese", 2)):
        path = os.path.join(ROOT, "Localized", locale, "Strings", "localization.xml")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        block = (begin + '  <string id="ID_Text_Locations.%s" text="%s" />\n' % (LOCATION, LOCATION_NAME[column - 1])
                 + "".join('  <string id="ID_Text_HO_Item_%s_%s" text="%s" />\n'
                           % (LOCATION, t[0], xml_escape(t[column])) for t in THINGS) + end)
        if begin in text:
            text = text[:text.index(begin)] + block + text[text.index(end) + len(end):]
        else:
            text = text.replace("</Resources>", block + "</Resources>")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def static_data():
    """The location's node: a first-level location with its own levels and times, weights that always give a
    classic game with a text list and no anomaly, and the blue-red cup forced as its red variant in play 1.
    The demo's star gates open the scene modes, the differences, morph, silhouettes, mixed and falling letters
    from the first star, so a new player can be given any of them."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    ho_settings = data["nestedData"]["Settings"]["nestedData"]["HOSettingsModel"]
    for anomaly in ("Night", "Mirror", "WanderingFog", "TextCrazy"):
        ho_settings["AnomaliesRestrictions"][anomaly] = 1
    ho_settings["DiffModeRestriction"] = 1
    ho_settings["MorphModeRestriction"] = 1
    # A play lists ten to twelve things, more as the player's skill grows.
    for level, count in zip(ho_settings["SkillLevels"], (10, 10, 11, 11, 12, 12)):
        level["ItemsCount"] = count
    weights = {k: 0.0 for k in ("Classic", "Diff", "Picture", "Anomalies", "Night", "Mirror", "NightMirror", "Fog",
                                "MirrorFog", "Morph", "TextAnomaly", "TextMix", "TextCrazy", "TextRightLeft",
                                "TextUpDown", "TextOneWord")}
    weights["Classic"] = 1.0
    data["nestedData"]["Locations"]["nestedData"][LOCATION] = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 1, "MiniGameType": 0, "IgnoreHOItemsSettings": False, "nestedData": {},
        "timeModeValues": {"1": 300.0, "2": 270.0, "3": 240.0, "4": 210.0, "5": 180.0},
        "hoGroupIndexes": {},
        "ModeConstructor": weights,
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": min(5, 1 + lv), "Experience": 20 + 10 * lv, "Coins": 40 + 20 * lv,
             "LevelNameID": "ID_Text_HOLevel_%d" % lv, "LevelDescriptionID": "ID_Text_HOLevel_%d_Description" % lv}
            for lv in range(1, 6)]},
        "itemsSettings": [{"Name": "Cup", "Variant": "2", "RepeatCount": 1, "LocationPlayCount": 1}]}
    with open(path, encoding="utf-8") as f:
        if json.load(f) == data:
            return  # as wanted already: the file keeps its hand-kept layout
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")




def png_sub(canvas):
    """The canvas as PNG with every row "Sub"-filtered: the backdrop's gradients and noise pack far smaller."""
    raw = bytearray()
    for row in canvas.px:
        raw.append(1)
        prev = [0, 0, 0, 0]
        for px in row:
            cur = [int(round(max(0.0, min(1.0, v)) * 255)) for v in px]
            raw += bytes((cur[i] - prev[i]) & 255 for i in range(4))
            prev = cur
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)  # noqa
    head = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")


def preview_pictures(back):
    """The preview window's picture of the location: the backdrop box-filtered to 1x and 2x sizes."""
    for folder, scale in (("1x", 4), ("2x", 2)):
        w, h = WIDTH // scale, HEIGHT // scale

        def pixel(x, y):
            acc = [0.0, 0.0, 0.0]
            for yy in range(y * scale, (y + 1) * scale):
                row = back.px[yy]
                for xx in range(x * scale, (x + 1) * scale):
                    for i in range(3):
                        acc[i] += row[xx][i]
            n = scale * scale
            return bytes([int(round(max(0.0, min(1.0, v / n)) * 255)) for v in acc] + [255])

        out = os.path.join(ROOT, "GUI", "HO", "GUI_HO_PreviewPictures", folder, "Greenhouse", "Background.png")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        write_png(out, w, h, pixel)


def main():
    # Parts alone: "--preview" the preview pictures, "--static-data" the location's node.
    if sys.argv[1:] == ["--preview"]:
        return preview_pictures(background_page())
    if sys.argv[1:] == ["--static-data"]:
        return static_data()
    pages = os.path.join(ROOT, "atlas", "pages")
    os.makedirs(pages, exist_ok=True)
    objects, sprites = objects_page()
    decor, decor_sprites = decor_page()
    things, back, front = scene_layout(objects, sprites, decor, decor_sprites)
    covered = sum(1 for t in things.values() if seen(t, front)[1] < 0.5 * (t.box[1] - t.box[0]) * (t.box[3] - t.box[2]))
    print("make_greenhouse: %d decorations (%d in front), %d of %d variants show under half their box"
          % (len(back) + len(front), len(front), covered, len(things)))
    with open(os.path.join(pages, "GreenhouseObjects.png"), "wb") as f:
        f.write(objects.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhouseobjects.json"),
               collection("GreenhouseObjects", "GreenhouseObjects", sprites))
    with open(os.path.join(pages, "GreenhouseDecor.png"), "wb") as f:
        f.write(decor.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhousedecor.json"),
               collection("GreenhouseDecor", "GreenhouseDecor", decor_sprites))
    silhouettes, silhouette_sprites = silhouettes_page()
    with open(os.path.join(pages, "GreenhouseSilhouettes.png"), "wb") as f:
        f.write(silhouettes.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhousesilhouettes.json"),
               collection("GreenhouseSilhouettes", "GreenhouseSilhouettes", silhouette_sprites))
    picture = background_page()  # not `back`: the scene below still needs the decorations behind the things
    with open(os.path.join(pages, "GreenhouseBackground.png"), "wb") as f:
        f.write(png_sub(picture))
    preview_pictures(picture)
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhousebackground.json"),
               collection("GreenhouseBackground", "GreenhouseBackground",
                          [{"name": "background", "material": 0, "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT}]))
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-hoeffects.json"),
               collection("HOEffects", "HOEffects", effects_page()))
    write_table()
    spark()
    bundle(json.dumps(scene(things, back, front), indent=1, ensure_ascii=False) + "\n")
    localisation()
    static_data()


if __name__ == "__main__":
    main()
