#pragma once
// The small window the HUD opens beside itself: the play's score, the time-bonus bar with its multiplier
// labels (plain up to the bar's value, gradient-drawn beyond), the score effect the complete window plays,
// and in hidden-object plays a bar of the objects found.
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho/game/BaseGame.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"

class HOGame;
class HOObject;
class ScoreLayer;

class HOScoreProgressPadController : public QMViewController {
public:
    // ---- from the template; the bonus labels are the labels under BonusLabels, lowest first
    engine::ui::ObjectRef<engine::GameObject> BonusLabels;
    engine::ui::ObjectRef<engine::ui::UILabel> ScoreLabel;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> ScoreBar;
    engine::ui::ObjectRef<engine::ui::UIPanel> scoreAnimationPanel;
    engine::ui::ObjectRef<engine::GameObject> scoreAnimation;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;  // cleared in mini-games

    std::shared_ptr<::ScoreLayer> ScoreLayer;
    int totalHOObjects = 0;
    int foundHOObjects = 0;

    static HOScoreProgressPadController* Instance() { return instance; }

    void Init() override;
    void HandleOnChangeScoreText(std::string text);
    void HandleOnChangeProgressBarValue(float value);
    void ShowScoreAnimation(float duration);
    void OnCheatClick() {}
    std::vector<engine::ui::UILabel*> Labels();
    // Label i of n is plain exactly when value > i/n.
    static void StyleLabels(const std::vector<engine::ui::UILabel*>& labels, float value);

    static void Describe(engine::Schema<HOScoreProgressPadController>& s);

protected:
    void OnDestroyed() override;

private:
    HOGame* RunningHOGame() const;
    void OnHoGameInitialized();
    void HandleOnObjectEndAction(HOObject* obj);
    static inline HOScoreProgressPadController* instance = nullptr;
    bool progressHidden_ = false;
    bool hoHooked_ = false;
    BaseGame::Link game_;
};

// Group "HO", name "HOScoreProgressPad".
class HOScoreProgressPadStarter : public IWindowStarter {
public:
    explicit HOScoreProgressPadStarter(std::shared_ptr<::ScoreLayer> scoreLayer) : scoreLayer_(std::move(scoreLayer)) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "HOScoreProgressPad"; }
    void SetupModels(ViewController* window) override;

private:
    std::shared_ptr<::ScoreLayer> scoreLayer_;
};
