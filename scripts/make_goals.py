#!/usr/bin/env python3
"""The goals' demo content, one function per part; the rest of the world data is kept as it is.
chest_event: the timed chest event's settings "Settings.HORedRewardSettings" (event item Acorn from level 3,
three chests costing 10, 25 and 50 acorns, buy lines of 5, 12 and 30 acorns for 10, 20 and 45 crystals, weekly
UTC periods from Monday to Monday through 2035), its chest packs in "Items.Others", the chest skeleton
Skeletons/SquirrelChest with "idle", "fly" and "open", the event and buy windows in GUI/Squirrel/, and their
English and Chinese texts."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_puzzle import put_last_child  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")

# ---- the timed chest event

ACORN = "Items.Others.Acorn"
# name, cost in acorns, sprite, contents
CHESTS = (("AcornChestSmall", 10, "bag", [("Items.Resources.Coins", 150), ("Items.HOTools.LightBulb", 1)]),
          ("AcornChestMedium", 25, "bag", [("Items.Resources.Crystals", 10), ("Items.HOTools.Magnet", 2)]),
          ("AcornChestLarge", 50, "bag", [("Items.Resources.Crystals", 30), ("Items.HOTools.Hammer", 3)]))
BUY_LINES = ((5, 10), (12, 20), (30, 45))  # (acorns, crystals)
UNIX_EPOCH_MS = 62135596800000  # ms from 0001-01-01 to 1970-01-01
FIRST_MONDAY_UNIX_S = 1798416000  # 2026-12-28 00:00 UTC, a Monday
END_UNIX_S = 2082758400  # 2036-01-01 00:00 UTC
WEEK_S = 7 * 24 * 3600
PACK_TYPE = 16  # ItemModel::ItemType::Pack


def weekly_periods():
    out, start = [], FIRST_MONDAY_UNIX_S
    while start < END_UNIX_S:
        out.append({"Start": UNIX_EPOCH_MS + start * 1000, "End": UNIX_EPOCH_MS + (start + WEEK_S) * 1000})
        start += WEEK_S
    return out


def chest_world():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    world = json.loads(text)
    others = json.loads(json.dumps(world["nestedData"]["Items"]["nestedData"]["Others"]))
    for name, cost, sprite, contents in CHESTS:
        others["nestedData"][name] = {
            "$type": "ItemPackModel, Quillmere", "name": name, "Type": PACK_TYPE, "SpriteCollectionName": "InventoryButton",
            "SpriteName": sprite, "Price": cost, "PriceResource": 0, "ShouldBeDecomposed": True,
            "ItemsList": [{"ItemName": p, "Count": c} for p, c in contents], "nestedData": {}}
    text = put_last_child(text, "Items", "Others", others)
    text = put_last_child(text, "Settings", "HORedRewardSettings", {
        "$type": "HORedRewardSettings, Quillmere", "name": "HORedRewardSettings", "nestedData": {}, "MinLevel": 3,
        "Item": {"ItemName": ACORN, "Count": 1},
        "Rewards": [{"ItemName": "Items.Others." + name, "Count": 1} for name, *_ in CHESTS],
        "Prices": [p for _, p in BUY_LINES], "Counts": [c for c, _ in BUY_LINES],
        "DateTimeIntervals": weekly_periods()})
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


def chest_skeleton():
    def keys(*pairs, kind="value"):
        return [dict({"time": t}, **({"value": v} if kind == "value" else {"x": v[0], "y": v[1]})) for t, v in pairs]

    data = {
        "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "y": 12}, {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow", "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                  {"name": "bag", "bone": "root", "attachment": "bag"},
                  {"name": "lid", "bone": "lid", "attachment": "lid"}],
        "skins": [{"name": "default", "attachments": [
            {"slot": "glow", "name": "glow", "type": "region", "sprite": "glow", "width": 48, "height": 48, "y": 0},
            {"slot": "bag", "name": "bag", "type": "region", "sprite": "bag", "width": 32, "height": 32, "y": 0},
            {"slot": "lid", "name": "lid", "type": "region", "sprite": "lid", "width": 32, "height": 16, "y": 0}]}],
        "animations": [
            {"name": "idle", "bones": [{"bone": "root", "scale": keys((0, (1, 1)), (1, (1.03, 0.97)), (2, (1, 1)),
                                                                  kind="xy")}]},
            {"name": "fly", "bones": [{"bone": "lid", "rotate": keys((0, 0), (0.25, -8), (0.5, 0))}]},
            {"name": "open", "slots": [{"slot": "glow", "color": [
                {"time": 0, "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                {"time": 0.5, "color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                {"time": 1, "color": {"r": 1, "g": 1, "b": 1, "a": 1}}]}],
             "bones": [{"bone": "lid", "rotate": keys((0, 0), (0.4, 40), (1, 35)),
                        "translate": keys((0, (0, 0)), (0.4, (5, 8)), (1, (4, 6)), kind="xy")}]}]}
    folder = os.path.join(ROOT, "Skeletons")
    with open(os.path.join(folder, "SquirrelChest.json"), "w", encoding="utf-8") as f:
        json.dump({"skeletonJson": "Skeletons/SquirrelChest.skeleton", "spriteCollection": "InventoryButton"}, f,
                  indent=1)
        f.write("\n")
    with open(os.path.join(folder, "SquirrelChest.skeleton.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


OUTLINE = {"outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [1, 1]}


def node(name, position, components, children=None, active=True):
    n = {"name": name, "position": list(position), "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(width, height, depth, size, text="", loc=None):
    out = [dict({"type": "UILabel", "width": width, "height": height, "depth": depth, "fontSize": size, "text": text},
                **OUTLINE)]
    if loc:
        out.append({"type": "GUILocalization", "ID": loc})
    return out


def sprite(atlas, name, width, height, depth, **extra):
    return dict({"type": "UISprite", "atlas": atlas, "sprite": name, "width": width, "height": height, "depth": depth},
                **extra)


def button(name, position, width, height, depth, text_id, atlas="Common", sprite_name="button_green"):
    return node(name, position, [sprite(atlas, sprite_name, width, height, depth), {"type": "UIButton"},
                                 {"type": "BoxCollider", "size": [width, height, 1]}, {"type": "ButtonAnimation"}],
                [node("Label", (0, 0, 0), label(width - 20, height - 20, depth + 2, 20, loc=text_id))])


def close_button(position):
    return node("Close", position, [sprite("Common", "button_close", 48, 48, 3), {"type": "UIButton"},
                                    {"type": "BoxCollider", "size": [48, 48, 1]}, {"type": "ButtonAnimation"}])


def window(name, controller, width, height, body):
    return {"name": name, "layer": 5, "components": [{"type": "UIPanel", "depth": 40}, controller], "children": [
        node("Back", (0, 0, 0), [sprite("Common", "window_back", width, height, 0, spriteType="Sliced")]),
        node("Body", (0, 0, 0), [{"type": "UIWidget", "width": width - 40, "height": height - 40, "depth": 1}],
             body)]}


def chest_line(i):
    x = (i - 1) * 200
    return node("Chest%d" % i, (x, 10, 0), [{"type": "UIWidget", "width": 180, "height": 260, "depth": 2},
                                            {"type": "SquirrelChestLine", "numLabel": "Count",
                                             "progressBar": "Bar", "openButton": "Open", "chest": "Chest"}], [
        node("Chest", (0, 50, 0), [{"type": "UISkeletonWidget", "skeletonDataAsset": "Skeletons/SquirrelChest",
                                    "startingAnimation": "idle", "startingLoop": True, "width": 120, "height": 120,
                                    "depth": 5}, {"type": "BoxCollider", "size": [120, 120, 1]}]),
        node("Bar", (0, -40, 0), [{"type": "UIWidget", "width": 150, "height": 22, "depth": 4},
                                  {"type": "UIProgressBar", "value": 0, "foreground": "Fill"}],
             [node("Fill", (-75, 0, 0), [sprite("Common", "button_green", 150, 22, 5, pivot="Left")])]),
        node("Count", (0, -40, 0), label(140, 26, 7, 20, "0/0")),
        button("Open", (0, -95, 0), 150, 50, 8, "ID_Text_SquirrelWindow_Open")])


def chest_windows():
    folder = os.path.join(ROOT, "GUI", "Squirrel")
    os.makedirs(folder, exist_ok=True)
    event = window("SquirrelWindow", {
        "type": "SquirrelViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
        "templateSquirrelChestLine": ["Body/Table/Chest%d" % i for i in range(len(CHESTS))], "table": "Body/Table",
        "timeLabel": "Body/Time", "topPanel": "Top", "inputBlocker": "Blocker", "findButton": "Body/Find"}, 680, 480, [
        node("Title", (0, 195, 0), label(460, 38, 2, 30, loc="ID_Text_SquirrelWindow_Title")),
        close_button((300, 210, 0)),
        node("Time", (0, 155, 0), label(300, 30, 2, 22)),
        node("Table", (0, 0, 0), [{"type": "UIWidget", "width": 600, "height": 280, "depth": 1}],
             [chest_line(i) for i in range(len(CHESTS))]),
        button("Find", (0, -190, 0), 200, 54, 10, "ID_Text_SquirrelWindow_Find")])
    event["children"] += [
        node("Top", (0, 0, 0), [{"type": "UIPanel", "depth": 60}]),
        node("Blocker", (0, 0, 0), [{"type": "UIWidget", "width": 4096, "height": 4096, "depth": 100},
                                     {"type": "BoxCollider", "size": [4096, 4096, 1]}], active=False)]
    buy_line = node("Line", (0, 80, 0), [{"type": "UIWidget", "width": 440, "height": 70, "depth": 2},
                                          {"type": "SquirrelBuyLine", "nutSprite": "Nut", "priceLabel": "Price",
                                           "buyButton": "Buy"}], [
        node("Nut", (-180, 0, 0), [sprite("Common", "badge", 48, 48, 4)]),
        node("Price", (-30, 0, 0), label(240, 30, 5, 22)),
        button("Buy", (160, 0, 0), 120, 50, 6, "ID_Text_SquirrelBuyWindow_Buy")])
    buy = window("SquirrelBuyWindow", {
        "type": "SquirrelBuyViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
        "templateBuyLine": "Body/Table/Line", "table": "Body/Table", "nutSprite": "Body/Nut",
        "findButton": "Body/Find"}, 560, 460, [
        node("Title", (0, 180, 0), label(420, 38, 2, 30, loc="ID_Text_SquirrelBuyWindow_Title")),
        close_button((250, 190, 0)),
        node("Nut", (0, 125, 0), [sprite("Common", "badge", 56, 56, 3)]),
        node("Table", (0, 60, 0), [{"type": "UIWidget", "width": 460, "height": 240, "depth": 1},
                                   {"type": "UITable", "columns": 1, "hideInactive": True, "padding": [0, 6]}],
             [buy_line]),
        button("Find", (0, -175, 0), 200, 54, 10, "ID_Text_SquirrelWindow_Find")])
    for name, data in (("SquirrelWindow", event), ("SquirrelBuyWindow", buy)):
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")


CHEST_TEXTS = [
    ("ID_Text_SquirrelWindow_Title", "Acorn chests", "橡果宝箱"),
    ("ID_Text_SquirrelWindow_Open", "Open", "打开"),
    ("ID_Text_SquirrelWindow_Find", "Find acorns", "寻找橡果"),
    ("ID_Text_SquirrelBuyWindow_Title", "More acorns", "更多橡果"),
    ("ID_Text_SquirrelBuyWindow_Price", "{0} acorns for {1}", "{0}个橡果：{1}"),
    ("ID_Text_SquirrelBuyWindow_Buy", "Buy", "购买"),
    ("ID_Text_Items.Others.AcornChestSmall", "Small acorn chest", "小橡果宝箱"),
    ("ID_Text_Items.Others.AcornChestMedium", "Acorn chest", "橡果宝箱"),
    ("ID_Text_Items.Others.AcornChestLarge", "Great acorn chest", "大橡果宝箱"),
]


def chest_pad():
    """The timed column's event pad: a tappable SquirrelPadItem whose label shows the time left."""
    path = os.path.join(ROOT, "GUI", "MainInterface", "MainInterfaceWindow.json")
    with open(path, encoding="utf-8") as f:
        window = json.load(f)

    def find(n, name):
        if n["name"] == name:
            return n
        for child in n.get("children", []):
            found = find(child, name)
            if found:
                return found
        return None

    event = find(window, "Event")
    event["position"] = [62, -315, 0]  # under the offers' three pads
    pad = next(c for c in event["children"] if c["name"] == "Pad")
    pad["components"] = [
        {"type": "UISprite", "atlas": "Common", "sprite": "badge", "width": 72, "height": 72, "depth": 3},
        {"type": "UIButton"}, {"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "ButtonAnimation"},
        {"type": "SquirrelPadItem", "timer": "Label"}]
    for child in pad["children"]:
        if child["name"] == "Label":
            child["position"] = [0, -44, 0]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def chest_event():
    chest_world()
    chest_pad()
    chest_skeleton()
    chest_windows()
    write_block("The timed chest event", "make_goals.py", CHEST_TEXTS, "ID_Style_Default")


def main():
    chest_event()


if __name__ == "__main__":
    main()
