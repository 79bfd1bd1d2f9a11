#!/usr/bin/env python3
"""Writes the demo atlases of resources/atlas: small pictures of ours drawn from shapes, their collection
descriptions and wrappers, the atlas table, and the inventory button's skeleton. Standard library only.
Run from the repository root: scripts/make_atlas_art.py"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); rows from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def shapes(cells, cell):
    """A page of square cells, each drawn by its own function of the local (u, v) in 0..1."""
    def pixel(x, y):
        i = (y // cell) * 4 + x // cell
        if i >= len(cells):
            return (0, 0, 0, 0)
        u = (x % cell + 0.5) / cell
        v = (y % cell + 0.5) / cell
        return cells[i](u, v)
    return pixel


def disc(color):
    return lambda u, v: color + (255,) if (u - .5) ** 2 + (v - .5) ** 2 < .16 else (0, 0, 0, 0)


def bag(u, v):
    body = .15 < u < .85 and .35 < v < .9
    strap = abs(math.hypot(u - .5, v - .38) - .2) < .05 and v < .38
    return (150, 96, 52, 255) if body or strap else (0, 0, 0, 0)


def star(u, v):
    a = math.atan2(v - .5, u - .5)
    r = math.hypot(u - .5, v - .5)
    return (250, 214, 70, 255) if r < .22 + .18 * abs(math.cos(2.5 * a)) else (0, 0, 0, 0)


def lid(u, v):
    return (120, 70, 36, 255) if .1 < u < .9 and .3 < v < .7 else (0, 0, 0, 0)


def glow(u, v):
    r = math.hypot(u - .5, v - .5)
    return (255, 240, 180, max(0, int(255 * (1 - 2 * r)))) if r < .5 else (0, 0, 0, 0)


def collection(name, guid, page, size, sprites, cell, **extra):
    desc = {"type": "AtlasSpriteCollectionData", "spriteCollectionGUID": guid, "spriteCollectionName": name,
            "assetName": extra.pop("assetName", name), "dynamicCollection": True,
            "pages": [{"file": "atlas/pages/" + page, "format": "RGBA32"}] if page else [],
            "materials": [{"name": name, "page": 0}] if page else [],
            "sprites": [{"name": s, "material": 0, "x": (i % 4) * cell, "y": (i // 4) * cell, "width": cell,
                         "height": cell} for i, s in enumerate(sprites)]}
    desc.update(extra)
    return desc


def write_table():
    """The atlas table lists every wrapper of the folder, so that other art scripts can add collections."""
    atlas = os.path.join(ROOT, "atlas")
    wrappers = {}
    for name in sorted(os.listdir(atlas)):
        if name.startswith("atlas_") and name.endswith(".json"):
            with open(os.path.join(atlas, name)) as f:
                wrappers[name[len("atlas_"):-len(".json")]] = json.load(f)["objectReference"]
    table = {"assetPlatforms": [{"name": "1x", "scale": 1}, {"name": "2x", "scale": 2}, {"name": "4x", "scale": 4}],
             "allResourceEntries": [{"resourceGUID": g, "assetName": r["spriteCollectionName"], "assetGUID": g}
                                    for g, r in sorted(wrappers.items())]}
    with open(os.path.join(atlas, "atlasSystem.json"), "w") as f:
        json.dump(table, f, indent=1)
        f.write("\n")


def main():
    atlas = os.path.join(ROOT, "atlas")
    icons = ["inventory", "coins", "star", "energy"]
    icon_cells = [bag, disc((230, 190, 40)), star, disc((80, 170, 240))]
    for scale in (1, 2):
        cell = 16 * scale
        write_png(os.path.join(atlas, "pages", "InterfaceIcons@%dx.png" % scale), 4 * cell, cell,
                  shapes(icon_cells, cell))
    button_cells = [bag, lid, glow]
    write_png(os.path.join(atlas, "pages", "InventoryButton.png"), 4 * 32, 32, shapes(button_cells, 32))

    wrappers = {
        "c0a1e5e0-icons": {"type": "AtlasSpriteCollectionData", "spriteCollectionGUID": "c0a1e5e0-icons",
                            "spriteCollectionName": "InterfaceIcons", "assetName": "InterfaceIcons",
                            "dynamicCollection": True, "hasPlatformData": True,
                            "spriteCollectionPlatforms": ["1x", "2x"],
                            "spriteCollectionPlatformGUIDs": ["c0a1e5e0-icons-1x", "c0a1e5e0-icons-2x"]},
        "c0a1e5e0-icons-1x": collection("InterfaceIcons@1x", "c0a1e5e0-icons-1x", "InterfaceIcons@1x", 1, icons, 16,
                                        assetName="InterfaceIcons"),
        "c0a1e5e0-icons-2x": collection("InterfaceIcons@2x", "c0a1e5e0-icons-2x", "InterfaceIcons@2x", 2, icons, 32,
                                        assetName="InterfaceIcons"),
        "c0a1e5e0-button": collection("InventoryButton", "c0a1e5e0-button", "InventoryButton", 1,
                                      ["bag", "lid", "glow"], 32),
    }
    for guid, ref in wrappers.items():
        with open(os.path.join(atlas, "atlas_" + guid + ".json"), "w") as f:
            json.dump({"objectReference": ref}, f, indent=1)
            f.write("\n")
    write_table()

    # The inventory button: a bag with a lid that opens, a glow when an item is picked.
    region = lambda slot, name, sprite, w, h, y=0: {"slot": slot, "name": name, "type": "region", "sprite": sprite,
                                                    "width": w, "height": h, "y": y}
    skeleton = {
        "bones": [{"name": "root"}, {"name": "lid", "parent": "root", "y": 12}, {"name": "glow", "parent": "root"}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "glow", "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                  {"name": "bag", "bone": "root", "attachment": "bag"},
                  {"name": "lid", "bone": "lid", "attachment": "lid"}],
        "skins": [{"name": "default", "attachments": [region("glow", "glow", "glow", 48, 48),
                                                      region("bag", "bag", "bag", 32, 32),
                                                      region("lid", "lid", "lid", 32, 16)]}],
        "animations": [
            {"name": "open", "bones": [{"bone": "lid", "rotate": [{"time": 0, "value": 0}, {"time": 0.3, "value": 35}],
                                        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 4, "y": 6}]}]},
            {"name": "close", "bones": [{"bone": "lid", "rotate": [{"time": 0, "value": 35}, {"time": 0.3, "value": 0}],
                                         "translate": [{"time": 0, "x": 4, "y": 6}, {"time": 0.3, "x": 0, "y": 0}]}]},
            {"name": "pick", "slots": [{"slot": "glow", "color": [{"time": 0, "color": {"r": 1, "g": 1, "b": 1, "a": 0}},
                                                                  {"time": 0.2, "color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                                                                  {"time": 0.5, "color": {"r": 1, "g": 1, "b": 1, "a": 0}}]}],
             "bones": [{"bone": "root", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.2, "x": 1.15, "y": 1.15},
                                                  {"time": 0.5, "x": 1, "y": 1}]}]},
            {"name": "idle", "bones": [{"bone": "root", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.03, "y": 0.97},
                                                                 {"time": 2, "x": 1, "y": 1}]}]},
        ],
    }
    skeletons = os.path.join(ROOT, "Skeletons")
    os.makedirs(skeletons, exist_ok=True)
    with open(os.path.join(skeletons, "InventoryButton.skeleton.json"), "w") as f:
        json.dump(skeleton, f, indent=1)
        f.write("\n")
    with open(os.path.join(skeletons, "InventoryButton.json"), "w") as f:
        json.dump({"skeletonJson": "Skeletons/InventoryButton.skeleton", "spriteCollection": "InventoryButton"}, f,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
