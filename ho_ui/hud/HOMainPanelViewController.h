#pragma once
// The heads-up display of every timed play: the timer and its alerts, one button per tool of the play,
// pause and exit, the time-is-up overlay with its extra-time offer, the score pad beside it, and an
// inactivity arrow pointing at a usable tool. It never decides the outcome: failure goes to the launcher,
// extra time comes from the time tool.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundObjectReference.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho/game/BaseGame.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/items/IItemInfo.h"

class HOGame;
class HOHintLayer;
class HOHintVisualElement;
class HOScoreProgressPadController;
class InactivityArrowNotifier;
class ScoreLayer;
class Timer;

class HOMainPanelViewController : public QMViewController, public IItemInfoBuy {
public:
    static inline const std::string HintTemplatePath = "GUI/HO/Hint/GuiHint/";
    static inline const engine::Color TimerColor{0.157f, 0.106f, 0.f, 1.f};

    // ---- from the template
    engine::ui::ObjectRef<engine::ui::UILabel> TimerLabel;
    engine::ui::ObjectRef<engine::ui::UISprite> TimerBackground;
    engine::ui::ObjectRef<engine::ui::UISprite> TimerSprite;
    engine::ui::ObjectRef<engine::GameObject> PauseButton;
    bool NoCloseForTutorial = false;
    engine::ui::ObjectRef<engine::ui::UIGrid> HintArea;
    engine::ui::ObjectRef<engine::ui::UIWidget> screenArea;
    engine::ui::ObjectRef<engine::ui::UIPanel> TimeIsUp;
    engine::ui::ObjectRef<engine::ui::UIWidget> iPhoneXLeftMargin;
    bool ShowScorePanel = true;
    // The controls of the template that press pause, exit, the time-up offer and giving up.
    engine::ui::ObjectRef<engine::GameObject> ExitButton, TimeIsUpOffer, TimeIsUpGiveUp;

    // ---- from the starter
    std::shared_ptr<::ScoreLayer> ScoreLayer;
    std::shared_ptr<HOHintLayer> HintLayer;
    bool IsTimeRemaining = false;

    // ---- run time
    std::vector<engine::Ref<HOHintVisualElement>> HintElements;
    engine::Ref<HOScoreProgressPadController> scorePad;
    SoundObjectReference timerSound;
    engine::Ref<InactivityArrowNotifier> notifier;
    bool isTimerAlert = false;
    int alertTweenId = -1;
    engine::Event<> OnTimeIsUpPressed;

    // The quit-game window of the platform (tutorial scenes' back key); installed by the online library.
    static inline std::function<ViewController*()> createQuitGameWindow;

    BaseGame* Game() const { return game.Get(); }
    void SetGame(BaseGame* g) { game = g; }
    HOScoreProgressPadController* ScorePad() const { return scorePad.Get(); }

    void OnBackButton() override;
    void Init() override;
    void Show() override;
    void OnShown() override;
    void CloseSingle() override;
    void BuyItem(const std::shared_ptr<InventoryModel::Item>& item) override;

    void ApplyTime();
    // Builds one button per registered tool with a template; once, after the play's registry exists.
    void InitHints();
    // Deactivates every tool button not named in `kept`, moves it to the end of the grid and lays it out.
    void KeepOnlyHints(const std::vector<std::string>& kept);
    HOHintVisualElement* GetHitElement(const std::string& path) const;
    void HandleOnChangeHint(std::string path, int count);
    void DisconnectInputSink();
    void OnPauseButtonClick();
    void OnCloseButtonClick();
    void TimerAlert();
    void HideTimeIsUp();
    void OnTimeIsUpPress();
    void OnTimeIsUpUp(engine::GameObject* sender);
    void ShowGameFail();
    // The tool button the inactivity arrow points at: the first in grid order with items and without a
    // "Disable" icon; null when there is none.
    engine::GameObject* ArrowTarget() const;

    static void Describe(engine::Schema<HOMainPanelViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void ConnectTimer();
    void DisconnectTimer();
    void HandleOnChangeTimerText(Timer* timer, std::string text);
    void OnPause(bool isPause);
    void HandleOnTimerFinished();
    void TimerAlertOff();
    void AutoPause(bool pause);
    void InitInactivityHintNotifier();
    void NotifierPause(bool pause);
    void StopNotifierOnTimeUp();
    void RestartNotifier(Timer*, std::string);
    void StopTimerSound();
    void SendGiveUp() const;
    void Click(const engine::ui::ObjectRef<engine::GameObject>& control, void (HOMainPanelViewController::*action)());

    BaseGame::Link game;
    bool timerConnected_ = false;
    bool notifierHooked_ = false;
    int timeUpRetryId_ = -1;
};

// Opens the HUD of a hidden-object play: group "HO", name "MainPanel".
class HOMainWindowStarter : public IWindowStarter {
public:
    // Takes the play's values at once; the play is handed over directly because it opens its HUD while it
    // is being built, before the activator knows it.
    explicit HOMainWindowStarter(HOGame* game);
    // The same four values from a mini-game's own starter.
    HOMainWindowStarter(BaseGame* game, std::shared_ptr<::ScoreLayer> scoreLayer,
                        std::shared_ptr<HOHintLayer> hintLayer, bool isTimeRemaining)
        : game_(game),
          scoreLayer_(std::move(scoreLayer)),
          hintLayer_(std::move(hintLayer)),
          isTimeRemaining_(isTimeRemaining) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "MainPanel"; }
    void SetupModels(ViewController* window) override;

private:
    BaseGame* game_ = nullptr;
    std::shared_ptr<::ScoreLayer> scoreLayer_;
    std::shared_ptr<HOHintLayer> hintLayer_;
    bool isTimeRemaining_ = false;
};
