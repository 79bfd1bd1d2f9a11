#pragma once
// One memory-card battle against a map monster: the player and the monster each have a health bar; every
// pair found costs the monster a point, every wrong pair the player one (not while the player's monster-battle
// protection is on). The monster at 0 wins: the board vanishes, the window plays the win, the monster record
// gets its drops and is marked UnderAttack, and the map takes over, where the monster dies and pays. The
// player at 0 fails: PlayerKilled is reported and the battle-failed window offers a retry. No timer runs.
//
// Index: construction (board by kills or tutorial, health, tools, windows), pairs, the end, tools.
#include <memory>
#include <optional>
#include <string>

#include "content/bundles/AddressableAssets.h"
#include "minigames/frame/MiniGame.h"
#include "minigames/memorycards/BattleVitals.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "town/npc/NPCData.h"

class ViewController;

namespace MiniGames::MemoryCards {

class Board;
class MemoryCardsGameActivator;
class MemoryCardsGameInfo;
class MemoryCardsGameSettings;
class MemoryCardsView;

class MemoryCardsGame : public MiniGame {
public:
    static constexpr const char* OpenPairToolPath = "Items.MemoryCardsTools.OpenPairHint";
    static constexpr const char* ShowAllToolPath = "Items.MemoryCardsTools.ShowAllHint";
    static constexpr const char* FirstTutorialStage = "TargetTutorialMemoryCards1";

    // Makes the game, makes it the launcher's current one and builds it.
    static std::shared_ptr<MemoryCardsGame> Create(MemoryCardsGameActivator* activator);
    // The running battle's game; null outside one.
    static MemoryCardsGame* Current();
    explicit MemoryCardsGame(MemoryCardsGameActivator* activator);
    ~MemoryCardsGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::MemoryCards; }
    // Active; a battle built without a board goes back to the map with the attack given back.
    void Start() override;
    // Both end the battle once; a later call is logged and ignored. The delay is not used.
    void GameWin(float delay) override;
    void GameFail(float delay) override;
    void GameWin() { GameWin(0.f); }
    // The application's pauses do not touch a battle: it has no timer.
    void PauseGame() override {}
    void ResumeGame() override {}
    void Dispose() override;

    // The layout of the row reached by `kills`, or `TutorialLayout` while the first tutorial stage is open;
    // none (logged) when the settings give no layout.
    static std::optional<std::string> ChooseLayout(const MemoryCardsGameSettings* settings, int kills, bool tutorial);

    // The monster record's drops: the guaranteed rewards (full paths, counts), then one chance reward when
    // drawn. Nothing without a monster.
    void GetReward();

    void OnBoardMatch();
    void OnBoardMismatch();
    // Forwarded to the board; the tools call them.
    void UseOpenPairHint();
    void UseShowAllHint();

    MemoryCards::Board* Board() const { return board.Get(); }
    MemoryCardsGameActivator* Activator() const { return activator.Get(); }
    MemoryCardsView* View() const { return memoryCardsView.Get(); }
    // The battle-failed window while it is open.
    ViewController* FailedWindow() const { return failedWindow.Get(); }
    const std::shared_ptr<NPCData::NPCState>& Monster() const { return monster; }
    const std::shared_ptr<MemoryCardsGameInfo>& Info() const { return info; }
    const std::string& Layout() const { return layout_; }
    bool IsTutorial() const { return tutorial_; }
    // Null until a board is in play.
    Vital* PlayerHealth() { return vitals_ ? &vitals_->player : nullptr; }
    Vital* MonsterHealth() { return vitals_ ? &vitals_->monster : nullptr; }
    bool PlayerProtected() const;

private:
    void Build();
    void LoadMonsterFigure();
    void OpenWindows();
    void LeaveWithoutBoard();
    void WinAnimationThenWin();
    void LoseAnimationThenFail();
    void OpenFailedWindow();
    std::string MonsterName() const;

    engine::Ref<MemoryCardsGameActivator> activator;
    std::shared_ptr<NPCData::NPCState> monster;
    std::shared_ptr<MemoryCardsGameInfo> info;
    std::shared_ptr<MemoryCardsGameSettings> settings;
    engine::Ref<MemoryCards::Board> board;
    std::unique_ptr<BattleVitals> vitals_;
    engine::Ref<MemoryCardsView> memoryCardsView;
    engine::Ref<ViewController> failedWindow;
    std::string layout_;
    bool tutorial_ = false;
    bool ended_ = false;  // the end (win or failure) has run
    engine::Connection match_{}, mismatch_{}, levelEnding_{};
    engine::AsyncOperationHandle npcLoadingOp;  // the monster figure's load
};

}  // namespace MiniGames::MemoryCards
