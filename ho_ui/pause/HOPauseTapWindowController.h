#pragma once
// The pause window of a play: it holds the play paused through the play's counted pause while it is open,
// shows the time left, and offers the options window and leaving the play.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho/game/BaseGame.h"
#include "platform/ui/text/UILabel.h"

class HOPauseTapWindowController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::GameObject> CloseButton;  // leaves the play
    engine::ui::ObjectRef<engine::ui::UILabel> time;
    engine::ui::ObjectRef<engine::GameObject> ResumeButton, OptionsButton;
    bool NoCloseForTutorial = false;
    std::string timeString;
    BaseGame::Link Game;
    bool closeWithGame = false;

    static HOPauseTapWindowController* Instance() { return instance.Get(); }

    void Init() override;
    void OnButtonCloseClick();
    void OnButtonOptionsClick();

    static void Describe(engine::Schema<HOPauseTapWindowController>& s);

protected:
    void OnDestroyed() override;

private:
    static inline engine::Ref<HOPauseTapWindowController> instance;
    bool pauseRequested_ = false;
};

// Group "HO", name "PauseTapWindow".
class HOPauseTapStarter : public IWindowStarter {
public:
    HOPauseTapStarter(BaseGame* game, bool noCloseForTutorial, std::string timeString)
        : game_(game), noClose_(noCloseForTutorial), time_(std::move(timeString)) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "PauseTapWindow"; }
    void SetupModels(ViewController* window) override;

private:
    BaseGame::Link game_;
    bool noClose_;
    std::string time_;
};
