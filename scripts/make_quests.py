#!/usr/bin/env python3
"""The demo's quest chain around the Greenhouse, the quest window's template and their texts in English and
Chinese.

A start task puts a seed packet into the Greenhouse as a prioritised reward and a find-item condition wants it;
once found, the follow-up quest announces itself (its window opens as it starts) and wants the watering can the
Greenhouse then yields; a timed quest beside them asks for herbal tea within a day. The quest records are added
to (or replaced in) CGS/StaticQuestData.txt after the hand-made ones; the items and the chain go into
CGS/StaticWorldData.json; the rest of both files is kept as it is. The icons are drawn by make_art.py."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ICONS = "GUI_QuestsIcons"


def add_item(path, count):
    return {"$type": "AddItemTask, Quillmere", "Destination": "Locations.Greenhouse",
            "InvItem": {"ItemName": path, "Count": count, "Percentage": 1.0}}


def find(path, count):
    return {"$type": "FindItemCondition, Quillmere", "ItemToFind": {"ItemName": path, "Count": count}}


QUESTS = [
    ("GreenhouseSeeds", {"Parents": ["Root"], "SpriteName": "seeds", "CoinsReward": 40, "ExperienceReward": 20,
                         "StartTasks": [add_item("Items.Keys.SeedPacket", 1)],
                         "CompleteConditions": [find("Items.Keys.SeedPacket", 1)]}),
    ("GreenhouseBloom", {"Parents": ["GreenhouseSeeds"], "SpriteName": "bloom", "ShowWindowOnActivation": True,
                         "CoinsReward": 60, "ExperienceReward": 30,
                         "StartTasks": [add_item("Items.Keys.WateringCan", 1)],
                         "CompleteConditions": [find("Items.Keys.WateringCan", 1)]}),
    ("GreenhouseTea", {"Parents": ["Root"], "SpriteName": "teapot", "Lifetime": 24, "CoinsReward": 80,
                       "CompleteConditions": [find("Items.Energetic.HerbalTea", 5)]}),
]

ITEMS = {"SeedPacket": "seed_packet", "WateringCan": "watering_can"}

CHAIN = {"$type": "QuestsChainModel, Quillmere", "name": "GreenhouseStory", "IsInDiary": True,
         "QuestsNames": [q[0] for q in QUESTS], "SpriteCollectionName": ICONS, "SpriteName": "bloom",
         "ItemReward": {"ItemName": "Items.HOTools.Magnet", "Count": 1}, "nestedData": {}}

TEXTS = [
    ("ID_Text_GreenhouseSeeds_StartText", "Somewhere in the Greenhouse lies a packet of seeds. Find it!",
     "温室里藏着一包种子。把它找出来！"),
    ("ID_Text_GreenhouseSeeds_EndText", "The seeds are found. Time to plant them.", "种子找到了，该种下它们了。"),
    ("ID_Text_GreenhouseBloom_StartText", "The seeds need water. Find the watering can in the Greenhouse.",
     "种子需要浇水。在温室里找到洒水壶。"),
    ("ID_Text_GreenhouseBloom_EndText", "Watered and warm, the first buds open.", "浇过水又暖和，第一批花苞开了。"),
    ("ID_Text_GreenhouseTea_StartText", "Gather five herbal teas before the day is out.",
     "在今天结束前收集五份花草茶。"),
    ("ID_Text_GreenhouseTea_EndText", "The teapot is full, just in time.", "茶壶满了，正好赶上。"),
    ("ID_Text_Items.Keys.SeedPacket", "Seed packet", "种子包"),
    ("ID_Text_Items.Keys.SeedPacket.Description", "Seeds for the Greenhouse beds.", "温室苗床用的种子。"),
    ("ID_Text_Items.Keys.WateringCan", "Watering can", "洒水壶"),
    ("ID_Text_Items.Keys.WateringCan.Description", "For the Greenhouse's thirsty seedlings.", "给温室里口渴的幼苗用。"),
    ("ID_Text_QuestsChains.GreenhouseStory", "The Greenhouse in bloom", "花开温室"),
    ("ID_Text_QuestWindowClose", "Close", "关闭"),
    # The hand-made quests of the harbour.
    ("ID_Text_ArriveAtHarbour_StartText", "The Harbour hides a brass key. Find it to open the Lighthouse.",
     "港口藏着一把黄铜钥匙。找到它，打开灯塔。"),
    ("ID_Text_ArriveAtHarbour_EndText", "The brass key is yours: the Lighthouse is open.", "黄铜钥匙到手了：灯塔开放了。"),
    ("ID_Text_LanternsLit_StartText", "Save up coins to light the harbour lanterns.", "攒些金币，点亮港口的灯笼。"),
    ("ID_Text_LanternsLit_EndText", "The lanterns glow along the quay.", "码头上的灯笼亮起来了。"),
    ("ID_Text_HarbourBargain_StartText", "A bargain at the harbour market, for a short while only.",
     "港口集市的特价，只限一小段时间。"),
    ("ID_Text_HarbourBargain_EndText", "A fine bargain it was.", "真是划算的买卖。"),
    ("ID_Text_TeaInvitation_StartText", "Bring two herbal teas to the tea party.", "带两份花草茶去茶会。"),
    ("ID_Text_TeaInvitation_EndText", "The tea party can begin.", "茶会可以开始了。"),
]


def quest_data():
    path = os.path.join(ROOT, "CGS", "StaticQuestData.txt")
    with open(path, encoding="utf-8", newline="") as f:
        records = [r for r in f.read().split("\r\n") if r]
    ours = {name for name, _ in QUESTS}
    records = [r for r in records if r.split("@", 1)[0] not in ours]
    for name, body in QUESTS:
        text = json.dumps(dict({"name": name}, **body), ensure_ascii=False, separators=(",", ":"))
        assert "@" not in text and "\r\n" not in text, name
        records.append(name + "@" + text)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(r + "\r\n" for r in records))


def indented(name, value, depth):
    """The member as json.dump(indent=2) writes it at that depth, without a trailing comma."""
    text = json.dumps({name: value}, indent=2, ensure_ascii=False)[2:-2]
    return "\n".join(" " * (2 * depth - 2) + line for line in text.split("\n"))


def put_node(content, group_head, name, value, depth):
    """Replaces or adds the node `name` first in the group whose opening lines are `group_head`."""
    pad = " " * (2 * depth)
    content = re.sub(r'\n%s"%s": \{\n.*?\n%s\},?(?=\n)' % (pad, name, pad), "", content, flags=re.S)
    assert group_head in content, group_head
    head_end = content.index(group_head) + len(group_head)
    rest = content[head_end:]
    comma = "," if not rest.lstrip().startswith("}") else ""
    return content[:head_end] + "\n" + indented(name, value, depth) + comma + rest


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    keys = '\n        "Keys": {\n          "name": "Keys",\n          "nestedData": {'
    for name, sprite in ITEMS.items():
        item = {"$type": "ItemModel, Quillmere", "name": name, "Type": 2, "Price": 0, "PriceResource": 0,
                "AskItem": True, "SpriteCollectionName": ICONS, "SpriteName": sprite, "nestedData": {}}
        content = put_node(content, keys, name, item, 6)
    chains = '\n    "QuestsChains": {\n      "name": "QuestsChains",\n      "nestedData": {'
    content = put_node(content, chains, CHAIN["name"], CHAIN, 4)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def quest_window():
    def label(size, w, h, depth):
        return {"type": "UILabel", "width": w, "height": h, "depth": depth, "fontSize": size, "text": "",
                "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]}
    window = {"name": "QuestWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "QMViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Ok"}],
        "children": [
            {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                             "spriteType": "Sliced", "width": 580, "height": 340, "depth": 0}]},
            {"name": "Body", "components": [{"type": "UIWidget", "width": 540, "height": 300, "depth": 1}],
             "children": [
                 {"name": "Title", "position": [0, 30, 0], "components": [label(26, 510, 160, 2)]},
                 {"name": "Ok", "position": [0, -105, 0], "components": [
                     {"type": "UISprite", "atlas": "Common", "sprite": "button_green", "spriteType": "Sliced",
                      "width": 160, "height": 56, "depth": 3},
                     {"type": "UIButton"}, {"type": "BoxCollider", "size": [160, 56, 1]},
                     {"type": "ButtonAnimation"}],
                  "children": [{"name": "Label", "components": [
                      label(24, 140, 40, 4), {"type": "GUILocalization", "ID": "ID_Text_QuestWindowClose"}]}]}]}]}
    path = os.path.join(ROOT, "GUI", "Quests", "QuestWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, ensure_ascii=False)


def localisation():
    texts_block.write_block("Quests", "make_quests.py", TEXTS, "ID_Style_Default")


def main():
    quest_data()
    static_data()
    quest_window()
    localisation()


if __name__ == "__main__":
    main()
