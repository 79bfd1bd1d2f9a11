#!/usr/bin/env python3
"""The project's own feature hints: the options and play-button hints in the main interface's template
("GUI/MainInterface/MainInterfaceWindow": an object "OptionsHint" with OptionsTutorial pointing at the options
button, and an object "PlayButtonHint" with PlayButtonTutorial pointing at the play button once the town's first
quest, "ArriveAtHarbour", has been dismissed), the stages "Tutorials.OptionsTutorial" and "Tutorials.PlayButtonTutorial" (arrow, dark hole and
message), open and placed before the last stage so that neither the current stage nor the all-complete check
changes, and their texts in English and Chinese. The opening stages are left as they are. Edited in place, so
that what else the files hold stays. Standard library only.
Run from anywhere: scripts/make_tutorial.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texts_block import write_block  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(ROOT, "resources", "GUI", "MainInterface", "MainInterfaceWindow.json")
WORLD = os.path.join(ROOT, "resources", "CGS", "StaticWorldData.json")
HINTS = ("OptionsHint", "PlayButtonHint")
PLAY_QUEST = "ArriveAtHarbour"  # the first quest of the town: its rewards fly in before the hint shows
MESSAGE_WINDOW = "BaseTargetTutorialMessageWithButton"
BEFORE = "Tutorial8"  # the stage the new ones go before (not the last one)

TO_RIGHT = 1  # the arrow sits left of the button and points right at it

STAGES = [
    ("OptionsTutorial", TO_RIGHT),
    ("PlayButtonTutorial", TO_RIGHT),
]

TEXTS = [
    ("ID_Text_Tutorial.OptionsTutorialMessage",
     "Sound, music and your account live behind this button.",
     "声音、音乐和账号设置都在这个按钮里。"),
    ("ID_Text_Tutorial.PlayButtonTutorialMessage",
     "Tap here to play the next scene.",
     "点击这里开始下一个场景。"),
]


def hints():
    return [{"name": "OptionsHint",
             "components": [{"type": "OptionsTutorial", "Name": "OptionsTutorial",
                             "ArrowAttentedObject": "../Right/Options"}]},
            {"name": "PlayButtonHint",
             "components": [{"type": "PlayButtonTutorial", "Name": "PlayButtonTutorial",
                             "ArrowAttentedObject": "../Right/Play", "QuestName": PLAY_QUEST,
                             "playButton": "../Right/Play"}]}]


def template():
    with open(TEMPLATE, encoding="utf-8") as f:
        window = json.load(f)
    children = [c for c in window.get("children", []) if c.get("name") not in HINTS]
    children.extend(hints())
    window["children"] = children
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def stage(name, direction):
    return {"$type": "TutorialStageModel, Quillmere", "name": name, "Complete": False, "Children": [],
            "nestedData": {}, "UseArrow": True, "Direction": direction, "NonBlocking": False,
            "UseDarkHole": True, "HoleSizeCoeff": 1.5, "UseMessageWindow": True, "MessageWindow": MESSAGE_WINDOW,
            "MessageID": "ID_Text_Tutorial.%sMessage" % name}


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    for name, direction in STAGES:
        body = json.dumps({name: stage(name, direction)}, indent=2, ensure_ascii=False)[2:-2]
        member = "\n".join("      " + line for line in body.split("\n"))
        head = '        "%s": {\n' % name
        if head in text:
            at = text.index(head)
            end = text.index("\n        }", at) + len("\n        }")
            text = text[:at] + member.lstrip("\n") + text[end:]
        else:
            at = text.index('        "%s": {\n' % BEFORE)
            text = text[:at] + member.lstrip("\n") + ",\n" + text[at:]
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    template()
    static_data()
    write_block("Feature hint texts", "make_tutorial.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
