#!/usr/bin/env python3
"""Writes the demo memory-card battle: the widget atlas "MemoryCards" (twelve card pictures "1" to "12", the
back, highlight, shine, health bars, tool icons), the battle scene asset "MemoryCardsGame_scene" with the
activator, both figure roots, the stun effect, the card template and the board templates "Board-4x5",
"Board-4x6" and the small "Board-2x3" of a first battle, and the monster figure "Grumbler_scene", both in the shipped
bundle "memorycards.bundle"; the level "Scenes/MemoryCards" with its scene loader; the battle window
"GUI/MiniGames/MemoryCards/MemoryCardsView", the window "BattleFailed" and the in-game panel "MainPanel";
the two tools' buttons and items, the restart amulet "Items.Amulets.Noel", the settings node
"Settings.MemoryCardsSettings", the tutorial stages with their message window "MemoryCardsTutorialMessage",
the effects in the audio manager and the texts in English and Chinese.
Standard library only.
Run from anywhere: scripts/make_memorycards.py (then commit what it wrote)."""
import copy
import json
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
from make_art import Sheet, hexrgb  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import (  # noqa: E402
    add_effect_sounds, child_block, child_list, put_first_child, put_last_child, tool_button_like_magnet)
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ATLAS = "MemoryCards"
OPEN_PAIR = "Items.MemoryCardsTools.OpenPairHint"
SHOW_ALL = "Items.MemoryCardsTools.ShowAllHint"
GUI = "GUI/MiniGames/MemoryCards"
UI_LAYER = 5
CARD_W, CARD_H = 96, 124
STEP_X, STEP_Y = 108, 136
# Board templates: name, columns, rows.
BOARDS = [("Board-4x5", 4, 5), ("Board-4x6", 4, 6), ("Board-2x3", 2, 3)]
TUTORIAL_BOARD = "Board-2x3"
# Rows by total monster kills.
LEVELS = [(0, ["Board-4x5"]), (5, ["Board-4x5", "Board-4x6"]), (15, ["Board-4x6"])]
# The tutorial steps: the first sits on the activator (the battle asks it whether its stage is open), the
# others on children of it, each naming the next.
TUTORIAL = ["TargetTutorialMemoryCards%d" % k for k in range(1, 5)]
TUTORIAL_GAME = "TargetTutorialMemoryCardsGame"
TUTORIAL_MESSAGE = "MemoryCardsTutorialMessage"
PICTURE_COLOURS = ["e8544a", "f39c32", "f2d23a", "7cc84a", "2fa37a", "3ab6d8", "3a6ee8", "7a4ae8", "c84ae0",
                   "e84a9a", "8a5a3a", "5a6a7a"]


# ---- art

def picture(k):
    """Card picture k (1..12): a coloured motif on a cream face; the shape cycles with k."""
    colour = hexrgb(PICTURE_COLOURS[k - 1])

    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 10, hexrgb("fff6e0"))
        cx, cy, r = x + w / 2, y + h / 2, w * 0.32
        shape = k % 4
        if shape == 0:
            c.circle(cx, cy, r, colour)
        elif shape == 1:
            c.rect(cx - r, cy - r, cx + r, cy + r, colour)
        elif shape == 2:
            c.circle(cx, cy, r, colour)
            c.circle(cx, cy, r * 0.5, hexrgb("fff6e0"))
        else:
            c.round_rect(cx - r, cy - r * 1.3, cx + r, cy + r * 1.3, 12, colour)
        for i in range((k - 1) // 4 + 1):
            c.circle(x + 16 + 14 * i, y + 16, 5, colour)
    return draw


def back(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, 10, hexrgb("3a4a8a"))
    c.round_rect(x + 8, y + 8, x + w - 8, y + h - 8, 8, hexrgb("5a6ab8"))
    c.circle(x + w / 2, y + h / 2, w * 0.22, hexrgb("f2d060"))


def frame(colour, alpha):
    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 12, hexrgb(colour), alpha)
    return draw


def bar(colour):
    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 8, hexrgb(colour))
    return draw


def tool_icon(kind):
    def draw(c, x, y, w, h):
        c.circle(x + w / 2, y + h / 2, w / 2 - 2, hexrgb("3a4a8a"))
        if kind == "pair":
            c.round_rect(x + 14, y + 20, x + 38, y + 56, 4, hexrgb("fff6e0"))
            c.round_rect(x + 42, y + 24, x + 66, y + 60, 4, hexrgb("fff6e0"))
        else:
            c.circle(x + w / 2, y + h / 2, 20, hexrgb("fff6e0"))
            c.circle(x + w / 2, y + h / 2, 9, hexrgb("3a6ee8"))
    return draw


def grumbler(c, x, y, w, h):
    c.circle(x + w / 2, y + h * 0.55, w * 0.42, hexrgb("6a8a3a"))
    c.circle(x + w * 0.36, y + h * 0.45, 12, hexrgb("ffffff"))
    c.circle(x + w * 0.64, y + h * 0.45, 12, hexrgb("ffffff"))
    c.circle(x + w * 0.36, y + h * 0.47, 5, hexrgb("202020"))
    c.circle(x + w * 0.64, y + h * 0.47, 5, hexrgb("202020"))
    c.rect(x + w * 0.35, y + h * 0.7, x + w * 0.65, y + h * 0.74, hexrgb("3a2a1a"))


def atlas():
    sheet = Sheet(ATLAS, 1024, 512)
    for k in range(1, 13):
        sheet.add(str(k), CARD_W, CARD_H, picture(k))
    sheet.add("back", CARD_W, CARD_H, back)
    sheet.add("highlight", CARD_W + 12, CARD_H + 12, frame("ffe060", 0.9))
    sheet.add("shine", CARD_W, CARD_H, frame("ffffff", 0.8))
    sheet.add("bar_back", 48, 24, bar("3a2a2a"), border=10)
    sheet.add("bar_player", 48, 24, bar("5ad05a"), border=10)
    sheet.add("bar_monster", 48, 24, bar("e85a4a"), border=10)
    sheet.add("explosion", 96, 96, frame("ffb040", 0.85))
    sheet.add("shield", 96, 96, frame("60c0ff", 0.5))
    sheet.add("stun", 64, 64, frame("f0f060", 0.8))
    sheet.add("tool_pair", 80, 80, tool_icon("pair"))
    sheet.add("tool_all", 80, 80, tool_icon("all"))
    sheet.add("grumbler", 160, 160, grumbler)
    sheet.write()


# ---- templates

def widget(kind, w, h, depth, **extra):
    return dict({"type": kind, "width": w, "height": h, "depth": depth}, **extra)


def node(name, components, position=None, children=None, active=True, layer=None):
    out = {"name": name, "components": components}
    if layer is not None:
        out["layer"] = layer
    if position is not None:
        out["position"] = position
    if not active:
        out["active"] = False
    if children:
        out["children"] = children
    return out


def sprite(name, w, h, depth, **extra):
    return widget("UISprite", w, h, depth, atlas=ATLAS, sprite=name, **extra)


def card_template():
    return node("Card", [
        {"type": "UIWidget", "width": CARD_W, "height": CARD_H, "depth": 10},
        {"type": "BoxCollider", "size": [CARD_W, CARD_H, 1]},
        {"type": "InputSink"},
        {"type": "MemoryCard", "frontSprite": "Front", "backSprite": "Back", "activeSprite": "Active",
         "shineSprite": "Shine", "matchEffect": "Particles"}], [0, 0, 0], [
        node("Active", [sprite("highlight", CARD_W + 12, CARD_H + 12, 10)], active=False),
        node("Front", [sprite("1", CARD_W, CARD_H, 11)], active=False),
        node("Back", [sprite("back", CARD_W, CARD_H, 12)]),
        node("Shine", [sprite("shine", CARD_W, CARD_H, 13)], active=False),
        node("Particles", [], active=False)], active=False)


def board_template(name, columns, rows):
    """Slots row by row from the top left; the board stands at its Offset under the activator."""
    slots = []
    for i in range(columns * rows):
        cx, cy = i % columns, i // columns
        slots.append(node("Slot%02d" % i, [], [STEP_X * (cx - (columns - 1) / 2), STEP_Y * ((rows - 1) / 2 - cy), 0]))
    return dict(node(name, [{"type": "MemoryCardsBoard", "CountX": columns, "CountY": rows,
                             "PlayerHealthMultipler": 5, "Offset": [0, -20, 0]}],
                     [0, 0, 0], slots, active=False))


def battle_scene():
    # The widget toolkit draws widgets through their panel: this one, on the scene layer, puts the cards and the
    # figures under the scene camera.
    return {"name": "MemoryCardsGame_scene", "components": [{"type": "UIPanel", "depth": 0}], "children": [
        node("Templates", [], [0, 0, 0], [card_template()] + [board_template(*b) for b in BOARDS]),
        node("MonsterRoot", [], [420, 120, 0]),
        node("PlayerRoot", [], [-420, 120, 0]),
        node("Stun", [sprite("stun", 64, 64, 30)], [-420, 230, 0], active=False),
        node("Activator", [dict({"type": "MemoryCardsGameActivator", "MonsterRoot": "../MonsterRoot",
                                 "PlayerRoot": "../PlayerRoot", "charachterStun": "../Stun",
                                 "cardTemplate": "../Templates/Card",
                                 "layouts": ["../Templates/" + b[0] for b in BOARDS]}),
                            {"type": TUTORIAL[0], "Name": TUTORIAL[0], "NextTutorial": "Tutorial2"}],
             [0, 0, 0], [
                 node("Tutorial2", [{"type": TUTORIAL[1], "Name": TUTORIAL[1], "NextTutorial": "../Tutorial3"}]),
                 node("Tutorial3", [{"type": TUTORIAL[2], "Name": TUTORIAL[2], "NextTutorial": "../Tutorial4"}]),
                 node("Tutorial4", [{"type": TUTORIAL[3], "Name": TUTORIAL[3]}]),
                 node("TutorialGame", [{"type": TUTORIAL_GAME, "Name": TUTORIAL_GAME}])])]}


def monster_figure():
    return node("Grumbler_scene", [sprite("grumbler", 160, 160, 20)], [0, 0, 0])


def bundle():
    path = os.path.join(ROOT, "Bundles", "memorycards.bundle")
    entries = [("README.txt", "The demo memory-card battle, written by scripts/make_memorycards.py.\n"),
               ("MemoryCardsGame_scene.json", json.dumps(battle_scene(), indent=1) + "\n"),
               ("Grumbler_scene.json", json.dumps(monster_figure(), indent=1) + "\n")]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text)


def level_scene():
    return {"name": "MemoryCards", "objects": [
        {"name": "MemoryCardsSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "MemoryCardsCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.16, 0.2, 0.3, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 100}]}]},
        {"name": "MemoryCardsRoot", "components": [{"type": "MemoryCardsSceneLoader"}]}]}


def health_bar(name, x, colour_sprite, spark_colour):
    """The bar swells and throws sparks on every change (the window replays its clip and particles)."""
    pulse = {"type": "ClipAnimator", "clips": [
        {"name": "Pulse", "animatePosition": False, "animateScale": True, "keys": [
            {"time": 0, "scale": [1, 1, 1]}, {"time": 0.12, "scale": [1.12, 1.25, 1]},
            {"time": 0.3, "scale": [1, 1, 1]}]}]}
    sparks = node("Sparks", [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.3, "startLifetime": 0.5,
         "rateOverTime": 0, "burstCount": 14, "startSpeed": 120, "startSize": 14, "endSize": 3, "endAlpha": 0,
         "maxParticles": 60, "startColor": spark_colour},
        {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"}], [0, 0, -1])
    return node(name, [pulse], [x, 330, 0], [
        node("Back", [sprite("bar_back", 300, 28, 2, spriteType="Sliced")]),
        node("Bar", [sprite(colour_sprite, 296, 24, 3, spriteType="Filled", fillDirection="Horizontal")]),
        # White with a dark outline: it reads over the bar's colours and the board alike.
        node("Label", [pw.label(200, 30, 4, 24, color="#FFFFFFFF")]), sparks])


def battle_window():
    return node("MemoryCardsView", [
        {"type": "UIPanel", "depth": 2},
        {"type": "MemoryCardsView", "AnimatedShow": False, "AnimatedClose": False, "InputBlockNeeded": False,
         "ShowBackground": False, "ProcessBackButton": True,
         "playerHealth": "Player/Bar", "monsterHealth": "Monster/Bar", "playerHealthLabel": "Player/Label",
         "monsterHealthLabel": "Monster/Label", "playerImmortalEffect": "Shield", "explosion": "Explosion",
         "playerHealthAnimation": "Player", "monsterHealthAnimation": "Monster",
         "playerHealthParticles": "Player/Sparks", "monsterHealthParticles": "Monster/Sparks"}],
        None, [health_bar("Player", -300, "bar_player", [0.55, 1, 0.6, 1]),
               health_bar("Monster", 300, "bar_monster", [1, 0.5, 0.4, 1]),
               node("Shield", [sprite("shield", 120, 120, 5)], [-300, 230, 0], active=False),
               node("Explosion", [sprite("explosion", 160, 160, 6)], [0, 0, 0], active=False)], layer=UI_LAYER)


def failed_window():
    """Over a lost battle: the title, the retry button with its coin price, the amulet's button and a leave
    button; the framed body over a dimmed battle."""
    body = [
        pw.node("Back", [pw.sprite("Common", "window_back", 520, 360, 20, spriteType="Sliced")]),
        pw.text_node("Title", "ID_Text_BattleFailed_Title", 480, 50, 22, 34, (0, 120)),
        pw.button("TryAgain", 220, 70, 22, "ID_Text_BattleFailed_TryAgain", (-120, -60)),
        pw.button("Amulet", 220, 70, 22, "ID_Text_Item_Amulets_Noel", (120, -60)),
        pw.button("Exit", 48, 48, 22, None, (236, 156), ("Common", "button_close"), sliced=False)]
    # The retry's price under its label, with a coin beside it.
    retry = body[2]
    retry["children"][0]["position"] = [0, 12, 0]
    retry["children"] += [pw.node("Price", [pw.label(90, 28, 24, 24, "500")], position=(14, -16)),
                          pw.node("Coin", [pw.sprite("Common", "icon_coins", 26, 26, 24)], position=(-40, -16))]
    return node("BattleFailed", [
        {"type": "UIPanel", "depth": 20},
        {"type": "BattleFailedView", "priceLabel": "Body/TryAgain/Price", "useAmuletButton": "Body/Amulet",
         "tryAgainButton": "Body/TryAgain", "exitButton": "Body/Exit", "mainWindow": "Body"}], None, [
        node("Dim", [widget("UISprite", 1820, 1024, 19, atlas="Common", sprite="white", color="#00000080")]),
        node("Body", [widget("UIWidget", 520, 360, 20)], [0, 0, 0], body)], layer=UI_LAYER)


def main_panel():
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        return copy.deepcopy(json.load(f))


def tool_button(path, icon):
    button = tool_button_like_magnet(path, icon, ATLAS)
    if path == SHOW_ALL:
        # The show-all tool counts its seconds down over the icon.
        button["children"].append(node("Cooldown", [widget("UILabel", 60, 50, 9, fontSize=40, text="")], [0, 0, 0],
                                       active=False, layer=UI_LAYER))
    return button


def tutorial_message():
    """The message of the first three steps: below the board and blocking nothing, so the cards take taps."""
    with open(os.path.join(ROOT, "GUI", "Tutorial", "Messages", "BingoTargetTutorialMessageWindow.json"),
              encoding="utf-8") as f:
        window = json.load(f)
    window["name"] = TUTORIAL_MESSAGE
    body = window["children"][0]
    body["position"] = [0, -420, 0]
    body["components"][0].update({"width": 640, "height": 110})
    body["children"][0]["components"][0].update({"width": 600, "height": 90})
    body["children"][0]["position"] = [0, 0, 0]
    return window


# ---- data and texts

TEXTS = [
    ("ID_Text_MessageDoYouReallyExitFromRoullete", "Leave the battle? The monster stays on the map.",
     "要离开战斗吗？怪物会留在地图上。"),
    ("ID_Text_BattleFailed_Title", "You were beaten!", "你被打败了！"),
    ("ID_Text_BattleFailed_TryAgain", "Try again", "再试一次"),
    ("ID_Text_Item_MemoryCardsTools_OpenPairHint", "Twin Finder", "双生探寻"),
    ("ID_Text_Item_MemoryCardsTools_ShowAllHint", "All-Seeing Glance", "全知一瞥"),
    ("ID_Text_Item_Amulets_Noel", "Noel Charm", "圣诞护符"),
    ("ID_Text_Tutorial.TargetTutorialMemoryCards1Message", "Find the pairs to beat the monster! Tap a card to turn it over.",
     "找出成对的卡片来打败怪物！点击一张卡片把它翻过来。"),
    ("ID_Text_Tutorial.TargetTutorialMemoryCards2Message", "Now tap the card with the same picture.",
     "现在点击图案相同的那张卡片。"),
    ("ID_Text_Tutorial.TargetTutorialMemoryCards3Message", "Every pair hurts the monster. Tap another card.",
     "每找到一对都会伤到怪物。再点一张卡片。"),
    ("ID_Text_Tutorial.TargetTutorialMemoryCards4Message",
     "Two different pictures cost you health. Remember where each picture lies! Tap anywhere to fight on.",
     "两张图案不同的卡片会让你掉血。记住每个图案的位置！点击任意处继续战斗。"),
]


def stages():
    """The four steps' stages, each with its message, and the battle's own stage, which has none."""
    out = []
    for k, name in enumerate(TUTORIAL):
        out.append((name, {"$type": "TutorialStageModel, Quillmere", "name": name, "Complete": False, "Children": [],
                           "UseMessageWindow": True,
                           "MessageWindow": "BaseTargetTutorialMessageWithButton" if k == 3 else TUTORIAL_MESSAGE,
                           "MessageID": "ID_Text_Tutorial.%sMessage" % name, "nestedData": {}}))
    out.append((TUTORIAL_GAME, {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_GAME, "Complete": False,
                                "Children": [], "nestedData": {}}))
    return out


def amulet():
    return {"$type": "FlagAmuletModel, Quillmere", "name": "Noel", "Price": 3, "PriceResource": 2,
            "LifeTime": 600, "Action": 6, "nestedData": {}}


def put_child_after(text, group, after, key, node):
    """`node` as the child `key` of the top-level group, replaced where it stands, else right after `after`."""
    at, pad = child_list(text, group, 4)
    end = text.index("\n      }\n    }", at)
    if re.search(r'\n        "%s": \{' % re.escape(key), text[at:end]):
        return put_first_child(text, group, key, node)
    prev = re.compile(r'        "%s": \{\n.*?\n        \}(?=,?\n)' % re.escape(after), re.S).search(text, at, end)
    if not prev:
        return put_last_child(text, group, key, node)
    return text[:prev.end()] + ",\n" + child_block(key, node, pad) + text[prev.end():]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    settings = {"$type": "MiniGames.MemoryCards.MemoryCardsGameSettings, Quillmere", "name": "MemoryCardsSettings",
                "nestedData": {}, "TutorialLayout": TUTORIAL_BOARD,
                "Levels": [{"MonsterKillsCount": k, "Layouts": names} for k, names in LEVELS]}

    def tool(name, price, icon):
        return {"$type": "ItemModel, Quillmere", "name": name, "Type": 0, "Price": price, "PriceResource": 1,
                "SpriteCollectionName": ATLAS, "SpriteName": icon, "NeededLevel": 1, "nestedData": {}}
    tools = {"name": "MemoryCardsTools", "nestedData": {"OpenPairHint": tool("OpenPairHint", 30, "tool_pair"),
                                                        "ShowAllHint": tool("ShowAllHint", 40, "tool_all")}}
    text = put_first_child(text, "Settings", "MemoryCardsSettings", settings)
    text = put_last_child(text, "Items", "MemoryCardsTools", tools)
    text = put_last_child(text, "Amulets", "Noel", amulet(), indent=8)  # in "Items"
    # After the other mini-games' stages and before the town's: the last stage, which says whether the whole
    # tutorial is done, and the first open one stay what they were.
    after = "TargetTutorialPuzzle1"
    for key, stage in stages():
        text = put_child_after(text, "Tutorials", after, key, stage)
        after = key
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    atlas()
    bundle()
    write_json(os.path.join(ROOT, "Scenes", "MemoryCards.json"), level_scene())
    gui = os.path.join(ROOT, *GUI.split("/"))
    write_json(os.path.join(gui, "MemoryCardsView.json"), battle_window())
    write_json(os.path.join(gui, "BattleFailed.json"), failed_window())
    write_json(os.path.join(gui, "MainPanel.json"), main_panel())
    write_json(os.path.join(ROOT, "GUI", "Tutorial", "Messages", TUTORIAL_MESSAGE + ".json"), tutorial_message())
    for path, icon in ((OPEN_PAIR, "tool_pair"), (SHOW_ALL, "tool_all")):
        write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", path + ".json"), tool_button(path, icon))
    write_block("Memory-card battle texts", "make_memorycards.py", TEXTS, "ID_Style_Default")
    static_data()
    add_effect_sounds(("Appearance", "Disappearance", "TurnOver", "TurnOverBack", "True", "Error", "Defeat"))


if __name__ == "__main__":
    main()
