#!/usr/bin/env python3
"""The player's house and the town's miracle in the static world data: the house location, two rooms with their
decoration slots (one nested) and decorations priced in coupons, one miracle of two levels with its build
parts, and their English and Chinese texts. Pictures reuse sprites drawn by make_art.py. Run again after
make_town.py; the rest of the world data is kept as it is."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_flow import put_last_child  # noqa: E402
from make_puzzle import put_first_child  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")
HOUSE = "PlayerHouse"
MIRACLE = "StoneBell"
PARTS = (("BellBronze", "TravelChest", 2), ("BellRope", "BrassKey", 1))  # build parts: name, sprite, count
UPGRADE_PART = ("BellHammer", "SpareKey", 1)
COUPONS = 5  # ItemModel::PriceType::Coupons
DECOR_TYPE = 19
PART_TYPE = 17  # ItemModel::ItemType::MiraclesRequirement


def decoration(name, sprite, price, points):
    return {"$type": "PlayerRoomItemModel, Quillmere", "name": name, "Type": DECOR_TYPE, "Price": price,
            "PriceResource": COUPONS, "SpriteCollectionName": "GUI_Items", "SpriteName": sprite,
            "RatingPoints": points, "nestedData": {}}


def slot(name, items, price, first_active=False, children=None):
    node = {"$type": "PlayerRoomSlotModel, Quillmere", "name": name, "Items": items, "Price": price,
            "IsFirstItemActive": first_active, "SpriteName": "slot_" + name.lower(), "nestedData": children or {}}
    return node


def room(name, slots):
    return {"$type": "PlayerRoomModel, Quillmere", "name": name, "MaxRating": 40,
            "Location": "Locations." + HOUSE, "nestedData": {s["name"]: s for s in slots}}


def part(name, sprite):
    return {"$type": "ItemModel, Quillmere", "name": name, "Type": PART_TYPE, "Price": 0, "PriceResource": 0,
            "SpriteCollectionName": "GUI_Items", "SpriteName": sprite, "nestedData": {}}


def stack(path, count):
    return {"ItemName": path, "Count": count}


def put_group(text, name, node):
    """`node` as the top-level group `name`: replaced where it stands, or added last."""
    block = "\n".join("    " + line for line in
                      json.dumps({name: node}, indent=2, ensure_ascii=False)[2:-2].split("\n")).replace("\n    ", "\n", 0)
    block = "\n".join(line[2:] if line.startswith("  ") else line for line in block.split("\n"))
    old = re.compile(r'\n    "%s": \{\n.*?\n    \}(?=,?\n)' % re.escape(name), re.S)
    found = old.search(text)
    if found:
        return text[:found.start()] + "\n" + block + text[found.end():]
    end = text.rindex("\n    }\n  }\n}")
    return text[:end + len("\n    }")] + ",\n" + block + text[end + len("\n    }"):]


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    world = json.loads(text)
    house = {"$type": "LocationModel, Quillmere", "name": HOUSE, "neededLevel": 1, "NeededEnergyPortion": 0.0,
             "GameType": 3, "MiniGameType": 0, "IgnoreHOItemsSettings": True, "nestedData": {}}
    text = put_last_child(text, "Locations", HOUSE, house)

    decor = dict(world["nestedData"]["Items"]["nestedData"]["PlayerRoom"]["nestedData"])
    decor["ReadingLamp"] = decoration("ReadingLamp", "Bookshelf", 2, 3)
    decor["WovenRug"] = decoration("WovenRug", "Armchair", 3, 4)
    decor["SilkCushion"] = decoration("SilkCushion", "Armchair", 1, 2)
    text = put_first_child(text, "Items", "PlayerRoom", {"name": "PlayerRoom", "nestedData": decor})
    parts = {n: part(n, s) for n, s, _ in PARTS + (UPGRADE_PART,)}
    text = put_last_child(text, "Items", "MiracleParts", {"name": "MiracleParts", "nestedData": parts})

    decor_path = "Items.PlayerRoom."
    cushion = slot("Cushion", [decor_path + "SilkCushion"], 1)
    living = room("LivingRoom", [
        slot("Corner", [decor_path + "Armchair", decor_path + "WovenRug", decor_path + "ReadingLamp"], 2, True,
             {"Cushion": cushion}),
        slot("Shelf", [decor_path + "Bookshelf", decor_path + "ReadingLamp"], 3)])
    bedroom = room("Bedroom", [slot("Floor", [decor_path + "WovenRug"], 4)])
    text = put_group(text, "PlayerRooms", {"name": "PlayerRooms",
                                           "nestedData": {"LivingRoom": living, "Bedroom": bedroom}})

    levels = [
        {"Stage": 1, "SpeedUpPrice": 5, "SpeedUpPriceType": 2, "ProductionTime": 120.0,
         "ProductionResult": stack("Items.Resources.Coins", 40),
         "DescriptionID": "ID_Text_Miracles.%s.Level1" % MIRACLE, "ItemsNeeded": []},
        {"Stage": 2, "SpeedUpPrice": 8, "SpeedUpPriceType": 2, "ProductionTime": 90.0,
         "ProductionResult": stack("Items.Resources.Coins", 70),
         "DescriptionID": "ID_Text_Miracles.%s.Level2" % MIRACLE,
         "ItemsNeeded": [stack("Items.MiracleParts." + UPGRADE_PART[0], UPGRADE_PART[2])]},
    ]
    miracle = {"$type": "MiracleOfTheWorldModel, Quillmere", "name": MIRACLE, "SpriteCollectionName": "GUI_QuestsIcons",
               "SpriteName": "teapot", "ItemsNeeded": [stack("Items.MiracleParts." + n, c) for n, _, c in PARTS],
               "UpgradeLevels": levels, "nestedData": {}}
    text = put_group(text, "Miracles", {"name": "Miracles", "nestedData": {MIRACLE: miracle}})
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


TEXTS = [
    ("ID_Text_Locations." + HOUSE, "Your House", "你的小屋"),
    ("ID_Text_PlayerRooms.LivingRoom", "Living Room", "客厅"),
    ("ID_Text_PlayerRooms.Bedroom", "Bedroom", "卧室"),
    ("ID_Text_Item_PlayerRoom_ReadingLamp", "Reading Lamp", "阅读灯"),
    ("ID_Text_Item_PlayerRoom_WovenRug", "Woven Rug", "编织地毯"),
    ("ID_Text_Item_PlayerRoom_SilkCushion", "Silk Cushion", "丝绸靠垫"),
    ("ID_Text_Item_MiracleParts_BellBronze", "Bell Bronze", "钟铜"),
    ("ID_Text_Item_MiracleParts_BellRope", "Bell Rope", "钟绳"),
    ("ID_Text_Item_MiracleParts_BellHammer", "Bell Hammer", "钟锤"),
    ("ID_Text_Miracles." + MIRACLE, "Stone Bell", "石钟"),
    ("ID_Text_Miracles.%s.BuildDescription" % MIRACLE, "Cast the bronze and hang it by the rope to raise the Stone Bell.",
     "铸好钟铜，用钟绳挂起，石钟便能建成。"),
    ("ID_Text_Miracles.%s.Level1" % MIRACLE, "The bell rings coins into the square.", "钟声为广场带来金币。"),
    ("ID_Text_Miracles.%s.Level2" % MIRACLE, "With its hammer the bell rings louder and faster.",
     "有了钟锤，钟声更响、更快。"),
    ("ID_Text_Miracles_UnavailableForBuild", "Some parts cannot be found yet. Build {0} first!",
     "有些部件还找不到。先建造{0}吧！"),
    ("ID_Text_BuildMiracleWindow_LowLevel", "Miracles can be built from level {0}.", "达到{0}级才能建造奇迹。"),
    ("ID_Text_QuestCondition_CouponsCounter", "{0}", "{0}"),
]


def main():
    static_data()
    write_block("House and miracle texts", "make_home.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
