#!/usr/bin/env python3
"""Writes monster summoning's demo content: the summon window "GUI/MonsterSummon/MonsterSummonWindow" with its
row template, the summoning place "MonstersSummoner" in the scene "Map" (edited in place, so it survives
scripts/make_town.py when run after it), and the texts in English and Chinese.
Standard library only. Run from anywhere: scripts/make_summon.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
from make_puzzle import add_effect_sounds, put_in_map  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ROW_W, ROW_H = 500, 110
TEXTS = [
    ("ID_Text_MonsterSummon_Title", "Summon a creature", "召唤怪物"),
    ("ID_Text_MonsterSummon_Summon", "Summon", "召唤"),
    ("ID_Text_MonsterSummon_InProgress", "On its way...", "正在赶来……"),
    ("ID_Text_MonsterSummon_SpeedUp", "Now", "立即"),
    ("ID_Text_Message_SummonInProgress", "A creature is already on its way. Wait for it first!",
     "已经有一只怪物在路上了，请先等它到来！"),
]


def row():
    """One monster: greeting, picture, rewards and summon button, or the timer and the speed-up button."""
    reward = pw.node("Reward", [pw.sprite("Common", "badge", 40, 40, 46)], active=False)
    rewards = pw.node("Rewards", [], [
        pw.node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 46, "cellHeight": 46}]),
        reward], position=(-20, -16))
    timer = pw.node("Timer", [pw.sprite("Common", "TimeBack", 150, 40, 45)], [
        pw.node("Time", [pw.label(140, 30, 46, 22)])], position=(-20, -16), active=False)
    in_progress = pw.text_node("InProgress", "ID_Text_MonsterSummon_InProgress", 200, 26, 46, 20, (-20, 24))
    in_progress["active"] = False
    speed_up = pw.button("SpeedUp", 130, 56, 46, "ID_Text_MonsterSummon_SpeedUp", (175, 0))
    speed_up["children"].append(pw.node("Price", [pw.label(80, 24, 48, 18, color="#9CE8FFFF")], position=(0, -34)))
    arrow = pw.node("Arrow", [pw.sprite("Common", "button_plus", 48, 48, 50, color="#FF8A1EFF")], position=(-260, 0), active=False)
    return pw.node("Row", [pw.widget(ROW_W, ROW_H, 44), {
        "type": "MonsterItem", "monsterName": "Name", "monsterIcon": "Icon", "summonButton": "Summon",
        "timerPad": "Timer", "rewardsPad": "Rewards", "rewardsGrid": "Rewards/Grid", "itemTemplate": "Rewards/Reward",
        "summonInProgressPad": "InProgress", "timerLabel": "Timer/Time", "speedUpButton": "SpeedUp",
        "speedUpPrice": "SpeedUp/Price", "arrow": "Arrow"}], [
        pw.node("Back", [pw.sprite("Common", "window_back", ROW_W, ROW_H - 6, 44, spriteType="Sliced")]),
        pw.node("Icon", [pw.sprite("MonsterFaces", "Grumbler", 80, 80, 45)], position=(-195, 0)),  # make_monster_art.py
        pw.node("Name", [pw.label(240, 30, 46, 24, alignment="Left")], position=(-30, 24)),
        rewards, timer, in_progress,
        pw.button("Summon", 130, 56, 46, "ID_Text_MonsterSummon_Summon", (175, 0)),
        speed_up, arrow], active=False)


def window():
    body = [
        pw.node("Back", [pw.sprite("Common", "window_back", 560, 440, 40, spriteType="Sliced")]),
        pw.text_node("Caption", "ID_Text_MonsterSummon_Title", 460, 44, 41, 28, (0, 180)),
        pw.node("Indigo", [], position=(-320, -60)),
        pw.node("List", [pw.widget(ROW_W, 340, 42),
                         {"type": "UIPanel", "depth": 42, "clipping": "SoftClip", "clipRegion": [0, 0, ROW_W, 340]},
                         {"type": "UIScrollView", "movement": "Vertical"}], [
            pw.node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": ROW_W,
                              "cellHeight": ROW_H}], position=(0, 115)),
            row()], position=(0, -20)),
        pw.button("ButtonClose", 48, 48, 43, None, (260, 200), ("Common", "button_close"), sliced=False),
    ]
    b = "Body/"
    return pw.window(pw.node("MonsterSummonWindow", [
        {"type": "UIPanel", "depth": 40},
        {"type": "MonsterSummonViewController", "back": b + "Back", "mainWindow": "Body",
         "closeButton": b + "ButtonClose", "monstersScroll": b + "List", "monstersGrid": b + "List/Grid",
         "itemTemplate": b + "List/Row", "indigoRoot": b + "Indigo"}],
        [pw.node("Body", [pw.widget(560, 440, 40)], body)]))


def summoning_place():
    """A glowing circle on the square north of the streets; the map shows it once summoning is enabled."""
    return {"name": "MonstersSummoner", "position": [0, 70, 40],
            "components": [{"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_PadBorder",
                            "color": "#C89CFFFF"},
                           {"type": "BoxCollider", "size": [40, 40, 1]},
                           {"type": "InputSink"},
                           {"type": "MonstersSummoner", "MinLevel": 9}]}


def map_scene():
    put_in_map(summoning_place())


def main():
    pw.write_json(os.path.join("GUI", "MonsterSummon", "MonsterSummonWindow.json"), window())
    map_scene()
    add_effect_sounds(("MonsterDeath",))  # the beaten monster's portal (its sound comes from make_audio.py)
    write_block("Monster summoning", "make_summon.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
