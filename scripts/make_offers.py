#!/usr/bin/env python3
"""The demo's smart offers: the container "Shop.ChinaSmartOffersContainer" with three offers chained by their
positive and negative ways, their item packs (priced in money, with products added to "Shop.ChinaProductsShop"),
the two window templates packed into the shipped bundle "offers.bundle", the offer pad of the main interface's
timed column, and the texts in English and Chinese. The nodes go into CGS/StaticWorldData.json; the rest of the
file is kept as it is. Run scripts/make_store.py first when both change."""
import json
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_store import button, label, replace_node, sprite  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
COINS, CRYSTALS = "Items.Resources.Coins", "Items.Resources.Crystals"
BULB, MAGNET, SLINGSHOT = "Items.HOTools.LightBulb", "Items.HOTools.Magnet", "Items.Weapons.Slingshot"

# (offer, pack, SKU, channel id, yuan, contents, life hours, sale, (positive way, hours), (negative way, hours),
#  view, max shows, auto positive way, custom message, English, Chinese)
OFFERS = [
    ("WelcomeOffer", "OfferWelcome", "offer.welcome", "301", 12.0, [(COINS, 1500), (CRYSTALS, 30), (BULB, 3)],
     48, 0.5, ("GrandOffer", 24), ("LowOffer", 12), "SmartOfferWindow", 0, True, False,
     "Welcome offer", "欢迎特惠"),
    ("GrandOffer", "OfferGrand", "offer.grand", "302", 68.0,
     [(COINS, 5000), (CRYSTALS, 120), (MAGNET, 3), (SLINGSHOT, 3)],
     24, 1.5, ("LowOffer", 48), ("WelcomeOffer", 24), "SmartOfferWindowGold", 2, False, False,
     "Grand offer", "豪华特惠"),
    ("LowOffer", "OfferLow", "offer.low", "303", 6.0, [(COINS, 800), (CRYSTALS, 10), (BULB, 1)],
     24, 0.25, ("GrandOffer", 24), ("WelcomeOffer", 72), "SmartOfferWindow", 0, True, True,
     "Small offer", "小小特惠"),
]

TEXTS = [
    ("ID_Text_SmartOffers_Sale", "Sale!", "特价！"),
    ("ID_Text_SmartOffers_Profit", "More for less!", "超值！"),
    ("ID_Text_SmartOffers_BuyButton", "Buy for {0}", "{0} 购买"),
    ("ID_Text_SmartOffers_CustomMessage", "Prices in US dollars.", "价格以美元计。"),
]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    world = json.loads(content)
    packs = world["nestedData"]["Items"]["nestedData"]["Packs"]
    shop = world["nestedData"]["Shop"]
    products = shop["nestedData"]["ChinaProductsShop"]["items"]
    skus = {o[2] for o in OFFERS}
    products[:] = [p for p in products if p["SKU"] not in skus]
    offers = []
    for (name, pack, sku, gid, price, contents, life, sale, pos, neg, view, shows, auto, custom,
         en, _) in OFFERS:
        packs["nestedData"][pack] = {
            "$type": "ItemPackModel, Quillmere", "name": pack, "SpriteCollectionName": "GUI_Items",
            "SpriteName": "TravelChest", "Price": 0, "PriceResource": 3, "ProductSKU": sku,
            "ItemsList": [{"ItemName": p, "Count": c} for p, c in contents], "nestedData": {}}
        products.append({"$type": "QuickSDKProductShopModel+QuickItem, Quillmere", "SKU": sku, "Type": 0, "ID": gid,
                         "AssignedItem": "Items.Packs." + pack, "Subscription": False, "Enabled": True, "Name": en,
                         "Count": 1, "Price": price})
        offers.append({"Name": name, "SpriteCollectionName": "GUI_Items", "SpriteName": "TravelChest",
                       "Pack": {"ItemName": "Items.Packs." + pack, "Count": 1}, "LifeTime": life,
                       "PositiveWay": pos[0], "PositiveWayDelay": pos[1], "NegativeWay": neg[0],
                       "NegativeWayDelay": neg[1], "SaleAmount": sale, "ViewName": view,
                       "ShowCustomMessage": custom, "MaxShowCount": shows, "AutoPositiveWay": auto})
    shop["nestedData"]["ChinaSmartOffersContainer"] = {
        "$type": "SmartOffersModel, Quillmere", "name": "ChinaSmartOffersContainer", "nestedData": {},
        "SmartOffers": offers, "StartLevel": 4, "QuestsCompleteCount": 5}
    content = replace_node(content, "Packs", packs, 4)
    content = replace_node(content, "Shop", shop, 2)
    assert json.loads(content) == world
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def cell(name, x):
    return {"name": name, "position": [x, 0, 0], "components": [
        {"type": "UIWidget", "width": 96, "height": 96, "depth": 10},
        {"type": "BoxCollider", "size": [96, 96, 1]},
        {"type": "ItemsListTemplate", "sprite": "Sprite", "countLabel": "Count"}],
        "children": [sprite("Sprite", [0, 0, 0], "HOTools", "lightbulb", 84, 84, 11),
                     label("Count", [26, -36, 0], 70, 20, "", depth=13)]}


def items_group(count, step):
    names = ["Cell%d" % i for i in range(count)]
    first = -step * (count - 1) / 2
    return {"name": "Items%d" % count, "position": [0, 10, 0], "active": False,
            "components": [{"type": "ItemsGroup", "items": names}],
            "children": [cell(n, first + step * i) for i, n in enumerate(names)]}


def offer_window(name, back, title_colour, panel_depth):
    """A window of the group "SmartOffers": title, time left, the pack's contents for packs of 3 or 4 entries,
    the sale and its amount, the old price, the buy button and a custom message."""
    buy = button(sprite("Buy", [0, -150, 0], "Common", "button_green", 220, 56, 10), 220, 56)
    buy["components"].append({"type": "ButtonAnimation"})
    buy["children"] = [label("Label", [0, 0, 0], 200, 24, "", depth=13)]
    close = button(sprite("Close", [260, 190, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 560, "height": 420, "depth": 1}],
            "children": [
                sprite("MainBack", [0, 0, 0], "Common", back, 540, 400, 1, {"spriteType": "Sliced"}),
                label("Title", [0, 170, 0], 420, 30, "", depth=4, extra={"color": title_colour}),
                close,
                sprite("TimeBack", [0, 125, 0], "Common", "TimeBack", 200, 40, 4,
                       children=[label("Timer", [0, 0, 0], 180, 20, "", depth=5)]),
                label("Sale", [-160, 125, 0], 150, 22, "", depth=5, extra={"color": "#FFE27AFF"}),
                label("SaleAmount", [170, 125, 0], 110, 30, "", depth=5, extra={"color": "#FFE27AFF"}),
                items_group(3, 130), items_group(4, 120),
                label("OldPrice", [0, -95, 0], 240, 22, "", depth=6, extra={"color": "#C8C8C8FF"}),
                buy,
                label("CustomMessage", [0, -195, 0], 400, 16, "", "ID_Text_SmartOffers_CustomMessage", depth=6)]}
    body["children"][-1]["active"] = False
    window = {"name": name, "layer": 5, "components": [
        {"type": "UIPanel", "depth": panel_depth},
        {"type": "SmartOfferViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "title": "Body/Title", "timer": "Body/TimeBack/Timer", "sale": "Body/Sale", "saleAmount": "Body/SaleAmount",
         "oldPrice": "Body/OldPrice", "buyButton": "Body/Buy/Label", "buy": "Body/Buy", "mainBack": "Body/MainBack",
         "itemGroups": [{"Count": 3, "Group": "Body/Items3", "BackgroundSpriteName": back},
                        {"Count": 4, "Group": "Body/Items4", "BackgroundSpriteName": back}],
         "customMessage": "Body/CustomMessage"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 600, 460, 0, {"spriteType": "Sliced"}), body]}
    return window


def offers_bundle():
    """The offer windows, the assets of "offers.bundle"; fixed dates keep it byte-stable."""
    path = os.path.join(ROOT, "Bundles", "offers.bundle")
    windows = [offer_window("SmartOfferWindow", "window_back", "#FFFFFFFF", 30),
               offer_window("SmartOfferWindowGold", "hud_back", "#FFD24AFF", 30)]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        entries = [("README.txt", "The smart offer windows, written by scripts/make_offers.py.\n")]
        entries += [(w["name"] + ".json", json.dumps(w, indent=1, ensure_ascii=False) + "\n") for w in windows]
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


def offer_pad():
    """The offer part of the main interface's timed column: a grid of offer pads, each the offer's icon with its
    time left, tapped to open the offer's window."""
    path = os.path.join(ROOT, "GUI", "MainInterface", "MainInterfaceWindow.json")
    with open(path, encoding="utf-8") as f:
        window = json.load(f)

    def find(node, name):
        if node["name"] == name:
            return node
        for child in node.get("children", []):
            found = find(child, name)
            if found:
                return found
        return None

    offers = find(find(window, "Timed"), "Offers")
    pad = {"name": "Pad", "active": False, "components": [
        {"type": "UISprite", "atlas": "GUI_Items", "sprite": "TravelChest", "width": 72, "height": 72, "depth": 3},
        {"type": "UIButton"}, {"type": "BoxCollider", "size": [100, 100, 1]}, {"type": "ButtonAnimation"},
        {"type": "SmartOfferPadItem", "timer": "Time"}],
        "children": [label("Time", [0, -44, 0], 110, 18, "", depth=4)]}
    # Left of the quest pads, clear of the mail button above them.
    offers["position"] = [-130, -60, 0]
    offers["components"] = [{"type": "SmartOffersList", "grid": "Grid", "offerTemplate": "Pad"}]
    offers["children"] = [{"name": "Grid", "components": [
        {"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 120, "cellHeight": 110}]}, pad]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def localisation():
    texts = [("ID_Text_Shop.ChinaSmartOffersContainer." + o[0], o[14], o[15]) for o in OFFERS]
    texts += [("ID_Text_Items.Packs." + o[1], o[14], o[15]) for o in OFFERS]
    texts += [("ID_Text_Items.Packs.%s.Description" % o[1], "%s, bought with real money." % o[14],
               "%s，用人民币购买。" % o[15]) for o in OFFERS]
    texts_block.write_block("Smart offers", "make_offers.py", texts + TEXTS, "ID_Style_Default")


def main():
    static_data()
    offers_bundle()
    offer_pad()
    localisation()


if __name__ == "__main__":
    main()
