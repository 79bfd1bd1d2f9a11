#!/usr/bin/env python3
"""Two pieces of town-map scenery: the star tree bound to the quest "TreeStar" (nothing before the quest is
offered, a glowing pad that opens the quest's window while it runs, the tree once it is over) and the hill
railway whose cart runs down and up for ever; the quest's record in CGS/StaticQuestData.txt and its English and
Chinese texts. Run after make_town.py, make_home.py and make_house_map.py; the rest of the scene and of the
quest data is kept as it is."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_puzzle import put_in_map, put_quest_record  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
QUEST_NAME = "TreeStar"
# Offered with the town's quests, once the Greenhouse was tended twice; one more win there tops the tree.
QUEST = (QUEST_NAME, {"Parents": ["GreenhouseTwice"], "SpriteName": "bloom", "CoinsReward": 30,
                      "ExperienceReward": 15,
                      "CompleteConditions": [{"$type": "CompleteHOCondition, Quillmere",
                                              "TextID": "ID_Text_%s_CompleteHOCondition_0" % QUEST_NAME,
                                              "LocationPath": "Locations.Greenhouse", "Count": 1}]})
TREE_AT = (-206, 92, 40)
RAILWAY_AT = (206, 84, 40)
CART_DROP = 24     # world units the cart runs down the hill
CART_SECONDS = 3   # each way


def quest_data():
    put_quest_record(*QUEST)


def tree():
    return {"name": "StarTree", "position": list(TREE_AT),
            "components": [{"type": "ChristmasTree", "QuestName": QUEST_NAME, "tree": "Tree", "effect": "Effect"}],
            "children": [
                {"name": "Tree", "scale": [1.4, 1.4, 1], "components": [
                    {"type": "AtlasSprite", "collection": "Townsfolk", "spriteName": "Tree",
                     "color": [0.45, 0.8, 0.45, 1]}],
                 "children": [{"name": "Star", "position": [0, 14, -0.1], "scale": [0.3, 0.3, 1], "components": [
                     {"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_Pad",
                      "color": "#FFD75AFF"}]}]},
                {"name": "Effect", "active": False, "components": [
                    {"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_PadBorder",
                     "color": "#FFD75AFF"},
                    {"type": "BoxCollider", "size": [32, 32, 1]}, {"type": "InputSink"}]}]}


def cart(name, start, end):
    clip = {"name": name, "length": CART_SECONDS, "keys": [{"time": 0, "position": list(start)},
                                                            {"time": CART_SECONDS, "position": list(end)}]}
    return {"name": name, "position": list(start), "scale": [0.35, 0.35, 1], "components": [
        {"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_Pad", "color": "#C0392BFF"},
        {"type": "ClipAnimator", "clips": [clip]}]}


def railway():
    top, bottom = (0, CART_DROP / 2, -0.2), (0, -CART_DROP / 2, -0.2)
    return {"name": "HillRailway", "position": list(RAILWAY_AT),
            "components": [{"type": "RailWayMover", "DownAnimation": "Down", "UpAnimation": "Up"}],
            "children": [
                {"name": "Track", "rotation": [0, 0, 90], "scale": [CART_DROP / 8 + 1, 1, 1], "components": [
                    {"type": "AtlasSprite", "collection": "Townsfolk", "spriteName": "Road"}]},
                cart("Down", top, bottom), cart("Up", bottom, top)]}


TEXTS = [
    ("ID_Text_%s_StartText" % QUEST_NAME, "The square's fir waits for its star. Win the Greenhouse once more!",
     "广场上的冷杉在等它的星星。再赢一次温室吧！"),
    ("ID_Text_%s_EndText" % QUEST_NAME, "The star is up and the whole square shines.", "星星挂上了，整个广场都亮了。"),
    ("ID_Text_Storyline.%s" % QUEST_NAME, "A star for the fir", "冷杉的星星"),
    ("ID_Text_%s_CompleteHOCondition_0" % QUEST_NAME, "Win the Greenhouse", "在温室获胜"),
]


def main():
    quest_data()
    put_in_map(tree(), railway())
    write_block("Map scenery texts", "make_map_scenery.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
