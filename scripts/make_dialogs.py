#!/usr/bin/env python3
"""Writes the application dialogs' window templates: the rate-me window (five stars and a rate button, framed
by four spark effects between a fire background and a gold border, whose pictures it draws) and the quit question, the no-internet message and the update notice, the first start's consent banner and the save choice window, with their texts in the shipped localisation tables.

Run again after changing it:  scripts/make_dialogs.py
Standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_art import Canvas  # noqa: E402

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
FRAME_W, FRAME_H = 500, 340

GUI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "GUI")

TEXTS = [
    ("ID_Text_RateMe_Rate", "Rate", "评分"),
    ("ID_Text_UpdateAvailable_Update", "Update", "更新"),
    ("ID_Text_Consent", "We count how the game is played to make it better. Please read our terms of service and "
     "privacy policy, then accept.", "我们会统计游戏的使用情况以改进游戏。请阅读服务条款和隐私政策，然后接受。"),
    ("ID_Text_Consent_Terms", "Terms of Service", "服务条款"),
    ("ID_Text_Consent_Privacy", "Privacy Policy", "隐私政策"),
    ("ID_Text_Consent_Accept", "Accept", "接受"),
    ("ID_Text_ReplaceSave_Title", "Which game do you want to keep?", "你想保留哪一个游戏进度？"),
    ("ID_Text_ReplaceSave_Device", "This device", "本设备"),
    ("ID_Text_ReplaceSave_Server", "Cloud", "云端"),
    ("ID_Text_ReplaceSave_Select", "Keep", "保留"),
    ("ID_Text_ReplaceSave_Level", "Level", "等级"),
    ("ID_Text_ReplaceSave_Energy", "Energy", "体力"),
    ("ID_Text_ReplaceSave_Crystals", "Crystals", "水晶"),
    ("ID_Text_ReplaceSave_Coins", "Coins", "金币"),
    ("ID_Text_AreYouSure", "Are you sure?", "你确定吗？"),
    ("ID_Text_Message_SaveFormatUnsupported", "The cloud save was made by a newer version of the game. Please "
     "update the game to play it.", "云端存档来自更新版本的游戏。请更新游戏后再继续。"),
    ("ID_Text_Update", "Update", "更新"),
    ("Failed to download save", "The cloud save could not be downloaded. Please try again.",
     "无法下载云端存档，请重试。"),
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


def window(name, script, body_children, height=340, extra=()):
    return {"name": name, "layer": 5,
            "components": [{"type": "UIPanel", "depth": 20}, dict({"back": "Back", "mainWindow": "Body"}, **script)],
            "children": [
                {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                                 "spriteType": "Sliced", "width": 500, "height": height,
                                                 "depth": 0}]},
                *extra,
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


def fire_picture():
    """A warm glow fading out from the frame's edges towards its middle."""
    c = Canvas(FRAME_W, FRAME_H)
    for y in range(FRAME_H):
        for x in range(FRAME_W):
            edge = min(x, FRAME_W - 1 - x, y, FRAME_H - 1 - y) / 60.0
            cx, cy = min(max(x, 18), FRAME_W - 18), min(max(y, 18), FRAME_H - 18)
            if edge < 1 and (x - cx) ** 2 + (y - cy) ** 2 <= 18 * 18:  # inside the border's round corners
                c.blend(x, y, (1.0, 0.45 + 0.35 * edge, 0.1), 0.55 * (1 - edge))
    return c.png()


def border_picture():
    """A gold frame with a darker inner line; transparent inside."""
    c = Canvas(FRAME_W, FRAME_H)
    c.round_rect(0, 0, FRAME_W, FRAME_H, 18, (0.93, 0.74, 0.28))
    c.round_rect(7, 7, FRAME_W - 7, FRAME_H - 7, 13, (0.55, 0.36, 0.1))
    for y in range(10, FRAME_H - 10):  # cut the inside out again
        for x in range(10, FRAME_W - 10):
            c.px[y][x] = (0.0, 0.0, 0.0, 0.0)
    return c.png()


def sparks(name, x, y):
    """Sparks rising from one edge of the frame; started by the window, watched until they die once it closed."""
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": True, "duration": 1.0, "startLifetime": 0.9,
         "rateOverTime": 30, "startSpeed": 50, "startSize": 14, "endSize": 2, "endAlpha": 0,
         "startColor": [1, 0.78, 0.3, 1]},
        {"type": "ParticleSystemRenderer", "texture": "Particles/HiddenObject/spark"},
        {"type": "SetRenderQueue"},
        {"type": "ParticlesMonitor", "enabledOnStart": False}]}


def rate_me():
    xs = [-140, -70, 0, 70, 140]
    half_w, half_h = FRAME_W / 2, FRAME_H / 2
    return window("RateMeWindow",
                  {"type": "RateMeViewController", "closeButton": "Body/Close",
                   "Stars": ["Body/Star%d" % (i + 1) for i in range(5)], "RateMeButton": "Body/Rate",
                   "LeftParticle": "Fire/Left", "RightParticle": "Fire/Right", "TopParticle": "Fire/Top",
                   "BottomParticle": "Fire/Bottom", "FireBackGroundPanel": "Fire", "BorderPanel": "Border"},
                  [label("Title", 420, 100, 2, 28, "ID_Text_RateMe", [0, 80, 0]),
                   button("Close", 200.0, 120.0, "button_close", 48, 48)]
                  + [star(i + 1, x) for i, x in enumerate(xs)]
                  + [button("Rate", 0, -100, "button_green", 180, 56, "ID_Text_RateMe_Rate")],
                  extra=[{"name": "Fire", "components": [
                              {"type": "UIPanel", "depth": 21},
                              {"type": "UITexture", "texture": "GUI/RateMe/RateMeFire", "width": FRAME_W,
                               "height": FRAME_H, "depth": 0}],
                          "children": [sparks("Left", -half_w, 0), sparks("Right", half_w, 0),
                                       sparks("Top", 0, half_h), sparks("Bottom", 0, -half_h)]},
                         {"name": "Border", "components": [
                              {"type": "UIPanel", "depth": 22},
                              {"type": "UITexture", "texture": "GUI/RateMe/RateMeBorder", "width": FRAME_W,
                               "height": FRAME_H, "depth": 0}]}])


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


def consent_banner():
    """A banner along the bottom of the screen: the start-up goes on above it, only analytics waits."""
    # 1300 units wide: within the narrowest screen (4:3, 1365 units of the root's 1024 high).
    return {"name": "GDPRView", "layer": 5, "position": [0, -430, 0],
            "components": [{"type": "UIPanel", "depth": 40},
                           {"type": "GDPRView", "termsButton": "Body/Terms", "privacyButton": "Body/Privacy",
                            "acceptButton": "Body/Accept"}],
            "children": [
                {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                                 "spriteType": "Sliced", "width": 1300, "height": 160,
                                                 "depth": 0}]},
                {"name": "Body", "components": [{"type": "UIWidget", "width": 1260, "height": 140, "depth": 1}],
                 "children": [label("Text", 560, 120, 2, 22, "ID_Text_Consent", [-340, 0, 0]),
                              button("Terms", 80, 0, "button_green", 180, 56, "ID_Text_Consent_Terms"),
                              button("Privacy", 280, 0, "button_green", 180, 56, "ID_Text_Consent_Privacy"),
                              button("Accept", 500, 0, "button_green", 160, 56, "ID_Text_Consent_Accept")]}]}


def save_source(name, x, caption_id):
    """One save's panel: its caption, the avatar, four values and the select button."""
    rows = []
    for i, (key, text_id) in enumerate((("Level", "ID_Text_ReplaceSave_Level"), ("Energy", "ID_Text_ReplaceSave_Energy"),
                                        ("Crystals", "ID_Text_ReplaceSave_Crystals"),
                                        ("Coins", "ID_Text_ReplaceSave_Coins"))):
        y = -30 * i
        rows.append({"name": key, "position": [0, y, 0], "components": [{"type": "UIWidget", "width": 300, "height": 30,
                                                                         "depth": 2}],
                     "children": [label("Caption", 150, 30, 3, 22, text_id, [-70, 0, 0]),
                                  label("Value", 120, 30, 3, 22, None, [80, 0, 0])]})
    return {"name": name, "position": [x, 0, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                            "width": 320, "height": 380, "depth": 1},
                           {"type": "SaveSource", "avatar": "Avatar", "level": "Level/Value",
                            "energy": "Energy/Value", "crystals": "Crystals/Value", "coins": "Coins/Value",
                            "selectButton": "Select"}],
            "children": [label("Caption", 280, 40, 2, 26, caption_id, [0, 160, 0]),
                         {"name": "Avatar", "position": [0, 80, 0],
                          "components": [{"type": "UITexture", "width": 110, "height": 110, "depth": 2}]},
                         *rows,
                         button("Select", 0, -150, "button_green", 180, 56, "ID_Text_ReplaceSave_Select")]}


def replace_save():
    """The save choice: no close button, no closing by the background or the back key."""
    win = window("ReplaceSaveFromServerWithVersionsWindow",
                 {"type": "ReplaceSaveFromServerWithVersionsViewController", "deviceSource": "Body/Device",
                  "serverSource": "Body/Server", "CloseByTapOnBackground": False,
                  "DestroyOnLevelEnd": False},
                 [label("Title", 680, 50, 2, 28, "ID_Text_ReplaceSave_Title", [0, 230, 0]),
                  save_source("Device", -180, "ID_Text_ReplaceSave_Device"),
                  save_source("Server", 180, "ID_Text_ReplaceSave_Server")], height=540)
    win["children"][0]["components"][0]["width"] = 760
    win["children"][-1]["components"][0]["width"] = 720
    return win


def write(group, tpl):
    os.makedirs(os.path.join(GUI, group), exist_ok=True)
    with open(os.path.join(GUI, group, tpl["name"] + ".json"), "w") as f:
        json.dump(tpl, f, indent=1)
        f.write("\n")


def main():
    write("RateMe", rate_me())
    for name, picture in (("RateMeFire", fire_picture()), ("RateMeBorder", border_picture())):
        with open(os.path.join(GUI, "RateMe", name + ".png"), "wb") as f:
            f.write(picture)
    write("Quit", quit_window())
    write("Common", no_internet())
    write("UpdateAvailable", update_available())
    write("Consent", consent_banner())
    write("ReplaceSave", replace_save())
    texts_block.write_block("Dialogs", "make_dialogs.py", TEXTS, "ID_Style_Size22")


if __name__ == "__main__":
    main()
