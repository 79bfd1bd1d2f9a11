#!/usr/bin/env python3
"""Writes the demo picture puzzle: three pictures of our own drawn from shapes with their sprite collections,
the piece's glow, frame and the scene's backdrop, the picture templates in the shipped bundle "puzzle.bundle",
the puzzle scene "Scenes/Puzzle", the piece template, the in-game panel "GUI/MiniGames/Puzzle/MainPanel", the
ring's tool button, the settings node "Settings.PuzzleSettings", the ring item, the puzzle location
"Locations.PaintedScreen" in a town sector, and its texts in English and Chinese. Standard library only.
Run from anywhere: scripts/make_puzzle.py (then commit what it wrote)."""
import copy
import json
import math
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from texts_block import write_block  # noqa: E402
from make_greenhouse import collection, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "PaintedScreen"
SECTOR = "OldTown"
PICTURE_W, PICTURE_H = 480, 360  # pixels, one world unit each
GUID = "7b1c40d2-"


# ---- the pictures


def vertical(c, top, bottom, y0, y1):
    top, bottom = hexrgb(top), hexrgb(bottom)
    for y in range(int(y0), int(y1)):
        t = (y - y0) / max(1, y1 - y0)
        col = tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
        for x in range(c.w):
            c.px[y][x] = col + (1.0,)


def lighthouse():
    c = Canvas(PICTURE_W, PICTURE_H)
    vertical(c, "7fb8e6", "f2e3c0", 0, 220)
    vertical(c, "2f6f9a", "1d4a6e", 220, PICTURE_H)
    c.circle(390, 70, 34, hexrgb("fff1a8"))
    for i, (x, y) in enumerate(((60, 50), (150, 80), (250, 40))):
        for dx in (0, 22, 44):
            c.circle(x + dx, y + (6 if dx == 22 else 0), 20, hexrgb("ffffff"), 0.85)
    c.polygon([(0, 250), (150, 200), (240, 250), (240, 360), (0, 360)], hexrgb("6b5a48"))
    c.polygon([(120, 215), (170, 215), (162, 70), (128, 70)], hexrgb("f4f1e8"))
    for y in (100, 150, 195):
        c.rect(125, y, 166, y + 16, hexrgb("c83a32"))
    c.rect(118, 50, 172, 72, hexrgb("3a3a44"))
    c.polygon([(118, 50), (172, 50), (145, 26)], hexrgb("c83a32"))
    c.polygon([(172, 58), (330, 30), (330, 90)], hexrgb("fff1a8"), 0.45)
    for x in range(260, 470, 40):
        c.rect(x, 262 + (x % 3) * 18, x + 22, 265 + (x % 3) * 18, hexrgb("a8d0ea"))
    c.polygon([(330, 300), (420, 300), (400, 322), (345, 322)], hexrgb("8a5a30"))
    c.polygon([(372, 300), (372, 236), (410, 296)], hexrgb("f4f1e8"))
    return c


def lanterns():
    c = Canvas(PICTURE_W, PICTURE_H)
    vertical(c, "1a1f4a", "4a2f5e", 0, PICTURE_H)
    for i in range(40):
        x, y = (i * 97) % PICTURE_W, (i * 53) % 200
        c.circle(x, y, 1.6, hexrgb("fff6d0"))
    c.circle(80, 60, 26, hexrgb("f4eccc"))
    c.circle(92, 52, 22, hexrgb("1f2350"))
    c.rect(0, 300, PICTURE_W, PICTURE_H, hexrgb("2a1e30"))
    c.rect(0, 110, PICTURE_W, 114, hexrgb("3a2a2a"))
    colours = ["e0483a", "f09a2a", "e0483a", "f2c434", "e0483a", "f09a2a"]
    for i, col in enumerate(colours):
        x = 40 + i * 80
        y = 170 + 30 * math.sin(i * 1.3)
        c.rect(x - 1, 112, x + 1, y - 34, hexrgb("3a2a2a"))
        c.circle(x, y, 46, hexrgb(col), 0.18)
        c.round_rect(x - 26, y - 34, x + 26, y + 34, 22, hexrgb(col))
        for dy in (-16, 0, 16):
            c.rect(x - 24, y + dy, x + 24, y + dy + 2, hexrgb("9a2a22"))
        c.rect(x - 12, y - 40, x + 12, y - 32, hexrgb("3a2a2a"))
        c.rect(x - 12, y + 32, x + 12, y + 40, hexrgb("3a2a2a"))
        c.rect(x - 2, y + 40, x + 2, y + 60, hexrgb("f2c434"))
    c.polygon([(180, 300), (300, 300), (280, 250), (200, 250)], hexrgb("5a3a3a"))
    c.polygon([(190, 250), (290, 250), (240, 215)], hexrgb("7a2a2a"))
    return c


def garden():
    c = Canvas(PICTURE_W, PICTURE_H)
    vertical(c, "bfe3ef", "e6f4ea", 0, 160)
    vertical(c, "7ab85a", "4f8a3a", 160, PICTURE_H)
    for x, h in ((40, 90), (110, 120), (400, 110), (455, 80)):
        c.rect(x - 6, 160 - h + 40, x + 6, 165, hexrgb("7a5030"))
        c.circle(x, 160 - h + 30, 40, hexrgb("3f8a3a"))
        c.circle(x - 20, 160 - h + 50, 28, hexrgb("4f9a4a"))
    c.shape(150, 220, 350, 320, lambda px, py: ((px - 250) / 100) ** 2 + ((py - 270) / 48) ** 2 <= 1,
            hexrgb("5aa0d8"))
    c.shape(190, 240, 260, 270, lambda px, py: ((px - 225) / 35) ** 2 + ((py - 255) / 12) ** 2 <= 1,
            hexrgb("9ad0f0"))
    for x, y in ((290, 262), (220, 290)):
        c.circle(x, y, 12, hexrgb("3f9a4a"))
        c.circle(x + 2, y - 2, 4, hexrgb("f09ac0"))
    c.polygon([(180, 160), (320, 160), (310, 150), (190, 150)], hexrgb("b8784a"))
    c.rect(196, 160, 204, 200, hexrgb("9a5a30"))
    c.rect(296, 160, 304, 200, hexrgb("9a5a30"))
    flowers = ["e0483a", "f2c434", "b07ae0", "f09ac0", "ffffff"]
    for i in range(36):
        x = 15 + (i * 131) % 450
        y = 200 + (i * 37) % 150
        if ((x - 250) / 110) ** 2 + ((y - 270) / 56) ** 2 <= 1:
            continue
        col = flowers[i % len(flowers)]
        for k in range(5):
            a = 2 * math.pi * k / 5
            c.circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 4.5, hexrgb(col))
        c.circle(x, y, 3.5, hexrgb("f2c434" if col != "f2c434" else "c0683a"))
    return c


PICTURES = [("Lighthouse", lighthouse), ("Lanterns", lanterns), ("Garden", garden)]
# Level rows by mastery stars: grid size and the pictures drawn from.
LEVELS = [(3, 3, ["Lighthouse", "Garden"]), (4, 4, ["Lanterns", "Lighthouse"]),
          (5, 5, ["Garden", "Lanterns", "Lighthouse"])]


def picture_asset(name):
    return "PuzzlePicture_" + name


def write_collection(name, canvas, sprites, guid=GUID):
    """Writes an atlas page and its sprite collection; `guid` is the writing script's prefix."""
    pages = os.path.join(ROOT, "atlas", "pages")
    os.makedirs(pages, exist_ok=True)
    with open(os.path.join(pages, name + ".png"), "wb") as f:
        f.write(canvas.png())
    wrapper = collection(name, name, sprites)
    wrapper["objectReference"]["spriteCollectionGUID"] = guid + name.lower()
    write_json(os.path.join(ROOT, "atlas", "atlas_%s%s.json" % (guid, name.lower())), wrapper)


def ui_page():
    """The piece's glow and frame, the scene's backdrop tile and board frame, and the loading spinner."""
    c = Canvas(128, 64)
    gold = hexrgb("ffd84a")
    for y in range(32):
        for x in range(32):
            d = min(x, y, 31 - x, 31 - y)
            a = max(0.0, 1 - d / 12.0) ** 1.5 if d < 12 else 0.0
            c.px[y][x] = gold + (a,)
    c.rect(34, 0, 42, 8, hexrgb("ffffff"))
    c.rect(36, 2, 40, 6, hexrgb("000000"), 0.0)
    for y in range(2, 6):
        for x in range(36, 40):
            c.px[y][x] = (0.0, 0.0, 0.0, 0.0)
    for y in range(32):
        for x in range(64, 96):
            v = 0.55 + 0.08 * math.sin(y * 0.7 + (x // 8) * 1.3)
            c.px[y][x] = (v * 0.85, v * 0.62, v * 0.38, 1.0)
    c.round_rect(96, 0, 128, 32, 8, hexrgb("6a4428"))
    c.round_rect(101, 5, 123, 27, 4, hexrgb("2a1e18"))
    for k in range(8):
        a = 2 * math.pi * k / 8
        c.circle(16 + 11 * math.cos(a), 48 + 11 * math.sin(a), 3, hexrgb("ffffff"), 0.3 + 0.09 * k)
    sprites = [
        {"name": "glow", "material": 0, "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "frame", "material": 0, "x": 34, "y": 0, "width": 8, "height": 8},
        {"name": "backdrop", "material": 0, "x": 64, "y": 0, "width": 32, "height": 32},
        {"name": "board", "material": 0, "x": 96, "y": 0, "width": 32, "height": 32},
        {"name": "spinner", "material": 0, "x": 0, "y": 32, "width": 32, "height": 32}]
    return c, sprites


# ---- templates


def picture_template(name):
    return {"name": picture_asset(name), "components": [
        {"type": "AtlasClippedSpriteCustom", "collection": "Puzzle" + name, "spriteName": "picture"}]}


def piece_template():
    return {"name": "PuzzleElement", "components": [
        {"type": "BoxCollider", "size": [100, 100, 1]},
        {"type": "InputSink"},
        {"type": "DragAndDropController", "zOffset": -10},
        {"type": "PuzzleElement", "selectionSprite": "Glow", "frameSprite": "Frame",
         "selectionBorderSize": 20, "frameBorderSize": 3}],
        "children": [
            {"name": "Glow", "position": [0, 0, -1], "components": [
                {"type": "AtlasSlicedSprite", "collection": "PuzzleUI", "spriteName": "glow", "dimensions": [140, 140],
                 "borderLeft": 12, "borderRight": 12, "borderTop": 12, "borderBottom": 12}]},
            {"name": "Frame", "position": [0, 0, -0.5], "components": [
                {"type": "AtlasSlicedSprite", "collection": "PuzzleUI", "spriteName": "frame", "dimensions": [106, 106],
                 "color": [0.35, 0.25, 0.15, 0.8],
                 "borderLeft": 2, "borderRight": 2, "borderTop": 2, "borderBottom": 2}]}]}


def scene():
    return {"name": "Puzzle", "objects": [
        {"name": "PuzzleSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "PuzzleCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.24, 0.16, 0.1, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 100}]},
            {"name": "Background", "position": [0, 0, 40],
             "components": [{"type": "MiniGameBackground", "ContentSize": [1024, 768]}], "children": [
                 {"name": "Backdrop", "components": [
                     {"type": "AtlasTiledSprite", "collection": "PuzzleUI", "spriteName": "backdrop",
                      "dimensions": [1024, 768]}]}]},
            {"name": "Board", "position": [-110, 0, 30], "components": [
                {"type": "AtlasSlicedSprite", "collection": "PuzzleUI", "spriteName": "board",
                 "dimensions": [PICTURE_W + 36, PICTURE_H + 36],
                 "borderLeft": 10, "borderRight": 10, "borderTop": 10, "borderBottom": 10}]},
            {"name": "PuzzleActivator", "position": [-110, 0, 0], "components": [
                {"type": "PuzzleGameActivator", "puzzleElementTemplate": "MiniGames/Puzzle/PuzzleElement",
                 "SepiaColor": [0.44, 0.26, 0.08, 1], "Saturate": 0.15, "Loading": "Loading",
                 "ExitButton": "ExitPanel/ExitButton"}], "children": [
                {"name": "Loading", "position": [0, 0, -5], "active": False, "components": [
                    {"type": "AtlasSprite", "collection": "PuzzleUI", "spriteName": "spinner"}]},
                {"name": "ExitPanel", "position": [0, 0, -8], "active": False, "children": [
                    {"name": "ExitButton", "components": [
                        {"type": "AtlasSprite", "collection": "PuzzleUI", "spriteName": "board",
                         "color": [0.9, 0.75, 0.5, 1]},
                        {"type": "BoxCollider", "size": [32, 32, 1]},
                        {"type": "InputSink"}], "children": [
                        {"name": "Label", "position": [0, -40, -1], "components": [
                            {"type": "TextMesh", "text": ""},
                            {"type": "SceneLocalization", "ID": "ID_Text_Puzzle_BackToTown"}]}]}]}]},
            {"name": "Blocker", "position": [0, 0, -9], "components": [
                {"type": "BoxCollider", "size": [4000, 4000, 1]}, {"type": "BlockSceneCollider"}]}]}]}


def main_panel():
    """The hidden-object panel with the puzzle's view and its start button."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = json.load(f)
    panel = copy.deepcopy(panel)
    panel["components"].append({"type": "PuzzleView", "startButton": "StartButton"})
    # The ring's marks (the game points hintButton at the first tool button) and the first-time message.
    panel["components"].append({"type": "PuzzleRingEffect", "TrailTemplate": TRAIL_TEMPLATE,
                                "EdgeParticlesTemplate": EDGE_PARTICLES_TEMPLATE})
    panel["components"].append({"type": "TargetTutorialPuzzle1", "Name": TUTORIAL_STAGE})
    panel["children"].append({"name": "StartButton", "position": [-110, -250, 0], "active": False, "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "button_green", "width": 220, "height": 80, "depth": 10},
        {"type": "BoxCollider", "size": [220, 80, 1]}], "children": [
        {"name": "Label", "components": [
            {"type": "UILabel", "width": 200, "height": 50, "depth": 12, "fontSize": 32, "text": "",
             "color": [1, 1, 1, 1], "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF",
             "outlineDistance": [2, 2]}, {"type": "GUILocalization", "ID": "ID_Text_Puzzle_Start"}]}]})
    return panel


TRAIL_TEMPLATE = "MiniGames/Puzzle/RingTrail"
EDGE_PARTICLES_TEMPLATE = "MiniGames/Puzzle/RingEdgeParticles"
TUTORIAL_STAGE = "TargetTutorialPuzzle1"


def ring_trail():
    """A golden trail in interface world units (the root shows 384 pixels per unit), on the interface layer."""
    return {"name": "RingTrail", "layer": 5, "components": [
        {"type": "TrailRenderer", "time": 0.6, "minVertexDistance": 0.01, "startWidth": 0.08, "endWidth": 0.01,
         "widthMultiplier": 0.1, "startColor": [1.0, 0.86, 0.35, 1.0], "endColor": [1.0, 0.7, 0.2, 0.0]}]}


def ring_edge_particles():
    """Sparks along one edge: the ring scales it by the piece's width along x and 384 across, so the emission
    is small in local units."""
    return {"name": "RingEdgeParticles", "components": [
        {"type": "ParticleSystem", "duration": 1.0, "startLifetime": 0.6, "startSpeed": 0.08, "startSize": 0.05,
         "startColor": [1.0, 0.9, 0.5, 1.0], "endSize": 0.3, "endAlpha": 0.0, "rateOverTime": 40, "burstCount": 8,
         "maxParticles": 60, "worldSpace": False},
        {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"}]}


def put_in_map(*objects):
    """Puts each object in the town map scene's root, in place of a child of the same name, so that every
    script's objects survive the others' runs. The file is written only when it changes."""
    path = os.path.join(ROOT, "Scenes", "Map.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    root = json.loads(text)["objects"][0]
    children = root["children"]
    for o in objects:
        at = next((i for i, c in enumerate(children) if c.get("name") == o["name"]), None)
        if at is None:
            children.append(o)
        else:
            children[at] = o
    out = '{"name": "Map", "objects": [\n' + json.dumps(root, ensure_ascii=False) + "\n]}\n"
    if out != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(out)


def put_quest_record(name, body):
    """The quest's record "name@{json}" replaced where it stands or added at the end of CGS/StaticQuestData.txt (one
    record per CRLF-ended line)."""
    path = os.path.join(ROOT, "CGS", "StaticQuestData.txt")
    with open(path, encoding="utf-8", newline="") as f:
        records = [r for r in f.read().split("\r\n") if r]
    record = json.dumps(dict({"name": name}, **body), ensure_ascii=False, separators=(",", ":"))
    assert "@" not in record and "\r\n" not in record, name
    at = next((i for i, r in enumerate(records) if r.split("@", 1)[0] == name), None)
    if at is None:
        records.append(name + "@" + record)
    else:
        records[at] = name + "@" + record
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(r + "\r\n" for r in records))


def tool_button_like_magnet(name, sprite, atlas=None):
    """A play button for a tool, copied from the magnet's: named `name` (the tool's item path), its icon showing
    `sprite`, of `atlas` when given (the magnet's atlas otherwise)."""
    with open(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.HOTools.Magnet.json"), encoding="utf-8") as f:
        button = json.load(f)
    button["name"] = name
    for child in button["children"]:
        if child["name"] == "Icon":
            if atlas:
                child["components"][0]["atlas"] = atlas
            child["components"][0]["sprite"] = sprite
    return button


def ring_button():
    return tool_button_like_magnet("Items.PuzzleTools.Ring", "pendant")


def bundle():
    """The picture templates, one entry each; fixed dates keep the zip byte-stable."""
    path = os.path.join(ROOT, "Bundles", "puzzle.bundle")
    entries = [("README.txt", "The demo puzzle's pictures, written by scripts/make_puzzle.py.\n")]
    entries += [(picture_asset(n) + ".json", json.dumps(picture_template(n), indent=1) + "\n") for n, _ in PICTURES]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text)


# ---- data and texts

TEXTS = [("ID_Text_Puzzle_Start", "Start", "开始"),
         ("ID_Text_Puzzle_BackToTown", "Back to town", "返回小镇"),
         ("ID_Text_Item_PuzzleTools_Ring", "Ring", "指环"),
         ("ID_Text_Puzzle_TutorialMessage",
          "Tap two pieces to swap them. Put every piece back in its place before the time runs out. "
          "Stuck? The ring shows where a piece belongs.",
          "点击两块拼图即可交换位置。在时间用完之前把每一块放回原处。卡住了？指环会告诉你拼图该放在哪里。"),
         ("ID_Text_Locations." + LOCATION, "Painted Screen", "画屏")]


def localisation():
    write_block("Puzzle texts", "make_puzzle.py", TEXTS, "ID_Style_Default")


def static_data():
    """The settings node, the ring item and the location, each put as the first child of its group, and the
    location in its sector's list; the rest of the file is left as it is written."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    settings = {
        "$type": "MiniGames.Puzzle.PuzzleGameSettings, Quillmere", "name": "PuzzleSettings", "nestedData": {},
        "scorePerMatch": 10, "bonusTime": 5.0,
        "Settings": [{"TilesX": x, "TilesY": y, "Sprites": [{"CollectionName": picture_asset(n)} for n in names]}
                     for x, y, names in LEVELS]}
    tools = {"name": "PuzzleTools", "nestedData": {"Ring": {
        "$type": "ItemModel, Quillmere", "name": "Ring", "Type": 0, "Price": 30, "PriceResource": 1,
        "SpriteCollectionName": "HOTools", "SpriteName": "pendant", "NeededLevel": 1, "nestedData": {}}}}
    location = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 0, "MiniGameType": 6, "IgnoreHOItemsSettings": True, "nestedData": {},
        "timeModeValues": {"1": 240.0, "2": 210.0, "3": 180.0, "4": 160.0, "5": 140.0},
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]}}
    # The first-time message's stage, open in the start save; the step opens its own message window.
    stage = {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_STAGE, "Complete": False, "Children": [],
             "nestedData": {}}
    for group, key, node in (("Settings", "PuzzleSettings", settings), ("Items", "PuzzleTools", tools),
                             ("Locations", LOCATION, location), ("Tutorials", TUTORIAL_STAGE, stage)):
        text = put_first_child(text, group, key, node)
    # Two rings in the start inventory, so a new player's first puzzle can try the tool.
    head = '"$type": "InventoryModel, Quillmere",\n          "name": "Inventory",\n          "InventoryItems": {\n'
    at = text.index(head) + len(head)
    if '"Items.PuzzleTools.Ring": {' not in text[at:at + 4000]:
        entry = ('            "Items.PuzzleTools.Ring": {\n              "ItemName": "Items.PuzzleTools.Ring",\n'
                 '              "Count": 2\n            },\n')
        text = text[:at] + entry + text[at:]
    text = put_in_sector(text, SECTOR, LOCATION)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def put_in_sector(text, sector, location):
    """"Locations.<location>" at the end of the sector's list of locations, once."""
    pattern = re.compile(r'("%s": \{\s*"\$type": "SectorModel, Quillmere",.*?"(?:LocationModels|Locations)": \[)([^\]]*)\]'
                         % sector, re.S)
    found = pattern.search(text)
    assert found, sector
    if '"Locations.%s"' % location not in found.group(2):
        comma = ", " if found.group(2).strip() else ""
        text = text[:found.end(2)] + comma + '"Locations.%s"' % location + text[found.end(2):]
    return text


def child_list(text, group, indent):
    """Where the children of the group whose key stands `indent` spaces in start, and the group's indent."""
    pad = " " * indent
    head = '\n%s"%s": {\n%s  "name": "%s",\n%s  "nestedData": {\n' % (pad, group, pad, group, pad)
    return text.index(head) + len(head), pad


def child_block(key, node, pad):
    body = json.dumps({key: node}, indent=2, ensure_ascii=False)[2:-2]  # the one member, without braces
    return "\n".join(pad + "  " + line for line in body.split("\n"))


def put_first_child(text, group, key, node, indent=4):
    """`node` as the child `key` of the group (top-level by default; `indent` spaces in for a nested one): an
    earlier one is replaced where it stands (the order of a group is what the shop and the tutorials show), a
    new one goes first."""
    at, pad = child_list(text, group, indent)
    end = text.index("\n%s}" % pad, at)
    block = child_block(key, node, pad)
    old = re.compile(r'%s    "%s": \{\n.*?\n%s    \}(?=,?\n)' % (pad, re.escape(key), pad), re.S)
    found = old.search(text, at, end)
    if found:
        return text[:found.start()] + block + text[found.end():]
    return text[:at] + block + ",\n" + text[at:]


def put_last_child(text, group, key, node, indent=4):
    """`node` as the child `key` of the group (as put_first_child): an earlier one is replaced where it
    stands, a new one goes last."""
    at, pad = child_list(text, group, indent)
    end = text.index("\n%s  }\n%s}" % (pad, pad), at)
    if re.search(r'\n%s    "%s": \{' % (pad, re.escape(key)), text[at:end]):
        return put_first_child(text, group, key, node, indent)
    return text[:end] + ",\n" + child_block(key, node, pad) + text[end:]


def put_in_start_inventory(text, items, count=2):
    """Puts `count` of each item path in the start inventory, so that a new player's first play can try them;
    an item already there is left as it is."""
    head = '"$type": "InventoryModel, Quillmere",\n          "name": "Inventory",\n          "InventoryItems": {\n'
    at = text.index(head) + len(head)
    for item in items:
        if '"%s": {' % item not in text[at:at + 8000]:
            entry = ('            "%s": {\n              "ItemName": "%s",\n'
                     '              "Count": %d\n            },\n') % (item, item, count)
            text = text[:at] + entry + text[at:]
    return text


def add_effect_sounds(names):
    """Each sound of `names` in the audio manager's "Effects" group, once (the sounds come from
    scripts/make_audio.py)."""
    path = os.path.join(ROOT, "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    group = next(g for g in data["components"][0]["soundGroups"] if g["name"] == "Effects")
    for name in names:
        if not any(s["name"] == name for s in group["sounds"]):
            group["sounds"].append({"name": name, "soundType": 1, "path": "Audio/" + name})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def audio_manager():
    """The puzzle's three effects in the "Effects" group (their sounds come from scripts/make_audio.py)."""
    add_effect_sounds(("select_tile", "move_tiles", "shuffle_tiles"))


def main():
    for name, draw in PICTURES:
        write_collection("Puzzle" + name, draw(),
                         [{"name": "picture", "material": 0, "x": 0, "y": 0, "width": PICTURE_W, "height": PICTURE_H}])
    canvas, sprites = ui_page()
    write_collection("PuzzleUI", canvas, sprites)
    write_table()
    bundle()
    write_json(os.path.join(ROOT, "Scenes", "Puzzle.json"), scene())
    write_json(os.path.join(ROOT, "MiniGames", "Puzzle", "PuzzleElement.json"), piece_template())
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Puzzle", "MainPanel.json"), main_panel())
    write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.PuzzleTools.Ring.json"), ring_button())
    write_json(os.path.join(ROOT, TRAIL_TEMPLATE + ".json"), ring_trail())
    write_json(os.path.join(ROOT, EDGE_PARTICLES_TEMPLATE + ".json"), ring_edge_particles())
    localisation()
    static_data()
    audio_manager()


if __name__ == "__main__":
    main()
