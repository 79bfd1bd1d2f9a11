/*
 * Shows a play's score, its time bonus and, in hidden-object plays, the share of objects found.
 * The starter hands over the score layer, Init subscribes to it, and from then on score and bonus
 * events drive the label, the bar and the multiplier labels. The found-objects bar takes a second
 * path: Init hooks the game's initialization, which counts the objects and then hooks the end of
 * each find. The score layer must be set before Init, and OnDestroyed undoes the subscriptions.
 */
#include "HOScoreProgressPadController.h"

#include "HOMainPanelViewController.h"
#include "ho/HOGame.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"

QM_COMPONENT(HOScoreProgressPadController, "HOScoreProgressPadController");

namespace {
// False without a launcher too, so Init then hides the found-objects bar just as in a mini-game.
bool IsHOPlay() { return UniversalController::IsExists() && UniversalController::Instance()->GameType == GameType::HO; }
}  // namespace

// The HUD's play: the pad opens while the play is being built, before the launcher holds it.
HOGame* HOScoreProgressPadController::RunningHOGame() const {
    // The sources are tried in order: the parent HUD's game, the game stored by Init, then the
    // launcher's. A HUD parent settles the answer even when its game is null or of another type.
    if (!IsHOPlay()) return nullptr;
    if (auto* hud = dynamic_cast<HOMainPanelViewController*>(Parent.Get())) return dynamic_cast<HOGame*>(hud->Game());
    if (auto* g = game_.Get()) return dynamic_cast<HOGame*>(g);
    return dynamic_cast<HOGame*>(UniversalController::Instance()->Game.get());
}

// Has to run before Init, which looks at ScoreLayer once; a layer set later would get no handlers.
void HOScoreProgressPadStarter::SetupModels(ViewController* window) {
    if (auto* pad = dynamic_cast<HOScoreProgressPadController*>(window)) pad->ScoreLayer = scoreLayer_;
}

void HOScoreProgressPadController::Init() {
    instance = this;
    AnimatedShow = false;
    AnimatedClose = false;
    QMViewController::Init();
    // The handlers are added before the two resets, so events those resets raise already reach the
    // label and the bar.
    if (ScoreLayer) {
        ScoreLayer->OnScoreChanged.Add(this, &HOScoreProgressPadController::HandleOnChangeScoreText);
        ScoreLayer->OnScoreBonusChanged.Add(this, &HOScoreProgressPadController::HandleOnChangeProgressBarValue);
        ScoreLayer->SetScore(0);
        ScoreLayer->SetCurrentBonusValue(0);
    }
    // The object count is left to OnHoGameInitialized. A hidden-object play whose game is not
    // found keeps its bar visible but unhooked; other plays hide it.
    if (auto* game = RunningHOGame()) {
        game_ = game;
        game->OnInitialized.Add(this, &HOScoreProgressPadController::OnHoGameInitialized);
        if (auto* bar = progressBar.Get(this)) bar->SetValue(0);
    } else if (!IsHOPlay()) {
        if (auto* bar = progressBar.Get(this)) bar->gameObject()->SetActive(false);
        progressHidden_ = true;
    }
}

void HOScoreProgressPadController::OnHoGameInitialized() {
    auto* game = dynamic_cast<HOGame*>(game_.Get());
    if (!game) return;
    // Unhooking first makes this a one-time step: a second initialization event would otherwise
    // zero the count and add the find handler twice.
    game->OnInitialized.Remove(this, &HOScoreProgressPadController::OnHoGameInitialized);
    game->OnObjectEndAction.Add(this, &HOScoreProgressPadController::HandleOnObjectEndAction);
    hoHooked_ = true;
    totalHOObjects = static_cast<int>(game->HOObjects().size());
    foundHOObjects = 0;
}

void HOScoreProgressPadController::HandleOnObjectEndAction(HOObject*) {
    // Counted even when there is no bar to draw. With 8 objects, the second find sets the bar to
    // 2/8 = 0.25; a total of 0 skips the division.
    ++foundHOObjects;
    auto* bar = progressHidden_ ? nullptr : progressBar.Get(this);
    if (bar && totalHOObjects > 0)
        bar->SetValue(static_cast<float>(foundHOObjects) / static_cast<float>(totalHOObjects));
}

void HOScoreProgressPadController::HandleOnChangeScoreText(std::string text) {
    if (auto* label = ScoreLabel.Get(this)) label->SetText(text);
}

void HOScoreProgressPadController::HandleOnChangeProgressBarValue(float value) {
    auto* bar = ScoreBar.Get(this);
    // Without the bar the multiplier labels keep their current style as well.
    if (!bar) return;
    bar->SetValue(value);
    StyleLabels(Labels(), value);
}

std::vector<engine::ui::UILabel*> HOScoreProgressPadController::Labels() {
    auto* root = BonusLabels.Get(this);
    return root ? root->GetComponentsInChildren<engine::ui::UILabel>(true) : std::vector<engine::ui::UILabel*>{};
}

void HOScoreProgressPadController::StyleLabels(const std::vector<engine::ui::UILabel*>& labels, float value) {
    if (labels.empty()) return;
    const float step = 1.f / static_cast<float>(labels.size());
    float sum = 0;
    bool plain = true;
    for (auto* label : labels) {
        // Once a label fails the test, the rest stay gradient-drawn. With 4 labels and value 0.5,
        // step is 0.25: 0.5 > 0 and 0.5 > 0.25 leave two plain, 0.5 > 0.5 fails, so the last two
        // get the gradient. At value 0 all of them do.
        plain = plain && value > sum;
        label->applyGradient = !plain;
        if (plain) sum += step;
    }
}

void HOScoreProgressPadController::ShowScoreAnimation(float duration) {
    auto* effect = scoreAnimation.Get(this);
    if (!effect) return;
    effect->SetActive(true);
    // The duration is set on every system found before any is told to play, so the whole effect
    // runs for the requested time.
    for (auto* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->duration = duration;
    // A particle system on the effect's own object is started with one Play(true); without one,
    // each system found below is started separately.
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>())
        ps->Play(true);
    else
        for (auto* child : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) child->Play(false);
}

void HOScoreProgressPadController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // Removed whether or not the label exists: the score layer outlives the pad.
    if (ScoreLayer) {
        ScoreLayer->OnScoreChanged.Remove(this, &HOScoreProgressPadController::HandleOnChangeScoreText);
        ScoreLayer->OnScoreBonusChanged.Remove(this, &HOScoreProgressPadController::HandleOnChangeProgressBarValue);
    }
    if (auto* game = dynamic_cast<HOGame*>(game_.Get())) {
        game->OnInitialized.Remove(this, &HOScoreProgressPadController::OnHoGameInitialized);
        // The find handler exists only once initialization has run, which hoHooked_ records.
        if (hoHooked_) game->OnObjectEndAction.Remove(this, &HOScoreProgressPadController::HandleOnObjectEndAction);
    }
    // A newer pad may have replaced the pointer in its own Init; that one must stay reachable.
    if (instance == this) instance = nullptr;
}

void HOScoreProgressPadController::Describe(engine::Schema<HOScoreProgressPadController>& s) {
    s.Base<QMViewController>()
        .Field("BonusLabels", &HOScoreProgressPadController::BonusLabels)
        .Field("ScoreLabel", &HOScoreProgressPadController::ScoreLabel)
        .Field("ScoreBar", &HOScoreProgressPadController::ScoreBar)
        .Field("scoreAnimationPanel", &HOScoreProgressPadController::scoreAnimationPanel)
        .Field("scoreAnimation", &HOScoreProgressPadController::scoreAnimation)
        .Field("progressBar", &HOScoreProgressPadController::progressBar);
}
