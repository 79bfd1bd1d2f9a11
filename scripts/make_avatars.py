#!/usr/bin/env python3
"""Writes the avatar content: the six default player pictures "GUI/Avatar/avatarA" to "F" with their "@2x" set,
the looks of the static item data (a gender item per look, "Items.Clothes.Genders.Female_<look>" and
"Male_<look>", beside "Female" and "Male", priced for the dressing room's change of gender, and the looks'
default hairs) and the avatar selector window
"GUI/Avatar/AvatarSelectorWindow" with one button per gender and look, named by the look.

Run again after changing it:  scripts/make_avatars.py
Standard library only.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_atlas_art import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")

# The three looks, skin-tone variants of the figure, with the tone of their faces in the window.
LOOKS = [("Light", "#FFE4CCFF"), ("Tan", "#D9A27AFF"), ("Dark", "#8D5A3CFF")]
# The default hair of each gender and look, in the order of LOOKS.
HAIRS = {"Female": ["Hair_001", "Hair_004", "Hair_010"], "Male": ["Hair_001", "Hair_002", "Hair_010"]}
# Background and figure colours of the default pictures A to F.
DEFAULTS = [((236, 112, 99), (255, 238, 220)), ((93, 173, 226), (250, 240, 225)), ((88, 214, 141), (240, 225, 205)),
            ((244, 208, 63), (205, 160, 120)), ((175, 122, 197), (235, 205, 180)), ((72, 201, 176), (150, 105, 80))]


def default_picture(path, size, back, figure):
    """A round badge: the background colour with a head and shoulders in the figure colour."""
    r = size / 2.0

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if (px - r) ** 2 + (py - r) ** 2 > r * r:
            return (0, 0, 0, 0)
        head = (px - r) ** 2 + (py - size * 0.4) ** 2 <= (size * 0.18) ** 2
        shoulders = ((px - r) / (size * 0.32)) ** 2 + ((py - size * 0.95) / (size * 0.34)) ** 2 <= 1
        return tuple(figure) + (255,) if head or shoulders else tuple(back) + (255,)

    write_png(path, size, size, pixel)


def default_pictures():
    folder = os.path.join(ROOT, "GUI", "Avatar")
    os.makedirs(folder, exist_ok=True)
    for letter, (back, figure) in zip("ABCDEF", DEFAULTS):
        for suffix, size in (("", 64), ("@2x", 128)):
            default_picture(os.path.join(folder, "avatar%s%s.png" % (letter, suffix)), size, back, figure)


# What a change of gender costs in the dressing room: (price, price kind 1 = coins).
GENDER_PRICE = (150, 1)


def price_genders(text, clothes):
    """Every gender item of the "Genders" group at GENDER_PRICE."""
    start = text.index('"Genders": {', clothes)
    pad = text[text.rindex("\n", 0, start) + 1:start]
    end = text.index("\n%s}" % pad, start)
    block = re.sub(r'("Type": 14,\s*"Price": )\d+(,\s*"PriceResource": )\d+',
                   lambda m: "%s%d%s%d" % (m.group(1), GENDER_PRICE[0], m.group(2), GENDER_PRICE[1]),
                   text[start:end])
    return text[:start] + block + text[end:]


def clothing(name, kind):
    return {"$type": "ClothingItemModel, Quillmere", "name": name, "Type": kind, "Price": 0, "PriceResource": 4,
            "SpriteCollectionName": "GUI_Avatar", "nestedData": {}}


def entry_block(name, node, pad):
    lines = json.dumps({name: node}, indent=2, ensure_ascii=False).split("\n")[1:-1]
    return "\n".join(pad + line[2:] for line in lines)


def put_after(text, start, anchor, name, node):
    """`node` as the item `name` right after the item `anchor` found after `start`; left alone when there."""
    at = text.index('"%s": {' % anchor, start)
    pad = text[text.rindex("\n", 0, at) + 1:at]
    if re.search(r'\n%s"%s": \{' % (re.escape(pad), re.escape(name)), text[start:]):
        return text
    end = text.index("\n%s}" % pad, at) + len(pad) + 2
    return text[:end] + ",\n" + entry_block(name, node, pad) + text[end:]


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    clothes = text.index('"Clothes": {')
    for gender, hairs in HAIRS.items():
        at = text.index('"Hair": {', text.index('"%s": {' % gender, clothes))
        previous = "Hair_001"
        for hair in hairs[1:]:
            text = put_after(text, at, previous, hair, clothing(hair, 8))
            previous = hair
    for gender in ("Female", "Male"):
        genders = text.index('"Genders": {', clothes)
        previous = gender
        for look, _ in LOOKS:
            text = put_after(text, genders, previous, gender + "_" + look, clothing(gender + "_" + look, 14))
            previous = gender + "_" + look
    text = price_genders(text, clothes)
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


def label(text_id, y, width, size):
    return {"name": "Label", "position": [0, y, 0], "components": [
        {"type": "UILabel", "width": width, "height": 36, "depth": 3, "fontSize": size, "text": "",
         "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]},
        {"type": "GUILocalization", "ID": text_id}]}


def look_button(gender, look, tone, x, y):
    """A look's button: named by its look, the gender's face in the look's tone."""
    return {"name": look, "position": [x, y, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "button_green", "width": 150, "height": 150, "depth": 2},
        {"type": "UIButton"}, {"type": "BoxCollider", "size": [150, 150, 1]}, {"type": "ButtonAnimation"}],
        "children": [{"name": "Face", "position": [0, 0, 0], "components": [
            {"type": "UISprite", "atlas": "Avatars", "sprite": "avatar_" + gender.lower(), "width": 120,
             "height": 120, "depth": 3, "color": tone}]}]}


def selector_window():
    rows = []
    # The first female look stays where the single female button was, so that a tap there still chooses.
    for gender, y in (("Female", 40), ("Male", -125)):
        row = {"name": gender, "position": [0, y, 0], "components": [], "children": [
            look_button(gender, look, tone, -170 + 170 * i, 0) for i, (look, tone) in enumerate(LOOKS)]}
        caption = label("ID_Text_AvatarSelector_" + gender, 0, 140, 24)
        caption["position"] = [-330, 0, 0]
        row["children"].append(caption)
        rows.append(row)
    title = label("ID_Text_AvatarSelector_Title", 150, 440, 28)
    title["name"] = "Title"
    window = {"name": "AvatarSelectorWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "AvatarSelectorViewController", "back": "Back", "mainWindow": "Body",
         "femaleButtons": ["Body/Female/" + look for look, _ in LOOKS],
         "maleButtons": ["Body/Male/" + look for look, _ in LOOKS], "CloseByTapOnBackground": False}],
        "children": [
            {"name": "Back", "components": [
                {"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                 "width": 820, "height": 440, "depth": 0}]},
            {"name": "Body", "components": [{"type": "UIWidget", "width": 780, "height": 400, "depth": 1}],
             "children": [title] + rows}]}
    with open(os.path.join(ROOT, "GUI", "Avatar", "AvatarSelectorWindow.json"), "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    default_pictures()
    static_data()
    selector_window()


if __name__ == "__main__":
    main()
