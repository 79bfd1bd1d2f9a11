#pragma once
// The bingo game's two tutorial steps, on the bingo scene. Step 1 explains the game in a message at the end
// of its first frame; closing it completes its stage and asks step 2 for the tutorial ball. Step 2 shows the
// arrow on the tutorial cell and the message with its number once that ball stops, and completes when the
// cell is marked, which starts the regular draw.
#include "minigames/bingo/BingoTutorialStep.h"
#include "platform/base/Ref.h"
#include "tutorial/TutorialTarget.h"

class TutorialMessageWindow;

class TargetTutorialBingo2 : public TutorialTarget, public MiniGames::Bingo::BingoTutorialStep {
public:
    TargetTutorialBingo2() : TutorialTarget("TargetTutorialBingo2") {}

    static TargetTutorialBingo2* Instance() {
        return dynamic_cast<TargetTutorialBingo2*>(MiniGames::Bingo::BingoTutorialStep::Instance());
    }

    bool Init() override { return true; }
    bool IsActive() const override;
    void InitTutorialCell(MiniGames::Bingo::CardCell* cell, engine::GameObject* target) override;
    MiniGames::Bingo::CardCell* Cell() const override { return cardCell.Get(); }
    void LaunchTutorialBall();
    void ShowTutorial() override;

    static void Describe(engine::Schema<TargetTutorialBingo2>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    engine::Routine LaunchWithoutStep1();
    void FormatMessage();
    void OnCellMarked();
    void Unsubscribe();
    engine::Ref<MiniGames::Bingo::CardCell> cardCell;
    engine::Connection selected_{};
    bool subscribed_ = false, ballLaunched_ = false;
};

class TargetTutorialBingo1 : public TutorialTarget {
public:
    static inline const std::string MessageID = "ID_Text_Tutorial.TargetTutorialBingoMessage1";
    std::string MessageWindow = "BaseTargetTutorialMessageWithButton";  // of "Tutorial/Messages"

    TargetTutorialBingo1() : TutorialTarget("TargetTutorialBingo1") {}
    bool Init() override { return true; }
    bool IsActive() const { return !ShouldBeDestroyed(); }
    TutorialMessageWindow* Message() const { return message_.Get(); }

    static void Describe(engine::Schema<TargetTutorialBingo1>& s);

protected:
    void Start() override;

private:
    engine::Routine ShowAtEndOfFrame();
    void ShowTutorial();
    void OnMessageClosed();
    engine::Ref<TutorialMessageWindow> message_;
};
