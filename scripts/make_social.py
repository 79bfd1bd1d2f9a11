#!/usr/bin/env python3
"""The demo's friends world: resources/LocalServices/world.json, the local game server's own data (the game never
reads it), merged into the server's state at its first start. Three invented players stand on the server; every
player who makes a new account there is welcomed by them: two are its friends already (one sends a gift, the other
asks for an item) and the third invites it; and the demo's promo code. Also the friends' texts in English and Chinese (the tutorial's friend).
The guild part: three guilds of the demo players, in the world and in tests/fixtures/backend/guilds.json, and
the guild window's texts.
The friends window's part (friends_window) writes the window's tabs, rows and marks, the add-code and profile
windows, the invite reward steps of the player settings, the paid list refresh's item and their texts."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402
from make_puzzle import put_last_child  # noqa: E402
from make_store import button, label, sprite  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ACORN = "Items.Others.Acorn"
PROMO_CODE = "QUILL-WELCOME"
# The friend a player meets in the tutorial, before the backend lists any.
TEXTS = [
    ("ID_Text_TutorialFriendName", "Juniper", "杜松"),
]

# (id, name, level, male, monsters, experience, collections)
PLAYERS = [
    ("D3M0F41E00000001", "Mira Fenwick", 6, 0, 14, 2100, 3),
    ("D3M0F41E00000002", "Tobin Ashgrove", 4, 1, 6, 950, 1),
    ("D3M0F41E00000003", "Lark Penhallow", 9, 0, 31, 5400, 6),
]


# (name, language, founder's index, emblem: shield, pattern, colour 1, colour 2, shape)
GUILDS = [
    ("Lantern Keepers", "English", 0, (3, 0, 2, 5, 9)),
    ("Quiet Harbour", "English", 1, (7, 4, 5, 1, 2)),
    ("Moss and Mortar", "Chinese", 2, (1, 8, 3, 6, 4)),
]
GUILD_TEXTS = [
    ("ID_Text_GuildView_GuildIsFull", "This guild is full. Pick another one.", "这个公会已满，请选择其他公会。"),
    ("ID_Text_GuildWindow_WrongName", "That name cannot be used. Try another one.", "这个名称不能使用，请换一个。"),
]


def guilds():
    """The demo's guilds as the game server seeds them; the emblem in its stored form."""
    out = []
    for name, language, founder, (shield, pattern, color1, color2, shape) in GUILDS:
        emblem = {"Background": shield, "FillPattern": pattern, "FillColor1": color1, "FillColor2": color2,
                  "Layer1": shape}
        out.append({"GroupName": name, "Language": language, "Emblem": json.dumps(emblem, indent=2),
                    "Members": [{"Id": PLAYERS[founder][0], "Points": 40 * (founder + 1)}]})
    return out


# A seeded player of the fixture in no guild yet, whose device the host tests join a guild with.
GUILD_SEEKER = ("D3M0F41E00000004", "Wren Hollis")


def write_guilds_fixture():
    players = [{"PlayFabId": pid, "DisplayName": name, "DeviceId": "guild-seed-%d" % i}
               for i, (pid, name, *_rest) in enumerate(PLAYERS)]
    players.append({"PlayFabId": GUILD_SEEKER[0], "DisplayName": GUILD_SEEKER[1],
                    "DeviceId": "guild-seed-%d" % len(PLAYERS)})
    path = os.path.join(ROOT, "..", "tests", "fixtures", "backend", "guilds.json")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump({"players": players, "guilds": guilds()}, f, indent=2, ensure_ascii=False)
        f.write("\n")
    texts_block.write_block("Guilds", "make_social.py", GUILD_TEXTS)


def main():
    world = {
        "players": [
            {"PlayFabId": pid, "DisplayName": name, "Level": level, "Male": male, "Monsters": monsters,
             "Experience": experience, "Collections": collections, "Statistics": {"Level": level}}
            for pid, name, level, male, monsters, experience, collections in PLAYERS
        ],
        "guilds": guilds(),
        "welcome": {
            "Friends": [PLAYERS[0][0], PLAYERS[1][0]],
            "Invites": [PLAYERS[2][0]],
            "Gifts": [{"From": PLAYERS[0][0], "Item": ACORN}],
            "Asks": [{"From": PLAYERS[1][0], "Item": ACORN}],
        },
        # The demo's promo code, typed into the options window's code field: once per player, a thousand in all.
        "blobs": [
            {"container": "promocodes", "name": PROMO_CODE + ".txt", "contentType": "text/plain; charset=UTF-8",
             "text": "Items.Resources.Coins;100\r\nItems.Resources.Crystals;5",
             "metadata": {"count": "1000", "p_count": "1"}},
        ],
    }
    path = os.path.join(ROOT, "LocalServices", "world.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(world, f, indent=2, ensure_ascii=False)
        f.write("\n")
    texts_block.write_block("Friends", "make_social.py", TEXTS)
    write_guilds_fixture()
    friends_window()
    guild_window()


# ---- the friends window

# Invite reward steps: (friends, crystals).
INVITE_STEPS = [(3, 5), (10, 20)]
REFRESH_ITEM = ("Others", "RefreshItems")
FRIENDS_TABS = [("Friends", "ID_Text_FriendsWindow_Tab_Friends"), ("Invite", "ID_Text_FriendsWindow_Tab_Invite"),
                ("Gifts", "ID_Text_FriendsWindow_Tab_Gifts")]
FRIENDS_TEXTS = [
    ("ID_Text_Friends", "Friends", "好友"),
    ("ID_Text_FriendsWindow_Tab_Friends", "Friends", "好友"),
    ("ID_Text_FriendsWindow_Tab_Invite", "Invite", "邀请"),
    ("ID_Text_FriendsWindow_Tab_Gifts", "Gifts", "礼物"),
    ("ID_Text_FriendsWindow_Accept", "Accept", "接受"),
    ("ID_Text_FriendsWindow_Accepted", "Friends now!", "已成为好友！"),
    ("ID_Text_FriendsWindow_Waiting", "Invited", "已邀请"),
    ("ID_Text_FriendsWindow_Declined", "Declined", "已拒绝"),
    ("ID_Text_FriendsWindow_Invite", "Invite", "邀请"),
    ("ID_Text_FriendsWindow_InviteSent", "Sent", "已发送"),
    ("ID_Text_FriendsWindow_WakeUpAll", "Wake everyone", "叫醒大家"),
    ("ID_Text_FriendsWindow_AreYouSure", "Are you sure?", "确定吗？"),
    ("ID_Text_FriendsWindow_Added", "is your friend now.", "现在是你的好友了。"),
    ("ID_Text_FriendsWindow_AddError", "The friend could not be added. Try again later.", "无法添加好友，请稍后再试。"),
    ("ID_Text_FriendsWindow_FriendAlreadyAdded", "You are friends already.", "你们已经是好友了。"),
    ("ID_Text_FriendsWindow_Remove", "Remove", "删除"),
    ("ID_Text_FriendsWindow_Level", "Level", "等级"),
    ("ID_Text_FriendPushSent_WakeUpAllMessage", "Your friends have been woken up.", "已叫醒你的好友。"),
    ("ID_Text_InviteCode_Title", "Your invite code", "你的邀请码"),
    ("ID_Text_InviteCode_Share", "Come and play with me: {0} My invite code is {1}.",
     "来和我一起玩吧：{0} 我的邀请码是{1}。"),
    ("ID_Text_InviteCode_ShareButton", "Share", "分享"),
    ("ID_Text_InviteCode_AddButton", "Enter a code", "输入邀请码"),
    ("ID_Text_InviteCode_Error", "Nobody has this code.", "没有人使用这个邀请码。"),
    ("ID_Text_AddCodeWindow_Title", "A friend's invite code", "好友的邀请码"),
    ("ID_Text_FriendsWindow_Refresh", "New faces", "换一批"),
    ("ID_Text_Items.Others.RefreshItems", "New faces", "换一批"),
    ("ID_Text_Items.Others.RefreshItems.Description", "A new list of people to invite.", "一份新的可邀请玩家名单。"),
    ("ID_Text_Yes", "Yes", "是"),
    ("ID_Text_No", "No", "否"),
]


def tab_button(i, text_id):
    node = button(sprite(str(i), [-250 + 250 * i, 205, 0], "Common", "button_green", 220, 50, 8), 220, 50)
    node["children"] = [label("Label", [0, 0, 0], 200, 22, "", text_id, depth=9)]
    if i == 2:
        node["children"].append(sprite("Alert", [100, 20, 0], "Common", "badge", 28, 28, 10, active=False))
    return node


def text_button(name, pos, w, text_id, depth=10):
    node = button(sprite(name, pos, "Common", "button_green", w, 44, depth), w, 44)
    node["children"] = [label("Label", [0, 0, 0], w - 16, 18, "", text_id, depth=depth + 1)]
    return node


def friend_row(name, kind):
    """One person's row (800 wide): avatar, name, level, and the kind's buttons and marks."""
    extra = {}
    children = [sprite("Back", [0, 0, 0], "Common", "window_back", 790, 80, 6, {"spriteType": "Sliced"}),
                {"name": "Avatar", "position": [-350, 0, 0],
                 "components": [{"type": "UITexture", "width": 64, "height": 64, "depth": 7}]},
                label("Name", [-170, 0, 0], 260, 22, "", depth=8, extra={"pivot": "Left"}),
                sprite("Level", [60, 0, 0], "Common", "icon_level", 40, 40, 8,
                       children=[label("Value", [0, 0, 0], 36, 18, "", depth=9)])]
    if kind == "invite":
        children += [text_button("Invite", [320, 0, 0], 140, "ID_Text_FriendsWindow_Invite"),
                     label("Sent", [320, 0, 0], 140, 20, "", "ID_Text_FriendsWindow_InviteSent", depth=9)]
        children[-1]["active"] = False
        extra = {"inviteButton": "Invite", "inviteSent": "Sent", "inviteFriends": "../.."}
    else:
        children += [button(sprite("Refuse", [360, 0, 0], "Common", "button_close", 44, 44, 9), 44, 44),
                     label("Refused", [300, 0, 0], 140, 20, "", "ID_Text_FriendsWindow_Declined", depth=9)]
        children[-1]["active"] = False
        extra = {"refuseButton": "Refuse", "refusedLabel": "Refused"}
    if kind == "waiting":
        children += [text_button("Accept", [220, 0, 0], 140, "ID_Text_FriendsWindow_Accept"),
                     label("Accepted", [220, 0, 0], 160, 20, "", "ID_Text_FriendsWindow_Accepted", depth=9),
                     label("Waiting", [220, 0, 0], 160, 20, "", "ID_Text_FriendsWindow_Waiting", depth=9)]
        children[-1]["active"] = children[-2]["active"] = False
        extra.update({"acceptButton": "Accept", "acceptedLabel": "Accepted", "waitingLabel": "Waiting"})
    component = dict({"type": {"friend": "FriendPosition", "waiting": "WaitingFriendPosition",
                               "invite": "InviteFriendPosition"}[kind],
                      "mainWidget": ".", "nameLabel": "Name", "lvlLabel": "Level/Value", "avaTexture": "Avatar"}, **extra)
    if kind != "invite":
        component["friendsList"] = "../.."
    return {"name": name, "active": False,
            "components": [{"type": "UIWidget", "width": 800, "height": 84, "depth": 5},
                           {"type": "BoxCollider", "size": [800, 84, 1]}, component], "children": children}


def scroll_list(name, pos, h, cell_h, content):
    return {"name": name, "position": pos, "components": [
        {"type": "UIPanel", "depth": 21, "clipping": "SoftClip", "clipRegion": [0, 0, 820, h]},
        {"type": "UIScrollView", "movement": "Vertical"}],
        "children": [{"name": "Grid", "position": [0, h // 2 - cell_h // 2, 0], "components": [
            {"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 820, "cellHeight": cell_h}],
            "children": content}]}


def spinner(name, pos, active=True):
    return sprite(name, pos, "Loading", "spinner", 48, 48, 30, active=active)


def friends_tab():
    loading = spinner("Loading", [0, -20, 0])
    wake = text_button("WakeAll", [300, -230, 0], 220, "ID_Text_FriendsWindow_WakeUpAll")
    wake["active"] = False
    return {"name": "Friends", "components": [
        {"type": "FriendsList", "inviteFriends": "../Invite", "gifts": "../Gifts",
         "friendTemplate": "Templates/FriendRow", "waitingFriendTemplate": "Templates/WaitingRow",
         "loadingGO": "Loading", "scrollView": "Scroll", "grid": "Scroll/Grid", "WakeupAllButton": "WakeAll",
         "InitialVisibleItemsCount": 12}],
        "children": [scroll_list("Scroll", [0, -20, 0], 370, 90, []),
                     {"name": "Templates", "children": [friend_row("FriendRow", "friend"),
                                                        friend_row("WaitingRow", "waiting")]},
                     loading, wake]}


def invite_tab():
    steps = []
    for i, _ in enumerate(INVITE_STEPS):
        x = -40 + 280 * i
        steps.append({"name": "Step%d" % i, "position": [x, 110, 0], "children": [
            label("Friends", [0, 26, 0], 80, 20, "", depth=12),
            sprite("Gem", [-22, -6, 0], "Common", "icon_crystals", 28, 28, 12),
            label("Reward", [14, -6, 0], 50, 20, "", depth=12)]})
    bar = {"name": "Bar", "position": [100, 90, 0], "components": [
        {"type": "UIProgressBar", "value": 0, "foreground": "Fill"}], "children": [
        sprite("Back", [0, 0, 0], "Common", "bar_track", 420, 22, 10, {"spriteType": "Sliced"}),
        sprite("Fill", [0, 0, 0], "Common", "bar_fill", 416, 18, 11, {"spriteType": "Filled",
                                                                     "fillDirection": "Horizontal", "fillAmount": 0})]}
    refresh = text_button("Refresh", [0, 0, 0], 220, "ID_Text_FriendsWindow_Refresh")
    refresh["components"].append({"type": "BuyButton", "price": "Price", "gemIcon": "Gem", "coinIcon": "Coin"})
    refresh["children"] = [label("Label", [-30, 0, 0], 130, 18, "", "ID_Text_FriendsWindow_Refresh", depth=11),
                           label("Price", [70, 0, 0], 30, 18, "", depth=11),
                           sprite("Gem", [96, 0, 0], "Common", "icon_crystals", 24, 24, 11),
                           sprite("Coin", [96, 0, 0], "Common", "icon_coins", 24, 24, 11, active=False)]
    refresh["name"] = "RefreshObject"
    refresh["active"] = False
    scroll = scroll_list("Scroll", [0, -110, 0], 230, 90, [refresh])
    facebook = sprite("Facebook", [0, 0, 0], "Common", "button_green", 10, 10, 1, active=False)
    return {"name": "Invite", "components": [
        {"type": "InviteFriends", "progressBar": "Bar", "friendsCountLoading": "CountLoading",
         "numFrinendsLabels": ["Step%d/Friends" % i for i in range(len(INVITE_STEPS))],
         "rewardLabels": ["Step%d/Reward" % i for i in range(len(INVITE_STEPS))], "code": "Code",
         "codeLoading": "CodeLoading", "friendsCount": "Count", "friendsMax": "Max", "loadingGO": "Loading",
         "inviteFriendPositionTemplate": "Templates/InviteRow", "refreshObject": "Scroll/Grid/RefreshObject",
         "refreshButton": "Scroll/Grid/RefreshObject", "scrollView": "Scroll", "table": "Scroll/Grid",
         "facebookButton": "Facebook", "shareButton": "Share", "addCodeButton": "AddCode"}],
        "children": [label("CodeTitle", [-250, 160, 0], 300, 20, "", "ID_Text_InviteCode_Title", depth=12),
                     label("Code", [-250, 126, 0], 300, 30, "", depth=12),
                     spinner("CodeLoading", [-250, 126, 0]),
                     text_button("Share", [-330, 80, 0], 150, "ID_Text_InviteCode_ShareButton"),
                     text_button("AddCode", [-170, 80, 0], 150, "ID_Text_InviteCode_AddButton"),
                     label("Count", [-130, 30, 0], 60, 24, "0", depth=12),
                     label("Max", [-80, 30, 0], 60, 24, "", depth=12),
                     spinner("CountLoading", [-105, 30, 0], active=False),
                     bar, *steps, scroll, spinner("Loading", [0, -110, 0], active=False),
                     {"name": "Templates", "children": [friend_row("InviteRow", "invite")]}, facebook]}


def gifts_tab():
    # The gifts and asks lists come with the gifts features; the tab is only its object for now.
    return {"name": "Gifts", "components": [{"type": "Gifts"}]}


def friends_window_template():
    """The window: three tab buttons under a selector, the three tab objects; other parts of the body that
    other scripts add (the wish list) stay where they stand."""
    path = os.path.join(ROOT, "GUI", "FriendsWindow", "FriendsWindow.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    own = {"Title", "Close", "TabButtons", "Selector", "Tabs"}
    body = next(c for c in doc["children"] if c["name"] == "Body")
    others = [c for c in body.get("children", []) if c["name"] not in own]
    close = button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    selector = {"name": "Selector", "components": [{"type": "InventorySelector", "tabs": [
        {"LabelName": "../TabButtons/%d/Label" % i, "Image": "../TabButtons/%d" % i} for i in range(3)],
        "DefaultImageSize": 50, "SelectedImageSize": 60, "ResizeAmount": 1.1}]}
    body["components"] = [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}]
    body["children"] = [label("Title", [0, 262, 0], 420, 30, "", "ID_Text_Friends", depth=2), close,
                        {"name": "TabButtons", "children": [tab_button(i, t) for i, (_, t) in enumerate(FRIENDS_TABS)]},
                        selector, {"name": "Tabs", "children": [friends_tab(), invite_tab(), gifts_tab()]}] + others
    doc["components"] = [{"type": "UIPanel", "depth": 20}, {
        "type": "FriendsView", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
        "inventorySelector": "Body/Selector", "tabs": ["Body/Tabs/" + n for n, _ in FRIENDS_TABS],
        "tabButtons": ["Body/TabButtons/%d" % i for i in range(3)], "giftsAlert": "Body/TabButtons/2/Alert"}]
    back = next(c for c in doc["children"] if c["name"] == "Back")
    back["components"] = [{"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                           "width": 940, "height": 620, "depth": 0}]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def small_window(name, controller, w, h, children):
    close = button(sprite("Close", [w // 2 - 24, h // 2 - 24, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": w, "height": h, "depth": 1}],
            "children": [close] + children}
    return {"name": name, "layer": 5, "components": [
        {"type": "UIPanel", "depth": 40}, dict({"back": "Back", "mainWindow": "Body", "closeButton": "Body/Close"},
                                               **controller)],
        "children": [sprite("Back", [0, 0, 0], "Common", "window_back", w, h, 0, {"spriteType": "Sliced"}), body]}


def add_code_window():
    field = {"name": "Input", "position": [0, 10, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "white", "width": 360, "height": 56, "depth": 2},
        {"type": "UIInput", "label": "Label", "characterLimit": 32, "selectAllTextOnFocus": True},
        {"type": "BoxCollider", "size": [360, 56, 1]}],
        "children": [label("Label", [0, 0, 0], 340, 28, "", depth=3,
                           extra={"color": "#2B1A0CFF", "outlineStyle": "None"})]}
    return small_window("AddCodeWindow", {"type": "AddCodeViewController", "Input": "Body/Input",
                                          "okButton": "Body/OK"}, 460, 260, [
        label("Title", [0, 80, 0], 380, 24, "", "ID_Text_AddCodeWindow_Title", depth=2), field,
        text_button("OK", [0, -70, 0], 160, "ID_Text_MessageBox_OK", depth=4)])


def profile_window():
    return small_window("ProfileWindow", {"type": "ProfileViewController", "nameLabel": "Body/Name",
                                          "levelLabel": "Body/Level/Value", "avatarTexture": "Body/Avatar",
                                          "removeButton": "Body/Remove"}, 460, 320, [
        {"name": "Avatar", "position": [0, 70, 0],
         "components": [{"type": "UITexture", "width": 96, "height": 96, "depth": 2}]},
        label("Name", [0, -10, 0], 380, 26, "", depth=2),
        sprite("Level", [0, -50, 0], "Common", "icon_level", 40, 40, 2,
               children=[label("Value", [0, 0, 0], 36, 18, "", depth=3)]),
        text_button("Remove", [0, -110, 0], 160, "ID_Text_FriendsWindow_Remove", depth=4)])


def friends_static_data():
    """The invite reward steps in the player settings and the paid list refresh's item, edited in place."""
    path = os.path.join(ROOT, "CGS", "StaticWorldData.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    world = json.loads(text)
    settings = dict(world["nestedData"]["Settings"]["nestedData"]["PlayerSettings"])
    settings["faceBookRewardItems"] = [{"friends": f, "reward": r} for f, r in INVITE_STEPS]
    text = put_last_child(text, "Settings", "PlayerSettings", settings)
    group, name = REFRESH_ITEM
    others = json.loads(json.dumps(world["nestedData"]["Items"]["nestedData"][group]))
    others["nestedData"][name] = {"$type": "ItemModel, Quillmere", "name": name, "Type": 5, "Price": 1,
                                  "PriceResource": 2, "SpriteCollectionName": "Common", "SpriteName": "icon_crystals",
                                  "nestedData": {}}
    text = put_last_child(text, "Items", group, others)
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def friends_button_loading_mark():
    """The main interface's friends button gets its loading mark, shown while the first login is out; the rest
    of that hand-made template is left as it is."""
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

    button = find(find(window, "Right"), "Friends")
    children = [c for c in button.get("children", []) if c["name"] != "Loading"]
    button["children"] = children + [spinner("Loading", [0, 0, 0], active=False)]
    button["children"][-1]["components"][0].update({"width": 36, "height": 36, "depth": 6})
    for component in button["components"]:
        if component["type"] == "FriendsButton":
            component["loadingGO"] = "Loading"
    with open(path, "w", encoding="utf-8") as f:
        json.dump(window, f, indent=1, ensure_ascii=False)
        f.write("\n")


def friends_window():
    friends_window_template()
    friends_button_loading_mark()
    for name, window in (("AddCodeWindow", add_code_window()), ("ProfileWindow", profile_window())):
        with open(os.path.join(ROOT, "GUI", "FriendsWindow", name + ".json"), "w", encoding="utf-8") as f:
            json.dump(window, f, indent=1, ensure_ascii=False)
            f.write("\n")
    friends_static_data()
    texts_block.write_block("Friends window", "make_social.py", FRIENDS_TEXTS, "ID_Style_Default")


# ---- the guild window

GUILD_TABS = ["Quests", "Rating", "Members", "MyGuild", "Chat", "Entry"]  # by index; the entry tab has no button
GUILD_BUTTON_TEXTS = ["ID_Text_GuildView_Tab_Quests", "ID_Text_GuildView_Tab_Rating", "ID_Text_GuildView_Tab_Members",
                      "ID_Text_GuildView_Tab_MyGuild", "ID_Text_GuildView_Tab_Chat"]
GUILD_WINDOW_TEXTS = [
    ("ID_Text_GuildView_Tab_Quests", "Tasks", "任务"),
    ("ID_Text_GuildView_Tab_Rating", "Rating", "排名"),
    ("ID_Text_GuildView_Tab_Members", "Members", "成员"),
    ("ID_Text_GuildView_Tab_MyGuild", "My guild", "我的公会"),
    ("ID_Text_GuildView_Tab_Chat", "Chat", "聊天"),
    ("ID_Text_GuildView_Entry", "Play together with other players in a guild.", "加入公会，与其他玩家一起游戏。"),
    ("ID_Text_GuildView_Create", "Found a guild", "创建公会"),
    ("ID_Text_GuildView_Join", "Join a guild", "加入公会"),
    ("ID_Text_GuildView_JoinButton", "Join", "加入"),
    ("ID_Text_GuildView_Back", "Back", "返回"),
    ("ID_Text_GuildView_Members", "Members", "成员"),
    ("ID_Text_GuildView_Days", "Days", "天数"),
    ("ID_Text_GuildView_Language", "Language", "语言"),
    ("ID_Text_GuildView_Rating", "Rating", "排名"),
    ("ID_Text_GuildView_Leave", "Leave", "退出"),
    ("ID_Text_GuildView_Edit", "Edit", "编辑"),
    ("ID_Text_GuildView_Soon", "Coming soon.", "敬请期待。"),
    ("ID_Text_GuildWindow_Name", "Guild name", "公会名称"),
    ("ID_Text_GuildWindow_Emblem", "Emblem", "徽章"),
    ("ID_Text_GuildWindow_Save", "Save", "保存"),
    ("ID_Text_GuildWindow_Cancel", "Cancel", "取消"),
    ("ID_Text_GuildHelp.Cell0", "Join a guild to play alongside other players.", "加入公会，与其他玩家一起游戏。"),
    ("ID_Text_GuildHelp.Cell1", "Send energy to your guild mates and ask them for help.",
     "给公会成员赠送体力，也可以向他们求助。"),
    ("ID_Text_GuildHelp.Cell2", "Guild messages keep everyone up to date. Tap to go back.",
     "公会消息让大家随时了解动态。点击返回。"),
]
GUILD_HELP_CELLS = ["icon_coins", "icon_energy", "badge"]  # one icon per help cell
GUILD_OUTLINE = {"outlineStyle": "Outline8", "outlineColor": "#2B1A0CFF", "outlineDistance": [2, 2]}
# The emblem's five choices, each with a pair of arrows: (row name, CreateGuildTab's emblem steps).
EMBLEM_ROWS = [("Background", "Background"), ("Pattern", "FillPatern"), ("Color1", "Color1"), ("Color2", "Color2"),
               ("Shape", "Layer1")]


def guild_help_button():
    return {"name": "Help", "position": [-420.0, 262.0, 0],
            "components": [{"type": "UISprite", "atlas": "Common", "sprite": "button_green", "spriteType": "Sliced",
                            "width": 48, "height": 48, "depth": 3},
                           {"type": "UIButton"}, {"type": "BoxCollider", "size": [48, 48, 1]},
                           {"type": "ButtonAnimation"}],
            "children": [{"name": "Label",
                          "components": [dict({"type": "UILabel", "width": 28, "height": 28, "depth": 4,
                                               "fontSize": 26, "text": "?"}, **GUILD_OUTLINE)]}]}


def guild_help_cell(index, icon):
    # The icon's path up to the overlay, where the pulse is.
    return {"name": "Cell%d" % index, "active": False,
            "components": [{"type": "GuildsTutorialCell", "constraints": ["Icon"]}],
            "children": [
                {"name": "Icon", "position": [0, 30.0, 0],
                 "components": [{"type": "UISprite", "atlas": "Common", "sprite": icon, "width": 96, "height": 96,
                                 "depth": 8},
                                {"type": "ScaleConstraint", "source": "../../../Pulse"}]},
                {"name": "Text", "position": [0, -70.0, 0],
                 "components": [dict({"type": "UILabel", "width": 420, "height": 80, "depth": 8, "fontSize": 24,
                                      "text": ""}, **GUILD_OUTLINE),
                                {"type": "GUILocalization", "ID": "ID_Text_GuildHelp.Cell%d" % index}]}]}


def guild_help():
    """The help overlay: a full-screen press area, the pulse (a glow that swells and fades in over the cell's
    second) and the cells, shown one per tap in place of the window's body."""
    pulse_keys = [{"time": 0, "scale": [0.6, 0.6, 1], "alpha": 0},
                  {"time": 0.5, "scale": [1.15, 1.15, 1], "alpha": 0.6},
                  {"time": 1.0, "scale": [1, 1, 1], "alpha": 0.35}]
    cells = [guild_help_cell(i, icon) for i, icon in enumerate(GUILD_HELP_CELLS)]
    return {"name": "GuildHelp", "active": False,
            "components": [{"type": "UIWidget", "width": 460, "height": 300, "depth": 5},
                           {"type": "GuildsTutorial", "guildsWindow": "../Body",
                            "guildsTutorialCells": ["Cells/" + c["name"] for c in cells],
                            "animator": "Pulse", "screenButton": "Screen"}],
            "children": [
                {"name": "Screen",
                 "components": [{"type": "UIWidget", "width": 4096, "height": 4096, "depth": 5},
                                {"type": "BoxCollider", "size": [4096, 4096, 1]}, {"type": "UIButton"}]},
                {"name": "Pulse", "position": [0, 30.0, 0],
                 "components": [{"type": "UIWidget", "width": 8, "height": 8, "depth": 6},
                                {"type": "ClipAnimator",
                                 "clips": [{"name": "Pulse", "length": 1.0, "animatePosition": False,
                                            "animateScale": True, "animateAlpha": True, "keys": pulse_keys}]}],
                 "children": [{"name": "Glow",
                               "components": [{"type": "UISprite", "atlas": "Common", "sprite": "white",
                                               "width": 150, "height": 150, "depth": 7,
                                               "color": "#FFE9A8FF"}]}]},
                {"name": "Cells", "children": cells}]}


def plain_label(name, pos, width, size, depth=12):
    """A label for players' own text (guild names): no markup read from it."""
    node = label(name, pos, width, size, "", depth=depth)
    node["components"][0]["supportEncoding"] = False
    return node


def guild_emblem(pos):
    # Drawn by whoever listens to the emblem; its frame shows where it stands.
    return {"name": "Emblem", "position": pos, "components": [{"type": "GuildEmblem"}],
            "children": [sprite("Frame", [0, 0, 0], "Common", "window_back", 96, 96, 11, {"spriteType": "Sliced"})]}


def guild_entry_tab():
    return {"name": "Entry", "components": [
        {"type": "GuildInitTab", "guildView": "../../..", "joinTab": "../Join", "guildCreateTab": "../Create",
         "buttons": "CreateAndJoin"}],
        "children": [label("Text", [0, 80, 0], 700, 26, "", "ID_Text_GuildView_Entry", depth=12),
                     {"name": "CreateAndJoin", "children": [
                         text_button("Create", [-160, -40, 0], 260, "ID_Text_GuildView_Create"),
                         text_button("Join", [160, -40, 0], 260, "ID_Text_GuildView_Join")]}]}


def guild_join_line():
    """One guild of the join list (800 wide): emblem, name, members, days, language and the join button."""
    children = [sprite("Back", [0, 0, 0], "Common", "window_back", 790, 80, 6, {"spriteType": "Sliced"}),
                {"name": "Emblem", "position": [-350, 0, 0], "components": [{"type": "GuildEmblem"}]},
                plain_label("Name", [-180, 0, 0], 240, 22, depth=8),
                label("Members", [30, 0, 0], 60, 20, "", depth=8),
                label("Days", [100, 0, 0], 60, 20, "", depth=8),
                label("Language", [190, 0, 0], 100, 20, "", depth=8),
                text_button("Join", [320, 0, 0], 140, "ID_Text_GuildView_JoinButton")]
    return {"name": "GuildRow", "active": False,
            "components": [{"type": "UIWidget", "width": 800, "height": 84, "depth": 5},
                           {"type": "BoxCollider", "size": [800, 84, 1]},
                           {"type": "JoinGuildLine", "guildNameLabel": "Name", "membersLabel": "Members",
                            "dayExistLabel": "Days", "languageLabel": "Language", "guildEmblem": "Emblem",
                            "joinButton": "Join"}],
            "children": children}


def guild_join_tab():
    return {"name": "Join", "active": False, "components": [
        {"type": "GuildJoinTab", "joinLineTemplate": "Templates/GuildRow", "guildInitTab": "../Entry",
         "loadableScroll": "."},
        {"type": "LoadableScrollContainer"}],
        "children": [scroll_list("Scroll", [0, -10, 0], 400, 90, []),
                     {"name": "Templates", "children": [guild_join_line()]},
                     {"name": "Pool", "components": [{"type": "PoolManagerEx", "maxInstanceCount": 16},
                                                     {"type": "PoolContainer"}]},
                     spinner("Loading", [0, -10, 0], active=False),
                     text_button("Back", [-330, -230, 0], 160, "ID_Text_GuildView_Back")]}


def guild_create_tab():
    field = {"name": "Name", "position": [60, 150, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "white", "width": 420, "height": 56, "depth": 12},
        {"type": "UIInput", "label": "Label", "characterLimit": 24, "selectAllTextOnFocus": True},
        {"type": "BoxCollider", "size": [420, 56, 1]}],
        "children": [label("Label", [0, 0, 0], 400, 28, "", depth=13,
                           extra={"color": "#2B1A0CFF", "outlineStyle": "None", "supportEncoding": False})]}
    rows = []
    for i, (row, _) in enumerate(EMBLEM_ROWS):
        y = 60 - 50 * i
        rows.append({"name": row, "position": [120, y, 0], "children": [
            button(sprite("Prev", [-90, 0, 0], "Common", "button_green", 44, 44, 12), 44, 44),
            button(sprite("Next", [90, 0, 0], "Common", "button_green", 44, 44, 12), 44, 44)]})
        rows[-1]["children"][0]["children"] = [label("Label", [0, 0, 0], 30, 22, "<", depth=13)]
        rows[-1]["children"][1]["children"] = [label("Label", [0, 0, 0], 30, 22, ">", depth=13)]
    return {"name": "Create", "active": False, "components": [
        {"type": "CreateGuildTab", "guildEmblem": "Emblem", "guildInitTab": "../Entry", "guildNameInput": "Name"}],
        "children": [label("NameTitle", [-260, 150, 0], 200, 22, "", "ID_Text_GuildWindow_Name", depth=12),
                     field, label("EmblemTitle", [-260, 60, 0], 200, 22, "", "ID_Text_GuildWindow_Emblem", depth=12),
                     guild_emblem([-200, -30, 0]), {"name": "EmblemRows", "children": rows},
                     text_button("Save", [160, -230, 0], 200, "ID_Text_GuildWindow_Save"),
                     text_button("Cancel", [-160, -230, 0], 200, "ID_Text_GuildWindow_Cancel")]}


def guild_card_tab():
    def line(name, y, text_id):
        return [label(name + "Title", [-120, y, 0], 200, 22, "", text_id, depth=12),
                label(name, [120, y, 0], 200, 22, "", depth=12)]
    return {"name": "MyGuild", "active": False, "components": [
        {"type": "GuildSettingsTab", "guildInitTab": "../Entry", "guildView": "../../..",
         "createGuildTab": "../Create", "buttonsGrid": "Buttons", "editGuildButton": "Buttons/Edit",
         "guildNameLabel": "Name", "membersLabel": "Members", "ratingLabel": "Rating", "dayExistLabel": "Days",
         "languageLabel": "Language", "guildEmblem": "Emblem"}],
        "children": [guild_emblem([-300, 100, 0]), plain_label("Name", [0, 150, 0], 500, 30),
                     *line("Members", 80, "ID_Text_GuildView_Members"), *line("Rating", 40, "ID_Text_GuildView_Rating"),
                     *line("Days", 0, "ID_Text_GuildView_Days"), *line("Language", -40, "ID_Text_GuildView_Language"),
                     {"name": "Buttons", "position": [0, -180, 0], "components": [
                         {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": 260, "cellHeight": 50}],
                      "children": [text_button("Leave", [0, 0, 0], 220, "ID_Text_GuildView_Leave"),
                                   text_button("Edit", [260, 0, 0], 220, "ID_Text_GuildView_Edit")]}]}


def guild_soon_tab(name):
    # Tasks, rating, members and chat come with the guild tournaments and chat.
    return {"name": name, "active": False,
            "children": [label("Soon", [0, 0, 0], 600, 26, "", "ID_Text_GuildView_Soon", depth=12)]}


def guild_window_template():
    """The window: five tab buttons in a grid under a selector, the six tabs (the entry tab last), the join list
    and the create tab beside them, the help button and its overlay."""
    close = button(sprite("Close", [440, 280, 0], "Common", "button_close", 48, 48, 3), 48, 48)
    close["components"].append({"type": "ButtonAnimation"})
    buttons = []
    for i, text_id in enumerate(GUILD_BUTTON_TEXTS):
        node = button(sprite(str(i), [-360 + 180 * i, 205, 0], "Common", "button_green", 170, 50, 8), 170, 50)
        node["children"] = [label("Label", [0, 0, 0], 150, 20, "", text_id, depth=9)]
        buttons.append(node)
    tabs = [guild_soon_tab(n) for n in GUILD_TABS[:3]] + [guild_card_tab(), guild_soon_tab("Chat"),
                                                          guild_entry_tab(), guild_join_tab(), guild_create_tab()]
    # The view moves the selector onto the button; its bar hangs under the button.
    selector = {"name": "Selector", "position": [180, 205, 0],
                "children": [sprite("Bar", [0, -32, 0], "Common", "bar_fill", 150, 8, 9)]}
    body = {"name": "Body", "components": [{"type": "UIWidget", "width": 900, "height": 580, "depth": 1}],
            "children": [label("Title", [0, 262, 0], 420, 30, "", "ID_Text_Guild", depth=2), close,
                         guild_help_button(),
                         {"name": "Buttons", "position": [0, 0, 0], "children": buttons}, selector,
                         {"name": "Tabs", "children": tabs}]}
    view = {"type": "GuildView", "back": "Back", "mainWindow": "Body", "closeButton": "Body/Close",
            "tabs": ["Body/Tabs/" + n for n in GUILD_TABS], "buttons": ["Body/Buttons/%d" % i for i in range(5)],
            "selector": "Body/Selector", "joinTab": "Body/Tabs/Join", "guildsTutorial": "GuildHelp"}
    return {"name": "GuildWindow", "layer": 5, "components": [{"type": "UIPanel", "depth": 20}, view],
            "children": [sprite("Back", [0, 0, 0], "Common", "window_back", 940, 620, 0, {"spriteType": "Sliced"}),
                         body, guild_help()]}


def guild_window():
    path = os.path.join(ROOT, "GUI", "Guild", "GuildWindow.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(guild_window_template(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    texts_block.write_block("Guild window", "make_social.py", GUILD_WINDOW_TEXTS, "ID_Style_Default")


if __name__ == "__main__":
    main()
