#!/usr/bin/env python3
"""Writes the window templates of the hidden-object find panels: the text panels of every text kind
(GUI/HO/TextPanels/) with the falling-letters kind, the silhouette panel (GUI/HO/PicturePanel), the found counters
of the differences and morph plays (GUI/HO/DiffTextPanel, GUI/HO/MorphTextPanel), the red-reward tab beside them, the overlay under which found objects fly (GUI/HO/FlyingPanel) and the one-button
tutorial message the panels open on a mode's first use (GUI/Tutorial/Messages/BaseTargetTutorialMessageWithButton).
A text panel is a strip of four name slots "Slot0".."Slot3" (labels, each inside an entry widget that the grid
lays out), with the erase wipe's clipping panel and spark effect as inactive prototypes. The strip is authored
for the 1024-pixel reference width and scaled to the play area on wider screens.
The falling-letters panel writes each name as a table of letter cells cloned from an inactive cell; a hidden
label of the slot's width tells where a name wraps, and the "LabelSize" box is what a name is scaled to fit. Its
fall is the clip "Fall" of the animator below the falling letter's holder, whose event "EndOfAnimation" ends it.
Standard library only. Run from anywhere: scripts/make_find_panels.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "GUI")
SLOTS = 4
CELL = 226             # interface pixels per slot
BODY_W, BODY_H = 920, 64

# window name -> (panel component, whether its names are drawn upside down)
KINDS = {
    "TextPanel": ("HOTextPanelViewController", False),
    "TextMixPanel": ("HOTextMixPanelViewController", False),
    "TextRightLeftPanel": ("HOTextRightLeftPanelViewController", False),
    "TextUpDownPanel": ("HOTextUpDownPanelViewController", True),
    "TextOneWordPanel": ("HOTextOneWordPanelViewController", False),
}


def write(path, node):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(node, f, indent=1, ensure_ascii=False)
        f.write("\n")


def label(name, width, height, depth, size, color=None, **extra):
    c = {"type": "UILabel", "width": width, "height": height, "depth": depth, "fontSize": size}
    if color:
        c["color"] = color
    c.update(extra)
    return {"name": name, "components": [c]}


def entry(i, upside_down):
    slot = label("Slot%d" % i, CELL - 14, 44, 3, 26, "#3A2412", overflow="ShrinkContent")
    if upside_down:
        slot["rotation"] = [0, 0, 180]
    return {"name": "Item%d" % i, "components": [{"type": "UIWidget", "width": CELL - 10, "height": 50, "depth": 2}],
            "children": [slot]}


def text_panel(name, component, upside_down):
    controls = ["Body/Slots/Item%d/Slot%d" % (i, i) for i in range(SLOTS)]
    return {
        "name": name,
        "layer": 5,
        "components": [
            {"type": "UIPanel", "depth": 10},
            {"type": component, "panel": "Body", "Controls": controls, "controlsGrid": "Body/Slots",
             "erasePanelPrototype": "Body/ErasePanel", "eraseEffectPrototype": "Body/EraseEffect",
             "eraseEffectTime": 0.5, "InputBlockNeeded": False, "ShowBackground": False,
             "CloseByTapOnBackground": False, "ProcessBackButton": False},
        ],
        "children": [{
            "name": "Body",
            "position": [0, -440, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced", "width": BODY_W,
                            "height": BODY_H, "depth": 1}],
            "children": [
                {"name": "Slots",
                 "components": [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": CELL, "cellHeight": 50,
                                 "pivot": "Center", "hideInactive": True}],
                 "children": [entry(i, upside_down) for i in range(SLOTS)]},
                {"name": "ErasePanel", "active": False, "components": [{"type": "UIPanel", "depth": 1}]},
                erase_effect(),
            ],
        }],
    }


def crazy_entry(i):
    """A slot of the falling-letters panel: a table that lays the name's letter cells out, centred."""
    table = {"name": "Slot%d" % i, "components": [
        {"type": "UIWidget", "width": CELL - 14, "height": 44, "depth": 3},
        {"type": "UITable", "columns": 0, "pivot": "Center", "cellAlignment": "Center", "hideInactive": True}]}
    return {"name": "Item%d" % i, "components": [{"type": "UIWidget", "width": CELL - 10, "height": 50, "depth": 2}],
            "children": [table]}


LETTER_SIZE = 26
FALL = 0.9  # seconds of the fall


def crazy_letter_panel():
    node = text_panel("TextCrazyLetterPanel", "HOTextCrazyLetterPanelViewController", False)
    body = node["children"][0]
    body["children"][0]["children"] = [crazy_entry(i) for i in range(SLOTS)]
    node["components"][1].update({
        "TemplateCrazyLetter": "Body/LetterCell", "FallingLetter": "Body/FallingLetter",
        "TemplateAnimation": "Body/FallingLetter/Animation", "fallClip": "Fall",
        "FallingLetterLabel": "Body/FallingLetter/Animation/Letter", "fakeLabel": "Body/FakeLabel",
        "labelSize": "Body/LabelSize"})
    # The fall: the letter drops, turning and shrinking, below the strip's edge.
    keys = [{"time": t, "position": [12 * t / FALL, -70 * (t / FALL) ** 2, 0], "rotation": [0, 0, -160 * t / FALL],
             "scale": [1 - 0.4 * t / FALL, 1 - 0.4 * t / FALL, 1]} for t in (0, FALL / 3, 2 * FALL / 3, FALL)]
    body["children"] += [
        label("LetterCell", 16, 32, 4, LETTER_SIZE, "#3A2412", overflow="ResizeFreely") | {"active": False},
        label("FakeLabel", CELL - 14, 32, 0, LETTER_SIZE, overflow="ResizeHeight") | {"active": False},
        {"name": "LabelSize", "components": [{"type": "UIWidget", "width": CELL - 20, "height": 46, "depth": 0}]},
        {"name": "FallingLetter", "children": [{
            "name": "Animation",
            "components": [{"type": "ClipAnimator", "clips": [{
                "name": "Fall", "length": FALL, "animatePosition": True, "animateScale": True,
                "animateRotation": True, "keys": keys,
                "events": [{"time": FALL, "method": "EndOfAnimation"}]}]}],
            "children": [label("Letter", 16, 32, 6, LETTER_SIZE, "#3A2412", overflow="ResizeFreely")
                         | {"active": False}]}]},
    ]
    return node


PICTURE = 60  # interface pixels of a silhouette


def picture_panel():
    """Four silhouette slots (sprites whose atlas the panel sets) in a strip against the HUD."""
    def entry(i):
        return {"name": "Item%d" % i, "components": [{"type": "UIWidget", "width": PICTURE + 8, "height": PICTURE + 4,
                                                       "depth": 2}],
                "children": [{"name": "Slot%d" % i, "components": [
                    {"type": "UISprite", "width": PICTURE, "height": PICTURE, "depth": 3, "color": "#2B1A0CFF"}]}]}
    controls = ["Body/Slots/Item%d/Slot%d" % (i, i) for i in range(SLOTS)]
    return {
        "name": "PicturePanel",
        "layer": 5,
        "components": [
            {"type": "UIPanel", "depth": 10},
            {"type": "HOPicturePanelViewController", "panel": "Body", "Controls": controls, "controlsGrid": "Body/Slots",
             "erasePanelPrototype": "Body/ErasePanel", "eraseEffectPrototype": "Body/EraseEffect",
             "InputBlockNeeded": False, "ShowBackground": False, "CloseByTapOnBackground": False,
             "ProcessBackButton": False},
        ],
        "children": [{
            "name": "Body",
            "position": [0, -440, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                            "width": BODY_W, "height": BODY_H + 12, "depth": 1}],
            "children": [
                {"name": "Slots",
                 "components": [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": CELL,
                                 "cellHeight": PICTURE + 4, "pivot": "Center", "hideInactive": True}],
                 "children": [entry(i) for i in range(SLOTS)]},
                {"name": "ErasePanel", "active": False, "components": [{"type": "UIPanel", "depth": 1}]},
                erase_effect(),
            ],
        }],
    }


def counter_panel(name, component):
    """One label counting the finds; every found object flies to it."""
    return {
        "name": name,
        "layer": 5,
        "components": [
            {"type": "UIPanel", "depth": 10},
            {"type": component, "panel": "Body", "Controls": ["Body/Counter"], "InputBlockNeeded": False,
             "ShowBackground": False, "CloseByTapOnBackground": False, "ProcessBackButton": False},
        ],
        "children": [{
            "name": "Body",
            "position": [0, -440, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                            "width": 360, "height": BODY_H, "depth": 1}],
            "children": [label("Counter", 320, 44, 3, 30, "#3A2412", overflow="ShrinkContent")],
        }],
    }


def erase_effect():
    return {"name": "EraseEffect", "active": False, "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "loop": True, "duration": 0.5,
         "startLifetime": 0.35, "rateOverTime": 60, "startSpeed": 40, "startSize": 7, "endSize": 0.5,
         "endAlpha": 0, "startColor": [1, 0.92, 0.6, 1]},
        {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"}]}


def flying_panel():
    return {"name": "FlyingPanel", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 25},
        {"type": "HOFlyingHOViewController", "InputBlockNeeded": False, "ShowBackground": False,
         "CloseByTapOnBackground": False, "ProcessBackButton": False, "AnimatedShow": False,
         "AnimatedClose": False, "OpenSound": "", "CloseSound": ""}]}


def message_with_button():
    return {
        "name": "BaseTargetTutorialMessageWithButton",
        "layer": 5,
        "components": [
            {"type": "UIPanel", "depth": 60},
            {"type": "TutorialMessageWindow", "Message": "Body/Message", "mainWindow": "Body",
             "closeButton": "Body/Button", "CloseByTapOnBackground": False},
        ],
        "children": [{
            "name": "Body",
            "position": [-120, 0, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                            "width": 620, "height": 340, "depth": 1}],
            "children": [
                label("Message", 540, 170, 2, 28, "#3A2412", overflow="ShrinkContent") | {"position": [0, 50, 0]},
                {"name": "Button", "position": [0, -105, 0],
                 "components": [{"type": "UISprite", "atlas": "Common", "sprite": "button_green", "width": 220,
                                 "height": 76, "depth": 3},
                                {"type": "UIButton"},
                                {"type": "BoxCollider", "size": [220, 76, 1]}],
                 "children": [{"name": "Label", "components": [
                     {"type": "UILabel", "width": 200, "height": 56, "depth": 4, "fontSize": 28,
                      "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]},
                     {"type": "GUILocalization", "ID": "ID_Text_TutorialMessage_Button"}]}]},
            ],
        }],
    }


def red_reward_panel():
    """The red-reward tab: it peeks in at the left edge and slides out by its sprite's width while a red drop
    flies into it; its counter reads "x" and the number collected."""
    return {
        "name": "HORedRewardPanel",
        "layer": 5,
        "components": [
            {"type": "UIPanel", "depth": 24},
            {"type": "HORedRewardPanelWindowViewController", "leftPanel": "Tab", "dropTarget": "Tab/Target",
             "leftPanelCount": "Tab/Count", "leftPanelMoveTime": 0.5, "leftPanelScaleTime": 0.2,
             "InputBlockNeeded": False, "ShowBackground": False, "CloseByTapOnBackground": False,
             "ProcessBackButton": False},
        ],
        "children": [{
            "name": "Tab",
            "position": [-980, 120, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced", "width": 170,
                            "height": 90, "depth": 1}],
            "children": [
                {"name": "Target", "position": [-30, 0, 0],
                 "components": [{"type": "UISprite", "atlas": "Common", "sprite": "badge", "width": 48,
                                 "height": 48, "depth": 2}]},
                label("Count", 70, 44, 3, 28, "#B01010") | {"position": [35, 0, 0]},
            ],
        }],
    }


def main():
    for name, (component, upside_down) in KINDS.items():
        write("HO/TextPanels/" + name, text_panel(name, component, upside_down))
    write("HO/TextPanels/TextCrazyLetterPanel", crazy_letter_panel())
    write("HO/PicturePanel", picture_panel())
    write("HO/DiffTextPanel", counter_panel("DiffTextPanel", "HODiffTextPanelViewController"))
    write("HO/MorphTextPanel", counter_panel("MorphTextPanel", "HOMorphTextPanelViewController"))
    write_block("Find panel counters", "make_find_panels.py", [("ID_Text_HODiffTextPanel_Found", "Found:", "已找到：")])
    write("HO/TextPanels/HORedRewardPanel", red_reward_panel())
    write("HO/FlyingPanel", flying_panel())
    write("Tutorial/Messages/BaseTargetTutorialMessageWithButton", message_with_button())


if __name__ == "__main__":
    main()
