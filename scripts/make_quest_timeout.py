#!/usr/bin/env python3
"""Writes the time-out window of a quest, "GUI/Quests/QuestEndWindow" (a framed message naming the quest and a
close button), and its text in English and Chinese; and puts the seedling bed on the scene "Map": a young tree
beside the Greenhouse that stands from the seeds' quest until the bloom's quest is done (ToggleObjectByQuests),
edited in place so that what other scripts wrote stays. Standard library only. Run from anywhere:
scripts/make_quest_timeout.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_puzzle import put_in_map  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

TEXTS = [
    ("ID_Text_QuestTimerEnd_Message", "The time for the quest \"{0}\" has run out.", "任务“{0}”的时间已经用完了。"),
]

OUTLINE = {"outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]}


def label(width, height, depth, size):
    return dict({"type": "UILabel", "width": width, "height": height, "depth": depth, "fontSize": size, "text": ""},
                **OUTLINE)


def window():
    close = {"name": "Close", "position": [200.0, 120.0, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "button_close", "width": 48, "height": 48, "depth": 3},
        {"type": "UIButton"}, {"type": "BoxCollider", "size": [48, 48, 1]}, {"type": "ButtonAnimation"}],
        "children": [{"name": "Label", "components": [label(28, 28, 4, 24)]}]}
    return {"name": "QuestEndWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "QuestEndViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "messageLabel": "Body/Message"}],
        "children": [
            {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                             "spriteType": "Sliced", "width": 500, "height": 340, "depth": 0}]},
            {"name": "Body", "components": [{"type": "UIWidget", "width": 460, "height": 300, "depth": 1}],
             "children": [{"name": "Message", "position": [0, 20, 0], "components": [dict(label(420, 160, 2, 28), spacingY=10)]},
                          close]}]}


def seedling_bed():
    put_in_map({"name": "SeedlingBed", "position": [-176, -40, 76], "components": [
        {"type": "ToggleObjectByQuests", "enableQuest": "GreenhouseSeeds", "disableQuest": "GreenhouseBloom",
         "showOnStart": True, "showAtRuntime": True}],
        "children": [{"name": "Sapling", "scale": [0.7, 0.7, 1], "components": [
            {"type": "AtlasSprite", "collection": "Townsfolk", "spriteName": "Tree", "color": [0.75, 1, 0.6, 1]}]}]})


def main():
    path = os.path.join(ROOT, "GUI", "Quests", "QuestEndWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    seedling_bed()
    texts_block.write_block("Quest time-out", "make_quest_timeout.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
