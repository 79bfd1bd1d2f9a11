#!/usr/bin/env python3
"""The demo's quest chain around the Greenhouse, the quest window's template and their texts in English and
Chinese.

A start task puts a seed packet into the Greenhouse as a prioritised reward and a find-item condition wants it;
once found, the follow-up quest announces itself (its window opens as it starts) and wants the watering can the
Greenhouse then yields; a timed quest beside them asks for herbal tea within a day. The quest records are added
to (or replaced in) CGS/StaticQuestData.txt after the hand-made ones; the items and the chain go into
CGS/StaticWorldData.json; the rest of both files is kept as it is. The icons are drawn by make_art.py."""
import json
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
import texts_block  # noqa: E402

node, label, sprite, widget, text_node, button = pw.node, pw.label, pw.sprite, pw.widget, pw.text_node, pw.button

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ICONS = "GUI_QuestsIcons"


def add_item(path, count):
    return {"$type": "AddItemTask, Quillmere", "Destination": "Locations.Greenhouse",
            "InvItem": {"ItemName": path, "Count": count, "Percentage": 1.0}}


def find(quest, path, count, index=0):
    return {"$type": "FindItemCondition, Quillmere", "TextID": "ID_Text_%s_FindItemCondition_%d" % (quest, index),
            "ItemToFind": {"ItemName": path, "Count": count}}


def complete_ho(quest, path, count, index=0):
    return {"$type": "CompleteHOCondition, Quillmere", "TextID": "ID_Text_%s_CompleteHOCondition_%d" % (quest, index),
            "LocationPath": path, "Count": count}


def buy(quest, path, count, index=0):
    return {"$type": "BuyItemCondition, Quillmere", "TextID": "ID_Text_%s_BuyItemCondition_%d" % (quest, index),
            "ItemToFind": {"ItemName": path, "Count": count}}


# The greenhouse keeper gives and receives the Greenhouse's quests; her portrait comes from the content bundle.
KEEPER = "Marigold"
KEEPER_PATH = "NPC.Friends." + KEEPER


QUESTS = [
    ("GreenhouseSeeds", {"Parents": ["Root"], "SpriteName": "seeds", "CoinsReward": 40, "ExperienceReward": 20,
                         "SourceNPCID": KEEPER_PATH, "DestinationNPCID": KEEPER_PATH,
                         "StartTasks": [add_item("Items.Keys.SeedPacket", 1)],
                         "CompleteConditions": [find("GreenhouseSeeds", "Items.Keys.SeedPacket", 1)]}),
    ("GreenhouseBloom", {"Parents": ["GreenhouseSeeds"], "SpriteName": "bloom", "ShowWindowOnActivation": True,
                         "CoinsReward": 60, "ExperienceReward": 30,
                         "SourceNPCID": KEEPER_PATH, "DestinationNPCID": KEEPER_PATH,
                         "StartTasks": [add_item("Items.Keys.WateringCan", 1)],
                         "CompleteConditions": [find("GreenhouseBloom", "Items.Keys.WateringCan", 1)]}),
    ("GreenhouseTea", {"Parents": ["Root"], "SpriteName": "teapot", "Lifetime": 24, "CoinsReward": 80,
                       "CompleteConditions": [find("GreenhouseTea", "Items.Energetic.HerbalTea", 5)]}),
    # Counted from the quest's start: the autoplay's first run wins the Greenhouse once, its second run again.
    ("GreenhouseTwice", {"Parents": ["Root"], "SpriteName": "bloom", "CoinsReward": 50, "ExperienceReward": 25,
                         "CompleteConditions": [complete_ho("GreenhouseTwice", "Locations.Greenhouse", 2)]}),
    # A two-day offer: magnets for coins (a new player holds two), its countdown on the pad.
    ("MagnetOffer", {"Parents": ["Root"], "SpriteName": "seeds", "Lifetime": 48, "CoinsReward": 30,
                     "CompleteConditions": [buy("MagnetOffer", "Items.HOTools.Magnet", 5)]}),
]

# Hidden quests that only work on the world. The keeper shuts the Lighthouse for two hours after the start
# (its key item first, a lock timer beside it) and opens it again once the harbour quest is done.
QUESTS += [
    ("LighthouseWatch", {"Parents": ["Root"], "Visible": False,
                         "StartTasks": [{"$type": "LockLocationTask, Quillmere", "Destination": "Locations.Lighthouse",
                                         "InvItem": {"ItemName": "Items.Keys.BrassKey", "Count": 1,
                                                     "Percentage": 1.0}, "LockTime": 7200}],
                         "CompleteConditions": [{"$type": "CompleteQuestCondition, Quillmere",
                                                 "QuestName": "ArriveAtHarbour"}],
                         "CompleteTasks": [{"$type": "UnlockLocationTask, Quillmere",
                                            "Destination": "Locations.Lighthouse"}]}),
    # Once the buds are out the Greenhouse is searched by night for one play.
    ("GreenhouseNight", {"Parents": ["GreenhouseBloom"], "Visible": False,
                         "StartTasks": [{"$type": "SetHOModeTask, Quillmere", "LocationPath": "Locations.Greenhouse",
                                         "HOMode": {"sceneModifiers": [3], "guiModifiers": [0]},
                                         "ModeLifeTime": 1}]}),
    # The harbour festival opens only in its week and only for players who have bought nothing yet; its quest
    # shows the festival's postcard and the festival's page.
    ("FestivalGate", {"Parents": ["Root"], "Visible": False,
                      "CompleteConditions": [{"$type": "BlockByTimeCondition, Quillmere", "StartDate": "2027-06-01",
                                              "EndDate": "2027-06-07 23:59"},
                                             {"$type": "BlockByPurchaseCondition, Quillmere"}]}),
    ("HarbourFestival", {"Parents": ["FestivalGate"], "SpriteName": "seeds", "CoinsReward": 30,
                         "CompleteConditions": [
                             {"$type": "ShowImageCondition, Quillmere",
                              "TextID": "ID_Text_HarbourFestival_ShowImageCondition_0",
                              "SpriteCollectionName": ICONS, "SpriteName": "Postcard"},
                             {"$type": "OpenWebLinkCondition, Quillmere",
                              "TextID": "ID_Text_HarbourFestival_OpenWebLinkCondition_1",
                              "SpriteCollectionName": ICONS, "SpriteName": "Postcard",
                              "Link": "https://festival.quillmere.example/"}]}),
]

# The town's quests, one per town condition, once the Greenhouse was tended twice: three grumblers chased off
# (more are sent when fewer roam), the Stone Bell built, the living room's corner bought with coupons.
TOWN_QUESTS = [
    ("GrumblerChase", "KillMonsterCondition", {"NPCPath": "NPC.Enemies.Grumbler", "Count": 3}, "seeds"),
    ("BellRaising", "MiracleOfTheWorldBuildCondition", {"MiraclePath": "Miracles.StoneBell"}, "teapot"),
    ("CosyCorner", "OpenPlayerRoomSlotCondition", {"SlotPath": "PlayerRooms.LivingRoom.Corner"}, "bloom"),
]
QUESTS += [
    (name, {"Parents": ["GreenhouseTwice"], "SpriteName": picture, "CoinsReward": 40, "ExperienceReward": 20,
            "CompleteConditions": [dict({"$type": kind + ", Quillmere",
                                         "TextID": "ID_Text_%s_%s_0" % (name, kind)}, **fields)]})
    for name, kind, fields, picture in TOWN_QUESTS]

ITEMS = {"SeedPacket": "seed_packet", "WateringCan": "watering_can"}

CHAIN = {"$type": "QuestsChainModel, Quillmere", "name": "GreenhouseStory", "IsInDiary": True,
         "QuestsNames": [q[0] for q in QUESTS[:3]], "SpriteCollectionName": ICONS, "SpriteName": "bloom",
         "ItemReward": {"ItemName": "Items.HOTools.Magnet", "Count": 1}, "nestedData": {}}

TEXTS = [
    ("ID_Text_GreenhouseSeeds_StartText", "Somewhere in the Greenhouse lies a packet of seeds. Find it!",
     "温室里藏着一包种子。把它找出来！"),
    ("ID_Text_GreenhouseSeeds_EndText", "The seeds are found. Time to plant them.", "种子找到了，该种下它们了。"),
    ("ID_Text_GreenhouseBloom_StartText", "The seeds need water. Find the watering can in the Greenhouse.",
     "种子需要浇水。在温室里找到洒水壶。"),
    ("ID_Text_GreenhouseBloom_EndText", "Watered and warm, the first buds open.", "浇过水又暖和，第一批花苞开了。"),
    ("ID_Text_GreenhouseTea_StartText", "Gather five herbal teas before the day is out.",
     "在今天结束前收集五份花草茶。"),
    ("ID_Text_GreenhouseTea_EndText", "The teapot is full, just in time.", "茶壶满了，正好赶上。"),
    ("ID_Text_Items.Keys.SeedPacket", "Seed packet", "种子包"),
    ("ID_Text_Items.Keys.SeedPacket.Description", "Seeds for the Greenhouse beds.", "温室苗床用的种子。"),
    ("ID_Text_Items.Keys.WateringCan", "Watering can", "洒水壶"),
    ("ID_Text_Items.Keys.WateringCan.Description", "For the Greenhouse's thirsty seedlings.", "给温室里口渴的幼苗用。"),
    ("ID_Text_QuestsChains.GreenhouseStory", "The Greenhouse in bloom", "花开温室"),
    ("ID_Text_QuestWindowClose", "Close", "关闭"),
    ("ID_Text_Storyline.GreenhouseSeeds", "Seeds for the Greenhouse", "温室的种子"),
    ("ID_Text_Storyline.GreenhouseBloom", "The first buds", "第一批花苞"),
    ("ID_Text_Storyline.GreenhouseTea", "Tea before nightfall", "天黑前的茶"),
    ("ID_Text_GreenhouseSeeds_FindItemCondition_0", "Find the seed packet", "找到种子包"),
    ("ID_Text_GreenhouseBloom_FindItemCondition_0", "Find the watering can", "找到洒水壶"),
    ("ID_Text_GreenhouseTea_FindItemCondition_0", "Gather five herbal teas", "收集五份花草茶"),
    ("ID_Text_NPC_" + KEEPER, "Marigold", "金盏"),
    ("ID_Text_NPC_" + KEEPER + "_Hello", "Welcome to my Greenhouse, neighbour!", "欢迎来到我的温室，邻居！"),
    ("ID_Text_QuestWindow_Chapter", "Chapter: {0}", "章节：{0}"),
    ("ID_Text_QuestWindow_Condition", "A task of the quest", "任务要求"),
    ("ID_Text_Next", "Next", "下一步"),
    ("ID_Text_Rewards", "Rewards", "奖励"),
    ("ID_Text_MessageBox_OK", "OK", "好的"),
    # The answer of a tool button that is off in the play's mode (with the OK above).
    ("ID_Text_HintIsNotAvailable", "This tool does not work in this mode.", "此模式下无法使用该道具。"),
    # The hand-made quests of the harbour.
    ("ID_Text_ArriveAtHarbour_StartText", "The Harbour hides a brass key. Find it to open the Lighthouse.",
     "港口藏着一把黄铜钥匙。找到它，打开灯塔。"),
    ("ID_Text_ArriveAtHarbour_EndText", "The brass key is yours: the Lighthouse is open.", "黄铜钥匙到手了：灯塔开放了。"),
    ("ID_Text_LanternsLit_StartText", "Save up coins to light the harbour lanterns.", "攒些金币，点亮港口的灯笼。"),
    ("ID_Text_LanternsLit_EndText", "The lanterns glow along the quay.", "码头上的灯笼亮起来了。"),
    ("ID_Text_HarbourBargain_StartText", "A bargain at the harbour market, for a short while only.",
     "港口集市的特价，只限一小段时间。"),
    ("ID_Text_HarbourBargain_EndText", "A fine bargain it was.", "真是划算的买卖。"),
    ("ID_Text_TeaInvitation_StartText", "Bring two herbal teas to the tea party.", "带两份花草茶去茶会。"),
    ("ID_Text_GreenhouseTwice_StartText", "Tend the Greenhouse twice more: search it two more times.",
     "再照料温室两次：再搜索它两次。"),
    ("ID_Text_GreenhouseTwice_EndText", "Twice tended, the Greenhouse shines.", "照料了两次，温室焕然一新。"),
    ("ID_Text_Storyline.GreenhouseTwice", "Twice round the Greenhouse", "温室两趟"),
    ("ID_Text_GreenhouseTwice_CompleteHOCondition_0", "Search the Greenhouse", "搜索温室"),
    ("ID_Text_MagnetOffer_StartText", "A magnet pulls hidden things closer. Buy one while the offer lasts.",
     "磁铁能把藏起来的东西吸过来。趁优惠还在买一个吧。"),
    ("ID_Text_MagnetOffer_EndText", "The magnet is yours.", "磁铁归你了。"),
    ("ID_Text_Storyline.MagnetOffer", "A magnet on offer", "磁铁特惠"),
    ("ID_Text_MagnetOffer_BuyItemCondition_0", "Buy a magnet", "购买一个磁铁"),
    ("ID_Text_Quest_OfferTimer", "Ends in {0}", "剩余{0}"),
    ("ID_Text_QuestPad_Find", "Find", "寻找"),
    ("ID_Text_MonsterAbsent", "No creature holding this is about just now. Look again later.",
     "现在附近没有带着它的生物，稍后再来看看吧。"),
    ("ID_Text_Buy", "Buy", "购买"),
    ("ID_Text_TeaInvitation_EndText", "The tea party can begin.", "茶会可以开始了。"),
    ("ID_Text_HarbourFestival_StartText", "The harbour festival is on this week!", "本周港口节开幕了！"),
    ("ID_Text_HarbourFestival_EndText", "See you at the festival.", "节日上见。"),
    ("ID_Text_Storyline.HarbourFestival", "The harbour festival", "港口节"),
    ("ID_Text_HarbourFestival_ShowImageCondition_0", "The festival's postcard", "节日明信片"),
    ("ID_Text_HarbourFestival_OpenWebLinkCondition_1", "Tap the postcard to see the festival's page",
     "点击明信片查看节日页面"),
    ("ID_Text_GrumblerChase_StartText", "Grumblers trample the square. Chase three of them off!",
     "咕噜怪在广场上乱踩。赶走三只！"),
    ("ID_Text_GrumblerChase_EndText", "The square is quiet again.", "广场又安静了。"),
    ("ID_Text_Storyline.GrumblerChase", "Grumblers on the square", "广场上的咕噜怪"),
    ("ID_Text_GrumblerChase_KillMonsterCondition_0", "Chase off three grumblers", "赶走三只咕噜怪"),
    ("ID_Text_BellRaising_StartText", "The town wants its bell back. Gather the parts and build the Stone Bell.",
     "小镇想念它的钟声。集齐部件，建起石钟。"),
    ("ID_Text_BellRaising_EndText", "The Stone Bell rings over the roofs.", "石钟的声音回荡在屋顶上。"),
    ("ID_Text_Storyline.BellRaising", "Raising the bell", "立钟"),
    ("ID_Text_BellRaising_MiracleOfTheWorldBuildCondition_0", "Build the Stone Bell", "建造石钟"),
    ("ID_Text_CosyCorner_StartText", "Your living room is bare. Buy its corner with coupons.",
     "你的客厅空荡荡的。用礼券买下角落吧。"),
    ("ID_Text_CosyCorner_EndText", "A cosy corner at last.", "终于有了一个舒适的角落。"),
    ("ID_Text_Storyline.CosyCorner", "A cosy corner", "舒适的角落"),
    ("ID_Text_CosyCorner_OpenPlayerRoomSlotCondition_0", "Open the corner of the living room", "开放客厅的角落"),
]


def quest_data():
    path = os.path.join(ROOT, "CGS", "StaticQuestData.txt")
    with open(path, encoding="utf-8", newline="") as f:
        records = [r for r in f.read().split("\r\n") if r]
    for name, body in QUESTS:
        text = json.dumps(dict({"name": name}, **body), ensure_ascii=False, separators=(",", ":"))
        assert "@" not in text and "\r\n" not in text, name
        # Replaced where it stands, so that a run keeps the file's order.
        at = next((i for i, r in enumerate(records) if r.split("@", 1)[0] == name), None)
        if at is None:
            records.append(name + "@" + text)
        else:
            records[at] = name + "@" + text
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(r + "\r\n" for r in records))


def indented(name, value, depth):
    """The member as json.dump(indent=2) writes it at that depth, without a trailing comma."""
    text = json.dumps({name: value}, indent=2, ensure_ascii=False)[2:-2]
    return "\n".join(" " * (2 * depth - 2) + line for line in text.split("\n"))


def put_node(content, group_head, name, value, depth):
    """Replaces the node `name` where it stands in the group whose opening lines are `group_head`, or adds it
    first there, so that a run keeps the group's order."""
    pad = " " * (2 * depth)
    assert group_head in content, group_head
    head_end = content.index(group_head) + len(group_head)
    # The group ends at its first line indented less than its children.
    group_end = re.compile(r"\n {0,%d}\S" % (len(pad) - 1)).search(content, head_end)
    group_end = group_end.start() if group_end else len(content)
    found = re.compile(r'\n%s"%s": \{\n.*?\n%s\}(,?)(?=\n)' % (pad, name, pad), re.S).search(
        content, head_end, group_end + 1)
    if found:
        return content[:found.start()] + "\n" + indented(name, value, depth) + found.group(1) + content[found.end():]
    rest = content[head_end:]
    comma = "," if not rest.lstrip().startswith("}") else ""
    return content[:head_end] + "\n" + indented(name, value, depth) + comma + rest


def static_data():
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        content = f.read()
    keys = '\n        "Keys": {\n          "name": "Keys",\n          "nestedData": {'
    for name, sprite in ITEMS.items():
        item = {"$type": "ItemModel, Quillmere", "name": name, "Type": 2, "Price": 0, "PriceResource": 0,
                "AskItem": True, "SpriteCollectionName": ICONS, "SpriteName": sprite, "nestedData": {}}
        content = put_node(content, keys, name, item, 6)
    npc = '\n    "NPC": {\n      "name": "NPC",\n      "nestedData": {'
    keeper = {"$type": "NPCModel, Quillmere", "name": KEEPER, "Type": 1, "NameID": "ID_Text_NPC_" + KEEPER,
              "HelloTextID": "ID_Text_NPC_" + KEEPER + "_Hello", "nestedData": {}}
    content = put_node(content, npc, "Friends", {"name": "Friends", "nestedData": {KEEPER: keeper}}, 3)
    chains = '\n    "QuestsChains": {\n      "name": "QuestsChains",\n      "nestedData": {'
    content = put_node(content, chains, CHAIN["name"], CHAIN, 4)
    json.loads(content)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


SCREEN = (1280, 720)


MARK = {"message": "Text", "completed": "Frame", "completedMark": "Frame/Stamp", "effect": "Frame/Glow"}


def mark_frame():
    return node("Frame", [sprite(ICONS, "stamp_frame", 52, 52, 25)], [
        node("Stamp", [sprite(ICONS, "stamp", 46, 46, 26)]),
        node("Glow", [sprite(ICONS, "glow", 84, 84, 24)], active=False),
    ], position=(245, 0), active=False)


def condition_pad(gui_type):
    """A condition's line: its text, and the completed mark's frame with the stamp in it."""
    return node(gui_type, [widget(560, 60, 24), dict({"type": "ConditionGUI"}, **MARK)], [
        text_node("Text", "ID_Text_QuestWindow_Condition", 460, 52, 25, 22, (-40, 0), alignment="Left",
                  overflow="ShrinkContent"),
        mark_frame(),
    ], position=(280, -30))


def town_pad(gui_type, kind, picture, sprite_ref, coupons=False):
    """A town condition's line: the monster's, miracle's or slot's picture, its kill counter or coupon price,
    text, a find button and the mark."""
    fields = {"type": kind, picture: "Picture", "find": "Find"}
    children = [node("Picture", [sprite(sprite_ref[0], sprite_ref[1], 64, 64, 25)], position=(-240, 0)),
                text_node("Text", "ID_Text_QuestWindow_Condition", 300, 52, 25, 22, (-50, 8), alignment="Left",
                          overflow="ShrinkContent"),
                button("Find", 110, 36, 26, "ID_Text_QuestPad_Find", (150, 0)), mark_frame()]
    if kind == "KillMonsterConditionGUI":
        fields["count"] = "Count"
    if coupons:
        fields["couponsCounter"] = "Count"
    if "count" in fields or coupons:
        children.insert(1, node("Count", [label(80, 26, 27, 20, text="0/1")], position=(-240, -36)))
    return node(gui_type, [widget(560, 84, 24), dict(fields, **MARK)], children, position=(280, -30))


def buy_button():
    """The shop's price button: the price beside a coin or crystal icon, which the button shows by price."""
    b = button("Buy", 110, 36, 26, "", (150, -20))
    b["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    b["children"] = [node("Price", [label(70, 26, 27, 20)], position=(14, 0)),
                     node("Coin", [sprite("Common", "icon_coins", 24, 24, 27)], position=(-36, 0)),
                     node("Gem", [sprite("Common", "icon_crystals", 24, 24, 27)], position=(-36, 0))]
    return b


def item_pad(gui_type):
    """An item condition's line: icon, counter, text, a find button over a buy button (or the buy-limit
    countdown), the offer's countdown on the offer pad, and the mark."""
    kind = {"type": "FindItemConditionGUI", "item": "Icon", "count": "Icon/Count", "find": "Find", "buy": "Buy",
            "BuyTimer": "BuyTimer", "BuyTimerLabel": "BuyTimer/Label"}
    if gui_type == "BuyItem":
        kind.update(type="BuyItemConditionGUI", timer="Timer")
    return node(gui_type, [widget(560, 84, 24), dict(kind, **MARK)], [
        node("Icon", [sprite(ICONS, "seed_packet", 56, 56, 25), {"type": "BoxCollider", "size": [56, 56, 1]}], [
            node("Count", [label(80, 26, 27, 20, text="0/1")], position=(0, -30)),
        ], position=(-240, 0)),
        text_node("Text", "ID_Text_QuestWindow_Condition", 300, 52, 25, 22, (-50, 8), alignment="Left",
                  overflow="ShrinkContent"),
        node("Timer", [label(300, 24, 25, 18, alignment="Left")], position=(-50, -28), active=False),
        button("Find", 110, 36, 26, "ID_Text_QuestPad_Find", (150, 20)),
        buy_button(),
        node("BuyTimer", [], [node("Label", [label(110, 30, 26, 18)])], position=(150, -20), active=False),
        mark_frame(),
    ], position=(280, -42))


def location_pad():
    """A location condition's line: the location's picture (named after its node), its counter or mastery
    stars, text, a find button and the mark."""
    return node("CompleteHO", [widget(560, 84, 24), dict({
        "type": "LocationSkillLevelConditionGUI", "location": "Picture", "find": "Find", "count": "Count",
        "stars": "Stars"}, **MARK)], [
        node("Picture", [sprite(ICONS, "Greenhouse", 96, 64, 25)], position=(-220, 0)),
        node("Count", [label(80, 26, 27, 20, text="0/1")], position=(-220, -36)),
        text_node("Text", "ID_Text_QuestWindow_Condition", 280, 52, 25, 22, (-30, 8), alignment="Left",
                  overflow="ShrinkContent"),
        dict(pw.stars_widget((-30, -28)), active=False),
        button("Find", 110, 36, 26, "ID_Text_QuestPad_Find", (150, 0)),
        mark_frame(),
    ], position=(280, -42))


def link_pad():
    """A web-link condition's line: the link's picture as a button, text and the mark."""
    return node("OpenWebLink", [widget(560, 84, 24), dict({
        "type": "OpenWebLinkConditionGUI", "miracleIcon": "Picture", "openLink": "Picture"}, **MARK)], [
        node("Picture", [sprite(ICONS, "Postcard", 96, 64, 25), {"type": "BoxCollider", "size": [96, 64, 1]}],
             position=(-220, 0)),
        text_node("Text", "ID_Text_QuestWindow_Condition", 380, 52, 25, 22, (10, 0), alignment="Left",
                  overflow="ShrinkContent"),
        mark_frame(),
    ], position=(280, -42))


def image_pad():
    """A picture among the conditions: the picture and its text."""
    return node("ShowImage", [widget(560, 84, 24), dict({"type": "ShowImageConditionGUI", "sprite": "Picture"},
                                                         **MARK)], [
        node("Picture", [sprite(ICONS, "Postcard", 96, 64, 25)], position=(-220, 0)),
        text_node("Text", "ID_Text_QuestWindow_Condition", 380, 52, 25, 22, (10, 0), alignment="Left",
                  overflow="ShrinkContent"),
        mark_frame(),
    ], position=(280, -42))


def quest_window():
    """The window of one quest: the keeper's panel at the left, the quest's body at the right."""
    npc = node("NpcPanel", [widget(320, 470, 21)], [
        node("Frame", [widget(300, 460, 21)], [
            node("Back", [sprite("Common", "window_back", 300, 460, 21, spriteType="Sliced")]),
            node("Portrait", [widget(220, 300, 22)], position=(0, 50), active=False),
            node("Avatar", [{"type": "UITexture", "width": 200, "height": 200, "depth": 22}], position=(0, 60),
                 active=False),
            node("Greeting", [label(260, 110, 23, 21, overflow="ShrinkContent")], position=(0, -165)),
        ], position=(-380, 0)),
    ])
    chain = node("Chain", [{"type": "UIProgressBar", "value": 0, "foreground": "Fill"}], [
        node("Back", [sprite("Common", "hud_back", 360, 22, 22, spriteType="Sliced")]),
        node("Fill", [sprite("Loading", "bar_fill", 356, 18, 23, spriteType="Filled", fillDirection="Horizontal",
                             fillAmount=0)]),
        node("Percent", [label(80, 28, 24, 20, text="0%")]),
        node("Glow", [sprite(ICONS, "glow", 96, 96, 23)], position=(232, 0), active=False),
        node("Reward", [sprite(ICONS, "bloom", 56, 56, 24)], position=(232, 0)),
    ], position=(-40, 180))
    content = node("Content", [{"type": "UITable", "columns": 1, "padding": [0, 4], "pivot": "TopLeft"}], [
        node("Message", [label(560, 80, 23, 23, alignment="Left", overflow="ShrinkContent")], position=(280, -40)),
    ], position=(-280, 150))
    rewards = node("RewardsArea", [], [
        node("Caption", [label(300, 28, 23, 21)], position=(0, 56)),
        node("Pad", [sprite("Common", "hud_back", 560, 90, 21, spriteType="Sliced", color="#FFFFFF80")], [
            node("Rewards", [widget(540, 90, 22), {"type": "ControlTemplateLinker",
                                                   "template": "../../../../Templates/ItemsList"}]),
        ]),
    ], position=(0, -160))
    body = node("Body", [widget(620, 540, 20)], [
        node("Back", [sprite("Common", "window_back", 620, 540, 20, spriteType="Sliced")]),
        node("Caption", [label(560, 44, 23, 30, overflow="ShrinkContent")], position=(0, 228)),
        chain, content, rewards,
        node("BottomOffset", [widget(100, 30, 20)], position=(0, -262)),
        button("Done", 200, 60, 24, "ID_Text_QuestWindowClose", (0, -240)),
    ], position=(150, 0))
    b = "Body/"
    window = pw.window(node("QuestWindow", [{"type": "UIPanel", "depth": 20}, {
        "type": "QuestViewController", "back": b + "Back", "mainWindow": "Body",
        "animationLink": "NpcPanel/Frame/Portrait", "CaptionLabel": b + "Caption",
        "MonsterInfo": "NpcPanel/Frame/Greeting", "itemsListLink": b + "RewardsArea/Pad/Rewards",
        "conditions": ["Templates/" + t for t in ("FindItem", "BuyItem", "KillMonster", "CompleteHO", "OpenWebLink",
                                                  "ShowImage", "MiracleOfTheWorldBuild", "OpenPlayerRoomSlot")],
        "contentTable": b + "Content", "message": b + "Content/Message", "doneButton": b + "Done",
        "itemsRewardPanel": b + "RewardsArea", "rewardsText": b + "RewardsArea/Caption",
        "rewardsPad": b + "RewardsArea/Pad", "bottomOffset": b + "BottomOffset", "npcPanel": "NpcPanel",
        "avatarPanel": "NpcPanel/Frame/Avatar", "chainProgress": b + "Chain", "chainProgressValue": b + "Chain/Percent",
        "chainResultItemIcon": b + "Chain/Reward", "chainResultItemEffect": b + "Chain/Glow",
        "screenSize": "ScreenSize"}], [
        node("ScreenSize", [widget(SCREEN[0], SCREEN[1], 0)]),
        npc, body,
        node("Templates", [], [item_pad("FindItem"), item_pad("BuyItem"),
                               town_pad("KillMonster", "KillMonsterConditionGUI", "monster", ("Common", "creature")),
                               location_pad(), link_pad(), image_pad(),
                               town_pad("MiracleOfTheWorldBuild", "MiracleOfTheWorldBuildConditionGUI", "miracleIcon",
                                        (ICONS, "teapot")),
                               town_pad("OpenPlayerRoomSlot", "OpenPlayerRoomSlotConditionGUI", "slotIcon",
                                        ("GUI_Items", "Armchair"), coupons=True),
                               pw.items_list()], active=False),
    ]))
    pw.write_json(os.path.join("GUI", "Quests", "QuestWindow.json"), window)


def portrait_bundle():
    """The keeper's portrait template, the one asset of "quests.bundle"; fixed dates keep it byte-stable."""
    portrait = node(KEEPER, [widget(200, 260, 22)], [node("Figure", [sprite(ICONS, "marigold", 200, 260, 22)])])
    path = os.path.join(ROOT, "Bundles", "quests.bundle")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in (("README.txt", "The quest window's portraits, written by scripts/make_quests.py.\n"),
                           (KEEPER + ".json", json.dumps(portrait, indent=1) + "\n")):
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text)


def localisation():
    texts_block.write_block("Quests", "make_quests.py", TEXTS, "ID_Style_Default")


def main():
    quest_data()
    static_data()
    quest_window()
    portrait_bundle()
    localisation()


if __name__ == "__main__":
    main()
