#!/usr/bin/env python3
"""The diary window's template (table of contents, chapter page, daily tab), its page-turn skeleton, its default
chapter picture and its texts in English and Chinese.

The chapter page is an open book: the left half the chapter's title page, the right half the chapter's quests
as entries; each half has a filled and an empty (locked) state. The page turn is a sheet sweeping across the
book, drawn with the inventory button's glow region."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_atlas_art as art  # noqa: E402
import make_preview_window as pw  # noqa: E402
import texts_block  # noqa: E402

node, label, sprite, widget, text_node, button = pw.node, pw.label, pw.sprite, pw.widget, pw.text_node, pw.button
ROOT = pw.ROOT
ICONS = "GUI_QuestsIcons"
DEFAULT_PICTURE = "GUI/Diary/DiaryDefaultPicture"
SKELETON = "Skeletons/DiaryPageTurn"

TEXTS = [
    ("ID_Text_Diary", "Diary", "日记"),
    ("ID_Text_Diary_Daily", "Daily tasks", "每日任务"),
    ("ID_Text_Diary_Story", "Story", "故事"),
    ("ID_Text_Diary_Contents", "Contents", "目录"),
    ("ID_Text_Diary_Lock", "More chapters are yet to come", "更多章节敬请期待"),
    ("ID_Text_Diary_LockedPage", "This page is still blank. Play on to fill it.", "这一页还是空白的，继续游戏来填满它吧。"),
    ("ID_Text_Diary_Reward", "Chapter reward", "章节奖励"),
    ("ID_Text_Diary_Onward", "Onward", "前进"),
    ("ID_Text_Diary_DailyEmpty", "Today's tasks are on their way.", "今天的任务马上就来。"),
]


def heading():
    return node("Heading", [sprite("Common", "hud_back", 560, 34, 23, spriteType="Sliced"), {"type": "UIButton"},
                            {"type": "BoxCollider", "size": [560, 34, 1]}, {"type": "DiaryHeading", "label": "Label"}],
                [node("Label", [label(540, 30, 24, 22, alignment="Left", overflow="ShrinkContent")])], active=False)


def contents():
    lock = node("Lock", [sprite("Common", "hud_back", 560, 34, 23, spriteType="Sliced"),
                         {"type": "BoxCollider", "size": [560, 34, 1]}], [
        node("Icon", [sprite("Common", "badge", 28, 28, 24)], position=(-260, 0)),
        text_node("Label", "ID_Text_Diary_Lock", 500, 30, 24, 20, (10, 0), overflow="ShrinkContent"),
    ])
    table = node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 2]}], [heading(), lock],
                 position=(0, 170))
    scroll = node("Scroll", [{"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 600, 400]},
                             {"type": "UIScrollView", "movement": "Vertical"}], [table], position=(0, -30))
    return node("Contents", [widget(900, 500, 21), {
        "type": "DiaryTableOfContentsTab", "headingTemplate": "Scroll/Table/Heading", "headingsTable": "Scroll/Table",
        "lockTransform": "Scroll/Table/Lock", "scrollView": "Scroll"}], [
        text_node("Caption", "ID_Text_Diary_Contents", 400, 40, 22, 28, (0, 210)),
        scroll,
    ], active=False)


def stage():
    """One quest entry: giver icon, start and end texts, the onward button, then a separator."""
    texts = node("Texts", [{"type": "UITable", "columns": 1, "padding": [0, 2]}], [
        node("Start", [label(300, 70, 25, 18, alignment="Left", overflow="ShrinkContent")]),
        node("End", [label(300, 50, 25, 18, alignment="Left", overflow="ShrinkContent")]),
        button("Onward", 140, 40, 26, "ID_Text_Diary_Onward", None),
    ])
    row = node("Row", [{"type": "UITable", "columns": 3, "padding": [6, 0]}], [
        texts,
        node("Gap", [widget(8, 8, 24)]),
        node("Icon", [sprite(ICONS, "seeds", 64, 64, 25)]),
    ], position=(-200, 40))
    return node("Stage", [widget(420, 150, 24), {
        "type": "DiaryStage", "mainTable": "..", "messagesTable": "Row/Texts", "questGiverIcon": "Row/Icon",
        "startMessage": "Row/Texts/Start", "endMessage": "Row/Texts/End", "onwardButton": "Row/Texts/Onward",
        "separator": "Separator"}], [
        row,
        node("Separator", [sprite("Common", "white", 380, 2, 24, color="#8A6A4A80")], position=(0, -70),
             active=False),
    ], active=False)


def page():
    left_filled = node("Filled", [], [
        node("Title", [label(400, 40, 23, 26, overflow="ShrinkContent")], position=(0, 200)),
        node("Picture", [{"type": "UITexture", "width": 380, "height": 210, "depth": 22}], position=(0, 70)),
        node("DefaultPicture", [{"type": "UITexture", "texture": DEFAULT_PICTURE, "width": 380, "height": 210,
                                 "depth": 22}], active=False),
        node("NoPicture", [sprite("Common", "badge", 64, 64, 22)], position=(0, 70), active=False),
        node("Description", [label(380, 44, 23, 18, overflow="ShrinkContent")], position=(0, -60)),
        node("Progress", [{"type": "UIProgressBar", "value": 0, "foreground": "Fill"}], [
            node("Back", [sprite("Common", "hud_back", 300, 22, 22, spriteType="Sliced")]),
            node("Fill", [sprite("Loading", "bar_fill", 296, 18, 23, spriteType="Filled",
                                 fillDirection="Horizontal", fillAmount=0)]),
            node("Percent", [label(80, 28, 24, 20, text="0%")]),
        ], position=(0, -100)),
        text_node("RewardCaption", "ID_Text_Diary_Reward", 300, 28, 23, 20, (0, -135)),
        node("Rewards", [{"type": "UITable", "columns": 4, "padding": [4, 0]}], [
            node("Reward", [sprite("Common", "badge", 64, 64, 24)], [
                node("Count", [label(40, 24, 25, 18)], position=(22, -24))], active=False),
        ], position=(-32, -180)),
    ])
    left = node("Left", [widget(440, 520, 21)], [
        left_filled,
        node("Empty", [], [text_node("Label", "ID_Text_Diary_LockedPage", 380, 120, 23, 24, None,
                                     overflow="ShrinkContent")], active=False),
    ], position=(-235, -10))
    stages = node("Scroll", [{"type": "UIPanel", "depth": 22, "clipping": "SoftClip", "clipRegion": [0, 0, 440, 480]},
                             {"type": "UIScrollView", "movement": "Vertical"}], [
        node("Table", [{"type": "UITable", "columns": 1, "padding": [0, 4]}], [stage()], position=(0, 220)),
    ])
    right = node("Right", [widget(440, 520, 21)], [
        node("Filled", [], [stages]),
        node("Empty", [], [text_node("Label", "ID_Text_Diary_LockedPage", 380, 120, 23, 24, None,
                                     overflow="ShrinkContent")], active=False),
    ], position=(235, -10))
    arrows = [dict(button(n, 48, 90, 27, "", (x, -10)), children=[node("Label", [label(40, 40, 28, 30, text=t)])])
              for n, x, t in (("LeftArrow", -475, "<"), ("RightArrow", 475, ">"))]
    turn = node("PageTurn", [{"type": "UISkeletonWidget", "skeletonDataAsset": SKELETON, "width": 900,
                              "height": 520, "depth": 30}], position=(0, -10), active=False)
    return node("Page", [widget(960, 540, 21), {
        "type": "DiaryStageTab", "leftButton": "LeftArrow", "rightButton": "RightArrow",
        "titleLabel": "Left/Filled/Title", "titleTexture": "Left/Filled/Picture",
        "defaultTexture": "Left/Filled/DefaultPicture", "noTitleTexture": "Left/Filled/NoPicture",
        "descriptionLabel": "Left/Filled/Description", "progressBar": "Left/Filled/Progress",
        "progressValue": "Left/Filled/Progress/Percent", "rewardTemplate": "Left/Filled/Rewards/Reward",
        "rewardsGrid": "Left/Filled/Rewards", "diaryStageTemplate": "Right/Filled/Scroll/Table/Stage",
        "diaryStagesTable": "Right/Filled/Scroll/Table", "diaryStagesScrollView": "Right/Filled/Scroll",
        "emptyTabLeft": "Left/Empty", "emptyTabRight": "Right/Empty", "nonEmptyTabLeft": "Left/Filled",
        "nonEmptyTabRight": "Right/Filled", "changePageSkeleton": "PageTurn"}], [
        node("Spine", [sprite("Common", "white", 4, 520, 21, color="#8A6A4A80")], position=(0, -10)),
        left, right, turn, *arrows,
    ], active=False)


def diary_window():
    daily = node("Daily", [widget(900, 500, 21), {"type": "DailyQuestsWindow"}], [
        text_node("Caption", "ID_Text_Diary_Daily", 400, 40, 22, 28, (0, 210)),
        text_node("Empty", "ID_Text_Diary_DailyEmpty", 600, 60, 22, 22, (0, 0)),
    ], active=False)
    buttons = node("Buttons", [], [
        button("Contents", 180, 50, 24, "ID_Text_Diary_Contents", (-220, -290)),
        button("LastHeading", 180, 50, 24, "ID_Text_Diary_Story", (0, -290)),
        button("Daily", 180, 50, 24, "ID_Text_Diary_Daily", (220, -290)),
    ], active=False)
    body = node("Body", [widget(1000, 620, 20)], [
        node("Back", [sprite("Common", "window_back", 1000, 620, 20, spriteType="Sliced")]),
        text_node("Title", "ID_Text_Diary", 300, 40, 22, 30, (0, 282)),
        contents(), page(), daily, buttons,
        button("DiaryButton", 200, 50, 24, "ID_Text_Diary_Story", (0, -290)),
        node("Close", [sprite("Common", "button_close", 56, 56, 26), {"type": "UIButton"},
                       {"type": "BoxCollider", "size": [56, 56, 1]}], position=(478, 290)),
    ])
    b = "Body/"
    window = pw.window(node("Diary", [{"type": "UIPanel", "depth": 20}, {
        "type": "DiaryView", "back": "Back", "mainWindow": "Body", "closeButton": b + "Close",
        "diaryTableOfContentsTab": b + "Contents", "stageTab": b + "Page", "dailyQuestsTab": b + "Daily",
        "diaryButton": b + "DiaryButton", "allButtons": b + "Buttons", "contentsButton": b + "Buttons/Contents",
        "dailyButton": b + "Buttons/Daily", "lastHeadingButton": b + "Buttons/LastHeading"}], [
        node("Back", [sprite("Common", "white", 1280, 720, 0, color="#00000080")]),
        body,
    ]))
    pw.write_json(os.path.join("GUI", "Diary", "Diary.json"), window)


def page_turn():
    """A sheet that sweeps across the book: it narrows to the spine and widens on the other side."""
    skeleton = {
        "bones": [{"name": "root"}, {"name": "sheet", "parent": "root"}],
        "slots": [{"name": "sheet", "bone": "sheet", "attachment": "sheet",
                   "color": {"r": 1, "g": 0.95, "b": 0.85, "a": 0.9}}],
        "skins": [{"name": "default", "attachments": [{"slot": "sheet", "name": "sheet", "type": "region",
                                                       "sprite": "glow", "width": 440, "height": 520}]}],
        "animations": [],
    }
    for name, sign in (("LeftToRight", 1), ("RightToLeft", -1)):
        skeleton["animations"].append({"name": name, "bones": [{
            "bone": "sheet",
            "translate": [{"time": 0, "x": -220 * sign, "y": 0}, {"time": 0.4, "x": 0, "y": 8},
                          {"time": 0.8, "x": 220 * sign, "y": 0}],
            "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.4, "x": 0.05, "y": 1.02}, {"time": 0.8, "x": 1, "y": 1}],
        }]})
    pw.write_json(SKELETON + ".skeleton.json", skeleton)
    pw.write_json(SKELETON + ".json", {"skeletonJson": SKELETON + ".skeleton", "spriteCollection": "InventoryButton"})


def default_picture():
    """A parchment with a quill's curve: the chapter picture when the chapter has none of its own."""
    w, h = 190, 105

    def pixel(x, y):
        u, v = x / w, y / h
        shade = 0.92 - 0.12 * ((u - 0.5) ** 2 + (v - 0.5) ** 2)
        r, g, b = int(236 * shade), int(214 * shade), int(170 * shade)
        curve = 0.5 + 0.25 * math.sin(u * math.pi * 2)
        if abs(v - curve) < 0.02 and 0.15 < u < 0.85:
            r, g, b = 110, 80, 50
        return (r, g, b, 255)
    art.write_png(os.path.join(ROOT, DEFAULT_PICTURE + ".png"), w, h, pixel)


def main():
    diary_window()
    page_turn()
    default_picture()
    texts_block.write_block("Diary", "make_diary.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
