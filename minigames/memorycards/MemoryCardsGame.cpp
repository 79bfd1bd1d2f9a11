/*
 * Runs a memory-card battle against the monster attacked on the map. Build picks and loads the
 * board, starts loading the monster's figure and opens the windows; from then on the board's match
 * and mismatch events feed the vitals, whose outcome decides the battle. A decided battle leaves
 * the Active state at once, so later pairs are ignored, and then passes through animations to
 * GameWin or GameFail. The separate ended_ flag is set only there, or when there is no board, and
 * lets a single ending through. Dispose unhooks the events and gives the figure's load back.
 */
#include "minigames/memorycards/MemoryCardsGame.h"

#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "minigames/memorycards/BattleFailedView.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/MemoryCardsGameActivator.h"
#include "minigames/memorycards/MemoryCardsGameController.h"
#include "minigames/memorycards/MemoryCardsTutorialStep.h"
#include "minigames/memorycards/MemoryCardsView.h"
#include "platform/base/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "player/ResourceAnalytics.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace MiniGames::MemoryCards {

namespace {

void MemoryCardsGameLogError(const std::string& text) { engine::Debug::LogError("Memory cards: " + text); }

// Null for a missing record as well as for a record without a model, so a non-null result also
// proves that the record itself can be dereferenced.
std::shared_ptr<NPCModel> ModelOf(const std::shared_ptr<NPCData::NPCState>& record) {
    return record ? record->Model() : nullptr;
}

}  // namespace

// ---- construction

std::shared_ptr<MemoryCardsGame> MemoryCardsGame::Create(MemoryCardsGameActivator* activator) {
    auto game = std::make_shared<MemoryCardsGame>(activator);
    // The game is registered before Build, so that whatever Build opens can already find it
    // through the controller.
    if (UniversalController::IsExists()) UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

MemoryCardsGame* MemoryCardsGame::Current() {
    auto* a = MemoryCardsGameActivator::Current();
    return a ? a->Game() : nullptr;
}

MemoryCardsGame::MemoryCardsGame(MemoryCardsGameActivator* a) : activator(a) { AutoRunTimer = false; }

// The figure's load is given back by Dispose: at exit the asset manager may be gone before the game.
MemoryCardsGame::~MemoryCardsGame() { LevelsManager::OnLevelEnding.Remove(levelEnding_); }

// Without settings there is no layout at all. An open tutorial takes the tutorial layout if one is
// named; if that is empty, the error is logged and the choice falls back to the layout for the
// kill count, as in an ordinary battle.
std::optional<std::string> MemoryCardsGame::ChooseLayout(const MemoryCardsGameSettings* s, int kills, bool tutorial) {
    if (!s) {
        MemoryCardsGameLogError("no node " + MemoryCardsGameSettings::Path + "; no board to play");
        return std::nullopt;
    }
    if (tutorial) {
        if (!s->TutorialLayout.empty()) return s->TutorialLayout;
        MemoryCardsGameLogError(MemoryCardsGameSettings::Path + " names no tutorial board; the level's board plays");
    }
    return s->LayoutFor(kills);
}

bool MemoryCardsGame::PlayerProtected() const {
    if (!PlayerController::IsExists()) return false;
    const auto& modifiers = PlayerController::Instance()->Modifiers();
    return modifiers && modifiers->MonsterKill;
}

// Each source may be absent: without a map there is no monster, without a game controller a fresh
// info and no settings, without a generator zero kills. Only a missing board stops the battle, and
// that is acted on in Start.
void MemoryCardsGame::Build() {
    monster = MapController::IsExists() ? MapController::Instance()->attackedMonster : nullptr;
    auto* controller = MemoryCardsGameController::Instance();
    info = controller ? controller->Info() : std::make_shared<MemoryCardsGameInfo>();
    settings = controller ? controller->Settings() : nullptr;
    const int kills = NPCGenerator::IsExists() ? NPCGenerator::Instance()->GetAllMonsterKillsCount() : 0;
    LoadMonsterFigure();

    auto* a = activator.Get();
    // The first tutorial step on the activator, with its stage still open, plays the tutorial's own board.
    const auto* step = a ? a->gameObject()->GetComponent<MemoryCardsTutorialStep>() : nullptr;
    tutorial_ = step && step->StageOpen();
    // No choice leaves layout_ untouched, and an empty layout_ loads no board below.
    if (const auto chosen = ChooseLayout(settings.get(), kills, tutorial_)) layout_ = *chosen;
    if (a) a->ClearBoard();
    board = a && !layout_.empty() ? a->LoadBoard(layout_) : nullptr;
    if (auto* b = board.Get()) {
        match_ = b->OnMatch.Add([this] { OnBoardMatch(); });
        mismatch_ = b->OnMismatch.Add([this] { OnBoardMismatch(); });
        // The vitals exist only together with a board, sized by its pair count; the pair handlers
        // and both endings therefore check for null.
        vitals_ = std::make_unique<BattleVitals>(b->PlayerHealthMultipler, b->MatchCount());
        engine::Debug::Log("Memory cards: board " + layout_ + ", " + std::to_string(b->MatchCount()) +
                           " pairs, against " + MonsterName() + (tutorial_ ? " (tutorial)" : ""));
    }
    SetHintLayer(std::make_shared<HOHintLayer>());
    hintLayer->Init(this, {OpenPairToolPath, ShowAllToolPath});
    if (board.Get()) OpenWindows();
    // Gives the figure's load back when the level ends before Dispose. The handle is reset after
    // the release, so that Dispose finds nothing left to release a second time.
    levelEnding_ = LevelsManager::OnLevelEnding.Add([this] {
        LevelsManager::OnLevelEnding.Remove(levelEnding_);
        if (npcLoadingOp) AssetBundlesManager::Instance().Release(npcLoadingOp);
        npcLoadingOp.reset();
    });
}

// A figure that does not load leaves its root empty; the battle goes on.
void MemoryCardsGame::LoadMonsterFigure() {
    const auto model = ModelOf(monster);
    if (!model) return;
    npcLoadingOp = AssetBundlesManager::Instance().LoadAsset(model->AssetNameScene(), engine::AssetType::Template);
    if (!npcLoadingOp) return;
    // The callback holds the activator by reference handle and not the game, since the load may
    // complete after either is gone.
    engine::Ref<MemoryCardsGameActivator> owner = activator;
    npcLoadingOp->OnCompleted([owner](engine::AssetOperation& op) {
        auto* a = owner.Get();
        auto* root = a ? a->MonsterRoot.Get(a) : nullptr;
        const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
        if (!tpl) {
            MemoryCardsGameLogError("the figure " + op.DebugName() + " did not load; the battle goes on without it");
            return;
        }
        if (root) engine::Resources::Instantiate(*tpl, root->transform());
    });
}

// The battle window and the in-game panel are opened independently: if the first fails, the error
// is logged and the panel is still tried. The hint manager is set even without a panel, but before
// InitHints when there is one.
void MemoryCardsGame::OpenWindows() {
    auto* windows = InstancesManager::WindowsManager();
    if (!windows) return;
    const auto viewRef = windows->CreateWindow(std::make_shared<MemoryCardsViewStarter>(this));
    if (auto* view = viewRef ? dynamic_cast<MemoryCardsView*>(viewRef->View()) : nullptr) {
        memoryCardsView = view;
        TakeAlong(view);
        if (auto* a = activator.Get()) {
            // The figures' roots are handed over before Show, so the view has them from the moment
            // it opens.
            view->MonsterRoot = a->MonsterRoot.Get(a);
            view->PlayerRoot = a->PlayerRoot.Get(a);
        }
        view->Show();
    } else {
        MemoryCardsGameLogError("the battle window MiniGames/MemoryCards/MemoryCardsView could not be opened");
    }
    const auto panelRef = windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this));
    auto* panel = panelRef ? dynamic_cast<HOMainPanelViewController*>(panelRef->View()) : nullptr;
    MainPanelViewController = panel;
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::MemoryCardsGame));
    if (!panel) {
        MemoryCardsGameLogError("the in-game panel MiniGames/MemoryCards/MainPanel could not be opened");
        return;
    }
    panel->Show();
    panel->InitHints();
    // The tutorial's cards are never hinted: its tool buttons take no touches.
    if (tutorial_)
        for (const auto& ref : panel->HintElements)
            if (auto* element = ref.Get())
                for (auto* c : element->gameObject()->GetComponentsInChildren<engine::Collider>(true))
                    c->SetEnabled(false);
}

// ---- start

void MemoryCardsGame::Start() {
    MiniGame::Start();
    if (!board.Get()) LeaveWithoutBoard();
}

// Nothing to play: the attack is given back and the player returns to the map.
void MemoryCardsGame::LeaveWithoutBoard() {
    MemoryCardsGameLogError("no board for \"" + layout_ + "\"; back to the map with the attack given back");
    // Marking the battle failed and ended here makes a later GameWin or GameFail return early, so
    // neither the failure event nor the failed window follows.
    state = MiniGameState::GameFail;
    ended_ = true;
    // The exit is put off by a zero-delay call, so the map is not entered from inside Start. The
    // callback captures nothing of the game and can run after it is gone. The refund comes before
    // the exit.
    engine::TweenEngine::delayedCall(0.f, [] {
        if (!MapController::IsExists()) return;
        MapController::Instance()->RefundMonsterBattle();
        MapController::Instance()->ExitMonsterBattle();
    });
}

// ---- pairs

void MemoryCardsGame::OnBoardMatch() {
    // The state check drops pairs that finish after the battle is decided, while the cards vanish
    // or an ending animation plays.
    if (state != MiniGameState::Active || !vitals_) return;
    const auto outcome = vitals_->Match();
    HOSounds::Play("True");
    // Counts matched pairs, the winning one included, since the outcome is checked afterwards.
    if (info) ++info->ItemsCount;
    if (outcome != BattleVitals::Outcome::Won) return;
    // Later pairs change nothing from here on.
    state = MiniGameState::GameWin;
    engine::Debug::Log("Memory cards: the monster is beaten");
    // The game may go away while the cards vanish, so the callback keeps a Link and does nothing
    // if it no longer leads to a game. With no board to hide, the next step runs immediately.
    const Link self(this);
    auto win = [self] {
        if (auto* g = static_cast<MemoryCardsGame*>(self.Get())) g->WinAnimationThenWin();
    };
    if (auto* b = board.Get())
        b->HideAnimation(win);
    else
        win();
}

// Second link of the winning chain: board hidden, view's win animation, then GameWin. Without a
// view the animation is skipped, so the battle still reaches its end.
void MemoryCardsGame::WinAnimationThenWin() {
    const Link self(this);
    auto win = [self] {
        if (auto* g = static_cast<MemoryCardsGame*>(self.Get())) g->GameWin(0.f);
    };
    if (auto* view = memoryCardsView.Get())
        view->WinAnimation(win);
    else
        win();
}

void MemoryCardsGame::OnBoardMismatch() {
    if (state != MiniGameState::Active || !vitals_) return;
    // The vitals are told of a protected mismatch too, with the protection passed along. The
    // return after it skips the error sound and the loss, so a protected player cannot be beaten
    // here.
    const auto outcome = vitals_->Mismatch(PlayerProtected());
    if (PlayerProtected()) return;
    HOSounds::Play("Error");
    if (outcome != BattleVitals::Outcome::Lost) return;
    // Set before the animation, so that pairs turned while it plays can neither hurt the player
    // again nor win the battle.
    state = MiniGameState::GameFail;
    engine::Debug::Log("Memory cards: the player is beaten");
    if (auto* a = activator.Get())
        if (auto* stun = a->charachterStun.Get(a)) stun->SetActive(true);
    LoseAnimationThenFail();
}

// Mirrors the winning chain without hiding the board: the view's lose animation runs first, then
// GameFail, which is called directly when there is no view.
void MemoryCardsGame::LoseAnimationThenFail() {
    const Link self(this);
    auto fail = [self] {
        if (auto* g = static_cast<MemoryCardsGame*>(self.Get())) g->GameFail(0.f);
    };
    if (auto* view = memoryCardsView.Get())
        view->LoseAnimation(fail);
    else
        fail();
}

// ---- the end

std::string MemoryCardsGame::MonsterName() const {
    const auto model = ModelOf(monster);
    return model ? model->Name() : std::string("(no monster)");
}

// Gathers the guaranteed rewards, skipping null entries, and at most one random extra, then
// replaces the record's drop list as a whole. Drops from an earlier call do not pile up.
void MemoryCardsGame::GetReward() {
    const auto model = ModelOf(monster);
    if (!model) return;
    std::vector<NPCData::DropData> drops;
    for (const auto& item : model->GetGuarantiedRewards(monster.get()))
        if (item) drops.push_back({item->ItemName, item->Count});
    if (const auto extra = model->GetAdditionalRandomReward(monster.get()))
        drops.push_back({extra->ItemName, extra->Count});
    monster->DropList = std::move(drops);
}

// The float argument is not used. The drops are written to the monster's record before the battle
// is left, so they are in place when the map takes over. Without vitals the health is reported as
// 0.
void MemoryCardsGame::GameWin(float) {
    if (ended_) {
        engine::Debug::LogWarning("Memory cards: a win after the end is ignored");
        return;
    }
    ended_ = true;
    const float health = vitals_ ? vitals_->player.Value() : 0.f;
    GetReward();
    if (const auto model = ModelOf(monster)) {
        ResourceAnalytics::NewDesignEvent("BattleCards:Win", {{"PlayerHealth", health}},
                                          {{"MonsterName", model->Name()}});
        monster->MonsterState = MonsterState::UnderAttack;
    }
    engine::Debug::Log("Memory cards: battle won against " + MonsterName() + ", health " +
                       MemoryCardsView::HealthText(health, vitals_ ? vitals_->player.MaxValue() : 0.f));
    state = MiniGameState::GameWin;
    if (MapController::IsExists()) MapController::Instance()->ExitMonsterBattle();
}

// Unlike a win, a loss does not leave for the map here: the failed window opens over the battle,
// and the exit is called directly only if that window cannot be created.
void MemoryCardsGame::GameFail(float) {
    if (ended_) {
        engine::Debug::LogWarning("Memory cards: a failure after the end is ignored");
        return;
    }
    ended_ = true;
    state = MiniGameState::GameFail;
    const float health = vitals_ ? vitals_->player.Value() : 0.f;
    if (const auto model = ModelOf(monster)) {
        ResourceAnalytics::NewDesignEvent("BattleCards:Fail", {{"PlayerHealth", health}},
                                          {{"MonsterName", model->Name()}});
        GameController::Instance()->Notify(engine::serial::Any(model), GameEventType::PlayerKilled);
    }
    engine::Debug::Log("Memory cards: battle lost against " + MonsterName());
    OpenFailedWindow();
}

void MemoryCardsGame::OpenFailedWindow() {
    auto* windows = InstancesManager::WindowsManager();
    const auto ref =
        windows ? windows->CreateWindow(memoryCardsView.Get(), std::make_shared<BattleFailedStarter>()) : nullptr;
    // A missing windows manager, a failed creation and a reference without a view all end as a
    // null window and share the fallback below.
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        // Without the window nothing would leave the lost battle.
        MemoryCardsGameLogError("the battle-failed window could not be opened; back to the map");
        if (MapController::IsExists()) MapController::Instance()->ExitMonsterBattle();
        return;
    }
    failedWindow = window;
    window->Show();
}

// ---- tools

void MemoryCardsGame::UseOpenPairHint() {
    if (auto* b = board.Get()) b->UseOpenPairHint();
}

void MemoryCardsGame::UseShowAllHint() {
    if (auto* b = board.Get()) b->UseShowAllHint();
}

void MemoryCardsGame::Dispose() {
    // The board's handlers capture this game, so they are removed while it still exists.
    if (auto* b = board.Get()) {
        b->OnMatch.Remove(match_);
        b->OnMismatch.Remove(mismatch_);
    }
    // The level-ending handler is removed here, in the handler itself and in the destructor, so
    // that it cannot outlive the game whichever comes first.
    LevelsManager::OnLevelEnding.Remove(levelEnding_);
    if (npcLoadingOp) AssetBundlesManager::Instance().Release(npcLoadingOp);
    npcLoadingOp.reset();
    // The view may stay open longer than the game, so its pointer back is cleared before the base
    // class disposes of the rest.
    if (auto* view = memoryCardsView.Get()) view->Game = nullptr;
    MiniGame::Dispose();
}

}  // namespace MiniGames::MemoryCards
