#!/usr/bin/env python3
"""Writes the demo town map: the sprite collection "TownMap" (sector highlights, name plates, the location menu's
pads, locks and icons, the hint arrow), the sector objects of the scene "Map", the location menu template
"GUI/Map/LocationMenu", the hint arrow "Map/HintArrow", the sectors' nodes in the static world data (with the
key-locked "Lighthouse"), the quest task that locks it, and the texts in English and Chinese.
Standard library only. Run from anywhere: scripts/make_town.py (then commit what it wrote)."""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, Sheet, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_puzzle import put_first_child, put_in_map  # noqa: E402
from texts_block import write_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
COLLECTION = "TownMap"
GUID = "5e7a0b1c-townmap"

# Sector name, English, Chinese, centre in world units, highlight size, its locations in menu order.
SECTORS = [
    ("Waterfront", "Waterfront", "海滨", (-128, -2), (176, 104),
     ["Locations.Greenhouse", "Locations.Orchard", "Locations.Lighthouse"]),
    ("OldTown", "Old Town", "老城", (140, -2), (176, 104),
     ["Locations.Harbour", "Locations.Library", "Locations.TeaPavilion", "Locations.Attic", "Locations.PaintedScreen"]),
    # The mini-games' sector, between the two quarters below the house: a menu holds six locations, Old
    # Town's are five already.
    ("Fairground", "Fairground", "游乐场", (0, -24), (80, 44), []),
]
# Icon of each location: main colour and a pictogram.
ICONS = {
    "Greenhouse": ("5aa84a", "leaf"), "Orchard": ("d8502e", "apple"), "Lighthouse": ("e8e0d0", "tower"),
    "Harbour": ("3a78b8", "anchor"), "Library": ("8a5a2e", "book"), "TeaPavilion": ("4f9a4a", "cup"),
    "Attic": ("b8643a", "roof"), "PaintedScreen": ("c04a6a", "book"),
    "Switchboard": ("e0a030", "bolt"), "ReadingRoom": ("6a4ab0", "book"), "CuriosityShop": ("2e9ab0", "gem"),
    "LanternFair": ("e05a3a", "lantern"),
}
TEXTS = [
    ("ID_Text_Map.Waterfront", "Waterfront", "海滨"),
    ("ID_Text_Map.OldTown", "Old Town", "老城"),
    ("ID_Text_Map.Fairground", "Fairground", "游乐场"),
    ("ID_Text_MessageNotEnoughLevel", "You need level {0} to go there.", "需要达到{0}级才能前往。"),
    ("ID_Text_Locations.Lighthouse", "Lighthouse", "灯塔"),
]


# ---- the sprite page

def glow(c, x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    c.shape(x, y, x + w, y + h, lambda px, py: ((px - cx) / (w / 2)) ** 2 + ((py - cy) / (h / 2)) ** 2 <= 1,
            lambda px, py: (1.0, 0.93, 0.55), 0.45)
    c.shape(x, y, x + w, y + h, lambda px, py: 0.8 <= ((px - cx) / (w / 2)) ** 2 + ((py - cy) / (h / 2)) ** 2 <= 1,
            (1.0, 0.85, 0.3), 0.9)


def plate(c, x, y, w, h):
    c.round_rect(x, y, x + w, y + h, 8, hexrgb("5a3a1e"), 0.9)
    c.round_rect(x + 2, y + 2, x + w - 2, y + h - 2, 6, hexrgb("f2e2bc"))


def pad(border):
    def draw(c, x, y, w, h):
        cx, cy, r = x + w / 2, y + h / 2, w / 2
        c.circle(cx, cy, r, hexrgb("e8c24a") if border else hexrgb("7d7466"))
        c.circle(cx, cy, r - 3, hexrgb("fbf4e0") if border else hexrgb("b8b0a2"))
    return draw


def padlock(c, x, y, w, h):
    c.circle(x + w / 2, y + h * .38, w * .32, hexrgb("6b6f78"), inner=w * .2)
    c.round_rect(x + 1, y + h * .42, x + w - 1, y + h, 3, hexrgb("d8a83a"))
    c.circle(x + w / 2, y + h * .68, 2, hexrgb("4a3a1a"))


def badge(c, x, y, w, h):
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("3a2a4a"))
    c.circle(x + w / 2, y + h / 2, w / 2 - 2, hexrgb("6a4a8a"))


def arrow(c, x, y, w, h):
    c.polygon([(x + w * .3, y), (x + w * .7, y), (x + w * .7, y + h * .5), (x + w, y + h * .5),
               (x + w / 2, y + h), (x, y + h * .5), (x + w * .3, y + h * .5)], hexrgb("ff8a1e"))


def ground(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, lambda px, py: tuple(v * (0.94 + 0.06 * math.sin((px - x) * 0.4) *
                                                         math.cos((py - y) * 0.3)) for v in hexrgb("6aa84e")))
    for tx, ty in ((12, 14), (40, 30), (22, 50), (52, 8)):
        c.circle(x + tx, y + ty, 2.5, hexrgb("4f8f3a"))


def normal_map(phase):
    """A tangent-space normal map of soft ripples (64 x 64, tiling)."""
    from make_atlas_art import write_png

    def pixel(px, py):
        a = 2 * math.pi * (px / 64 + phase)
        b = 2 * math.pi * (py / 64 + 2 * phase)
        nx, ny = 0.25 * math.cos(a), 0.25 * math.cos(b)
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        return tuple(int(round((v * 0.5 + 0.5) * 255)) for v in (nx, ny, nz)) + (255,)
    return lambda path: write_png(path, 64, 64, pixel)


NORMALS = ["Map/Normals/Ripple%d" % i for i in range(1, 4)]
# Depths (z, away from the camera): the location menu stands at 10 in front of everything, the sectors' name
# plates at 55 behind their sector (20 + 55) and still in front of the town picture.
SECTOR_DEPTH, TOWN_DEPTH, GROUND_DEPTH = 20, 80, 85


def icon(colour, kind, locked):
    def draw(c, x, y, w, h):
        main = hexrgb(colour)
        if locked:
            grey = sum(main) / 3 * .8
            main = (grey, grey, grey)
        dark = tuple(v * .6 for v in main)
        c.circle(x + w / 2, y + h / 2, w / 2 - 1, (0.95, 0.95, 0.92) if not locked else (0.7, 0.7, 0.7))
        if kind == "leaf":
            c.shape(x, y, x + w, y + h, lambda px, py: ((px - x - w / 2) / 8) ** 2 + ((py - y - h / 2) / 11) ** 2 <= 1, main)
        elif kind == "apple":
            c.circle(x + w / 2, y + h * .58, 9, main)
            c.rect(x + w / 2 - 1, y + 4, x + w / 2 + 1, y + 10, dark)
        elif kind == "tower":
            c.polygon([(x + 10, y + h - 4), (x + w - 10, y + h - 4), (x + w / 2 + 3, y + 8), (x + w / 2 - 3, y + 8)], main)
            c.rect(x + 10, y + 14, x + w - 10, y + 17, hexrgb("d04a3f") if not locked else dark)
            c.circle(x + w / 2, y + 7, 3, hexrgb("ffd040") if not locked else dark)
        elif kind == "anchor":
            c.rect(x + w / 2 - 1.5, y + 5, x + w / 2 + 1.5, y + h - 6, main)
            c.circle(x + w / 2, y + h - 10, 8, main, inner=5.5)
            c.rect(x + 8, y + 9, x + w - 8, y + 12, main)
        elif kind == "book":
            c.rect(x + 6, y + 7, x + w - 6, y + h - 7, main)
            c.rect(x + w / 2 - 1, y + 7, x + w / 2 + 1, y + h - 7, dark)
        elif kind == "cup":
            c.round_rect(x + 7, y + 10, x + w - 9, y + h - 6, 3, main)
            c.circle(x + w - 9, y + h / 2 + 2, 4, main, inner=2)
        elif kind == "bolt":
            c.polygon([(x + w / 2 + 4, y + 5), (x + 10, y + h / 2 + 2), (x + w / 2, y + h / 2 + 2),
                       (x + w / 2 - 4, y + h - 5), (x + w - 10, y + h / 2 - 2), (x + w / 2, y + h / 2 - 2)], main)
        elif kind == "gem":
            c.polygon([(x + w / 2, y + h - 6), (x + 7, y + h / 2 - 2), (x + 12, y + 8), (x + w - 12, y + 8),
                       (x + w - 7, y + h / 2 - 2)], main)
            c.rect(x + 9, y + h / 2 - 3, x + w - 9, y + h / 2 - 1, dark)
        elif kind == "lantern":
            c.round_rect(x + 10, y + 9, x + w - 10, y + h - 7, 5, main)
            c.rect(x + w / 2 - 4, y + 5, x + w / 2 + 4, y + 9, dark)
            c.circle(x + w / 2, y + h / 2 + 1, 3, hexrgb("ffd040") if not locked else dark)
        else:
            c.polygon([(x + 4, y + h / 2 + 2), (x + w / 2, y + 5), (x + w - 4, y + h / 2 + 2)], main)
            c.rect(x + 8, y + h / 2 + 2, x + w - 8, y + h - 5, dark)
    return draw


def page():
    p = Sheet(None, 512, 256, material=0)
    for name, _, _, _, (w, h), _ in SECTORS:
        p.add(name + "_Selection", w, h, glow)
    p.add("LabelBackground", 64, 24, plate)
    p.add("Location_Detail_Pad", 40, 40, pad(False))
    p.add("Location_Detail_PadBorder", 40, 40, pad(True))
    p.add("Lock", 14, 18, padlock)
    p.add("LevelBadge", 18, 18, badge)
    p.add("HintArrow", 20, 28, arrow)
    p.add("Ground", 64, 64, ground)
    for loc, (colour, kind) in ICONS.items():
        p.add(loc, 28, 28, icon(colour, kind, False))
        p.add(loc + "_locked", 28, 28, icon(colour, kind, True))
    return p


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def sprite(name, colour=None):
    s = {"type": "AtlasSprite", "collection": COLLECTION, "spriteName": name}
    if colour:
        s["color"] = colour
    return s


def text(value, size, colour):
    return {"type": "TextMesh", "text": value, "color": colour}


# ---- the scene's sectors

def sector_object(name, centre, size):
    w, h = size
    # Behind the menu (depth 10) and in front of the town picture, so the menu's buttons take the touches.
    return {"name": name, "position": [centre[0], centre[1], SECTOR_DEPTH],
            "components": [{"type": "BoxCollider", "size": [w, h, 1]},
                           {"type": "MapSector", "SectorName": name, "selectionSprite": "Selection",
                            "mapLabel": "Label", "lockAllLevelsIcon": "LockIcon"}],
            "children": [
                {"name": "Selection", "active": False, "position": [0, 0, -1], "components": [sprite(name + "_Selection")]},
                {"name": "Label", "position": [0, -h / 2 + 6, -2],
                 "components": [{"type": "MapLabel", "LabelBackground": "Background", "ForegroundText": "Text"}],
                 "children": [
                     {"name": "Background", "components": [sprite("LabelBackground")]},
                     {"name": "Text", "position": [0, 0, -0.1], "scale": [10, 10, 1],
                      "components": [text("", 10, [0.25, 0.15, 0.05, 1])]}]},
                {"name": "LockIcon", "active": False, "position": [0, 14, -2], "components": [sprite("Lock")]}]}


def background(ground_id):
    """The shimmering ground around and under the town picture."""
    return {"name": "MapBackground", "position": [0, 0, GROUND_DEPTH],
            "components": [{"type": "MapBackground", "collection": COLLECTION, "spriteName": "Ground",
                            "dimensions": [1152, 576], "mapBackgroundSpriteID": ground_id, "BlendingTime": 1.5,
                            "OffsetSpeed": [0.02, 0.01], "DistortTextures": NORMALS,
                            # Lit from the upper left over the ripples.
                            "Shader": "Quillmere/NormalLitGround", "LightDirection": [-0.5, 0.5, 0.7]}]}


def scene(ground_id):
    path = os.path.join(ROOT, "Scenes", "Map.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    root = data["objects"][0]
    children = root["children"]

    # Replaced where it stands, so that a run keeps the scene's order; a new one goes at `new_at` (None: last).
    def put(node, new_at=None):
        at = next((i for i, c in enumerate(children) if c.get("name") == node["name"]), None)
        if at is not None:
            children[at] = node
        elif new_at is None:
            children.append(node)
        else:
            children.insert(new_at, node)

    put(background(ground_id), 1)
    for c in children:
        if c.get("name") == "Town":
            c["position"] = [0, 0, TOWN_DEPTH]
    for name, _, _, centre, size, _ in SECTORS:
        put(sector_object(name, centre, size))
    with open(path, "w", encoding="utf-8") as f:
        f.write('{"name": "Map", "objects": [\n')
        f.write(json.dumps(root, ensure_ascii=False) + "\n]}\n")


# ---- the location menu and the hint arrow

def menu_button(i):
    return {"name": "Button%d" % i,
            "components": [{"type": "LocationMenuButton", "Button": "Pad", "EnergyNeededText": "Pad/Info/Energy",
                            "Icon": "Pad/Icon", "HintArrow": "Pad/HintArrow", "LockPanel": "Pad/LockPanel",
                            "LevelText": "Pad/LockPanel/Level", "Lock": "Pad/Lock", "InfoPanel": "Pad/Info"}],
            "children": [{"name": "Pad", "components": [sprite("Location_Detail_PadBorder"),
                                                        {"type": "BoxCollider", "size": [40, 40, 1]}],
                          "children": [
                              {"name": "Icon", "position": [0, 0, -0.1], "components": [sprite("Greenhouse")]},
                              {"name": "Info", "position": [0, -13, -0.2], "children": [
                                  {"name": "Energy", "scale": [8, 8, 1],
                                   "components": [text("-0", 9, [0.15, 0.35, 0.8, 1])]}]},
                              {"name": "LockPanel", "active": False, "position": [14, 14, -0.3],
                               "components": [sprite("LevelBadge")],
                               "children": [{"name": "Level", "position": [0, 0, -0.1], "scale": [10, 10, 1],
                                             "components": [text("1", 10, [1, 1, 1, 1])]}]},
                              {"name": "Lock", "active": False, "position": [14, 14, -0.3],
                               "components": [sprite("Lock")]},
                              {"name": "HintArrow", "active": False, "position": [0, 34, -0.4],
                               "components": [sprite("HintArrow"), {"type": "MapArrow", "diffPos": [0, 8, 0]}]}]}]}


def menu():
    rings = []
    for r, (radius, start, opened) in enumerate(((52, 37.5, 105), (92, 217.5, 105))):
        rings.append({"name": "Ring%d" % (r + 1),
                      "components": [{"type": "RadialMenu", "radius": radius, "startAngle": start, "openAngle": opened,
                                      "animateRadius": True, "animateOpacity": False, "animationLength": 0.25}],
                      "children": [menu_button(3 * r + i) for i in range(3)]})
    tpl = {"name": "LocationMenu",
           "components": [{"type": "LocationMenuView", "ButtonsCount": 6, "Menu1": "Ring1", "Menu2": "Ring2",
                           "Buttons": ["Ring%d/Button%d" % (i // 3 + 1, i) for i in range(6)]}],
           "children": rings}
    write_json(os.path.join(ROOT, "GUI", "Map", "LocationMenu.json"), tpl)
    write_json(os.path.join(ROOT, "Map", "HintArrow.json"),
               {"name": "HintArrow", "components": [sprite("HintArrow"), {"type": "MapArrow", "diffPos": [0, -25, 0]}]})


# ---- static data, quest and texts

def indented(name, value, depth):
    """The member as json.dump(indent=2) writes it at that depth, without a trailing comma."""
    text = json.dumps({name: value}, indent=2, ensure_ascii=False)[2:-2]
    return "\n".join(" " * (2 * depth - 2) + line for line in text.split("\n"))


def static_data():
    """The sector group "Map" and the Lighthouse's node, edited in place so that the rest of the file keeps its
    hand-made layout."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    # Other scripts put their locations and sectors in the group too: those stay, in the order the file holds.
    saved = json.loads(content)["nestedData"].get("Map", {}).get("nestedData", {})
    ours = {name: locations for name, _, _, _, _, locations in SECTORS}
    nested = {}
    for name in list(saved) + [n for n in ours if n not in saved]:
        if name not in ours:
            nested[name] = saved[name]
            continue
        held = saved.get(name, {}).get("Locations", [])
        nested[name] = {"$type": "SectorModel, Quillmere", "name": name, "nestedData": {},
                        "Locations": held + [l for l in ours[name] if l not in held]}
    sectors = {"name": "Map", "nestedData": nested}
    for group in ("Sectors", "Map"):
        content = re.sub(r'\n    "%s": \{\n.*?\n    \},?(?=\n)' % group, "", content, flags=re.S)
    content = content.replace('\n    "NPC": {', "\n" + indented("Map", sectors, 2) + ',\n    "NPC": {', 1)
    lighthouse = {"$type": "LocationModel, Quillmere", "name": "Lighthouse", "nestedData": {}, "neededLevel": 1,
                  "NeededEnergyPortion": 0.15, "GameType": 1, "MiniGameType": 0, "IgnoreHOItemsSettings": True}
    # Within the locations group only: the miracles hold a "Lighthouse" of their own.
    content = put_first_child(content, "Locations", "Lighthouse", lighthouse)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def quest():
    """The first quest locks the Lighthouse behind the brass key that the Harbour yields, and puts a slingshot
    among the Greenhouse's rewards so that the first location of the map offers one from the start."""
    path = os.path.join(ROOT, "CGS", "StaticQuestData.txt")
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\r\n")
    task = {"$type": "LockLocationTask, Quillmere", "Destination": "Locations.Lighthouse",
            "InvItem": {"ItemName": "Items.Keys.BrassKey", "Count": 1, "Percentage": 1.0}}
    reward = {"$type": "AddItemTask, Quillmere", "Destination": "Locations.Greenhouse",
              "InvItem": {"ItemName": "Items.Weapons.Slingshot", "Count": 1, "Percentage": 1.0}}
    for i, line in enumerate(lines):
        if line.startswith("ArriveAtHarbour@"):
            quest_def = json.loads(line[len("ArriveAtHarbour@"):])
            tasks = [t for t in quest_def.get("StartTasks", []) if t.get("$type") != task["$type"] and t != reward]
            quest_def["StartTasks"] = tasks + [reward, task]
            lines[i] = "ArriveAtHarbour@" + json.dumps(quest_def, ensure_ascii=False, separators=(",", ":"))
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines))


def localisation():
    # An id written by hand before stays where it is; the block only adds the missing ones.
    write_block("Town map", "make_town.py", TEXTS)


# ---- townsfolk: depth controller, way-point graph, walkers' clips, the walking goose, trees sorted by depth

FOLK_COLLECTION, FOLK_GUID = "Townsfolk", "5e7a0b1c-townsfolk"
FOLK_W, FOLK_H = 12, 20
# Look: shirt, legs (trousers or skirt), hair, skirt.
LOOKS = {"Man01": ("3a6fb5", "4a3a2a", "3a2a1a", False), "Man02": ("c0502e", "2a3a5a", "d8b060", False),
         "Woman01": ("8a4ab0", "8a4ab0", "6b3a1e", True), "Woman02": ("3f9a5a", "e8c060", "1a1a1a", True)}
FOLK_COUNTS = {"Man01Count": 2, "Man02Count": 1, "Woman01Count": 2, "Woman02Count": 1}
# Depth of a figure at map height y: ZOFFSET + ZSCALE * y, between the sectors (20) and the town picture (80).
ZOFFSET, ZSCALE = 50, 0.2
STREET_DEPTH = TOWN_DEPTH - 1
# The streets: the upper one along the houses, the lower one near the map's foot, two lanes and the middle path
# between them. Points (x, y, respawn) and lines by point index.
WAYPOINTS = [(-236, -60, True), (-170, -60, False), (-100, -60, False), (-40, -60, False), (0, -60, False),
             (40, -60, False), (100, -60, False), (170, -60, False), (236, -60, True),
             (-236, -100, True), (-160, -100, False), (-80, -100, False), (0, -100, False), (80, -100, False),
             (160, -100, False), (236, -100, True)]
WAYLINES = [(i, i + 1) for i in range(8)] + [(i, i + 1) for i in range(9, 15)] + [(2, 11), (4, 12), (6, 13)]
# Trees standing on the ground between the streets: (x, y); sorted by the foot of their trunk.
TREES = [(-130, -82), (50, -84), (190, -120), (-60, -122)]


def figure(look, direction, frame):
    """One walking frame: heading (direction - 2) * 45 degrees from +x, legs on an eight-frame stride."""
    shirt, legs, hair, skirt = (hexrgb(v) if isinstance(v, str) else v for v in LOOKS[look])
    angle = math.radians((direction - 2) * 45)
    hx, hy = math.cos(angle), math.sin(angle)
    swing = math.sin(2 * math.pi * frame / 8)
    skin = hexrgb("f0c8a0")

    def draw(c, x, y, w, h):
        cx = x + w / 2
        bob = abs(swing) * 0.8
        # Legs: sideways strides show apart; toward or away from the viewer they lift in turn.
        for side in (-1, 1):
            lx = cx + side * 1.6 + (swing * side * 2.2 * abs(hx))
            lift = max(0.0, swing * side) * 1.5 * (1 - abs(hx))
            c.rect(lx - 1, y + 13, lx + 1, y + h - lift, legs if not skirt else skin)
        if skirt:
            c.polygon([(cx - 3, y + 10), (cx + 3, y + 10), (cx + 4.5, y + 16), (cx - 4.5, y + 16)], legs)
        c.round_rect(cx - 3.5, y + 6 - bob, cx + 3.5, y + 13 - bob, 1.5, shirt)
        c.circle(cx, y + 3.6 - bob, 3.2, skin)
        # Hair covers the back of the head: all of it when walking away, a cap toward the viewer.
        if hy > 0.5:
            c.circle(cx, y + 3.4 - bob, 3.2, hair)
        else:
            c.rect(cx - 3.2, y + 0.4 - bob, cx + 3.2, y + 2.2 - bob, hair)
            if hy < 0.5:
                for ex in (-1.2, 1.2):
                    if abs(hx) < 0.9 or ex * hx > 0:
                        c.rect(cx + ex + hx * 1.2 - 0.5, y + 3.2 - bob, cx + ex + hx * 1.2 + 0.5, y + 4.2 - bob,
                               hexrgb("2a1a10"))
    return draw


def goose(view, frame):
    """The walking goose: right (mirrored for left), up (its back) and down (its front), four frames a clip."""
    white, beak = hexrgb("f4f2ea"), hexrgb("e8902a")
    step = (frame % 2) * 1.2

    def draw(c, x, y, w, h):
        cx = x + w / 2
        for side in (-1, 1):
            c.rect(cx + side * 2 - 0.6, y + h - 4 + (step if side > 0 else 0), cx + side * 2 + 0.6, y + h, beak)
        if view == "Right":
            c.circle(cx - 1, y + 7, 4.5, white)
            c.rect(cx + 2, y + 1.5, cx + 4, y + 7, white)
            c.circle(cx + 3, y + 2, 2, white)
            c.polygon([(cx + 4.5, y + 1.4), (cx + 7.5, y + 2.4), (cx + 4.5, y + 3.2)], beak)
        else:
            c.circle(cx, y + 7.5, 4.5, white)
            c.circle(cx, y + 3, 2.3, white)
            if view == "Down":
                c.polygon([(cx - 1, y + 3.6), (cx + 1, y + 3.6), (cx, y + 5.8)], beak)
    return draw


def tree(c, x, y, w, h):
    c.rect(x + w / 2 - 2, y + h * 0.55, x + w / 2 + 2, y + h, hexrgb("6b4423"))
    c.circle(x + w / 2, y + h * 0.36, w * 0.45, hexrgb("3f8a3a"))
    c.circle(x + w * 0.4, y + h * 0.3, w * 0.2, hexrgb("5aa84a"))


def road(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, hexrgb("d9c08a"))


def folk_page():
    p = Sheet(None, 512, 256, material=0)
    clips = []
    for look in LOOKS:
        frames = []
        for direction in range(8):
            for frame in range(8):
                name = "%s_%d%d" % (look, direction, frame)
                p.add(name, FOLK_W, FOLK_H, figure(look, direction, frame))
                frames.append(name)
        clips.append({"name": look, "fps": 10, "loop": True, "frames": frames})
    for view in ("Right", "Up", "Down"):
        frames = []
        for frame in range(4):
            name = "Goose_%s%d" % (view, frame)
            p.add(name, 16, 14, goose(view, frame))
            frames.append(name)
        clips.append({"name": "Goose_" + view, "fps": 6, "loop": True, "frames": frames})
    p.add("Tree", 24, 36, tree)
    p.add("Road", 8, 8, road)
    return p, clips


def depth(y):
    return round(ZOFFSET + ZSCALE * y, 3)


def baked_graph():
    """The graph as its bake writes it: points in order, each line adding each end to the other's neighbours."""
    points = [{"position": [x, y, depth(y)], "type": 1 if respawn else 0, "index": i, "next": []}
              for i, (x, y, respawn) in enumerate(WAYPOINTS)]
    for a, b in WAYLINES:
        points[a]["next"].append(b)
        points[b]["next"].append(a)
    return points


def street(i, a, b):
    (ax, ay, _), (bx, by, _) = WAYPOINTS[a], WAYPOINTS[b]
    length = math.hypot(bx - ax, by - ay) + 10
    return {"name": "Street%d" % i, "position": [(ax + bx) / 2, (ay + by) / 2, STREET_DEPTH],
            "rotation": [0, 0, math.degrees(math.atan2(by - ay, bx - ax))], "scale": [length / 8, 12 / 8, 1],
            "components": [{"type": "AtlasSprite", "collection": FOLK_COLLECTION, "spriteName": "Road"}]}


def map_controller():
    x, y, _ = WAYPOINTS[5]
    goose_obj = {"name": "Goose", "position": [x, y, depth(y)],
                 "components": [{"type": "AtlasSprite", "collection": FOLK_COLLECTION, "spriteName": "Goose_Right0"},
                                {"type": "AtlasSpriteAnimator", "defaultClip": "Goose_Right"},
                                {"type": "WayMover", "Speed": 12}]}
    trees = [{"name": "Tree%d" % i, "position": [tx, ty, TOWN_DEPTH - 2],
              "components": [{"type": "AtlasSprite", "collection": FOLK_COLLECTION, "spriteName": "Tree"},
                             {"type": "IsometricLayer", "Low": -18, "Height": 0, "EnableInPlayMode": True}]}
             for i, (tx, ty) in enumerate(TREES)]
    return {"name": "MapController", "tag": "MapController",
            "components": [{"type": "IsometricController", "ZScale": ZSCALE, "ZOffset": ZOFFSET,
                            "wayPoints": "WayPoints", "NPCGroup": "NPCGroup"}],
            "children": [{"name": "WayPoints", "components": [{"type": "WayPointsGraph", "WayPoints": baked_graph()}]},
                         {"name": "NPCGroup"}, goose_obj,
                         {"name": "Streets", "children": [street(i, a, b) for i, (a, b) in enumerate(WAYLINES)]},
                         {"name": "Trees", "children": trees}]}


SKELETON_FOLK = "Lamplighter"


def skeleton_walker():
    """The one skeleton-animated townsperson: the craft character's skeleton, dressed by NPCSkiner in its node's
    skins and led along the streets by a way mover; its node goes into the static world data like the sectors."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    node = {"$type": "NPCModel, Quillmere", "name": SKELETON_FOLK, "nestedData": {}, "Skins": ["robe", "hat"]}
    group = {"name": "Townsfolk", "nestedData": {SKELETON_FOLK: node}}
    content = put_first_child(content, "NPC", "Townsfolk", group)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    x, y, _ = WAYPOINTS[11]
    # Its panel stands in the world: the map's camera sorts it by depth with the map's sprites.
    return {"name": SKELETON_FOLK, "position": [x, y, depth(y)],
            "components": [{"type": "UIPanel", "depth": 5},
                           {"type": "UISkeletonWidget", "skeletonDataAsset": "Skeletons/Shaman",
                            "startingAnimation": "idle", "startingLoop": True, "width": 12, "height": 20},
                           {"type": "NPCSkiner", "modelPath": "NPC.Townsfolk." + SKELETON_FOLK},
                           {"type": "WayMover", "Speed": 10}]}


def folk_scene():
    controller = map_controller()
    controller["children"].append(skeleton_walker())
    put_in_map(controller)


def folk_settings():
    """"Settings.NPCGeneratorSettings", edited in place like the sectors."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    node = {"$type": "NPCGeneratorSettingsModel, Quillmere", "name": "NPCGeneratorSettings", "nestedData": {},
            "MaxMonstersCount": 3, "RandomRespawnDelay": 10.0, "MonstersLevels": MONSTER_LEVELS}
    node.update(FOLK_COUNTS)
    content = put_first_child(content, "Settings", "NPCGeneratorSettings", node)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


MONSTER_COLLECTION = "Monsters"
MONSTER_TEXTS = [
    ("ID_Text_Message_MaxMonsters", "There are enough creatures about already. Deal with one first!",
     "附近的怪物已经够多了，先对付一只吧！"),
    ("ID_Text_Map_LockLevel", "Level {0}", "等级 {0}"),
    ("ID_Text_NPCWindow_Rewards", "Rewards", "奖励"),
    ("ID_Text_NPCWindow_Weapons", "You need", "所需物品"),
    ("ID_Text_NPCWindow_Attack", "Attack", "攻击"),
]
MONSTER_LEVELS = [
    {"KillsCount": 0, "EnergyCoeff": 1.0, "WeaponsCoeff": 1, "ExpCoeff": 1.0, "CoinsCoeff": 1.0},
    {"KillsCount": 3, "EnergyCoeff": 1.5, "WeaponsCoeff": 1, "ExpCoeff": 1.5, "CoinsCoeff": 1.5},
    {"KillsCount": 10, "EnergyCoeff": 2.0, "WeaponsCoeff": 2, "ExpCoeff": 2.0, "CoinsCoeff": 2.0},
]


def npc_window():
    """The monster window "GUI/Map/NPCWindow": caption, rewards, the weapons held and needed, the energy cost and
    the attack button."""
    import make_preview_window as pw
    b = "Body/"
    body = [
        pw.node("Back", [pw.sprite("Common", "window_back", 520, 380, 40, spriteType="Sliced")]),
        pw.node("Caption", [pw.label(460, 44, 41, 28)], position=(0, 150)),
        pw.text_node("RewardsCaption", "ID_Text_NPCWindow_Rewards", 200, 30, 41, 22, (-130, 96)),
        pw.node("XP", [pw.sprite("Common", "icon_level", 36, 36, 41)], [
            pw.node("Amount", [pw.label(80, 30, 42, 24, alignment="Left")], position=(60, 0)),
            pw.node("Bonus", [pw.label(80, 26, 42, 18, alignment="Left", color="#9CF07AFF")], position=(130, 0)),
        ], position=(-200, 50)),
        pw.node("Coins", [pw.sprite("Common", "icon_coins", 36, 36, 41)], [
            pw.node("Amount", [pw.label(80, 30, 42, 24, alignment="Left")], position=(60, 0)),
            pw.node("Bonus", [pw.label(80, 26, 42, 18, alignment="Left", color="#9CF07AFF")], position=(130, 0)),
        ], position=(-200, 6)),
        pw.text_node("WeaponsCaption", "ID_Text_NPCWindow_Weapons", 200, 30, 41, 22, (120, 96)),
        pw.node("Weapons", [pw.label(220, 90, 41, 22)], position=(120, 30)),
        pw.node("Energy", [pw.sprite("Common", "icon_energy", 36, 36, 41)], [
            pw.node("Amount", [pw.label(80, 30, 42, 24, alignment="Left")], position=(60, 0)),
            pw.node("Bonus", [pw.label(80, 26, 42, 18, alignment="Left", color="#9CF07AFF")], position=(130, 0)),
        ], position=(-200, -110)),
        pw.button("Attack", 200, 64, 41, "ID_Text_NPCWindow_Attack", (120, -110)),
        pw.button("ButtonClose", 48, 48, 43, None, (240, 170), ("Common", "button_close"), sliced=False),
    ]
    write_json(os.path.join(ROOT, "GUI", "Map", "NPCWindow.json"), pw.window(pw.node("NPCWindow", [
        {"type": "UIPanel", "depth": 40},
        {"type": "NPCWindowView", "back": b + "Back", "mainWindow": "Body", "closeButton": b + "ButtonClose",
         "Caption": b + "Caption", "XPAmount": b + "XP/Amount", "xpBonus": b + "XP/Bonus",
         "CoinsAmount": b + "Coins/Amount", "coinsBonus": b + "Coins/Bonus", "EnergyAmount": b + "Energy/Amount",
         "energyBonus": b + "Energy/Bonus", "Weapons": b + "Weapons", "attackButton": b + "Attack"}],
        [pw.node("Body", [pw.widget(520, 380, 40)], body)])))


def monster_kinds():
    """The monster kind "NPC.Enemies.Grumbler", edited in place like the sectors, and its map template."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    grumbler = {"$type": "NPCModel, Quillmere", "name": "Grumbler", "nestedData": {}, "Type": 0, "Battle": 1,
                "NeededLevel": 1, "neededEnergyPortion": 0.1, "LifeTime": -1.0, "coinsReward": 3,
                "experienceReward": 5, "HelloTextID": "ID_Text_NPC_Grumbler",
                "ItemsReward": [{"ItemName": "Items.HOTools.LightBulb", "Count": 1}],
                "AdditionalItemsReward": [{"ItemName": "Items.HOTools.Magnet", "Count": 1, "Percentage": 0.25}],
                "itemsNeeded": [{"ItemName": "Items.Weapons.Slingshot", "Count": 1}],
                "SummonTime": 300.0, "SummonSpeedUpPrice": 2, "SpeedUpPriceType": 2,
                "MiniGameInfo": {"$type": "MiniGameInfo, Quillmere", "ItemsCount": 6}}
    content = re.sub(r'\n            "Grumbler": \{\n.*?\n            \},?(?=\n)', "", content, flags=re.S)
    head = '\n        "Enemies": {\n          "name": "Enemies",\n          "nestedData": {'
    assert head in content, "no NPC.Enemies group"
    rest = content.split(head, 1)[1]
    comma = "" if rest.lstrip().startswith("}") else ","
    content = content.replace(head, head + "\n" + indented("Grumbler", grumbler, 6) + comma, 1)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    write_json(os.path.join(ROOT, "NPCs", "Monster.json"), {
        "name": "Monster",
        # The kinds' walking frames and clips come from scripts/make_monster_art.py.
        "components": [{"type": "AtlasSprite", "collection": MONSTER_COLLECTION, "spriteName": "Grumbler_00"},
                       {"type": "AtlasSpriteAnimator", "collection": MONSTER_COLLECTION, "playAutomatically": False},
                       {"type": "BoxCollider", "size": [1, 1, 1]},
                       {"type": "InputSink"},
                       {"type": "Monster"}],
        # The death: a purple glow under the monster, and the portal ring over it a moment later.
        "children": [{"name": "HideEffect", "active": False, "position": [0, 0, 0.5],
                      "components": [{"type": "MonsterHideEffect", "portal": "Portal", "portalDelay": 0.3,
                                      "completeDelay": 1.2},
                                     {"type": "AtlasSprite", "collection": COLLECTION,
                                      "spriteName": "Location_Detail_Pad", "color": "#B070FF99"}],
                      "children": [{"name": "Portal", "active": False, "position": [0, 0, -1],
                                    "components": [{"type": "AtlasSprite", "collection": COLLECTION,
                                                    "spriteName": "Location_Detail_PadBorder",
                                                    "color": "#D8A0FFFF"}]}]}]})


def shaman_skeleton():
    """The craft building's character: a figure in three skins (body, robe, hat) that idles and crafts."""
    def region(slot, name, sprite, w, h, y=0):
        return {"slot": slot, "name": name, "type": "region", "sprite": sprite, "width": w, "height": h, "y": y}
    def bob(name, height, seconds):
        return {"name": name, "bones": [{"bone": "body", "translate": [
            {"time": 0, "x": 0, "y": 0}, {"time": seconds / 2, "x": 0, "y": height}, {"time": seconds, "x": 0, "y": 0}]}]}
    skeleton = {
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "hat", "parent": "body", "y": 9}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "hat", "bone": "hat", "attachment": "hat"}],
        "skins": [{"name": "default", "attachments": [region("body", "body", "Man01_00", 12, 20)]},
                  {"name": "robe", "attachments": [region("body", "body", "Woman01_00", 12, 20)]},
                  {"name": "hat", "attachments": [region("hat", "hat", "Goose_Down0", 16, 14)]}],
        "animations": [bob("idle", 1, 2.0), bob("craftbeginning", 4, 0.5), bob("craft", 2, 0.6)]}
    write_json(os.path.join(ROOT, "Skeletons", "Shaman.skeleton.json"), skeleton)
    write_json(os.path.join(ROOT, "Skeletons", "Shaman.json"),
               {"skeletonJson": "Skeletons/Shaman.skeleton", "spriteCollection": FOLK_COLLECTION})


def townsfolk():
    p, clips = folk_page()
    with open(os.path.join(ROOT, "atlas", "pages", FOLK_COLLECTION + ".png"), "wb") as f:
        f.write(p.canvas.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_" + FOLK_GUID + ".json"), {"objectReference": {
        "type": "AtlasSpriteCollectionData", "spriteCollectionGUID": FOLK_GUID,
        "spriteCollectionName": FOLK_COLLECTION, "assetName": FOLK_COLLECTION, "dynamicCollection": True,
        "pages": [{"file": "atlas/pages/" + FOLK_COLLECTION, "format": "RGBA32"}],
        "materials": [{"name": FOLK_COLLECTION, "page": 0}], "sprites": p.sprites, "clips": clips}})
    write_table()
    write_json(os.path.join(ROOT, "NPCs", "Citizen.json"), {
        "name": "Citizen",
        "components": [{"type": "AtlasSprite", "collection": FOLK_COLLECTION, "spriteName": "Man01_00"},
                       {"type": "AtlasSpriteAnimator", "collection": FOLK_COLLECTION, "playAutomatically": False},
                       {"type": "Citizen"}]})
    shaman_skeleton()
    folk_scene()
    folk_settings()
    monster_kinds()
    npc_window()
    write_block("Town monsters", "make_town.py", MONSTER_TEXTS, "ID_Style_Default")


def main():
    p = page()
    pages = os.path.join(ROOT, "atlas", "pages")
    os.makedirs(pages, exist_ok=True)
    with open(os.path.join(pages, COLLECTION + ".png"), "wb") as f:
        f.write(p.canvas.png())
    write_json(os.path.join(ROOT, "atlas", "atlas_" + GUID + ".json"), {"objectReference": {
        "type": "AtlasSpriteCollectionData", "spriteCollectionGUID": GUID, "spriteCollectionName": COLLECTION,
        "assetName": COLLECTION, "dynamicCollection": True,
        "pages": [{"file": "atlas/pages/" + COLLECTION, "format": "RGBA32"}],
        "materials": [{"name": COLLECTION, "page": 0}], "sprites": p.sprites}})
    write_table()
    for i, path in enumerate(NORMALS):
        normal_map(i / 3)(os.path.join(ROOT, path + ".png"))
    scene([x["name"] for x in p.sprites].index("Ground"))
    menu()
    static_data()
    quest()
    localisation()
    townsfolk()


if __name__ == "__main__":
    main()
