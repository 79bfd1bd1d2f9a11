// Index: starter · window · tool buttons · inactivity arrow · pause and exit · timer · time is up.
#include "HOMainPanelViewController.h"

#include <algorithm>

#include "HOHintVisualElement.h"
#include "HOScoreProgressPadController.h"
#include "InactivityArrowNotifier.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho/modes/HOGameMorphAddition.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/pause/HOPauseTapWindowController.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIRoot.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"

QM_COMPONENT(HOMainPanelViewController, "HOMainPanelViewController");

namespace {

// For hooks that are called without a game: the HUD is looked up through the running launcher, and
// the result is null when there is no launcher, no game or no HUD.
HOMainPanelViewController* RunningHUD() {
    if (!UniversalController::IsExists()) return nullptr;
    const auto& game = UniversalController::Instance()->Game;
    return game ? game->MainPanelViewController.Get() : nullptr;
}

// The initializer of this constant does the work: it fills the function hooks of HOGame and
// HOGameMorphAddition, through which the game code reaches the HUD. The value itself is not used.
[[maybe_unused]] const bool hoMainPanelViewControllerInstalled = [] {
    HOGame::openMainPanel = [](HOGame* game) {
        auto* wm = InstancesManager::WindowsManager();
        if (!wm || !game) return;
        auto ref = wm->CreateWindow(std::make_shared<HOMainWindowStarter>(game));
        auto* hud = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
        if (!hud) {
            engine::Debug::LogError("GUI/HO/MainPanel could not be opened: the play has no HUD");
            return;
        }
        // The link is set before Show because the other hooks find the HUD only through it.
        game->MainPanelViewController = hud;
        game->TakeAlong(hud);
        hud->Show();
    };
    HOGame::hudScreenAreaRight = [](const HOGame* game) -> std::optional<float> {
        auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
        auto* area = hud ? hud->screenArea.Get(hud) : nullptr;
        // An empty result tells the caller that there is no strip to measure, which differs from a
        // strip of width 0.
        if (!area) return std::nullopt;
        // Interface pixels to screen pixels under the HUD's root.
        const float perScreenPixel = engine::ui::UIRoot::GetPixelSizeAdjustment(area->gameObject());
        // The anchor offset is divided by the interface pixels per screen pixel: an offset of -200
        // at 0.5 gives -400 screen pixels. If the factor is not positive, the offset is used
        // unconverted.
        const float strip =
            perScreenPixel > 0 ? area->rightAnchor.absolute / perScreenPixel : area->rightAnchor.absolute;
        // The strip keeps clear of a cut-out on the right (its pieces anchor to the safe area), and so
        // does the picture beside it.
        auto* app = engine::Application::Current();
        const engine::Rect safe = app ? app->device().safeArea : engine::Rect{};
        // A safe area without a size counts as no cut-out, and the result is never negative. With
        // a screen 2400 wide and a safe area ending at 2300 the cut-out is 100, so a strip of -400
        // becomes -500.
        const float cutOut = app && safe.width > 0 && safe.height > 0
                                 ? std::max(0.f, static_cast<float>(app->device().screenWidth) - safe.xMax())
                                 : 0.f;
        return strip - cutOut;
    };
    HOGame::initHints = [](HOGame* game) {
        if (auto* hud = game ? game->MainPanelViewController.Get() : nullptr) hud->InitHints();
    };
    // From this moment the tool buttons take no more clicks, because their colliders are switched
    // off; they stay visible.
    HOGame::lastObjectStarting = [] {
        if (auto* hud = RunningHUD()) hud->DisconnectInputSink();
    };
    HOGameMorphAddition::hideToolButtons = [](const std::vector<std::string>& kept) {
        if (auto* hud = RunningHUD()) hud->KeepOnlyHints(kept);
    };
    return true;
}();

// May be null when no launcher exists, so callers need a fallback of their own.
std::shared_ptr<HOSettingsModel> Settings() {
    return UniversalController::IsExists() ? UniversalController::Instance()->HOSettings() : nullptr;
}

}  // namespace

// ---- starter

HOMainWindowStarter::HOMainWindowStarter(HOGame* game) : game_(game) {
    // Without a game the members keep their defaults: no layers and no time limit.
    if (!game) return;
    scoreLayer_ = game->GetScoreLayer();
    hintLayer_ = game->HintLayer();
    isTimeRemaining_ = game->IsTimeRemaining();
}

// Hands the values over to the window. They have to be in place before Init, which reads the game,
// the time flag and the score layer to subscribe and to create the score pad.
void HOMainWindowStarter::SetupModels(ViewController* window) {
    auto* hud = dynamic_cast<HOMainPanelViewController*>(window);
    if (!hud) return;
    hud->HintLayer = hintLayer_;
    hud->ScoreLayer = scoreLayer_;
    hud->IsTimeRemaining = isTimeRemaining_;
    hud->SetGame(game_);
}

// ---- window

void HOMainPanelViewController::Click(const engine::ui::ObjectRef<engine::GameObject>& control,
                                      void (HOMainPanelViewController::*action)()) {
    // A control that the template does not provide is skipped, so a HUD may lack some of these
    // buttons.
    auto* go = control.Get(this);
    if (!go) return;
    engine::Ref<HOMainPanelViewController> self(this);
    // The handler holds a Ref instead of a bare pointer and does nothing once the HUD is gone.
    engine::ui::UIEventListener::Get(go)->onClick.Add([self, action](engine::GameObject*) {
        if (auto* hud = self.Get()) (hud->*action)();
    });
}

void HOMainPanelViewController::Init() {
    AnimatedShow = false;
    AnimatedClose = false;
    QMViewController::Init();
    Click(PauseButton, &HOMainPanelViewController::OnPauseButtonClick);
    Click(ExitButton, &HOMainPanelViewController::OnCloseButtonClick);
    Click(TimeIsUpOffer, &HOMainPanelViewController::OnTimeIsUpPress);
    // Attached by hand because OnTimeIsUpUp takes the sender, while Click accepts only actions
    // without parameters.
    if (auto* go = TimeIsUpGiveUp.Get(this)) {
        engine::Ref<HOMainPanelViewController> self(this);
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject* sender) {
            if (auto* hud = self.Get()) hud->OnTimeIsUpUp(sender);
        });
    }
    // The overlay starts hidden and is activated by HandleOnTimerFinished.
    if (auto* overlay = TimeIsUp.Get(this)) overlay->gameObject()->SetActive(false);
    ApplyTime();
    if (auto* g = Game()) g->OnGamePause.Add(this, &HOMainPanelViewController::AutoPause);
    // The timer alert belongs to HOGame, so a game of another type runs without this subscription.
    if (auto* hoGame = dynamic_cast<HOGame*>(Game()))
        hoGame->OnTimerAlert.Add(this, &HOMainPanelViewController::TimerAlert);
    // The score pad is a separate window. If it cannot be created, scorePad stays empty and the
    // later Show and Close calls skip it.
    if (ShowScorePanel) {
        auto* wm = InstancesManager::WindowsManager();
        auto ref = wm ? wm->CreateWindow(this, std::make_shared<HOScoreProgressPadStarter>(ScoreLayer)) : nullptr;
        scorePad = ref ? dynamic_cast<HOScoreProgressPadController*>(ref->View()) : nullptr;
    }
}

void HOMainPanelViewController::Show() {
    QMViewController::Show();
    if (auto* pad = ShowScorePanel ? scorePad.Get() : nullptr) pad->Show();
}

void HOMainPanelViewController::OnShown() {
    QMViewController::OnShown();
    if (HintLayer) HintLayer->UpdateHints();
}

void HOMainPanelViewController::CloseSingle() {
    QMViewController::CloseSingle();
    if (auto* pad = ShowScorePanel ? scorePad.Get() : nullptr) pad->Close();
}

void HOMainPanelViewController::BuyItem(const std::shared_ptr<InventoryModel::Item>&) {
    // The bought item is not looked at: the layer refreshes the counts of its tools as a whole.
    if (HintLayer) HintLayer->UpdateHints();
}

// Undoes the subscriptions made in Init, ConnectTimer, InitHints and the notifier setup, because
// the game and the hint layer may live on after the HUD.
void HOMainPanelViewController::OnDestroyed() {
    if (auto* g = Game()) {
        if (IsTimeRemaining) DisconnectTimer();
        g->OnGamePause.Remove(this, &HOMainPanelViewController::AutoPause);
        g->OnGamePause.Remove(this, &HOMainPanelViewController::NotifierPause);
        g->OnPauseTimer.Remove(this, &HOMainPanelViewController::NotifierPause);
        g->OnTimerFinished.Remove(this, &HOMainPanelViewController::StopNotifierOnTimeUp);
        // This handler is attached only between the end of the time and the next timer text, so it
        // may or may not be present here.
        g->OnChangeTimerText.Remove(this, &HOMainPanelViewController::RestartNotifier);
        if (auto* hoGame = dynamic_cast<HOGame*>(g))
            hoGame->OnTimerAlert.Remove(this, &HOMainPanelViewController::TimerAlert);
    }
    // Repeated outside the game check: DisconnectTimer stops the ticking only for a timed game
    // that still exists, but the sound has to end in any case.
    StopTimerSound();
    if (HintLayer) HintLayer->OnHintChanged.Remove(this, &HOMainPanelViewController::HandleOnChangeHint);
    if (auto* n = notifier.Get()) n->Stop();
    if (alertTweenId >= 0) engine::TweenEngine::cancel(alertTweenId);
    if (timeUpRetryId_ >= 0) engine::TweenEngine::cancel(timeUpRetryId_);
    alertTweenId = timeUpRetryId_ = -1;
    QMViewController::OnDestroyed();
}

void HOMainPanelViewController::OnBackButton() {
    // Where closing is forbidden, the back key never asks the exit question. It opens the quit
    // window if that hook is installed and otherwise does nothing.
    if (NoCloseForTutorial) {
        if (createQuitGameWindow) createQuitGameWindow();
        return;
    }
    OnCloseButtonClick();
}

// ---- tool buttons

void HOMainPanelViewController::KeepOnlyHints(const std::vector<std::string>& kept) {
    for (auto& e : HintElements) {
        auto* element = e.Get();
        if (!element) continue;
        auto* obj = element->gameObject();
        // Names must match exactly. A hidden button stays in HintElements, so it still receives
        // its count while inactive.
        if (std::find(kept.begin(), kept.end(), obj->name()) != kept.end()) continue;
        obj->SetActive(false);
        obj->transform()->SetAsLastSibling();
    }
    if (auto* grid = HintArea.Get(this)) grid->Reposition();
}

void HOMainPanelViewController::InitHints() {
    auto* g = Game();
    const auto manager = g ? g->HintManager() : nullptr;
    auto* grid = HintArea.Get(this);
    if (!manager || !grid) return;
    for (const auto& [path, hint] : manager->Hints()) {
        const std::string tplPath = HintTemplatePath + path;
        auto tpl = engine::Resources::Exists(tplPath) ? engine::Resources::LoadTemplate(tplPath) : nullptr;
        // A tool without a template simply gets no button. A template without the button component
        // is an error instead, and its instance is destroyed so that no dead object stays in the
        // grid.
        if (!tpl) continue;
        auto* obj = engine::Resources::Instantiate(*tpl, grid->transform());
        auto* element = obj ? obj->GetComponent<HOHintVisualElement>() : nullptr;
        if (!element) {
            engine::Debug::LogError(tplPath + " has no HOHintVisualElement");
            if (obj) engine::GameObject::Destroy(obj);
            continue;
        }
        // The object name is the key of the button from here on: it is sent to the hint layer on a
        // press, names the item to buy, and is compared when a count arrives or a button is looked
        // up.
        obj->SetName(path);
        HintElements.emplace_back(element);
    }
    grid->Reposition();
    for (auto& e : HintElements)
        if (auto* element = e.Get()) element->Init(g, this);
    // Subscribed after the buttons are built and linked, so a count that arrives finds its button.
    if (HintLayer) HintLayer->OnHintChanged.Add(this, &HOMainPanelViewController::HandleOnChangeHint);
    InitInactivityHintNotifier();
}

HOHintVisualElement* HOMainPanelViewController::GetHitElement(const std::string& path) const {
    for (const auto& e : HintElements)
        if (auto* element = e.Get(); element && element->gameObject()->name() == path) return element;
    return nullptr;
}

// Part of the name is enough here, unlike the exact comparison in GetHitElement. The first match
// in build order takes the count and the search ends; a path without a button is ignored.
void HOMainPanelViewController::HandleOnChangeHint(std::string path, int count) {
    for (const auto& e : HintElements)
        if (auto* element = e.Get(); element && element->gameObject()->name().find(path) != std::string::npos) {
            element->SetCount(count);
            return;
        }
}

void HOMainPanelViewController::DisconnectInputSink() {
    for (const auto& e : HintElements)
        if (auto* element = e.Get()) element->DisconnectInputSink();
}

// ---- inactivity arrow

void HOMainPanelViewController::InitInactivityHintNotifier() {
    auto* g = Game();
    // The flag keeps a second call from adding another notifier component and subscribing the
    // handlers twice.
    if (!g || notifierHooked_) return;
    notifierHooked_ = true;
    auto* n = gameObject()->AddComponent<InactivityArrowNotifier>();
    notifier = n;
    // A pause of the game and a pause of its timer both hold the arrow through the same handler.
    g->OnGamePause.Add(this, &HOMainPanelViewController::NotifierPause);
    g->OnPauseTimer.Add(this, &HOMainPanelViewController::NotifierPause);
    g->OnTimerFinished.Add(this, &HOMainPanelViewController::StopNotifierOnTimeUp);
    engine::Ref<HOMainPanelViewController> self(this);
    // The notifier receives a function, not a fixed button, because the right target changes as
    // tools are used up, bought or disabled.
    n->Init([self]() -> engine::GameObject* {
        auto* hud = self.Get();
        return hud ? hud->ArrowTarget() : nullptr;
    });
}

engine::GameObject* HOMainPanelViewController::ArrowTarget() const {
    auto* grid = HintArea.Get(const_cast<HOMainPanelViewController*>(this));
    if (!grid || !HintLayer) return nullptr;
    // Walks the grid's own child list, not HintElements, so that the arrow follows the order of
    // the layout.
    for (auto* child : grid->GetChildList()) {
        auto* go = child->gameObject();
        if (HintLayer->GetHintCount(go->name()) < 1) continue;
        auto* element = go->GetComponent<HOHintVisualElement>();
        auto* icon = element ? element->Sprite.Get(element) : nullptr;
        // Only a sprite name containing "Disable" rules a button out; one without an icon counts
        // as usable.
        if (!icon || icon->spriteName().find("Disable") == std::string::npos) return go;
    }
    return nullptr;
}

void HOMainPanelViewController::NotifierPause(bool pause) {
    if (auto* n = notifier.Get()) n->Pause(pause);
}

// Stops the arrow when the time runs out and waits for the next timer text, which shows that the
// clock is running again, to restart it.
void HOMainPanelViewController::StopNotifierOnTimeUp() {
    if (auto* n = notifier.Get()) n->Stop();
    if (auto* g = Game()) {
        // Removing first keeps a single subscription even if the time ends again before a new text
        // arrives.
        g->OnChangeTimerText.Remove(this, &HOMainPanelViewController::RestartNotifier);
        g->OnChangeTimerText.Add(this, &HOMainPanelViewController::RestartNotifier);
    }
}

void HOMainPanelViewController::RestartNotifier(Timer*, std::string) {
    // Works once per time-up: the handler detaches itself, so later ticks do not restart the
    // notifier.
    if (auto* g = Game()) g->OnChangeTimerText.Remove(this, &HOMainPanelViewController::RestartNotifier);
    if (auto* n = notifier.Get()) n->Restart();
}

// ---- pause and exit

void HOMainPanelViewController::AutoPause(bool pause) {
    auto* wm = InstancesManager::WindowsManager();
    // Only the start of a pause opens the window, and only when no window beyond the initial ones
    // is open. The end of a pause closes nothing here.
    if (pause && wm && !wm->IsNonInitialWindowsExist()) OnPauseButtonClick();
}

void HOMainPanelViewController::OnPauseButtonClick() {
    // A pause window that already exists is kept, so repeated presses or an automatic pause do not
    // stack a second one.
    if (HOPauseTapWindowController::Instance()) return;
    auto* wm = InstancesManager::WindowsManager();
    auto* label = TimerLabel.Get(this);
    auto starter = std::make_shared<HOPauseTapStarter>(Game(), NoCloseForTutorial, label ? label->text() : "");
    auto ref = wm ? wm->CreateWindow(starter) : nullptr;
    if (auto* window = ref ? ref->View() : nullptr)
        window->Show();
    else
        engine::Debug::LogError("GUI/HO/PauseTapWindow could not be opened");
}

void HOMainPanelViewController::OnCloseButtonClick() {
    auto* g = Game();
    const auto t = g ? g->GetTimer() : nullptr;
    // Remembers whether the timer stood still before the question. If something else had paused
    // it, this method neither pauses it now nor resumes it when the player stays.
    const bool wasPaused = t && t->Paused();
    if (t && !wasPaused) g->PauseTimer();
    engine::Ref<HOMainPanelViewController> self(this);
    auto info = std::make_shared<MessageBox::Info>(
        "ID_Text_MessageDoYouReallyExitFromHO",
        [self, wasPaused](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
            auto* hud = self.Get();
            auto* game = hud ? hud->Game() : nullptr;
            // Staying resumes only a pause made by this question. The game is looked up again
            // because it may have ended while the box was open.
            if (game && game->GetTimer() && !wasPaused) game->ResumeTimer();
        },
        "ID_Text_MessageDoYouReallyExitFromHORemain",
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
            // Leaving goes through the same failure path as giving up after the time is up, and
            // the timer is not resumed.
            if (auto* hud = self.Get()) hud->ShowGameFail();
        },
        "ID_Text_MessageDoYouReallyExitFromHOGoOut", false);
    info->ignoreTimeScale = true;
    if (!MessageBox::ShowMessageBox(this, info)) engine::Debug::LogError("The exit question could not be opened");
}

// ---- timer

void HOMainPanelViewController::ApplyTime() {
    // Without a time limit the label shows a fixed placeholder and none of the timer handlers are
    // attached, so the time-up overlay cannot appear.
    if (IsTimeRemaining) {
        ConnectTimer();
        return;
    }
    if (auto* label = TimerLabel.Get(this)) label->SetText("--:--");
}

void HOMainPanelViewController::ConnectTimer() {
    auto* g = Game();
    // The flag makes repeated ApplyTime calls harmless: each handler is attached once until
    // DisconnectTimer clears it.
    if (!g || timerConnected_) return;
    timerConnected_ = true;
    g->OnChangeTimerText.Add(this, &HOMainPanelViewController::HandleOnChangeTimerText);
    g->OnPauseTimer.Add(this, &HOMainPanelViewController::OnPause);
    if (IsTimeRemaining) g->OnTimerFinished.Add(this, &HOMainPanelViewController::HandleOnTimerFinished);
}

void HOMainPanelViewController::DisconnectTimer() {
    // Comes before the checks so that the ticking ends even if the timer was never connected.
    StopTimerSound();
    auto* g = Game();
    if (!g || !timerConnected_) return;
    timerConnected_ = false;
    g->OnChangeTimerText.Remove(this, &HOMainPanelViewController::HandleOnChangeTimerText);
    g->OnPauseTimer.Remove(this, &HOMainPanelViewController::OnPause);
    g->OnTimerFinished.Remove(this, &HOMainPanelViewController::HandleOnTimerFinished);
}

void HOMainPanelViewController::StopTimerSound() {
    if (auto* voice = timerSound.Reference()) voice->Stop();
    // Dropping the handle as well means that a later OnPause finds no voice to pause or resume.
    timerSound = {};
}

void HOMainPanelViewController::HandleOnChangeTimerText(Timer* timer, std::string text) {
    auto* label = TimerLabel.Get(this);
    if (!label) return;
    label->SetText(text);
    const auto settings = Settings();
    // Ten seconds are used when the settings are not available.
    const float alertSeconds = settings ? static_cast<float>(settings->TimeRemainingAlertSeconds) : 10.f;
    // The final alert starts once, at or below the limit: with a limit of 10 it does not start at
    // 11 seconds left but does at 10. After that isTimerAlert lets later ticks change only the
    // text.
    if (!timer || !IsTimeRemaining || isTimerAlert || timer->RemainingTimeSec() > alertSeconds) return;
    isTimerAlert = true;
    timerSound = HOSounds::PlayTracked("TickingTimer");
    label->SetColor(engine::Color::White());
    if (auto* back = TimerBackground.Get(this)) back->SetSpriteName("TimeBackAlert");
    // Starting at 1.15 and swinging to 0.85 and back makes the label pulse around its normal size.
    // HandleOnTimerFinished cancels this loop and the swing of the clock icon.
    label->transform()->SetLocalScale({1.15f, 1.15f, 1.15f});
    engine::TweenEngine::scale(label->gameObject(), {0.85f, 0.85f, 0.85f}, 0.25f).setLoopPingPong();
    if (auto* clock = TimerSprite.Get(this))
        engine::TweenEngine::rotateZ(clock->gameObject(), -15.f, 0.15f).setLoopPingPong();
}

void HOMainPanelViewController::OnPause(bool isPause) {
    auto* voice = timerSound.Reference();
    if (!voice) return;
    if (isPause)
        voice->Pause();
    else
        voice->UnPause();
}

void HOMainPanelViewController::TimerAlert() {
    // This alert is a flash of one second. It is skipped during the final alert, which already
    // uses the same look and must not be ended by TimerAlertOff.
    if (isTimerAlert) return;
    auto* label = TimerLabel.Get(this);
    if (label) {
        label->SetColor(engine::Color::White());
        label->transform()->SetLocalScale({1.15f, 1.15f, 1.15f});
    }
    if (auto* back = TimerBackground.Get(this)) back->SetSpriteName("TimeBackAlert");
    // A new alert restarts the second: with alerts at 0 s and 0.6 s the normal look returns at 1.6
    // s, not at 1 s.
    if (alertTweenId >= 0) engine::TweenEngine::cancel(alertTweenId);
    engine::Ref<HOMainPanelViewController> self(this);
    alertTweenId = engine::TweenEngine::delayedCall(gameObject(), 1.0f, [self] {
                       if (auto* hud = self.Get()) {
                           hud->alertTweenId = -1;
                           hud->TimerAlertOff();
                       }
                   }).uniqueId();
}

void HOMainPanelViewController::TimerAlertOff() {
    // The final alert may have started during the flash; its colour, size and background must then
    // stay.
    if (isTimerAlert) return;
    if (auto* label = TimerLabel.Get(this)) {
        label->SetColor(TimerColor);
        label->transform()->SetLocalScale({1, 1, 1});
    }
    if (auto* back = TimerBackground.Get(this)) back->SetSpriteName("TimeBack");
}

// ---- time is up

void HOMainPanelViewController::HandleOnTimerFinished() {
    if (!IsTimeRemaining) return;
    StopTimerSound();
    if (auto* label = TimerLabel.Get(this)) {
        // The pulse would go on after the end of the time, and cancelling leaves the label at
        // whatever size it had reached, so the scale is set back afterwards. The clock's rotation
        // is handled the same way.
        engine::TweenEngine::cancel(label->gameObject());
        label->transform()->SetLocalScale({1, 1, 1});
    }
    if (auto* clock = TimerSprite.Get(this)) {
        engine::TweenEngine::cancel(clock->gameObject());
        clock->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    auto* overlay = TimeIsUp.Get(this);
    if (!overlay) return;
    overlay->gameObject()->SetActive(true);
    overlay->SetAlpha(0);
    overlay->transform()->SetAsLastSibling();
    auto* g = Game();
    // While the game is animating, the overlay stays transparent and the whole method runs again a
    // second later. If an animation lasts 2.5 s after the time ends, the checks at 1 s and 2 s
    // wait and the one at 3 s can show it.
    if (g && g->InAnimation()) {
        engine::Ref<HOMainPanelViewController> self(this);
        // Keeps at most one retry pending, so that ShowGameFail and OnDestroyed can stop it with a
        // single id.
        if (timeUpRetryId_ >= 0) engine::TweenEngine::cancel(timeUpRetryId_);
        timeUpRetryId_ = engine::TweenEngine::delayedCall(gameObject(), 1.0f, [self] {
                             if (auto* hud = self.Get()) {
                                 hud->timeUpRetryId_ = -1;
                                 hud->HandleOnTimerFinished();
                             }
                         }).uniqueId();
        return;
    }
    // Asked only after any animation has ended: a game that is no longer playable by then leaves
    // the overlay at alpha 0.
    if (g && g->Playable()) overlay->SetAlpha(1);
}

void HOMainPanelViewController::HideTimeIsUp() {
    if (auto* label = TimerLabel.Get(this)) label->SetColor(engine::Color::White());
    if (auto* overlay = TimeIsUp.Get(this)) overlay->gameObject()->SetActive(false);
    // With the flag cleared, the final alert can start again when the clock next falls to the
    // limit.
    isTimerAlert = false;
    StopTimerSound();
}

// The press grants nothing by itself; whoever listens to the event provides the extra time.
void HOMainPanelViewController::OnTimeIsUpPress() { OnTimeIsUpPressed.Raise(); }

// Only giving up on the overlay reports the analytics event. Leaving through the exit question
// calls ShowGameFail directly and sends none.
void HOMainPanelViewController::OnTimeIsUpUp(engine::GameObject*) {
    ShowGameFail();
    SendGiveUp();
}

void HOMainPanelViewController::ShowGameFail() {
    // A retry still waiting would bring the time-up overlay back while the game is closing.
    if (timeUpRetryId_ >= 0) engine::TweenEngine::cancel(timeUpRetryId_);
    timeUpRetryId_ = -1;
    if (UniversalController::IsExists()) UniversalController::Instance()->CloseGameFromFail();
}

// Location, level, energy and the currencies are sent in any case, as empty text or 0 when their
// source is missing. Anomalies and quests are added only when there is something to report.
void HOMainPanelViewController::SendGiveUp() const {
    std::vector<engine::services::AnalyticsParameter> params;
    const auto location =
        UniversalController::IsExists() ? UniversalController::Instance()->CurrentLocationModel() : nullptr;
    params.push_back({"Location", location ? location->Name() : std::string()});
    const auto data = location ? location->HOData() : nullptr;
    if (data && data->CurrentMode)
        if (const auto anomalies = data->CurrentMode->SceneModifiersText(); !anomalies.empty())
            params.push_back({"Anomalies", anomalies});
    const auto info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    params.push_back({"Level", static_cast<double>(info ? info->Level() : 0)});
    params.push_back({"Energy", static_cast<double>(info ? info->Energy() : 0)});
    params.push_back({"Coins", static_cast<double>(info ? info->Coins() : 0)});
    params.push_back({"Crystals", static_cast<double>(info ? info->Crystals() : 0)});
    std::string quests;
    if (GameController::IsExists())
        for (const auto& q : GameController::Instance()->VisibleQuestsInProgress()) quests += q + " ";
    if (!quests.empty()) params.push_back({"Current Quests", quests});
    engine::services::Analytics::NewCustomEvent("HOTimeIsUp", std::move(params));
}

void HOMainPanelViewController::Describe(engine::Schema<HOMainPanelViewController>& s) {
    // Lists the fields that come from the template. The values of the starter and the run-time
    // state are left out because code sets them.
    s.Base<QMViewController>()
        .Field("TimerLabel", &HOMainPanelViewController::TimerLabel)
        .Field("TimerBackground", &HOMainPanelViewController::TimerBackground)
        .Field("TimerSprite", &HOMainPanelViewController::TimerSprite)
        .Field("PauseButton", &HOMainPanelViewController::PauseButton)
        .Field("NoCloseForTutorial", &HOMainPanelViewController::NoCloseForTutorial)
        .Field("HintArea", &HOMainPanelViewController::HintArea)
        .Field("screenArea", &HOMainPanelViewController::screenArea)
        .Field("TimeIsUp", &HOMainPanelViewController::TimeIsUp)
        .Field("iPhoneXLeftMargin", &HOMainPanelViewController::iPhoneXLeftMargin)
        .Field("ShowScorePanel", &HOMainPanelViewController::ShowScorePanel)
        .Field("ExitButton", &HOMainPanelViewController::ExitButton)
        .Field("TimeIsUpOffer", &HOMainPanelViewController::TimeIsUpOffer)
        .Field("TimeIsUpGiveUp", &HOMainPanelViewController::TimeIsUpGiveUp);
}
