#!/usr/bin/env python3
"""The player's house and the town's miracle in the static world data: the house location, two rooms with their
decoration slots (one nested) and decorations priced in coupons, each room's content as its own asset
"<room>_scene" of the house's bundle, loaded into the scene "Scenes/PlayerRoom", the room HUD and its coupons
panel "GUI/PlayerRoom/*", one miracle of two levels with its build
parts, the miracle's build, miracle and upgrade windows "GUI/Miracles/*", its object in the scene "Map" (edited
in place), and their English and Chinese texts. Pictures reuse sprites drawn by make_art.py. Run again after
make_town.py; the rest of the world data is kept as it is."""
import json
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_flow import put_last_child  # noqa: E402
from make_puzzle import put_first_child, put_in_map  # noqa: E402
from texts_block import write_block  # noqa: E402
import make_preview_window as pw  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")
HOUSE = "PlayerHouse"
MIRACLE = "StoneBell"
PARTS = (("BellBronze", "TravelChest", 2), ("BellRope", "BrassKey", 1))  # build parts: name, sprite, count
UPGRADE_PART = ("BellHammer", "SpareKey", 1)
COINS, FREE, COUPONS = 1, 4, 5  # ItemModel::PriceType
START_COUPONS = 3  # the Shelf slot's price
SHELF = ("Bookshelf", "ReadingLamp", "PottedFern", "WallClock")  # four on offer: the shop's strip scrolls
DECOR_TYPE = 19
PART_TYPE = 17  # ItemModel::ItemType::MiraclesRequirement


def decoration(name, sprite, price, points, resource=COUPONS):
    return {"$type": "PlayerRoomItemModel, Quillmere", "name": name, "Type": DECOR_TYPE, "Price": price,
            "PriceResource": resource, "SpriteCollectionName": "GUI_Items", "SpriteName": sprite,
            "RatingPoints": points, "nestedData": {}}


def slot(name, items, price, first_active=False, children=None):
    node = {"$type": "PlayerRoomSlotModel, Quillmere", "name": name, "Items": items, "Price": price,
            "IsFirstItemActive": first_active, "SpriteName": "slot_" + name.lower(), "nestedData": children or {}}
    return node


def room(name, slots):
    return {"$type": "PlayerRoomModel, Quillmere", "name": name, "MaxRating": 40,
            "Location": "Locations." + HOUSE, "nestedData": {s["name"]: s for s in slots}}


def part(name, sprite):
    return {"$type": "ItemModel, Quillmere", "name": name, "Type": PART_TYPE, "Price": 0, "PriceResource": 0,
            "SpriteCollectionName": "GUI_Items", "SpriteName": sprite, "nestedData": {}}


def stack(path, count):
    return {"ItemName": path, "Count": count}


LEVELS = [
    {"Stage": 1, "SpeedUpPrice": 5, "SpeedUpPriceType": 2, "ProductionTime": 120.0,
     "ProductionResult": stack("Items.Resources.Coins", 40),
     "DescriptionID": "ID_Text_Miracles.%s.Level1" % MIRACLE, "ItemsNeeded": []},
    {"Stage": 2, "SpeedUpPrice": 8, "SpeedUpPriceType": 2, "ProductionTime": 90.0,
     "ProductionResult": stack("Items.Resources.Coins", 70),
     "DescriptionID": "ID_Text_Miracles.%s.Level2" % MIRACLE,
     "ItemsNeeded": [stack("Items.MiracleParts." + UPGRADE_PART[0], UPGRADE_PART[2])]},
]


def put_group(text, name, node):
    """`node` as the top-level group `name`: replaced where it stands, or added last."""
    block = "\n".join("    " + line for line in
                      json.dumps({name: node}, indent=2, ensure_ascii=False)[2:-2].split("\n")).replace("\n    ", "\n", 0)
    block = "\n".join(line[2:] if line.startswith("  ") else line for line in block.split("\n"))
    old = re.compile(r'\n    "%s": \{\n.*?\n    \}(?=,?\n)' % re.escape(name), re.S)
    found = old.search(text)
    if found:
        return text[:found.start()] + "\n" + block + text[found.end():]
    end = text.rindex("\n    }\n  }\n}")
    return text[:end + len("\n    }")] + ",\n" + block + text[end + len("\n    }"):]


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    world = json.loads(text)
    house = {"$type": "LocationModel, Quillmere", "name": HOUSE, "neededLevel": 1, "NeededEnergyPortion": 0.0,
             "GameType": 3, "MiniGameType": 0, "IgnoreHOItemsSettings": True, "nestedData": {}}
    text = put_last_child(text, "Locations", HOUSE, house)

    decor = dict(world["nestedData"]["Items"]["nestedData"]["PlayerRoom"]["nestedData"])
    decor["ReadingLamp"] = decoration("ReadingLamp", "Bookshelf", 2, 3)
    decor["WovenRug"] = decoration("WovenRug", "Armchair", 3, 4)
    decor["SilkCushion"] = decoration("SilkCushion", "Armchair", 1, 2)
    decor["PottedFern"] = decoration("PottedFern", "PaperFan", 0, 1, FREE)
    decor["WallClock"] = decoration("WallClock", "SpareKey", 120, 6, COINS)
    text = put_first_child(text, "Items", "PlayerRoom", {"name": "PlayerRoom", "nestedData": decor})
    parts = {n: part(n, s) for n, s, _ in PARTS + (UPGRADE_PART,)}
    text = put_last_child(text, "Items", "MiracleParts", {"name": "MiracleParts", "nestedData": parts})

    decor_path = "Items.PlayerRoom."
    cushion = slot("Cushion", [decor_path + "SilkCushion"], 1)
    living = room("LivingRoom", [
        slot("Corner", [decor_path + "Armchair", decor_path + "WovenRug", decor_path + "ReadingLamp"], 2, True,
             {"Cushion": cushion}),
        slot("Shelf", [decor_path + n for n in SHELF], 3)])
    bedroom = room("Bedroom", [slot("Floor", [decor_path + "WovenRug"], 4)])
    text = put_group(text, "PlayerRooms", {"name": "PlayerRooms",
                                           "nestedData": {"LivingRoom": living, "Bedroom": bedroom}})

    # A new player's first coupons pay for the shelf's spot, whose fern is free: the house has a first step.
    if '"coupons": ' not in text[text.index('"PlayerInfoModel, Quillmere"'):][:400]:
        text = text.replace('"name": "PlayerInfo",\n          "coins": -1,\n          "crystals": -1,\n          "energy": -1,',
                            '"name": "PlayerInfo",\n          "coins": -1,\n          "crystals": -1,\n          "energy": -1,'
                            '\n          "coupons": %d,' % START_COUPONS)
    levels = LEVELS
    miracle = {"$type": "MiracleOfTheWorldModel, Quillmere", "name": MIRACLE, "SpriteCollectionName": "GUI_QuestsIcons",
               "SpriteName": "teapot", "ItemsNeeded": [stack("Items.MiracleParts." + n, c) for n, _, c in PARTS],
               "UpgradeLevels": levels, "nestedData": {}}
    # The other miracles in the group (another script's) stay, in the order the file holds.
    miracles = dict(world["nestedData"].get("Miracles", {}).get("nestedData", {}))
    miracles[MIRACLE] = miracle
    text = put_group(text, "Miracles", {"name": "Miracles", "nestedData": miracles})
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)


# ---- the windows: a cell per item the build or the upgrade needs

MIRACLE_POSITION = (0, -70, 40)  # on the square south of the streets


def cell(name, position):
    """One needed item: its picture, owned/needed, a mark once enough is owned, a find button while short."""
    return pw.node(name, [pw.widget(120, 120, 44), {
        "type": "MiracleRequiredItem", "icon": "Icon", "count": "Count", "completed": "Done", "findButton": "Find"}], [
        pw.node("Back", [pw.sprite("Common", "hud_back", 116, 116, 44, spriteType="Sliced")]),
        pw.node("Icon", [pw.sprite("GUI_Items", "TravelChest", 80, 80, 45)], position=(0, 10)),
        pw.node("Count", [pw.label(110, 30, 46, 24)], position=(0, -42)),
        pw.node("Done", [pw.sprite("Common", "badge", 36, 36, 47, color="#5CD65CFF")], position=(42, 42),
                active=False),
        pw.button("Find", 100, 40, 46, "ID_Text_Miracles_Find", (0, -84))], position=position)


def cells(count, y):
    return [cell("Cell%d" % i, ((i - (count - 1) / 2) * 140, y)) for i in range(count)]


def body(name, w, h, children):
    return pw.node("Body", [pw.widget(w, h, 40)], [
        pw.node("Back", [pw.sprite("Common", "window_back", w, h, 40, spriteType="Sliced")])] + children + [
        pw.button("ButtonClose", 48, 48, 43, None, (w / 2 - 20, h / 2 - 20), ("Common", "button_close"),
                  sliced=False)])


def controller(kind, **fields):
    b = "Body/"
    c = {"type": kind, "back": b + "Back", "mainWindow": "Body", "closeButton": b + "ButtonClose"}
    c.update({k: b + v if isinstance(v, str) else [b + x for x in v] for k, v in fields.items()})
    return c


def build_window():
    n = len(PARTS)
    children = [
        pw.node("Name", [pw.label(460, 44, 41, 30)], position=(0, 200)),
        pw.node("Icon", [pw.sprite("GUI_QuestsIcons", "teapot", 120, 120, 41)], position=(-170, 125)),
        pw.node("Message", [pw.label(300, 110, 41, 20, overflow="ShrinkContent")], position=(80, 125)),
        pw.node("Items", [], cells(n, 0), position=(0, -70)),
        pw.node("NotReady", [pw.label(440, 90, 41, 22, overflow="ShrinkContent")], position=(0, -40),
                active=False),
        pw.button("Build", 200, 64, 42, "ID_Text_BuildMiracleWindow_Build", (0, -200)),
    ]
    another = pw.button("FindAnother", 200, 64, 42, "ID_Text_Miracles_FindAnother", (0, -200))
    another["active"] = False
    children.append(another)
    return pw.window(pw.node("BuildMiracleWindow", [
        {"type": "UIPanel", "depth": 40},
        controller("BuildMiracleViewController", miracleName="Name", message="Message", icon="Icon",
                   notReadyForBuildLabel="NotReady", itemsGrid="Items", buildButton="Build",
                   findAnotherMiracleButton="FindAnother",
                   neededItems=["Items/Cell%d" % i for i in range(n)])],
        [body("Body", 580, 500, children)]))


def miracle_window():
    timer = pw.node("Timer", [pw.sprite("Common", "TimeBack", 170, 44, 41)], [
        pw.node("Time", [pw.label(150, 32, 42, 24)])], position=(0, -80))
    speed_up = pw.button("SpeedUp", 200, 64, 42, "ID_Text_MiracleWindow_SpeedUp", (-120, -190))
    speed_up["children"].append(pw.node("Price", [pw.label(80, 24, 44, 18, color="#9CE8FFFF")], position=(0, -42)))
    children = [
        pw.node("Name", [pw.label(460, 44, 41, 30)], position=(0, 200)),
        pw.stars_widget((0, 150), len(LEVELS)),
        pw.node("Icon", [pw.sprite("GUI_QuestsIcons", "teapot", 120, 120, 41)], position=(-170, 50)),
        pw.node("Message", [pw.label(300, 90, 41, 20, overflow="ShrinkContent")], position=(80, 70)),
        pw.text_node("Produces", "ID_Text_MiracleWindow_Production", 160, 30, 41, 20, (40, 10)),
        pw.node("Product", [pw.sprite("Common", "icon_coins", 48, 48, 41)], position=(140, 10)),
        pw.node("Count", [pw.label(80, 30, 42, 22, alignment="Left")], position=(210, 10)),
        timer, speed_up,
        pw.button("Upgrade", 200, 64, 42, "ID_Text_MiracleWindow_Upgrade", (120, -190)),
    ]
    return pw.window(pw.node("MiracleWindow", [
        {"type": "UIPanel", "depth": 40},
        controller("MiracleViewController", miracleName="Name", message="Message", icon="Icon", itemIcon="Product",
                   itemCount="Count", timerLabel="Timer/Time", speedUpButton="SpeedUp", speedUpPrice="SpeedUp/Price",
                   upgradeButton="Upgrade", levels="Stars")],
        [body("Body", 580, 500, children)]))


def upgrade_window():
    n = max(len(level["ItemsNeeded"]) for level in LEVELS)
    children = [
        pw.text_node("Title", "ID_Text_UpgradeMiracleWindow_Title", 400, 40, 41, 28, (0, 140)),
        pw.node("Items", [], cells(n, 0), position=(0, 10)),
        pw.button("Upgrade", 200, 64, 42, "ID_Text_MiracleWindow_Upgrade", (0, -130)),
    ]
    return pw.window(pw.node("UpgradeMiracleWindow", [
        {"type": "UIPanel", "depth": 50},
        controller("UpgradeMiracleViewController", upgradeButton="Upgrade", itemsGrid="Items",
                   neededItems=["Items/Cell%d" % i for i in range(n)])],
        [body("Body", 460, 360, children)]))


# ---- the room: the slot unlock window, the decoration shop and the room scene with its slots

def unlock_slot_window():
    """The slot's name, one coupons cell (held/price) copied in by the linker, the unlock button."""
    needed = pw.node("RequirementPanel", [pw.widget(300, 120, 41), {
        "type": "RequirementNPCWindowItemsPanel", "cellTemplate": "Cell", "cellWidth": 120}], [pw.needed_cell()],
        active=False)
    children = [
        pw.node("Caption", [pw.label(400, 44, 41, 28)], position=(0, 120)),
        pw.text_node("Ask", "ID_Text_UnlockSlotWindow_Ask", 400, 30, 41, 20, (0, 80)),
        pw.node("Requirements", [pw.widget(300, 120, 41), {"type": "ControlTemplateLinker", "template": "Needed"}],
                [dict(needed, name="Needed")], position=(0, -5)),
        pw.button("Unlock", 200, 60, 42, "ID_Text_UnlockSlotWindow_Unlock", (0, -110)),
    ]
    return pw.window(pw.node("UnlockSlotWindow", [
        {"type": "UIPanel", "depth": 40},
        controller("PlayerRoom.UnlockSlotView", CaptionLabel="Caption", requirementsLinker="Requirements",
                   unlockButton="Unlock")],
        [body("Body", 440, 320, children)]))


def shop_entry():
    return pw.node("Entry", [pw.widget(96, 96, 44), {"type": "BoxCollider", "size": [96, 96, 1]},
                             {"type": "PlayerRoom.ItemShopItem", "ItemSprite": "Icon", "SelectionSprite": "Selection",
                              "ActiveMark": "Active"}], [
        pw.node("Back", [pw.sprite("Common", "hud_back", 92, 92, 44, spriteType="Sliced")]),
        pw.node("Selection", [pw.sprite("Common", "hud_back", 100, 100, 45, spriteType="Sliced",
                                        color="#FFD75AFF")], active=False),
        pw.node("Icon", [pw.sprite("GUI_Items", "", 72, 72, 46)]),
        pw.node("Active", [pw.sprite("Common", "badge", 28, 28, 47, color="#5CD65CFF")], position=(34, 34),
                active=False)], active=False)


def item_shop_window():
    """A strip of the slot's decorations, the chosen one's rating points, and the buy or the select button."""
    buy = pw.button("Buy", 180, 56, 42, None, (80, -70))
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [pw.node("Price", [pw.label(100, 26, 44, 22, "0")], position=(18, 0)),
                       pw.node("Coin", [pw.sprite("Common", "icon_coins", 30, 30, 44)], position=(-55, 0)),
                       pw.node("Gem", [pw.sprite("Common", "icon_crystals", 30, 30, 44)], position=(-55, 0))]
    select = pw.button("Select", 180, 56, 42, "ID_Text_ItemShopWindow_Select", (80, -70))
    scroll = pw.node("Scroll", [{"type": "UIPanel", "depth": 43, "clipping": "SoftClip", "clipRegion": [0, 0, 400, 110]},
                                {"type": "UIScrollView", "movement": "Horizontal"}], [
        pw.node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 104, "cellHeight": 104,
                          "pivot": "Center"}]), shop_entry()], position=(0, 30))
    children = [
        scroll,
        pw.text_node("Rating", "ID_Text_ItemShopWindow_Rating", 120, 30, 41, 20, (-150, -70)),
        pw.node("RatingCount", [pw.label(80, 30, 41, 24, color="#FFD75AFF")], position=(-70, -70)),
        buy, select,
    ]
    return pw.window(pw.node("ItemShopWindow", [
        {"type": "UIPanel", "depth": 40},
        controller("PlayerRoom.ItemShopView", ItemsGrid="Scroll/Grid", ItemsScroll="Scroll", BuyButton="Buy",
                   SelectButton="Select", RaitingCountLabel="RatingCount", itemTemplate="Scroll/Entry")],
        [body("Body", 460, 240, children)]))


# Where each room's content shows its slots (slot node path, position), and a colour per decoration drawn there.
# Slots stand side by side under the content's root, a nested slot too: each slot takes the decorations below it.
ROOM_SLOTS = {
    "LivingRoom": (("PlayerRooms.LivingRoom.Corner", (-70, -20)),
                   ("PlayerRooms.LivingRoom.Corner.Cushion", (-20, -40)),
                   ("PlayerRooms.LivingRoom.Shelf", (80, 10))),
    "Bedroom": (("PlayerRooms.Bedroom.Floor", (0, -30)),),
}
ROOM_FLOORS = {"LivingRoom": "#D7BDE2FF", "Bedroom": "#A9CCE3FF"}
DECOR_COLOURS = {"Armchair": "#B5651DFF", "WovenRug": "#C0392BFF", "ReadingLamp": "#F4D03FFF",
                 "SilkCushion": "#AF7AC5FF", "Bookshelf": "#7E5109FF", "PottedFern": "#52BE80FF",
                 "WallClock": "#5DADE2FF"}


def room_decoration(path):
    name = path.split(".")[-1]
    return {"name": name, "active": False,
            "components": [{"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_Pad",
                            "color": DECOR_COLOURS.get(name, "#FFFFFFFF")},
                           {"type": "BoxCollider", "size": [40, 40, 1]}, {"type": "InputSink"},
                           {"type": "PlayerRoom.PlayerRoomItem"}]}


def room_slot(path, position, items):
    """A slot object named after its node: its empty spot, its decorations, where its button floats and where
    the decoration shop opens."""
    return {"name": path.split(".")[-1], "position": list(position) + [20],
            "components": [{"type": "PlayerRoomSlot", "SlotButtonLocator": "ButtonAt", "WindowLocator": "Anchor"}],
            "children": [{"name": "Empty", "components": [{"type": "AtlasSprite", "collection": "TownMap",
                                                           "spriteName": "Location_Detail_PadBorder"}]},
                         {"name": "Items", "position": [0, 0, -1], "children": [room_decoration(n) for n in items]},
                         {"name": "ButtonAt", "position": [0, 30, 0]},
                         {"name": "Anchor", "position": [0, 60, 0]}]}


def room_content(room_name, rooms):
    def node_at(path):
        node = {"nestedData": rooms}
        for part_name in path.split(".")[1:]:
            node = node["nestedData"][part_name]
        return node

    slots = [room_slot(p, at, node_at(p)["Items"]) for p, at in ROOM_SLOTS[room_name]]
    return {"name": room_name + "_scene",
            "components": [{"type": "PlayerRoom.PlayerRoom", "Path": "PlayerRooms." + room_name}],
            "children": [{"name": "Floor", "position": [0, -60, 60], "scale": [6, 2, 1], "components": [
                {"type": "AtlasSprite", "collection": "TownMap", "spriteName": "LabelBackground",
                 "color": ROOM_FLOORS[room_name]}]}] + slots}


def house_bundle(contents):
    """The house's bundle "playerhouse.bundle": the house location's asset "PlayerHouse_scene" (what the room menu
    asks the device for) and each room's content "<room>_scene"; fixed dates keep it byte-stable."""
    path = os.path.join(ROOT, "Bundles", HOUSE.lower() + ".bundle")
    entries = [("README.txt", "The player's house and its rooms, written by scripts/make_home.py.\n"),
               (HOUSE + "_scene.json", json.dumps({"name": HOUSE + "_scene"}) + "\n")]
    entries += [(c["name"] + ".json", json.dumps(c, indent=1, ensure_ascii=False) + "\n") for c in contents]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, body in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, body)


def room_scene():
    """The room scene keeps its camera; the current room's content is loaded into it from its bundle."""
    with open(WORLD, encoding="utf-8") as f:
        world = json.load(f)
    rooms = world["nestedData"]["PlayerRooms"]["nestedData"]
    house_bundle([room_content(room_name, rooms) for room_name in ROOM_SLOTS])
    scene = {"name": "PlayerRoom", "objects": [{"name": "PlayerRoomRoot", "components": [
        {"type": "SceneLayer", "style": "Scene"}], "children": [
        {"name": "RoomCamera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 120, "clearFlags": 2,
             "backgroundColor": [0.93, 0.86, 0.74, 1], "cullingMask": 1, "nearClipPlane": 0.3,
             "farClipPlane": 100}]}]},
        {"name": "PlayerRoomLoaderRoot", "components": [{"type": "PlayerRoomLoader"}]}]}
    path = os.path.join(ROOT, "Scenes", "PlayerRoom.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False)
        f.write("\n")


# ---- the room HUD and its coupons panel

def hud_window():
    """The rating at the top, the exit at the top left, the photo button (hidden unless photos are offered) and
    the room interface holding the inactive slot-button template and the buttons made from it."""
    slot_button = pw.node("SlotButton", [pw.widget(64, 64, 32), {"type": "BoxCollider", "size": [64, 64, 1]},
                                         {"type": "ButtonAnimation"},
                                         {"type": "PlayerRoom.PlayerRoomSlotButton", "sprite": "Icon"}], [
        pw.node("Back", [pw.sprite("Common", "hud_back", 64, 64, 32, spriteType="Sliced", color="#FFD75AFF")]),
        pw.node("Icon", [pw.sprite("GUI_QuestsIcons", "", 48, 48, 33)])], active=False)
    rating = pw.node("Rating", [pw.sprite("Common", "hud_back", 220, 52, 31, spriteType="Sliced")], [
        pw.text_node("Caption", "ID_Text_PlayerRoomView_Rating", 100, 30, 32, 20, (-50, 0)),
        pw.node("Value", [pw.label(90, 30, 32, 24, color="#FFD75AFF")], position=(55, 0)),
        pw.node("Progress", [pw.sprite("Common", "white", 180, 6, 32, color="#FFD75AFF")], position=(0, -22))],
        position=(0, 340))
    exit_button = pw.button("Exit", 150, 56, 31, "ID_Text_PlayerRoomView_Exit", (-420, 340))
    photo = pw.button("Photo", 64, 64, 31, None, (420, 340), ("Common", "badge"), sliced=False)
    photo["active"] = False
    return pw.window(pw.node("PlayerRoomView", [
        {"type": "UIPanel", "depth": 30},
        {"type": "PlayerRoom.PlayerRoomView", "InputBlockNeeded": False, "ShowBackground": False,
         "CloseByTapOnBackground": False, "ProcessBackButton": False, "AnimatedShow": False, "OpenSound": "",
         "slotButtonTemplate": "RoomUI/SlotButton", "roomUIPanel": "RoomUI", "ratingLabel": "Rating/Value",
         "ratingProgress": "Rating/Progress", "exitButton": "Exit", "photoButton": "Photo"},
        {"type": "MakePhotoController", "makePhoto": "Photo", "makePhotoButton": "Photo"}],
        [pw.node("RoomUI", [{"type": "UIPanel", "depth": 31}], [slot_button]), rating, exit_button, photo]))


def resources_window():
    """The coupons held, padded to five characters, and the add button that explains where coupons come from."""
    panel = pw.node("Panel", [pw.widget(200, 56, 52)], [
        pw.node("Back", [pw.sprite("Common", "hud_back", 200, 56, 52, spriteType="Sliced")]),
        pw.node("Icon", [pw.sprite("Common", "icon_coupons", 40, 40, 53)], position=(-70, 0)),
        pw.node("Count", [pw.label(100, 34, 53, 26, "    0", alignment="Left")], position=(0, 0)),
        pw.button("Add", 44, 44, 53, None, (76, 0), ("Common", "button_plus"), sliced=False)],
        position=(-380, 260))
    return pw.window(pw.node("PlayerRoomResourcesView", [
        {"type": "UIPanel", "depth": 52},
        {"type": "PlayerRoom.PlayerRoomResourcesView", "InputBlockNeeded": False, "ShowBackground": False,
         "CloseByTapOnBackground": False, "ProcessBackButton": False, "OpenSound": "", "CloseSound": "",
         "couponsLabel": "Panel/Count", "resourcesPanel": "Panel", "addButton": "Panel/Add"}], [panel]))


def miracle_object():
    """The bell on the map: a tap opens the build window, then the miracle window once built."""
    return {"name": MIRACLE, "position": list(MIRACLE_POSITION),
            "components": [{"type": "AtlasSprite", "collection": "TownMap", "spriteName": "Location_Detail_Pad",
                            "color": "#D9A441FF"},
                           {"type": "BoxCollider", "size": [40, 40, 1]},
                           {"type": "InputSink"},
                           {"type": "MapMiracle", "miracleName": MIRACLE}]}


def map_scene():
    put_in_map(miracle_object())


TEXTS = [
    ("ID_Text_Locations." + HOUSE, "Your House", "你的小屋"),
    ("ID_Text_PlayerRooms.LivingRoom", "Living Room", "客厅"),
    ("ID_Text_PlayerRooms.Bedroom", "Bedroom", "卧室"),
    ("ID_Text_Item_PlayerRoom_ReadingLamp", "Reading Lamp", "阅读灯"),
    ("ID_Text_Item_PlayerRoom_WovenRug", "Woven Rug", "编织地毯"),
    ("ID_Text_Item_PlayerRoom_SilkCushion", "Silk Cushion", "丝绸靠垫"),
    ("ID_Text_Item_PlayerRoom_PottedFern", "Potted Fern", "盆栽蕨"),
    ("ID_Text_Item_PlayerRoom_WallClock", "Wall Clock", "挂钟"),
    ("ID_Text_PlayerRooms.LivingRoom.Corner", "Cosy Corner", "温馨一角"),
    ("ID_Text_PlayerRooms.LivingRoom.Corner.Cushion", "Cushion Spot", "靠垫位"),
    ("ID_Text_PlayerRooms.LivingRoom.Shelf", "Shelf Wall", "置物墙"),
    ("ID_Text_PlayerRooms.Bedroom.Floor", "Bedroom Floor", "卧室地面"),
    ("ID_Text_UnlockSlotWindow_Ask", "Open this spot for coupons:", "用礼券开启这个位置："),
    ("ID_Text_UnlockSlotWindow_Unlock", "Unlock", "解锁"),
    ("ID_Text_ItemShopWindow_Select", "Place it", "摆放"),
    ("ID_Text_ItemShopWindow_Rating", "Rating", "评分"),
    ("ID_Text_PlayerRoomView_Rating", "Rating", "评分"),
    ("ID_Text_PlayerRoomView_Exit", "To town", "回城镇"),
    ("ID_Text_Item_MiracleParts_BellBronze", "Bell Bronze", "钟铜"),
    ("ID_Text_Item_MiracleParts_BellRope", "Bell Rope", "钟绳"),
    ("ID_Text_Item_MiracleParts_BellHammer", "Bell Hammer", "钟锤"),
    ("ID_Text_Miracles." + MIRACLE, "Stone Bell", "石钟"),
    ("ID_Text_Miracles.%s.BuildDescription" % MIRACLE, "Cast the bronze and hang it by the rope to raise the Stone Bell.",
     "铸好钟铜，用钟绳挂起，石钟便能建成。"),
    ("ID_Text_Miracles.%s.Level1" % MIRACLE, "The bell rings coins into the square.", "钟声为广场带来金币。"),
    ("ID_Text_Miracles.%s.Level2" % MIRACLE, "With its hammer the bell rings louder and faster.",
     "有了钟锤，钟声更响、更快。"),
    ("ID_Text_Miracles_UnavailableForBuild", "Some parts cannot be found yet. Build {0} first!",
     "有些部件还找不到。先建造{0}吧！"),
    ("ID_Text_BuildMiracleWindow_LowLevel", "Miracles can be built from level {0}.", "达到{0}级才能建造奇迹。"),
    ("ID_Text_QuestCondition_CouponsCounter", "{0}", "{0}"),
    ("ID_Text_BuildMiracleWindow_Build", "Build", "建造"),
    ("ID_Text_Miracles_Find", "Find", "寻找"),
    ("ID_Text_Miracles_FindAnother", "Show it", "去看看"),
    ("ID_Text_MiracleWindow_Production", "Brings:", "产出："),
    ("ID_Text_MiracleWindow_SpeedUp", "Finish now", "立即完成"),
    ("ID_Text_MiracleWindow_Upgrade", "Upgrade", "升级"),
    ("ID_Text_UpgradeMiracleWindow_Title", "Make it grander", "让奇迹更宏伟"),
]


def main():
    static_data()
    pw.write_json(os.path.join("GUI", "Miracles", "BuildMiracleWindow.json"), build_window())
    pw.write_json(os.path.join("GUI", "Miracles", "MiracleWindow.json"), miracle_window())
    pw.write_json(os.path.join("GUI", "Miracles", "UpgradeMiracleWindow.json"), upgrade_window())
    pw.write_json(os.path.join("GUI", "PlayerRoom", "UnlockSlotWindow.json"), unlock_slot_window())
    pw.write_json(os.path.join("GUI", "PlayerRoom", "ItemShopWindow.json"), item_shop_window())
    room_scene()
    pw.write_json(os.path.join("GUI", "PlayerRoom", "PlayerRoomView.json"), hud_window())
    pw.write_json(os.path.join("GUI", "PlayerRoom", "PlayerRoomResourcesView.json"), resources_window())
    map_scene()
    write_block("House and miracle texts", "make_home.py", TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
