#!/usr/bin/env python3
"""Writes the demo words game: the tile sheet "WordsUI" (five tile backgrounds, their five complete looks, the
frame, the glow and the backdrop), the word lists "MiniGames/Words/words_en" and "words_zh", the scene
"Scenes/Words" with the activator and its row and tile templates, the in-game panel
"GUI/MiniGames/Words/MainPanel", the two tools' buttons and items, the settings node "Settings.WordsSettings",
the location "Locations.ReadingRoom" in a town sector, the tutorial stage, the four effects and the texts in
English and Chinese. Standard library only. Run from anywhere: scripts/make_words.py (then commit what it
wrote)."""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import (  # noqa: E402
    add_effect_sounds, put_first_child, put_in_sector, put_in_start_inventory, put_last_child, tool_button_like_magnet,
    write_collection)
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
LOCATION = "ReadingRoom"
SECTOR = "Fairground"
TUTORIAL_STAGE = "TargetTutorialWordsGame"
GUID = "5d2e91a7-"
TILE = 72  # pixels of a tile; a slot is 76 units wide

# Level rows by mastery stars: rows to solve and their inclusive word lengths.
# The first row is for 0 stars; a new location stands at 1 star in the shipped mastery levels.
LEVELS = [(3, 3, 4), (3, 3, 4), (4, 4, 5), (4, 4, 5), (5, 4, 5)]

# Common words of three to five letters, our own pick.
WORDS_EN = """
ACT ADD AGE AIR ALL ANT ARM ART ASK BAG BAT BED BEE BIG BOX BOY BUS CAP CAR CAT COW CUP DAY DOG DOT EAR
EAT EGG END EYE FAN FIG FIX FLY FOX FUN GAS HAT HEN HOT ICE INK JAM JAR KEY KID LEG LID MAP MIX MUD NET
NUT OAK OWL PAN PEN PET PIG POT RAT RED RUN SAW SEA SKY SUN TAP TEA TEN TOP TOY VAN WAX WEB WIN YES ZIP
ARTS BAKE BELL BIRD BLUE BOAT BOOK CAKE CALM CAMP COAT COLD CORN DARK DEER DESK DOOR DUCK EAST FARM FISH
FLAG FROG GATE GIFT GOLD HAND HILL HOME HOPE KING KITE LAKE LAMP LEAF LION MILK MOON NEST NOTE PARK PEAR
RAIN RATS ROAD ROSE SAND SHIP SNOW SOUP STAR TART TIDE TREE WIND WOLF WORD YARN
APPLE BEACH BREAD BRICK CHAIR CLOUD CROWN DREAM EARTH FEAST FIELD FLAME GLASS GRAPE HEART HONEY HOUSE
LEMON LIGHT MAPLE MUSIC NIGHT OCEAN PAINT PIANO PLANT QUILT RIVER ROBIN SHELL SMILE STONE STORM SUGAR
TABLE TIGER TOAST TRAIN WATER WHALE
""".split()

# Words of three or four characters.
WORDS_ZH = """
图书馆 博物馆 电影院 动物园 火车站 飞机场 向日葵 蒲公英 巧克力 冰淇淋 圣诞节 星期天 大熊猫 长颈鹿 金鱼缸 望远镜
自行车 救护车 消防车 热气球 太阳花 月亮船 小松鼠 萤火虫 蝴蝶结 万花筒 棒棒糖 小书包
一心一意 五颜六色 春暖花开 风和日丽 山清水秀 鸟语花香 百花齐放 万紫千红 四面八方 千言万语
画龙点睛 守株待兔 井底之蛙 亡羊补牢 对牛弹琴 愚公移山 狐假虎威 半途而废 自言自语 兴高采烈
""".split()

TEXTS = [("ID_Text_Locations." + LOCATION, "Reading Room", "阅览室"),
         ("ID_Text_Item_WordsTools_TwoLetters", "Two letters", "两个字母"),
         ("ID_Text_Item_WordsTools_CompleteWord", "Whole word", "整个单词")]


# ---- art


def tile_page():
    """Five tile colours and their complete looks, the selection frame, the hint glow and the backdrop."""
    c = Canvas(TILE * 6, TILE * 2)
    plain = ["d9b98a", "c9a676", "e0c496", "d2ae7c", "cfb088"]
    done = ["8fc46a", "7fb85e", "9ccc76", "86be64", "94c870"]
    sprites = []
    for i in range(5):
        x = i * TILE
        c.round_rect(x + 2, 2, x + TILE - 2, TILE - 2, 10, hexrgb("6a4a2a"))
        c.round_rect(x + 5, 5, x + TILE - 5, TILE - 5, 8, hexrgb(plain[i]))
        c.round_rect(x + 2, TILE + 2, x + TILE - 2, 2 * TILE - 2, 10, hexrgb("3a6a2a"))
        c.round_rect(x + 5, TILE + 5, x + TILE - 5, 2 * TILE - 5, 8, hexrgb(done[i]))
        sprites.append({"name": "letter_%d" % i, "material": 0, "x": x, "y": 0, "width": TILE, "height": TILE})
        sprites.append({"name": "letter_complete_%d" % i, "material": 0, "x": x, "y": TILE, "width": TILE,
                        "height": TILE})
    x = 5 * TILE
    c.round_rect(x + 1, 1, x + TILE - 1, TILE - 1, 12, hexrgb("ffd84a"))
    c.round_rect(x + 6, 6, x + TILE - 6, TILE - 6, 8, hexrgb("000000"), 0.0)
    for y in range(6, TILE - 6):
        for xx in range(x + 6, x + TILE - 6):
            c.px[y][xx] = (0.0, 0.0, 0.0, 0.0)
    for y in range(TILE, 2 * TILE):
        for xx in range(x, x + TILE):
            dx, dy = (xx - x - TILE / 2) / (TILE / 2), (y - TILE - TILE / 2) / (TILE / 2)
            a = max(0.0, 1 - (dx * dx + dy * dy)) ** 1.2
            c.px[y][xx] = hexrgb("fff2a0") + (a,)
    sprites.append({"name": "frame", "material": 0, "x": x, "y": 0, "width": TILE, "height": TILE})
    sprites.append({"name": "glow", "material": 0, "x": x, "y": TILE, "width": TILE, "height": TILE})
    return c, sprites


def backdrop_page():
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            v = 0.42 + 0.05 * ((x // 16 + y // 16) % 2)
            c.px[y][x] = (v * 0.9, v * 0.7, v * 0.5, 1.0)
    c.round_rect(0, 0, 64, 64, 10, hexrgb("4a3422"), 0.0)
    return c, [{"name": "backdrop", "material": 0, "x": 0, "y": 0, "width": 64, "height": 64}]


# ---- templates


def tile_template():
    return {"name": "Letter", "components": [
        {"type": "AtlasSprite", "collection": "WordsUI", "spriteName": "letter_0"},
        {"type": "BoxCollider", "size": [TILE, TILE, 1]},
        {"type": "InputSink"},
        {"type": "DragAndDropController", "zOffset": -10, "moveY": False, "restrictMovePosition": True},
        {"type": "Letter", "textMesh": "Text", "selectionSprite": "Frame", "hintSprite": "Glow",
         "completedTextColor": [1, 1, 0.92, 1]}],
        "children": [
            {"name": "Glow", "position": [0, 0, 1], "active": False, "components": [
                {"type": "AtlasSprite", "collection": "WordsUI", "spriteName": "glow", "color": [1, 1, 1, 0]}]},
            {"name": "Frame", "position": [0, 0, -1], "components": [
                {"type": "AtlasSprite", "collection": "WordsUI", "spriteName": "frame", "color": [1, 1, 1, 0]}]},
            # One unit of a text mesh is its character height.
            {"name": "Text", "position": [0, 5, -2], "scale": [42, 42, 1], "components": [
                {"type": "TextMesh", "text": "", "color": [0.25, 0.15, 0.08, 1]}]}]}


def scene():
    return {"name": "Words", "objects": [
        {"name": "WordsSceneRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "WordsCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 384, "clearFlags": 2,
                             "backgroundColor": [0.24, 0.16, 0.1, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                             "farClipPlane": 100}]},
            {"name": "Background", "position": [0, 0, 40],
             "components": [{"type": "MiniGameBackground", "ContentSize": [1024, 768]}], "children": [
                 {"name": "Backdrop", "components": [
                     {"type": "AtlasTiledSprite", "collection": "WordsBackdrop", "spriteName": "backdrop",
                      "dimensions": [1024, 768]}]}]},
            {"name": "WordsActivator", "position": [-72, 20, 0], "components": [
                {"type": "WordsGameActivator", "wordTemplate": "WordTemplate", "background": "Board",
                 "backgroundShadow": "BoardShadow"}], "children": [
                {"name": "BoardShadow", "position": [-26, -10, 31], "scale": [10.5, 6.5, 1], "components": [
                    {"type": "AtlasSprite", "collection": "WordsBackdrop", "spriteName": "backdrop",
                     "color": [0, 0, 0, 0.35]}]},
                {"name": "Board", "position": [-38, 0, 30], "scale": [10.5, 6.5, 1], "components": [
                    {"type": "AtlasSprite", "collection": "WordsBackdrop", "spriteName": "backdrop"}]},
                {"name": "WordTemplate", "components": [{"type": "Word", "letterTemplate": "Letter"}],
                 "children": [tile_template()]}]}]}]}


def main_panel():
    """The hidden-object panel with the words game's first-time message."""
    with open(os.path.join(ROOT, "GUI", "HO", "MainPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f))
    panel["components"].append({"type": "TargetTutorialWordsGame", "Name": TUTORIAL_STAGE})
    return panel


def word_list(words):
    return "\n".join(words) + "\n"


# ---- data


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    settings = {
        "$type": "MiniGames.Word.WordsGameSettings, Quillmere", "name": "WordsSettings", "nestedData": {},
        "scorePerLetter": 10, "bonusTime": 1.5, "showHintTime": 8.0,
        "Settings": [{"WordsCount": n, "MinLetters": lo, "MaxLetters": hi} for n, lo, hi in LEVELS]}

    def item(name, sprite, price):
        return {"$type": "ItemModel, Quillmere", "name": name, "Type": 0, "Price": price, "PriceResource": 1,
                "SpriteCollectionName": "HOTools", "SpriteName": sprite, "NeededLevel": 1, "nestedData": {}}

    tools = {"name": "WordsTools", "nestedData": {"TwoLetters": item("TwoLetters", "magnet", 25),
                                                  "CompleteWord": item("CompleteWord", "pendant", 40)}}
    location = {
        "$type": "LocationModel, Quillmere", "name": LOCATION, "neededLevel": 1, "NeededEnergyPortion": 0.1,
        "GameType": 0, "MiniGameType": 2, "IgnoreHOItemsSettings": True, "nestedData": {},
        "timeModeValues": {"1": 240.0, "2": 210.0, "3": 180.0, "4": 160.0, "5": 140.0},
        "LocationLevels": {"LocLevels": [
            {"Level": lv, "SlotsCount": 0, "Experience": 15 + 10 * lv, "Coins": 30 + 15 * lv} for lv in range(0, 6)]}}
    stage = {"$type": "TutorialStageModel, Quillmere", "name": TUTORIAL_STAGE, "Complete": False, "Children": [],
             "nestedData": {}}
    for group, key, node in (("Settings", "WordsSettings", settings), ("Locations", LOCATION, location),
                             ("Tutorials", TUTORIAL_STAGE, stage)):
        text = put_first_child(text, group, key, node)
    # The shop lists the item groups in data order: the words tools come after the others.
    text = put_last_child(text, "Items", "WordsTools", tools)
    # Two of each tool in the start inventory, so a new player's first play can try them.
    text = put_in_start_inventory(text, ["Items.WordsTools." + name for name in ("TwoLetters", "CompleteWord")])
    text = put_in_sector(text, SECTOR, LOCATION)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def audio_manager():
    """The words game's four effects in the "Effects" group (their sounds come from scripts/make_audio.py)."""
    add_effect_sounds(("SelectWord", "DropToNewPlace", "SwapLetters", "WordFinded"))


def main():
    canvas, sprites = tile_page()
    write_collection("WordsUI", canvas, sprites, GUID)
    canvas, sprites = backdrop_page()
    write_collection("WordsBackdrop", canvas, sprites, GUID)
    write_table()
    folder = os.path.join(ROOT, "MiniGames", "Words")
    os.makedirs(folder, exist_ok=True)
    for code, words in (("en", WORDS_EN), ("zh", WORDS_ZH)):
        with open(os.path.join(folder, "words_%s.txt" % code), "w", encoding="utf-8", newline="") as f:
            f.write(word_list(words))
    write_json(os.path.join(ROOT, "Scenes", "Words.json"), scene())
    write_json(os.path.join(ROOT, "GUI", "MiniGames", "Words", "MainPanel.json"), main_panel())
    for path, sprite in (("Items.WordsTools.TwoLetters", "magnet"), ("Items.WordsTools.CompleteWord", "pendant")):
        write_json(os.path.join(ROOT, "GUI", "HO", "Hint", "GuiHint", path + ".json"), tool_button_like_magnet(path, sprite))
    write_block("Words texts", "make_words.py", TEXTS, "ID_Style_Default")
    static_data()
    audio_manager()


if __name__ == "__main__":
    main()
