#!/usr/bin/env python3
"""Writes the end windows of a hidden-object play, "GUI/HO/HOCompleteWindow" (the figures of the play, the
location's picture, stars, progress bar with its level popup, skill level and tip, the reward row, the
double-reward toggle, the photo button and the leaderboard pane) and "GUI/HO/HOFailWindow" (title, picture,
objects found, stars, skill level, progress and popup), with their texts in English and Chinese. The pieces they
share with the preview window come from scripts/make_preview_window.py. Standard library only. Run from anywhere:
scripts/make_end_windows.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
import texts_block  # noqa: E402

node, label, sprite, widget, text_node, button, tip = (pw.node, pw.label, pw.sprite, pw.widget, pw.text_node,
                                                       pw.button, pw.tip)

TEXTS = [
    ("ID_Text_HOComplete_Points", "Points", "得分"),
    ("ID_Text_HOComplete_Mastery", "Mastery", "熟练度"),
    ("ID_Text_HOComplete_Objects", "Found", "已找到"),
    ("ID_Text_HOComplete_Time", "Time", "用时"),
    ("ID_Text_HOComplete_Rewards", "Rewards", "奖励"),
    ("ID_Text_HOComplete_DoubleReward", "Double coins and experience for a video", "看视频获得双倍金币和经验"),
    ("ID_Text_HOComplete_Photo", "Photo", "拍照"),
    ("ID_Text_HOComplete_Continue", "Continue", "继续"),
    ("ID_Text_HOFail_Title", "Time is up", "时间到了"),
]


def progress(prefix_y):
    """The stars, the percent, the bar (pressed for the popup), the skill level and its tip, and the popup."""
    return [
        pw.stars_widget((170, prefix_y)),
        node("Percent", [label(120, 30, 22, 24, text="0%")], position=(170, prefix_y - 40)),
        node("Bar", [{"type": "UIProgressBar", "value": 0, "foreground": "Fill"},
                     {"type": "BoxCollider", "size": [260, 30, 1]}], [
            node("Back", [sprite("Common", "hud_back", 260, 22, 22, spriteType="Sliced")]),
            node("Fill", [sprite("Loading", "bar_fill", 256, 18, 23, spriteType="Filled", fillDirection="Horizontal",
                                 fillAmount=0)]),
        ], position=(170, prefix_y - 68)),
        node("SkillLevel", [label(220, 30, 22, 24)], position=(150, prefix_y - 104)),
        tip("Question", (290, prefix_y - 104)),
        node("LevelPopup", [{"type": "UIPanel", "depth": 26}], [
            node("Back", [sprite("Common", "hud_back", 320, 64, 0, spriteType="Sliced", color="#FFFFFFF0")]),
            node("Label", [label(300, 56, 1, 18, overflow="ShrinkContent")]),
        ], position=(170, prefix_y - 20), active=False),
    ]


def figure(name, caption_id, x, y):
    return [text_node(name + "Caption", caption_id, 160, 28, 23, 20, (x, y + 30)),
            node(name, [label(160, 34, 22, 28)], position=(x, y))]


def complete_window():
    body = [node("Back", [sprite("Common", "window_back", 720, 560, 0, spriteType="Sliced")]),
            node("Location", [label(640, 44, 22, 34)], position=(0, 240)),
            node("Picture", [{"type": "UITexture", "width": 300, "height": 200, "depth": 22}], position=(-170, 110))]
    body += progress(190)
    body += figure("Points", "ID_Text_HOComplete_Points", -255, -20)
    body += figure("Skill", "ID_Text_HOComplete_Mastery", -85, -20)
    body += figure("Objects", "ID_Text_HOComplete_Objects", 85, -20)
    body += figure("Time", "ID_Text_HOComplete_Time", 255, -20)
    body += [
        text_node("RewardsCaption", "ID_Text_HOComplete_Rewards", 300, 28, 22, 20, (0, -66)),
        node("Rewards", [widget(600, 96, 21), {"type": "ControlTemplateLinker",
                                               "template": "../../Templates/ItemsList"}], position=(0, -118)),
        node("DoubleReward", [sprite("Common", "hud_back", 36, 36, 24, spriteType="Sliced"),
                              {"type": "UIToggle", "value": False, "activeSprite": "Check"},
                              {"type": "BoxCollider", "size": [330, 44, 1]}], [
            node("Check", [sprite("Common", "button_green", 24, 24, 25, spriteType="Sliced")]),
            text_node("Label", "ID_Text_HOComplete_DoubleReward", 280, 40, 25, 18, (160, 0),
                      alignment="Left", overflow="ShrinkContent"),
        ], position=(-320, -220), active=False),
        button("Photo", 120, 56, 24, "ID_Text_HOComplete_Photo", (70, -220)),
        button("ButtonClose", 200, 64, 24, "ID_Text_HOComplete_Continue", (230, -220)),
    ]
    b = "Body/"
    return node("HOCompleteWindow", [{"type": "UIPanel", "depth": 20}, {
        "type": "HOCompleteWindowViewController", "back": b + "Back", "mainWindow": "Body",
        "CloseByTapOnBackground": False, "closeButton": b + "ButtonClose", "locationLabel": b + "Location",
        "scoreLabel": b + "Points", "skillLabel": b + "Skill", "objCountLabel": b + "Objects", "timeLabel": b + "Time",
        "pointsLabel": b + "Percent", "pointsProgressBar": b + "Bar", "stars": b + "Stars",
        "itemsListLink": b + "Rewards", "Picture": b + "Picture", "SkillLevel": b + "SkillLevel",
        "Question": b + "Question", "photoButton": b + "Photo", "topList": "TopListLink",
        "levelPopupPanel": b + "LevelPopup", "levelPopupLabel": b + "LevelPopup/Label",
        "doubleRewardToggle": b + "DoubleReward"}], [
        node("Body", [widget(720, 560, 20)], body, position=(150, 0)),
        node("TopListLink", [widget(268, 540, 35), {"type": "ControlTemplateLinker", "template": "../Templates/TopList",
                                                      "fitToParent": False, "centerInParent": False}],
             position=(-352, 0)),
        node("Templates", [], [pw.top_list(), pw.items_list()], active=False),
    ])


def fail_window():
    body = [node("Back", [sprite("Common", "window_back", 720, 460, 0, spriteType="Sliced")]),
            text_node("Title", "ID_Text_HOFail_Title", 640, 40, 22, 30, (0, 190)),
            node("Location", [label(640, 40, 22, 28)], position=(0, 148)),
            node("Picture", [{"type": "UITexture", "width": 300, "height": 200, "depth": 22}], position=(-170, 20))]
    body += progress(100)
    body += figure("Objects", "ID_Text_HOComplete_Objects", 90, -120)
    body += figure("Skill", "ID_Text_HOComplete_Mastery", 250, -120)
    body += [button("ButtonClose", 200, 64, 24, "ID_Text_HOComplete_Continue", (0, -190))]
    b = "Body/"
    return node("HOFailWindow", [{"type": "UIPanel", "depth": 20}, {
        "type": "HOFailWindowViewController", "back": b + "Back", "mainWindow": "Body",
        "CloseByTapOnBackground": False, "closeButton": b + "ButtonClose", "locationLabel": b + "Location",
        "skillLabel": b + "Skill", "objCountLabel": b + "Objects", "Picture": b + "Picture",
        "skillLevel": b + "SkillLevel", "pointsCur": b + "Percent", "skillProgress": b + "Bar",
        "Quastion": b + "Question", "Stars": b + "Stars", "levelPopupPanel": b + "LevelPopup",
        "levelPopupLabel": b + "LevelPopup/Label"}], [
        node("Body", [widget(720, 460, 20)], body),
    ])


def localisation():
    texts_block.write_block("End windows", "make_end_windows.py", TEXTS, "ID_Style_Size22")


def audio_manager():
    """The complete window's score sound in the "Effects" group (its sound comes from scripts/make_audio.py)."""
    path = os.path.join(pw.ROOT, "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    group = next(g for g in data["components"][0]["soundGroups"] if g["name"] == "Effects")
    if not any(s["name"] == "HOScorePoints" for s in group["sounds"]):
        group["sounds"].append({"name": "HOScorePoints", "soundType": 1, "path": "Audio/HOScorePoints"})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    audio_manager()
    pw.write_json("GUI/HO/HOCompleteWindow.json", pw.window(complete_window()))
    pw.write_json("GUI/HO/HOFailWindow.json", pw.window(fail_window()))
    localisation()


if __name__ == "__main__":
    main()
