#!/usr/bin/env python3
"""Writes the developer's mahjong layout editor: the scene "Scenes/Editor" (a camera over four grids of cells,
one per layer, and the preview tile), the cell and tile templates "MiniGames/MahjongLevelEditor/Cell" and
".../Tile" (the mahjong tile's body and shadow from make_mahjong.py's sheet "MahjongTiles") and the window
"GUI/MiniGames/MahjongLevelEditor/MahjongLevelEditor": a strip along the bottom of the screen with a toggle per
layer, a visibility button per layer, the tile count, the save and load fields with their buttons and the reorder
and preview buttons. The window is a developer tool: its labels are plain English, not texts of the tables.
Standard library only. Run from anywhere: scripts/make_level_editor.py (then commit what it wrote)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_mahjong  # noqa: E402
from make_greenhouse import write_json  # noqa: E402

ROOT = make_mahjong.ROOT
LAYERS = 4
FOLDER = "MiniGames/MahjongLevelEditor"
WINDOW = "GUI/MiniGames/MahjongLevelEditor/MahjongLevelEditor"
CELL_W, CELL_H = 30.5, 37.5  # a tile covers two by two cells


def scene():
    # The grids span x -628..564 and y -319..314 with the layers' shift; the camera leaves the bottom strip
    # to the window.
    return {"name": "Editor", "objects": [
        {"name": "EditorRoot", "components": [{"type": "SceneLayer", "style": "Scene"}], "children": [
            {"name": "EditorCamera", "tag": "MainCamera", "position": [-30, -60, -10], "components": [
                {"type": "Camera", "orthographic": True, "orthographicSize": 400, "clearFlags": 2,
                 "backgroundColor": [0.16, 0.3, 0.2, 1], "cullingMask": 1, "nearClipPlane": 0.3,
                 "farClipPlane": 100}]},
            {"name": "LevelEditor", "components": [
                {"type": "LevelEditor", "TileTemplate": FOLDER + "/Tile",
                 "EditorGrids": ["Grid%d" % k for k in range(LAYERS)], "curGrid": 0, "previewTile": "Preview"}],
             "children": [{"name": "Grid%d" % k, "components": [
                 {"type": "EditorGrid", "EditorCellTemplate": FOLDER + "/Cell"}]} for k in range(LAYERS)] + [
                 {"name": "Preview", "active": False, "components": [
                     dict(make_mahjong.sprite("body"), color=[1, 1, 1, 0.5])]}]}]}]}


def cell_template():
    return {"name": "EditorCell", "components": [
        {"type": "AtlasSlicedSprite", "collection": "MahjongTiles", "spriteName": "body",
         "dimensions": [CELL_W - 3, CELL_H - 3], "color": [1, 1, 1, 0.22]},
        {"type": "BoxCollider", "size": [CELL_W, CELL_H, 0.01]},
        {"type": "InputSink"},
        {"type": "EditorCell"}]}


def tile_template():
    return {"name": "EditorTile", "children": [
        {"name": "Shadow", "position": [4, -4, 0.0004], "components": [make_mahjong.sprite("shadow")]},
        {"name": "Body", "components": [make_mahjong.sprite("body")]}]}


INK = [0.3, 0.17, 0.06, 1]  # the window's text on its light strip


def label(text, width, size=18, depth=3):
    return {"name": "Label", "components": [
        {"type": "UILabel", "width": width, "height": 30, "depth": depth, "fontSize": size, "text": text,
         "color": INK}]}


def box(name, x, y, width, height, sprite="window_back", depth=2):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": sprite, "spriteType": "Sliced", "width": width,
         "height": height, "depth": depth},
        {"type": "BoxCollider", "size": [width, height, 1]}]}


def button(name, x, y, text, width=150):
    b = box(name, x, y, width, 40)
    b["children"] = [label(text, width - 10)]
    return b


def layer_toggle(k):
    t = box("Layer%d" % k, -820 + 110 * k, -405, 100, 40)
    t["components"].append({"type": "UIToggle", "group": 7, "startsActive": k == 0, "activeSprite": "Check"})
    t["children"] = [
        {"name": "Check", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "white", "width": 92,
                                          "height": 6, "depth": 4}], "position": [0, -14, 0]},
        label("Layer %d" % k, 90)]
    return t


def visibility_button(k):
    # The background is a sprite of its own: the button's alpha shows the layer's state.
    return {"name": "Visible%d" % k, "position": [-330 + 110 * k, -405, 0], "components": [
        {"type": "BoxCollider", "size": [100, 40, 1]},
        {"type": "VisibilityButton", "ID": k, "BackGround": "Back"}], "children": [
        {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "window_back",
                                         "spriteType": "Sliced", "width": 100, "height": 40, "depth": 2}]},
        label("Show %d" % k, 90)]}


def text_field(name, x, y, value):
    return {"name": name, "position": [x, y, 0], "components": [
        {"type": "UISprite", "atlas": "Common", "sprite": "white", "width": 220, "height": 40, "depth": 2},
        {"type": "UIInput", "label": "Label", "characterLimit": 64, "value": value},
        {"type": "BoxCollider", "size": [220, 40, 1]}], "children": [
        {"name": "Label", "components": [{"type": "UILabel", "width": 210, "height": 34, "depth": 3,
                                          "fontSize": 20, "text": "", "color": [0.1, 0.1, 0.1, 1]}]}]}


def window():
    controls = [layer_toggle(k) for k in range(LAYERS)] + [visibility_button(k) for k in range(LAYERS)] + [
        {"name": "NumTiles", "position": [220, -405, 0], "components": [
            {"type": "UILabel", "width": 220, "height": 30, "depth": 3, "fontSize": 22, "text": "Num tiles: 0",
             "color": INK}]},
        text_field("SaveInput", -760, -465, ""), button("Save", -570, -465, "Save", 120),
        text_field("LoadInput", -380, -465, ""), button("Load", -190, -465, "Load", 120),
        button("Reorder", 20, -465, "Reorder"), button("Preview", 200, -465, "Test play")]
    return {"name": "MahjongLevelEditor", "layer": 5, "components": [
        {"type": "UIPanel", "depth": 30},
        {"type": "LevelEditorViewController", "InputBlockNeeded": False, "ShowBackground": False,
         "CloseByTapOnBackground": False, "ProcessBackButton": False, "AnimatedShow": False,
         "AnimatedClose": False,
         "ActiveLayoutToggles": ["Body/Layer%d" % k for k in range(LAYERS)],
         "VisibilityButtons": ["Body/Visible%d" % k for k in range(LAYERS)],
         "SaveInput": "Body/SaveInput", "LoadInput": "Body/LoadInput", "NumTilesLabel": "Body/NumTiles",
         "SaveButton": "Body/Save", "LoadButton": "Body/Load", "ReorderButton": "Body/Reorder",
         "PreviewButton": "Body/Preview"}],
        "children": [
            {"name": "Back", "position": [0, -437, 0], "components": [
                {"type": "UISprite", "atlas": "Common", "sprite": "window_back", "spriteType": "Sliced",
                 "width": 1800, "height": 150, "depth": 0},
                # The strip takes the taps that miss its controls, so that no cell under it hears them.
                {"type": "BoxCollider", "size": [1800, 150, 1]}]},
            {"name": "Body", "components": [{"type": "UIWidget", "width": 1800, "height": 150, "depth": 1}],
             "children": controls}]}


def main():
    write_json(os.path.join(ROOT, "Scenes", "Editor.json"), scene())
    write_json(os.path.join(ROOT, FOLDER, "Cell.json"), cell_template())
    write_json(os.path.join(ROOT, FOLDER, "Tile.json"), tile_template())
    write_json(os.path.join(ROOT, WINDOW + ".json"), window())


if __name__ == "__main__":
    main()
