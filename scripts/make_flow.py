#!/usr/bin/env python3
"""Writes the demo flow game (connect the cables of an old telephone switchboard): the cable pieces with their
glow, lock and spiral variants, the jacks, the board's frame and backdrop, the tutorial arrow in the sprite
collection "FlowPieces", the cell template with its effects, the flow scene "Scenes/Flow", the in-game panel
"GUI/MiniGames/Flow/MainPanel", the tool's button, the settings node "Settings.FlowSettings", the tool item,
the tutorial stage, the location "Locations.Switchboard" in a town sector, the four effects in the audio
manager and the texts in English and Chinese. Standard library only.
Run from anywhere: scripts/make_flow.py (then commit what it wrote)."""
import copy
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import (  # noqa: E402
    add_effect_sounds, put_first_child, put_in_sector, put_in_start_inventory, put_last_child, write_collection)
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "Switchboard"
SECTOR = "Fairground"
GUID = "3f6c2b90-"
CELL = 64  # pixels of one piece; the template scales it to the cell
TOOL = "Items.FlowTools.ShowValidTubeHint"
TUTORIAL_STAGE = "TargetTutorialFlow"
TUTORIAL_MESSAGE = "ID_Text_Tutorial.TargetTutorialFlowMessage"
# Level rows by mastery stars: columns, rows, cables.
LEVELS = [(5, 5, 5), (5, 5, 5), (6, 6, 5), (6, 6, 6), (7, 7, 6), (7, 7, 7)]
# Cable colours of an old switchboard, one per cable in cable order (at least the largest row's cables).
COLORS = ["d8443a", "3a8ad8", "f2c434", "4fb05a", "b06ad8", "f08a3a", "3ac8c0", "e878b0"]

# ---- the pieces

# Which edges a piece reaches: (up, down, left, right); "up" is the top of the picture.
PIECES = {"CenterRight": "r", "CenterLeft": "l", "CenterUp": "u", "CenterDown": "d", "Vertical": "ud",
          "Horisontal": "lr", "UpLeft": "ul", "UpRight": "ur", "DownLeft": "dl", "DownRight": "dr"}
WIRED = ["DownLeft", "DownRight", "UpLeft", "UpRight", "Vertical", "Horisontal"]
ENDS = ["CenterRight", "CenterLeft", "CenterUp", "CenterDown"]


def band(c, ox, oy, edges, half, alpha=1.0, colour="ffffff"):
    """A band of half-width `half` from the centre to each edge in `edges`, rounded at the centre."""
    m = CELL / 2
    col = hexrgb(colour)
    c.circle(ox + m, oy + m, half, col, alpha)
    for e in edges:
        if e == "u":
            c.rect(ox + m - half, oy, ox + m + half, oy + m, col, alpha)
        if e == "d":
            c.rect(ox + m - half, oy + m, ox + m + half, oy + CELL, col, alpha)
        if e == "l":
            c.rect(ox, oy + m - half, ox + m, oy + m + half, col, alpha)
        if e == "r":
            c.rect(ox + m, oy + m - half, ox + CELL, oy + m + half, col, alpha)


def draw_piece(c, ox, oy, edges):
    band(c, ox, oy, edges, 11, 1.0, "ffffff")
    band(c, ox, oy, edges, 4, 0.35, "000000")  # the cable's core line, darker under the tint


def draw_glow(c, ox, oy, edges):
    for half, a in ((20, 0.12), (16, 0.2), (13, 0.3)):
        band(c, ox, oy, edges, half, a, "ffffff")


def draw_lock(c, ox, oy, edges):
    """Brass clamps across the cable: the hint's locked look."""
    m = CELL / 2
    gold = hexrgb("e8c060")
    for e in edges:
        for t in (0.55, 0.8):
            d = t * m
            if e in "ud":
                y = oy + m - d if e == "u" else oy + m + d
                c.rect(ox + m - 13, y - 2, ox + m + 13, y + 2, gold)
            else:
                x = ox + m - d if e == "l" else ox + m + d
                c.rect(x - 2, oy + m - 13, x + 2, oy + m + 13, gold)


def draw_spiral(c, ox, oy, edges):
    """The plug's coiled end over the jack."""
    m = CELL / 2
    for r, a in ((15, 0.9), (10, 0.9), (5, 0.9)):
        c.circle(ox + m, oy + m, r, hexrgb("f4f1e8"), a, inner=r - 2.5)


def draw_jack(c, ox, oy):
    m = CELL / 2
    c.circle(ox + m, oy + m, 22, hexrgb("ffffff"))
    c.circle(ox + m, oy + m, 15, hexrgb("b0b0b0"))
    c.circle(ox + m, oy + m, 8, hexrgb("202020"))


def draw_jack_back(c, ox, oy):
    m = CELL / 2
    c.circle(ox + m, oy + m, 26, hexrgb("3a2a1e"))
    c.circle(ox + m, oy + m, 24, hexrgb("c8a060"), 1.0, inner=21)


def draw_conector_glow(c, ox, oy):
    m = CELL / 2
    for r, a in ((31, 0.15), (27, 0.25), (24, 0.35)):
        c.circle(ox + m, oy + m, r, hexrgb("ffffff"), a)


def draw_frame(c, ox, oy):
    c.rect(ox, oy, ox + CELL, oy + CELL, hexrgb("4a3626"))
    c.rect(ox + 2, oy + 2, ox + CELL - 2, oy + CELL - 2, hexrgb("6e5238"))
    c.circle(ox + 6, oy + 6, 2, hexrgb("c8a060"))


def draw_backdrop(c, ox, oy):
    for y in range(oy, oy + CELL):
        for x in range(ox, ox + CELL):
            v = 0.3 + 0.05 * ((x // 8 + y // 8) % 2)
            c.px[y][x] = (v * 1.1, v * 0.8, v * 0.55, 1.0)


def draw_arrow(c, ox, oy):
    m = CELL / 2
    c.polygon([(ox + m, oy + CELL - 4), (ox + 8, oy + 30), (ox + 22, oy + 30), (ox + 22, oy + 4),
               (ox + 42, oy + 4), (ox + 42, oy + 30), (ox + 56, oy + 30)], hexrgb("ffe060"))


def pieces_page():
    """Every sprite of the cells in one page, eight to a row."""
    cells = []
    for name, edges in PIECES.items():
        cells.append((name, lambda c, x, y, e=edges: draw_piece(c, x, y, e)))
        cells.append((name + "Glow", lambda c, x, y, e=edges: draw_glow(c, x, y, e)))
    for name in WIRED:
        cells.append((name + "Lock", lambda c, x, y, e=PIECES[name]: draw_lock(c, x, y, e)))
    for name in ENDS:
        cells.append((name + "Spiral", lambda c, x, y, e=PIECES[name]: draw_spiral(c, x, y, e)))
    cells += [("ConectorGlow", draw_conector_glow), ("jack", draw_jack), ("jackBack", draw_jack_back),
              ("frame", draw_frame), ("backdrop", draw_backdrop), ("arrow", draw_arrow)]
    per_row = 8
    rows = (len(cells) + per_row - 1) // per_row
    c = Canvas(per_row * CELL, rows * CELL)
    sprites = []
    for i, (name, draw) in enumerate(cells):
        x, y = (i % per_row) * CELL, (i // per_row) * CELL
        draw(c, x, y)
        sprites.append({"name": name, "material": 0, "x": x, "y": y, "width": CELL, "height": CELL})
    return c, sprites


# ---- templates

CELL_TEMPLATE = "MiniGames/Flow/Cell"
ARROW_TEMPLATE = "MiniGames/Flow/TutorialArrow"
EFFECTS = {"Connect": ("MiniGames/Flow/ConnectEffect", [1.0, 0.95, 0.6, 1.0], 14),
           "Disconnect": ("MiniGames/Flow/DisconnectEffect", [1.0, 0.5, 0.3, 1.0], 10),
           "Block": ("MiniGames/Flow/BlockEffect", [0.8, 0.8, 0.8, 1.0], 6),
           "Hint": ("MiniGames/Flow/HintEffect", [1.0, 0.85, 0.35, 1.0], 20)}


def effect(name, colour, burst):
    """Sparks around a cell, in the cell's own units (64 across)."""
    return {"name": name + "Effect", "components": [
        {"type": "ParticleSystem", "duration": 0.5, "startLifetime": 0.5, "startSpeed": 60, "startSize": 10,
         "startColor": colour, "endSize": 2, "endAlpha": 0.0, "rateOverTime": 0, "burstCount": burst,
         "maxParticles": 40, "worldSpace": False, "playOnAwake": name == "Hint"},
        {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"}]}


def sprite(name, sprite_name, z, active=True):
    return {"name": name, "position": [0, 0, z], "active": active, "components": [
        {"type": "AtlasSprite", "collection": "FlowPieces", "spriteName": sprite_name}]}


def loader(name, path, on_awake=True):
    return {"name": name, "position": [0, 0, -4], "components": [
        {"type": "TemplateLoader", "template": path, "loadOnAwake": on_awake}]}


def cell_template():
    """Back to front: frame, jack's socket, glow, cable piece, wire (lock or spiral), jack, effects."""
    return {"name": "Cell", "components": [
        {"type": "BoxCollider", "size": [CELL, CELL, 1]},
        {"type": "InputSink"},
        {"type": "FlowCell", "frameSprite": "Frame", "jackBackSprite": "JackBack", "glowSprite": "Glow",
         "tubeSprite": "Tube", "wireSprite": "Wire", "jackSprite": "Jack", "startTileSize": [CELL, CELL],
         "connectEffect": "ConnectEffect", "disconnectEffect": "DisconnectEffect", "blockEffect": "BlockEffect",
         "hintAnimation": "HintAnimation", "tutorialArrowTemplate": ARROW_TEMPLATE}],
        "children": [
            sprite("Frame", "frame", 0.5),
            sprite("JackBack", "jackBack", 0.4, False),
            sprite("Glow", "HorisontalGlow", 0.3, False),
            sprite("Tube", "Horisontal", 0.2, False),
            sprite("Jack", "jack", 0.1, False),
            sprite("Wire", "HorisontalLock", 0.0, False),
            loader("ConnectEffect", EFFECTS["Connect"][0]),
            loader("DisconnectEffect", EFFECTS["Disconnect"][0]),
            loader("BlockEffect", EFFECTS["Block"][0]),
            loader("HintAnimation", EFFECTS["Hint"][0], False)]}


def arrow_template():
    return {"name": "TutorialArrow", "position": [0, 56, -6], "components": [
        {"type": "AtlasSprite", "collection": "FlowPieces", "spriteName": "arrow"}]}


def scene():
    colours = [[round(v, 3) for v in hexrgb(h)] + [1] for h in COLORS]
    return {"name": "Flow", "objects": [
        {"name": "FlowSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "FlowCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.16, 0.11, 0.08, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 100}]},
            {"name": "Background", "position": [0, 0, 40],
             "components": [{"type": "MiniGameBackground", "ContentSize": [1024, 768]}], "children": [
                 {"name": "Backdrop", "components": [
                     {"type": "AtlasTiledSprite", "collection": "FlowPieces", "spriteName": "backdrop",
                      "dimensions": [1024, 768]}]}]},
            {"name": "FlowActivator", "position": [-110, 0, 0], "components": [
                {"type": "FlowGameActivator", "CellTemplate": CELL_TEMPLATE, "Colors": colours,
                 "ShowPathes": False},
                {"type": "TargetTutorialFlow", "Name": TUTORIAL_STAGE}]},
            {"name": "Blocker", "position": [0, 0, -9], "components": [
                {"type": "BoxCollider", "size": [4000, 4000, 1]}, {"type": "BlockSceneCollider"}]}]}]}


def main_panel():
    """The hidden-object panel with the flow game's view."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f))
    panel["components"].append({"type": "FlowView"})
    return panel


def tool_button():
    with open(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", "Items.HOTools.Magnet.json"), encoding="utf-8") as f:
        button = json.load(f)
    button["name"] = TOOL
    for child in button["children"]:
        if child["name"] == "Icon":
            child["components"][0]["sprite"] = "hammer"
    return button


# ---- data and texts

TEXTS = [("ID_Text_Item_FlowTools_ShowValidTubeHint", "Pliers", "钳子"),
         (TUTORIAL_MESSAGE, "Drag the cable from the glowing jack to the jack of its colour.",
          "把电线从发光的插孔拖到同色的插孔。"),
         ("ID_Text_Locations." + LOCATION, "Switchboard", "电话总机")]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    settings = {
        "$type": "MiniGames.Flow.FlowGameSettings, Quillmere", "name": "FlowSettings", "nestedData": {},
        "scorePerMatch": 10, "bonusTime": 5.0,
        "Settings": [{"TilesX": x, "TilesY": y, "Flows": n} for x, y, n in LEVELS]}
    tools = {"name": "FlowTools", "nestedData": {"ShowValidTubeHint": {
        "$type": "ItemModel, Quillmere", "name": "ShowValidTubeHint", "Type": 0, "Price": 30, "PriceResource": 1,
        "SpriteCollectionName": "HOTools", "SpriteName": "hammer", "NeededLevel": 1, "nestedData": {}}}}
    location = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 0, "MiniGameType": 7, "IgnoreHOItemsSettings": True, "nestedData": {},
        "timeModeValues": {"1": 180.0, "2": 160.0, "3": 150.0, "4": 140.0, "5": 120.0},
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]}}
    stage = {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_STAGE, "Complete": False, "Children": [],
             "UseMessageWindow": True, "MessageWindow": "BaseTargetTutorialMessageWithButton",
             "MessageID": TUTORIAL_MESSAGE, "nestedData": {}}
    for group, key, node in (("Settings", "FlowSettings", settings), ("Locations", LOCATION, location),
                             ("Tutorials", TUTORIAL_STAGE, stage)):
        text = put_first_child(text, group, key, node)
    # The shop lists the tool groups in their order: the flow tools follow the others.
    text = put_last_child(text, "Items", "FlowTools", tools)
    # Two pliers in the start inventory, so a new player's first switchboard can try the tool.
    text = put_in_start_inventory(text, [TOOL])
    text = put_in_sector(text, SECTOR, LOCATION)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def audio_manager():
    """The flow game's four effects in the "Effects" group (their sounds come from scripts/make_audio.py)."""
    add_effect_sounds(("wrong", "plugIn", "phone_ring", "pliers_use"))


def main():
    canvas, sprites = pieces_page()
    write_collection("FlowPieces", canvas, sprites, GUID)
    write_table()
    for name, (path, colour, burst) in EFFECTS.items():
        write_json(os.path.join(ROOT, path + ".json"), effect(name, colour, burst))
    write_json(os.path.join(ROOT, CELL_TEMPLATE + ".json"), cell_template())
    write_json(os.path.join(ROOT, ARROW_TEMPLATE + ".json"), arrow_template())
    write_json(os.path.join(ROOT, "Scenes", "Flow.json"), scene())
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Flow", "MainPanel.json"), main_panel())
    write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", TOOL + ".json"), tool_button())
    write_block("Flow texts", "make_flow.py", TEXTS, "ID_Style_Default")
    static_data()
    audio_manager()


if __name__ == "__main__":
    main()
