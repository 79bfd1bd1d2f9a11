#!/usr/bin/env python3
"""Scratch-card content: the window "GUI/MiniGames/ScratchCard/ScratchCardView" (nine cells, background, tip,
fail message, close button), two cards under "Items.ScratchCards" and the window's texts. Run from anywhere;
it rewrites only what it owns."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_art import Sheet, hexrgb, vertical  # noqa: E402
from make_puzzle import put_first_child  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
CELL_W, CELL_H = 128, 64

TEXTS = [
    ("ID_Text_MessageExitScratchCard", "Leave this card? It will be lost.", "要离开这张刮刮卡吗？它将会作废。"),
    ("ID_Text_ScratchCardTip", "Scratch three cells: three alike win!", "刮开格子：三个相同即可获奖！"),
    ("ID_Text_ScratchCardFail", "No luck this time.", "这次没有中奖。"),
    ("ID_Text_MessageBox_OK", "OK", "确定"),
    ("ID_Text_MessageBox_Cancel", "Cancel", "取消"),
    ("ID_Text_Cheats_SlotReelsSpin", "Spin", "转动"),
]

# The first always wins (every prize at Percentage 1), the second never does (0).
CARDS = {
    "CoinCard": {"Skin": 1, "SpriteName": "ltr_scratch_coin", "Items": [
        {"ItemName": "Items.Resources.Coins", "Count": 150, "Percentage": 1.0},
        {"ItemName": "Items.Resources.Crystals", "Count": 5, "Percentage": 1.0},
        {"ItemName": "Items.HOTools.Magnet", "Count": 1, "Percentage": 1.0}]},
    "CrystalCard": {"Skin": 0, "SpriteName": "ltr_scratch_cristal", "Items": [
        {"ItemName": "Items.Resources.Crystals", "Count": 10, "Percentage": 0.0},
        {"ItemName": "Items.Resources.Coins", "Count": 300, "Percentage": 0.0},
        {"ItemName": "Items.HOTools.Magnet", "Count": 2, "Percentage": 0.0}]},
}


# The skins' colours: (name in the sprite names, top, bottom, accent).
SKINS = [("cristal", "5fb8f0", "2a5fa8", "bfe8ff"), ("coin", "f6cf4e", "b97a1c", "fff1b0"),
         ("energy", "7fd65a", "2f8a2a", "d8ffb8"), ("random", "c58cf0", "6a3aa8", "efd8ff"),
         ("emerald", "3fcf9a", "137a55", "b8ffe2"), ("ruby", "f06a7a", "a1223a", "ffd0d8"),
         ("silver", "d8dde4", "8a929e", "ffffff")]
CAPS = ("cristal", "coin", "energy", "random", "silver")


def background(top, bottom, accent):
    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 14, vertical(top, bottom, y, y + h))
        c.round_rect(x + 5, y + 5, x + w - 5, y + h - 5, 10, hexrgb(accent), 0.25)
    return draw


def cap(top, bottom, accent):
    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 8, vertical(top, bottom, y, y + h))
        for k in range(7):  # diagonal foil stripes
            x0 = x + 8 + k * 18
            c.polygon([(x0, y + h - 4), (x0 + 8, y + h - 4), (x0 + 24, y + 4), (x0 + 16, y + 4)], hexrgb(accent), 0.22)
        c.circle(x + w / 2, y + h / 2, 13, hexrgb(accent), 0.55)
        c.circle(x + w / 2, y + h / 2, 8, hexrgb(bottom), 0.6)
    return draw


def frame(fill, edge):
    def draw(c, x, y, w, h):
        c.round_rect(x, y, x + w, y + h, 10, hexrgb(edge))
        c.round_rect(x + 4, y + 4, x + w - 4, y + h - 4, 7, hexrgb(fill))
    return draw


def atlas():
    sheet = Sheet("ScratchCard", 512, 256)
    for name, top, bottom, accent in SKINS:
        sheet.add("ltr_b_" + name, 48, 48, background(top, bottom, accent), border=18)
    sheet.add("ltr_scratch_bg", 40, 40, frame("fff6e0", "8a6a3a"), border=14)
    sheet.add("ltr_scratch_bg2", 40, 40, frame("fff2a8", "e8a020"), border=14)
    for name, top, bottom, accent in SKINS:
        if name in CAPS:
            sheet.add("ltr_scratch_" + name, 128, 64, cap(top, bottom, accent))
    sheet.write()


def widget(kind, w, h, depth, **extra):
    return dict({"type": kind, "width": w, "height": h, "depth": depth}, **extra)


PARTICLES = "GUI/MiniGames/ScratchCard"
SPARK = "Particles/HiddenObject/spark"


def particles():
    """Gold dust at the finger while it scratches (more the more it erases), and a splash when a cell opens."""
    move = {"name": "MoveParticles", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": True, "duration": 1.0, "startLifetime": 0.5,
         "rateOverTime": 0, "rateOverDistance": 0.4, "startSpeed": 45, "startSize": 12, "endSize": 0.2,
         "endAlpha": 0, "startColor": [1, 0.86, 0.42, 1], "maxParticles": 200},
        {"type": "ParticleSystemRenderer", "texture": SPARK}]}
    splash = {"name": "SplashParticles", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.1, "startLifetime": 0.7,
         "rateOverTime": 0, "burstCount": 28, "startSpeed": 140, "startSize": 16, "endSize": 0.3, "endAlpha": 0,
         "startColor": [1, 0.93, 0.6, 1]},
        {"type": "ParticleSystemRenderer", "texture": SPARK}]}
    return move, splash


REEL_SYMBOLS = ["icon_coins", "icon_crystals", "icon_energy"]


def slot_reels_window():
    """The developer window of three slot reels and their spin button (group "Cheats")."""
    def reel(i):
        return {"name": "Reel%d" % i, "position": [(i - 1) * 130, 20, 0], "components": [
            {"type": "SlotRouletteItem", "MovedObject": "View/Grid", "TemplateSprite": "View/Symbol",
             "HowMuchObjectIsUsed": 11}],
            "children": [
                widget_node("Frame", "UISprite", 116, 116, 2, atlas="ScratchCard", sprite="ltr_scratch_bg",
                            spriteType="Sliced"),
                {"name": "View", "components": [{"type": "UIPanel", "depth": 41 + i, "clipping": "SoftClip",
                                                 "clipRegion": [0, 0, 104, 104], "clipSoftness": [0, 8]}],
                 "children": [{"name": "Grid", "components": [{"type": "UIGrid", "arrangement": "Vertical",
                                                               "cellWidth": 104, "cellHeight": 104}]},
                              {"name": "Symbol", "components": [
                                  widget("UISprite", 80, 80, 3, atlas="Common", sprite=REEL_SYMBOLS[0])]}]}]}
    spin = {"name": "Spin", "position": [0, -110, 0], "components": [
        widget("UISprite", 170, 54, 4, atlas="Common", sprite="button_green"), {"type": "UIButton"},
        {"type": "BoxCollider", "size": [170, 54, 1]}],
        "children": [{"name": "Label", "components": [
            widget("UILabel", 150, 30, 5, fontSize=24, outlineStyle="Outline8", outlineColor="#2B1A0CFF"),
            {"type": "GUILocalization", "ID": "ID_Text_Cheats_SlotReelsSpin"}]}]}
    return {"name": "SlotReels", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 40},
        {"type": "SlotReelsWindow", "back": "Back", "mainWindow": "Body", "reels": ["Body/Reel0", "Body/Reel1",
                                                                                 "Body/Reel2"],
         "spinButton": "Body/Spin", "symbols": REEL_SYMBOLS}],
        "children": [{"name": "Back", "components": [
            widget("UISprite", 480, 320, 0, atlas="Common", sprite="window_back", spriteType="Sliced")]},
            {"name": "Body", "components": [{"type": "UIWidget", "width": 460, "height": 300, "depth": 1}],
             "children": [reel(0), reel(1), reel(2), spin]}]}


def widget_node(name, kind, w, h, depth, **extra):
    return {"name": name, "components": [widget(kind, w, h, depth, **extra)]}


def cell(i):
    x, y = (i % 3 - 1) * (CELL_W + 16), (1 - i // 3) * (CELL_H + 16) - 10
    return {"name": "Cell%d" % i, "position": [x, y, 0], "components": [
        widget("UISprite", CELL_W + 8, CELL_H + 8, 2, atlas="ScratchCard", sprite="ltr_scratch_bg",
               spriteType="Sliced"),
        {"type": "BoxCollider", "size": [CELL_W, CELL_H, 1]},
        {"type": "MiniGames.ScratchCard.Cell", "Icon": "Icon", "Label": "Label", "Cap": "Mask/Cap", "mask": "Mask",
         "moveParticles": PARTICLES + "/MoveParticles", "splashParticles": PARTICLES + "/SplashParticles"}],
        "children": [
            {"name": "Icon", "components": [widget("UISprite", 56, 56, 3)]},
            {"name": "Label", "position": [36, -18, 0], "components": [
                widget("UILabel", 60, 24, 4, fontSize=20, outlineStyle="Outline8", outlineColor="#2B1A0CFF")]},
            {"name": "Mask", "components": [{"type": "UIPanel", "depth": 1, "clipping": "TextureMask",
                                             "clipRegion": [0, 0, CELL_W, CELL_H]}],
             "children": [{"name": "Cap", "components": [
                 widget("UISprite", CELL_W, CELL_H, 5, atlas="ScratchCard", sprite="ltr_scratch_coin")]}]}]}


def window():
    return {"name": "ScratchCardView", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 0},
        {"type": "ScratchCardView", "back": "Back", "mainWindow": "Body", "backgroundSprite": "Body/Background",
         "tip": "Body/Tip", "failMessage": "Body/Fail", "exitButton": "Body/ButtonClose", "brushSize": 16,
         "openDelay": 0.2, "CloseByTapOnBackground": False}],
        "children": [
            {"name": "Back", "components": [widget("UISprite", 640, 480, 0, atlas="Common", sprite="window_back",
                                                   spriteType="Sliced")]},
            # The card lies a little aslant on the window, as a ticket dropped on a table would.
            {"name": "Body", "rotation": [0, 0, 4], "components": [widget("UIWidget", 520, 400, 1)], "children": [
                {"name": "Background", "components": [widget("UISprite", 500, 360, 1, atlas="ScratchCard",
                                                              sprite="ltr_b_coin", spriteType="Sliced")]},
                {"name": "Tip", "position": [0, 150, 0], "components": [
                    widget("UILabel", 460, 30, 6, fontSize=22, outlineStyle="Outline8", outlineColor="#2B1A0CFF"),
                    {"type": "GUILocalization", "ID": "ID_Text_ScratchCardTip"}]},
                {"name": "Fail", "position": [0, -150, 0], "components": [
                    widget("UILabel", 460, 30, 6, fontSize=24, outlineStyle="Outline8", outlineColor="#2B1A0CFF"),
                    {"type": "GUILocalization", "ID": "ID_Text_ScratchCardFail"}]},
                {"name": "ButtonClose", "position": [240, 180, 0], "components": [
                    widget("UISprite", 64, 64, 7, atlas="Common", sprite="button_close"), {"type": "UIButton"},
                    {"type": "BoxCollider", "size": [64, 64, 1]}]}] + [cell(i) for i in range(9)]}]}


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    cards = {"name": "ScratchCards", "nestedData": {
        name: dict({"$type": "ScratchCardItemModel, Quillmere", "name": name, "Type": 20, "Usable": True,
                    "SpriteCollectionName": "GUI_Items", "Price": 50, "PriceResource": 2, "nestedData": {}},
                   **card) for name, card in CARDS.items()}}
    text = put_first_child(text, "Items", "ScratchCards", cards)
    # Two winning cards in the start inventory, so a new player (and the host's --use-item run) has one to use.
    head = '"$type": "InventoryModel, Quillmere",\n          "name": "Inventory",\n          "InventoryItems": {\n'
    at = text.index(head) + len(head)
    if '"Items.ScratchCards.CoinCard": {' not in text[at:at + 4000]:
        entry = ('            "Items.ScratchCards.CoinCard": {\n              "ItemName": "Items.ScratchCards.CoinCard",\n'
                 '              "Count": 2\n            },\n')
        text = text[:at] + entry + text[at:]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    out = os.path.join(ROOT, "GUI", "MiniGames", "ScratchCard")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "ScratchCardView.json"), "w", encoding="utf-8") as f:
        json.dump(window(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    cheats = os.path.join(ROOT, "GUI", "Cheats")
    os.makedirs(cheats, exist_ok=True)
    with open(os.path.join(cheats, "SlotReels.json"), "w", encoding="utf-8") as f:
        json.dump(slot_reels_window(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    for tpl in particles():
        with open(os.path.join(out, tpl["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(tpl, f, indent=1, ensure_ascii=False)
            f.write("\n")
    atlas()
    static_data()
    texts_block.write_block("Scratch-card texts", "make_scratchcards.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
