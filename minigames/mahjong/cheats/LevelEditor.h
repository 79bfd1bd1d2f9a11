#pragma once
// The developer's mahjong layout editor (developer builds only): one grid of cells per layer; a left click on
// a cell puts a tile there (the cell is the tile's lower-left one), a right click takes away the tile that
// covers it, and the pointer over a free cell shows where a tile would go. Layouts are saved as JSON under
// the resource folder's "Layouts/"; a test play takes the layout into the mahjong scene and back.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "minigames/mahjong/Layout.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIWidget.h"
#include "scene/InputManager.h"

class EditorCell;
class LevelEditorViewController;

class LevelEditor : public SceneBehaviourEx {
public:
    static inline const std::string TempLayoutName = "TempEditorLayout";
    static constexpr float CellWidth = 30.5f, CellHeight = 37.5f;
    static constexpr float LayerShiftX = -11, LayerShiftY = 11;  // the tile views' shift per layer

    std::string TileTemplate;                                            // resource path of a drawn tile
    std::vector<engine::ui::ObjectRef<engine::GameObject>> EditorGrids;  // index = layer; each an EditorGrid
    int curGrid = 0;
    std::shared_ptr<Layout> layout = std::make_shared<Layout>();
    std::vector<engine::Ref<engine::GameObject>> tiles;      // index for index with layout->tiles
    engine::Ref<LevelEditorViewController> levelEditorView;  // the editor window; none without a window manager
    engine::ui::ObjectRef<engine::GameObject> previewTile;

    static LevelEditor* Instance() { return instance_.Get(); }
    // Where a tile (or a cell, `centred` false) of that place sits under its grid.
    static engine::Vector3 TilePosition(int x, int y, int layer, int orderInLayer, bool centred = true);
    // 1 to 64 of letters, digits, _ and -.
    static bool IsEditorName(const std::string& name);

    void ShowGrid(int index);
    void SetActiveLayer(int layer) { ShowGrid(layer); }
    void AddTile(int x, int y, int layer);
    void DrawTile(const Tile& tile);
    void PreviewTile(int x, int y, int layer);
    void UnPreviewTile();
    bool RemoveTile(int x, int y, int layer);
    void EraseTile(std::size_t index);
    void Clear();
    // False (logged) for a name that is not an editor name or a layout that does not read.
    bool Load(const std::string& name);
    void RefreshLayout();
    // The window's tile count.
    void UpdateNumTiles();
    void Reorder();
    // Writes Layouts/<name>.json under the resource folder; false (logged) for a bad name or a failed write.
    bool Save(const std::string& name);
    void SetVisible(int layer, bool visible);
    // The test play: saves TempLayoutName, has the mahjong controller (made through the factory when there is
    // none) play it, and takes the way "Editor_To_Mahjong"; the play's end comes back here. False (logged) for
    // an empty or odd number of tiles, or when the save or the controller fails.
    bool Play();
    int NumTiles() const { return static_cast<int>(layout->tiles.size()); }
    // The file a name is saved to; empty when the name is refused or the path would leave the folder.
    static std::string LayoutFile(const std::string& name);

    static void Describe(engine::Schema<LevelEditor>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    class EditorGrid* Grid(int index);
    void OpenWindow();
    static inline engine::Ref<LevelEditor> instance_;
    // Cells are packed edge to edge: the editor hit-tests with a plain ray, as a sphere would find a neighbour.
    bool raycastSet_ = false;
    InputManager::RaycastModeType savedRaycast_ = InputManager::RaycastModeType::SphereCast;
};

// One layer's cells: 38 x 16, x from -19 to 18, y from -8 to 7.
class EditorGrid : public SceneBehaviourEx {
public:
    static constexpr int Columns = 38, Rows = 16;
    std::string EditorCellTemplate;  // resource path; a bare object when empty
    int layer = 0;
    int width = Columns, height = Rows;
    std::vector<engine::Ref<EditorCell>> EditorCells;

    void Init(int value) { layer = value; }
    void Refresh();
    void Show() { SetCellsActive(true); }
    void Hide() { SetCellsActive(false); }

    static void Describe(engine::Schema<EditorGrid>& s);

private:
    void SetCellsActive(bool active);
};

class EditorCell : public SceneBehaviourEx {
public:
    int x = 0, y = 0, layer = 0, orderInLayer = 0;

    void Init(int cx, int cy, int clayer);
    void OnLeftClick();
    void OnRightClick();
    void OnEnter();
    void OnExit();

    static void Describe(engine::Schema<EditorCell>&) {}
};

// A layer's show or hide switch in the editor window.
class VisibilityButton : public SceneBehaviourEx {
public:
    int ID = 0;  // the layer
    engine::ui::ObjectRef<engine::ui::UIWidget> BackGround;
    bool visible = true;

    void OnClick();
    void SetVisible(bool value);
    float Alpha() const { return visible ? 1.f : 0.3f; }

    static void Describe(engine::Schema<VisibilityButton>& s);
};
