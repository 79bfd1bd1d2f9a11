#!/usr/bin/env python3
"""Writes the demo bingo game (a lantern fair's bingo tent): the sprites of the balls, cards, cells, stamp
cross and line marks in the widget atlas "Bingo", the card template with its 25 cells, the stamp and tool
effects, the bingo scene "Scenes/Bingo" with the activator and the two tutorial steps, the in-game panel
"GUI/MiniGames/Bingo/MainPanel" with the card row and seven balls on a roll clip, the mark-number message
window, the tools' buttons, the settings node "Settings.BingoSettings", the two tool items, the tutorial
stages, the location "Locations.LanternFair" in a town sector, the effects in the audio manager and the texts
in English and Chinese. Standard library only.
Run from anywhere after scripts/make_town.py: scripts/make_bingo.py (then commit what it wrote)."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Sheet, hexrgb, vertical  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import (  # noqa: E402
    add_effect_sounds, put_first_child, put_in_sector, put_in_start_inventory, put_last_child,
    tool_button_like_magnet)
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "LanternFair"
SECTOR = "Fairground"
ATLAS = "Bingo"
MARK_TOOL = "Items.BingoTools.MarkNumberHint"
RANDOM_TOOL = "Items.BingoTools.RandomNumbersHint"
TUTORIAL_1 = "TargetTutorialBingo1"
TUTORIAL_2 = "TargetTutorialBingo2"
MARK_WINDOW = "BingoTargetTutorialMessageWindow"
CARD_TEMPLATE = "GUI/MiniGames/Bingo/Card"
STAMP_EFFECT = "GUI/MiniGames/Bingo/StampEffect"
TOOL_EFFECT = "GUI/MiniGames/Bingo/ToolEffect"
# Level rows by mastery stars: cards and seconds.
LEVELS = [(2, 180.0), (3, 200.0), (4, 240.0)]
CELL = 65  # units between neighbouring cells
CARD_SIZE_X = 400
BALLS = 7
# The roll across the top of the play area at speed 1: in from the right, past the tutorial stop at 2 s, away
# to the left by 12.7 s.
ROLL = [(0.0, 720), (2.0, 470), (10.7, -620), (12.7, -1060)]
BALL_Y = 400
UI_LAYER = 5
# Ball colours by sprite: B, I, N, G, O columns.
BALL_COLOURS = {"Ball1": ("f07a6a", "a8322a"), "Ball2": ("f6c45a", "b07a20"), "Ball3": ("7ad07a", "2f8a3a"),
                "Ball4": ("6a9ae8", "2a4fa0"), "Ball0": ("a08ae0", "4a3a90")}
LETTERS = "BINGO"


# ---- art

def ball(top, bottom):
    def draw(c, x, y, w, h):
        c.circle(x + w / 2, y + h / 2, w / 2 - 1, vertical(top, bottom, y, y + h))
        c.circle(x + w / 2, y + h / 2 + 4, w / 2 - 16, hexrgb("fffaf0"))
        c.circle(x + w / 2 - 14, y + 16, 7, hexrgb("ffffff"), 0.55)
    return draw


def card_back(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, 14, hexrgb("ffffff"))
    c.round_rect(x + 4, y + 4, x + w - 4, y + h - 4, 11, hexrgb("f4ecdc"))


def cell_back(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, 8, hexrgb("ffffff"))
    c.round_rect(x + 3, y + 3, x + w - 3, y + h - 3, 6, hexrgb("e8dcc4"), 0.6)


def cross(c, x, y, w, h):
    """The stamp: a red ring with a cross, drawn white so the cell's tint colours it."""
    c.circle(x + w / 2, y + h / 2, w / 2 - 2, hexrgb("d83a3a"), 0.85, inner=w / 2 - 9)
    t = 5
    c.polygon([(x + 12, y + 12 + t), (x + 12 + t, y + 12), (x + w - 12, y + h - 12 - t), (x + w - 12 - t, y + h - 12)],
              hexrgb("d83a3a"), 0.85)
    c.polygon([(x + w - 12 - t, y + 12), (x + w - 12, y + 12 + t), (x + 12 + t, y + h - 12), (x + 12, y + h - 12 - t)],
              hexrgb("d83a3a"), 0.85)


def line_bar(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, min(w, h) / 2, hexrgb("e83a6a"), 0.8)


def diagonal(rising):
    def draw(c, x, y, w, h):
        t = 9
        if rising:
            pts = [(x, y + h - t), (x + t, y + h), (x + w, y + t), (x + w - t, y)]
        else:
            pts = [(x, y + t), (x + t, y), (x + w, y + h - t), (x + w - t, y + h)]
        c.polygon(pts, hexrgb("e83a6a"), 0.8)
    return draw


def angle(c, x, y, w, h):
    c.rect(x, y, x + 12, y + h, hexrgb("e83a6a"), 0.8)
    c.rect(x, y + h - 12, x + w, y + h, hexrgb("e83a6a"), 0.8)


def sparkle(colour):
    def draw(c, x, y, w, h):
        for r, a in ((w / 2, 0.2), (w / 2 - 6, 0.35), (w / 2 - 14, 0.5)):
            c.circle(x + w / 2, y + h / 2, r, hexrgb(colour), a)
    return draw


def tool_icon(kind):
    def draw(c, x, y, w, h):
        c.circle(x + w / 2, y + h / 2, w / 2 - 2, hexrgb("5a3a8a"))
        if kind == "mark":
            c.rect(x + w / 2 - 6, y + 14, x + w / 2 + 6, y + h - 30, hexrgb("f2d060"))
            c.round_rect(x + 16, y + h - 30, x + w - 16, y + h - 16, 4, hexrgb("d83a3a"))
        else:
            for dx, dy in ((-14, -10), (12, -14), (0, 14)):
                c.circle(x + w / 2 + dx, y + h / 2 + dy, 11, hexrgb("fffaf0"))
                c.circle(x + w / 2 + dx, y + h / 2 + dy, 5, hexrgb("d83a3a"))
    return draw


def atlas():
    sheet = Sheet(ATLAS, 512, 512)
    for name, (top, bottom) in BALL_COLOURS.items():
        sheet.add(name, 96, 96, ball(top, bottom))
    sheet.add("card_back", 48, 48, card_back, border=18)
    sheet.add("cell_back", 32, 32, cell_back, border=12)
    sheet.add("cross", 60, 60, cross)
    sheet.add("line_v", 24, 96, line_bar, border=11)
    sheet.add("line_h", 96, 24, line_bar, border=11)
    sheet.add("line_d1", 128, 128, diagonal(False))
    sheet.add("line_d2", 128, 128, diagonal(True))
    sheet.add("line_angle", 64, 64, angle)
    sheet.add("stamp_fx", 64, 64, sparkle("ffb060"))
    sheet.add("tool_fx", 64, 64, sparkle("b080ff"))
    sheet.add("tool_mark", 80, 80, tool_icon("mark"))
    sheet.add("tool_random", 80, 80, tool_icon("random"))
    sheet.write()


# ---- templates

def widget(kind, w, h, depth, **extra):
    return dict({"type": kind, "width": w, "height": h, "depth": depth}, **extra)


def node(name, components, position=None, children=None, active=True):
    out = {"name": name, "components": components}
    if position is not None:
        out["position"] = position
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def effect(name, sprite):
    return dict(node(name, [widget("UISprite", 72, 72, 9, atlas=ATLAS, sprite=sprite)]), layer=UI_LAYER)


def cell(i):
    c, r = i % 5, i // 5
    return node("Cell%02d" % i, [
        widget("UISprite", 60, 60, 2, atlas=ATLAS, sprite="cell_back", spriteType="Sliced"),
        {"type": "BoxCollider", "size": [60, 60, 1]},
        {"type": "BingoCardCell", "label": "Label", "crossSprite": "Cross", "toolEffect": TOOL_EFFECT,
         "stampEffect": STAMP_EFFECT}],
        [CELL * c - 2 * CELL, 2 * CELL - CELL * r, 0],
        [node("Label", [widget("UILabel", 56, 40, 4, fontSize=30, text="", color=[0.23, 0.16, 0.1, 1])]),
         node("Cross", [widget("UISprite", 58, 58, 5, atlas=ATLAS, sprite="cross")], active=False)])


def card_template():
    """Background, the column letters, 25 cells row by row from the top left, the line marks over them."""
    size = 5 * CELL + 20
    letters = [node("Letter" + ch, [widget("UILabel", 56, 40, 3, fontSize=30, text=ch, color=[0.55, 0.2, 0.2, 1])],
                    [CELL * k - 2 * CELL, 3 * CELL - 6, 0]) for k, ch in enumerate(LETTERS)]
    marks = [node("AngleLine", [widget("UISprite", 64, 64, 6, atlas=ATLAS, sprite="line_angle")], active=False),
             node("DiagonalLine1", [widget("UISprite", 5 * CELL, 5 * CELL, 6, atlas=ATLAS, sprite="line_d1")],
                  active=False),
             node("DiagonalLine2", [widget("UISprite", 5 * CELL, 5 * CELL, 6, atlas=ATLAS, sprite="line_d2")],
                  active=False),
             node("HorizontalLine", [widget("UISprite", 5 * CELL, 22, 6, atlas=ATLAS, sprite="line_h",
                                            spriteType="Sliced")], active=False),
             node("VerticalLine", [widget("UISprite", 22, 5 * CELL, 6, atlas=ATLAS, sprite="line_v",
                                          spriteType="Sliced")], active=False)]
    # The celebration: a short swell of the card while the flag is up.
    clips = [{"name": "Bingo", "length": 0.6, "animatePosition": False, "animateScale": True, "keys": [
        {"time": 0.0, "scale": [1, 1, 1]}, {"time": 0.25, "scale": [1.08, 1.08, 1]}, {"time": 0.6, "scale": [1, 1, 1]}]}]
    # Made under the in-game panel: the interface layer, so that the interface camera's taps reach the cells.
    return dict(node("Card", [
        {"type": "UIWidget", "width": size, "height": size + CELL, "depth": 0},
        {"type": "BingoCard", "center": "Center", "background": "Background", "completedColor": [1, 0.86, 0.45, 1],
         "angleLine": "Center/AngleLine", "diagonalLine1": "Center/DiagonalLine1",
         "diagonalLine2": "Center/DiagonalLine2", "horizontalLine": "Center/HorizontalLine",
         "verticalLine": "Center/VerticalLine"},
        {"type": "ClipAnimator", "clips": clips,
         "switches": [{"parameter": "BingoAnimation", "whenTrue": "Bingo", "whenFalse": ""}]}],
        children=[node("Background", [widget("UISprite", size, size + CELL, 1, atlas=ATLAS, sprite="card_back",
                                             spriteType="Sliced", color=[0.93, 0.88, 1, 1])], [0, CELL / 2, 0])]
        + letters + [cell(i) for i in range(25)] + [node("Center", [], [0, 0, 0], marks)]), layer=UI_LAYER)


def ball_node(i):
    keys = [{"time": t, "position": [x, 0, 0]} for t, x in ROLL]
    return node("Ball%d" % i, [
        {"type": "UIWidget", "width": 90, "height": 90, "depth": 20},
        {"type": "BingoBall", "sprite": "Sprite", "label": "Number", "letterLabel": "Letter"},
        {"type": "ClipAnimator", "clips": [{"name": "Ball", "length": ROLL[-1][0], "keys": keys}]}],
        [ROLL[0][1], 0, 0],
        [node("Sprite", [widget("UISprite", 90, 90, 21, atlas=ATLAS, sprite="Ball1")]),
         node("Letter", [widget("UILabel", 40, 26, 22, fontSize=20, text="B")], [0, 20, 0]),
         node("Number", [widget("UILabel", 60, 36, 22, fontSize=30, text="", color=[0.15, 0.1, 0.08, 1])],
              [0, -6, 0])])


def main_panel():
    """The hidden-object panel with the card row and the ball rail over it."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f))
    bingo = node("Bingo", [
        {"type": "BingoView", "cardTemplate": CARD_TEMPLATE, "cardSizeX": CARD_SIZE_X, "panel": "Cards"},
        {"type": "BingoBallsController", "BallTimeInteraval": 2.0}], [0, 0, 0], [
        node("Cards", [{"type": "UIPanel", "depth": 3, "clipping": "ConstrainButDontClip",
                        "clipRegion": [0, 0, 1620, 700]}], [-150, -60, 0]),
        node("Balls", [], [0, BALL_Y, 0], [ball_node(i) for i in range(BALLS)])])
    panel["children"].append(bingo)
    return panel


def mark_window():
    """The mark-number message: the explanation without a button (it closes when the mark is made)."""
    path = os.path.join(ROOT, "GUI", "Tutorial", "Messages", "BaseTargetTutorialMessageWithButton.json")
    with open(path, encoding="utf-8") as f:
        window = copy.deepcopy(json.load(f))
    window["name"] = MARK_WINDOW
    for comp in window["components"]:
        if comp["type"] == "TutorialMessageWindow":
            # The cells stay tappable under the message: the mark is what closes it.
            comp["InputBlockNeeded"] = False
            comp.pop("closeButton", None)
    for child in window.get("children", []):
        if child["name"] == "Body":
            child["children"] = [c for c in child.get("children", []) if c["name"] != "Button"]
            child["position"] = [-150, -300, 0]
    return window


def scene():
    return {"name": "Bingo", "objects": [
        {"name": "BingoSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "BingoCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.2, 0.12, 0.22, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 100}]},
            {"name": "BingoActivator", "components": [
                {"type": "BingoGameActivator"},
                {"type": TUTORIAL_1, "Name": TUTORIAL_1},
                {"type": TUTORIAL_2, "Name": TUTORIAL_2}]},
            {"name": "Blocker", "position": [0, 0, -9], "components": [
                {"type": "BoxCollider", "size": [4000, 4000, 1]}, {"type": "BlockSceneCollider"}]}]}]}


# ---- data and texts

TEXTS = [
    ("ID_Text_Tutorial.TargetTutorialBingoMessage1",
     "Bingo! Balls roll past with numbers. Tap a number on your cards once its ball has shown it. "
     "A full row, column or diagonal completes a card; complete every card before the time runs out.",
     "宾果！带着数字的球会滚过。球上出现过的数字，就可以在卡片上点击它。"
     "一整行、一整列或一条对角线即可完成一张卡片；在时间用完前完成所有卡片。"),
    ("ID_Text_Tutorial.TargetTutorialBingoMessage2", "The ball shows {0}. Tap {0} on your card!",
     "球上的数字是 {0}。在卡片上点击 {0}！"),
    ("ID_Text_BingoGameMarkNumberHint", "Tap any number on a card to mark it.", "点击卡片上的任意数字即可标记它。"),
    ("ID_Text_Item_BingoTools_MarkNumberHint", "Lucky Stamp", "幸运印章"),
    ("ID_Text_Item_BingoTools_RandomNumbersHint", "Handful of Balls", "一把彩球"),
    ("ID_Text_Locations." + LOCATION, "Lantern Fair", "灯会"),
]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    # The other members keep their defaults: scorePerNumber 10, bonusTime 5, winTime 60, hintCooldownTime 10,
    # speedMultipler 1.
    settings = {"$type": "MiniGames.Bingo.BingoGameSettings, Quillmere", "name": "BingoSettings", "nestedData": {},
                "Settings": [{"CardsCount": n, "Time": t} for n, t in LEVELS]}

    def tool(name, price, sprite):
        return {"$type": "ItemModel, Quillmere", "name": name, "Type": 0, "Price": price, "PriceResource": 1,
                "SpriteCollectionName": ATLAS, "SpriteName": sprite, "NeededLevel": 1, "nestedData": {}}
    tools = {"name": "BingoTools", "nestedData": {"MarkNumberHint": tool("MarkNumberHint", 30, "tool_mark"),
                                                  "RandomNumbersHint": tool("RandomNumbersHint", 40, "tool_random")}}
    location = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 0, "MiniGameType": 5, "IgnoreHOItemsSettings": True, "nestedData": {},
        "timeModeValues": {"1": 240.0, "2": 210.0, "3": 180.0, "4": 160.0, "5": 140.0},
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]}}
    stage1 = {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_1, "Complete": False, "Children": [],
              "nestedData": {}}
    stage2 = {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_2, "Complete": False, "Children": [],
              "UseArrow": True, "NonBlocking": True, "UseMessageWindow": True, "MessageWindow": MARK_WINDOW,
              "MessageID": "ID_Text_Tutorial.TargetTutorialBingoMessage2", "nestedData": {}}
    for group, key, node_ in (("Settings", "BingoSettings", settings), ("Locations", LOCATION, location),
                              ("Tutorials", TUTORIAL_2, stage2), ("Tutorials", TUTORIAL_1, stage1)):
        text = put_first_child(text, group, key, node_)
    text = put_last_child(text, "Items", "BingoTools", tools)
    # Two of each tool in the start inventory, so a new player's first fair can try them.
    text = put_in_start_inventory(text, [MARK_TOOL, RANDOM_TOOL])
    text = put_in_sector(text, SECTOR, LOCATION)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def audio_manager():
    """The bingo game's effects in the "Effects" group (the sounds come from scripts/make_audio.py)."""
    add_effect_sounds(("Stamp", "Bingo", "Firecracker-04-A", "Firecracker-03-B", "Firecracker-1-C", "BallRollout",
                       "BallRollAway", "AcessDeniedBuzz"))


def main():
    atlas()
    gui = os.path.join(ROOT, "GUI", "MiniGames", "Bingo")
    write_json(os.path.join(gui, "Card.json"), card_template())
    write_json(os.path.join(gui, "StampEffect.json"), effect("StampEffect", "stamp_fx"))
    write_json(os.path.join(gui, "ToolEffect.json"), effect("ToolEffect", "tool_fx"))
    write_json(os.path.join(gui, "MainPanel.json"), main_panel())
    write_json(os.path.join(ROOT, "GUI", "Tutorial", "Messages", MARK_WINDOW + ".json"), mark_window())
    write_json(os.path.join(ROOT, "Scenes", "Bingo.json"), scene())
    for path, sprite in ((MARK_TOOL, "tool_mark"), (RANDOM_TOOL, "tool_random")):
        write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", path + ".json"), tool_button_like_magnet(path, sprite, ATLAS))
    write_block("Bingo texts", "make_bingo.py", TEXTS, "ID_Style_Default")
    static_data()
    audio_manager()


if __name__ == "__main__":
    main()
