#!/usr/bin/env python3
"""Writes the application dialogs' window templates: the rate-me window (five stars and a rate button) and
the quit question, the no-internet message and the update notice, with their texts in the shipped localisation tables.

Run again after changing it:  scripts/make_dialogs.py
Standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402

GUI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "GUI")

TEXTS = [
    ("ID_Text_RateMe_Rate", "Rate", "评分"),
    ("ID_Text_UpdateAvailable_Update", "Update", "更新"),
]

OUTLINE = {"outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]}


def label(name, width, height, depth, size, text_id=None, position=None):
    node = {"name": name, "components": [dict({"type": "UILabel", "width": width, "height": height, "depth": depth,
                                               "fontSize": size, "text": ""}, **OUTLINE)]}
    if text_id:
        node["components"].append({"type": "GUILocalization", "ID": text_id})
    if position:
        node["position"] = position
    return node


def button(name, x, y, sprite, width, height, text_id=None, extra=None):
    node = {"name": name, "position": [x, y, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": sprite, "width": width, "height": height,
                            "depth": 3, **({"spriteType": "Sliced"} if sprite == "button_green" else {})},
                           dict({"type": "UIButton"}, **(extra or {})),
                           {"type": "BoxCollider", "size": [width, height, 1]},
                           {"type": "ButtonAnimation"}],
            "children": [label("Label", width - 20, height - 16, 4, 24, text_id)]}
    return node


def window(name, script, body_children, height=340):
    return {"name": name, "layer": 5,
            "components": [{"type": "UIPanel", "depth": 20}, dict({"back": "Back", "mainWindow": "Body"}, **script)],
            "children": [
                {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                                 "spriteType": "Sliced", "width": 500, "height": height,
                                                 "depth": 0}]},
                {"name": "Body", "components": [{"type": "UIWidget", "width": 460, "height": height - 40, "depth": 1}],
                 "children": body_children}]}


def star(n, x):
    return {"name": "Star%d" % n, "position": [x, -10, 0],
            "components": [{"type": "UISprite", "atlas": "Preview", "sprite": "star_empty", "width": 56, "height": 56,
                            "depth": 3},
                           {"type": "BoxCollider", "size": [56, 56, 1]},
                           {"type": "Star", "BrightSprite": "Bright"}],
            "children": [{"name": "Bright", "components": [{"type": "UISprite", "atlas": "Preview",
                                                             "sprite": "star_full", "width": 56, "height": 56,
                                                             "depth": 4}]}]}


def rate_me():
    xs = [-140, -70, 0, 70, 140]
    return window("RateMeWindow",
                  {"type": "RateMeViewController", "closeButton": "Body/Close",
                   "Stars": ["Body/Star%d" % (i + 1) for i in range(5)], "RateMeButton": "Body/Rate"},
                  [label("Title", 420, 100, 2, 28, "ID_Text_RateMe", [0, 80, 0]),
                   button("Close", 200.0, 120.0, "button_close", 48, 48)]
                  + [star(i + 1, x) for i, x in enumerate(xs)]
                  + [button("Rate", 0, -100, "button_green", 180, 56, "ID_Text_RateMe_Rate")])


def quit_window():
    return window("QuitWindow", {"type": "QuitGameWindowController", "closeButton": "Body/No",
                                 "quitButton": "Body/Yes"},
                  [label("Title", 420, 120, 2, 28, "ID_Text_QuitGame", [0, 40, 0]),
                   button("Yes", -100, -90, "button_green", 160, 56, "ID_Text_QuitGame_Yes"),
                   button("No", 100, -90, "button_green", 160, 56, "ID_Text_QuitGame_No")])


def no_internet():
    return window("NoInternetMessage", {"type": "QMViewController", "closeButton": "Body/Ok"},
                  [label("Title", 420, 120, 2, 28, "ID_Text_NoInternet", [0, 40, 0]),
                   button("Ok", 0, -90, "button_green", 160, 56, "ID_Text_Ok")])


def update_available():
    return window("UpdateAvailableWindow", {"type": "UpdateAvailableView", "closeButton": "Body/Close",
                                            "updateButton": "Body/Update"},
                  [label("Title", 420, 120, 2, 28, "ID_Text_UpdateAvailable", [0, 40, 0]),
                   button("Close", 200.0, 120.0, "button_close", 48, 48),
                   button("Update", 0, -90, "button_green", 180, 56, "ID_Text_UpdateAvailable_Update")])


def write(group, tpl):
    os.makedirs(os.path.join(GUI, group), exist_ok=True)
    with open(os.path.join(GUI, group, tpl["name"] + ".json"), "w") as f:
        json.dump(tpl, f, indent=1)
        f.write("\n")


def main():
    write("RateMe", rate_me())
    write("Quit", quit_window())
    write("Common", no_internet())
    write("UpdateAvailable", update_available())
    texts_block.write_block("Dialogs", "make_dialogs.py", TEXTS, "ID_Style_Size22")


if __name__ == "__main__":
    main()
