#!/usr/bin/env python3
"""Writes the dressing room: the scene "Scenes/CharCustomization" with its script, the avatar shop window
"GUI/AvatarShop/AvatarShopWindow" (the paged item grid of the shop with one tab per clothing kind and its close
button, which takes the town back), and its texts in English and Chinese. The dressed figure is not drawn yet.

Run again after changing it:  scripts/make_avatar_shop.py
Standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_store import ROOT, button, label, shop_cell, sprite  # noqa: E402

# (tab key, clothing kind, English, Chinese)
TABS = [("Hair", 8, "Hair", "发型"), ("Hat", 9, "Hats", "帽子"), ("Top", 10, "Tops", "上衣"),
        ("Bottom", 11, "Bottoms", "下装"), ("Boots", 12, "Shoes", "鞋子"), ("Accessory", 13, "Extras", "饰品"),
        ("Gender", 14, "Look", "形象")]

TEXTS = [("ID_Text_AvatarShop", "Dressing Room", "更衣室"),
         ("ID_Text_AvatarShop_Empty", "No clothes of this kind yet.", "暂时没有这类服装。")] + [
    ("ID_Text_AvatarShop_Tab_" + key, en, zh) for key, _, en, zh in TABS]


def window():
    tabs, tab_nodes = [], []
    for i, (key, kind, _, _) in enumerate(TABS):
        node = button(sprite("Tab" + key, [-372 + 124 * i, 205, 0], "Common", "button_green", 116, 48, 8), 116, 48)
        node["children"] = [label("Label", [0, 0, 0], 104, 20, "", "ID_Text_AvatarShop_Tab_" + key, depth=9)]
        tab_nodes.append(node)
        tabs.append({"Button": "Body/Tabs/Tab" + key, "Type": kind, "TopButton": False, "NoLabel": "Body/Empty"})
    page = {"name": "PageTemplate", "active": False, "components": [
        {"type": "UIWidget", "width": 840, "height": 420, "depth": 4},
        {"type": "ShopPage", "cellsCount": 6, "itemTemplate": "Cells/Cell", "grid": "Cells"}],
        "children": [{"name": "Cells", "position": [-270, 102, 0], "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 270, "cellHeight": 204, "maxPerLine": 3}],
            "children": [shop_cell()]}]}
    scroll = {"name": "Scroll", "position": [0, -35, 0], "components": [
        {"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 840, 420]},
        {"type": "UIScrollView", "movement": "Horizontal"}],
        "children": [{"name": "Grid", "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 840, "cellHeight": 420},
            {"type": "UICenterOnChild", "springStrength": 8}]}, page]}
    close = button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}], "children": [
        label("Title", [0, 262, 0], 420, 30, "", "ID_Text_AvatarShop", depth=2), close,
        {"name": "Tabs", "children": tab_nodes}, scroll,
        label("Empty", [0, -35, 0], 600, 26, "", "ID_Text_AvatarShop_Empty", depth=9)]}
    return {"name": "AvatarShopWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "AvatarShopWindowController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "tabs": tabs, "scrollView": "Body/Scroll", "itemsList": "Body/Scroll/Grid",
         "pageTemplate": "Body/Scroll/PageTemplate"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 940, 620, 0, {"spriteType": "Sliced"}), body]}


def write(path, value, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(ROOT, "GUI", "AvatarShop", "AvatarShopWindow.json"), window())
    scene = {"name": "CharCustomization", "objects": [
        {"name": "CharCustomizationRoot", "components": [{"type": "AvatarShop"}]}]}
    with open(os.path.join(ROOT, "Scenes", "CharCustomization.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(scene) + "\n")
    texts_block.write_block("Avatar shop", "make_avatar_shop.py", TEXTS, "ID_Style_Size22")


if __name__ == "__main__":
    main()
