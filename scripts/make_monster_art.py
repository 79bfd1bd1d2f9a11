#!/usr/bin/env python3
"""Writes the monsters' own art: the map collection "Monsters" (each kind's 64 walking frames and clip, named
like the kind, its badge face and the badge ring), the badge "NPCs/MonsterInfo", the same faces for the summon window's rows in the UI atlas
"MonsterFaces", and in the shipped bundle "monsters.bundle" the summon window's character (asset
"MonsterSummonCharacter") and each kind's picture for the quest window ("<kind>_gui"). The summon window's rows
take the faces through scripts/make_summon.py.
Standard library only. Run from anywhere: scripts/make_monster_art.py (then commit what it wrote)."""
import json
import math
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import Canvas, Sheet, hexrgb  # noqa: E402
from make_atlas_art import write_table  # noqa: E402
from make_greenhouse import write_json  # noqa: E402
from make_puzzle import write_collection  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
BADGES = "Monsters"  # the map collection: the kinds' walking frames, their badge faces and the badge ring
FACES = "MonsterFaces"
CHARACTER = "MonsterSummonCharacter"
BADGE = 28  # the badge picture's side, in map units
# Each kind's face: skin, horns, eye colour.
KINDS = {"Grumbler": ("6f8f3a", "e8d8a8", "ffd23a")}


def face(kind):
    skin, horn, eye = (hexrgb(v) for v in KINDS[kind])

    def draw(c, x, y, w, h):
        s = w / 28.0
        cx, cy = x + w / 2, y + h * 0.56
        for side in (-1, 1):  # horns first, the head covers their roots
            c.polygon([(cx + side * 6 * s, cy - 7 * s), (cx + side * 12 * s, cy - 13 * s),
                       (cx + side * 10 * s, cy - 4 * s)], horn)
        c.circle(cx, cy, 10.5 * s, hexrgb("2e3a1a"))
        c.circle(cx, cy, 9.5 * s, skin)
        for side in (-1, 1):
            ex = cx + side * 4 * s
            c.circle(ex, cy - 1.5 * s, 2.8 * s, eye)
            c.circle(ex + side * 0.6 * s, cy - 1.2 * s, 1.2 * s, hexrgb("1a1a10"))
            # A frown: the brow slants down to the nose.
            c.polygon([(ex - side * 0.5 * s, cy - 3.8 * s), (ex + side * 3.5 * s, cy - 5.8 * s),
                       (ex + side * 3.5 * s, cy - 4.6 * s), (ex - side * 0.5 * s, cy - 2.8 * s)], hexrgb("2e3a1a"))
        c.round_rect(cx - 4.5 * s, cy + 3.5 * s, cx + 4.5 * s, cy + 6 * s, 1.2 * s, hexrgb("3a1a12"))
        for tx in (-2.5, 2.5):
            c.polygon([(cx + (tx - 1) * s, cy + 3.5 * s), (cx + (tx + 1) * s, cy + 3.5 * s),
                       (cx + tx * s, cy + 5.3 * s)], hexrgb("fffaf0"))
    return draw


def ring(c, x, y, w, h):
    """The badge's round back."""
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("3a2a4a"), 0.85)
    c.circle(x + w / 2, y + h / 2, w / 2, hexrgb("e8c860"), 1.0, inner=w / 2 - 2)


def summoner(c, x, y, w, h):
    """A robed summoner raising a staff, drawn for the summon window's side."""
    cx = x + w / 2
    robe, trim, skin = hexrgb("4a2a7a"), hexrgb("e8c860"), hexrgb("f0c8a0")
    c.polygon([(cx - 12, y + 50), (cx + 12, y + 50), (cx + 30, y + h - 2), (cx - 30, y + h - 2)], robe)
    c.rect(cx - 30, y + h - 8, cx + 30, y + h - 2, trim)
    c.circle(cx, y + 38, 13, skin)
    c.polygon([(cx - 16, y + 34), (cx, y + 4), (cx + 16, y + 34)], robe)  # the hood's point
    c.rect(cx - 16, y + 32, cx + 16, y + 36, trim)
    for ex in (-4.5, 4.5):
        c.circle(cx + ex, y + 40, 1.6, hexrgb("2a1a10"))
    c.rect(cx + 30, y + 20, cx + 33, y + h - 4, hexrgb("7a5230"))  # the staff
    c.circle(cx + 31.5, y + 18, 7, hexrgb("b070ff"), 0.6)
    c.circle(cx + 31.5, y + 18, 4, hexrgb("f0e0ff"))
    c.polygon([(cx + 10, y + 62), (cx + 31, y + 56), (cx + 31, y + 62), (cx + 12, y + 70)], robe)  # the arm


WALK_W, WALK_H = 16, 20  # a walking frame, in map units


def walker(kind, direction, frame):
    """One walking frame of a kind: heading (direction - 2) * 45 degrees from +x, feet on an eight-frame stride,
    the eyes toward the heading (none seen walking away)."""
    skin, horn, eye = (hexrgb(v) for v in KINDS[kind])
    angle = math.radians((direction - 2) * 45)
    hx, hy = math.cos(angle), math.sin(angle)
    swing = math.sin(2 * math.pi * frame / 8)

    def draw(c, x, y, w, h):
        cx = x + w / 2
        bob = abs(swing) * 0.8
        for side in (-1, 1):  # feet
            lift = max(0.0, swing * side) * 1.5
            c.round_rect(cx + side * 3 - 2, y + h - 4 - lift, cx + side * 3 + 2, y + h - lift, 1, hexrgb("3a2a1a"))
        for side in (-1, 1):  # horns behind the head
            c.polygon([(cx + side * 3, y + 5 - bob), (cx + side * 6.5, y + 0.5 - bob), (cx + side * 5.5, y + 6 - bob)],
                      horn)
        c.circle(cx, y + 10 - bob, 6.6, hexrgb("2e3a1a"))
        c.circle(cx, y + 10 - bob, 6, skin)
        if hy <= 0.5:  # the face shows unless it walks away
            for ex in (-2.2, 2.2):
                if abs(hx) < 0.9 or ex * hx > 0:
                    px = cx + ex + hx * 1.6
                    c.circle(px, y + 9 - bob, 1.5, eye)
                    c.circle(px + hx * 0.4, y + 9.2 - bob, 0.7, hexrgb("1a1a10"))
            c.rect(cx - 2 + hx * 1.6, y + 12.6 - bob, cx + 2 + hx * 1.6, y + 13.4 - bob, hexrgb("3a1a12"))
    return draw


def map_collection():
    """The walking frames "<kind>_<direction><frame>" with the clip "<kind>" of the 64 frames, the badge faces
    named like the kinds, and the badge ring."""
    c = Canvas(512, 128)
    sprites, clips = [], []
    x = y = 0
    def place(name, w, h, draw):
        nonlocal x, y
        if x + w > c.w:
            x, y = 0, y + 24
        draw(c, x, y, w, h)
        sprites.append({"name": name, "material": 0, "x": x, "y": y, "width": w, "height": h})
        x += w + 2
    for kind in KINDS:
        frames = []
        for direction in range(8):
            for frame in range(8):
                name = "%s_%d%d" % (kind, direction, frame)
                place(name, WALK_W, WALK_H, walker(kind, direction, frame))
                frames.append(name)
        clips.append({"name": kind, "fps": 8, "loop": True, "frames": frames})
    x, y = 0, y + 24
    for kind in list(KINDS) + ["BadgeRing"]:
        place(kind, BADGE, BADGE, ring if kind == "BadgeRing" else face(kind))
    write_collection(BADGES, c, sprites, "7b1d44e0-monsters-")
    path = os.path.join(ROOT, "atlas", "atlas_7b1d44e0-monsters-%s.json" % BADGES.lower())
    with open(path, encoding="utf-8") as f:
        wrapper = json.load(f)
    wrapper["objectReference"]["clips"] = clips
    write_json(path, wrapper)
    write_table()


def ui_atlas():
    sheet = Sheet(FACES, 256, 256)
    for kind in KINDS:
        sheet.add(kind, 80, 80, face(kind))
    sheet.add("Summoner", 100, 150, summoner)
    sheet.write()


def badge_template():
    write_json(os.path.join(ROOT, "NPCs", "MonsterInfo.json"), {
        "name": "MonsterInfo",
        "components": [{"type": "BoxCollider", "size": [BADGE, BADGE, 1]},
                       {"type": "InputSink"},
                       {"type": "MonsterInfo", "picture": "Picture", "offsetY": -15}],
        "children": [{"name": "Ring", "position": [0, 0, 0.1],
                      "components": [{"type": "AtlasSprite", "collection": BADGES, "spriteName": "BadgeRing"}]},
                     {"name": "Picture",
                      "components": [{"type": "AtlasSprite", "collection": BADGES,
                                      "spriteName": next(iter(KINDS))}]}]})


def bundle():
    """The summon window's character; fixed dates keep the zip byte-stable."""
    template = {"name": CHARACTER, "components": [
        {"type": "UIWidget", "width": 100, "height": 150, "depth": 44},
        {"type": "UISprite", "atlas": FACES, "sprite": "Summoner", "width": 100, "height": 150, "depth": 44}]}
    entries = [("README.txt", "The monsters' shipped art, written by scripts/make_monster_art.py.\n"),
               (CHARACTER + ".json", json.dumps(template, indent=1) + "\n")]
    # Each kind's picture for the quest window's mentor place, "<kind>_gui".
    for kind in KINDS:
        face_template = {"name": kind + "_gui", "components": [
            {"type": "UIWidget", "width": 120, "height": 120, "depth": 44},
            {"type": "UISprite", "atlas": FACES, "sprite": kind, "width": 120, "height": 120, "depth": 44}]}
        entries.append((kind + "_gui.json", json.dumps(face_template, indent=1) + "\n"))
    with zipfile.ZipFile(os.path.join(ROOT, "Bundles", "monsters.bundle"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, text)


def main():
    map_collection()
    ui_atlas()
    badge_template()
    bundle()


if __name__ == "__main__":
    main()
