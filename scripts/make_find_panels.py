#!/usr/bin/env python3
"""Writes the window templates of the hidden-object find panels: the text panels of every text kind
(GUI/HO/TextPanels/), the red-reward tab beside them, the overlay under which found objects fly (GUI/HO/FlyingPanel) and the one-button
tutorial message the panels open on a mode's first use (GUI/Tutorial/Messages/BaseTargetTutorialMessageWithButton).
A text panel is a strip of four name slots "Slot0".."Slot3" (labels, each inside an entry widget that the grid
lays out), with the erase wipe's clipping panel and spark effect as inactive prototypes. The strip is authored
for the 1024-pixel reference width and scaled to the play area on wider screens.
Standard library only. Run from anywhere: scripts/make_find_panels.py (then commit what it wrote)."""
import json
import os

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
                {"name": "EraseEffect", "active": False, "components": [
                    {"type": "ParticleSystem", "playOnAwake": True, "loop": True, "duration": 0.5,
                     "startLifetime": 0.35, "rateOverTime": 60, "startSpeed": 40, "startSize": 7, "endSize": 0.5,
                     "endAlpha": 0, "startColor": [1, 0.92, 0.6, 1]},
                    {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"}]},
            ],
        }],
    }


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
    write("HO/TextPanels/HORedRewardPanel", red_reward_panel())
    write("HO/FlyingPanel", flying_panel())
    write("Tutorial/Messages/BaseTargetTutorialMessageWithButton", message_with_button())


if __name__ == "__main__":
    main()
