#!/usr/bin/env python3
"""The project's own feature hints: the options and play-button hints in the main interface's template
("GUI/MainInterface/MainInterfaceWindow": an object "OptionsHint" with OptionsTutorial pointing at the options
button, and an object "PlayButtonHint" with PlayButtonTutorial pointing at the play button once the town's first
quest, "ArriveAtHarbour", has been dismissed), the stages "Tutorials.OptionsTutorial" and "Tutorials.PlayButtonTutorial" (arrow, dark hole and
message), open and placed before the last stage so that neither the current stage nor the all-complete check
changes, the arrow window's dark hole ("GUI/Tutorial/ArrowWindow": the
"tutorial_hole" picture of scripts/make_art.py, edged by dark panels that reach past the screen at any scale), and
their texts in English and Chinese, and the content names the first session's tutorial leads through
("Settings.TutorialContent"). The opening stages the static data lacks are added complete; those it holds are
left as they are. Edited in place, so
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
ARROW = os.path.join(ROOT, "resources", "GUI", "Tutorial", "ArrowWindow.json")
HOLE_SIZE = 128  # the "tutorial_hole" picture's side in the Tutorial sheet
HOLE_CLEAR_SPAN = 0.5  # the share of its side the clear centre spans (as scripts/make_art.py draws it)
HOLE_COLOUR = "#000000A0"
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
    ("ID_Text_TimeTutorial",
     "This play is timed: find everything before the clock runs out.",
     "这一局有时间限制：在倒计时结束前找到所有物品。"),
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


def dark(name, x, y, w, h):
    return {"name": name, "position": [x, y, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "white", "width": w, "height": h,
                            "depth": -1, "color": "#000000FF"}]}


def arrow_hole():
    """The hole's picture, and four dark panels beside it (children, so they scale and fade with it) that reach
    far enough to cover the screen however small the hole is scaled."""
    reach, half = 8192, HOLE_SIZE // 2
    edges = [dark("Left", -(half + reach / 2), 0, reach, 2 * reach + HOLE_SIZE),
             dark("Right", half + reach / 2, 0, reach, 2 * reach + HOLE_SIZE),
             dark("Top", 0, half + reach / 2, HOLE_SIZE, reach),
             dark("Bottom", 0, -(half + reach / 2), HOLE_SIZE, reach)]
    return {"name": "Hole",
            "components": [{"type": "UISprite", "atlas": "Tutorial", "sprite": "tutorial_hole", "width": HOLE_SIZE,
                            "height": HOLE_SIZE, "depth": -1, "color": HOLE_COLOUR}],
            "children": edges}


def arrow_window():
    with open(ARROW, encoding="utf-8") as f:
        window = json.load(f)
    for component in window.get("components", []):
        if component.get("type") == "TutorialArrowWindow":
            component["HoleClearSpan"] = HOLE_CLEAR_SPAN
    window["children"] = [arrow_hole() if c.get("name") == "Hole" else c for c in window.get("children", [])]
    with open(ARROW, "w", encoding="utf-8") as f:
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


# The first session's tutorial: its play's sector and prioritised item (the first quest's goal), the quests
# whose windows it opens, the sector whose menu is the play's second entry, the location whose hint it clears.
TUTORIAL_CONTENT = {"$type": "TutorialContentSettings, Quillmere", "name": "TutorialContent", "nestedData": {},
                    "Sector": "Map.Waterfront", "PrioritisedItem": "Items.Keys.BrassKey",
                    "FirstQuest": "ArriveAtHarbour", "NextQuest": "LanternsLit", "MenuSector": "Waterfront",
                    "HintedLocation": "Locations.Greenhouse"}
CONTENT_AFTER = "AirshipStationSettings"  # the settings node the content node follows


def tutorial_content():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    body = json.dumps({"TutorialContent": TUTORIAL_CONTENT}, indent=2, ensure_ascii=False)[2:-2]
    member = "\n".join("      " + line for line in body.split("\n")).lstrip("\n")
    head = '        "TutorialContent": {\n'
    if head in text:
        at = text.index(head)
        end = text.index("\n        }", at) + len("\n        }")
        text = text[:at] + member + text[end:]
    else:
        at = text.index('        "%s": {\n' % CONTENT_AFTER)
        end = text.index("\n        }", at) + len("\n        }")
        text = text[:end] + ",\n" + member + text[end:]
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


# The opening stages the static data lacks, each placed before a stage it precedes in the chain. They ship
# complete, as the rest of the opening does, until the tutorial location's scene is built.
OPENING = [("Tutorial1", "Tutorial2_0"), ("Tutorial3", "Tutorial5"), ("Tutorial4_0", "Tutorial5"),
           ("Tutorial4", "Tutorial5"), ("Tutorial9", "Tutorial11"), ("Tutorial10_0", "Tutorial11"),
           ("Tutorial10", "Tutorial11"), ("Tutorial11_0", "Tutorial11"),
           # the play's zoom steps, and the later chain's stage they follow
           ("Tutorial12_3", "Tutorial8"), ("TargetTutorialZoomIn", "Tutorial8"), ("TargetTutorialZoomOut", "Tutorial8"),
           # the play's tool and timer explanations
           ("TargetTutorialHint", "Tutorial8"), ("TargetTutorialNightHint", "Tutorial8"), ("TargetTutorialTime", "Tutorial8")]


def opening_stage(name):
    return {"$type": "TutorialStageModel, Quillmere", "name": name, "Complete": True, "Children": [],
            "nestedData": {}}


def opening_stages():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    for name, before in OPENING:
        body = json.dumps({name: opening_stage(name)}, indent=2, ensure_ascii=False)[2:-2]
        member = "\n".join("      " + line for line in body.split("\n")).lstrip("\n")
        head = '        "%s": {\n' % name
        if head in text:
            at = text.index(head)
            end = text.index("\n        }", at) + len("\n        }")
            text = text[:at] + member + text[end:]
        else:
            at = text.index('        "%s": {\n' % before, text.index('"Tutorials": {'))
            text = text[:at] + member + ",\n" + text[at:]
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    template()
    arrow_window()
    static_data()
    tutorial_content()
    opening_stages()
    write_block("Feature hint texts", "make_tutorial.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
