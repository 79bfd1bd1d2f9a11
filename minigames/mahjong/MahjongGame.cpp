/*
 * Runs one play of mahjong, from loading the layout to the win or the reshuffle. Two layouts are
 * kept: startLayout stays whole, while layout is its copy and loses tiles as they are matched. A
 * tap goes through Select to Match, which takes two tiles off the board at once and lets their
 * views animate; OnMatchEnd then decides between winning, playing on, removing a lone tile and
 * reshuffling. A reshuffle is a row of delayed calls, and inReshuffle shuts out taps until the
 * last of them has run.
 */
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
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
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
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"
#include "scene/CameraZoomer.h"

namespace {

constexpr int SeedRange = 999999;  // a loaded layout's seed is drawn from 0 up to this

void MahjongGameLogError(const std::string& text) { engine::Debug::LogError("Mahjong: " + text); }

}  // namespace

// ---- construction

std::shared_ptr<MahjongGame> MahjongGame::Create(MahjongGameActivator* activator) {
    auto game = std::make_shared<MahjongGame>(activator);
    // The registration needs the shared pointer, which does not exist yet inside the constructor.
    UniversalController::Instance()->Game = game;
    return game;
}

// Without an activator the template name is not filled in, and CreateBoard deals the tiles without
// objects.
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
    // On false LeaveWithoutBoard has already asked for the exit to the map, so the base class must
    // not start the play.
    if (!CreateNewGame(mahjongInfo)) return;
    MiniGame::Start();
}

// ---- setup

std::shared_ptr<Layout> MahjongGame::CreateLayout(const std::string& name) {
    auto loaded = Layout::Load(name);
    // Replaces the seed that came with the layout, so the same layout can be dealt differently in
    // each play.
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
    // Needs startLayout. The play works on a copy because matching removes tiles, while the
    // controller's pair count and the time below use the full set.
    layout = std::make_shared<Layout>(*startLayout);
    const auto location = CurrentLocation();
    // The location's time is per tile: 2.5 for each of 144 tiles gives 360. Without a location the
    // amount is 0.
    timeAmount = (location ? location->GetTimeForCurrentLevel() : 0.f) * static_cast<float>(startLayout->tiles.size());
    auto* controller = MahjongController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings) MahjongGameLogError("no node " + MahjongSettingsModel::Path + "; matches give no bonus");
    SetScoreLayer(std::make_shared<MahjongScoreLayer>(settings.get(), OnMatchStart, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());
    hintLayer->InitMahjong(this);
    OpenPanel();
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::MahjongGame));
    // The handler holds a Link and not a bare pointer, so it does nothing once the link no longer
    // gives a game.
    hintManager->OnHintFinished.Add([link = Link(this)] {
        if (auto* g = link.Get()) g->HintManagerOnHintFinished();
    });
    if (auto* panel = MainPanelViewController.Get()) panel->InitHints();
    CreateBoard(true);
    // Comes last because it reads the anchors of the opened panel and the tiles of the new layout.
    ReplaceCamera();
}

// A panel that does not open is logged but does not end the play: MainPanelViewController is then
// null, and ReplaceCamera counts its margins as 0.
void MahjongGame::OpenPanel() {
    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (!panel) {
        MahjongGameLogError("the in-game panel MiniGames/Mahjong/MainPanel could not be opened");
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
    MahjongGameLogError(reason + "; back to the map");
    UniversalController::Instance()->ExitToMap(true);
}

// ---- board

void MahjongGame::CreateBoard(bool fill) {
    // Tile objects are made before the pictures are set. With `fill` the pictures come from a new
    // deal; without it the ids already in the layout are shown as they stand, which is how
    // PlayBoard keeps a given board unchanged.
    auto* a = activator.Get();
    const auto tpl = a && engine::Resources::Exists(mahjongTileTemplate)
                         ? engine::Resources::LoadTemplate(mahjongTileTemplate)
                         : nullptr;
    if (!tpl)
        MahjongGameLogError("no tile template " + mahjongTileTemplate + "; the board is dealt without tile objects");
    for (std::size_t i = 0; tpl && i < layout->tiles.size(); ++i) {
        Tile& tile = *layout->tiles[i];
        // A layer that has no transform of its own gets its tiles placed directly under the
        // activator.
        engine::Transform* parent = a->LayerTransform(tile.layer);
        if (!parent) parent = a->transform();
        auto* obj = engine::Resources::Instantiate(*tpl, parent);
        auto* view = obj ? obj->GetComponent<TileVision>() : nullptr;
        // All tiles share one template, so a missing view would repeat for each of them and the
        // loop stops at the first. The play goes on with tiles whose Vision() may be null, which
        // is why later code tests it.
        if (!view) {
            if (obj) engine::GameObject::Destroy(obj);
            MahjongGameLogError("the tile template " + mahjongTileTemplate + " has no TileVision");
            break;
        }
        obj->SetName("Tile(" + std::to_string(i) + ")(" + std::to_string(tile.id) + ") X:" + std::to_string(tile.x) +
                     ", Y: " + std::to_string(tile.y));
        view->Init(tile);
    }
    // A game left during a removal would keep the counter raised and the next game could never end one.
    TileVision::ResetMatchAnimations();
    selectedTile.reset();
    incorrectLayout = inReshuffle = false;
    OnAction.Remove(&TileVision::CheckAndStopHintAnimations);  // once, however often the board is built
    OnAction.Add(&TileVision::CheckAndStopHintAnimations);
    if (fill) {
        // Read before the deal, since DealAtStart moves layout->randomSeed up. It is the seed of
        // the first attempt, so after a retry the successful one is higher.
        dealSeed_ = layout->randomSeed;
        dealt_ = MahjongDeal(*layout).DealAtStart(startLayout.get());
    } else {
        for (const auto& t : layout->tiles) t->SetID(t->id);
    }
    boardBuilt_ = true;
}

void MahjongGame::PlayBoard(const std::shared_ptr<Layout>& board) {
    if (!board) return;
    // The old views are reached through the old layout's tiles, so they are deleted before that
    // layout is replaced.
    if (layout)
        for (const auto& t : layout->tiles)
            if (auto* v = t->Vision()) v->Delete();
    startLayout = board;
    // A copy again, so that matches do not take tiles out of the caller's board.
    layout = std::make_shared<Layout>(*board);
    CreateBoard(false);
}

void MahjongGame::UpdateReshuffleTiles() {
    // layout holds just the tiles still in play, so the new pictures are dealt among those; their
    // places do not change.
    if (layout) MahjongDeal(*layout).DealAtReshuffle();
}

// ---- camera

void MahjongGame::ReplaceCamera() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer || !layout || layout->tiles.empty()) return;
    const auto& tiles = layout->tiles;
    const auto [minX, maxX, minY, maxY] = layout->TileBounds();
    // Looks only at the tiles of the topmost row, since their layer sets the downward shift made
    // at the end.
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
    // R and T are in the panel's interface units, whose screen height is its root's, not the board's
    // content height: mixing the two left a band between the board and the panel.
    const auto* root = area ? area->gameObject()->GetComponentInParent<engine::ui::UIRoot>() : nullptr;
    const float uiH = root ? static_cast<float>(root->activeHeight()) : areaH;
    auto* app = engine::Application::Current();
    const float sw = app ? static_cast<float>(app->device().screenWidth) : 1024.f;
    const float sh = app ? static_cast<float>(app->device().screenHeight) : 768.f;
    // f is the share of the screen width left for the board. With R = -256, uiH = 768 and a 1024 x
    // 768 screen the interface is 1024 units wide, so f = 0.75. Without a panel R is 0 and f is 1.
    float f = uiH > 0 && sh > 0 ? 1.f + R / (uiH * sw / sh) : 1.f;
    // Rounded down to a whole pixel: 0.7505 of 1024 is 768.5, which becomes 768 and gives 0.75.
    f = std::floor(f * sw) / sw;

    // Positions are in half-tile units, hence the factor 0.5. For x from -14 to 14, y from -7 to 7
    // and f = 0.75 the area is 34 * 61 * 0.5 * 0.75 = 777.75 wide and 18 * 75 * 0.5 = 675 high.
    // The width carries the same f as the camera's rectangle below.
    const float contentW = static_cast<float>(maxX - minX + 6) * 61.f * 0.5f * f;
    const float contentH = static_cast<float>(maxY - minY + 4) * 75.f * 0.5f;
    for (auto& setting : zoomer->contentAreasOrientations) setting.ContentArea = {contentW, contentH};
    zoomer->SetEnabled(true);
    if (auto* camera = zoomer->gameObject()->GetComponent<engine::Camera>()) camera->SetRect({0, 0, f, 1});

    if (auto* a = activator.Get()) {
        auto p = a->transform()->localPosition();
        // Half the top margin, scaled from interface to content units, plus 7.5 down per layer of
        // the top row. With contentH = 750, T = -60, uiH = 768 and topLayer = 3 this is -29.3 -
        // 22.5 = -51.8. It is added to the present position, so calling the method again would
        // shift the board again.
        p.y += contentH * (uiH > 0 ? T / uiH : 0.f) * 0.5f - static_cast<float>(topLayer) * 75.f * 0.2f * 0.5f;
        a->transform()->SetLocalPosition(p);
    }
}

// ---- play

void MahjongGame::Select(Tile* tile) {
    // The staged moves of a reshuffle hold their tiles: a match meanwhile would take one away under them.
    if (!tile || inReshuffle) return;
    // Raised before the selection changes, so the TileVision handler added in CreateBoard runs
    // while the old selection still stands.
    OnAction.Raise();
    if (!selectedTile) return SelectTile(tile);
    if (selectedTile.get() == tile) return DeselectTile();
    if (selectedTile->id != tile->id) return NoMatchWith(tile);
    // The -1 lets Match take the effect from mahjongInfo.
    Match(selectedTile.get(), tile, -1);
}

void MahjongGame::SelectTile(Tile* tile) {
    HOSounds::Play("mahjong_select");
    // Shares ownership, so the selected tile stays alive even if it leaves the layout.
    selectedTile = tile->shared_from_this();
    tile->Select();
}

void MahjongGame::DeselectTile() {
    if (selectedTile) selectedTile->Deselect();
    selectedTile.reset();
}

// Two different pictures are not treated as a wrong click: the later tile simply becomes the
// selection.
void MahjongGame::NoMatchWith(Tile* tile) {
    DeselectTile();
    SelectTile(tile);
}

// The erase drops the layout's reference, so a caller that uses the tile afterwards must hold its
// own, as Match and CorrectLayout do.
void MahjongGame::DestroyTile(Tile* tile) {
    tile->Destroy(false);
    auto& tiles = layout->tiles;
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [tile](const auto& t) { return t.get() == tile; }),
                tiles.end());
}

void MahjongGame::ListenForMatchEnd() {
    // Removed first so that a second match begun during the animation of the first does not
    // register the handler twice.
    TileVision::OnMatchEnd.Remove(this, &MahjongGame::OnMatchEnd);
    TileVision::OnMatchEnd.Add(this, &MahjongGame::OnMatchEnd);
}

void MahjongGame::Match(Tile* tile1, Tile* tile2, int matchEffect) {
    if (!tile1 || !tile2 || !layout) return;
    // The tiles leave the board below; their views keep them for the animation.
    const auto keep1 = tile1->shared_from_this();
    const auto keep2 = tile2->shared_from_this();
    // Effect 2 is the bomb, which also leaves out the select sound, 1 is the second animation, and
    // other values give the plain one. Without mahjongInfo it is 0.
    if (matchEffect == -1) matchEffect = mahjongInfo ? mahjongInfo->CurrentEffect : 0;
    // Raised while both tiles are still on the board and before ItemsCount goes up; handlers such
    // as the score layer's see that state.
    OnMatchStart.Raise();
    if (matchEffect != 2) HOSounds::Play("mahjong_select");
    if (mahjongInfo) ++mahjongInfo->ItemsCount;
    // Must come before the tiles are destroyed, because the first of them is normally the selected
    // one and Deselect works on it.
    DeselectTile();
    DestroyTile(tile1);
    DestroyTile(tile2);
    ListenForMatchEnd();
    TileVision* v1 = tile1->Vision();
    TileVision* v2 = tile2->Vision();
    if (!v1 || !v2) {
        // A board without tile objects: nothing to animate.
        if (v1) v1->Hide();
        if (v2) v2->Hide();
        // With no animation to report its end, the follow-up is called directly. If another match
        // is still animating, it is left to the handler registered above.
        if (!TileVision::IsMatchAnim()) OnMatchEnd();
        return;
    }
    if (matchEffect == 2)
        TileVision::ShowBombMatchAnimation(v1, v2);
    else if (matchEffect == 1)
        TileVision::ShowMatchAnimation2(v1, v2);
    else
        TileVision::ShowMatchAnimation(v1, v2);
}

// The common end of matches and of lone-tile removals. It unregisters itself first, because the
// steps below may start another removal that registers it again.
void MahjongGame::OnMatchEnd() {
    TileVision::OnMatchEnd.Remove(this, &MahjongGame::OnMatchEnd);
    OnMatchAnimEnd.Raise();
    if (incorrectLayout) {
        incorrectLayout = false;  // before the handlers, which may find the next single tile
        OnReshuffleEnd.Raise();
    }
    if (!layout || layout->tiles.empty()) {
        // An empty board wins only while the play is active, so a late animation cannot win a game
        // that has already ended.
        if (State() == MiniGameState::Active) GameWin(0.5f);
        return;
    }
    // Checked after each removal. Removing a lone tile leads back here, so several can go in a row
    // until a pair is free, a reshuffle is needed or the board is empty.
    switch (IsUnsolvable()) {
        case LayoutStatus::Solvable:
            break;
        case LayoutStatus::Unsolvable:
            ShowReshuffleMessageBox();
            break;
        case LayoutStatus::Incorrect:
            CorrectLayout();
            break;
    }
}

void MahjongGame::WrongSelect(Tile* tile) {
    if (!tile || inReshuffle) return;
    OnAction.Raise();
    HOSounds::Play("mahjong_wrong_tile");
    auto* view = tile->Vision();
    if (!view) return;
    // One view at a time is listened to. Without this, a quick second wrong click would leave the
    // first view registered and OnWrongClick would be raised for both.
    if (auto* old = wrongTile.Get()) old->OnStopWrongClick.Remove(this, &MahjongGame::RaiseOnWrongClick);
    wrongTile = view;
    view->OnStopWrongClick.Add(this, &MahjongGame::RaiseOnWrongClick);
    view->WrongClick();
}

void MahjongGame::RaiseOnWrongClick() {
    // Unregisters after one report, so later animations of the same view do not raise the event
    // again.
    if (auto* view = wrongTile.Get()) view->OnStopWrongClick.Remove(this, &MahjongGame::RaiseOnWrongClick);
    OnWrongClick.Raise();
}

void MahjongGame::PauseTimerForUI(ViewController* window) {
    // A null window leaves the timer running, since nothing would ever close and resume it.
    if (!window) return;
    PauseTimer();
    window->OnWindowClosed.Add([link = Link(this)](ViewController*) {
        if (auto* g = link.Get()) g->ResumeTimer();
    });
}

// ---- checks

MahjongGame::LayoutStatus MahjongGame::IsUnsolvable() const {
    // Judges only the next move, not whether the rest can be cleared. An empty board counts as
    // Solvable.
    if (!layout || layout->tiles.empty()) return LayoutStatus::Solvable;
    const auto& tiles = layout->tiles;
    int clickable = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]->IsClickable()) continue;
        ++clickable;
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->id == tiles[i]->id && tiles[j]->IsClickable()) return LayoutStatus::Solvable;
    }
    // Reached only when no two clickable tiles match, so the count is complete. Clickable ids 5,
    // 9, 5 have already returned Solvable; 5, 9, 7 give Unsolvable, as does no clickable tile at
    // all; a single one gives Incorrect.
    return clickable == 1 ? LayoutStatus::Incorrect : LayoutStatus::Unsolvable;
}

// A reshuffle changes pictures and not places, so a lone clickable tile would stay alone; it is
// removed instead. The flag makes OnMatchEnd raise OnReshuffleEnd once the removal is over.
void MahjongGame::CorrectLayout() {
    incorrectLayout = true;
    if (!layout) return;
    Tile* single = nullptr;
    for (const auto& t : layout->tiles)
        if (t->IsClickable()) {
            single = t.get();
            break;
        }
    if (!single) return;
    // Keeps the tile alive past DestroyTile, because its view is asked for afterwards.
    const auto keep = single->shared_from_this();
    DeselectTile();
    DestroyTile(single);
    ListenForMatchEnd();
    if (auto* view = single->Vision())
        TileVision::ShowBombMatchAnimation(view, nullptr);
    else if (!TileVision::IsMatchAnim())
        OnMatchEnd();
}

// More than a question: on a board without a free pair it starts the repair itself. A lone tile is
// removed and the answer is still true; an unsolvable board opens the reshuffle message and gives
// false.
bool MahjongGame::CanHint() {
    if (!layout || layout->tiles.empty()) return false;
    switch (IsUnsolvable()) {
        case LayoutStatus::Solvable:
            return true;
        case LayoutStatus::Incorrect:
            CorrectLayout();
            return true;
        case LayoutStatus::Unsolvable:
            ShowReshuffleMessageBox();
            return false;
    }
    return false;
}

void MahjongGame::ShowReshuffleMessageBox() {
    if (inReshuffle) return;
    // Set as soon as the message is asked for, so taps are ignored while it is open and a second
    // call does not open another.
    inReshuffle = true;
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows
                   ? windows->CreateWindow(std::make_shared<TutorialMessageStarter>(ReshuffleWindow, ReshuffleTextID))
                   : nullptr;
    auto* message = ref ? ref->View() : nullptr;
    if (!message) {
        // No window to close: the reshuffle must not wait for one.
        MahjongGameLogError("no reshuffle message window " + ReshuffleWindow + "; the board is reshuffled at once");
        MoveAllTilesUp();
        return;
    }
    TakeAlong(message);
    message->OnWindowClosed.Add([link = Link(this)](ViewController*) {
        if (auto* g = static_cast<MahjongGame*>(link.Get())) g->MoveAllTilesUp();
    });
    message->Show();
}

// ---- reshuffle

void MahjongGame::MoveAllTilesUp() {
    if (!layout) return;
    inReshuffle = true;
    DeselectTile();
    auto* a = activator.Get();
    // The delayed calls belong to the activator's object, so Dispose can cancel them together.
    engine::GameObject* holder = a ? a->gameObject() : engine::TweenEngine::holder();
    const Link link(this);
    const auto tiles = layout->tiles;  // the staged moves keep their tiles, whatever happens to the list
    const std::size_t n = tiles.size();
    std::vector<float> ys(n, 0.f);
    // Tiles rise from the end of the list to its start and come down from start to end. The
    // heights are read now, before any tile has moved, and handed to the way down.
    for (std::size_t k = 0; k < n; ++k) {
        const auto& tile = tiles[n - 1 - k];
        if (auto* v = tile->Vision()) ys[n - 1 - k] = v->transform()->localPosition().y;
        engine::TweenEngine::delayedCall(holder, ReshuffleStep * static_cast<float>(k), [link, tile] {
            if (auto* g = static_cast<MahjongGame*>(link.Get())) g->MoveTileUp(tile.get());
        });
    }
    // The timeline in numbers: with a step of 0.02 s, a pause of 0.5 s and 100 tiles, the last
    // rise starts at 1.98, the new deal and the first descent come at 2.5, the last descent starts
    // at 4.48 and the reshuffle ends at 5.
    const float a0 = ReshuffleStep * static_cast<float>(n) + ReshufflePause;
    engine::TweenEngine::delayedCall(holder, a0, [link] {
        if (auto* g = static_cast<MahjongGame*>(link.Get())) g->UpdateReshuffleTiles();
    });
    for (std::size_t j = 0; j < n; ++j) {
        engine::TweenEngine::delayedCall(holder, a0 + ReshuffleStep * static_cast<float>(j),
                                         [link, tile = tiles[j], y = ys[j]] {
                                             if (auto* g = static_cast<MahjongGame*>(link.Get()))
                                                 g->MoveTileDown(tile.get(), y);
                                         });
    }
    engine::TweenEngine::delayedCall(holder, a0 + ReshuffleStep * static_cast<float>(n) + ReshufflePause, [link] {
        auto* g = static_cast<MahjongGame*>(link.Get());
        if (!g) return;
        // Cleared before the event, so that its handlers can already select tiles.
        g->inReshuffle = false;
        g->OnReshuffleEnd.Raise();
    });
}

void MahjongGame::MoveTileUp(Tile* tile) {
    auto* v = tile ? tile->Vision() : nullptr;
    if (!v) return;
    const auto p = v->transform()->localPosition();
    engine::TweenEngine::moveLocal(v->gameObject(), engine::Vector3{p.x, p.y + TileRise, p.z}, TileMoveSeconds)
        .setEase(engine::EaseType::easeInBack);
}

// Goes to the stored height and not down by TileRise, so the tile ends at its old place even if
// the rise did not finish.
void MahjongGame::MoveTileDown(Tile* tile, float y) {
    auto* v = tile ? tile->Vision() : nullptr;
    if (!v) return;
    const auto p = v->transform()->localPosition();
    engine::TweenEngine::moveLocal(v->gameObject(), engine::Vector3{p.x, y, p.z}, TileMoveSeconds)
        .setEase(engine::EaseType::easeOutBack);
}

// ---- hints

void MahjongGame::GetHintTiles(Tile*& tile1, Tile*& tile2) const {
    // Both stay null when no pair is free. A clickable partner of the selected tile is preferred,
    // with the selected one returned as tile2; if it has none, the search falls through to the
    // first free pair in list order.
    tile1 = tile2 = nullptr;
    if (!layout) return;
    const auto& tiles = layout->tiles;
    if (selectedTile) {
        for (const auto& t : tiles)
            if (t != selectedTile && t->id == selectedTile->id && t->IsClickable()) {
                tile1 = t.get();
                tile2 = selectedTile.get();
                return;
            }
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]->IsClickable()) continue;
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->id == tiles[i]->id && tiles[j]->IsClickable()) {
                tile1 = tiles[i].get();
                tile2 = tiles[j].get();
                return;
            }
    }
}

void MahjongGame::ShowHint() {
    OnAction.Raise();
    if (auto* zoomer = CameraZoomer::Instance()) zoomer->ZoomOutInPoint(zoomer->SensitiveAreaRect.center(), 0.5f, 2.f);
    if (selectedTile) {
        // When the selected tile has no free partner it is deselected, so that the hint can show
        // some other pair.
        if (ShowHintForSelectedSprite()) return;
        DeselectTile();
    }
    ShowHintForTwoTiles();
}

bool MahjongGame::ShowHintForSelectedSprite() {
    if (!selectedTile || !layout) return false;
    for (const auto& t : layout->tiles)
        if (t != selectedTile && t->id == selectedTile->id && t->IsClickable()) {
            // The result says that a partner exists, so it is true even when that tile has no view
            // to animate.
            if (auto* v = t->Vision()) v->StartSingleHintAnimation();
            return true;
        }
    return false;
}

void MahjongGame::ShowHintForTwoTiles() {
    if (!layout) return;
    const auto& tiles = layout->tiles;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]->IsClickable()) continue;
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j]->id == tiles[i]->id && tiles[j]->IsClickable()) {
                // Only the first pair in list order is shown, the same one GetHintTiles finds when
                // nothing is selected.
                if (auto* v = tiles[i]->Vision()) v->StartMultipleHintAnimation(tiles[j]->Vision());
                return;
            }
    }
}

// ---- end

void MahjongGame::ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>&) {
    if (!mahjongInfo || !mahjongInfo->IsMahjongNightMode) return;
    auto night = std::make_shared<NightAddition>();
    night->MakeAddition();  // it puts itself into GameAdditions
}

// The order matters: the wrong-click handler is detached and the activator's delayed calls are
// cancelled before the base class is disposed, so no staged reshuffle step runs on a game being
// taken down. The panel is closed after that, and the game's own events are cleared last.
void MahjongGame::Dispose() {
    TileVision::ResetMatchAnimations();
    if (auto* view = wrongTile.Get()) view->OnStopWrongClick.Remove(this, &MahjongGame::RaiseOnWrongClick);
    wrongTile.Reset();
    selectedTile.reset();
    if (auto* a = activator.Get()) engine::TweenEngine::cancel(a->gameObject());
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
