#!/usr/bin/env python3
"""The item information window "GUI/Inventory/ItemInfoWindow": header, icon, description, held count, the
amulet and buy-limit timers, a table of action buttons (buy, use, find, equip, to collection, craft, cancel),
the ask button, the collection grid and the items panel with its items-list control; the collections window's
least form "GUI/Collections/CollectionsWindow"; and the texts they use, in English and Chinese."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_store import ROOT, button, label, sprite  # noqa: E402

# Action buttons in the table's order: (slot name, button name, text id, English, Chinese, tint of the button).
ACTIONS = [
    ("FindSlot", "Find", "ID_Text_ItemInfo_Find", "Find", "寻找", "#FFFFFFFF"),
    ("EquipSlot", "Equip", "ID_Text_AvatarShop_Equip", "Put on", "穿上", "#FFFFFFFF"),
    ("CollectionSlot", "ToCollection", "ID_Text_ItemInfo_ToCollection", "Collection", "收藏", "#FFFFFFFF"),
    ("CraftSlot", "Craft", "ID_Text_ItemInfo_Craft", "Craft", "制作", "#FFFFFFFF"),
    ("CancelSlot", "Cancel", "ID_Text_ItemInfo_Cancel", "Stop amulet", "停止护符", "#F08070FF"),
]

TEXTS = [
    ("ID_Text_Collections.Arrival", "Arrival", "启程"),
    ("ID_Text_AvatarShop_Unequip", "Take off", "脱下"),
    ("ID_Text_CancelButton_Question", "Keep the amulet working?", "让护符继续生效吗？"),
    ("ID_Text_Yes", "Yes", "是"),
    ("ID_Text_No", "No", "否"),
    ("ID_Text_ItemInfo_Ask", "Ask friends", "向好友索要"),
    ("ID_Text_ItemInfo_BuyAgain", "Buy again in", "再次购买还需"),
    ("ID_Text_InventoryCountOrgString", "Held:", "持有："),
    ("ID_Text_ShopWindow_Use", "Use", "使用"),
]

W, H = 640, 520


def slot(name, child, w=180, h=56):
    return {"name": name, "components": [{"type": "UIWidget", "width": w, "height": h, "depth": 2}],
            "children": [child]}


def action(name, text_id, tint="#FFFFFFFF", extra=None):
    node = button(sprite(name, [0, 0, 0], "Common", "button_green", 170, 52, 10, {"color": tint}), 170, 52)
    node["components"] += extra or []
    node["children"] = [label("Label", [0, 0, 0], 150, 22, "", text_id, depth=13)]
    return node


def buy_button():
    buy = button(sprite("Buy", [0, 0, 0], "Common", "button_green", 170, 52, 10), 170, 52)
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [label("Price", [18, 0, 0], 100, 24, "0", depth=13),
                       sprite("Coin", [-55, 0, 0], "Common", "icon_coins", 34, 34, 13),
                       sprite("Gem", [-55, 0, 0], "Common", "icon_crystals", 34, 34, 13)]
    return buy


def items_list_control():
    """The strip of a pack's contents. The demo's item atlases are shipped ones, not background-loaded
    collections, so the cells carry no loading mark and show their sprites at once."""
    cell = {"name": "Cell", "active": False, "components": [
        {"type": "UIWidget", "width": 80, "height": 80, "depth": 30},
        {"type": "ItemsListTemplate", "sprite": "Sprite", "countLabel": "Count"}],
        "children": [sprite("Sprite", [0, 0, 0], "Common", "badge", 72, 72, 31),
                     label("Count", [22, -26, 0], 50, 18, "", depth=33)]}
    return {"name": "ItemsList", "components": [
        {"type": "UIWidget", "width": 440, "height": 96, "depth": 28},
        {"type": "UIPanel", "depth": 55, "clipping": "SoftClip", "clipRegion": [0, 0, 440, 96]},
        {"type": "UIScrollView", "movement": "Horizontal"},
        {"type": "ItemsList", "grid": "Grid", "cellTemplate": "Grid/Cell", "noRewards": "NoRewards",
         "scrollView": "."}],
        "children": [{"name": "Grid", "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 96, "cellHeight": 96}], "children": [cell]},
            label("NoRewards", [0, 0, 0], 300, 20, "", depth=30, extra={"text": "-"})]}


def window():
    slots = [slot("BuySlot", buy_button()),
             slot("UseSlot", action("Use", "ID_Text_ShopWindow_Use", extra=[{"type": "ButtonUse"}]))]
    # The equip label is the window's to write.
    slots += [slot(s, action(n, None if n == "Equip" else t, sp)) for s, n, t, _, _, sp in ACTIONS]
    buy_timer = sprite("BuyTimer", [0, 0, 0], "Common", "TimeBack", 180, 52, 10,
                       children=[label("Time", [0, 0, 0], 160, 22, "", depth=13)], active=False)
    slots[0]["children"].append(buy_timer)
    table = {"name": "Buttons", "position": [0, -150, 0],
             "components": [{"type": "UITable", "columns": 3, "padding": [6, 6], "hideInactive": True,
                             "pivot": "Center"}], "children": slots}
    ask = action("Ask", "ID_Text_ItemInfo_Ask")
    ask["position"] = [210, 40, 0]
    ask["active"] = False
    form = {"name": "Form", "position": [0, 0, 0], "components": [{"type": "UITable", "columns": 1}], "children": []}
    body = {"name": "Border", "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced", "width": W,
         "height": H, "depth": 1}], "children": [
        button(sprite("Close", [W // 2 - 24, H // 2 - 24, 0], "Common", "button_close", 48, 48, 3), 48, 48),
        label("Name", [0, 220, 0], 520, 34, "", depth=2),
        sprite("Icon", [-190, 110, 0], "HOTools", "lightbulb", 120, 120, 5),
        label("Description", [70, 120, 0], 360, 20, "", depth=4, extra={"height": 96}),
        label("Count", [-190, 20, 0], 220, 24, "", depth=6),
        label("AmuletTime", [70, 40, 0], 300, 22, "", depth=6, extra={"color": "#F2E08CFF"}),
        sprite("Separator", [0, -90, 0], "Common", "white", 560, 2, 3, extra={"color": "#8A6A4AFF"}),
        table, ask, form,
        {"name": "CollectionGrid", "position": [0, -60, 0], "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 300, "cellHeight": 80}]},
        {"name": "CollectionTemplate", "active": False, "components": [
            {"type": "UIWidget", "width": 300, "height": 80, "depth": 6}, {"type": "CollectionPad"}]},
        {"name": "ItemsPanel", "position": [0, -40, 0], "active": False, "components": [
            {"type": "UIWidget", "width": 440, "height": 96, "depth": 7},
            {"type": "ControlTemplateLinker", "template": "../../../Templates/ItemsList"}]}]}
    b = "Body/Border/"
    controller = {
        "type": "ItemInfoWindowViewController", "back": "Back", "mainWindow": "Body", "CloseByTapOnBackground": True,
        "closeButton": b + "Close", "Border": "Body/Border", "HeaderName": b + "Name", "PreviewObject": b + "Icon",
        "PreviewDescription": b + "Description", "inventoryCount": b + "Count", "timerLabel": b + "AmuletTime",
        "separator": b + "Separator", "ButtonsTable": b + "Buttons", "FormTable": b + "Form", "AskItem": b + "Ask",
        "BuyButton": b + "Buttons/BuySlot/Buy", "BuyTimer": b + "Buttons/BuySlot/BuyTimer",
        "BuyTimerLabel": b + "Buttons/BuySlot/BuyTimer/Time", "UseButton": b + "Buttons/UseSlot/Use",
        "FindButton": b + "Buttons/FindSlot/Find", "ToEquipButton": b + "Buttons/EquipSlot/Equip",
        "ToEquipLabel": b + "Buttons/EquipSlot/Equip/Label", "ToCollectionButton": b + "Buttons/CollectionSlot/ToCollection",
        "CraftButton": b + "Buttons/CraftSlot/Craft", "CancelButton": b + "Buttons/CancelSlot/Cancel",
        "CollectionGrid": b + "CollectionGrid", "CollectionTemplate": b + "CollectionTemplate",
        "ItemsPanel": b + "ItemsPanel", "itemsPanelLinker": b + "ItemsPanel"}
    return {"name": "ItemInfoWindow", "layer": 5, "components": [{"type": "UIPanel", "depth": 50}, controller],
            "children": [
                sprite("Back", [0, 0, 0], "Common", "white", 1820, 1024, 0, {"color": "#00000080"}),
                {"name": "Body", "components": [{"type": "UIWidget", "width": W, "height": H, "depth": 1}],
                 "children": [body]},
                # Copied by the items panel; the copy stays active, the template itself does not show.
                {"name": "Templates", "active": False, "children": [items_list_control()]}]}


def wish_row(i):
    """One wish-list row: a frame, the wished item's icon and its delete button (both hidden while empty)."""
    return {"name": "Row%d" % i, "position": [-150 + 100 * i, 0, 0],
            "components": [{"type": "UIWidget", "width": 80, "height": 80, "depth": 2},
                           {"type": "WishItem", "ItemSprite": "Icon", "DeleteButton": "Delete"}],
            "children": [
                {"name": "Frame", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "hud_back",
                                                  "spriteType": "Sliced", "width": 76, "height": 76, "depth": 2}]},
                {"name": "Icon", "active": False,
                 "components": [{"type": "UISprite", "atlas": "Common", "sprite": "white", "width": 60,
                                 "height": 60, "depth": 3}]},
                {"name": "Delete", "position": [30, 30, 0], "active": False,
                 "components": [{"type": "UISprite", "atlas": "Common", "sprite": "button_close", "width": 28,
                                 "height": 28, "depth": 4},
                                {"type": "UIButton"}, {"type": "BoxCollider", "size": [28, 28, 1]},
                                {"type": "ButtonAnimation"}]}]}


def add_wish_list():
    """The friends window's wish list of four rows, under its body (the window's other parts stay as they are)."""
    path = os.path.join(ROOT, "GUI", "FriendsWindow", "FriendsWindow.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    body = next(c for c in doc["children"] if c["name"] == "Body")
    body["children"] = [c for c in body.get("children", []) if c["name"] != "WishList"]
    body["children"].append({"name": "WishList", "position": [0, -80, 0],
                             "components": [{"type": "WishList", "Items": ["Row%d" % i for i in range(4)]}],
                             "children": [wish_row(i) for i in range(4)]})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def collections_window():
    """The collections window's least form: the collection's name, its needed items in a strip, a hint arrow."""
    w, h = 560, 300
    strip = items_list_control()
    strip["position"] = [0, -10, 0]
    body = {"name": "Border", "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced", "width": w,
         "height": h, "depth": 1}], "children": [
        button(sprite("Close", [w // 2 - 24, h // 2 - 24, 0], "Common", "button_close", 48, 48, 3), 48, 48),
        label("Caption", [0, 100, 0], 460, 34, "", depth=2),
        strip,
        sprite("Arrow", [0, 0, 0], "Common", "button_plus", 40, 40, 60, {"color": "#FF8A1EFF"}, active=False)]}
    b = "Body/Border/"
    controller = {"type": "CollectionsView", "back": "Back", "mainWindow": "Body", "CloseByTapOnBackground": True,
                  "closeButton": b + "Close", "caption": b + "Caption", "itemsList": b + "ItemsList",
                  "hintArrow": b + "Arrow"}
    return {"name": "CollectionsWindow", "layer": 5, "components": [{"type": "UIPanel", "depth": 50}, controller],
            "children": [
                sprite("Back", [0, 0, 0], "Common", "white", 1820, 1024, 0, {"color": "#00000080"}),
                {"name": "Body", "components": [{"type": "UIWidget", "width": w, "height": h, "depth": 1}],
                 "children": [body]}]}


def main():
    add_wish_list()
    path = os.path.join(ROOT, "GUI", "Collections", "CollectionsWindow.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(collections_window(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    path = os.path.join(ROOT, "GUI", "Inventory", "ItemInfoWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    texts = [(t, en, zh) for _, _, t, en, zh, _ in ACTIONS] + TEXTS
    texts_block.write_block("Item information window", "make_item_info.py", texts, "ID_Style_Default")


if __name__ == "__main__":
    main()
