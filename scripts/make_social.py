#!/usr/bin/env python3
"""The demo's friends world: resources/LocalServices/world.json, the local game server's own data (the game never
reads it), merged into the server's state at its first start. Three invented players stand on the server; every
player who makes a new account there is welcomed by them: two are its friends already (one sends a gift, the other
asks for an item) and the third invites it; and the demo's promo code. Also the friends' texts in English and Chinese (the tutorial's friend).
The guild part: three guilds of the demo players, in the world and in tests/fixtures/backend/guilds.json, and
the guild window's texts."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texts_block  # noqa: E402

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


def write_guilds_fixture():
    players = [{"PlayFabId": pid, "DisplayName": name, "DeviceId": "guild-seed-%d" % i}
               for i, (pid, name, *_rest) in enumerate(PLAYERS)]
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


if __name__ == "__main__":
    main()
