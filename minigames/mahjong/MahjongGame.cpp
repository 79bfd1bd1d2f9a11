#include "MahjongGame.h"

#include <algorithm>
#include <cmath>

#include "MahjongController.h"
#include "MahjongDeal.h"
#include "MahjongGameActivator.h"
#include "MahjongMainPanel.h"
#include "MahjongScoreLayer.h"
#include "TileVision.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho/modes/NightAddition.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/MahjongSettingsModel.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "scene/CameraZoomer.h"

namespace {

constexpr int SeedRange = 999999;  // a loaded layout's seed is drawn from 0 up to this

void LogError(const std::string& text) { engine::Debug::LogError("Mahjong: " + text); }

}  // namespace

// ---- construction

std::shared_ptr<MahjongGame> MahjongGame::Create(MahjongGameActivator* activator) {
    auto game = std::make_shared<MahjongGame>(activator);
    UniversalController::Instance()->Game = game;
    return game;
}

MahjongGame::MahjongGame(MahjongGameActivator* a) : activator(a) {
    if (a) {
        mahjongTileTemplate = a->mahjongTileTemplate;
        book = a->book;
    }
}

MahjongGame::~MahjongGame() = default;

void MahjongGame::Start() {
    auto* controller = MahjongController::Instance();
    mahjongInfo = controller ? controller->Info() : std::make_shared<MahjongInfo>();
    if (!CreateNewGame(mahjongInfo)) return;
    MiniGame::Start();
}

// ---- setup

std::shared_ptr<Layout> MahjongGame::CreateLayout(const std::string& name) {
    auto loaded = Layout::Load(name);
    if (loaded) loaded->randomSeed = Randomizer::GetRandValue(0, SeedRange);
    return loaded;
}

bool MahjongGame::CreateNewGame(const std::shared_ptr<MahjongInfo>& info) {
    if (info) info->TimeControl = MahjongGameSettings::TimeControl::NoTimeControl;
    startLayout = CreateLayout(info ? info->LayoutName : std::string());
    if (!startLayout) {
        LeaveWithoutBoard("the layout \"" + (info ? info->LayoutName : std::string()) + "\" does not load");
        return false;
    }
    CreateNewGame();
    return true;
}

void MahjongGame::CreateNewGame() {
    layout = std::make_shared<Layout>(*startLayout);
    const auto location = CurrentLocation();
    timeAmount = (location ? location->GetTimeForCurrentLevel() : 0.f) * static_cast<float>(startLayout->tiles.size());
    auto* controller = MahjongController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings) LogError("no node " + MahjongSettingsModel::Path + "; matches give no bonus");
    SetScoreLayer(std::make_shared<MahjongScoreLayer>(settings.get(), OnMatchStart, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());
    hintLayer->InitMahjong(this);
    OpenPanel();
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::MahjongGame));
    hintManager->OnHintFinished.Add([link = Link(this)] {
        if (auto* g = link.Get()) g->HintManagerOnHintFinished();
    });
    if (auto* panel = MainPanelViewController.Get()) panel->InitHints();
    CreateBoard(true);
    ReplaceCamera();
}

void MahjongGame::OpenPanel() {
    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (!panel) {
        LogError("the in-game panel MiniGames/Mahjong/MainPanel could not be opened");
        return;
    }
    if (auto* mahjongPanel = panel->gameObject()->GetComponentInChildren<MahjongMainPanel>(true))
        mahjongPanel->PlaceBook(book);
    panel->Show();
}

MahjongMainPanel* MahjongGame::Panel() const {
    auto* panel = MainPanelViewController.Get();
    return panel ? panel->gameObject()->GetComponentInChildren<MahjongMainPanel>(true) : nullptr;
}

// The play cannot start: back to the map, and the energy spent on it is given back.
void MahjongGame::LeaveWithoutBoard(const std::string& reason) {
    LogError(reason + "; back to the map");
    UniversalController::Instance()->ExitToMap(true);
}

// ---- board

void MahjongGame::CreateBoard(bool fill) {
    auto* a = activator.Get();
    const auto tpl = a && engine::Resources::Exists(mahjongTileTemplate)
                         ? engine::Resources::LoadTemplate(mahjongTileTemplate)
                         : nullptr;
    if (!tpl) LogError("no tile template " + mahjongTileTemplate + "; the board is dealt without tile objects");
    for (std::size_t i = 0; tpl && i < layout->tiles.size(); ++i) {
        Tile& tile = *layout->tiles[i];
        engine::Transform* parent = a->LayerTransform(tile.layer);
        if (!parent) parent = a->transform();
        auto* obj = engine::Resources::Instantiate(*tpl, parent);
        auto* view = obj ? obj->GetComponent<TileVision>() : nullptr;
        if (!view) {
            if (obj) engine::GameObject::Destroy(obj);
            LogError("the tile template " + mahjongTileTemplate + " has no TileVision");
            break;
        }
        obj->SetName("Tile(" + std::to_string(i) + ")(" + std::to_string(tile.id) + ") X:" + std::to_string(tile.x) +
                     ", Y: " + std::to_string(tile.y));
        view->Init(tile);
    }
    OnAction.Remove(&TileVision::CheckAndStopHintAnimations);  // once, however often the board is built
    OnAction.Add(&TileVision::CheckAndStopHintAnimations);
    if (fill) {
        dealSeed_ = layout->randomSeed;
        dealt_ = MahjongDeal(*layout).DealAtStart(startLayout.get());
    } else {
        for (const auto& t : layout->tiles) t->SetID(t->id);
    }
    boardBuilt_ = true;
}

void MahjongGame::UpdateReshuffleTiles() {
    if (layout) MahjongDeal(*layout).DealAtReshuffle();
}

// ---- camera

void MahjongGame::ReplaceCamera() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer || !layout || layout->tiles.empty()) return;
    const auto& tiles = layout->tiles;
    const auto [minX, maxX, minY, maxY] = layout->TileBounds();
    int topLayer = 0;
    for (const auto& t : tiles)
        if (t->y == maxY) topLayer = std::max(topLayer, t->layer);

    const float areaH =
        zoomer->contentAreasOrientations.empty() ? 768.f : zoomer->contentAreasOrientations[0].ContentArea.y;
    auto* panel = MainPanelViewController.Get();
    auto* area = panel ? panel->screenArea.Get(panel) : nullptr;
    // Interface units; R is negative when the panel takes the right side.
    const float R = area ? area->rightAnchor.absolute : 0.f;
    const float T = area ? area->topAnchor.absolute : 0.f;
    auto* app = engine::Application::Current();
    const float sw = app ? static_cast<float>(app->device().screenWidth) : 1024.f;
    const float sh = app ? static_cast<float>(app->device().screenHeight) : 768.f;
    float f = areaH > 0 && sh > 0 ? 1.f + R / (areaH * sw / sh) : 1.f;
    f = std::floor(f * sw) / sw;

    const float contentW = static_cast<float>(maxX - minX + 6) * 61.f * 0.5f * f;
    const float contentH = static_cast<float>(maxY - minY + 4) * 75.f * 0.5f;
    for (auto& setting : zoomer->contentAreasOrientations) setting.ContentArea = {contentW, contentH};
    zoomer->SetEnabled(true);
    if (auto* camera = zoomer->gameObject()->GetComponent<engine::Camera>()) camera->SetRect({0, 0, f, 1});

    if (auto* a = activator.Get()) {
        auto p = a->transform()->localPosition();
        p.y += contentH * (areaH > 0 ? T / areaH : 0.f) * 0.5f - static_cast<float>(topLayer) * 75.f * 0.2f * 0.5f;
        a->transform()->SetLocalPosition(p);
    }
}

// ---- play

void MahjongGame::Select(Tile*) { OnAction.Raise(); }

void MahjongGame::WrongSelect(Tile*) { OnAction.Raise(); }

// ---- end

void MahjongGame::ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>&) {
    if (!mahjongInfo || !mahjongInfo->IsMahjongNightMode) return;
    auto night = std::make_shared<NightAddition>();
    night->MakeAddition();  // it puts itself into GameAdditions
}

void MahjongGame::Dispose() {
    MiniGame::Dispose();
    ResetEvents();
    if (auto* panel = MainPanelViewController.Get()) panel->Close();
    MainPanelViewController = nullptr;
    OnAction.Clear();
    OnMatchAnimEnd.Clear();
    OnMatchStart.Clear();
    OnReshuffleEnd.Clear();
    OnWrongClick.Clear();
}
