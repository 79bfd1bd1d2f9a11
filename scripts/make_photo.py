#!/usr/bin/env python3
"""Writes the photo maker's content: the photo window "GUI/HO/MakePhotoWindow" (the picture, a white flash twice
the screen's size, the share and close buttons, and the flash's and the picture's animation times), the complete
window's two screenshot templates "Screenshot/ScreenshotMaker" (the scene, drawn by the scene layer's cameras)
and "Screenshot/AdditionalInfoScreenshotMaker" (a banner with the location's name and stars, drawn by its own
camera on the "Screenshot" render layer, which no screen camera draws), the player-name window
"GUI/PlayerName/PlayerNameWindow" (caption, name field, OK and cancel), the photo's sound in the "Effects"
group, and their texts in English and Chinese. The sound itself comes from scripts/make_audio.py. Standard
library only. Run from anywhere: scripts/make_photo.py (then commit what it wrote)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_preview_window as pw  # noqa: E402
import texts_block  # noqa: E402

node, label, sprite, widget, text_node, button = pw.node, pw.label, pw.sprite, pw.widget, pw.text_node, pw.button

SCREENSHOT_LAYER = 10
STARS = 5

TEXTS = [
    ("ID_Text_Photo_Share", "Share", "分享"),
    ("ID_Text_Photo_Close", "Close", "关闭"),
    ("ID_Text_PlayerName_Title", "Your name", "你的名字"),
    ("ID_Text_PlayerName_Ok", "OK", "确定"),
    ("ID_Text_PlayerName_Cancel", "Cancel", "取消"),
    ("ID_Text_PlayerName_AlreadyExists", "This name is already taken. Please choose another one.",
     "这个名字已被使用，请换一个。"),
    ("ID_Text_PlayerName_Error", "The name could not be changed. Please try again later.", "名字未能修改，请稍后再试。"),
]


def photo_window():
    body = [
        node("Back", [sprite("Common", "window_back", 1080, 720, 0, spriteType="Sliced")]),
        # The picture's size is set from the photo when it is shown.
        node("Photo", [{"type": "UITexture", "width": 960, "height": 540, "depth": 2}], position=(0, 40), active=False),
        button("Share", 220, 64, 3, "ID_Text_Photo_Share", (-130, -290)),
        button("Close", 220, 64, 3, "ID_Text_Photo_Close", (130, -290)),
    ]
    return node("MakePhotoWindow", [{"type": "UIPanel", "depth": 40}, {
        "type": "MakePhotoView", "back": "Body/Back", "mainWindow": "Body", "closeButton": "Body/Close",
        "photo": "Body/Photo", "flash": "Flash", "shareButton": "Body/Share", "flashSeconds": 0.4,
        "appearSeconds": 0.5, "OpenSound": ""}], [
        node("Body", [widget(1080, 720, 0)], body),
        node("Flash", [sprite("Common", "white", 8, 8, 60)]),
    ])


def scene_maker():
    return {"name": "ScreenshotMaker", "components": [{"type": "ScreenshotMaker", "sceneLayerCameras": True}]}


def info_maker():
    stars = []
    for i in range(STARS):
        x = (i - (STARS - 1) / 2) * 50
        stars.append(node("Star%d" % (i + 1), [sprite("Preview", "star_empty", 44, 44, 3)], [
            node("Full", [sprite("Preview", "star_full", 44, 44, 4)], active=False)], position=(x, -36)))
    banner = node("Banner", [sprite("Common", "hud_back", 620, 150, 1, spriteType="Sliced", color="#FFFFFFE0")], [
        node("Name", [label(580, 56, 2, 40)], position=(0, 30)),
    ] + stars, position=(0, -420))
    return {"name": "AdditionalInfoScreenshotMaker", "layer": SCREENSHOT_LAYER, "components": [
        {"type": "UIRoot", "scalingStyle": "Constrained", "manualWidth": 768, "manualHeight": 1024,
         "fitWidth": False, "fitHeight": True},
        {"type": "UIPanel", "depth": 0},
        {"type": "ScreenshotMaker", "overlay": True},
        {"type": "ScreenShotInfoForHO", "locationName": "Banner/Name",
         "fullStars": ["Banner/Star%d/Full" % (i + 1) for i in range(STARS)]},
    ], "children": [
        {"name": "Camera", "layer": SCREENSHOT_LAYER, "components": [
            {"type": "Camera", "enabled": False, "orthographic": True, "orthographicSize": 512,
             "nearClipPlane": -10, "farClipPlane": 10, "clearFlags": 3,
             "cullingMask": 1 << SCREENSHOT_LAYER}]},
        banner,
    ]}


def player_name_window():
    body = [
        node("Back", [sprite("Common", "window_back", 600, 340, 0, spriteType="Sliced")]),
        text_node("Title", "ID_Text_PlayerName_Title", 520, 48, 2, 34, (0, 110)),
        node("Input", [sprite("Common", "white", 440, 60, 2), {"type": "UIInput", "label": "Label",
                                                              "characterLimit": 25},
                       {"type": "BoxCollider", "size": [440, 60, 1]}], [
            node("Label", [label(420, 52, 3, 32, color="#2B1A0CFF", outlineStyle="None")]),
        ], position=(0, 20)),
        button("Cancel", 200, 64, 3, "ID_Text_PlayerName_Cancel", (-120, -100)),
        button("OK", 200, 64, 3, "ID_Text_PlayerName_Ok", (120, -100)),
    ]
    return node("PlayerNameWindow", [{"type": "UIPanel", "depth": 30}, {
        "type": "PlayerNameViewController", "back": "Body/Back", "mainWindow": "Body", "PlayerName": "Body/Title",
        "Input": "Body/Input", "OKButton": "Body/OK", "cancelButton": "Body/Cancel"}], [
        node("Body", [widget(600, 340, 0)], body),
    ])


def audio_manager():
    path = os.path.join(pw.ROOT, "CoreManagers", "AudioManager.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    group = next(g for g in data["components"][0]["soundGroups"] if g["name"] == "Effects")
    if not any(s["name"] == "make_photo" for s in group["sounds"]):
        group["sounds"].append({"name": "make_photo", "soundType": 1, "path": "Audio/make_photo"})
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    audio_manager()
    pw.write_json("GUI/HO/MakePhotoWindow.json", pw.window(photo_window()))
    pw.write_json("Screenshot/ScreenshotMaker.json", scene_maker())
    pw.write_json("Screenshot/AdditionalInfoScreenshotMaker.json", info_maker())
    pw.write_json("GUI/PlayerName/PlayerNameWindow.json", pw.window(player_name_window()))
    texts_block.write_block("Photo and player name", "make_photo.py", TEXTS, "ID_Style_Size22")


if __name__ == "__main__":
    main()
