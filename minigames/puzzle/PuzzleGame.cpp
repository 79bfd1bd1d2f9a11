/*
 * Runs the picture puzzle from construction to disposal. Build sets up layers, panel and hints;
 * Start sizes the board and loads a picture, whose arrival cuts the pieces and shows the start
 * button. Shuffle deals them and, once their moves are over, opens play and resumes the timer.
 * Pieces report clicks, drag starts and completions back here, and the game is won when the
 * completions equal the number of pieces. A piece's index in the element list is its id on the
 * board and in the z order, so that list must keep its order while a board is in use.
 */
#include "PuzzleGame.h"

#include <algorithm>

#include "PuzzleElement.h"
#include "PuzzleGameActivator.h"
#include "PuzzleGameController.h"
#include "PuzzleGameInfo.h"
#include "PuzzleGameScoreLayer.h"
#include "PuzzleRingEffect.h"
#include "PuzzleView.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"

namespace MiniGames::Puzzle {

namespace {

void PuzzleGameLog(const std::string& text) { engine::Debug::Log("Puzzle: " + text); }
void PuzzleGameLogError(const std::string& text) { engine::Debug::LogError("Puzzle: " + text); }

}  // namespace

const std::vector<std::string>& PuzzleGame::ToolPaths() {
    // The ring comes first, and Build starts its trails from the front hint element.
    static const std::vector<std::string> paths{"Items.PuzzleTools.Ring", "Items.HOTools.TimeHint"};
    return paths;
}

// ---- construction

std::shared_ptr<PuzzleGame> PuzzleGame::Create(PuzzleGameActivator* activator) {
    auto game = std::make_shared<PuzzleGame>(activator);
    // Registered before Build, so whatever Build opens can already find the game through the
    // controller.
    UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

PuzzleGame::PuzzleGame(PuzzleGameActivator* a) : activator(a) {}

PuzzleGame::~PuzzleGame() = default;

void PuzzleGame::Build() {
    auto* controller = PuzzleGameController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings)
        PuzzleGameLogError("no node " + PuzzleGameSettings::Path + "; the defaults play (4 x 4, 10 points, 5 s)");
    // Without a controller a fresh record is used, so there is still a counter to add to.
    info = controller ? controller->Info() : std::make_shared<PuzzleGameInfo>();
    SetScoreLayer(std::make_shared<PuzzleGameScoreLayer>(settings, OnElementCompleted, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());

    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    // The game goes on without a panel: view and ringEffect then stay empty, which is why their
    // later uses test them.
    if (panel) {
        panel->Show();
        if (auto* v = panel->gameObject()->GetComponentInChildren<PuzzleView>(true)) {
            view = v;
            v->Init(this);
        }
    } else {
        PuzzleGameLogError("the in-game panel MiniGames/Puzzle/MainPanel could not be opened");
    }

    const PuzzleGameSettings defaults;
    // Missing settings fall back to a default-built object, so the level settings are filled
    // either way.
    levelSettings = (settings ? *settings : defaults).CurrentLevelSettings();
    curSettings = Randomizer::GetRandomElement(levelSettings.Sprites);

    hintLayer->Init(this, ToolPaths());
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::PuzzleGame));
    // The handler holds a link and tests it, so a signal that comes after the game is gone does
    // nothing.
    hintManager->OnHintFinished.Add([link = Link(this)] {
        if (auto* g = link.Get()) g->HintManagerOnHintFinished();
    });
    if (panel) panel->InitHints();
    // The ring's trails start from the first tool button.
    if (auto* effect = panel ? panel->gameObject()->GetComponentInChildren<PuzzleRingEffect>(true) : nullptr) {
        ringEffect = effect;
        auto* first = panel->HintElements.empty() ? nullptr : panel->HintElements.front().Get();
        effect->Init(first ? first->gameObject() : nullptr);
    }
}

// ---- start and loading

void PuzzleGame::Start() {
    MiniGame::Start();
    state = MiniGameState::Init;
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
    // The timer stands still through loading and the deal; ShuffleCompleted resumes it.
    PauseTimer();
    if (auto* v = view.Get()) v->ShowStartButton(false);
    tilesX = std::max(1, levelSettings.TilesX);
    tilesY = std::max(1, levelSettings.TilesY);
    // Must have its size before the pieces are made, since a write outside the grid is ignored.
    board = PuzzleBoard(tilesX, tilesY);
    // Drops the shared materials of an earlier play, so that the deal builds new ones from this
    // picture.
    PuzzleElement::ClearMaterials();
    auto* a = activator.Get();
    if (auto* loading = a ? a->Loading.Get(a) : nullptr) loading->SetActive(true);
    if (levelSettings.Sprites.empty() || curSettings.CollectionName.empty()) {
        ShowLoadFailure("the level has no picture");
        return;
    }
    PuzzleGameLog("loading the picture " + curSettings.CollectionName + ", " + std::to_string(tilesX) + " x " +
                  std::to_string(tilesY));
    loadedBackground = AssetBundlesManager::Instance().LoadAsset(curSettings.CollectionName);
    if (!loadedBackground) {
        ShowLoadFailure("the load of " + curSettings.CollectionName + " could not start");
        return;
    }
    // The load may finish after the game has gone, so the handler goes through a link as well.
    loadedBackground->OnCompleted([link = Link(this)](engine::AssetOperation& op) {
        if (auto* g = static_cast<PuzzleGame*>(link.Get())) g->OnPictureLoaded(op);
    });
}

void PuzzleGame::OnPictureLoaded(engine::AssetOperation& op) {
    auto* a = activator.Get();
    if (auto* loading = a ? a->Loading.Get(a) : nullptr) loading->SetActive(false);
    const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
    if (!tpl) {
        const auto& error = op.OperationException();
        ShowLoadFailure("the picture " + op.DebugName() + " did not load" + (error ? ": " + error->message : ""));
        return;
    }
    // CreatePieces has already reported its failure, so there is nothing to add. The start button
    // appears only once all the pieces exist.
    if (!CreatePieces(*tpl)) return;
    if (auto* v = view.Get()) v->ShowStartButton(true);
}

bool PuzzleGame::CreatePieces(const engine::Template& picture) {
    auto* a = activator.Get();
    // Without an activator this is null too, so past the check below the activator can be used
    // without another test.
    const auto pieceTemplate = a && engine::Resources::Exists(a->puzzleElementTemplate)
                                   ? engine::Resources::LoadTemplate(a->puzzleElementTemplate)
                                   : nullptr;
    if (!pieceTemplate) {
        ShowLoadFailure("no piece template " + (a ? a->puzzleElementTemplate : std::string()));
        return false;
    }
    // Rows run in the outer loop, so a piece's id is y * tilesX + x: with 4 columns, the piece of
    // (1, 2) has id 9.
    for (int y = 0; y < tilesY; ++y)
        for (int x = 0; x < tilesX; ++x) {
            auto* obj = engine::Resources::Instantiate(*pieceTemplate, a->transform());
            auto* piece = obj ? obj->GetComponent<PuzzleElement>() : nullptr;
            if (!piece) {
                // This object is not in the element list yet, so ShowLoadFailure would not destroy
                // it.
                if (obj) engine::GameObject::Destroy(obj);
                ShowLoadFailure("the piece template has no PuzzleElement");
                return false;
            }
            obj->SetName("PuzzleElement" + std::to_string(x) + std::to_string(y));
            // Must come before SetElement, which looks the id up in this list and would otherwise
            // store NoPiece. It also lets ShowLoadFailure clean up a piece whose Init fails.
            elements.emplace_back(piece);
            SetElement(x, y, piece);
            if (!piece->Init(this, x, y, tilesX, tilesY, picture)) {
                ShowLoadFailure("the picture " + curSettings.CollectionName + " has no clipped sprite");
                return false;
            }
            piece->OnClick = [this](PuzzleElement* p) { OnElementClick(p); };
            piece->OnDragStart = [this](PuzzleElement* p) { OnElementDragStart(p); };
            piece->OnCompleted = [this](PuzzleElement* p) { OnElementCompletedHandler(p); };
        }
    // The win window shows the solved picture: the page of the pieces' collection holds it whole.
    winPicture.clear();
    auto* first = elements.empty() ? nullptr : elements.front().Get();
    const auto* clipped =
        first ? first->gameObject()->GetComponentInChildren<engine::AtlasClippedSpriteCustom>(true) : nullptr;
    const auto data =
        clipped ? engine::AtlasSystem::LoadResourceByName<engine::AtlasSpriteCollectionData>(clipped->collection)
                : nullptr;
    if (data && !data->pages.empty()) winPicture = data->pages.front().file;
    PuzzleGameLog("cut " + std::to_string(elements.size()) + " pieces");
    return true;
}

// The play cannot go on: the board stays empty and the exit button leaves with the energy given back.
void PuzzleGame::ShowLoadFailure(const std::string& reason) {
    PuzzleGameLogError(reason + "; the exit button leads back to the map");
    loadFailed_ = true;
    for (const auto& e : elements)
        if (auto* piece = e.Get()) engine::GameObject::Destroy(piece->gameObject());
    elements.clear();
    // The ids on the board are indices into the list just cleared; keeping them would make
    // GetElement read past its end.
    board = PuzzleBoard(tilesX, tilesY);
    auto* a = activator.Get();
    if (auto* loading = a ? a->Loading.Get(a) : nullptr) loading->SetActive(false);
    auto* exit = a ? a->ExitButton.Get(a) : nullptr;
    if (!exit) {
        PuzzleGameLogError("the scene has no exit button; back to the map at once");
        UniversalController::Instance()->ExitToMap(true);
        return;
    }
    // A failure can be reported more than once, and a single binding keeps one press from leaving
    // twice.
    if (!exitBound_) {
        exitBound_ = true;
        exit->OnUp.Add([](engine::GameObject*) { UniversalController::Instance()->ExitToMap(true); });
    }
    // The button stays hidden while its parent is inactive, so both are switched on.
    if (auto* parent = exit->transform()->parent()) parent->gameObject()->SetActive(true);
    exit->gameObject()->SetActive(true);
}

// ---- the deal

void PuzzleGame::Shuffle() {
    if (elements.empty()) return;
    std::vector<PuzzleElement*> candidates;
    // Start is the state of a piece that has been cut but not yet put into play, so any others
    // stay where they are.
    for (auto* p : Elements())
        if (p->State() == PuzzleElement::StateType::Start) candidates.push_back(p);
    const auto dealt = PuzzleBoard::Deal(candidates);
    HOSounds::Play("shuffle_tiles");
    PuzzleGameLog("dealt " + std::to_string(dealt.size()) + " pieces");
    // Each piece goes to the spot of the one dealt to it. If A, B, C are dealt B, C, A, then A
    // goes to B's place, B to C's and C to A's, and every spot is filled once.
    for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i]->MoveTo(dealt[i]);
    // Must come before the crossfade, which returns without a tween when there is no sepia
    // material.
    for (auto* p : Elements()) p->InitMaterials();
    auto* a = activator.Get();
    PuzzleElement::StartSepiaCrossfade(a ? a->Saturate : 0.f, 0.2f);
    // Started after the pieces' moves, so it runs after their own ends.
    engine::TweenEngine::delayedCall(a ? a->gameObject() : engine::TweenEngine::holder(),
                                     PuzzleElement::ShuffleMoveTime, [link = Link(this)] {
                                         if (auto* g = static_cast<PuzzleGame*>(link.Get())) g->ShuffleCompleted();
                                     });
}

void PuzzleGame::ShuffleCompleted() {
    state = MiniGameState::Active;
    // Idle turns on the drag controllers, so input begins here, after the deal moves have written
    // the new cells to the board.
    for (auto* p : Elements()) p->SetState(PuzzleElement::StateType::Idle);
    ResumeTimer();
    OnShuffled.Raise();
}

// ---- taps and drags

void PuzzleGame::OnElementClick(PuzzleElement* piece) {
    if (!piece) return;
    auto* waiting = selectedElement1.Get();
    // The first tap just remembers the piece, which keeps the glow and the raised z its press gave
    // it.
    if (!waiting) {
        selectedElement1 = piece;
        return;
    }
    selectedElement1.Reset();
    // A second tap on the same piece cancels the selection.
    if (waiting == piece) {
        piece->HideSelection();
        return;
    }
    // Both pieces drop their glow when their moves end.
    piece->Swap(waiting);
    HOSounds::Play("move_tiles");
}

void PuzzleGame::OnElementDragStart(PuzzleElement* piece) {
    auto* waiting = selectedElement1.Get();
    // A drag replaces a pending tap. The other waiting piece loses its glow now, while the dragged
    // one keeps its own until it is dropped.
    if (waiting && waiting != piece) waiting->HideSelection();
    selectedElement1.Reset();
}

void PuzzleGame::OnElementCompletedHandler(PuzzleElement*) {
    ++completedElementsCount;
    if (info) ++info->ItemsCount;
    // Raised before the win check, so the score layer, which was given this signal, hears of the
    // last piece before the game is won.
    OnElementCompleted.Raise();
    // Counts against all the pieces cut: a 4 x 4 picture is won at the 16th completion.
    if (completedElementsCount == static_cast<int>(elements.size())) GameWin(1.f);
}

// ---- hint

void PuzzleGame::HintElement() {
    // A piece tapped and still waiting gets the hint; otherwise a random idle one is taken, and
    // with none idle nothing happens.
    auto* waiting = selectedElement1.Get();
    if (!waiting) {
        std::vector<PuzzleElement*> idle;
        for (auto* p : Elements())
            if (p->State() == PuzzleElement::StateType::Idle) idle.push_back(p);
        if (idle.empty()) return;
        waiting = Randomizer::GetRandomElement(idle);
        // A tapped piece was raised by its press, but a randomly chosen one has not been.
        waiting->SetTopZPosition();
    }
    // The piece now in the hinted one's home cell, or null if that cell is empty; the effect
    // receives it either way.
    auto* occupant = GetElement(waiting->TargetTileX(), waiting->TargetTileY());
    if (occupant) occupant->SetTopZPosition();
    if (auto* effect = ringEffect.Get()) effect->StartEffect(waiting, occupant);
    selectedElement1.Reset();
}

void PuzzleGame::UpdateTiles(const engine::Template& pictureTemplate, int step) {
    // The pieces take the picture passed in; the lines below just move the record of the current
    // one, and an unknown name counts as the first.
    for (auto* p : Elements()) p->UpdateSprite(pictureTemplate);
    const auto& sprites = levelSettings.Sprites;
    if (sprites.empty()) return;
    const int n = static_cast<int>(sprites.size());
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const auto& s) { return s.CollectionName == curSettings.CollectionName; });
    const int at = it == sprites.end() ? 0 : static_cast<int>(it - sprites.begin());
    // Step 1 goes forward and any other value goes back, wrapping at both ends. With 3 pictures,
    // back from 0 gives (-1 % 3 + 3) % 3 = 2, and forward from 2 gives 0.
    curSettings = sprites[static_cast<std::size_t>(((step == 1 ? at + 1 : at - 1) % n + n) % n)];
}

// ---- board

int PuzzleGame::IndexOf(const PuzzleElement* piece) const {
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].Get() == piece) return static_cast<int>(i);
    // A piece that is not in the list gets the id of an empty cell.
    return PuzzleBoard::NoPiece;
}

PuzzleElement* PuzzleGame::GetElement(int x, int y) const {
    // Cells outside the grid read as NoPiece too, so callers need no range check.
    const int i = board.Get(x, y);
    return i == PuzzleBoard::NoPiece ? nullptr : elements[static_cast<std::size_t>(i)].Get();
}

void PuzzleGame::SetElement(int x, int y, PuzzleElement* piece) { board.Set(x, y, IndexOf(piece)); }

float PuzzleGame::GetTopZPosition(PuzzleElement* piece) { return board.GetTopZPosition(IndexOf(piece)); }

void PuzzleGame::FreeZPosition(PuzzleElement* piece) { board.FreeZPosition(IndexOf(piece)); }

// Destroyed pieces are left out, so a position in this result need not be the piece's id.
std::vector<PuzzleElement*> PuzzleGame::Elements() const {
    std::vector<PuzzleElement*> out;
    for (const auto& e : elements)
        if (auto* p = e.Get()) out.push_back(p);
    return out;
}

// ---- end

void PuzzleGame::Dispose() {
    MiniGame::Dispose();
    // The release needs the handle, so the reset follows it.
    if (loadedBackground) AssetBundlesManager::Instance().Release(loadedBackground);
    loadedBackground.reset();
    // The sepia crossfade and the delayed end of the deal run on the activator's object, so this
    // stops both.
    if (auto* a = activator.Get()) engine::TweenEngine::cancel(a->gameObject());
    // An empty board answers NoPiece everywhere, so later lookups return null.
    board = PuzzleBoard();
    OnElementCompleted.Clear();
}

}  // namespace MiniGames::Puzzle
