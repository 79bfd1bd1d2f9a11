#!/usr/bin/env python3
"""The demo's real-money catalogue: the channel node "Shop.ChinaProductsShop" with coin packs, crystal packs
and the subscription "SubscriptionV2", the item packs they grant (priced in money, with their product SKU) and
the packs' names in English and Chinese. The nodes go into CGS/StaticWorldData.json; the rest of the file is
kept as it is."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_quests import indented  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
COINS, CRYSTALS = "Items.Resources.Coins", "Items.Resources.Crystals"

# (SKU, channel id, product type (1 coins, 2 crystals, 0 other), pack, yuan, subscription, channel name,
#  pack contents, sprite, English, Chinese)
PRODUCTS = [
    ("pack.coins.small", "111", 1, "CoinPurse", 6.0, False, "Coin purse",
     [(COINS, 600)], "coins", "Coin purse", "一袋金币"),
    ("pack.coins.large", "112", 1, "CoinSack", 30.0, False, "Coin sack",
     [(COINS, 3500)], "coins", "Coin sack", "一大袋金币"),
    ("pack.crystals.small", "101", 2, "CrystalPouch", 6.0, False, "Crystal pouch",
     [(CRYSTALS, 20)], "crystals", "Crystal pouch", "一袋水晶"),
    ("pack.crystals.large", "102", 2, "CrystalChest", 30.0, False, "Crystal chest",
     [(CRYSTALS, 120), ("Items.HOTools.Magnet", 3)], "crystals", "Crystal chest", "水晶宝箱"),
    ("SubscriptionV2", "201", 0, "Subscription", 18.0, True, "Patron's circle",
     [(COINS, 1000), (CRYSTALS, 30), ("Items.Amulets.Patron", 1)], "crystals", "Patron's circle", "赞助人之环"),
]


def replace_node(content, name, value, depth):
    """The member `name` at that depth, written anew as json.dump(indent=2) writes it."""
    pad = " " * (2 * depth)
    match = re.search(r'\n%s"%s": \{\n.*?\n%s\}' % (pad, name, pad), content, flags=re.S)
    assert match, name
    return content[:match.start()] + "\n" + indented(name, value, depth) + content[match.end():]


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    world = json.loads(content)
    packs = world["nestedData"]["Items"]["nestedData"]["Packs"]
    for sku, gid, kind, pack, price, sub, name, contents, sprite, _, _ in PRODUCTS:
        packs["nestedData"][pack] = {
            "$type": "ItemPackModel, Quillmere", "name": pack, "SpriteCollectionName": "Resources",
            "SpriteName": sprite, "Price": 0, "PriceResource": 3, "ProductSKU": sku,
            "ItemsList": [{"ItemName": p, "Count": c} for p, c in contents], "nestedData": {}}
    items = [{"$type": "QuickSDKProductShopModel+QuickItem, Quillmere", "SKU": sku, "Type": kind, "ID": gid,
              "AssignedItem": "Items.Packs." + pack, "Subscription": sub, "Enabled": True, "Name": name, "Count": 1,
              "Price": price}
             for sku, gid, kind, pack, price, sub, name, _, _, _, _ in PRODUCTS]
    shop = world["nestedData"]["Shop"]
    shop["nestedData"]["ChinaProductsShop"] = {"$type": "QuickSDKProductShopModel, Quillmere",
                                               "name": "ChinaProductsShop", "nestedData": {}, "items": items}
    content = replace_node(content, "Packs", packs, 4)
    content = replace_node(content, "Shop", shop, 2)
    assert json.loads(content) == world
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def localisation():
    texts = [("ID_Text_Items.Packs." + p[3], p[9], p[10]) for p in PRODUCTS]
    texts_block.write_block("Real-money packs", "make_store.py", texts, "ID_Style_Default")


def main():
    static_data()
    localisation()


if __name__ == "__main__":
    main()
