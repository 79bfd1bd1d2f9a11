#pragma once
// Mini-game kinds of the tests' own on the shipped demo world: a words kind without a settings node, a bingo
// kind whose settings path names a node of another class, and a game that counts its ends.
#include <memory>
#include <optional>
#include <string>

#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGame.h"
#include "minigames/frame/MiniGameActivator.h"
#include "minigames/frame/MiniGameController.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/frame/MiniGameSettings.h"

namespace frametest {

class TestInfo : public MiniGameInfo {};
class OtherInfo : public MiniGameInfo {};
class TestSettings : public MiniGameSettings {};

class TestGame : public MiniGame {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Words; }
    int maxTaps = 10;
    int FailureTapCounterMax() const override { return maxTaps; }
};

class TestActivator : public MiniGameActivator<TestGame> {
protected:
    void CreateGame() override {}
};

class WordsController : public MiniGameController<TestGame, TestInfo, TestSettings, TestActivator, WordsController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Words; }
};

class BingoController : public MiniGameController<TestGame, OtherInfo, TestSettings, TestActivator, BingoController> {
public:
    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Bingo; }
    std::optional<std::string> SettingsPath() const override { return path; }
    std::string path = "Settings.HOSettingsModel";  // not a TestSettings
};

// Registers the two kinds for a test and puts back what the game registers for them.
class FrameWorld : public qmtest::HUDWorld {
protected:
    FrameWorld() {
        words_ = MiniGameControllerFactory::Registered(::MiniGameType::Words);
        bingo_ = MiniGameControllerFactory::Registered(::MiniGameType::Bingo);
        MiniGameControllerFactory::Register(::MiniGameType::Words, [] { return std::make_shared<WordsController>(); });
        MiniGameControllerFactory::Register(::MiniGameType::Bingo, [] { return std::make_shared<BingoController>(); });
    }
    ~FrameWorld() override {
        MiniGameControllerFactory::Register(::MiniGameType::Words, words_);
        MiniGameControllerFactory::Register(::MiniGameType::Bingo, bingo_);
        MiniGameControllerFactory::DisposeCurrent();
    }
    MiniGameControllerFactory::Maker words_, bingo_;
};

}  // namespace frametest
