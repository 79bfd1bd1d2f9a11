/*
 * Runs one play from the board's construction to the win. Create builds the layers, the panel and
 * the hints; InitGame, called from Start, lays the cells and lets the generator fill the board.
 * Touches then pass from a cell's callbacks to activeTube, the cable being dragged, and a release
 * checks that cable for a score and the board for a win. The hint uses the same score and win
 * checks, half a second apart. ScoreTube raises OnGetScore, which the score layer listens to.
 */
#include "FlowGame.h"

#include <algorithm>

#include "Cell.h"
#include "FlowGameActivator.h"
#include "FlowGameController.h"
#include "FlowGameInfo.h"
#include "FlowGameScoreLayer.h"
#include "FlowTutorialStep.h"
#include "FlowView.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"

namespace MiniGames::Flow {

namespace {

void FlowGameLogError(const std::string& text) { engine::Debug::LogError("Flow: " + text); }

}  // namespace

const std::vector<std::string>& FlowGame::ToolPaths() {
    static const std::vector<std::string> paths{"Items.FlowTools.ShowValidTubeHint", "Items.HOTools.TimeHint"};
    return paths;
}

// ---- construction

std::shared_ptr<FlowGame> FlowGame::Create(FlowGameActivator* activator) {
    auto game = std::make_shared<FlowGame>(activator);
    // The game is registered before Build runs, so that it can already be found through the
    // controller while its parts are created.
    UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

FlowGame::FlowGame(FlowGameActivator* a) : activator(a) {}

FlowGame::~FlowGame() = default;

void FlowGame::Build() {
    auto* controller = FlowGameController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings)
        FlowGameLogError("no node " + FlowGameSettings::Path + "; the defaults play (5 x 5, 10 points, 5 s)");
    SetScoreLayer(std::make_shared<FlowGameScoreLayer>(settings, OnGetScore, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());

    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    // A missing window manager, a failed window and a view of another type all leave panel null;
    // the play then goes on without a panel.
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (panel) {
        panel->Show();
        if (auto* v = panel->gameObject()->GetComponentInChildren<FlowView>(true)) {
            view = v;
            v->Init(this);
        }
    } else {
        FlowGameLogError("the in-game panel MiniGames/Flow/MainPanel could not be opened");
    }
    // FlowTutorialStep is no Component itself, so the step is cast across to be held by a Ref, and
    // Tutorial() casts it back.
    if (auto* a = activator.Get())
        if (auto* step = a->gameObject()->GetComponent<FlowTutorialStep>())
            tutorial = dynamic_cast<engine::Component*>(step);
    info = controller ? controller->Info() : std::make_shared<FlowGameInfo>();

    hintLayer->Init(this, ToolPaths());
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::FlowGame));
    if (panel) panel->InitHints();
}

FlowTutorialStep* FlowGame::Tutorial() const { return dynamic_cast<FlowTutorialStep*>(tutorial.Get()); }

// ---- start

void FlowGame::Start() {
    MiniGame::Start();
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
    InitGame();
}

void FlowGame::InitGame() {
    auto* a = activator.Get();
    if (!a) return;
    auto* step = Tutorial();
    isTutorial = step && step->IsActive();
    const FlowGameSettings defaults;
    const auto& values = settings ? *settings : defaults;
    // The tutorial takes the first row, whatever the player's stars are.
    levelSettings = isTutorial ? values.FirstLevelSettings() : values.CurrentLevelSettings();

    const int w = levelSettings.TilesX, h = levelSettings.TilesY;
    board = std::make_unique<Board>(w, h, levelSettings.Flows);
    board->owner = a->gameObject();
    const auto cellTemplate =
        engine::Resources::Exists(a->CellTemplate) ? engine::Resources::LoadTemplate(a->CellTemplate) : nullptr;
    if (!cellTemplate) FlowGameLogError("no cell template " + a->CellTemplate + "; bare cells play");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::GameObject* obj = cellTemplate ? engine::Resources::Instantiate(*cellTemplate, a->transform())
                                                   : engine::GameObject::Create("Cell", a->transform());
            auto* cell = obj ? obj->GetComponent<Cell>() : nullptr;
            if (obj && !cell) cell = obj->AddComponent<Cell>();
            obj->SetName("Cell" + std::to_string(x) + std::to_string(y));
            board->Cells[x][y] = cell;
            cell->Init(x, y, w, h, BoardSizeX, BoardSizeY);
            // The callbacks carry a link instead of the bare this; once it yields null, a late
            // touch does nothing.
            const Link link(this);
            cell->OnDown = [link](Cell* c) {
                if (auto* g = static_cast<FlowGame*>(link.Get())) g->OnCellDown(c);
            };
            cell->OnOver = [link](Cell* c) {
                if (auto* g = static_cast<FlowGame*>(link.Get())) g->OnCellOver(c);
            };
            cell->OnUp = [link](Cell* c) {
                if (auto* g = static_cast<FlowGame*>(link.Get())) g->OnCellUp(c);
            };
        }
    // The constructor generates the level at once, so the cells must all be on the board by now.
    // It may turn the tutorial down on a small board, which is why TutorialTube is checked below.
    levelGenerator = std::make_unique<LevelGenerator>(*board, a->Colors, a->ShowPathes, isTutorial);
    if (isTutorial && board->TutorialTube && board->TutorialTube->Start())
        board->TutorialTube->Start()->ShowTutorialArrow();
}

void FlowGame::GenerateLevel() {
    // The pointer goes first, as generating clears the board's cables.
    activeTube = nullptr;
    if (levelGenerator) levelGenerator->Generate();
}

// ---- touches

void FlowGame::OnCellDown(Cell* cell) {
    if (!Playable() || !cell || !cell->tube) return;
    Tube* t = cell->tube;
    if (t->IsConector(cell)) {
        activeTube = t;
        t->StartPath(cell);
    } else if (t->IsPath(cell)) {
        activeTube = t;
        t->AddCellToPath(cell);
    }
}

void FlowGame::OnCellOver(Cell* cell) {
    if (!Playable() || !activeTube || !cell) return;
    Tube* t = activeTube;
    const auto& path = t->Path();
    // Read before the cell is added, because the path's end may change. The effect is due when the
    // path arrives at a jack, not while it stays on one, and more than two cells rule out a path
    // that has merely begun.
    const bool wasJack = !path.empty() && t->IsConector(path.back());
    t->AddCellToPath(cell);
    if (path.size() > 2 && !wasJack && t->IsConector(path.back())) {
        path.back()->PlayConnectEffect();
        HOSounds::Play("plugIn");
    }
}

void FlowGame::OnCellUp(Cell*) {
    if (!activeTube) return;
    Tube* t = activeTube;
    // The drag ends here even if the play is no longer running, so no later move can extend the
    // cable.
    activeTube = nullptr;
    if (!Playable()) return;
    t->FinishPath();
    if (t->State == Tube::StateType::Completed && !t->IsScored) {
        ScoreTube(t);
        if (isTutorial && board && t == board->TutorialTube) {
            if (auto* step = Tutorial()) step->Finish();
            if (t->Start()) t->Start()->HideTutorialArrow();
        }
    }
    CheckCompleted();
}

void FlowGame::ScoreTube(Tube* tube) {
    if (!tube || tube->IsScored) return;
    // Set before the event is raised, so a listener that leads back here cannot score the cable
    // twice.
    tube->IsScored = true;
    if (info) ++info->ItemsCount;
    OnGetScore.Raise();
}

void FlowGame::CheckCompleted() {
    if (!board || !Playable()) return;
    const auto& tubes = board->Tubes;
    if (!std::all_of(tubes.begin(), tubes.end(), [](const auto& t) { return t->State == Tube::StateType::Completed; }))
        return;
    GameWin(1.f);
    for (const auto& t : tubes) t->ShowComplitedEffect();
    HOSounds::Play("phone_ring");
}

// ---- hint

void FlowGame::HintTube() {
    if (!board) return;
    std::vector<std::shared_ptr<Tube>> open;
    for (const auto& t : board->Tubes)
        if (t->State != Tube::StateType::Completed) open.push_back(t);
    if (open.empty()) return;
    const std::shared_ptr<Tube> chosen = Randomizer::GetRandomElement(open);
    // A drag of the chosen cable ends here: it is laid by the tool.
    if (activeTube == chosen.get()) activeTube = nullptr;
    chosen->ShowValidPathDelayed();
    if (chosen->Start()) chosen->Start()->PlayHintAnimation();
    // The score is given at once, while the win is checked in the delayed call, after the solution
    // is laid. ScoreTube ignores a cable that has already scored.
    ScoreTube(chosen.get());
    // The tube is held weakly, since a new level may drop it within the half second; the link is
    // tested before any member is used.
    std::weak_ptr<Tube> weak = chosen;
    auto* a = activator.Get();
    auto again = [this, weak, link = Link(this)] {
        auto t = weak.lock();
        if (!link.Get() || !t) return;
        t->ShowValidPath(true);
        HOSounds::Play("pliers_use");
        CheckCompleted();
    };
    // Tied to the activator's object, the call is among those that Dispose cancels.
    if (a)
        engine::TweenEngine::delayedCall(a->gameObject(), 0.5f, again);
    else
        engine::TweenEngine::delayedCall(0.5f, again);
}

void FlowGame::ShowValidPathes() {
    if (!board) return;
    // All cables are cleared before the first solution is laid, because a player's cable may cover
    // cells that another's solution needs.
    for (const auto& t : board->Tubes) t->ClearPath();
    for (const auto& t : board->Tubes) t->ShowValidPath(false);
}

// ---- end

void FlowGame::Dispose() {
    MiniGame::Dispose();
    if (auto* a = activator.Get()) engine::TweenEngine::cancel(a->gameObject());
    // The board stays with the game: its cells still point at its tubes until the scene goes.
    activeTube = nullptr;
    OnGetScore.Clear();
}

}  // namespace MiniGames::Flow
