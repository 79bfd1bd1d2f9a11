/*
 * Builds a play in Create and then runs on events: a solved row reaches OnWordCompletedHandler,
 * which raises OnWordCompleted for the score and starts the win with the last row. Rows are
 * addressed by index, and hintWord holds such an index or -1. OnUpdate counts idle time up to
 * ShowHintTwoLetters; HideHintTwoLetters puts the count back to 0. The tools pick a random
 * unsolved row of their own. The touch subscription sits on a static event, so both Dispose and
 * the destructor end it.
 */
#include "WordsGame.h"

#include <algorithm>

#include "Word.h"
#include "WordList.h"
#include "WordsGameActivator.h"
#include "WordsGameController.h"
#include "WordsGameInfo.h"
#include "WordsGameScoreLayer.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Collation.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputManager.h"

namespace MiniGames::Word {

namespace {
void WordsGameLog(const std::string& text) { engine::Debug::Log("Words: " + text); }
void WordsGameLogError(const std::string& text) { engine::Debug::LogError("Words: " + text); }
}  // namespace

const std::vector<std::string>& WordsGame::ToolPaths() {
    // The first two strings repeat TwoLettersHint::Path and CompleteWordHint::Path, so a change
    // has to be made in both places.
    static const std::vector<std::string> paths{"Items.WordsTools.TwoLetters", "Items.WordsTools.CompleteWord",
                                                "Items.HOTools.TimeHint"};
    return paths;
}

// ---- construction

std::shared_ptr<WordsGame> WordsGame::Create(WordsGameActivator* activator) {
    auto game = std::make_shared<WordsGame>(activator);
    // The play is published here before Build runs, so whatever Build creates can already find it
    // through UniversalController.
    UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

WordsGame::WordsGame(WordsGameActivator* a) : activator(a) {}

WordsGame::~WordsGame() { StopListeningToTouches(); }

// The order matters: the score layer takes its numbers from the settings, the panel's hints need
// the hint manager, and the rows come last, when OnWordCompleted already has its listener.
void WordsGame::Build() {
    auto* a = activator.Get();
    if (a) {
        background = a->background.Get(a);
        backgroundShadow = a->backgroundShadow.Get(a);
    }
    auto* controller = WordsGameController::Instance();
    commonSettings = controller ? controller->Settings() : nullptr;
    // From here on commonSettings is never null; InitGame and OnUpdate use it unchecked.
    if (!commonSettings) {
        WordsGameLogError("no node " + WordsGameSettings::Path + "; the defaults play");
        commonSettings = std::make_shared<WordsGameSettings>();
    }
    // The layer subscribes to OnWordCompleted in its constructor; the life token tells it later
    // whether that event still exists.
    SetScoreLayer(std::make_shared<WordsGameScoreLayer>(commonSettings->ScorePerLetter(), commonSettings->BonusTime(),
                                                        OnWordCompleted, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());
    hintLayer->Init(this, ToolPaths());

    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    // Null when no window came back or its view is of another type; the play then goes on without
    // a panel.
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (panel)
        panel->Show();
    else
        WordsGameLogError("the in-game panel could not be opened");
    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::WordsGame));
    // The handler holds a link instead of the bare pointer, so a hint that finishes after the play
    // is gone does nothing.
    hintManager->OnHintFinished.Add([link = Link(this)] {
        if (auto* g = link.Get()) g->HintManagerOnHintFinished();
    });
    if (panel) panel->InitHints();

    InitGame();
}

// ---- rows

void WordsGame::InitGame() {
    settings = commonSettings->CurrentLevelSettings();
    auto* controller = WordsGameController::Instance();
    info = controller ? controller->Info() : std::make_shared<WordsGameInfo>();
    wordsDB = std::make_shared<WordList>(WordList::LoadText(engine::Collation::CurrentLocale()), settings.MinLetters,
                                         settings.MaxLetters);
    // A negative count draws nothing. A short list is logged but still played: 2 words for 3
    // wanted rows give 2 rows, and the win compares with words.size(), so solving both is enough.
    const auto drawn = wordsDB->Draw(std::max(0, settings.WordsCount));
    if (static_cast<int>(drawn.size()) < settings.WordsCount)
        WordsGameLogError("the word list holds " + std::to_string(drawn.size()) + " usable words of " +
                          std::to_string(settings.MinLetters) + " to " + std::to_string(settings.MaxLetters) +
                          " letters for " + std::to_string(settings.WordsCount) + " rows");
    for (std::size_t i = 0; i < drawn.size(); ++i) CreateWord(drawn[i], static_cast<int>(i));
    // This counts rows created, not words drawn, so a missing or unusable row template ends here
    // too.
    if (words.empty()) {
        // Nothing to solve: the play cannot go on, and costs nothing.
        noWords_ = true;
        WordsGameLogError("no row to play; back to the map with the energy given back");
        // The exit goes through a delayed call because Build and Create are still on the stack
        // here, and the activator has not stored the game yet.
        engine::TweenEngine::delayedCall(0.f, [] { UniversalController::Instance()->ExitToMap(true); });
        return;
    }
    std::string list;
    for (const auto& w : drawn) list += (list.empty() ? "" : ", ") + engine::str::Utf16ToUtf8(w);
    WordsGameLog(std::to_string(drawn.size()) + " rows: " + list);
}

// Each failure returns before the row is added to words, so the win never waits for a row that
// does not exist.
void WordsGame::CreateWord(const std::u16string& text, int index) {
    auto* a = activator.Get();
    auto* tpl = a ? a->wordTemplate.Get(a) : nullptr;
    if (!tpl) {
        WordsGameLogError("the activator has no row template");
        return;
    }
    auto* obj = engine::GameObject::Instantiate(tpl, a->transform());
    auto* row = obj ? obj->GetComponent<Word>() : nullptr;
    if (!row) {
        // A copy without the component would otherwise stay in the scene with nothing to drive it.
        if (obj) engine::GameObject::Destroy(obj);
        WordsGameLogError("the row template has no Word");
        return;
    }
    // The copy is switched on whatever the template's own state; CreateGame later switches off
    // only the template.
    obj->SetActive(true);
    // Asked by the row, possibly after the play is gone; the link then gives null and the answer
    // is false.
    row->tapsBlocked = [link = Link(this)] {
        auto* g = link.Get();
        return g && g->HintManager() && g->HintManager()->IsProcess();
    };
    // The rows share one dictionary, and all words were drawn from it before the first row is set
    // up.
    row->Init(text, index, std::max(0, settings.WordsCount), wordsDB);
    row->OnClick.Add(this, &WordsGame::OnWordClick);
    row->OnSelected.Add(this, &WordsGame::OnWordSelected);
    row->OnCompleted.Add(this, &WordsGame::OnWordCompletedHandler);
    words.emplace_back(row);
}

// Leaves out rows whose reference no longer resolves, so the result can be shorter than words,
// whose size the win check uses.
std::vector<Word*> WordsGame::Words() const {
    std::vector<Word*> out;
    for (const auto& w : words)
        if (auto* row = w.Get()) out.push_back(row);
    return out;
}

void WordsGame::Start() {
    MiniGame::Start();
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
}

// The touch listener exists only while a hint glows; before that, a click on a row is what
// restarts the idle count.
void WordsGame::OnWordClick(int) { HideHintTwoLetters(); }

void WordsGame::OnWordSelected(int row) { ResetSelection(row); }

// Clears the selection in every row but the given one, so letters stay selected in one row at a
// time.
void WordsGame::ResetSelection(int row) {
    for (auto* w : Words())
        if (w->wordIndex() != row) w->ResetSelection();
}

// Needs each row to report its completion once, since the count is not checked against the index.
void WordsGame::OnWordCompletedHandler(int row) {
    ++wordsCompleted;
    if (info) ++info->ItemsCount;
    Word* solved = nullptr;
    for (auto* w : Words())
        if (w->wordIndex() == row) solved = w;
    if (hintWord == row) HideHintTwoLetters();
    // Raised before GameWin, so the last word is announced for scoring before the win begins. A
    // row that cannot be found gives an empty word, worth 0 letters.
    OnWordCompleted.Raise(solved ? solved->word() : std::u16string());
    WordsGameLog("solved row " + std::to_string(row) + " (" + std::to_string(wordsCompleted) + " of " +
                 std::to_string(words.size()) + ")");
    if (wordsCompleted == static_cast<int>(words.size())) GameWin(HideAnimation());
}

// Starts the animation of all rows together and returns the largest of their times for GameWin:
// 0.4, 0.7 and 0.5 give 0.7, no rows give 0.
float WordsGame::HideAnimation() {
    float longest = 0.f;
    for (auto* w : Words()) longest = std::max(longest, w->HideAnimation());
    return longest;
}

// ---- idle hint

void WordsGame::OnUpdate() {
    // Time outside the Active state, or while a hint glows, does not count as idle.
    if (state != MiniGameState::Active || isHintShown) return;
    showHintTime += engine::Time::deltaTime();
    if (showHintTime >= commonSettings->ShowHintTime()) ShowHintTwoLetters();
}

// Row indices start at 0, so the resting value -1 matches no row and gives null.
Word* WordsGame::HintWord() const {
    for (auto* w : Words())
        if (w->wordIndex() == hintWord) return w;
    return nullptr;
}

Word* WordsGame::RandomUnsolved() const {
    std::vector<Word*> open;
    for (auto* w : Words())
        if (w->State() != Word::StateType::Completed) open.push_back(w);
    return open.empty() ? nullptr : Randomizer::GetRandomElement(open);
}

void WordsGame::ShowHintTwoLetters() {
    auto* row = RandomUnsolved();
    if (!row) return;
    hintWord = row->wordIndex();
    ResetSelection(hintWord);
    row->ShowHintTwoLetters();
    // An older connection has to go before touch_ is overwritten, or it could no longer be
    // removed.
    StopListeningToTouches();
    touch_ = InputManager::OnTouchStarted.Add([link = Link(this)](int, engine::Vector2, engine::GameObject*) {
        if (auto* g = static_cast<WordsGame*>(link.Get())) g->HideHintTwoLetters();
    });
    isHintShown = true;
}

// Can be called repeatedly: the connection is reset, so a second call removes nothing.
void WordsGame::StopListeningToTouches() {
    if (touch_) InputManager::OnTouchStarted.Remove(touch_);
    touch_ = {};
}

// May run from inside OnTouchStarted, so the listener can be removed during its own event. The row
// is looked up before hintWord is reset, because HintWord() depends on it.
void WordsGame::HideHintTwoLetters() {
    StopListeningToTouches();
    if (auto* row = HintWord()) row->HideHintTwoLetters();
    isHintShown = false;
    hintWord = -1;
    showHintTime = 0.f;
}

// ---- tools

void WordsGame::SwapTwoLettersHint() {
    if (auto* row = RandomUnsolved()) row->SwapTwoLettersHint();
}

void WordsGame::CompleteWord() {
    if (auto* row = RandomUnsolved()) row->CompleteWordHint();
}

// ---- end

void WordsGame::Dispose() {
    MiniGame::Dispose();
    StopListeningToTouches();
    for (auto* w : Words()) w->Deinit();
    // Drops the score layer's handler as well, so a word raised after this scores nothing.
    OnWordCompleted.Clear();
}

}  // namespace MiniGames::Word
