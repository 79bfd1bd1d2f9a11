#!/usr/bin/env python3
"""Writes the demo mahjong: 42 tile faces "00" to "41" of our own (six shapes in seven colours), the tile body,
shadow and selection frame and the table's backdrop in the collection "MahjongTiles"; three layouts of our own
design in resources/Layouts/ ("TeaCup" 36 tiles on two layers, "Lantern" 72 on three, "Pagoda" 144 on four),
in the form the game writes them; the mahjong scene "Scenes/Mahjong", the tile, selection and book templates,
the in-game panel "GUI/MiniGames/Mahjong/MainPanel", the settings node "Settings.MahjongSettingsModel", a time per
level for "Locations.TeaPavilion", the three mahjong tools' items and buttons (a few of them in the start inventory), the
removal's effect, trail and shine templates, the interface sheet "MahjongUI" with the butterfly, shine, lamp and
bomb-particle looks, the tools' shines on the panel, the play's sounds in the "Effects" group (their sounds come
from scripts/make_audio.py) and the mahjong texts in English and Chinese. Standard library only.
Run from anywhere: scripts/make_mahjong.py (then commit what it wrote)."""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, Sheet, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import put_first_child, write_collection  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "TeaPavilion"
GUID = "4d2a9e61-"
CELL_W, CELL_H = 72, 88  # one atlas cell per sprite
FACE_W, FACE_H = 53, 66
BODY_W, BODY_H = 61, 75

# ---- the tiles

SHAPES = ["circle", "square", "triangle", "diamond", "star", "cross"]
COLOURS = ["c8322c", "2f8a3c", "2c5fb0", "d89a1c", "7a3ca0", "1f8f8a", "2a2a2a"]


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = -math.pi / 2 + math.pi * k / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_shape(c, shape, cx, cy, r, colour):
    if shape == "circle":
        c.circle(cx, cy, r, colour)
        c.circle(cx, cy, r * 0.45, hexrgb("fbf4e2"))
    elif shape == "square":
        c.round_rect(cx - r, cy - r, cx + r, cy + r, r * 0.25, colour)
        c.rect(cx - r * 0.35, cy - r * 0.35, cx + r * 0.35, cy + r * 0.35, hexrgb("fbf4e2"))
    elif shape == "triangle":
        c.polygon([(cx, cy - r * 1.1), (cx + r * 1.05, cy + r * 0.8), (cx - r * 1.05, cy + r * 0.8)], colour)
    elif shape == "diamond":
        c.polygon([(cx, cy - r * 1.2), (cx + r * 0.9, cy), (cx, cy + r * 1.2), (cx - r * 0.9, cy)], colour)
    elif shape == "star":
        c.polygon(star_points(cx, cy, r * 1.15, r * 0.5), colour)
    else:
        w = r * 0.38
        c.rect(cx - w, cy - r, cx + w, cy + r, colour)
        c.rect(cx - r, cy - w, cx + r, cy + w, colour)


def face(c, x0, y0, index):
    """Face `index`: shape index // 7, colour index % 7; a row of pips below tells the colours apart once more."""
    shape, colour = SHAPES[index // len(COLOURS)], hexrgb(COLOURS[index % len(COLOURS)])
    cx, cy = x0 + FACE_W / 2, y0 + FACE_H / 2 - 6
    draw_shape(c, shape, cx, cy, 15, colour)
    pips = index % len(COLOURS) + 1
    for k in range(pips):
        px = cx + (k - (pips - 1) / 2) * 6.5
        c.circle(px, y0 + FACE_H - 11, 2.4, colour)


def body(c, x0, y0):
    c.round_rect(x0, y0, x0 + BODY_W, y0 + BODY_H, 7, hexrgb("b8a078"))
    c.round_rect(x0, y0, x0 + BODY_W - 3, y0 + BODY_H - 4, 7, hexrgb("fbf4e2"))
    c.round_rect(x0 + 2, y0 + 2, x0 + BODY_W - 5, y0 + BODY_H - 6, 6, hexrgb("fffaf0"))


def shadow(c, x0, y0):
    c.round_rect(x0, y0, x0 + BODY_W, y0 + BODY_H, 7, hexrgb("000000"), 0.35)


def selection(c, x0, y0):
    w, h = BODY_W + 8, BODY_H + 8
    for y in range(h):
        for x in range(w):
            d = min(x, y, w - 1 - x, h - 1 - y)
            if d < 5:
                c.blend(x0 + x, y0 + y, hexrgb("ffd84a"), 1.0 - d / 6.0)


def backdrop(c, x0, y0, w, h):
    for y in range(h):
        for x in range(w):
            v = 0.42 + 0.05 * math.sin(x * 0.4) * math.sin(y * 0.3)
            c.px[y0 + y][x0 + x] = (v * 0.55, v * 0.9, v * 0.6, 1.0)


def tiles_page():
    cols = 8
    c = Canvas(cols * CELL_W, 8 * CELL_H)
    sprites = []
    for i in range(42):
        x0, y0 = (i % cols) * CELL_W, (i // cols) * CELL_H
        face(c, x0, y0, i)
        sprites.append({"name": "%02d" % i, "material": 0, "x": x0, "y": y0, "width": FACE_W, "height": FACE_H})
    slots = [("body", body, BODY_W, BODY_H), ("shadow", shadow, BODY_W, BODY_H),
             ("selection", selection, BODY_W + 8, BODY_H + 8)]
    for k, (name, draw, w, h) in enumerate(slots):
        i = 42 + k
        x0, y0 = (i % cols) * CELL_W, (i // cols) * CELL_H
        draw(c, x0, y0)
        sprites.append({"name": name, "material": 0, "x": x0, "y": y0, "width": w, "height": h})
    bx, by = 0, 6 * CELL_H
    backdrop(c, bx, by, 64, 64)
    sprites.append({"name": "backdrop", "material": 0, "x": bx, "y": by, "width": 64, "height": 64})
    # The shuffle tool's book: a closed red volume.
    kx, ky = 72, 6 * CELL_H
    c.round_rect(kx, ky + 4, kx + 48, ky + 60, 4, hexrgb("8a2a22"))
    c.rect(kx + 6, ky + 8, kx + 44, ky + 56, hexrgb("b8423a"))
    c.rect(kx + 14, ky + 20, kx + 36, ky + 26, hexrgb("f2c434"))
    sprites.append({"name": "book", "material": 0, "x": kx, "y": ky, "width": 48, "height": 64})
    # One page of it, turned over and over by the book's animation while the tiles are shuffled.
    px = 144
    c.rect(px, ky + 8, px + 20, ky + 56, hexrgb("f6ecd2"))
    for line in range(5):
        c.rect(px + 3, ky + 16 + line * 8, px + 17, ky + 17 + line * 8, hexrgb("c9b98f"))
    sprites.append({"name": "book_page", "material": 0, "x": px, "y": ky + 8, "width": 20, "height": 48})
    # The removal's glows, the flight's trail and the butterfly's shine, drawn in the tile collection.
    ey = 7 * CELL_H
    c.circle(36, ey + 36, 32, hexrgb("fff2b0"), 0.35)
    c.circle(36, ey + 36, 18, hexrgb("fffbe6"), 0.6)
    sprites.append({"name": "glow", "material": 0, "x": 4, "y": ey + 4, "width": 64, "height": 64})
    c.circle(108, ey + 36, 30, hexrgb("b8e4ff"), 0.35)
    c.circle(108, ey + 36, 14, hexrgb("eaf7ff"), 0.6)
    sprites.append({"name": "glow2", "material": 0, "x": 76, "y": ey + 4, "width": 64, "height": 64})
    for k in range(6):
        c.rect(148 + k * 8, ey + 30, 156 + k * 8, ey + 42, hexrgb("fff6d0"), 0.1 + 0.12 * k)
    sprites.append({"name": "trail", "material": 0, "x": 148, "y": ey + 28, "width": 48, "height": 16})
    c.polygon(star_points(252, ey + 36, 32, 8, 4), hexrgb("fffbe0"), 0.8)
    sprites.append({"name": "shine", "material": 0, "x": 220, "y": ey + 4, "width": 64, "height": 64})
    return c, sprites


# ---- the layouts


def grid(cols, rows, layer, dx=0, dy=0):
    """cols x rows tiles side by side, two units apart, starting at (dx, dy)."""
    return [(dx + 2 * i, dy + 2 * j, layer) for i in range(cols) for j in range(rows)]


LAYOUTS = {
    # A cup: a 6 x 4 table with a 4 x 3 rim on top of its middle.
    "TeaCup": grid(6, 4, 0) + grid(4, 3, 1, 2, 1),
    # A lantern: 8 x 5, then 6 x 4 and 4 x 2 each lying on four tiles below.
    "Lantern": grid(8, 5, 0) + grid(6, 4, 1, 3, 1) + grid(4, 2, 2, 5, 3),
    # A pagoda: 12 x 6, 10 x 4, 6 x 4 and a 4 x 2 roof.
    "Pagoda": grid(12, 6, 0) + grid(10, 4, 1, 2, 2) + grid(6, 4, 2, 6, 2) + grid(4, 2, 3, 8, 4),
}


def layout_json(name, cells):
    """Centred like Layout::Centralize, numbered like OrderTilesInLayers, every id -1."""
    xs, ys = [c[0] for c in cells], [c[1] for c in cells]
    sx = -min(xs) - (max(xs) - min(xs)) // 2
    sy = -min(ys) - (max(ys) - min(ys)) // 2
    moved = [(x + sx, y + sy, layer) for x, y, layer in cells]
    ordered = sorted(moved, key=lambda t: (t[2], -(t[0] - t[1])))
    tiles = [{"x": x, "y": y, "layer": layer, "id": -1, "orderInLayer": i} for i, (x, y, layer) in enumerate(ordered)]
    return {"layersCount": max(c[2] for c in cells) + 1, "tiles": tiles, "name": name, "randomSeed": 42}


def write_layouts():
    folder = os.path.join(ROOT, "Layouts")
    os.makedirs(folder, exist_ok=True)
    for name, cells in LAYOUTS.items():
        assert len(cells) % 2 == 0 and len(set(cells)) == len(cells), name
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(layout_json(name, cells), f, indent=2)


# ---- templates


def sprite(name, clipped=True):
    return {"type": "AtlasClippedSprite" if clipped else "AtlasSprite", "collection": "MahjongTiles",
            "spriteName": name}


def tile_template():
    return {"name": "MahjongTile", "components": [
        {"type": "BoxCollider", "size": [BODY_W, BODY_H, 0.001]},
        {"type": "InputSink"},
        {"type": "TileVision", "FrontSprite": "Body/Front", "BodySprite": "Body", "ShadowSprite": "Shadow",
         "SelectionTemplate": "MiniGames/Mahjong/TileSelection", "GreySprite": "Body",
         "TileEffectTemplate": "MiniGames/Mahjong/TileEffect", "TileEffect2Template": "MiniGames/Mahjong/TileEffect2",
         "TileTrailTemplate": "MiniGames/Mahjong/TileTrail", "shineEffect": "MiniGames/Mahjong/TileShine"}],
        "children": [
            {"name": "Shadow", "position": [4, -4, 0.0004], "components": [sprite("shadow")]},
            {"name": "Body", "components": [sprite("body")], "children": [
                {"name": "Front", "position": [-1, 1, -0.0002], "components": [sprite("00")]}]}]}


def piece_template(name, sprite_name, depth=0.0):
    return {"name": name, "components": [{"type": "TileEffect"}], "children": [
        {"name": "Sprite", "position": [0, 0, depth], "components": [sprite(sprite_name, False)]}]}


def trail_template():
    """The flight's trail: a short fading strip behind the tile and a bright streak on it."""
    tpl = piece_template("TileTrail", "trail")
    tpl["children"].append({"name": "Strip", "components": [{
        "type": "TrailRenderer", "time": 0.25, "minVertexDistance": 2, "startWidth": 26, "endWidth": 4,
        "startColor": [1, 0.97, 0.85, 0.7], "endColor": [1, 0.97, 0.85, 0]}]})
    return tpl


def shine_template():
    return {"name": "TileShine", "components": [sprite("shine", False)]}


# ---- the tools' looks on the panel: a sheet of the interface

UI_ATLAS = "MahjongUI"


def butterfly_draw(k):
    def draw(c, x, y, w, h):
        spread = (1.0, 0.7, 0.4)[k]  # the wings fold as they flap
        cx, cy = x + w / 2, y + h / 2
        for side in (-1, 1):
            c.polygon([(cx, cy - 2), (cx + side * 22 * spread, cy - 16), (cx + side * 20 * spread, cy + 2)],
                      hexrgb("f08a24"))
            c.polygon([(cx, cy + 1), (cx + side * 16 * spread, cy + 4), (cx + side * 12 * spread, cy + 16)],
                      hexrgb("d8542a"))
        c.rect(cx - 1.5, cy - 12, cx + 1.5, cy + 14, hexrgb("3a2a1a"))
    return draw


def glow_draw(colour):
    def draw(c, x, y, w, h):
        c.circle(x + w / 2, y + h / 2, w / 2 - 1, hexrgb(colour), 0.35)
        c.circle(x + w / 2, y + h / 2, w / 4, hexrgb("fffbe6"), 0.7)
    return draw


def sparkle_draw(c, x, y, w, h):
    c.polygon(star_points(x + w / 2, y + h / 2, w / 2 - 1, w / 8, 4), hexrgb("fff4b0"), 0.9)


def ui_atlas():
    sheet = Sheet(UI_ATLAS, 256, 256)
    for k in range(3):
        sheet.add("butterfly%02d" % k, 48, 40, butterfly_draw(k))
    sheet.add("tool_shine", 96, 96, glow_draw("fff0a0"))
    sheet.add("lamp_shine", 96, 96, glow_draw("ffe070"))
    sheet.add("sparkle", 32, 32, sparkle_draw)
    sheet.write()


def ui_sprite(name, w, h, depth):
    return {"type": "UISprite", "atlas": UI_ATLAS, "sprite": name, "width": w, "height": h, "depth": depth}


def butterfly_template():
    return {"name": "Butterfly", "components": [{"type": "Butterfly", "butterfly": "Sprite"}], "active": False,
            "children": [{"name": "Sprite", "position": [0, 8, 0], "components": [
                ui_sprite("butterfly00", 48, 40, 30)]}]}


def bomb_particles_template():
    sparks = [{"name": "Spark%d" % k, "position": [24 * math.cos(k * math.pi / 3), 24 * math.sin(k * math.pi / 3), 0],
               "components": [ui_sprite("sparkle", 24, 24, 31)]} for k in range(6)]
    return {"name": "BombParticles", "components": [ui_sprite("tool_shine", 72, 72, 30)], "children": sparks}


def selection_template():
    return {"name": "TileSelection", "components": [{"type": "TileSelection", "SelectionSprite": "Frame"}],
            "children": [{"name": "Frame", "components": [sprite("selection", False)]}]}


BOOK_SKELETON = "Skeletons/MahjongBook"


def book_skeleton():
    """The open book: the cover, and a page that swings over the spine from right to left, in a loop."""
    skeleton = {
        "bones": [{"name": "root"}, {"name": "cover", "parent": "root"}, {"name": "page", "parent": "root"}],
        "slots": [{"name": "cover", "bone": "cover", "attachment": "book"},
                  {"name": "page", "bone": "page", "attachment": "book_page"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "cover", "name": "book", "type": "region", "sprite": "book", "width": 48, "height": 64},
            {"slot": "page", "name": "book_page", "type": "region", "sprite": "book_page", "width": 20,
             "height": 48}]}],
        "animations": [{"name": "animation", "bones": [{
            "bone": "page",
            "translate": [{"time": 0, "x": 11, "y": 0}, {"time": 0.25, "x": 0, "y": 4}, {"time": 0.5, "x": -11, "y": 0}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.25, "x": 0.08, "y": 1.04}, {"time": 0.5, "x": 1, "y": 1}],
        }]}],
    }
    write_json(os.path.join(ROOT, BOOK_SKELETON + ".skeleton.json"), skeleton)
    write_json(os.path.join(ROOT, BOOK_SKELETON + ".json"),
               {"skeletonJson": BOOK_SKELETON + ".skeleton", "spriteCollection": "MahjongTiles"})


def book_template():
    return {"name": "MahjongBook", "components": [
        {"type": "UISkeletonWidget", "skeletonDataAsset": BOOK_SKELETON, "width": 48, "height": 64, "depth": 14,
         "startingAnimation": "animation", "startingLoop": True}]}


def scene():
    layers = 4
    fit = {"Mobile": True, "Profile": "Fit", "ContentArea": {"x": 1024, "y": 768}, "IsFullScreen": True}
    return {"name": "Mahjong", "objects": [
        {"name": "MahjongSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "MahjongCamera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                 "backgroundColor": [0.16, 0.3, 0.2, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                 "farClipPlane": 100},
                {"type": "OrthoCameraZoomer", "ID": "Mahjong", "saveState": False, "targetZoom": 100,
                 "SpringTargetVal": 120, "SpringCalmVal": 100,
                 "contentAreasOrientations": [dict(fit, Orientation=1), dict(fit, Orientation=2)]}]},
            {"name": "Background", "position": [0, 0, 40],
             "components": [{"type": "MiniGameBackground", "ContentSize": [1024, 768]}], "children": [
                 {"name": "Backdrop", "components": [
                     {"type": "AtlasTiledSprite", "collection": "MahjongTiles", "spriteName": "backdrop",
                      "dimensions": [2400, 1800]},
                     {"type": "BoxCollider", "size": [2400, 1800, 1]}, {"type": "InputSink"}]}]},
            {"name": "Pool", "position": [0, 0, 60], "components": [
                {"type": "PoolManagerEx", "maxInstanceCount": 16}, {"type": "PoolContainer"}]},
            {"name": "MahjongActivator", "components": [
                {"type": "MahjongGameActivator", "mahjongTileTemplate": "MiniGames/Mahjong/Tile",
                 "background": "../Background/Backdrop", "book": "MiniGames/Mahjong/Book",
                 "layerTransforms": ["Layer%d" % k for k in range(layers)]}],
             "children": [{"name": "Layer%d" % k} for k in range(layers)]},
            # The two tutorial steps; they register at their start, after the activator has built the play.
            {"name": "MahjongTutorial", "components": [
                {"type": "TargetTutorialMahjong1", "Name": TUTORIAL_STAGES[0]},
                {"type": "TargetTutorialMahjong2", "Name": TUTORIAL_STAGES[1]}]}]}]}


def main_panel():
    """The hidden-object panel with the mahjong part and a place for the shuffle tool's book."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f))
    panel["components"].append({"type": "MahjongMainPanel", "bookMount": "BookMount",
                                 "butterflyTemplate": "GUI/MiniGames/Mahjong/Butterfly",
                                 "bombParticlesTemplate": "GUI/MiniGames/Mahjong/BombParticles"})
    panel["children"].append({"name": "BookMount", "position": [840, -380, 0]})
    # The tools' shines sit over the tool bar, hidden until a tool runs.
    shine = lambda name, sprite_name, x: {"name": name, "position": [x, -330, 0], "active": False,
                                          "components": [ui_sprite(sprite_name, 96, 96, 25)]}
    panel["children"].append({"name": "ToolShines", "components": [
        {"type": "BombHintData", "bombShine": "BombShine", "bombSparkle": "BombSparkle"},
        {"type": "ShuffleHintData", "bookShine": "BookShine"},
        {"type": "MahjongLightBulbData", "shineLamp1": "Lamp1", "shineLamp2": "Lamp2"}], "children": [
            shine("BombShine", "tool_shine", 900), shine("BombSparkle", "sparkle", 900),
            shine("BookShine", "tool_shine", 840), shine("Lamp1", "lamp_shine", 780),
            shine("Lamp2", "lamp_shine", 780)]})
    return panel


# ---- data and texts

# The three tools: item name, icon of the shared tool collection, English, Chinese.
TOOLS = [("MahjongLightBulb", "lightbulb", "Light bulb", "灯泡"), ("Shuffle", "boomerang", "Shuffle", "洗牌"),
         ("Bomb", "hammer", "Bomb", "炸弹")]

TEXTS = [("ID_Text_Item_MahjongTools_" + name, english, chinese) for name, _, english, chinese in TOOLS] + [
         ("ID_Text_Mahjong_Reshuffle", "No pair is free any more. The tiles will be shuffled.",
          "没有可以配对的牌了。牌将被重新洗过。"),("ID_Text_Mahjong_Layout_TeaCup", "Tea Cup", "茶杯"),
         ("ID_Text_Mahjong_Layout_Lantern", "Lantern", "灯笼"),
         ("ID_Text_Mahjong_Layout_Pagoda", "Pagoda", "宝塔"),
         ("ID_Text_Locations." + LOCATION, "Tea Pavilion", "茶亭")]

# The tutorial stages of the scene's two steps (their data and texts: scripts/make_mahjong_tutorial.py).
TUTORIAL_STAGES = ["TargetTutorialMahjong1", "TargetTutorialMahjong2"]


def static_data():
    """The settings node and the tea pavilion's seconds per tile by location level; what the file holds of the
    pavilion otherwise is kept."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    data = json.loads(text)
    settings = {
        "$type": "MahjongSettingsModel, Quillmere", "name": "MahjongSettingsModel", "nestedData": {},
        "possibleLayouts": list(LAYOUTS), "minLevelForMahjong": 2, "bonusGiven": 10, "bonusTime": 4.0,
        "Levels": [{"Layouts": ["TeaCup"]}, {"Layouts": ["TeaCup", "Lantern"]}, {"Layouts": ["Lantern"]},
                   {"Layouts": ["Lantern", "Pagoda"]}, {"Layouts": ["Pagoda"]}]}
    location = dict(data["nestedData"]["Locations"]["nestedData"][LOCATION])
    location["timeModeValues"] = {str(lv): s for lv, s in enumerate((5.0, 5.0, 4.5, 4.0, 3.5, 3.0))}
    location.setdefault("LocationLevels", {"LocLevels": [
        {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]})
    tools = {"name": "MahjongTools", "nestedData": {name: {
        "$type": "ItemModel, Quillmere", "name": name, "Type": 0, "Price": 30, "PriceResource": 1,
        "SpriteCollectionName": "HOTools", "SpriteName": icon, "NeededLevel": 1, "nestedData": {}}
        for name, icon, _, _ in TOOLS}}
    # Each node is replaced where it stands (a new one goes first), so that a run keeps the groups' order.
    for group, key, node in (("Settings", "MahjongSettingsModel", settings), ("Items", "MahjongTools", tools),
                             ("Locations", LOCATION, location)):
        text = put_first_child(text, group, key, node)
    text = start_inventory(text)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


SOUNDS = ["mahjong_select", "mahjong_match", "mahjong_wrong_tile", "booster_bomb_mahjong", "booster_book_mahjong",
          "booster_lamp_mahjong"]


def audio_manager():
    """The play's and the tools' sounds in the "Effects" group (the sounds come from scripts/make_audio.py)."""
    path = os.path.join(ROOT, "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    group = next(g for g in data["components"][0]["soundGroups"] if g["name"] == "Effects")
    for name in SOUNDS:
        if not any(s["name"] == name for s in group["sounds"]):
            group["sounds"].append({"name": name, "soundType": 1, "path": "Audio/" + name})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# A few mahjong tools in the start inventory, so a new player (and the host's mahjong run) can try them.
START_TOOLS = {"Bomb": 2, "Shuffle": 1}


def start_inventory(text):
    head = '"$type": "InventoryModel, Quillmere",\n          "name": "Inventory",\n          "InventoryItems": {\n'
    at = text.index(head) + len(head)
    for name, count in START_TOOLS.items():
        key = "Items.MahjongTools." + name
        if '"%s": {' % key not in text[at:at + 4000]:
            entry = ('            "%s": {\n              "ItemName": "%s",\n              "Count": %d\n            },\n'
                     % (key, key, count))
            text = text[:at] + entry + text[at:]
    return text


def tool_button(name, icon):
    with open(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.HOTools.Magnet.json"), encoding="utf-8") as f:
        button = json.load(f)
    button["name"] = "Items.MahjongTools." + name
    for child in button["children"]:
        if child["name"] == "Icon":
            child["components"][0]["sprite"] = icon
    return button


def main():
    canvas, sprites = tiles_page()
    write_collection("MahjongTiles", canvas, sprites, GUID)
    write_table()
    write_layouts()
    write_json(os.path.join(ROOT, "Scenes", "Mahjong.json"), scene())
    write_json(os.path.join(ROOT, "MiniGames", "Mahjong", "Tile.json"), tile_template())
    write_json(os.path.join(ROOT, "MiniGames", "Mahjong", "TileSelection.json"), selection_template())
    book_skeleton()
    write_json(os.path.join(ROOT, "MiniGames", "Mahjong", "Book.json"), book_template())
    for name, sprite_name in (("TileEffect", "glow"), ("TileEffect2", "glow2")):
        write_json(os.path.join(ROOT, "MiniGames", "Mahjong", name + ".json"), piece_template(name, sprite_name))
    write_json(os.path.join(ROOT, "MiniGames", "Mahjong", "TileTrail.json"), trail_template())
    write_json(os.path.join(ROOT, "MiniGames", "Mahjong", "TileShine.json"), shine_template())
    ui_atlas()
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Mahjong", "Butterfly.json"), butterfly_template())
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Mahjong", "BombParticles.json"), bomb_particles_template())
    audio_manager()
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Mahjong", "MainPanel.json"), main_panel())
    for name, icon, _, _ in TOOLS:
        write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.MahjongTools.%s.json" % name),
                   tool_button(name, icon))
    write_block("Mahjong texts", "make_mahjong.py", TEXTS, "ID_Style_Default")
    static_data()


if __name__ == "__main__":
    main()
