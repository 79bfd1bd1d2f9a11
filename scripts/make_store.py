#!/usr/bin/env python3
"""The demo's store: the real-money catalogue "Shop.ChinaProductsShop" with coin packs, crystal packs and the
subscription "SubscriptionV2", the item packs they grant (priced in money, with their product SKU); the shop
node "Shop.Shop" with its special entry and the shop's own items (a key, a video-priced drink, a free fan
bought twice a day at most, a tool bundle for the tools tab); the templates of the shop window, the buy
confirmation, the immediate-buy offer, the bank and the two pads; and their texts in
English and Chinese. The nodes go into CGS/StaticWorldData.json; the rest of the file is kept as it is."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_quests import indented, put_node  # noqa: E402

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
    ("pack.coins.huge", "113", 1, "CoinChest", 68.0, False, "Coin chest",
     [(COINS, 8000)], "coins", "Coin chest", "金币宝箱"),
    ("pack.crystals.huge", "103", 2, "CrystalHoard", 68.0, False, "Crystal hoard",
     [(CRYSTALS, 300)], "crystals", "Crystal hoard", "水晶宝藏"),
    ("SubscriptionV2", "201", 0, "Subscription", 18.0, True, "Patron's circle",
     [(COINS, 1000), (CRYSTALS, 30), ("Items.Packs.PatronTools", 1), ("Items.HOTools.Boomerang", 1),
      ("Items.Amulets.Patron", 1)], "crystals", "Patron's circle", "赞助人之环"),
]

# The subscription's inner pack of three tools: (name, contents, English, Chinese).
SUBSCRIPTION_TOOLS = ("PatronTools", [("Items.HOTools.LightBulb", 2), ("Items.HOTools.Magnet", 2),
                                      ("Items.HOTools.Hammer", 1)], "Patron's tools", "赞助人工具")


# Shop items of this script: (group, name, type, price, price kind, extra fields, sprite atlas, sprite, English,
# Chinese, English description, Chinese description). Kinds: 1 coins, 2 crystals, 4 free, 6 video.
SHOP_ITEMS = [
    ("Keys", "SpareKey", 2, 20, 1, {}, "GUI_Items", "SpareKey", "Spare key", "备用钥匙",
     "Opens a locked door once.", "打开一扇锁着的门。"),
    ("Energetic", "SpringWater", 6, 1, 6, {}, "Common", "icon_energy", "Spring water", "泉水",
     "Watch a video to take a sip.", "看一段视频，喝一口。"),
    ("Weapons", "PaperFan", 1, 1, 4, {"LimitedBuyCount": 2}, "GUI_Items", "PaperFan", "Paper fan", "纸扇",
     "Free, twice a day.", "免费，每天两次。"),
    ("Packs", "HunterBundle", 16, 12, 2, {"SubType": 1, "ShouldBeDecomposed": True, "ItemsList": [
        {"ItemName": "Items.Weapons.Slingshot", "Count": 2}, {"ItemName": "Items.HOTools.LightBulb", "Count": 1}]},
     "HOTools", "lightbulb", "Hunter's bundle", "猎人礼包", "Two slingshots and a bulb.", "两把弹弓和一个灯泡。"),
]

# The shop's special entry: three bulbs for crystals, a quarter off.
SPECIAL = ("Items.HOTools.LightBulb", 3, 6, 2, 0.75)

# The shop window's tabs: (text id suffix, item kind, top tab, English, Chinese).
TABS = [("Offers", 16, True, "Offers", "特惠"), ("Tools", 0, False, "Tools", "道具"),
        ("Weapons", 1, False, "Weapons", "武器"), ("Keys", 2, False, "Keys", "钥匙"),
        ("Energy", 6, False, "Energy", "能量"), ("Amulets", 4, False, "Amulets", "护符")]

SHOP_TEXTS = [
    ("ID_Text_NA", "N/A", "暂无"), ("ID_Text_Ads", "Watch", "看视频"), ("ID_Text_Free", "Free", "免费"),
    ("ID_Text_AdsNotAvailable", "No video is available now. Try again later.", "暂时没有视频，请稍后再试。"),
    ("ID_Text_ShopWindow_AmuletUseNotReady", "Another amulet is working now: {0}.", "另一个护符正在生效：{0}。"),
    ("ID_Text_ShopWindow_Owned", "Owned:", "已有："), ("ID_Text_InventoryCountOrgString", "Held:", "持有："), ("ID_Text_ShopWindow_Use", "Use", "使用"),
    ("ID_Text_ShopWindow_Empty", "Nothing to buy here yet.", "这里暂时没有商品。"),
    ("ID_Text_ImmediateBuyWindow_Title_Coins", "Not enough coins", "金币不足"),
    ("ID_Text_ImmediateBuyWindow_Title_Crystals", "Not enough crystals", "水晶不足"),
    ("ID_Text_ImmediateBuyWindow_Message", "You need {0} more.", "还差{0}。"),
    ("ID_Text_ImmediateBuyWindow_Amount_Coins", "{0} coins", "{0}金币"),
    ("ID_Text_ImmediateBuyWindow_Amount_Crystals", "{0} crystals", "{0}水晶"),
    ("ID_Text_ImmediateBuyWindow_Bank", "More offers", "更多优惠"),
    ("ID_Text_Bank", "Bank", "银行"), ("ID_Text_Bank_Coins", "Coins", "金币"),
    ("ID_Text_Bank_Crystals", "Crystals", "水晶"), ("ID_Text_Bank_DailyBonus", "Daily bonus", "每日奖励"),
    ("ID_Text_Bank_Loading", "Loading the products...", "正在加载商品……"), ("ID_Text_Bank_Buy", "Buy", "购买"),
    ("ID_Text_BankMessageText", "You need more coins or crystals. Visit the bank?", "金币或水晶不足。去银行看看？"),
    ("ID_Text_BankMessageTextButton", "To the bank", "去银行"),
]


def label(name, pos, width, size, text="", text_id=None, depth=12, extra=None):
    components = [dict({"type": "UILabel", "width": width, "height": size + 8, "depth": depth, "fontSize": size,
                        "text": text, "outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF",
                        "outlineDistance": [1, 1]}, **(extra or {}))]
    if text_id:
        components.append({"type": "GUILocalization", "ID": text_id})
    return {"name": name, "position": pos, "components": components}


def sprite(name, pos, atlas, sprite_name, w, h, depth, extra=None, children=None, active=True):
    node = {"name": name, "position": pos, "components": [dict({"type": "UISprite", "atlas": atlas,
                                                                "sprite": sprite_name, "width": w, "height": h,
                                                                "depth": depth}, **(extra or {}))]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def button(node, w, h):
    node["components"] += [{"type": "UIButton"}, {"type": "BoxCollider", "size": [w, h, 1]}]
    return node


def shop_cell():
    buy = button(sprite("Buy", [35, -62, 0], "Common", "button_green", 150, 48, 10), 150, 48)
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [label("Price", [18, 0, 0], 90, 22, "0", depth=13),
                       sprite("Coin", [-48, 0, 0], "Common", "icon_coins", 30, 30, 13),
                       sprite("Gem", [-48, 0, 0], "Common", "icon_crystals", 30, 30, 13)]
    timer = sprite("Timer", [35, -62, 0], "Common", "TimeBack", 150, 44, 10,
                   children=[label("Time", [0, 0, 0], 130, 20, "", depth=13)], active=False)
    use = button(sprite("UseButton", [-80, -62, 0], "Common", "button_green", 76, 40, 10), 76, 40)
    use["children"] = [label("Label", [0, 0, 0], 70, 18, "", "ID_Text_ShopWindow_Use", depth=13)]
    use["active"] = False
    icon = {"name": "Icon", "position": [-80, 18, 0],
            "components": [{"type": "UIWidget", "width": 84, "height": 84, "depth": 10},
                           {"type": "BoxCollider", "size": [84, 84, 1]},
                           {"type": "ItemsListTemplate", "sprite": "Sprite"}],
            "children": [sprite("Sprite", [0, 0, 0], "HOTools", "lightbulb", 80, 80, 11)]}
    cell = {"name": "Cell", "components": [
        {"type": "UIWidget", "width": 262, "height": 196, "depth": 5},
        {"type": "ShopItem", "itemSprite": "Icon", "itemName": "Name", "itemCount": "Count", "description": "Description",
         "use": "Buy", "useButton": "UseButton", "inventoryCountLabel": "OwnedCaption", "inventoryCount": "Owned",
         "priceValue": "Buy/Price", "coinsIcon": "Buy/Coin", "gemsIcon": "Buy/Gem", "NoDiscountPrice": "Total",
         "timerPad": "Timer", "timerLabel": "Timer/Time", "haveColor": "#FFFFFFFF", "useColor": "#9CF29CFF"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 258, 192, 6, {"spriteType": "Sliced"}), icon,
                     label("Name", [45, 62, 0], 150, 22, "", depth=12),
                     label("Description", [45, 28, 0], 150, 15, "", depth=12, extra={"height": 40}),
                     label("Count", [-80, -36, 0], 60, 20, "", depth=12),
                     label("OwnedCaption", [25, -4, 0], 90, 16, "", "ID_Text_ShopWindow_Owned", depth=12),
                     label("Owned", [85, -4, 0], 40, 18, "", depth=12),
                     label("Total", [35, -26, 0], 90, 14, "", depth=12, extra={"color": "#C8C8C8FF"}),
                     buy, timer, use]}
    return cell


def shop_window():
    tabs, tab_nodes = [], []
    for i, (key, kind, top, _, _) in enumerate(TABS):
        node = button(sprite("Tab" + key, [-375 + 150 * i, 205, 0], "Common", "button_green", 136, 48, 8), 136, 48)
        node["children"] = [label("Label", [0, 0, 0], 120, 20, "", "ID_Text_ShopWindow_Tab_" + key, depth=9)]
        tab_nodes.append(node)
        tabs.append({"Button": "Body/Tabs/Tab" + key, "Type": kind, "TopButton": top, "NoLabel": "Body/Empty"})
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
    arrows = [button(sprite(n, [x, -35, 0], "Common", "button_green", 40, 90, 8,
                            children=[label("Label", [0, 0, 0], 30, 28, t, depth=9)]), 40, 90)
              for n, x, t in (("Prev", -448, "<"), ("Next", 448, ">"))]
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}], "children": [
        label("Title", [0, 262, 0], 420, 30, "", "ID_Text_Shop", depth=2),
        button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48),
        {"name": "Tabs", "children": tab_nodes}, scroll, *arrows,
        label("Empty", [0, -35, 0], 600, 26, "", "ID_Text_ShopWindow_Empty", depth=9)]}
    body["children"][1]["components"].append({"type": "ButtonAnimation"})
    window = {"name": "ShopWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "ShopWindowViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "tabs": tabs, "scrollView": "Body/Scroll", "itemsList": "Body/Scroll/Grid",
         "pageTemplate": "Body/Scroll/PageTemplate", "ScrollToNextPageButton": "Body/Next",
         "ScrollToPrevPageButton": "Body/Prev"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 940, 620, 0, {"spriteType": "Sliced"}), body]}
    path = os.path.join(ROOT, "GUI", "Shop", "ShopWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def buy_confirm_window():
    """The buy confirmation: the item's picture, name, description, count and held count, a buy button and
    a use button (hidden for items that cannot be used)."""
    buy = button(sprite("Buy", [-95, -150, 0], "Common", "button_green", 170, 54, 10), 170, 54)
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [label("Price", [18, 0, 0], 100, 24, "0", depth=13),
                       sprite("Coin", [-55, 0, 0], "Common", "icon_coins", 34, 34, 13),
                       sprite("Gem", [-55, 0, 0], "Common", "icon_crystals", 34, 34, 13)]
    use = button(sprite("Use", [95, -150, 0], "Common", "button_green", 170, 54, 10), 170, 54)
    use["components"].append({"type": "ButtonUse"})
    use["children"] = [label("Label", [0, 0, 0], 150, 22, "", "ID_Text_ShopWindow_Use", depth=13)]
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 520, "height": 420, "depth": 1}],
            "children": [
                label("Title", [0, 172, 0], 420, 30, "", depth=2),
                button(sprite("Close", [240, 190, 0], "Common", "button_close", 48, 48, 3), 48, 48),
                sprite("Icon", [0, 70, 0], "HOTools", "lightbulb", 120, 120, 5),
                label("Count", [70, 20, 0], 80, 24, "", depth=6),
                label("Description", [0, -30, 0], 440, 20, "", depth=4, extra={"height": 52}),
                label("Held", [0, -80, 0], 300, 22, "", depth=4),
                buy, use]}
    body["children"][1]["components"].append({"type": "ButtonAnimation"})
    window = {"name": "BuyConfirm", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 40},
        {"type": "BuyConfirmViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "title": "Body/Title", "description": "Body/Description", "itemSprite": "Body/Icon",
         "itemsCount": "Body/Count", "inventoryCount": "Body/Held", "buyButton": "Body/Buy", "useButton": "Body/Use"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 560, 460, 0, {"spriteType": "Sliced"}), body]}
    path = os.path.join(ROOT, "GUI", "Shop", "BuyConfirm.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def immediate_buy_window():
    """The offer of one pack for a shortfall: the title, the missing amount, the pack's amount beside its
    currency's icon, the price, a close button and a button that leads to the bank."""
    bank = button(sprite("Bank", [0, -120, 0], "Common", "button_green", 190, 52, 10), 190, 52)
    bank["components"].append({"type": "ButtonAnimation"})
    bank["children"] = [label("Label", [0, 0, 0], 170, 22, "", "ID_Text_ImmediateBuyWindow_Bank", depth=13)]
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 460, "height": 340, "depth": 1}],
            "children": [
                label("Title", [0, 130, 0], 380, 30, "", depth=2),
                button(sprite("Close", [210, 150, 0], "Common", "button_close", 48, 48, 3), 48, 48),
                label("Message", [0, 80, 0], 400, 22, "", depth=4),
                sprite("Coins", [-80, 10, 0], "Common", "icon_coins", 64, 64, 5),
                sprite("Crystals", [-80, 10, 0], "Common", "icon_crystals", 64, 64, 5),
                label("Amount", [40, 10, 0], 200, 28, "", depth=6),
                label("Price", [0, -50, 0], 240, 26, "", depth=6, extra={"color": "#FFE27AFF"}),
                bank]}
    body["children"][1]["components"].append({"type": "ButtonAnimation"})
    window = {"name": "ImmediateBuyOfferWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 45},
        {"type": "ImmediateBuyOfferViewController", "back": "Back", "mainWindow": "Body", "mainAnimation": "Body",
         "close": "Body/Close", "bankButton": "Body/Bank", "title": "Body/Title", "message": "Body/Message",
         "amount": "Body/Amount", "price": "Body/Price", "coins": "Body/Coins", "crystals": "Body/Crystals"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 500, 380, 0, {"spriteType": "Sliced"}), body]}
    path = os.path.join(ROOT, "GUI", "Shop", "ImmediateBuyOfferWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def plus_button(name, pos):
    node = button(sprite(name, pos, "Common", "button_plus", 36, 36, 5), 36, 36)
    node["components"].append({"type": "ButtonAnimation"})
    node["children"] = [label("Label", [0, 0, 0], 20, 22, "+", depth=6)]
    return node


def pad_window(name, controller, body):
    return {"name": name, "layer": 5, "components": [
        {"type": "UIPanel", "depth": 9},
        dict({"type": controller, "AnimatedShow": False, "AnimatedClose": False, "ShowBackground": False,
              "CloseByTapOnBackground": False, "InputBlockNeeded": False, "DestroyOnClose": False,
              "ProcessBackButton": False}, **body[1])], "children": [body[0]]}


def write_template(relative, data):
    with open(os.path.join(ROOT, *relative.split("/")), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def energy_pad():
    """The energy and its maximum over a bar, the refill countdown below, a plus button to the energy shop,
    and the panel in which the spending effects of a scene or a battle play."""
    bar = {"name": "Bar", "position": [10, -17, 0], "components": [
        {"type": "UIWidget", "width": 130, "height": 10, "depth": 2},
        {"type": "UIProgressBar", "value": 0, "foreground": "Fill", "background": "Track"}], "children": [
        sprite("Track", [0, 0, 0], "Common", "bar_track", 134, 14, 2, {"spriteType": "Sliced"}),
        sprite("Fill", [0, 0, 0], "Common", "bar_fill", 130, 10, 3,
               {"spriteType": "Filled", "fillDirection": "Horizontal", "fillAmount": 0})]}
    timer = sprite("TimerPad", [0, -48, 0], "Common", "TimeBack", 120, 32, 1,
                   children=[label("Time", [0, 0, 0], 100, 18, "", depth=2)], active=False)
    effects = {"name": "Effects", "active": False, "position": [-95, 0, 0], "children": [
        sprite(n, [0, 0, 0], "Common", "icon_energy", w, w, 6, {"color": c}, active=False)
        for n, w, c in (("HOEffect", 56, "#FFF3B0C0"), ("BattleEffect", 64, "#FF9C7AC0"))]}
    body = {"name": "Body", "position": [240, 440, 0], "components": [
        {"type": "UIWidget", "width": 260, "height": 60, "depth": 1}], "children": [
        sprite("Back", [0, 0, 0], "Common", "window_back", 260, 60, 0, {"spriteType": "Sliced"}),
        sprite("Energy", [-95, 0, 0], "Common", "icon_energy", 40, 40, 2),
        label("Count", [10, 6, 0], 130, 22, "0/0", depth=3), bar, plus_button("Plus", [105, 0, 0]), timer, effects]}
    write_template("GUI/MainInterface/EnergyPad.json", pad_window("EnergyPad", "EnergyPadViewController", (body, {
        "energyLabel": "Body/Count", "energyTimer": "Body/TimerPad/Time", "energyTimerPad": "Body/TimerPad",
        "energyIcon": "Body/Energy", "energyProgress": "Body/Bar", "PlusButton": "Body/Plus",
        "effectsPanel": "Body/Effects", "hoEnergyConsuming": "Body/Effects/HOEffect",
        "battleEnergyConsuming": "Body/Effects/BattleEffect"})))


def resources_pad():
    """Coins and crystals, each with its plus button to the bank."""
    body = {"name": "Body", "position": [-70, 440, 0], "components": [
        {"type": "UIWidget", "width": 300, "height": 60, "depth": 1}], "children": [
        sprite("Back", [0, 0, 0], "Common", "window_back", 300, 60, 0, {"spriteType": "Sliced"})]}
    for name, x in (("Coins", -125), ("Crystals", 25)):
        body["children"] += [
            sprite(name, [x, 0, 0], "Common", "icon_" + name.lower(), 40, 40, 2,
                   children=[label("Count", [50, 0, 0], 66, 22, "0", depth=3)]),
            plus_button(name + "Plus", [x + 100, 0, 0])]
    write_template("GUI/MainInterface/ResourcesPad.json", pad_window("ResourcesPad", "ResourcesPadViewController", (body, {
        "coinsLabel": "Body/Coins/Count", "coinsPlusButton": "Body/CoinsPlus", "crystalsLabel": "Body/Crystals/Count",
        "crystalsPlusButton": "Body/CrystalsPlus", "coinsIcon": "Body/Coins", "crystalsIcon": "Body/Crystals"})))


def bank_cell(name, pos, icon):
    buy = button(sprite("Buy", [0, -58, 0], "Common", "button_green", 160, 46, 10), 160, 46)
    buy["components"].append({"type": "ButtonAnimation"})
    buy["children"] = [label("Price", [0, 0, 0], 140, 22, "", depth=13)]
    return {"name": name, "position": pos, "components": [
        {"type": "UIWidget", "width": 250, "height": 180, "depth": 5},
        {"type": "BankItem", "count": "Count", "price": "Buy/Price", "button": "Buy"}], "children": [
        sprite("Back", [0, 0, 0], "Common", "window_back", 246, 176, 6, {"spriteType": "Sliced"}),
        sprite("Icon", [0, 30, 0], "Common", icon, 64, 64, 8),
        label("Count", [0, -14, 0], 200, 24, "", depth=9), buy]}


def bank_offer_cell(pos):
    buy = button(sprite("Buy", [250, -50, 0], "Common", "button_green", 170, 50, 10), 170, 50)
    buy["components"].append({"type": "ButtonAnimation"})
    buy["children"] = [label("Price", [0, 0, 0], 150, 22, "", depth=13)]
    contents = [{"name": "Item%d" % i, "components": [
        {"type": "UIWidget", "width": 90, "height": 90, "depth": 8},
        {"type": "OfferContentItem", "icon": "Icon", "count": "Count"}], "children": [
        sprite("Icon", [0, 8, 0], "Common", "icon_coins", 60, 60, 8),
        label("Count", [0, -34, 0], 90, 18, "", depth=9)]} for i in range(3)]
    timer = sprite("TimerPad", [250, 40, 0], "Common", "TimeBack", 170, 36, 8,
                   children=[label("Time", [0, 0, 0], 150, 18, "", depth=9)])
    return {"name": "Offer", "position": pos, "components": [
        {"type": "UIWidget", "width": 780, "height": 200, "depth": 5},
        {"type": "BankOfferItem", "title": "Title", "timer": "TimerPad/Time", "saleAmount": "Sale", "price": "Buy/Price",
         "timerPad": "TimerPad", "icon": "Icon", "items": ["Items/Item0", "Items/Item1", "Items/Item2"],
         "itemsGrid": "Items", "buyButton": "Buy"}], "children": [
        sprite("Back", [0, 0, 0], "Common", "window_back", 776, 196, 6, {"spriteType": "Sliced"}),
        label("Title", [-120, 70, 0], 400, 24, "", depth=9),
        sprite("Icon", [-300, 0, 0], "Resources", "coins", 110, 110, 8),
        label("Sale", [-300, -70, 0], 100, 24, "", depth=9, extra={"color": "#FFE27AFF"}),
        {"name": "Items", "position": [-140, -10, 0], "components": [
            {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 100, "cellHeight": 100}],
         "children": contents}, timer, buy]}


def bank_window():
    """The bank: the offer cell, three crystal cells and three coin cells in a list that scrolls down to the
    coins, the daily-bonus button and the subscription cell the bank removes."""
    rows = [bank_offer_cell([0, 170, 0]),
            label("CrystalsTitle", [0, 40, 0], 300, 24, "", "ID_Text_Bank_Crystals", depth=9),
            label("CoinsTitle", [0, -200, 0], 300, 24, "", "ID_Text_Bank_Coins", depth=9)]
    rows += [bank_cell("Crystals%d" % i, [-265 + 265 * i, -70, 0], "icon_crystals") for i in range(3)]
    rows += [bank_cell("Coins%d" % i, [-265 + 265 * i, -310, 0], "icon_coins") for i in range(3)]
    rows.append(sprite("Subscription", [0, -480, 0], "Common", "window_back", 780, 120, 6, {"spriteType": "Sliced"}))
    scroll = {"name": "Scroll", "position": [0, -10, 0], "components": [
        {"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 840, 440]},
        {"type": "UIScrollView", "movement": "Vertical"}],
        "children": [{"name": "Products", "children": rows}]}
    daily = button(sprite("DailyBonus", [-330, -255, 0], "Common", "button_green", 190, 48, 10), 190, 48)
    daily["components"].append({"type": "ButtonAnimation"})
    daily["children"] = [label("Label", [0, 0, 0], 170, 20, "", "ID_Text_Bank_DailyBonus", depth=13)]
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}], "children": [
        label("Title", [0, 255, 0], 420, 30, "", "ID_Text_Bank", depth=2),
        button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48),
        scroll, daily,
        label("Loading", [0, 0, 0], 500, 26, "", "ID_Text_Bank_Loading", depth=9, extra={})]}
    body["children"][1]["components"].append({"type": "ButtonAnimation"})
    body["children"][-1]["active"] = False
    p = "Body/Scroll/Products/"
    window = {"name": "BankWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 20},
        {"type": "BankViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "coinsButtons": [p + "Coins%d" % i for i in range(3)],
         "crystalsButtons": [p + "Crystals%d" % i for i in range(3)], "productsArea": "Body/Scroll/Products",
         "loading": "Body/Loading", "offerItem": p + "Offer", "defaultOffer": "LowOffer",
         "subscription": p + "Subscription", "scrollView": "Body/Scroll", "dailyBonusButton": "Body/DailyBonus"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 940, 620, 0, {"spriteType": "Sliced"}), body]}
    os.makedirs(os.path.join(ROOT, "GUI", "Bank"), exist_ok=True)
    write_template("GUI/Bank/BankWindow.json", window)


def audio_manager():
    """The buy button's press sound "BuyButton" in the "Effects" group, played from the shipped click."""
    path = os.path.join(ROOT, "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    group = next(g for g in data["components"][0]["soundGroups"] if g["name"] == "Effects")
    if not any(s["name"] == "BuyButton" for s in group["sounds"]):
        group["sounds"].append({"name": "BuyButton", "soundType": 1, "path": "Audio/click_2"})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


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
        if sub:
            # Sold on the shop's top "Offers" tab too (the bank leaves the subscription out).
            # A money price of 0 reads as not for sale: the store's identity gives the real one.
            packs["nestedData"][pack].update({"Type": 16, "SubType": 16, "Price": 1})
    tools, tools_contents = SUBSCRIPTION_TOOLS[0], SUBSCRIPTION_TOOLS[1]
    packs["nestedData"][tools] = {
        "$type": "ItemPackModel, Quillmere", "name": tools, "Type": 16, "SubType": 1, "ShouldBeDecomposed": True,
        "SpriteCollectionName": "HOTools", "SpriteName": "lightbulb", "Price": 0, "PriceResource": 0,
        "ItemsList": [{"ItemName": p, "Count": c} for p, c in tools_contents], "nestedData": {}}
    items = [{"$type": "QuickSDKProductShopModel+QuickItem, Quillmere", "SKU": sku, "Type": kind, "ID": gid,
              "AssignedItem": "Items.Packs." + pack, "Subscription": sub, "Enabled": True, "Name": name, "Count": 1,
              "Price": price}
             for sku, gid, kind, pack, price, sub, name, _, _, _, _ in PRODUCTS]
    groups = world["nestedData"]["Items"]["nestedData"]
    for group, name, kind, price, price_kind, extra, atlas, sprite_name, *_ in SHOP_ITEMS:
        groups[group]["nestedData"][name] = dict({
            "$type": "ItemPackModel, Quillmere" if kind == 16 else "ItemModel, Quillmere", "name": name,
            "Type": kind, "SpriteCollectionName": atlas, "SpriteName": sprite_name, "Price": price,
            "PriceResource": price_kind}, **extra, nestedData={})
    path_, count, price, kind, coeff = SPECIAL
    shop = world["nestedData"]["Shop"]
    shop["nestedData"]["Shop"] = {"$type": "ShopModel, Quillmere", "name": "Shop", "nestedData": {}, "SpecialItems": {
        path_: {"ItemName": path_, "Count": count, "PriceOverride": price, "PriceResourceOverride": kind,
                "PriceCoeff": coeff}}}
    # Products other scripts add (the smart offers' packs) stay after the store's own.
    own = {p[0] for p in PRODUCTS}
    items += [i for i in shop["nestedData"].get("ChinaProductsShop", {}).get("items", []) if i["SKU"] not in own]
    shop["nestedData"]["ChinaProductsShop"] = {"$type": "QuickSDKProductShopModel, Quillmere",
                                               "name": "ChinaProductsShop", "nestedData": {}, "items": items}
    for group in sorted({g for g, *_ in SHOP_ITEMS} - {"Packs"}):
        content = replace_node(content, group, groups[group], 4)
    content = replace_node(content, "Packs", packs, 4)
    content = replace_node(content, "Shop", shop, 2)
    assert json.loads(content) == world
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


# The offers a demo player meets in a location's preview before the Greenhouse, in strip order: (item, conditions).
ITEM_OFFERS = [
    ("Items.Amulets.TwinMirror", [{"$type": "HOModeCondition, Quillmere", "hoGameMode": 0}]),
    ("Items.Amulets.SwiftRecovery", [{"$type": "EnergyCondition, Quillmere", "coef": 2.0}]),
    ("Items.Packs.HunterBundle", [{"$type": "MoneyCondition, Quillmere", "comparison": 1, "moneyCondition": 1,
                                   "value": 500}]),
    ("Items.Amulets.GoldenCoin", [{"$type": "LevelCondition, Quillmere", "minLevel": 2},
                                  {"$type": "HOModeCondition, Quillmere", "hoGameMode": 0}]),
]


def item_offer_settings():
    """The node "Settings.ItemOfferSettingsModel", first in the settings group when new."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    node = {"$type": "ItemOfferSettingsModel, Quillmere", "name": "ItemOfferSettingsModel", "nestedData": {},
            "ItemOffers": [{"ItemPath": item, "Conditions": conditions} for item, conditions in ITEM_OFFERS]}
    head = '\n    "Settings": {\n      "name": "Settings",\n      "nestedData": {'
    content = put_node(content, head, "ItemOfferSettingsModel", node, 4)
    assert json.loads(content)["nestedData"]["Settings"]["nestedData"]["ItemOfferSettingsModel"] == node
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def localisation():
    texts = [("ID_Text_Items.Packs." + p[3], p[9], p[10]) for p in PRODUCTS]
    for group, name, *_, en, zh, en_d, zh_d in SHOP_ITEMS:
        texts += [("ID_Text_Items.%s.%s" % (group, name), en, zh),
                  ("ID_Text_Items.%s.%s.Description" % (group, name), en_d, zh_d)]
    texts += [("ID_Text_ShopWindow_Tab_" + key, en, zh) for key, _, _, en, zh in TABS]
    texts += [("ID_Text_Items.Packs.%s.Description" % p[3], "%s, bought with real money." % p[9],
               "%s，用人民币购买。" % p[10]) for p in PRODUCTS]
    texts += [("ID_Text_Items.Packs.WelcomePack", "Welcome pack", "新手礼包"),
              ("ID_Text_Items.Packs.WelcomePack.Description", "Coins and two bulbs to start.", "金币和两个灯泡。")]
    # The puzzle and mahjong tools sold on the tools tab, under the shop's ids.
    texts += [("ID_Text_Items.MahjongTools.MahjongLightBulb", "Mahjong bulb", "麻将灯泡"),
              ("ID_Text_Items.MahjongTools.MahjongLightBulb.Description", "Lights up a free pair.", "照亮一对可消的牌。"),
              ("ID_Text_Items.MahjongTools.Shuffle", "Shuffle", "洗牌"),
              ("ID_Text_Items.MahjongTools.Shuffle.Description", "Shuffles the tiles left.", "重新洗剩下的牌。"),
              ("ID_Text_Items.MahjongTools.Bomb", "Bomb", "炸弹"),
              ("ID_Text_Items.MahjongTools.Bomb.Description", "Clears a pair at once.", "立刻消掉一对牌。"),
              ("ID_Text_Items.PuzzleTools.Ring", "Ring", "戒指"),
              ("ID_Text_Items.PuzzleTools.Ring.Description", "Sets one piece in place.", "放好一块拼图。")]
    texts += [("ID_Text_Items.Packs." + SUBSCRIPTION_TOOLS[0], SUBSCRIPTION_TOOLS[2], SUBSCRIPTION_TOOLS[3])]
    texts += SHOP_TEXTS
    texts_block.write_block("Real-money packs", "make_store.py", texts, "ID_Style_Default")


def bought_subscription_window():
    """The window after a subscription purchase: the received-items window's layout under its own controller."""
    with open(os.path.join(ROOT, "GUI", "BoughtWindow", "BoughtWindow.json"), encoding="utf-8") as f:
        window = json.load(f)
    window["name"] = "BoughtSubscriptionWindow"
    for component in window["components"]:
        if component["type"] == "BoughtWindowViewController":
            component["type"] = "BoughtSubscriptionWindowViewController"
    write_template("GUI/BoughtWindow/BoughtSubscriptionWindow.json", window)


def subscription_window():
    """The subscription's offer window: its name and description, five content cells, the price and buy button."""
    contents = [{"name": "Item%d" % i, "components": [
        {"type": "UIWidget", "width": 100, "height": 100, "depth": 8},
        {"type": "OfferContentItem", "icon": "Icon", "count": "Count"}], "children": [
        dict(sprite("Icon", [0, 8, 0], "Common", "icon_coins", 64, 64, 8),
             components=sprite("Icon", [0, 8, 0], "Common", "icon_coins", 64, 64, 8)["components"] +
             [{"type": "BoxCollider", "size": [64, 64, 1]}]),
        label("Count", [0, -38, 0], 100, 18, "", depth=9)]} for i in range(5)]
    buy = button(sprite("Buy", [0, -150, 0], "Common", "button_green", 200, 56, 10, {"spriteType": "Sliced"}), 200, 56)
    buy["components"].append({"type": "ButtonAnimation"})
    buy["children"] = [label("Price", [0, 0, 0], 180, 24, "", depth=13)]
    close = button(sprite("Close", [330, 190, 0], "Common", "button_close", 48, 48, 20), 48, 48)
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 700, "height": 440, "depth": 1}],
            "children": [label("Title", [0, 170, 0], 500, 30, "", depth=12),
                         label("Description", [0, 120, 0], 600, 20, "", depth=12),
                         {"name": "Items", "position": [-200, 10, 0], "components": [
                             {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 100, "cellHeight": 100}],
                          "children": contents}, buy, close]}
    window = {"name": "SubscriptionWindow", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 22},
        {"type": "SubscriptionViewController", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
         "title": "Body/Title", "description": "Body/Description", "price": "Body/Buy/Price",
         "items": ["Body/Items/Item%d" % i for i in range(5)], "itemsGrid": "Body/Items", "buyButton": "Body/Buy"}],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 740, 480, 0, {"spriteType": "Sliced"}), body]}
    write_template("GUI/Bank/SubscriptionWindow.json", window)


def main():
    static_data()
    item_offer_settings()
    bought_subscription_window()
    subscription_window()
    shop_window()
    buy_confirm_window()
    immediate_buy_window()
    energy_pad()
    resources_pad()
    bank_window()
    audio_manager()
    localisation()


if __name__ == "__main__":
    main()
