#!/usr/bin/env python3
"""The sky over the town and the lighthouse: two airships with their paths, delays and decorations and their
controller in the scene "Map" (edited in place); the player settings' airship reward bounds; the airship
station "Locations.AirshipStation", a hidden-object location laid out by the greenhouse generator (its scene
in the bundle "airshipstation.bundle", its preview pictures copied from the greenhouse's), its relock table
"Settings.AirshipStationSettings" and its key "Items.Keys.Token", offered in the Waterfront's menu; the miracle "Lighthouse" of three levels
with its parts and its map object (marker, building and effects); English and Chinese texts.
Run last: after make_town.py (which rewrites the sectors) and its followers, and after make_home.py (which
rewrites the miracles group); the rest of the world data is kept as it is."""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_puzzle import put_in_map, put_last_child  # noqa: E402
from texts_block import write_block  # noqa: E402
import make_greenhouse as gh  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
WORLD = os.path.join(ROOT, "CGS", "StaticWorldData.json")
STATION = "AirshipStation"
SECTOR = "Waterfront"  # its menu offers the station
TOKEN = "Token"
MIRACLE = "Lighthouse"
PART_TYPE = 17  # ItemModel::ItemType::MiraclesRequirement
KEY_TYPE = 2
# Tokens that relock the station by the stars reached there; a star count without a row asks one.
STARS_TOKENS = [(0, 1), (1, 1), (2, 2), (3, 2), (4, 3), (5, 3)]
PARTS = (("LensGlass", "TravelChest", 1), ("LampOil", "SeedPacket", 2))  # build parts: name, sprite, count
LEVEL_PARTS = ([], [("Items.LighthouseParts.LensGlass", 1)], [("Items.LighthouseParts.LampOil", 2)])
LEVEL_TIMES = (60.0, 100.0, 30.0)
LEVEL_COINS = (25, 45, 30)


def stack(path, count):
    return {"ItemName": path, "Count": count}


def item(name, sprite, kind, collection="GUI_Items"):
    return {"$type": "ItemModel, Quillmere", "name": name, "Type": kind, "Price": 0, "PriceResource": 0,
            "SpriteCollectionName": collection, "SpriteName": sprite, "nestedData": {}}


def lighthouse():
    levels = [{"Stage": i + 1, "SpeedUpPrice": 3 + 2 * i, "SpeedUpPriceType": 2, "ProductionTime": LEVEL_TIMES[i],
               "ProductionResult": stack("Items.Resources.Coins", LEVEL_COINS[i]),
               "DescriptionID": "ID_Text_Miracles.%s.Level%d" % (MIRACLE, i + 1),
               "ItemsNeeded": [stack(p, c) for p, c in LEVEL_PARTS[i]]} for i in range(3)]
    return {"$type": "MiracleOfTheWorldModel, Quillmere", "name": MIRACLE, "SpriteCollectionName": "GUI_QuestsIcons",
            "SpriteName": "teapot", "ItemsNeeded": [stack("Items.LighthouseParts." + n, c) for n, _, c in PARTS],
            "UpgradeLevels": levels, "nestedData": {}}


def first_in_sector(text):
    """The station as the first entry of the sector's menu (the first ring's buttons are the ones a four-entry
    menu opens reliably); the sector's node is edited where it stands."""
    head = '"$type": "SectorModel, Quillmere",\n          "name": "%s",' % SECTOR
    at = text.index('"Locations": [\n', text.index(head)) + len('"Locations": [\n')
    entry = '            "Locations.%s",\n' % STATION
    if text.startswith(entry, at):
        return text
    return text[:at] + entry + text[at:]


def static_data():
    with open(WORLD, encoding="utf-8") as f:
        text = f.read()
    world = json.loads(text)
    groups = world["nestedData"]
    settings = dict(groups["Settings"]["nestedData"]["PlayerSettings"])
    settings["airshipRewardMin"], settings["airshipRewardMax"] = 1, 3
    text = put_last_child(text, "Settings", "PlayerSettings", settings)
    text = put_last_child(text, "Settings", "AirshipStationSettings", {
        "$type": "AirshipStationModel, Quillmere", "name": "AirshipStationSettings",
        "starsTokensAliases": [{"Stars": s, "Tokens": t} for s, t in STARS_TOKENS], "nestedData": {}})
    keys = json.loads(json.dumps(groups["Items"]["nestedData"]["Keys"]))
    keys["nestedData"][TOKEN] = dict(item(TOKEN, "SpareKey", KEY_TYPE), AskItem=True)
    text = put_last_child(text, "Items", "Keys", keys)
    text = put_last_child(text, "Items", "LighthouseParts", {
        "name": "LighthouseParts", "nestedData": {n: item(n, s, PART_TYPE) for n, s, _ in PARTS}})
    station = json.loads(json.dumps(groups["Locations"]["nestedData"][gh.LOCATION]))
    station["name"] = STATION
    station["itemsSettings"] = []
    text = put_last_child(text, "Locations", STATION, station)
    text = first_in_sector(text)
    text = put_last_child(text, "Miracles", MIRACLE, lighthouse())
    json.loads(text)
    with open(WORLD, "w", encoding="utf-8") as f:
        f.write(text)
    return groups["Items"]["nestedData"]["Keys"]["nestedData"]


def station_scene():
    """The greenhouse generator's layout under the station's name: its scene, its bundle, its pictures."""
    objects, sprites = gh.objects_page()
    decor, decor_sprites = gh.decor_page()
    things, back, front = gh.scene_layout(objects, sprites, decor, decor_sprites)
    greenhouse = gh.LOCATION
    gh.LOCATION = STATION
    try:
        gh.bundle(json.dumps(gh.scene(things, back, front), indent=1, ensure_ascii=False) + "\n")
    finally:
        gh.LOCATION = greenhouse
    for folder in ("1x", "2x"):
        base = os.path.join(ROOT, "GUI", "HO", "GUI_HO_PreviewPictures", folder)
        os.makedirs(os.path.join(base, STATION), exist_ok=True)
        shutil.copyfile(os.path.join(base, greenhouse, "Background.png"), os.path.join(base, STATION, "Background.png"))
    return [("ID_Text_HO_Item_%s_%s" % (STATION, t[0]), t[1], t[2]) for t in gh.THINGS]


# ---- the map: two ships under the top edge, one after the other, passing above the monsters' summoner
# (its box ends at y 90) so that they never take its taps; the lighthouse by the water

def sprite(collection, name, color):
    return {"type": "AtlasSprite", "collection": collection, "spriteName": name, "color": color}


def airship(name, color, y, time, delay, points, lamp_time, lamp_up):
    start = points[0]
    body = {"name": "Ship", "position": [start[0], start[1], 5], "components": [
        sprite("TownMap", "Location_Detail_Pad", color), {"type": "BoxCollider", "size": [44, 26, 1]},
        {"type": "InputSink"}], "children": [
        {"name": "Fan", "position": [-24, 0, -1], "scale": [0.4, 0.4, 1], "components": [
            sprite("Townsfolk", "Tree", [0.9, 0.9, 0.9, 1]), {"type": "AtlasSpriteAnimator", "playAutomatically": False}]},
        {"name": "Lamp", "position": [12, -10, -1], "scale": [0.3, 0.3, 1], "components": [
            sprite("TownMap", "Location_Detail_Pad", [1, 0.9, 0.4, 1]),
            {"type": "AirshipDecoration", "time": lamp_time, "increaseAlpha": lamp_up}]},
        {"name": "Smoke", "position": [-30, 0, 0], "components": [
            {"type": "ParticleSystem", "loop": True, "playOnAwake": False}]}]}
    path = {"name": "Path", "children": [{"name": "P%d" % i, "position": [x, yy, 5]}
                                         for i, (x, yy) in enumerate(points)]}
    return {"name": name, "components": [{
        "type": "Airshiper", "ship": "Ship", "shipParticles": "Ship/Smoke", "shipFanAnimator": "Ship/Fan",
        "path": "Path", "time": time, "timeDelay": delay, "airshipDecorations": ["Ship/Lamp"], "hideTime": 0.5,
        "isStartPath": True}], "children": [body, path]}


def airships():
    ships = [airship("Zephyr", [0.85, 0.35, 0.3, 1], 80, 9.0, 2.0,
                     [(-280, 96), (-120, 100), (60, 108), (280, 98)], 0.8, True),
             airship("Nimbus", [0.35, 0.55, 0.85, 1], 60, 11.0, 4.0,
                     [(280, 98), (120, 100), (-80, 108), (-280, 96)], 1.2, False)]
    return {"name": "Airships", "components": [{"type": "AirshipController", "Ships": [s["name"] for s in ships]}],
            "children": ships}


def lighthouse_object():
    """Unbuilt: a marker on the pier; built: the tower, a glow while its coins wait, a burst when it grows."""
    return {"name": MIRACLE, "position": [170, -95, 40], "components": [
        {"type": "BoxCollider", "size": [40, 48, 1]}, {"type": "InputSink"},
        {"type": "MapMiracle", "miracleName": MIRACLE, "vision": "Tower", "effect": "Marker",
         "appearanceEffect": "Appearance", "rewardReadyEffect": "RewardReady"}], "children": [
        {"name": "Marker", "components": [sprite("TownMap", "Location_Detail_PadBorder", [1, 1, 1, 0.8])]},
        {"name": "Tower", "active": False, "scale": [0.8, 1.4, 1], "components": [
            sprite("TownMap", "Location_Detail_Pad", [0.95, 0.95, 0.9, 1])]},
        {"name": "RewardReady", "active": False, "position": [0, 26, -1], "components": [
            sprite("TownMap", "Location_Detail_Pad", [1, 0.85, 0.3, 0.9]),
            {"type": "ParticleSystem", "loop": True, "playOnAwake": False}]},
        {"name": "Appearance", "active": False, "components": [
            {"type": "ParticleSystem", "loop": False, "playOnAwake": False}]}]}


TEXTS = [
    ("ID_Text_Locations." + STATION, "Airship Station", "飞艇站"),
    ("ID_Text_Items.Keys." + TOKEN, "Airship Token", "飞艇代币"),
    ("ID_Text_Items.LighthouseParts.LensGlass", "Lens Glass", "透镜玻璃"),
    ("ID_Text_Items.LighthouseParts.LampOil", "Lamp Oil", "灯油"),
    ("ID_Text_Miracles." + MIRACLE, "Lighthouse", "灯塔"),
    ("ID_Text_Miracles.%s.BuildDescription" % MIRACLE, "Fit the lens and fill the lamp to light the Lighthouse.",
     "装好透镜、添满灯油，点亮灯塔。"),
    ("ID_Text_Miracles.%s.Level1" % MIRACLE, "Its light guides the boats and their coins home.",
     "灯光引领船只带着金币归港。"),
    ("ID_Text_Miracles.%s.Level2" % MIRACLE, "A wider lens: a brighter light, slower but richer.",
     "更大的透镜：灯光更亮，慢些却更丰厚。"),
    ("ID_Text_Miracles.%s.Level3" % MIRACLE, "A full lamp keeps the light turning quickly.", "添满的灯让光转得更快。"),
]


def main():
    static_data()
    things = station_scene()
    put_in_map(airships(), lighthouse_object())
    write_block("Airships, station and lighthouse texts", "make_airships.py", TEXTS + things, "ID_Style_Default")


if __name__ == "__main__":
    main()
