#pragma once
// One play of bingo: several cards side by side and a stream of balls drawing from a prepared list. A drawn
// number may be marked on every card; a card completes at its first line; every card complete wins. A wrong
// tap costs the hidden-object penalty seconds; the tools mark a number of choice or random cells.
#include <memory>
#include <string>
#include <vector>

#include "BingoDraw.h"
#include "BingoGameSettings.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace MiniGames::Bingo {

class BallsController;
class BingoGameActivator;
class BingoGameInfo;
class BingoView;
class Card;
class CardCell;

class BingoGame : public MiniGame {
public:
    static constexpr int MaxNumber = 75, ColumnsCount = 5;
    // The bingo game's tools, in the tool bar's order.
    static const std::vector<std::string>& ToolPaths();

    engine::Event<Card*> OnCardFigureFound;
    engine::Event<CardCell*> OnCellClicked;
    engine::Event<CardCell*> OnCellSelected;
    engine::Event<> OnTakeMarkNumberHint;
    engine::Event<> OnUseMarkNumberHint;

    static std::shared_ptr<BingoGame> Create(BingoGameActivator* activator);
    // The running bingo scene's game; null outside one.
    static BingoGame* Current();
    explicit BingoGame(BingoGameActivator* activator);
    ~BingoGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Bingo; }
    void Start() override;
    void GameWin(float showWindowDelay) override;
    int FailureTapCounterMax() const override { return 1; }
    float TimeAmount() const override;
    bool IsTimeRemaining() const override;
    void PauseTimer() override;
    void ResumeTimer() override;
    void AddTime(float seconds) override;
    void OnTimerFinishedFunction(Timer* timer) override;
    void Dispose() override;

    // The draw.
    void InitGame();
    int GetNumber() { return draw.GetNumber(); }
    void AddNumber(int n) { draw.AddNumber(n); }
    bool IsActiveNumber(int n) const { return draw.IsActiveNumber(n); }
    void OnNumberTimeLeft(int n);
    const BingoDraw& Draw() const { return draw; }

    // The tools.
    void TakeMarkNumberHint();
    bool UseMarkNumberHint();
    void UseRandomNumbersHint();
    int MarkNumberCount() const { return markNumberCount; }

    BingoGameActivator* Activator() const { return activator.Get(); }
    BingoView* View() const { return view.Get(); }
    BallsController* Balls() const { return ballController.Get(); }
    CardCell* HintCell() const { return hintCell.Get(); }
    int CardsCount() const { return cardsCount; }
    const std::shared_ptr<BingoGameSettings>& Settings() const { return settings; }
    const BingoGameSettings::LevelSettings& LevelSettings() const { return levelSettings; }
    const std::shared_ptr<BingoGameInfo>& Info() const { return info; }

private:
    void Build();
    const BingoGameSettings& Values() const;
    void OnViewCellClicked(CardCell* cell);
    void OnViewCellSelected(CardCell* cell);
    void OnViewCardFigureFound(Card* card);
    void LeaveWithoutCards(const std::string& reason);

    engine::Ref<BingoGameActivator> activator;
    engine::Ref<BingoView> view;
    engine::Ref<BallsController> ballController;
    std::shared_ptr<BingoGameSettings> settings;
    BingoGameSettings::LevelSettings levelSettings;
    std::shared_ptr<BingoGameInfo> info;
    BingoDraw draw;
    int cardsCount = 4;
    int markNumberCount = 0;
    engine::Ref<CardCell> hintCell;
    float lastHintTime = 0;
    engine::Connection clicked_{}, selected_{}, found_{};
};

}  // namespace MiniGames::Bingo
