#!/usr/bin/env python3
"""The player's house on the town map: its sector node "Map.PlayerHouse" (listing the house location), its map
object (highlight, name plate, lock icon, collider), the sign elsewhere on the map that points the way to it,
the house's unlock window "Map/UnlockPlayerHouseWindow" and the player-room menu "Map/PlayerRoomMenu", with their
English and Chinese texts. Sprites reuse the town map's page drawn by make_town.py. Run
again after make_town.py and make_home.py; the rest of the world data and of the scene is kept as it is."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
from make_preview_window import needed_cell  # noqa: E402
from make_puzzle import put_in_map, put_last_child  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")
HOUSE, HINT = "PlayerHouse", "PlayerHouseHint"
CENTRE, SIZE = (6, 22), (72, 44)
HINT_AT = (-200, 45)
DEPTH = 20  # the sectors' depth: behind the location menu, in front of the town picture
TEXTS = [("ID_Text_Map." + HOUSE, "Home", "我的家"),
         ("ID_Text_UnlockPlayerHouse_Title", "Bring these to open the room", "集齐这些物品即可打开房间"),
         ("ID_Text_PlayerRoomMenu_Title", "Rooms of your house", "房屋的房间"),
         ("ID_Text_PlayerRoomMenu_Rating", "Rating", "评分"),
         ("ID_Text_NextRoomInUpdate_Message", "This room opens in a coming update.", "此房间将在后续更新中开放。")]
# The menu's buttons, left to right: the house's rooms, then one for a room still to come.
ROOMS = ["PlayerRooms.LivingRoom", "PlayerRooms.Bedroom", ""]


def write_if_changed(path, text):
    """Leaves an unchanged file untouched, so that a rerun does not disturb a game reading it."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def unlock_window():
    body = [
        pw.node("Back", [pw.sprite("Common", "window_back", 560, 400, 40, spriteType="Sliced")]),
        pw.text_node("Caption", "ID_Text_UnlockPlayerHouse_Title", 460, 44, 41, 26, (0, 160)),
        pw.node("Needed", [pw.widget(500, 120, 41), {"type": "RequirementNPCWindowItemsPanel", "cellTemplate": "Cell",
                                                     "cellWidth": 120}], [needed_cell()], position=(0, 40)),
        pw.node("Time", [pw.sprite("Common", "TimeBack", 220, 36, 41, spriteType="Sliced")], [
            pw.node("Clock", [pw.sprite("Common", "TimeClock", 28, 28, 42)], position=(-90, 0)),
            pw.node("Label", [pw.label(170, 30, 42, 20)], position=(14, 0)),
        ], position=(0, -60)),
        pw.button("HandIn", 200, 60, 41, "ID_Text_PreviewWindow_HandIn", (0, -140)),
        pw.button("ButtonClose", 48, 48, 43, None, (260, 180), ("Common", "button_close"), sliced=False),
    ]
    b = "Body/"
    return pw.window(pw.node("UnlockPlayerHouseWindow", [
        {"type": "UIPanel", "depth": 40},
        {"type": "UnlockPlayerHouseWindowViewController", "back": b + "Back", "mainWindow": "Body",
         "closeButton": b + "ButtonClose", "requirementsPanel": b + "Needed", "timerLabel": b + "Time/Label",
         "buyButton": b + "HandIn"}],
        [pw.node("Body", [pw.widget(560, 400, 40)], body)]))


def room_button(index, path):
    w, h = 160, 180
    name = "Room%d" % index
    return pw.node(name, [pw.sprite("Common", "window_back", w, h, 42, spriteType="Sliced"),
                          {"type": "BoxCollider", "size": [w, h, 1]}, {"type": "ButtonAnimation"},
                          {"type": "PlayerRoomButton", "roomPath": path, "disabledSprite": "Cover",
                           "lockSprite": "Lock", "NameLabel": "Name"}], [
        pw.node("Picture", [pw.sprite("Common", "creature", 120, 110, 43)], position=(0, 20)),
        pw.node("Cover", [pw.sprite("Common", "white", w - 8, h - 8, 44, color="#3A3A3ACC")]),
        pw.node("Lock", [pw.sprite("Common", "badge", 56, 56, 45)], position=(0, 20)),
        pw.node("Name", [pw.label(w - 12, 30, 46, 20)], position=(0, -62)),
    ], position=((index - 1) * 180, -10))


def room_menu():
    body = [
        pw.node("Back", [pw.sprite("Common", "window_back", 620, 420, 40, spriteType="Sliced")]),
        pw.text_node("Caption", "ID_Text_PlayerRoomMenu_Title", 520, 44, 41, 26, (0, 170)),
        pw.text_node("RatingCaption", "ID_Text_PlayerRoomMenu_Rating", 120, 30, 41, 20, (-60, 125)),
        pw.node("Rating", [pw.label(100, 30, 41, 22)], position=(50, 125)),
    ] + [room_button(i, path) for i, path in enumerate(ROOMS)] + [
        pw.node("HintArrow", [pw.sprite("Tutorial", "tutorial_arrow", 48, 48, 47)], active=False),
        pw.button("ButtonClose", 48, 48, 43, None, (290, 190), ("Common", "button_close"), sliced=False),
    ]
    b = "Body/"
    return pw.window(pw.node("PlayerRoomMenu", [
        {"type": "UIPanel", "depth": 40},
        {"type": "PlayerRoomMenuView", "back": b + "Back", "mainWindow": "Body", "closeButton": b + "ButtonClose",
         "hintArrow": b + "HintArrow", "ratingLabel": b + "Rating", "house": "Body", "controls": b + "ButtonClose",
         "buttons": [b + "Room%d" % i for i in range(len(ROOMS))]}],
        [pw.node("Body", [pw.widget(620, 420, 40)], body)]))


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
    write_if_changed(WORLD, content)


def map_scene():
    put_in_map(house(), hint())


def main():
    static_data()
    map_scene()
    window = os.path.join(ROOT, "GUI", "Map", "UnlockPlayerHouseWindow.json")
    os.makedirs(os.path.dirname(window), exist_ok=True)
    write_if_changed(window, json.dumps(unlock_window(), indent=1, ensure_ascii=False) + "\n")
    menu = os.path.join(ROOT, "GUI", "Map", "PlayerRoomMenu.json")
    write_if_changed(menu, json.dumps(room_menu(), indent=1, ensure_ascii=False) + "\n")
    if not texts_present():
        write_block("House on the map", "make_house_map.py", TEXTS, "ID_Style_Default")


def texts_present():
    """True when both tables already hold this block as it would be written."""
    for locale, column in (("English", 1), ("Chinese", 2)):
        with open(os.path.join(ROOT, "Localized", locale, "Strings", "localization.xml"), encoding="utf-8") as f:
            content = f.read()
        for t in TEXTS:
            if '<string id="%s" text="%s" style="ID_Style_Default" />' % (t[0], t[column]) not in content:
                return False
    return True


if __name__ == "__main__":
    main()
