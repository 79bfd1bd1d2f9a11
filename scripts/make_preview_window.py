#!/usr/bin/env python3
"""Writes the hidden-object preview window "GUI/HO/PreviewWindow" (the location's picture, mastery stars,
progress bar and level popup, skill level with its tip, rewards, the reward-slot row, mode icons, energy cost and
Start, with the unlock pane, the offers panel and the leaderboard pane as embedded controls), the low-energy window
"GUI/LowPower/LowPower", the demo's local leaderboard of invented players "CGS/LocalLeaderboards", and the
windows' texts in English and Chinese. The stars and mode icons are the "Preview" sheet of scripts/make_art.py.
Standard library only. Run from anywhere: scripts/make_preview_window.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
OUTLINE = {"outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]}
STARS = 5
ROW_H = 44  # leaderboard row height

TEXTS = [
    ("ID_Text_PreviewWindow_Start", "Start", "开始"),
    ("ID_Text_PreviewWindow_Description", "Modes:", "玩法："),
    ("ID_Text_PreviewWindow_LevelPopup", "Mastery {0} of {1}: {2} more to the next star",
     "熟练度 {0}/{1}：再得 {2} 点获得下一颗星"),
    ("ID_Text_PreviewWindow_Rewards", "Possible rewards", "可能的奖励"),
    ("ID_Text_PreviewWindow_Unlock", "Bring these to open the location", "集齐这些物品即可解锁"),
    ("ID_Text_PreviewWindow_HandIn", "Hand in", "交付"),
    ("ID_Text_PreviewWindow_Offers", "Boosts", "助力道具"),
    ("ID_Text_TopList_Title", "Best players", "最佳玩家"),
    ("ID_Text_TopList_Friends", "Friends", "好友"),
    ("ID_Text_LowPower_Title", "Not enough energy", "体力不足"),
    ("ID_Text_LowPower_Video", "Watch a video", "观看视频"),
    ("ID_Text_LowPower_Energy", "Buy energy", "购买体力"),
    ("ID_Text_Description_HOMirrorGame", "Mirror: the picture is turned round", "镜像：画面左右翻转"),
    ("ID_Text_Description_HODiffGame", "Differences: spot what changed", "找不同：找出变化之处"),
    ("ID_Text_Description_HONightGame", "Night: find things by lamplight", "夜晚：借灯光寻找物品"),
    ("ID_Text_Description_HOWanderingFogGame", "Fog drifts over the picture", "迷雾在画面上飘动"),
    ("ID_Text_Description_HOMorphGame", "Things change their shape", "物品会变换形状"),
    ("ID_Text_Description_PictureMode", "Silhouettes show what to find", "按剪影寻找物品"),
    ("ID_Text_Description_TextMode", "Names show what to find", "按名称寻找物品"),
    ("ID_Text_Description_TextMixMode", "The names' letters are mixed", "名称的字母被打乱"),
    ("ID_Text_Description_TextCrazyLetterMode", "The names' letters fall", "名称的字母会掉落"),
    ("ID_Text_Description_TextUpDown", "The names stand upside down", "名称上下颠倒"),
    ("ID_Text_Description_TextRightLeft", "The names read right to left", "名称从右往左读"),
    ("ID_Text_Description_TextOneWord", "One word of each name", "每个名称只显示一个词"),
    ("ID_Text_Description_RedReward", "Red names drop a golden acorn", "红色名称会掉落金橡果"),
    ("ID_Text_Description_TimeRemaining", "Against the clock", "限时挑战"),
] + [t for i, (en, zh, den, dzh) in enumerate([
    ("Novice", "新手", "Every find brings you closer to the next star", "每找到一件物品都离下一颗星更近"),
    ("Apprentice", "学徒", "You know where the usual things hide", "你已熟悉常见物品的藏身之处"),
    ("Seeker", "寻宝者", "Few things escape your eye", "很少有东西能逃过你的眼睛"),
    ("Expert", "行家", "You find things before you look", "你总能先人一步找到物品"),
    ("Master", "大师", "The whole place holds no secrets for you", "这里对你已毫无秘密")])
    for t in (("ID_Text_HOLevel_%d" % (i + 1), en, zh), ("ID_Text_HOLevel_%d_Description" % (i + 1), den, dzh))]

# Invented players of the demo's Greenhouse board: the name each chose, id, mastery points. A name is the
# player's own text, shown as written in every language; the longest is cut on its row.
PLAYERS = [("Bramble Finch", "demo-bramble", 2400), ("橡米蕾", "demo-mireille", 1900),
           ("Tobin Reed", "demo-tobin", 1500), ("何雯", "demo-wren", 1150),
           ("Juniper Vale-Hawthorne", "demo-juniper", 820), ("潘奥斯", "demo-osric", 610),
           ("Linnea Moss", "demo-linnea", 420), ("沙卡斯", "demo-caspar", 260),
           ("Hazel Brook", "demo-hazel", 140), ("Pip Marlow", "demo-pip", 60),
           ("荆艾达", "demo-ada", 20)]


def window(value):
    """A window's root: on the interface layer, which its children take."""
    return dict([("name", value["name"]), ("layer", 5)] + [(k, v) for k, v in value.items() if k != "name"])


def write_json(path, value):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, components=(), children=(), position=None, active=True):
    n = {"name": name}
    if position:
        n["position"] = list(position) + [0] * (3 - len(position))
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def widget(w, h, depth):
    return {"type": "UIWidget", "width": w, "height": h, "depth": depth}


def sprite(atlas, name, w, h, depth, **extra):
    c = {"type": "UISprite", "atlas": atlas, "sprite": name, "width": w, "height": h, "depth": depth}
    c.update(extra)
    return c


def label(w, h, depth, size, text="", **extra):
    c = {"type": "UILabel", "width": w, "height": h, "depth": depth, "fontSize": size, "text": text}
    c.update(OUTLINE)
    c.update(extra)
    return c


def text_node(name, text_id, w, h, depth, size, position, **extra):
    return node(name, [label(w, h, depth, size, **extra), {"type": "GUILocalization", "ID": text_id}],
                position=position)


def button(name, w, h, depth, text_id, position, atlas_sprite=("Common", "button_green"), sliced=True):
    extra = {"spriteType": "Sliced"} if sliced else {}
    return node(name, [sprite(atlas_sprite[0], atlas_sprite[1], w, h, depth, **extra), {"type": "UIButton"},
                       {"type": "BoxCollider", "size": [w, h, 1]}, {"type": "ButtonAnimation"}],
                [text_node("Label", text_id, w - 16, h - 12, depth + 1, 24, None)] if text_id else [],
                position=position)


def tip(name, position, text_id=None, component="HOPreviewSkillLevelDescription", icon=("Common", "badge")):
    fields = {"type": component, "DescriptionLabel": "Tip/Label", "DescriptionSubstrate": "Tip/Back"}
    if text_id:
        fields["TextID"] = text_id
    return node(name, [sprite(icon[0], icon[1], 28, 28, 14), {"type": "BoxCollider", "size": [32, 32, 1]}, fields], [
        node("Tip", [], [
            node("Back", [sprite("Common", "hud_back", 300, 56, 30, spriteType="Sliced", color="#FFFFFFE6")]),
            node("Label", [label(280, 48, 31, 18, overflow="ShrinkContent")]),
        ], position=(0, 44)),
    ], position=position)


# ---- the mastery stars: a flat row of five, each a vertically filled star with its glow behind

def stars_widget(position, count=STARS):
    stars, glows, children = [], [], []
    for i in range(count):
        x = (i - (count - 1) / 2) * 46
        children.append(node("Star%d" % (i + 1), [widget(44, 44, 12)], [
            node("Glow", [sprite("Preview", "star_glow", 64, 64, 11)], active=False),
            node("Empty", [sprite("Preview", "star_empty", 44, 44, 12)]),
            node("Star", [sprite("Preview", "star_full", 44, 44, 13, spriteType="Filled", fillDirection="Vertical",
                                 fillAmount=0)]),
        ], position=(x, 0)))
        stars.append("Star%d/Star" % (i + 1))
        glows.append("Star%d/Glow" % (i + 1))
    return node("Stars", [widget(240, 48, 12), {"type": "StarsWidget", "Stars": stars, "Glows": glows}], children,
                position=position)


# ---- the leaderboard pane: a frame sliding in at the window's left, rows in a clipped scroll

def top_list_row(name, position=None, active=True):
    return node(name, [widget(240, ROW_H - 4, 40), {
        "type": "HOCompleteWindowTopListItem", "Number": "Number", "Points": "Points", "Name": "Name",
        "Picture": "Picture", "PlayerFill": "Fill", "leaderboardPresent": "Present",
        "presentBackground": "Present/Back"}], [
        node("Fill", [sprite("Common", "white", 240, ROW_H - 4, 40, color="#00000000")]),
        node("Present", [], [node("Back", [sprite("Common", "white", 240, ROW_H - 4, 40)]),
                             node("Medal", [sprite("Common", "badge", 20, 20, 42)], position=(-106, 0))],
             active=False),
        node("Number", [label(30, 30, 43, 20, alignment="Right")], position=(-82, 0)),
        node("Picture", [{"type": "UITexture", "width": 32, "height": 32, "depth": 42}], position=(-50, 0)),
        node("Name", [label(110, 30, 43, 18, alignment="Left", overflow="ShrinkContent")], position=(26, 0)),
        node("Points", [label(50, 30, 43, 18, alignment="Right")], position=(92, 0)),
    ], position=position, active=active)


def top_list():
    rows_h = 540 - 160
    return node("TopList", [widget(268, 540, 36), {
        "type": "HOTopListWindowController", "border": "Border", "TopPosition": "Border/Content/TopPosition",
        "Template": "Border/Content/Scroll/Table/Row", "Table": "Border/Content/Scroll/Table",
        "Scroll": "Border/Content/Scroll", "OnlyFriendsToggle": "Border/Friends", "Loading": "Border/Loading",
        "Content": "Border/Content"}], [
        node("Border", [sprite("Common", "window_back", 268, 540, 37, spriteType="Sliced")], [
            text_node("Title", "ID_Text_TopList_Title", 240, 32, 38, 24, (0, 240)),
            node("Friends", [sprite("Common", "hud_back", 36, 36, 38, spriteType="Sliced"),
                             {"type": "UIToggle", "value": False, "activeSprite": "Check"},
                             {"type": "BoxCollider", "size": [200, 40, 1]}], [
                node("Check", [sprite("Common", "button_green", 24, 24, 39, spriteType="Sliced")]),
                text_node("Label", "ID_Text_TopList_Friends", 150, 30, 39, 20, (100, 0)),
            ], position=(-90, 200)),
            node("Loading", [sprite("Loading", "spinner", 48, 48, 44)], position=(0, 0)),
            node("Content", [], [
                top_list_row("TopPosition", (0, 150)),
                node("Scroll", [{"type": "UIPanel", "depth": 41, "clipping": "SoftClip",
                                 "clipRegion": [0, -40, 250, rows_h]},
                                {"type": "UIScrollView", "movement": "Vertical"}], [
                    node("Table", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 240,
                                    "cellHeight": ROW_H}], [top_list_row("Row", active=False)],
                         position=(0, 108)),
                ]),
            ]),
        ]),
    ], active=True)


def items_list():
    return node("ItemsList", [widget(600, 96, 20), {"type": "ItemsList", "grid": "Grid", "cellTemplate": "Grid/Cell",
                                                      "noRewards": "NoRewards"}], [
        node("Grid", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 112, "cellHeight": 96,
                       "pivot": "Center"}], [
            node("Cell", [sprite("Common", "badge", 72, 72, 22), {"type": "ItemsListTemplate", "sprite": ".",
                                                                   "countLabel": "Count"}],
                 [node("Count", [label(40, 24, 23, 18)], position=(24, -28))], active=False),
        ]),
        node("NoRewards", [label(300, 30, 22, 20)], active=False),
    ])


def needed_cell():
    """One key item: its picture on a substrate (lit when enough is held, dim when not) and the counts."""
    return node("Cell", [widget(100, 100, 25), {"type": "NPCNeededItemPanel", "ItemSprite": "Item",
                                                "FullCount": "Full", "NotFullCount": "NotFull",
                                                "EnableSubstrate": "On", "DisableSubstrate": "Off"}], [
        node("On", [sprite("Common", "badge", 96, 96, 25)]),
        node("Off", [sprite("Common", "badge", 96, 96, 25, color="#808080FF")], active=False),
        node("Item", [sprite("GUI_Items", "", 72, 72, 26)]),
        node("Full", [label(90, 26, 27, 20, color="#B8F0A0FF")], position=(0, -44)),
        node("NotFull", [label(90, 26, 27, 20, color="#F08070FF")], position=(0, -44), active=False),
    ], active=False)


# ---- the item offers: a column right of the window, one cell per offer (made from the inactive template); emptied,
# it slides left under the window

OFFER_W, OFFER_H = 150, 124


def offer_cell():
    buy = button("Buy", OFFER_W - 20, 40, 25, None, (0, -36))
    buy["components"].append({"type": "BuyButton", "price": "Price", "coinIcon": "Coin", "gemIcon": "Gem"})
    buy["children"] = [node("Price", [label(70, 26, 27, 20)], position=(14, 0)),
                       node("Coin", [sprite("Common", "icon_coins", 26, 26, 27)], position=(-40, 0)),
                       node("Gem", [sprite("Common", "icon_crystals", 26, 26, 27)], position=(-40, 0))]
    use = button("Use", OFFER_W - 20, 40, 25, "ID_Text_ShopWindow_Use", (0, -36))
    use["active"] = False
    help_ = node("Help", [sprite("Common", "badge", 26, 26, 26), {"type": "BoxCollider", "size": [34, 34, 1]}],
                 [node("Label", [label(20, 20, 27, 16, text="?")])], position=(OFFER_W / 2 - 14, OFFER_H / 2 - 14))
    return node("Cell", [widget(OFFER_W, OFFER_H, 23), {
        "type": "ItemOfferCell", "useButton": "Use", "buyButton": "Buy", "description": "Name",
        "amuletSprite": "Item", "helpButton": "Help"}], [
        node("Back", [sprite("Common", "hud_back", OFFER_W, OFFER_H - 2, 23, spriteType="Sliced")]),
        node("Item", [sprite("GUI_Items", "", 56, 56, 24)], position=(-38, 20)),
        node("Name", [label(78, 44, 24, 16, overflow="ShrinkContent")], position=(30, 20)),
        help_, buy, use,
    ], active=False)


def offer_strip():
    return node("Offers", [widget(OFFER_W, 4 * OFFER_H, 22), {
        "type": "ItemOfferWindowController", "grid": "Grid", "itemOfferCellTemplate": "Grid/Cell"}], [
        text_node("Caption", "ID_Text_PreviewWindow_Offers", OFFER_W, 30, 23, 22, (0, 2 * OFFER_H + 10)),
        node("Grid", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": OFFER_W, "cellHeight": OFFER_H,
                       "pivot": "Top"}], [offer_cell()], position=(0, 2 * OFFER_H - OFFER_H / 2)),
    ], position=(360 + OFFER_W / 2 + 12, 0))


def unlock_pane():
    return node("Unlock", [{"type": "UIPanel", "depth": 24}, {"type": "UnlockLocationWindowViewController",
                                                               "lockPicture": "Lock", "requirementsPanel": "Needed",
                                                               "timerLabel": "Time/Label", "buyButton": "HandIn",
                                                               "animators": "Glow", "tokenParticles": "Tokens"}], [
        text_node("Caption", "ID_Text_PreviewWindow_Unlock", 600, 40, 25, 26, (0, 180)),
        node("Lock", [sprite("Common", "badge", 64, 64, 25)], position=(0, 110)),
        node("Glow", [sprite("Common", "badge", 120, 120, 24, color="#FFE08080")], position=(0, 110), active=False),
        node("Tokens", [sprite("Common", "badge", 40, 40, 27, color="#FFD040FF")], position=(0, 110), active=False),
        node("Needed", [widget(500, 120, 25), {"type": "RequirementNPCWindowItemsPanel", "cellTemplate": "Cell",
                                               "cellWidth": 120}], [needed_cell()], position=(0, 0)),
        node("Time", [sprite("Common", "TimeBack", 220, 36, 25, spriteType="Sliced")], [
            node("Clock", [sprite("Common", "TimeClock", 28, 28, 26)], position=(-90, 0)),
            node("Label", [label(170, 30, 26, 20)], position=(14, 0)),
        ], position=(0, -90)),
        button("HandIn", 200, 60, 25, "ID_Text_PreviewWindow_HandIn", (0, -160)),
    ], position=(150, 0), active=False)


def preview_window():
    body = []
    body.append(node("Back", [sprite("Common", "window_back", 720, 560, 20, spriteType="Sliced")]))
    preview = [
        node("Title", [label(640, 44, 22, 34)], position=(0, 240)),
        node("Picture", [{"type": "UITexture", "width": 320, "height": 213, "depth": 22}], position=(-170, 110)),
        stars_widget((170, 190)),
        node("Points", [label(120, 30, 22, 24, text="0%")], position=(170, 150)),
        node("Bar", [{"type": "UIProgressBar", "value": 0, "foreground": "Fill"},
                     {"type": "BoxCollider", "size": [260, 30, 1]}], [
            node("Back", [sprite("Common", "hud_back", 260, 22, 22, spriteType="Sliced")]),
            node("Fill", [sprite("Loading", "bar_fill", 256, 18, 23, spriteType="Filled", fillDirection="Horizontal",
                                 fillAmount=0)]),
        ], position=(170, 122)),
        node("SkillLevel", [label(220, 30, 22, 24)], position=(150, 86)),
        tip("Question", (290, 86)),
        node("Coins", [sprite("Common", "icon_coins", 36, 36, 22)], [
            node("Count", [label(90, 30, 23, 24, alignment="Left")], position=(66, 0)),
            node("Bonus", [label(80, 26, 23, 18, alignment="Left", color="#9CF07AFF")], position=(136, 0)),
        ], position=(60, 40)),
        node("XP", [sprite("Common", "icon_level", 36, 36, 22)], [
            node("Count", [label(90, 30, 23, 24, alignment="Left")], position=(66, 0)),
            node("Bonus", [label(80, 26, 23, 18, alignment="Left", color="#9CF07AFF")], position=(136, 0)),
        ], position=(60, 0)),
        node("Modes", [{"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 48, "cellHeight": 48,
                        "pivot": "Center"}], [
            node("ModeTemplate", [sprite("Preview", "TextMode", 40, 40, 22), {"type": "BoxCollider", "size": [44, 44, 1]},
                                  {"type": "HOPreviewWindowModeButton", "DescriptionLabel": "Tip/Label",
                                   "DescriptionSubstrate": "Tip/Back"}], [
                node("Tip", [], [
                    node("Back", [sprite("Common", "hud_back", 300, 56, 30, spriteType="Sliced",
                                         color="#FFFFFFE6")]),
                    node("Label", [label(280, 48, 31, 18, overflow="ShrinkContent")]),
                ], position=(0, 48)),
            ], active=False),
        ], position=(-170, -28)),
        node("Description", [label(330, 56, 22, 18, overflow="ShrinkContent")], position=(-170, -74)),
        text_node("RewardsCaption", "ID_Text_PreviewWindow_Rewards", 300, 28, 22, 20, (0, -110)),
        node("Slots", [widget(600, 96, 21), {"type": "ControlTemplateLinker", "template": "../../../Templates/ItemsList"}],
             position=(0, -160)),
        node("Energy", [sprite("Common", "icon_energy", 36, 36, 22)], [
            node("Cost", [label(90, 30, 23, 26, alignment="Left")], position=(66, 0)),
            node("Bonus", [label(90, 26, 23, 18, alignment="Left", color="#9CF07AFF")], position=(146, 0)),
        ], position=(-200, -236)),
        button("Start", 220, 64, 24, "ID_Text_PreviewWindow_Start", (170, -236)),
        offer_strip(),
        node("LevelPopup", [{"type": "UIPanel", "depth": 26}], [
            node("Back", [sprite("Common", "hud_back", 320, 64, 0, spriteType="Sliced", color="#FFFFFFF0")]),
            node("Label", [label(300, 56, 1, 18, overflow="ShrinkContent")]),
        ], position=(170, 170), active=False),
    ]
    body.append(node("Preview", [{"type": "UIPanel", "depth": 21}], preview))
    body.append(button("ButtonClose", 48, 48, 27, None, (340, 260), ("Common", "button_close"), sliced=False))
    p = "Body/Preview/"
    return node("PreviewWindow", [{"type": "UIPanel", "depth": 20}, {
        "type": "HOPreviewWindowController", "back": "Body/Back", "mainWindow": "Body",
        "CloseByTapOnBackground": True, "closeButton": "Body/ButtonClose",
        "Title": p + "Title", "Picture": p + "Picture", "Descrition": p + "Description", "Stars": p + "Stars",
        "Points": p + "Points", "PointsProgressBar": p + "Bar", "SkillLevel": p + "SkillLevel",
        "Question": p + "Question", "Coins": p + "Coins/Count", "coinsBonus": p + "Coins/Bonus", "XP": p + "XP/Count",
        "xpBonus": p + "XP/Bonus", "ItemsListLink": p + "Slots", "ModeGrid": p + "Modes",
        "TemplateMode": p + "Modes/ModeTemplate", "unlockLocationWindow": "Body/Unlock", "previewWindow": "Body/Preview",
        "energyCost": p + "Energy/Cost", "energyBonus": p + "Energy/Bonus", "enterButton": p + "Start",
        "topList": "TopListLink", "itemOfferPanel": p + "Offers", "levelPopupPanel": p + "LevelPopup",
        "levelPopupLabel": p + "LevelPopup/Label"}], [
        node("Body", [widget(720, 560, 20)], body + [unlock_pane()], position=(150, 0)),
        node("TopListLink", [widget(268, 540, 35), {"type": "ControlTemplateLinker", "template": "../Templates/TopList",
                                                      "fitToParent": False, "centerInParent": False}]),
        node("Templates", [], [top_list(), items_list()], active=False),
    ])


def low_power_window():
    return node("LowPower", [{"type": "UIPanel", "depth": 40}, {
        "type": "LowPowerView", "back": "Body/Back", "mainWindow": "Body",
        "closeButton": "Body/ButtonClose", "VideoButton": "Body/Video", "EnergyButton": "Body/Energy"}], [
        node("Body", [widget(460, 300, 40)], [
            node("Back", [sprite("Common", "window_back", 460, 300, 40, spriteType="Sliced")]),
            text_node("Title", "ID_Text_LowPower_Title", 400, 40, 41, 28, (0, 100)),
            node("Icon", [sprite("Common", "icon_energy", 64, 64, 41)], position=(0, 30)),
            button("Video", 200, 64, 41, "ID_Text_LowPower_Video", (-110, -80)),
            button("Energy", 200, 64, 41, "ID_Text_LowPower_Energy", (110, -80)),
            button("ButtonClose", 48, 48, 42, None, (210, 130), ("Common", "button_close"), sliced=False),
        ]),
    ])


def leaderboards():
    entries = [{"DisplayName": name, "PlayFabId": i, "StatValue": p} for name, i, p in PLAYERS]
    return {"Greenhouse_Leaderboard": entries}


def localisation():
    # Labels of the templates take their font from the style; the code's texts carry it harmlessly.
    texts_block.write_block("Preview window", "make_preview_window.py", TEXTS, "ID_Style_Size22")


def main():
    write_json("GUI/HO/PreviewWindow.json", window(preview_window()))
    write_json("GUI/LowPower/LowPower.json", window(low_power_window()))
    write_json("CGS/LocalLeaderboards.json", leaderboards())
    localisation()


if __name__ == "__main__":
    main()
