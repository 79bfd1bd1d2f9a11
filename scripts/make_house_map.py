#!/usr/bin/env python3
"""The player's house on the town map: its sector node "Map.PlayerHouse" (listing the house location), its map
object (highlight, name plate, lock icon, collider) and the sign elsewhere on the map that points the way to it,
with the name plate's English and Chinese text. Sprites reuse the town map's page drawn by make_town.py. Run
again after make_town.py and make_home.py; the rest of the world data and of the scene is kept as it is."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_puzzle import put_last_child  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")
SCENE = os.path.join(ROOT, "Scenes", "Map.json")
HOUSE, HINT = "PlayerHouse", "PlayerHouseHint"
CENTRE, SIZE = (6, 22), (72, 44)
HINT_AT = (-200, 45)
DEPTH = 20  # the sectors' depth: behind the location menu, in front of the town picture
TEXTS = [("ID_Text_Map." + HOUSE, "Home", "我的家")]


def sprite(name, colour=None):
    c = {"type": "AtlasSprite", "collection": "TownMap", "spriteName": name}
    if colour:
        c["color"] = colour
    return c


def house():
    w, h = SIZE
    return {"name": HOUSE, "position": [CENTRE[0], CENTRE[1], DEPTH],
            "components": [{"type": "BoxCollider", "size": [w, h, 1]},
                           {"type": "MapPlayerRoomSector", "SectorName": HOUSE, "selectionSprite": "Selection",
                            "mapLabel": "Label", "lockAllLevelsIcon": "LockIcon"}],
            "children": [
                {"name": "Selection", "active": False, "position": [0, 0, -1], "scale": [1.6, 1.2, 1],
                 "components": [sprite("Location_Detail_PadBorder", "#FFE9A0FF")]},
                {"name": "Label", "position": [0, -h / 2 + 6, -2],
                 "components": [{"type": "MapLabel", "LabelBackground": "Background", "ForegroundText": "Text"}],
                 "children": [
                     {"name": "Background", "components": [sprite("LabelBackground")]},
                     {"name": "Text", "position": [0, 0, -0.1], "scale": [10, 10, 1],
                      "components": [{"type": "TextMesh", "text": "", "color": [0.25, 0.15, 0.05, 1]}]}]},
                {"name": "LockIcon", "active": False, "position": [0, 10, -2], "components": [sprite("Lock")]}]}


def hint():
    return {"name": HINT, "position": [HINT_AT[0], HINT_AT[1], DEPTH], "rotation": [0, 0, 90],
            "components": [sprite("HintArrow"), {"type": "BoxCollider", "size": [24, 30, 1]}, {"type": "InputSink"},
                           {"type": "MapPlayerRoomHint"}]}


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        content = f.read()
    node = {"$type": "SectorModel, Quillmere", "name": HOUSE, "nestedData": {}, "Locations": ["Locations." + HOUSE]}
    content = put_last_child(content, "Map", HOUSE, node)
    json.loads(content)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(content)


def map_scene():
    with open(SCENE, encoding="utf-8") as f:
        data = json.load(f)
    root = data["objects"][0]
    root["children"] = [c for c in root["children"] if c.get("name") not in (HOUSE, HINT)]
    root["children"] += [house(), hint()]
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write('{"name": "Map", "objects": [\n')
        f.write(json.dumps(root, ensure_ascii=False) + "\n]}\n")


def main():
    static_data()
    map_scene()
    write_block("House on the map", "make_house_map.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
