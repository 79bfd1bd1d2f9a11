#!/usr/bin/env python3
"""The mahjong tutorial and mode-task content: the mahjong scene with its two tutorial steps (the scene itself
comes from make_mahjong.py), their stages "Tutorials.TargetTutorialMahjong1" and "...2", open in the start
data (the first one's message shown by its stage), their texts in English and Chinese, and the hidden quest
"TeaPavilionNight" whose start sets the tea pavilion to the "TeaCup" layout by night for two won plays. The
rest of the files is kept as written. Standard library only.
Run from anywhere: scripts/make_mahjong_tutorial.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_mahjong  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import put_quest_record  # noqa: E402
from make_puzzle import put_first_child  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = make_mahjong.ROOT
STAGES = make_mahjong.TUTORIAL_STAGES
MESSAGE_WINDOW = "BaseTargetTutorialMessageWithButton"

TEXTS = [
    ("ID_Text_Tutorial.TargetTutorialMahjong1Message",
     "Tap two free tiles with the same picture to take them away. A tile is free when nothing lies on it and one "
     "of its long sides is open.",
     "点击两张图案相同的空闲牌即可把它们消除。上面没有压牌、且左右至少一侧空着的牌才是空闲的。"),
    ("ID_Text_Tutorial.TargetTutorialMahjong2Message",
     "That tile is blocked: another tile lies on it or holds both of its sides. Look for a free one.",
     "这张牌被挡住了：上面压着牌，或者左右两侧都被挡住。找一张空闲的牌吧。"),
]

QUEST = ("TeaPavilionNight", {
    "Parents": ["Root"], "Visible": False,
    "StartTasks": [{"$type": "SetMahjongModeTask, Quillmere", "LocationPath": "Locations." + make_mahjong.LOCATION,
                    "ModeLifeTime": 2, "Layout": "TeaCup", "IsMahjongNightMode": True}]})


def static_data():
    """The two stages first in "Tutorials", the first before the second, which is its child."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for name in reversed(STAGES):
        stage = {"$type": "TutorialStageModel, Quillmere", "name": name, "Complete": False, "nestedData": {},
                 "Children": [STAGES[1]] if name == STAGES[0] else []}
        if name == STAGES[0]:
            stage.update({"UseMessageWindow": True, "MessageWindow": MESSAGE_WINDOW,
                          "MessageID": "ID_Text_Tutorial.%sMessage" % name})
        text = put_first_child(text, "Tutorials", name, stage)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def quest_data():
    put_quest_record(*QUEST)


def main():
    write_json(os.path.join(ROOT, "Scenes", "Mahjong.json"), make_mahjong.scene())
    write_block("Mahjong tutorial texts", "make_mahjong_tutorial.py", TEXTS, "ID_Style_Default")
    static_data()
    quest_data()


if __name__ == "__main__":
    main()
