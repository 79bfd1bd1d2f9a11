/*
 * Runs one play from its creation on the in-game panel to its disposal. Build collects the
 * settings, layers, view and ball controller; Start has the view make the cards and only then
 * prepares the draw, which needs their win lines. The view's events arrive in the OnView handlers,
 * which update the draw, the hint and the count of complete cards and pass the event on. The timer
 * overrides keep the balls in step with the clock.
 */
#include "BingoGame.h"

#include <algorithm>

#include "BallsController.h"
#include "BingoGameActivator.h"
#include "BingoGameController.h"
#include "BingoGameInfo.h"
#include "BingoGameScoreLayer.h"
#include "BingoTutorialStep.h"
#include "BingoView.h"
#include "BingoWindowStarter.h"
#include "Card.h"
#include "CardCell.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "core/timers/Timer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerController.h"

namespace MiniGames::Bingo {

namespace {

void BingoGameLogError(const std::string& text) { engine::Debug::LogError("Bingo: " + text); }

}  // namespace

const std::vector<std::string>& BingoGame::ToolPaths() {
    static const std::vector<std::string> paths{"Items.BingoTools.MarkNumberHint", "Items.BingoTools.RandomNumbersHint",
                                                "Items.HOTools.TimeHint"};
    return paths;
}

// ---- construction

std::shared_ptr<BingoGame> BingoGame::Create(BingoGameActivator* activator) {
    auto game = std::make_shared<BingoGame>(activator);
    // Set before Build, so code reached from there can find this play through UniversalController.
    // Current() goes through the activator, which stores the game only after Create returns.
    UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

BingoGame* BingoGame::Current() {
    auto* a = BingoGameActivator::Current();
    return a ? a->Game() : nullptr;
}

BingoGame::BingoGame(BingoGameActivator* a) : activator(a) {}

BingoGame::~BingoGame() = default;

const BingoGameSettings& BingoGame::Values() const {
    static const BingoGameSettings defaults;
    return settings ? *settings : defaults;
}

void BingoGame::Build() {
    auto* controller = BingoGameController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings) BingoGameLogError("no node " + BingoGameSettings::Path + "; the defaults play (10 cards, 120 s)");
    SetScoreLayer(std::make_shared<BingoGameScoreLayer>(settings, OnCellSelected, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());

    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<BingoWindowStarter>(this)) : nullptr;
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (panel) {
        panel->Show();
        // Both references stay empty without the panel or its card view. Start then leaves the
        // play, and the later users test them for null.
        if (auto* v = panel->gameObject()->GetComponentInChildren<BingoView>(true)) {
            view = v;
            ballController = v->GetComponent<BallsController>();
        }
    } else {
        BingoGameLogError("the in-game panel MiniGames/Bingo/MainPanel could not be opened");
    }
    levelSettings = Values().CurrentLevelSettings();
    cardsCount = levelSettings.CardsCount;
    info = controller ? controller->Info() : std::make_shared<BingoGameInfo>();

    hintLayer->Init(this, ToolPaths());
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::BingoGame));
    if (panel) panel->InitHints();
}

// ---- start

void BingoGame::Start() {
    MiniGame::Start();
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
    auto* v = view.Get();
    if (!v) {
        LeaveWithoutCards("no card view on the in-game panel");
        return;
    }
    if (!v->Init(cardsCount, activator.Get())) {
        LeaveWithoutCards("the cards could not be made");
        return;
    }
    clicked_ = v->OnCellClicked.Add([this](CardCell* c) { OnViewCellClicked(c); });
    selected_ = v->OnCellSelected.Add([this](CardCell* c) { OnViewCellSelected(c); });
    found_ = v->OnCardFigureFound.Add([this](Card* c) { OnViewCardFigureFound(c); });
    InitGame();
    engine::Debug::Log("Bingo: " + std::to_string(cardsCount) + " cards, " +
                       std::to_string(static_cast<int>(TimeAmount())) + " s, " + std::to_string(draw.numbers.size()) +
                       " draws");
}

// The play cannot go on: back to the map, and the energy spent on it is given back.
void BingoGame::LeaveWithoutCards(const std::string& reason) {
    BingoGameLogError(reason + "; back to the map with the energy given back");
    state = MiniGameState::GameFail;
    StopTimer();
    // The exit is handed to the tween engine instead of being called inside Start. The callback
    // captures nothing, so it does not depend on this game being alive.
    engine::TweenEngine::delayedCall(0.f, [] {
        if (UniversalController::IsExists()) UniversalController::Instance()->ExitToMap(true);
    });
}

// Must run after the view's Init. Without a ball controller an interval of 2 s is assumed; without
// an active tutorial cell no number is held back.
void BingoGame::InitGame() {
    auto* v = view.Get();
    std::vector<std::vector<int>> lines;
    if (v)
        for (const auto& ref : v->Cards())
            if (auto* card = ref.Get()) lines.push_back(card->GetWinNumbers());
    std::optional<int> tutorialNumber;
    if (auto* step = BingoTutorialStep::Instance(); step && step->IsActive() && step->Cell())
        tutorialNumber = step->Cell()->Number();
    auto* balls = ballController.Get();
    const float interval = balls ? balls->BallTimeInteraval : 2.f;
    draw.Build(lines, Values().WinTime(), Values().SpeedMultipler(), cardsCount, interval, tutorialNumber);
}

// ---- taps and marks

void BingoGame::OnViewCellClicked(CardCell* cell) {
    OnCellClicked.Raise(cell);
    // The event above goes out for null and marked cells too; the penalty is only for a tap that
    // finds the cell unmarked while the game is playable.
    if (!cell || cell->IsSelected() || !Playable()) return;
    HOSounds::Play("AcessDeniedBuzz");
    // The penalty comes off the time left, also late in the play; the timer's length stays.
    const auto hoSettings = HOController::IsExists() ? HOController::Instance()->HOSettings() : nullptr;
    const int penalty = hoSettings ? hoSettings->PenaltyTime : 5;
    if (const auto t = GetTimer()) t->Shorten(static_cast<std::int64_t>(penalty) * 1000);
    if (auto* hud = MainPanelViewController.Get()) hud->TimerAlert();
}

void BingoGame::OnViewCellSelected(CardCell* cell) {
    // Raised first, so the score layer counts the mark before the draw and the hint are updated.
    OnCellSelected.Raise(cell);
    if (!cell) return;
    // From here GetNumber passes this number over while other entries are unmarked. If it was
    // drawn, it stays active for the other cards.
    draw.Check(cell->Number());
    if (cell == hintCell.Get()) {
        cell->FinishHint();
        hintCell.Reset();
    }
}

void BingoGame::OnViewCardFigureFound(Card* card) {
    if (info) ++info->ItemsCount;
    engine::Debug::Log("Bingo: card complete, " + std::to_string(info ? info->ItemsCount : 0) + " of " +
                       std::to_string(cardsCount));
    // Testing for equality lets only the card that fills the count call GameWin. The call comes
    // before the event below, so its listeners run after it.
    if (info && info->ItemsCount == cardsCount) GameWin(2.f);
    OnCardFigureFound.Raise(card);
    auto* h = hintCell.Get();
    if (h && card) {
        const auto& cells = card->Cells();
        // A hint left on a complete card would block later ones, since OnNumberTimeLeft returns
        // while hintCell is set.
        if (std::find(cells.begin(), cells.end(), h) != cells.end()) {
            h->FinishHint();
            hintCell.Reset();
        }
    }
}

// Hints at one cell at a time: the first free cell with number n, in card order, on a card still
// open. When there is none, nothing changes.
void BingoGame::OnNumberTimeLeft(int n) {
    if (hintCell.Get() || !view.Get()) return;
    for (Card* card : view->GetActiveCards())
        for (CardCell* cell : card->GetFreeCells()) {
            if (cell->Number() != n) continue;
            hintCell = cell;
            const float now = engine::Time::time();
            // Kept as designed: the delay shrinks with the time since the last pulse.
            cell->SheduleStartHinit(std::min(now - lastHintTime, Values().HintCooldownTime()));
            lastHintTime = now;
            return;
        }
}

// ---- tools

void BingoGame::TakeMarkNumberHint() {
    ++markNumberCount;
    OnTakeMarkNumberHint.Raise();
}

bool BingoGame::UseMarkNumberHint() {
    if (markNumberCount < 1) return false;
    // Spent before the event, so listeners that read MarkNumberCount see what is left.
    --markNumberCount;
    OnUseMarkNumberHint.Raise();
    return true;
}

// k runs on across the cards, so the marks follow each other in steps of 0.25 s: cards with 3 and
// 2 free cells mark at 0, 0.25 and 0.5 s, then at 0.75 and 1 s. The shuffle works on a local copy
// of the list.
void BingoGame::UseRandomNumbersHint() {
    static const char* sounds[] = {"Firecracker-04-A", "Firecracker-03-B", "Firecracker-1-C"};
    if (!view.Get()) return;
    int k = 0;
    for (Card* card : view->GetActiveCards()) {
        auto free = card->GetFreeCells();
        Randomizer::RandomizeList(free);
        // The cap equals the number of sounds; raising it alone would read past that array.
        const int n = std::min<int>(3, static_cast<int>(free.size()));
        for (int j = 0; j < n; ++j)
            free[static_cast<std::size_t>(j)]->SheduleSelection(static_cast<float>(k + j) * 0.25f, sounds[j]);
        k += n;
    }
}

// ---- the frame's overrides

float BingoGame::TimeAmount() const { return levelSettings.Time; }

// Tells whether the clock can end the play, not how much time is left: false under the
// endless-time modifier, true when there is no player or no modifiers.
bool BingoGame::IsTimeRemaining() const {
    const bool endless = PlayerController::IsExists() && PlayerController::Instance()->Modifiers() &&
                         PlayerController::Instance()->Modifiers()->EndlessTime;
    return !endless;
}

void BingoGame::GameWin(float showWindowDelay) {
    // Read before the base call, which may change the state. A call that finds the play no longer
    // active leaves the balls alone.
    const bool wasActive = state == MiniGameState::Active;
    MiniGame::GameWin(showWindowDelay);
    if (!wasActive) return;
    if (auto* balls = ballController.Get()) balls->Pause();
}

void BingoGame::PauseTimer() {
    MiniGame::PauseTimer();
    if (state == MiniGameState::Active)
        if (auto* balls = ballController.Get()) balls->Pause();
}

void BingoGame::ResumeTimer() {
    MiniGame::ResumeTimer();
    if (state == MiniGameState::Active)
        if (auto* balls = ballController.Get()) balls->UnPause();
}

// Also lifts the pause that OnTimerFinishedFunction puts on the balls, so time added after the
// clock ran out sets them going again.
void BingoGame::AddTime(float seconds) {
    MiniGame::AddTime(seconds);
    if (state == MiniGameState::Active)
        if (auto* balls = ballController.Get()) balls->UnPause();
}

void BingoGame::OnTimerFinishedFunction(Timer* t) {
    MiniGame::OnTimerFinishedFunction(t);
    if (IsTimeRemaining() && state == MiniGameState::Active)
        if (auto* balls = ballController.Get()) balls->Pause();
}

void BingoGame::Dispose() {
    // These handlers capture a raw this, so they must come off a view that may outlive the game.
    if (auto* v = view.Get()) {
        v->OnCellClicked.Remove(clicked_);
        v->OnCellSelected.Remove(selected_);
        v->OnCardFigureFound.Remove(found_);
    }
    MiniGame::Dispose();
    OnCardFigureFound.Clear();
    OnCellSelected.Clear();
    OnTakeMarkNumberHint.Clear();
    OnUseMarkNumberHint.Clear();
}

}  // namespace MiniGames::Bingo
