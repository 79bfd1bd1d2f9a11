/*
 * Lets a developer build a mahjong layout by clicking on grids of cells, one grid per layer. A
 * cell's pointer handlers pass its coordinates to the current LevelEditor, which edits the
 * layout's tile list and a second list of the scene objects drawn for those tiles. Adding and
 * removing work on both lists at the same index. A layout is stored under a checked name as JSON,
 * and a test play saves it under a temporary name, hands that name to the mahjong controller and
 * loads it again when the editor scene is next created.
 */
#include "LevelEditor.h"

#include "LevelEditorStarter.h"
#include "LevelEditorViewController.h"

#include <filesystem>
#include <regex>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/mahjong/MahjongController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "scene/InputSink.h"

QM_COMPONENT(LevelEditor, "LevelEditor");
QM_COMPONENT(EditorGrid, "EditorGrid");
QM_COMPONENT(EditorCell, "EditorCell");
QM_COMPONENT(VisibilityButton, "VisibilityButton");

namespace fs = std::filesystem;

// ---- LevelEditor

engine::Vector3 LevelEditor::TilePosition(int x, int y, int layer, int orderInLayer, bool centred) {
    // A tile covers a 2-by-2 block of cells: it is centred on the block, a cell on its own place.
    const float cx = centred ? CellWidth / 2 : 0, cy = centred ? CellHeight / 2 : 0;
    // Upper layers get a smaller z, and a cell lies one unit behind the tiles of its own layer. On
    // layer 2 a tile of order 3 gets 0.003 - 2 = -1.997, while a cell of order 0 gets -2 + 1 = -1,
    // level with an order 0 tile of layer 1.
    return {cx + x * CellWidth + LayerShiftX * layer, cy + y * CellHeight + LayerShiftY * layer,
            orderInLayer * 0.001f - layer + (centred ? 0.f : 1.f)};
}

bool LevelEditor::IsEditorName(const std::string& name) {
    // Static, so the pattern is compiled on the first call only. regex_match needs the whole
    // string to fit, so an empty name, a dot or a slash anywhere is refused.
    static const std::regex pattern("[A-Za-z0-9_-]{1,64}");
    return std::regex_match(name, pattern);
}

// The full path of a layout's file, or an empty string when the name is refused. The reason is
// logged here, so a caller only tests for empty.
std::string LevelEditor::LayoutFile(const std::string& name) {
    if (!IsEditorName(name)) {
        engine::Debug::LogError("LevelEditor: \"" + name + "\" is not a layout name (1 to 64 of A-Z a-z 0-9 _ -)");
        return {};
    }
    // weakly_canonical also accepts a path whose last parts do not exist yet, as on a first save.
    // Folder and file both go through it, so that the comparison of parents below sees the same
    // form on both sides.
    const fs::path folder = fs::weakly_canonical(fs::path(engine::Paths::ResourcesPath()) / "Layouts");
    const fs::path file = fs::weakly_canonical(folder / (name + ".json"));
    // The pattern already keeps the name to one plain file name; the check keeps the rule in one place.
    if (file.parent_path() != folder) {
        engine::Debug::LogError("LevelEditor: " + file.string() + " is outside " + folder.string());
        return {};
    }
    return file.string();
}

void LevelEditor::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance_ = this;
    for (int i = 0; i < static_cast<int>(EditorGrids.size()); ++i) {
        if (auto* grid = Grid(i)) {
            // Init goes before Refresh, because Refresh hands the grid's layer on to the cells it
            // makes. Refresh ends by hiding the grid, so the ShowGrid after the loop decides which
            // one is seen.
            grid->Init(i);
            grid->Refresh();
        }
    }
    ShowGrid(curGrid);
    // Adding, removing, previewing and Clear use the layout without a null check, so an empty one
    // must be in place before the first click and before the Load below.
    layout = std::make_shared<Layout>();
    if (auto* input = InstancesManager::InputManager()) {
        // The former mode is kept for OnDestroyed; raycastSet_ records that there is one to put
        // back.
        savedRaycast_ = input->RaycastMode();
        input->SetRaycastMode(InputManager::RaycastModeType::RayCast);
        raycastSet_ = true;
    }
    OpenWindow();
    UpdateNumTiles();
    UnPreviewTile();
    // Back from a test play: the layout that was played.
    if (MahjongGame::inEditor && Load(TempLayoutName))
        engine::Debug::Log("LevelEditor: back from the test play with " + std::to_string(NumTiles()) + " tiles");
}

void LevelEditor::OpenWindow() {
    auto* windows = InstancesManager::WindowsManager();
    // Without a windows manager, a window or a view of the right type, the result ends up null and
    // levelEditorView stays unset, which its users check for.
    auto ref = windows ? windows->CreateWindow(std::make_shared<LevelEditorStarter>()) : nullptr;
    auto* view = ref ? dynamic_cast<LevelEditorViewController*>(ref->View()) : nullptr;
    if (!view) {
        engine::Debug::LogError("LevelEditor: the window " + LevelEditorStarter::Group + "/" +
                                LevelEditorStarter::Name + " could not be made; the grid works without it");
        return;
    }
    levelEditorView = view;
    view->Show();
}

void LevelEditor::UpdateNumTiles() {
    if (auto* view = levelEditorView.Get()) view->UpdateNumTiles(NumTiles());
}

void LevelEditor::OnDestroyed() {
    if (raycastSet_)
        if (auto* input = InstancesManager::InputManager()) input->SetRaycastMode(savedRaycast_);
    // Only the registered editor clears the pointer; if another one has already taken its place,
    // that registration stays.
    if (instance_.Get() == this) instance_.Reset();
    SceneBehaviourEx::OnDestroyed();
}

// Null for an index outside the list, an empty reference or an object without an EditorGrid.
// Callers take null as "no grid for this layer" and carry on.
EditorGrid* LevelEditor::Grid(int index) {
    if (index < 0 || index >= static_cast<int>(EditorGrids.size())) return nullptr;
    auto* obj = EditorGrids[static_cast<std::size_t>(index)].Get(this);
    return obj ? obj->GetComponent<EditorGrid>() : nullptr;
}

// An index without a grid hides the old grid and shows none, but is still remembered as the
// current one.
void LevelEditor::ShowGrid(int index) {
    if (auto* old = Grid(curGrid)) old->Hide();
    curGrid = index;
    if (auto* grid = Grid(curGrid)) grid->Show();
}

// Does nothing when the layout says the place is taken. The tile goes to the end of the layout's
// list and DrawTile puts its object at the end of the other, so both get the same index.
void LevelEditor::AddTile(int x, int y, int layer) {
    if (!layout->IsFreeCell(x, y, layer)) return;
    auto tile = std::make_shared<Tile>(x, y, layer);
    tile->orderInLayer = 0;
    layout->tiles.push_back(tile);
    // Layers count from 0, so a tile on layer 2 raises a count of 1 to 3, while one on layer 0
    // leaves it alone.
    layout->layersCount = std::max(layout->layersCount, layer + 1);
    DrawTile(*tile);
}

// Appends one object for the tile and does not look for an earlier one, so drawing a tile twice
// would leave two objects.
void LevelEditor::DrawTile(const Tile& tile) {
    auto* grid = Grid(tile.layer);
    const auto tpl = !TileTemplate.empty() && engine::Resources::Exists(TileTemplate)
                         ? engine::Resources::LoadTemplate(TileTemplate)
                         : nullptr;
    engine::Transform* parent = grid ? grid->transform() : transform();
    engine::GameObject* obj = tpl ? engine::Resources::Instantiate(*tpl, parent) : nullptr;
    // Without a usable template a bare object stands in, so that the object list still gains its
    // entry and the indices stay in step.
    if (!obj) obj = engine::GameObject::Create("Tile", parent);
    obj->transform()->SetLocalPosition(TilePosition(tile.x, tile.y, tile.layer, tile.orderInLayer));
    obj->SetActive(true);
    tiles.emplace_back(obj);
    UpdateNumTiles();
}

void LevelEditor::PreviewTile(int x, int y, int layer) {
    auto* preview = previewTile.Get(this);
    if (!preview || !layout->IsFreeCell(x, y, layer)) return;
    auto p = TilePosition(x, y, layer, 0);
    p.z = static_cast<float>(-layer);
    // The parent is set before the local position, which is measured from the grid of that layer.
    if (auto* grid = Grid(layer)) preview->transform()->SetParent(grid->transform(), false);
    preview->transform()->SetLocalPosition(p);
    preview->SetActive(true);
}

void LevelEditor::UnPreviewTile() {
    if (auto* preview = previewTile.Get(this)) preview->SetActive(false);
}

// Matches only the tile's own x, y and layer, not the other cells it covers; the result tells the
// caller whether to try another place.
bool LevelEditor::RemoveTile(int x, int y, int layer) {
    for (std::size_t i = 0; i < layout->tiles.size(); ++i) {
        const auto& t = layout->tiles[i];
        if (t->x != x || t->y != y || t->layer != layer) continue;
        // The reference t points into this vector and must not be used after the erase. The object
        // at the same index goes next, so later entries of both lists move down together.
        layout->tiles.erase(layout->tiles.begin() + static_cast<std::ptrdiff_t>(i));
        EraseTile(i);
        return true;
    }
    return false;
}

void LevelEditor::EraseTile(std::size_t index) {
    if (index >= tiles.size()) return;
    // The object may already be gone; its entry is erased all the same, otherwise the tiles after
    // it would be paired with the wrong objects.
    if (auto* obj = tiles[index].Get()) engine::GameObject::Destroy(obj);
    tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(index));
    UpdateNumTiles();
}

void LevelEditor::Clear() {
    layout->tiles.clear();
    layout->layersCount = 0;
    for (auto& t : tiles)
        if (auto* obj = t.Get()) engine::GameObject::Destroy(obj);
    tiles.clear();
    UpdateNumTiles();
}

bool LevelEditor::Load(const std::string& name) {
    if (!IsEditorName(name)) {
        engine::Debug::LogError("LevelEditor: \"" + name + "\" is not a layout name; nothing loaded");
        return false;
    }
    auto loaded = Layout::Load(name);  // logged when it does not read
    if (!loaded) return false;
    // Clear runs only after a successful read, so a failed load leaves the current work as it was.
    // It must also run before the assignment: it empties whatever layout points to, and afterwards
    // that would be the one just loaded.
    Clear();
    layout = loaded;
    RefreshLayout();
    engine::Debug::Log("LevelEditor: loaded " + name + " with " + std::to_string(NumTiles()) + " tiles");
    return true;
}

// Draws on top of what is there, so the object list must be emptied first, as Load and Reorder do.
void LevelEditor::RefreshLayout() {
    for (const auto& t : layout->tiles) DrawTile(*t);
    if (auto* view = levelEditorView.Get()) view->Refresh();
    UpdateNumTiles();
}

// Cooks the layout and redraws it in full, so that objects and tiles share the same order and
// positions again.
void LevelEditor::Reorder() {
    for (auto& t : tiles)
        if (auto* obj = t.Get()) engine::GameObject::Destroy(obj);
    tiles.clear();
    layout->Cook();
    RefreshLayout();
    engine::Debug::Log("LevelEditor: reordered " + std::to_string(NumTiles()) + " tiles");
}

bool LevelEditor::Save(const std::string& name) {
    const std::string path = LayoutFile(name);
    if (path.empty()) return false;
    layout->name = name;
    layout->Centralize();
    layout->Cook();
    std::string error;
    // The steps run in order and stop at the first failure: nothing is written if the folder
    // cannot be made, and error holds the message of the step that failed.
    if (!engine::files::CreateDirectories(fs::path(path).parent_path().string(), &error) ||
        !engine::files::WriteAtomic(path, layout->Write(), &error)) {
        engine::Debug::LogError("Failed to serialize to " + path + ": " + error);
        return false;
    }
    engine::Debug::Log("LevelEditor: saved " + std::to_string(NumTiles()) + " tiles to " + path);
    return true;
}

void LevelEditor::SetVisible(int layer, bool visible) {
    // Bounded by both lengths, so that neither list is read past its end.
    for (std::size_t i = 0; i < tiles.size() && i < layout->tiles.size(); ++i)
        if (layout->tiles[i]->layer == layer)
            if (auto* obj = tiles[i].Get()) obj->SetActive(visible);
}

bool LevelEditor::Play() {
    // Tiles are dealt in pairs: an empty or odd layout could never be cleared.
    if (NumTiles() == 0 || NumTiles() % 2 != 0) {
        engine::Debug::LogError("LevelEditor: a test play needs tiles in pairs; the layout has " +
                                std::to_string(NumTiles()));
        return false;
    }
    // The game gets only a layout name, so the layout has to be on disk first. A failed save
    // returns before the controller or inEditor is touched.
    if (!Save(TempLayoutName)) return false;
    auto* controller = MahjongController::Instance();
    // Entered straight from the developer's start there is no mahjong controller yet.
    if (!controller)
        controller = dynamic_cast<MahjongController*>(MiniGameControllerFactory::Create(MiniGameType::Mahjong).get());
    if (!controller) {
        engine::Debug::LogError("LevelEditor: no mahjong controller for the test play");
        return false;
    }
    controller->Info()->LayoutName = TempLayoutName;
    // OnCreate reads this flag to load the played layout again when the editor comes back.
    MahjongGame::inEditor = true;
    engine::Debug::Log("LevelEditor: test play of " + TempLayoutName + " with " + std::to_string(NumTiles()) +
                       " tiles");
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoByWay("Editor_To_Mahjong");
    return true;
}

// ---- EditorGrid

void EditorGrid::Refresh() {
    // The old cells go first, so that a repeated call does not leave two sets on the grid.
    for (auto& c : EditorCells)
        if (auto* cell = c.Get()) engine::GameObject::Destroy(cell->gameObject());
    EditorCells.clear();
    const auto tpl = !EditorCellTemplate.empty() && engine::Resources::Exists(EditorCellTemplate)
                         ? engine::Resources::LoadTemplate(EditorCellTemplate)
                         : nullptr;
    for (int i = 0; i < width; ++i) {
        // Cells are spread around the origin: with a width and height of 10, both x and y run from
        // -5 to 4.
        for (int j = -height / 2; j < height / 2; ++j) {
            engine::GameObject* obj = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
            if (!obj) obj = engine::GameObject::Create("Cell", transform());
            // The sink must be on the object before the cell's Init, which subscribes only if it
            // finds one.
            if (!obj->GetComponent<InputSink>()) obj->AddComponent<InputSink>();
            auto* cell = obj->GetComponent<EditorCell>();
            if (!cell) cell = obj->AddComponent<EditorCell>();
            cell->Init(i - width / 2, j, layer);
            EditorCells.emplace_back(cell);
        }
    }
    Hide();
}

void EditorGrid::SetCellsActive(bool active) {
    for (auto& c : EditorCells)
        if (auto* cell = c.Get()) cell->gameObject()->SetActive(active);
}

// ---- EditorCell

void EditorCell::Init(int cx, int cy, int clayer) {
    x = cx;
    y = cy;
    layer = clayer;
    transform()->SetLocalPosition(LevelEditor::TilePosition(x, y, layer, orderInLayer, false));
    // Every call adds four more handlers, so Init is meant to run once per cell; Refresh runs it
    // on newly made objects. A second run would handle one click twice.
    if (auto* sink = GetComponent<InputSink>()) {
        sink->OnDown.Add([this](engine::GameObject*) { OnLeftClick(); });
        sink->OnRDown.Add([this](engine::GameObject*) { OnRightClick(); });
        sink->OnEnter.Add([this](engine::GameObject*) { OnEnter(); });
        sink->OnExit.Add([this](engine::GameObject*) { OnExit(); });
    }
}

// The clicked cell becomes the lower-left one of the new tile: a click on (3, 2) covers x 3 to 4
// and y 2 to 3.
void EditorCell::OnLeftClick() {
    if (auto* editor = LevelEditor::Instance()) editor->AddTile(x, y, layer);
}

void EditorCell::OnRightClick() {
    auto* editor = LevelEditor::Instance();
    // The tries below stop at the first hit, so a click removes one tile at most. For a tile at
    // (3, 2), a click on its upper-right cell (4, 3) finds it on the third try, (4 - 1, 3 - 1).
    if (!editor) return;
    // The cell is one of the four of a tile: its lower-left one, or to the right of it, above it, or both.
    (void)(editor->RemoveTile(x, y, layer) || editor->RemoveTile(x - 1, y, layer) ||
           editor->RemoveTile(x - 1, y - 1, layer) || editor->RemoveTile(x, y - 1, layer));
}

void EditorCell::OnEnter() {
    if (auto* editor = LevelEditor::Instance()) editor->PreviewTile(x, y, layer);
}

void EditorCell::OnExit() {
    if (auto* editor = LevelEditor::Instance()) editor->UnPreviewTile();
}

// ---- VisibilityButton

void VisibilityButton::OnClick() {
    visible = !visible;
    // ID serves as the layer number whose tile objects are switched; the SetVisible after it only
    // updates the button's own look.
    if (auto* editor = LevelEditor::Instance()) editor->SetVisible(ID, visible);
    SetVisible(visible);
}

void VisibilityButton::SetVisible(bool value) {
    visible = value;
    if (auto* bg = BackGround.Get(this)) {
        // The colour is read back and only its alpha replaced, so the background keeps its tint.
        auto c = bg->color();
        c.a = Alpha();
        bg->SetColor(c);
    }
}

void LevelEditor::Describe(engine::Schema<LevelEditor>& s) {
    s.Field("TileTemplate", &LevelEditor::TileTemplate)
        .Field("EditorGrids", &LevelEditor::EditorGrids)
        .Field("curGrid", &LevelEditor::curGrid)
        .Field("previewTile", &LevelEditor::previewTile);
}

// Only the template and the layer are described; width and height are not part of the schema.
void EditorGrid::Describe(engine::Schema<EditorGrid>& s) {
    s.Field("EditorCellTemplate", &EditorGrid::EditorCellTemplate).Field("layer", &EditorGrid::layer);
}

void VisibilityButton::Describe(engine::Schema<VisibilityButton>& s) {
    s.Field("ID", &VisibilityButton::ID).Field("BackGround", &VisibilityButton::BackGround);
}
