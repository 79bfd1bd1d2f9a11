/*
 * Holds the play paused while the window is open and gives the pause back at most once, whichever
 * way the window goes. The starter hands over the play, the tutorial flag and the time text, and
 * Init uses them. pauseRequested_ says that a pause is still owed: the answer that leaves the play
 * settles it early, otherwise OnDestroyed does. Clicks and message box answers reach the window
 * through a Ref, since it may be gone by then.
 */
#include "HOPauseTapWindowController.h"

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/options/OptionsViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(HOPauseTapWindowController, "HOPauseTapWindowController");

void HOPauseTapStarter::SetupModels(ViewController* window) {
    auto* w = dynamic_cast<HOPauseTapWindowController*>(window);
    if (!w) return;
    w->Game = game_;
    w->NoCloseForTutorial = noClose_;
    w->timeString = time_;
}

// SetupModels has to fill the window first: with Game still empty no pause is taken here, and so
// none is given back later.
void HOPauseTapWindowController::Init() {
    ignoreTimeScale = true;
    if (auto* label = time.Get(this)) label->SetText(timeString);
    if (auto* leave = CloseButton.Get(this)) leave->SetActive(!NoCloseForTutorial);
    QMViewController::Init();
    instance = this;
    engine::Ref<HOPauseTapWindowController> self(this);
    // The Ref is resolved at click time, so a listener that outlives the window does nothing. A
    // button that is not found is skipped.
    auto click = [self](engine::GameObject* go, void (HOPauseTapWindowController::*action)()) {
        if (!go) return;
        engine::ui::UIEventListener::Get(go)->onClick.Add([self, action](engine::GameObject*) {
            if (auto* w = self.Get()) (w->*action)();
        });
    };
    click(CloseButton.Get(this), &HOPauseTapWindowController::OnButtonCloseClick);
    click(OptionsButton.Get(this), &HOPauseTapWindowController::OnButtonOptionsClick);
    click(ResumeButton.Get(this), &HOPauseTapWindowController::Close);
    if (auto* g = Game.Get()) {
        pauseRequested_ = true;
        g->OnPause(true);
    }
}

// The first answer closes the box and the window and leaves the pause to OnDestroyed. The second
// gives it back itself, before ShowGameFail is called on the HUD.
void HOPauseTapWindowController::OnButtonCloseClick() {
    engine::Ref<HOPauseTapWindowController> self(this);
    auto info = std::make_shared<MessageBox::Info>(
        "ID_Text_MessageDoYouReallyExitFromHO",
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
            if (auto* w = self.Get()) w->Close();
        },
        "ID_Text_MessageDoYouReallyExitFromHORemain",
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            auto* w = self.Get();
            if (w) {
                w->closeWithGame = true;
                if (auto* g = w->Game.Get(); g && w->pauseRequested_) g->OnPause(false);
                // With the flag cleared, OnDestroyed does not lower the counted pause a second
                // time.
                w->pauseRequested_ = false;
            }
            if (auto* box = bag.MessageBox.Get()) box->Close();
            if (w) w->Close();
            const auto& game = UniversalController::IsExists() ? UniversalController::Instance()->Game : nullptr;
            if (auto* hud = game ? game->MainPanelViewController.Get() : nullptr) hud->ShowGameFail();
        },
        "ID_Text_MessageDoYouReallyExitFromHOGoOut", false);
    info->ignoreTimeScale = true;
    if (!MessageBox::ShowMessageBox(this, info)) engine::Debug::LogError("The leave question could not be opened");
}

void HOPauseTapWindowController::OnButtonOptionsClick() {
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow(this, std::make_shared<OptionsWindowStarter>()) : nullptr;
    if (auto* window = ref ? ref->View() : nullptr) window->Show();
}

void HOPauseTapWindowController::OnDestroyed() {
    QMViewController::OnDestroyed();
    if (!closeWithGame && pauseRequested_)
        if (auto* g = Game.Get()) g->OnPause(false);
    pauseRequested_ = false;
    // A newer window may have taken over instance by now, so it is cleared only if it still points
    // here or no longer resolves.
    if (instance.Get() == this || !instance) instance.Reset();
}

void HOPauseTapWindowController::Describe(engine::Schema<HOPauseTapWindowController>& s) {
    s.Base<QMViewController>()
        .Field("CloseButton", &HOPauseTapWindowController::CloseButton)
        .Field("time", &HOPauseTapWindowController::time)
        .Field("ResumeButton", &HOPauseTapWindowController::ResumeButton)
        .Field("OptionsButton", &HOPauseTapWindowController::OptionsButton);
}
