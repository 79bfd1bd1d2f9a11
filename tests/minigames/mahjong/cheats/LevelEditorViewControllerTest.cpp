// The layout editor with its shipped window: the tile count, the layer toggles, the visibility buttons reset
// by a reorder and a load, and the save and load fields.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/startup/InstancesManager.h"
#include "minigames/mahjong/cheats/LevelEditor.h"
#include "minigames/mahjong/cheats/LevelEditorViewController.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "scene/InputSink.h"
#include "support/TestSupport.h"

namespace {

// Unlike a bare editor, this one names the tile template from the resources. The cell template is
// given on Grid0 alone.
const char* kViewControllerEditor = R"({"name": "Editor", "components": [{"type": "LevelEditor",
    "TileTemplate": "MiniGames/MahjongLevelEditor/Tile", "EditorGrids": ["Grid0", "Grid1", "Grid2", "Grid3"],
    "previewTile": "Preview"}],
  "children": [{"name": "Grid0", "components": [{"type": "EditorGrid", "EditorCellTemplate": "MiniGames/MahjongLevelEditor/Cell"}]},
               {"name": "Grid1", "components": [{"type": "EditorGrid"}]},
               {"name": "Grid2", "components": [{"type": "EditorGrid"}]},
               {"name": "Grid3", "components": [{"type": "EditorGrid"}]},
               {"name": "Preview"}]})";

// Runs the editor together with the window it opens itself, so that tests can work the window's
// own controls and read its label.
class LevelEditorWindowTest : public qmtest::AppTest {
protected:
    // The instances are reset before the editor exists, so the window it opens belongs to this
    // test. Two frames pass before the view is read from the editor.
    LevelEditorWindowTest() : savedResources_(engine::Paths::ResourcesPath()) {
        InstancesManager::ResetForTests();
        root_ = engine::Resources::Instantiate(*engine::Resources::ParseTemplate(kViewControllerEditor, "editor"));
        editor = root_->GetComponent<LevelEditor>();
        Frames(2);
        view = editor->levelEditorView.Get();
    }
    // The editor is destroyed before the instances are reset, and the resource path is put back
    // for the tests that follow.
    ~LevelEditorWindowTest() override {
        engine::Paths::SetResourcesPath(savedResources_);
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
        InstancesManager::ResetForTests();
    }
    EditorGrid* Grid(int layer) {
        return root_->transform()->Find("Grid" + std::to_string(layer))->gameObject()->GetComponent<EditorGrid>();
    }
    // A coordinate outside the grid raises nothing and gives no error, so a wrong one shows up
    // only as a tile count that did not change.
    void LeftClick(int x, int y, int layer) {
        for (auto& c : Grid(layer)->EditorCells)
            if (c->x == x && c->y == y) c->GetComponent<InputSink>()->OnDown.Raise(c->gameObject());
    }
    std::string Count() { return view->NumTilesLabel.Get(view)->text(); }

    std::string savedResources_;
    engine::Ref<engine::GameObject> root_;
    LevelEditor* editor = nullptr;
    // Stays null if the editor opened no window, which is why both tests assert it before use.
    LevelEditorViewController* view = nullptr;
};

TEST_F(LevelEditorWindowTest, TheWindowCountsTilesAndPicksTheGridByItsToggles) {
    ASSERT_TRUE(view) << "the editor opens its window";
    ASSERT_EQ(view->ActiveLayoutToggles.size(), 4u);
    ASSERT_EQ(view->VisibilityButtons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(view->ActiveLayoutToggles[i].Get(view)) << i;
        ASSERT_TRUE(view->VisibilityButtons[i].Get(view)) << i;
        // The ID is the layer that the button switches, so it has to equal the button's place in
        // the list.
        EXPECT_EQ(view->VisibilityButtons[i].Get(view)->ID, static_cast<int>(i));
    }
    EXPECT_EQ(Count(), "Num tiles: 0");
    LeftClick(0, 0, 0);
    LeftClick(2, 0, 0);
    EXPECT_EQ(Count(), "Num tiles: 2");
    // Removed through the editor rather than by a click: the label has to follow the layout
    // whichever way it changes.
    ASSERT_TRUE(editor->RemoveTile(2, 0, 0));
    EXPECT_EQ(Count(), "Num tiles: 1");

    // Turning a toggle on makes its index the current grid, which shows the cells of that grid and
    // hides those of grid 0.
    view->ActiveLayoutToggles[2].Get(view)->Set(true);
    EXPECT_EQ(editor->curGrid, 2);
    EXPECT_TRUE(Grid(2)->EditorCells.front()->gameObject()->activeSelf());
    EXPECT_FALSE(Grid(0)->EditorCells.front()->gameObject()->activeSelf());
    view->ActiveLayoutToggles[2].Get(view)->Set(false);
    EXPECT_EQ(editor->curGrid, 0) << "no toggle on: grid 0";
}

// A reorder redraws every tile and shows every layer again, its buttons saying so; a load does the same.
TEST_F(LevelEditorWindowTest, AReorderOrALoadShowsEveryLayerAgain) {
    ASSERT_TRUE(view);
    qmtest::TempDir resources;
    engine::Paths::SetResourcesPath(resources.path());
    LeftClick(0, 0, 0);
    // Added directly on layer 1 while grid 0 stays current. It is the second tile drawn, hence
    // tiles[1] below.
    editor->AddTile(4, 0, 1);
    auto* button = view->VisibilityButtons[1].Get(view);
    button->OnClick();
    ASSERT_FALSE(editor->tiles[1]->activeSelf());
    EXPECT_FLOAT_EQ(button->BackGround.Get(button)->alpha(), 0.3f);
    // The reorder has to undo the hiding in three places: the tile objects, the button's flag and
    // the button's faded background.
    view->Reorder();
    ASSERT_EQ(editor->tiles.size(), 2u);
    for (auto& t : editor->tiles) EXPECT_TRUE(t->activeSelf());
    EXPECT_TRUE(button->visible);
    EXPECT_FLOAT_EQ(button->BackGround.Get(button)->alpha(), 1.f);

    // Hides layer 1 again so that the load further down has something to undo.
    button->OnClick();
    view->SaveInput.Get(view)->SetValue("Window_1");
    view->OnSaveClick();
    EXPECT_TRUE(std::filesystem::exists(resources / "Layouts/Window_1.json"));
    // With the editor emptied, the two tiles counted after the load must come from the saved file.
    editor->Clear();
    view->LoadInput.Get(view)->SetValue("Window_1");
    view->OnLoadClick();
    EXPECT_EQ(editor->NumTiles(), 2);
    EXPECT_EQ(Count(), "Num tiles: 2");
    EXPECT_TRUE(button->visible) << "a load shows every layer";
    EXPECT_FLOAT_EQ(button->BackGround.Get(button)->alpha(), 1.f);
    for (auto& t : editor->tiles) EXPECT_TRUE(t->activeSelf());
}

}  // namespace
