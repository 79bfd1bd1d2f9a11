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
import sys
import zipfile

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


def objects_page():
    vs = visuals()
    rows = (len(vs) + COLUMNS - 1) // COLUMNS
    canvas = Canvas(COLUMNS * CELL, rows * CELL)
    shapes = {t[0]: t[3] for t in THINGS}
    sprites = []
    for i, (thing, variant, colour) in enumerate(vs):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        for shape in shapes[thing]:
            draw_shape(canvas, x + 2, y + 2, CELL - 4, shape, colour or "808080")
        sprites.append({"name": variant, "material": 0, "x": x, "y": y, "width": CELL, "height": CELL})
    return canvas, sprites


def background_page():
    """Glass walls over a brick floor, two plank shelves and potted greenery."""
    c = Canvas(WIDTH, HEIGHT)
    sky_top, sky_bottom = hexrgb("bfe3ef"), hexrgb("e6f4ea")
    frame, floor_a, floor_b = hexrgb("f4f4ee"), hexrgb("b8806a"), hexrgb("a87060")
    for y in range(HEIGHT):
        t = y / HEIGHT
        for x in range(WIDTH):
            if y >= 520:
                brick = ((x + (40 if (y // 20) % 2 else 0)) // 80 + y // 20) % 2
                col = floor_a if brick else floor_b
                if y % 20 == 0 or (x + (40 if (y // 20) % 2 else 0)) % 80 == 0:
                    col = hexrgb("8a5a4a")
            elif x % 120 < 6 or y % 130 < 6 or y < 10:
                col = frame
            else:
                col = tuple(sky_top[i] + (sky_bottom[i] - sky_top[i]) * t for i in range(3))
                if (x + y) % 97 < 3:  # a glint on the panes
                    col = tuple(min(1.0, v + .08) for v in col)
            c.px[y][x] = col + (1.0,)
    # Shelves the things stand on.
    for y0 in (180, 350):
        c.rect(20, y0, WIDTH - 20, y0 + 14, hexrgb("a8783a"))
        c.rect(20, y0 + 14, WIDTH - 20, y0 + 18, hexrgb("7a5030"))
        for x0 in (60, WIDTH - 72):
            c.rect(x0, y0 + 18, x0 + 12, y0 + 60, hexrgb("7a5030"))
    # Big potted plants in the corners and along the floor.
    rnd = random.Random(5)
    for px, base in ((70, 600), (300, 610), (650, 605), (890, 600)):
        for _ in range(7):
            a = rnd.uniform(-2.4, -0.7)
            lx, ly = px + 70 * math.cos(a), base - 60 + 70 * math.sin(a)
            c.polygon([(px, base - 50), (lx - 14, ly), (lx, ly - 18), (lx + 14, ly)], hexrgb("4f9a4a"))
        c.polygon([(px - 40, base - 50), (px + 40, base - 50), (px + 30, base + 10), (px - 30, base + 10)],
                  hexrgb("c9673a"))
    return c


def spark():
    """The round particle: a soft white disc."""
    def pixel(x, y):
        r = math.hypot(x - 15.5, y - 15.5) / 16
        return (255, 255, 255, max(0, int(255 * (1 - r) ** 1.5))) if r < 1 else (0, 0, 0, 0)
    write_png(os.path.join(ROOT, "Particles", "HiddenObject", "spark.png"), 32, 32, pixel)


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


def placements():
    """A spot on the picture per variant: a jittered grid over the walls and shelves, clear of the floor's
    plants, with no two tap boxes overlapping; a thing's variants are spread apart."""
    vs = visuals()
    cols, rows = 11, 6
    cells = [(cx, cy) for cy in range(rows) for cx in range(cols)]
    rnd = random.Random(31)
    rnd.shuffle(cells)
    spots = {}
    for (thing, variant, _), (cx, cy) in zip(vs, cells):
        x = -WIDTH / 2 + 60 + cx * 84 + rnd.randint(-12, 12)
        y = HEIGHT / 2 - 60 - cy * 78 + rnd.randint(-10, 10)  # world y up
        spots[variant] = (round(x), round(y))
    names = list(spots)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            (ax, ay), (bx, by) = spots[a], spots[b]
            assert abs(ax - bx) >= COLLIDER or abs(ay - by) >= COLLIDER, (a, b)
    return spots


def scene():
    spots = placements()
    things = []
    for name, *_ in THINGS:
        variants = [v for t, v, _ in visuals() if t == name]
        things.append({"name": name, "components": [{"type": "HOObject"}], "children": [
            {"name": v, "position": [spots[v][0], spots[v][1], 0], "components": [
                {"type": "AtlasSprite", "collection": "GreenhouseObjects", "spriteName": v},
                {"type": "BoxCollider", "size": [COLLIDER, COLLIDER, 1]},
                {"type": "HOVisualObject"}]} for v in variants]})
    return {"name": LOCATION + "_scene",
            "components": [{"type": "HOGameActivator", "LocationName": "Locations." + LOCATION,
                            "background": "Background", "HOObjects": ["Things/" + t[0] for t in THINGS]}],
            "children": [
                {"name": "Background", "position": [0, 0, 10], "components": [
                    {"type": "AtlasSprite", "collection": "GreenhouseBackground", "spriteName": "background"},
                    {"type": "InputSink"},
                    {"type": "BoxCollider", "size": [WIDTH, HEIGHT, 1]}]},
                {"name": "Things", "children": things}]}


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
    "ID_Text_HO_Item_<Location>_<Thing>", in a marked block of each table."""
    begin, end = "  <!-- Greenhouse things (scripts/make_greenhouse.py) -->\n", "  <!-- end of Greenhouse things -->\n"
    for locale, column in (("English", 1), ("Chinese", 2)):
        path = os.path.join(ROOT, "Localized", locale, "Strings", "localization.xml")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if begin in text:
            text = text[:text.index(begin)] + text[text.index(end) + len(end):]
        block = (begin + '  <string id="ID_Text_Locations.%s" text="%s" />\n' % (LOCATION, LOCATION_NAME[column - 1])
                 + "".join('  <string id="ID_Text_HO_Item_%s_%s" text="%s" />\n'
                           % (LOCATION, t[0], xml_escape(t[column])) for t in THINGS) + end)
        text = text.replace("</Resources>", block + "</Resources>")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def static_data():
    """The location's node: a first-level location with its own levels and times, weights that always give a
    classic game with a text list and no anomaly, and the blue-red cup forced as its red variant in play 1.
    The demo's star gates open every play mode from the first star, so a new player can be given any."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    ho_settings = data["nestedData"]["Settings"]["nestedData"]["HOSettingsModel"]
    for anomaly in ("Night", "Mirror", "WanderingFog"):
        ho_settings["AnomaliesRestrictions"][anomaly] = 1
    ho_settings["DiffModeRestriction"] = 1
    ho_settings["MorphModeRestriction"] = 1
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
            {"Level": lv, "SlotsCount": min(5, 1 + lv), "Experience": 20 + 10 * lv, "Coins": 40 + 20 * lv}
            for lv in range(1, 6)]},
        "itemsSettings": [{"Name": "Cup", "Variant": "2", "RepeatCount": 1, "LocationPlayCount": 1}]}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    pages = os.path.join(ROOT, "atlas", "pages")
    os.makedirs(pages, exist_ok=True)
    canvas, sprites = objects_page()
    with open(os.path.join(pages, "GreenhouseObjects.png"), "wb") as f:
        f.write(canvas.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhouseobjects.json"),
               collection("GreenhouseObjects", "GreenhouseObjects", sprites))
    with open(os.path.join(pages, "GreenhouseBackground.png"), "wb") as f:
        f.write(background_page().png())
    write_json(os.path.join(ROOT, "atlas", "atlas_9e3e0a11-greenhousebackground.json"),
               collection("GreenhouseBackground", "GreenhouseBackground",
                          [{"name": "background", "material": 0, "x": 0, "y": 0, "width": WIDTH, "height": HEIGHT}]))
    write_table()
    spark()
    bundle(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    localisation()
    static_data()


if __name__ == "__main__":
    main()
