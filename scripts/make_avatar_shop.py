#!/usr/bin/env python3
"""Writes the dressing room: the scene "Scenes/CharCustomization" with its script, the avatar shop window
"GUI/AvatarShop/AvatarShopWindow" (the paged item grid of the shop with one tab per clothing kind, clothing cells with
their owned and worn labels and their get, wear and take-off buttons, a gender page of one cell per look, the worn
clothing's bonus labels and the close button, which takes the town back), and its texts in English and Chinese. The
dressed figure is not drawn yet.

Run again after changing it:  scripts/make_avatar_shop.py
Standard library only.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_store import ROOT, button, label, shop_cell, sprite  # noqa: E402

# The gender page's cells: (look's gender item, gender) in the shop pool's order, four of each gender.
GENDER_CELLS = [("Female", 1), ("Female_Light", 1), ("Female_Tan", 1), ("Female_Dark", 1),
                ("Male", 2), ("Male_Light", 2), ("Male_Tan", 2), ("Male_Dark", 2)]


def small_button(name, pos, text_id):
    node = button(sprite(name, pos, "Common", "button_green", 150, 48, 10), 150, 48)
    node["children"] = [label("Label", [0, 0, 0], 140, 20, "", text_id, depth=13)]
    node["active"] = False
    return node


def avatar_cell():
    """The shop cell grown into a clothing cell: owned and worn labels, wear and take-off buttons."""
    cell = shop_cell()
    fields = cell["components"][1]
    fields["type"] = "AvatarShopItem"
    # The cell's own collider, behind its picture and buttons, is what a finger holds for a preview.
    cell["components"].insert(1, {"type": "BoxCollider", "size": [262, 196, 1]})
    fields.update({"ownedLabel": "OwnedState", "dressedLabel": "Worn", "buttonEquip": "Equip",
                   "buttonUnEquip": "UnEquip"})
    # Clothing is owned once: the owned label replaces the shop's owned count.
    for key in ("inventoryCountLabel", "inventoryCount", "NoDiscountPrice"):
        fields.pop(key)
    cell["children"] = [c for c in cell["children"] if c["name"] not in ("OwnedCaption", "Owned", "Total")]
    cell["children"] += [label("OwnedState", [45, -10, 0], 150, 16, "", depth=12),
                         label("Worn", [-80, 62, 0], 90, 16, "", "ID_Text_AvatarShop_Worn", depth=12,
                               extra={"color": "#9CF29CFF"}),
                         small_button("Equip", [35, -62, 0], "ID_Text_AvatarShop_Equip"),
                         small_button("UnEquip", [35, -62, 0], "ID_Text_AvatarShop_Unequip")]
    return cell


def gender_cell(index, look, gender):
    icon = {"name": "Icon", "position": [0, 10, 0],
            "components": [{"type": "UIWidget", "width": 150, "height": 150, "depth": 10},
                           {"type": "BoxCollider", "size": [150, 150, 1]},
                           {"type": "ItemsListTemplate", "sprite": "Sprite"}],
            "children": [sprite("Sprite", [0, 0, 0], "Avatars", "avatar_" + ("female" if gender == 1 else "male"),
                                140, 140, 11)]}
    buy = button(sprite("Buy", [0, -82, 0], "Common", "button_green", 150, 40, 10), 150, 40)
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [label("Price", [18, 0, 0], 90, 20, "0", depth=13),
                       sprite("Coin", [-48, 0, 0], "Common", "icon_coins", 28, 28, 13),
                       sprite("Gem", [-48, 0, 0], "Common", "icon_crystals", 28, 28, 13)]
    return {"name": "Gender%d" % index, "position": [-315 + 210 * (index % 4), 105 - 210 * (index // 4), 0],
            "components": [{"type": "UIWidget", "width": 200, "height": 200, "depth": 5},
                           {"type": "AvatarShopGenderItem", "itemSprite": "Icon", "use": "Buy",
                            "priceValue": "Buy/Price", "coinsIcon": "Buy/Coin", "gemsIcon": "Buy/Gem",
                            "activeSprite": "Active", "gender": gender}],
            "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 200, 200, 6, {"spriteType": "Sliced"}),
                         icon, buy, sprite("Active", [70, 70, 0], "Common", "badge", 28, 28, 12,
                                           active=False)]}

# The labels of the worn clothing's bonuses.
BONUSES = ["Experience", "Coins", "Energy"]
# (tab key, clothing kind, English, Chinese)
TABS = [("Hair", 8, "Hair", "发型"), ("Hat", 9, "Hats", "帽子"), ("Top", 10, "Tops", "上衣"),
        ("Bottom", 11, "Bottoms", "下装"), ("Boots", 12, "Shoes", "鞋子"), ("Accessory", 13, "Extras", "饰品"),
        ("Gender", 14, "Look", "形象")]

TEXTS = [("ID_Text_AvatarShop", "Dressing Room", "更衣室"),
         ("ID_Text_AvatarShop_Empty", "No clothes of this kind yet.", "暂时没有这类服装。"),
         ("ID_Text_AvatarShop_ChangeGender", "Change your look for this price?", "花费这些来更换形象吗？"),
         ("ID_Text_AvatarShop_Worn", "Worn", "穿着中"),
         ("ID_Text_AvatarShopWindow_Owned", "Owned", "已拥有"),
         ("ID_Text_AvatarWindow_UnlockLevel", "Level {0}", "{0}级解锁")] + [
    ("ID_Text_AvatarShop_Tab_" + key, en, zh) for key, _, en, zh in TABS]

# Every clothing item's name and description as its cell shows them (names other scripts give are kept).
CLOTHES = [
    ("Female.Hair.Hair_001", "Short bob", "短波波头", "A neat bob for busy days.", "适合忙碌日子的利落短发。"),
    ("Female.Hair.Hair_004", "Long waves", "长卷发", "Soft waves down to the shoulders.", "垂到肩头的柔软卷发。"),
    ("Female.Hair.Hair_010", "Braided crown", "编发发冠", "A braid wound round like a crown.", "像发冠一样盘起的辫子。"),
    ("Female.Top.Top_Zero", "Plain blouse", "素色衬衫", "A simple blouse for every day.", "日常穿的简单衬衫。"),
    ("Female.Top.Top_Dress", "Summer dress", "夏日连衣裙", "Light and bright for warm days.", "轻盈明亮，适合温暖的日子。"),
    ("Female.Bottom.Bottom_Zero", "Plain skirt", "素色短裙", "A simple skirt for every day.", "日常穿的简单短裙。"),
    ("Female.Boots.Boots_Zero", "Plain shoes", "素色鞋子", "Comfortable shoes for walking the town.", "逛小镇穿的舒适鞋子。"),
    ("Female.Hat.Hat_Straw", "Straw hat", "草帽", "Keeps the sun off in the garden.", "在花园里遮挡阳光。"),
    ("Female.Accessory.Accessory_Scarf", "Silk scarf", "丝巾", "A soft scarf in spring colours.", "春天色彩的柔软丝巾。"),
    ("Female.Accessory.Accessory_Brooch", "Flower brooch", "花朵胸针", "A small brooch shaped like a flower.",
     "花朵形状的小胸针。"),
    ("Male.Hair.Hair_001", "Short crop", "短寸头", "Short and tidy.", "短而整齐。"),
    ("Male.Hair.Hair_002", "Side parting", "侧分发型", "Combed neatly to one side.", "整齐地梳向一侧。"),
    ("Male.Hair.Hair_010", "Tousled curls", "蓬松卷发", "Curls that never lie flat.", "永远不服帖的卷发。"),
    ("Male.Top.Top_Zero", "Plain shirt", "素色衬衫", "A simple shirt for every day.", "日常穿的简单衬衫。"),
    ("Male.Bottom.Bottom_Zero", "Plain trousers", "素色长裤", "Simple trousers for every day.", "日常穿的简单长裤。"),
    ("Male.Boots.Boots_Zero", "Plain shoes", "素色鞋子", "Comfortable shoes for walking the town.", "逛小镇穿的舒适鞋子。"),
    ("Male.Boots.Boots_Hiking", "Hiking boots", "登山靴", "Sturdy boots for the hills.", "适合爬山的结实靴子。"),
    ("Male.Hat.Hat_Cap", "Flat cap", "鸭舌帽", "A cap for windy harbour days.", "适合港口大风天的帽子。"),
]
CLOTHES_TEXTS = [("ID_Text_Items.Clothes." + path, en, zh) for path, en, zh, _, _ in CLOTHES] + [
    ("ID_Text_Items.Clothes." + path + ".Description", en, zh) for path, _, _, en, zh in CLOTHES]


def window():
    tabs, tab_nodes = [], []
    for i, (key, kind, _, _) in enumerate(TABS):
        node = button(sprite("Tab" + key, [-372 + 124 * i, 205, 0], "Common", "button_green", 116, 48, 8), 116, 48)
        node["children"] = [label("Label", [0, 0, 0], 104, 20, "", "ID_Text_AvatarShop_Tab_" + key, depth=9)]
        tab_nodes.append(node)
        tabs.append({"Button": "Body/Tabs/Tab" + key, "Type": kind, "TopButton": False, "NoLabel": "Body/Empty"})
    page = {"name": "PageTemplate", "active": False, "components": [
        {"type": "UIWidget", "width": 840, "height": 420, "depth": 4},
        {"type": "AvatarShopPage", "cellsCount": 6, "itemTemplate": "Cells/Cell", "grid": "Cells"}],
        "children": [{"name": "Cells", "position": [-270, 102, 0], "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 270, "cellHeight": 204, "maxPerLine": 3}],
            "children": [avatar_cell()]}]}
    gender_page = {"name": "GenderPageTemplate", "active": False, "components": [
        {"type": "UIWidget", "width": 840, "height": 420, "depth": 4},
        {"type": "AvatarShopGenderPage", "cellsCount": len(GENDER_CELLS),
         "genderItems": ["Gender%d" % i for i in range(len(GENDER_CELLS))]}],
        "children": [gender_cell(i, look, g) for i, (look, g) in enumerate(GENDER_CELLS)]}
    scroll = {"name": "Scroll", "position": [0, -35, 0], "components": [
        {"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 840, 420]},
        {"type": "UIScrollView", "movement": "Horizontal"}],
        "children": [{"name": "Grid", "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 840, "cellHeight": 420},
            {"type": "UICenterOnChild", "springStrength": 8}]}, page, gender_page]}
    close = button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}], "children": [
        label("Title", [0, 262, 0], 420, 30, "", "ID_Text_AvatarShop", depth=2), close,
        {"name": "Tabs", "children": tab_nodes}, scroll,
        label("Empty", [0, -35, 0], 600, 26, "", "ID_Text_AvatarShop_Empty", depth=9),
        {"name": "Bonuses", "position": [0, -272, 0], "children": [
            label(name, [-200 + 200 * i, 0, 0], 120, 20, "+0%", depth=9) for i, name in enumerate(BONUSES)]}]}
    return {"name": "AvatarShopWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "AvatarShopWindowController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "tabs": tabs, "scrollView": "Body/Scroll", "itemsList": "Body/Scroll/Grid",
         "pageTemplate": "Body/Scroll/PageTemplate", "genderPageTemplate": "Body/Scroll/GenderPageTemplate",
         "contentPanelTitle": "Body/Title", "xpLabel": "Body/Bonuses/Experience",
         "moneyLabel": "Body/Bonuses/Coins", "energyLabel": "Body/Bonuses/Energy"}],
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
    texts_block.write_block("Clothing", "make_avatar_shop.py", CLOTHES_TEXTS)


if __name__ == "__main__":
    main()
