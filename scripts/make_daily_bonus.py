#!/usr/bin/env python3
"""The daily login bonus's demo content: its settings node
"Settings.DailyBonus" with five day rewards, the calendar template "Bonus"/"DailyBonusWindow" with seven day
cells, and its texts in English and Chinese. The nodes go into CGS/StaticWorldData.json; the rest of the file is
kept as it is. The calendar's pictures come from scripts/make_art.py (sheet "Bonus").

Run again after changing it:  scripts/make_daily_bonus.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_puzzle import put_last_child  # noqa: E402
from make_store import button, label, sprite, write_template  # noqa: E402
import texts_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")

# The day rewards in their first order: (item path, count).
BONUS_REWARDS = [("Items.Resources.Coins", 100), ("Items.Resources.Energy", 10), ("Items.HOTools.LightBulb", 1),
                 ("Items.Resources.Crystals", 5), ("Items.HOTools.Magnet", 1)]
BONUS_CELLS = 7
BONUS_TEXTS = [
    ("ID_Text_DailyBonus_Title", "Daily bonus", "每日奖励"),
    ("ID_Text_DailyBonus_DayCounter", "Day {0}", "第{0}天"),
    ("ID_Text_DailyBonus_GetReward", "Collect", "领取"),
    ("ID_Text_DailyBonus_Hint", "Missed a day? Watch a video to get it back.", "错过了一天？看视频就能补领。"),
]


def bonus_day(k):
    """A day cell: its frame, the reward's picture and count, the day's label and the state marks."""
    x, y = -270 + (k % 4) * 180, 60 - (k // 4) * 170
    day = label("Day", [0, 58, 0], 140, 20, "", depth=16, extra={
        "outlineStyle": "None", "shadowStyle": "Shadow", "shadowColor": "#2B1A0CFF", "shadowDistance": [1, -1]})
    children = [
        sprite("Back", [0, 0, 0], "Common", "window_back", 150, 150, 11, {"spriteType": "Sliced"}),
        sprite("FrameCurrent", [0, 0, 0], "Bonus", "frame_current", 160, 160, 12, {"spriteType": "Sliced"},
               active=False),
        sprite("FrameDone", [0, 0, 0], "Bonus", "frame_done", 160, 160, 12, {"spriteType": "Sliced"}, active=False),
        sprite("Picture", [0, 6, 0], "Resources", "coins", 72, 72, 14),
        label("Count", [0, -48, 0], 120, 20, "", depth=16),
        day,
        sprite("Check", [46, -44, 0], "Bonus", "check", 40, 40, 17, active=False),
        sprite("Clapperboard", [0, 6, 0], "Bonus", "clapperboard", 64, 56, 18, active=False),
    ]
    node = {"name": "Day%d" % (k + 1), "position": [x, y, 0], "components": [
        {"type": "UIWidget", "width": 150, "height": 150, "depth": 10},
        {"type": "BoxCollider", "size": [150, 150, 1]},
        {"type": "DailyBonusDayView", "Day": "Day", "Picture": "Picture", "Count": "Count", "Check": "Check",
         "FrameDone": "FrameDone", "FrameCurrent": "FrameCurrent", "Clapperboard": "Clapperboard"}],
        "children": children}
    return node


def bonus_window():
    close = button(sprite("Close", [350, 235, 0], "Common", "button_close", 48, 48, 20), 48, 48)
    get = button(sprite("GetReward", [0, 0, 0], "Common", "button_green", 200, 56, 20,
                        {"spriteType": "Sliced"}), 200, 56)
    get["children"] = [label("Label", [0, 0, 0], 180, 24, "Collect", "ID_Text_DailyBonus_GetReward", depth=21)]
    days = {"name": "Days", "position": [0, 0, 0], "components": [{"type": "UIWidget", "width": 720, "height": 340,
                                                                    "depth": 9}],
            "children": [bonus_day(k) for k in range(BONUS_CELLS)]}
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 760, "height": 500, "depth": 1}],
            "children": [label("Title", [0, 215, 0], 400, 30, "Daily bonus", "ID_Text_DailyBonus_Title", depth=12),
                         label("Hint", [0, 180, 0], 640, 18, "", "ID_Text_DailyBonus_Hint", depth=12),
                         days,
                         {"name": "GetRewardRoot", "position": [0, -200, 0], "components": [], "children": [get]},
                         close]}
    window = {"name": "DailyBonusWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "DailyBonusWindowController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "GetRewardButton": "Body/GetRewardRoot/GetReward", "GetRewardButtonRoot": "Body/GetRewardRoot",
         "DaysGrid": "Body/Days"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 800, 540, 0, {"spriteType": "Sliced"}),
                     body]}
    write_template("GUI/Bonus/DailyBonusWindow.json", window)


def daily_bonus():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    node = {"$type": "DailyBonusModel, Quillmere", "name": "DailyBonus",
            "Descriptions": [{"Day": k + 1, "Item": {"ItemName": path, "Count": count}}
                             for k, (path, count) in enumerate(BONUS_REWARDS)], "nestedData": {}}
    text = put_last_child(text, "Settings", "DailyBonus", node)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)
    bonus_window()
    texts_block.write_block("Daily bonus", "make_daily_bonus.py", BONUS_TEXTS, "ID_Style_Default")


def main():
    daily_bonus()


if __name__ == "__main__":
    main()
