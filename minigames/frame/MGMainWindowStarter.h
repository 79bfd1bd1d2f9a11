#pragma once
// Opens the in-game panel of a mini-game: group "MiniGames/" + the game's name, name "MainPanel". It takes
// the game's score and tool layers when it is made, so both must exist before it.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"

class HOHintLayer;
class MiniGame;
class ScoreLayer;

class MGMainWindowStarter : public IWindowStarter {
public:
    explicit MGMainWindowStarter(MiniGame* game);
    // Taken when the starter is made: the window manager asks again after the game is gone.
    std::string GetGroup() const override { return group_; }
    std::string GetName() const override { return "MainPanel"; }
    // The window must be the in-game panel; another window is logged and left alone.
    void SetupModels(ViewController* window) override;

    std::shared_ptr<::ScoreLayer> scoreLayer;
    std::shared_ptr<HOHintLayer> hintLayer;
    MiniGame* game = nullptr;  // the game opens its panel while it is being built

private:
    std::string group_;
};
