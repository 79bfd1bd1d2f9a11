#!/usr/bin/env python3
"""Puts the quest hint arrow into the main interface's template, "GUI/MainInterface/MainInterfaceWindow": an
object "QuestHint" with the watcher (QuestAppearWatcher) and its arrow, the quest column's own rectangle as the
visible area. Edited in place, so that what else the template holds stays. Also the tutorial stage "Tutorial11"
the arrow waits for, not complete, placed before the last stage so that neither the current stage nor the
all-complete check changes. Standard library only. Run from
anywhere: scripts/make_quest_hint.py (then commit what it wrote)."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(ROOT, "resources", "GUI", "MainInterface", "MainInterfaceWindow.json")
NAME = "QuestHint"
WORLD = os.path.join(ROOT, "resources", "CGS", "StaticWorldData.json")
GATE = "Tutorial11"


def hint():
    return {
        "name": NAME,
        "components": [
            {"type": "UIWidget", "width": 2, "height": 2, "depth": 30},
            {"type": "QuestAppearWatcher", "time": 5, "MainInterface": "..", "Arrow": "Arrow",
             "visibleArea": "../Quests"},
        ],
        "children": [
            # Right of the pad, pointing at it; transparent until the watcher shows it.
            {"name": "Arrow", "position": [86, 0, 0],
             "components": [{"type": "UISprite", "atlas": "Common", "sprite": "button_green", "width": 56,
                             "height": 40, "depth": 31, "color": [1, 1, 1, 0]}]},
        ],
    }


def main():
    with open(TEMPLATE, encoding="utf-8") as f:
        window = json.load(f)
    children = window.setdefault("children", [])
    at = next((i for i, c in enumerate(children) if c.get("name") == NAME), None)
    if at is None:
        children.append(hint())
    else:
        children[at] = hint()  # where it stands, so that a run keeps the template's order
    with open(TEMPLATE, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")
    gate_stage()


def gate_stage():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    if '"name": "%s",' % GATE in text:
        return
    anchor = '        "Tutorial8": {\n'
    at = text.index(anchor)
    stage = {"$type": "TutorialStageModel, Quillmere", "name": GATE, "Complete": False, "Children": [],
             "nestedData": {}}
    body = json.dumps({GATE: stage}, indent=2, ensure_ascii=False)[2:-2]
    member = "\n".join("      " + line for line in body.split("\n")) + ",\n"
    text = text[:at] + member + text[at:]
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
