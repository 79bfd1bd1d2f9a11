// The layout editor on its own: the grids' cells, drawing and removing tiles by clicks, the preview, the
// visibility switch, and saving under the resource folder with the name check.
#include "minigames/mahjong/cheats/LevelEditor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/mahjong/MahjongController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "scene/InputSink.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The editor scene that the tests instantiate: the names in EditorGrids and previewTile match
// children of the same object. No grid states its own layer here, yet the first test expects Grid0
// to Grid3 to hold layers 0 to 3, so keep the list in that order.
const char* kEditor = R"({"name": "Editor", "components": [{"type": "LevelEditor",
    "EditorGrids": ["Grid0", "Grid1", "Grid2", "Grid3"], "previewTile": "Preview"}],
  "children": [{"name": "Grid0", "components": [{"type": "EditorGrid"}]},
               {"name": "Grid1", "components": [{"type": "EditorGrid"}]},
               {"name": "Grid2", "components": [{"type": "EditorGrid"}]},
               {"name": "Grid3", "components": [{"type": "EditorGrid"}]},
               {"name": "Preview"}]})";

class LevelEditorTest : public qmtest::AppTest {
protected:
    // The resource path is stored before a test can point it at a temporary folder. One frame then
    // runs, so the grids hold their cells before a test body looks at them.
    LevelEditorTest() : savedResources_(engine::Paths::ResourcesPath()) {
        auto tpl = engine::Resources::ParseTemplate(kEditor, "editor");
        root_ = engine::Resources::Instantiate(*tpl);
        editor = root_->GetComponent<LevelEditor>();
        Frames(1);
    }
    // Puts the resource path back, since it is shared state that outlives the test. The root is
    // destroyed only if the reference still yields an object, because a test may have destroyed it
    // itself.
    ~LevelEditorTest() override {
        engine::Paths::SetResourcesPath(savedResources_);
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
    }
    // Finds the grid by its name in kEditor. The result of Find is used without a check, so the
    // layer must be 0 to 3.
    EditorGrid* Grid(int layer) {
        return root_->transform()->Find("Grid" + std::to_string(layer))->gameObject()->GetComponent<EditorGrid>();
    }
    // Searches the layer by cell coordinates and gives nullptr outside x -19 to 18 or y -8 to 7.
    // The click helpers use the result unchecked, so they need a cell that exists.
    EditorCell* Cell(int x, int y, int layer) {
        for (auto& c : Grid(layer)->EditorCells)
            if (c->x == x && c->y == y) return c.Get();
        return nullptr;
    }
    InputSink* Sink(EditorCell* c) { return c->GetComponent<InputSink>(); }
    // Raises the sink's event directly instead of going through real input. That is why tests can
    // also click cells of a layer whose cells are hidden, such as layer 3 while grid 0 is current.
    void LeftClick(int x, int y, int layer) { Sink(Cell(x, y, layer))->OnDown.Raise(Cell(x, y, layer)->gameObject()); }
    void RightClick(int x, int y, int layer) {
        Sink(Cell(x, y, layer))->OnRDown.Raise(Cell(x, y, layer)->gameObject());
    }
    void Enter(int x, int y, int layer) { Sink(Cell(x, y, layer))->OnEnter.Raise(Cell(x, y, layer)->gameObject()); }
    engine::GameObject* Preview() { return editor->previewTile.Get(editor); }

    std::string savedResources_;
    engine::Ref<engine::GameObject> root_;
    // Borrowed from root_, so it has to be fetched again whenever root_ is replaced, as the Play
    // test does.
    LevelEditor* editor = nullptr;
};

TEST_F(LevelEditorTest, EachGridHasItsCellsAndOnlyTheCurrentOneShows) {
    ASSERT_EQ(LevelEditor::Instance(), editor);
    for (int layer = 0; layer < 4; ++layer) {
        auto* grid = Grid(layer);
        EXPECT_EQ(grid->layer, layer);
        // Columns -19 to 18 make 38 and rows -8 to 7 make 16, so 608 cells a grid. The first cell
        // is the lowest corner and the last the highest.
        ASSERT_EQ(grid->EditorCells.size(), 38u * 16u);
        EXPECT_EQ(grid->EditorCells.front()->x, -19);
        EXPECT_EQ(grid->EditorCells.front()->y, -8);
        EXPECT_EQ(grid->EditorCells.back()->x, 18);
        EXPECT_EQ(grid->EditorCells.back()->y, 7);
        EXPECT_EQ(grid->EditorCells.front()->gameObject()->activeSelf(), layer == 0);
    }
    // Cells are 30.5 wide and 37.5 high, and a layer shifts its cells 11 left and 11 up. Cell (2,
    // 1) on layer 1 is at x 61 - 11 = 50 and y 37.5 + 11 = 48.5.
    const auto p = Cell(2, 1, 1)->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 2 * 30.5f - 11);
    EXPECT_FLOAT_EQ(p.y, 37.5f + 11);
    EXPECT_FLOAT_EQ(p.z, 0);
    editor->SetActiveLayer(2);
    EXPECT_FALSE(Grid(0)->EditorCells.front()->gameObject()->activeSelf());
    EXPECT_TRUE(Grid(2)->EditorCells.front()->gameObject()->activeSelf());
    EXPECT_FALSE(Preview()->activeSelf());
}

TEST_F(LevelEditorTest, ClicksDrawAndRemoveTilesAndACellNearATileTakesNone) {
    LeftClick(0, 0, 0);
    ASSERT_EQ(editor->NumTiles(), 1);
    ASSERT_EQ(editor->tiles.size(), 1u);
    // A tile covers two by two cells and stands at the middle of the four, half a cell from the
    // clicked one: 30.5 / 2 = 15.25 and 37.5 / 2 = 18.75.
    const auto p = editor->tiles[0]->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 15.25f);
    EXPECT_FLOAT_EQ(p.y, 18.75f);
    EXPECT_FLOAT_EQ(p.z, 0);
    // The tile at (0, 0) covers x 0 to 1 and y 0 to 1. A tile drawn at one of these five cells
    // would share at least one cell with it; the one at (-1, -1), for example, would reach (0, 0).
    for (const auto& [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, -1}, {1, -1}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        LeftClick(x, y, 0);
        Enter(x, y, 0);
        EXPECT_EQ(editor->NumTiles(), 1);
        EXPECT_FALSE(Preview()->activeSelf());
    }
    Enter(4, 0, 0);
    EXPECT_TRUE(Preview()->activeSelf()) << "a free cell shows where the tile would go";
    Sink(Cell(4, 0, 0))->OnExit.Raise(Cell(4, 0, 0)->gameObject());
    EXPECT_FALSE(Preview()->activeSelf());

    // Layer 3 is drawn on while layers 1 and 2 are empty, and the count still becomes 4: it
    // follows the highest layer used, not the number of layers with tiles.
    LeftClick(2, 3, 3);
    EXPECT_EQ(editor->layout->layersCount, 4);
    // The layer shift is three times 11, so x is 15.25 + 61 - 33 = 43.25 and y is 18.75 + 112.5 +
    // 33 = 164.25. The depth goes down by one a layer.
    const auto q = editor->tiles[1]->transform()->localPosition();
    EXPECT_FLOAT_EQ(q.x, 15.25f + 2 * 30.5f - 33);
    EXPECT_FLOAT_EQ(q.y, 18.75f + 3 * 37.5f + 33);
    EXPECT_FLOAT_EQ(q.z, -3);

    RightClick(1, 1, 0);  // the upper-right cell of the tile at (0, 0)
    EXPECT_EQ(editor->NumTiles(), 1);
    // With the first tile gone, the layer 3 tile moves to index 0 in the layout's list, and the
    // list of drawn objects shrinks with it.
    EXPECT_EQ(editor->layout->tiles[0]->layer, 3);
    ASSERT_EQ(editor->tiles.size(), 1u);
    // The remaining tile covers x 2 to 3 and y 3 to 4 on layer 3, so a right click at (5, 5)
    // changes nothing.
    RightClick(5, 5, 3);
    EXPECT_EQ(editor->NumTiles(), 1) << "no tile covers that cell";
}

TEST_F(LevelEditorTest, VisibilityHidesALayersTilesAndDimsItsButton) {
    LeftClick(0, 0, 0);
    LeftClick(4, 0, 1);
    // The button is put together by hand because this scene has no editor window. Its ID picks the
    // layer to switch, here layer 1, where the second tile lies.
    auto* obj = engine::GameObject::Create("Button", root_->transform());
    auto* bg = obj->AddComponent<engine::ui::UIWidget>();
    auto* button = obj->AddComponent<VisibilityButton>();
    button->ID = 1;
    button->BackGround.Set(bg);
    button->OnClick();
    EXPECT_FALSE(button->visible);
    EXPECT_FLOAT_EQ(bg->color().a, 0.3f);
    EXPECT_TRUE(editor->tiles[0]->activeSelf());
    EXPECT_FALSE(editor->tiles[1]->activeSelf());
    button->OnClick();
    EXPECT_FLOAT_EQ(bg->color().a, 1.f);
    EXPECT_TRUE(editor->tiles[1]->activeSelf());
}

TEST_F(LevelEditorTest, SavingCentresAndNumbersTheTilesUnderTheLayoutsFolderAndRefusesOtherNames) {
    qmtest::TempDir resources;
    engine::Paths::SetResourcesPath(resources.path());
    // Three tiles side by side, at x 4, 6 and 8, cover the cells 4 to 9 without overlapping.
    for (int x = 4; x <= 8; x += 2) LeftClick(x, 0, 0);
    ASSERT_EQ(editor->NumTiles(), 3);
    ASSERT_TRUE(editor->Save("Small_1"));
    const std::string file = resources / "Layouts/Small_1.json";
    ASSERT_TRUE(fs::exists(file));
    const auto read = Layout::Read(*engine::files::ReadAll(file), file);
    ASSERT_TRUE(read);
    std::vector<int> xs, orders;
    for (const auto& t : read->tiles) {
        xs.push_back(t->x);
        orders.push_back(t->orderInLayer);
    }
    // Both lists are sorted so that the test does not depend on the order in which the file lists
    // the tiles.
    std::sort(xs.begin(), xs.end());
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(xs, (std::vector<int>{-2, 0, 2}));  // 4..9 (the last tile's right half) centred on 0
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(read->name, "Small_1");
    ASSERT_TRUE(editor->Save("Small_1")) << "an existing file is replaced";

    for (const char* bad : {"", "../Saves/game", "a/b", "with space", "dot.json", "\\x"}) {
        SCOPED_TRACE(bad);
        // Cleared for each name, so the message counted below comes from this name and not from an
        // earlier one.
        log_.Clear();
        EXPECT_FALSE(editor->Save(bad));
        EXPECT_FALSE(editor->Load(bad));
        EXPECT_GE(log_.Count("is not a layout name"), 1);
    }
    // The letters themselves are allowed in a name, so it is the length of 65 that gets this one
    // refused.
    EXPECT_FALSE(editor->Save(std::string(65, 'a')));
    log_.Clear();

    // Emptied first, so the three tiles counted after the load can only come from the file.
    editor->Clear();
    EXPECT_EQ(editor->NumTiles(), 0);
    EXPECT_TRUE(editor->tiles.empty());
    ASSERT_TRUE(editor->Load("Small_1"));
    EXPECT_EQ(editor->NumTiles(), 3);
    EXPECT_EQ(editor->tiles.size(), 3u);
}

TEST_F(LevelEditorTest, PlaySavesTheTemporaryLayoutForAControllerMadeWhenMissingAndTheEditorLoadsItBack) {
    qmtest::TempDir resources;
    engine::Paths::SetResourcesPath(resources.path());
    // Without this a controller left from earlier could answer Instance() below, and the test
    // would not show that Play makes one.
    MiniGameControllerFactory::DisposeCurrent();
    // Play is tried with no tile and then with one. The click at the end of the second round hits
    // the tile already at (0, 0) and adds nothing, so the loop ends with a single tile.
    for (int tiles = 0; tiles < 2; ++tiles) {
        EXPECT_FALSE(editor->Play()) << tiles << " tiles cannot be dealt in pairs";
        EXPECT_FALSE(MahjongGame::inEditor);
        EXPECT_FALSE(fs::exists(resources / "Layouts/TempEditorLayout.json"));
        LeftClick(0, 0, 0);
    }
    EXPECT_TRUE(log_.Contains("a test play needs tiles in pairs; the layout has 1"));
    LeftClick(2, 0, 0);
    ASSERT_TRUE(editor->Play());
    EXPECT_TRUE(MahjongGame::inEditor);
    EXPECT_TRUE(fs::exists(resources / "Layouts/TempEditorLayout.json"));
    auto* controller = MahjongController::Instance();
    ASSERT_TRUE(controller) << "made through the factory";
    EXPECT_EQ(controller->Info()->LayoutName, LevelEditor::TempLayoutName);

    // The play's end brings the editor scene back: it shows the played layout.
    engine::GameObject::DestroyImmediate(root_.Get());
    // inEditor is still true here, which sets this fresh editor apart from the fixture's first
    // one: it comes up with the two played tiles without a call to Load.
    auto tpl = engine::Resources::ParseTemplate(kEditor, "editor");
    root_ = engine::Resources::Instantiate(*tpl);
    editor = root_->GetComponent<LevelEditor>();
    Frames(1);
    EXPECT_EQ(editor->NumTiles(), 2);
    EXPECT_EQ(editor->tiles.size(), 2u);
    // The flag is static and the controller outlives the test, so both are reset before another
    // test runs.
    MahjongGame::inEditor = false;
    MiniGameControllerFactory::DisposeCurrent();
}

}  // namespace
