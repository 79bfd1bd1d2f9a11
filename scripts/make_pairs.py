#!/usr/bin/env python3
"""Writes the demo pairs game: sixteen item pictures of our own drawn from shapes, each with its collider
outline (convex ones and a few concave ones), in the sprite collection "PairsItems"; the table's backdrop; the
pairs scene "Scenes/Pairs" with the activator, the background sink, the PolygonsController and two of each item
next to each other; the in-game panel "GUI/MiniGames/Pairs/MainPanel" with the found-pairs count; the hint's
tool button; the settings node "Settings.PairsSettings"; the hint item; the location "Locations.CuriosityShop"
in a town sector; and its texts in English and Chinese. Standard library only.
Run from anywhere: scripts/make_pairs.py (then commit what it wrote)."""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import (  # noqa: E402
    ROOT, add_effect_sounds, put_first_child, put_in_sector, put_in_start_inventory, put_last_child, write_collection)
from texts_block import write_block  # noqa: E402

LOCATION = "CuriosityShop"
SECTOR = "Fairground"
CELL = 112  # pixels per picture cell; one pixel is one world unit
GUID = "5d2e81a4-"
TUTORIAL_1, TUTORIAL_2 = "TargetTutorialPairs1", "TargetTutorialPairs2"


# ---- the pictures: (name, outline in cell pixels, fill, trim colour, concave)


def regular(n, r, turn=0.0, cx=CELL / 2, cy=CELL / 2):
    return [(cx + r * math.cos(turn + 2 * math.pi * k / n), cy + r * math.sin(turn + 2 * math.pi * k / n))
            for k in range(n)]


def star(points, r1, r2):
    out = []
    for k in range(points * 2):
        r = r1 if k % 2 == 0 else r2
        a = -math.pi / 2 + math.pi * k / points
        out.append((CELL / 2 + r * math.cos(a), CELL / 2 + r * math.sin(a)))
    return out


SHAPES = [
    ("Teacup", regular(12, 44), "e8d2b0", "a0522d"),
    ("Lantern", regular(6, 46, math.pi / 6), "f2a23a", "7a3a1a"),
    ("Clock", regular(10, 46), "d8c07a", "3a2a1a"),
    ("Gem", [(56, 8), (100, 44), (56, 104), (12, 44)], "5ab0e0", "1d4a6e"),
    ("Shell", [(20, 90), (30, 30), (56, 10), (82, 30), (92, 90)], "f0b8c0", "a05060"),
    ("Book", [(18, 14), (94, 14), (94, 98), (18, 98)], "8a3a3a", "f2d080"),
    ("Key", [(10, 46), (70, 46), (70, 30), (102, 30), (102, 82), (70, 82), (70, 66), (10, 66)], "f2c434", "7a5a10"),
    ("Star", star(5, 50, 22), "f7e050", "b08a10"),
    ("Boot", [(30, 10), (62, 10), (62, 66), (102, 74), (102, 102), (30, 102)], "7a5030", "3a2010"),
    ("Bell", [(40, 18), (72, 18), (78, 60), (96, 92), (16, 92), (34, 60)], "e0b040", "8a6010"),
    ("Leaf", [(56, 6), (90, 40), (84, 84), (56, 106), (28, 84), (22, 40)], "6ab04a", "2f6a2a"),
    ("Feather", [(20, 100), (40, 50), (70, 14), (92, 20), (76, 56), (36, 100)], "e0e6f0", "6a7a9a"),
    ("Vase", [(40, 10), (72, 10), (66, 30), (90, 60), (74, 102), (38, 102), (22, 60), (46, 30)], "4a8ab0", "e0e6f0"),
    ("Compass", regular(8, 46, math.pi / 8), "c0c8cc", "3a4a5a"),
    ("Crown", [(12, 96), (12, 30), (34, 58), (56, 18), (78, 58), (100, 30), (100, 96)], "f2c434", "c83a32"),
    ("Ticket", [(8, 30), (104, 30), (104, 82), (8, 82)], "f4ecd0", "c83a32"),
]
PAIRS = len(SHAPES)
COLUMNS = 4


def is_convex(points):
    signs = set()
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = points[i], points[(i + 1) % n], points[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cross:
            signs.add(cross > 0)
    return len(signs) < 2


def draw_items():
    rows = (PAIRS + COLUMNS - 1) // COLUMNS
    c = Canvas(CELL * COLUMNS, CELL * rows)
    sprites = []
    for k, (name, outline, fill, trim) in enumerate(SHAPES):
        ox, oy = (k % COLUMNS) * CELL, (k // COLUMNS) * CELL
        pts = [(ox + x, oy + y) for x, y in outline]
        c.polygon(pts, hexrgb(trim))
        # A smaller copy inside gives each picture a rim of its trim colour.
        mx = sum(x for x, _ in outline) / len(outline)
        my = sum(y for _, y in outline) / len(outline)
        inner = [(ox + mx + (x - mx) * 0.8, oy + my + (y - my) * 0.8) for x, y in outline]
        c.polygon(inner, hexrgb(fill))
        c.circle(ox + mx, oy + my, 7 + (k % 3) * 3, hexrgb(trim), 0.8)
        sprites.append({"name": "item_" + name.lower(), "material": 0, "x": ox, "y": oy, "width": CELL,
                        "height": CELL, "outline": [[round(x, 2), round(y, 2)] for x, y in outline]})
    return c, sprites


def table_page():
    """The table's wood and the count label's plate."""
    c = Canvas(64, 32)
    for y in range(32):
        for x in range(32):
            v = 0.5 + 0.07 * math.sin(x * 0.35 + math.sin(y * 0.3) * 2)
            c.px[y][x] = (v * 0.9, v * 0.6, v * 0.35, 1.0)
    c.round_rect(32, 0, 64, 32, 8, hexrgb("3a2618"), 0.85)
    return c, [{"name": "table", "material": 0, "x": 0, "y": 0, "width": 32, "height": 32},
               {"name": "plate", "material": 0, "x": 32, "y": 0, "width": 32, "height": 32}]


# ---- templates

TABLE = (-420, 420, -300, 250)  # MinX, MaxX, MinY, MaxY in the activator's coordinates


def item(name, twin):
    return {"name": "%s_%d" % (name, twin), "components": [
        {"type": "AtlasSprite", "collection": "PairsItems", "spriteName": "item_" + name.lower()},
        {"type": "MeshColliderToPolygonsAdapter"},
        {"type": "InputSink"},
        {"type": "PairsItem"}]}


def scene():
    items = []
    for name, _, _, _ in SHAPES:
        items += [item(name, 1), item(name, 2)]
    min_x, max_x, min_y, max_y = TABLE
    return {"name": "Pairs", "objects": [
        {"name": "PairsSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "PairsCamera", "tag": "MainCamera", "position": [0, 0, -100],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.2, 0.13, 0.08, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 300}]},
            {"name": "Background", "position": [0, 0, 60],
             "components": [{"type": "MiniGameBackground", "ContentSize": [1024, 768]},
                            {"type": "BoxCollider", "size": [1024, 768, 1]}, {"type": "InputSink"}], "children": [
                 {"name": "Table", "components": [
                     {"type": "AtlasTiledSprite", "collection": "PairsUI", "spriteName": "table",
                      "dimensions": [1024, 768]}]}]},
            {"name": "PairsActivator", "position": [0, 0, 0], "components": [
                {"type": "PairsGameActivator", "MinX": min_x, "MaxX": max_x, "MinY": min_y, "MaxY": max_y,
                 "BackgroundInputSink": "../Background"},
                {"type": "PolygonsController"}], "children": items},
            {"name": "Blocker", "position": [0, 0, -90], "components": [
                {"type": "BoxCollider", "size": [4000, 4000, 1]}, {"type": "BlockSceneCollider"}]}]}]}


def main_panel():
    """The hidden-object panel with the found-pairs count in place of the object list."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f))
    panel["children"].append({"name": "PairsCount", "position": [0, 330, 0], "components": [
        {"type": "UILabel", "width": 420, "height": 50, "depth": 12, "fontSize": 30, "text": "",
         "color": [1, 1, 1, 1], "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]},
        {"type": "PairsCountView"}]})
    # The two tutorial steps: the first hands over to the second at the first touch.
    panel["children"].append({"name": "PairsTutorial", "components": [
        {"type": TUTORIAL_1, "Name": TUTORIAL_1, "NextTutorial": "."},
        {"type": TUTORIAL_2, "Name": TUTORIAL_2}]})
    return panel


def hint_button():
    with open(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.HOTools.Magnet.json"), encoding="utf-8") as f:
        button = json.load(f)
    button["name"] = "Items.PairsTools.PairsHint"
    for child in button["children"]:
        if child["name"] == "Icon":
            child["components"][0]["sprite"] = "pendant"
    return button


# ---- data and texts

TEXTS = [("ID_Text_FoundPairsCount", "Pairs found: ", "已找到的对数："),
         ("ID_Text_Item_PairsTools_PairsHint", "Matchmaker", "配对器"),
         ("ID_Text_Pairs_Tutorial1", "Find two identical items and tap them one after the other.",
          "找到两个相同的物品，依次点击它们。"),
         ("ID_Text_Pairs_Tutorial2", "This item is covered by another one. Clear the items on top of it first.",
          "这个物品被别的物品压住了。先拿走压在上面的物品。"),
         ("ID_Text_Locations." + LOCATION, "Curiosity Shop", "古玩店")]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    settings = {"$type": "MiniGames.Pairs.PairsGameSettings, Quillmere", "name": "PairsSettings", "nestedData": {},
                "scorePerPair": 20, "bonusTime": 4.0, "overlapPercent": 0.3,
                "Settings": [{"PairsCount": n} for n in (10, 12, 15)]}
    tools = {"name": "PairsTools", "nestedData": {"PairsHint": {
        "$type": "ItemModel, Quillmere", "name": "PairsHint", "Type": 0, "Price": 30, "PriceResource": 1,
        "SpriteCollectionName": "HOTools", "SpriteName": "pendant", "NeededLevel": 1, "nestedData": {}}}}
    location = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 0, "MiniGameType": 4, "IgnoreHOItemsSettings": True, "nestedData": {},
        "timeModeValues": {"1": 240.0, "2": 210.0, "3": 180.0, "4": 160.0, "5": 140.0},
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]}}
    stages = [(name, {"$type": "TutorialStageModel, Quillmere", "name": name, "Complete": False, "Children": [],
                      "nestedData": {}}) for name in (TUTORIAL_1, TUTORIAL_2)]
    for group, key, node in [("Settings", "PairsSettings", settings), ("Locations", LOCATION, location)] + [
            ("Tutorials", k, v) for k, v in stages]:
        text = put_first_child(text, group, key, node)
    # The shop's tools tab lists the item groups in order: the pairs tools come after the others.
    text = put_last_child(text, "Items", "PairsTools", tools)
    # Two hints in the start inventory, so a new player's first table can try them.
    text = put_in_start_inventory(text, ["Items.PairsTools.PairsHint"])
    text = put_in_sector(text, SECTOR, LOCATION)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def audio_manager():
    """The pairs game's effects in the "Effects" group (the sounds come from scripts/make_audio.py)."""
    add_effect_sounds(("click_1", "item_fly"))


def main():
    assert sum(1 for _, o, _, _ in SHAPES if not is_convex(o)) >= 3, "a few concave outlines make merging matter"
    canvas, sprites = draw_items()
    write_collection("PairsItems", canvas, sprites, GUID)
    canvas, sprites = table_page()
    write_collection("PairsUI", canvas, sprites, GUID)
    write_table()
    write_json(os.path.join(ROOT, "Scenes", "Pairs.json"), scene())
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Pairs", "MainPanel.json"), main_panel())
    write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.PairsTools.PairsHint.json"), hint_button())
    write_block("Pairs texts", "make_pairs.py", TEXTS, "ID_Style_Default")
    static_data()
    audio_manager()


if __name__ == "__main__":
    main()
