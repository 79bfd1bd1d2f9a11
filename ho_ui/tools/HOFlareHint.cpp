#include "HOFlareHint.h"

#include <cmath>
#include <utility>

#include "GUIFlashLightDetector.h"
#include "HOFlashLightHint.h"
#include "core/timers/Timer.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "ho_ui/tools/steering/GUIDetector.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace {
[[maybe_unused]] const bool flareRegistered = HOHintManager::RegisterTools<HOFlareHint>();

// The flashlight follows the finger again (on), or stands still and lets the scene pan (off).
void FlareFreezeFlashLight(HOFlashLightHint* light, bool on) {
    if (!light) return;
    if (auto* mover = light->Mover()) mover->SetEnabled(on);
    if (auto* detector = light->Detector()) detector->SetEnabled(on);
}
}  // namespace

HOFlareHint::~HOFlareHint() { Dispose(); }

void HOFlareHint::HideBadge() {
    if (auto* badge = visualElementTimer.Get()) badge->TurnOnOff(false);
    visualElementTimer = {};
}

void HOFlareHint::StartHint(Finish finish) {
    // A flare lit while the first one's countdown runs: a timer of the same name would be refused, so the
    // badge goes on counting the first one down.
    if (!timer) {
        timer = std::make_shared<Timer>(TimerName, CountdownSeconds);
        timer->SetDontSave(true);
        timer->SetTickInterval(TickMs);
        timer->OnTick.Add([this](Timer* t) {
            if (auto* badge = visualElementTimer.Get()) badge->TimerOnTick(t->CurTimeSec(), t->RemainingTimeSec());
        });
        timer->OnTimerFinished.Add([this](Timer*) {
            timer = nullptr;
            HideBadge();
        });
        auto started = timer;
        started->Start();
        if (timer == started && started->IsDestroyed()) timer = nullptr;  // refused: another holds the name
        auto* game = GUIDetector::Game();
        auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
        auto* button = hud ? hud->GetHitElement(Path) : nullptr;
        visualElementTimer =
            button ? button->gameObject()->GetComponentInChildren<HOHintVisualElementTimer>(true) : nullptr;
        if (auto* badge = visualElementTimer.Get(); badge && timer) {
            badge->TurnOnOff(true);
            badge->TimerOnTick(0, CountdownSeconds);
        }
    }
    auto* light = HOFlashLightHint::Instance();
    auto* hole = light ? light->SceneDetector() : nullptr;
    if (hole) {
        FlareFreezeFlashLight(light, false);
        // Wide in x and y only: the hole's darkness lies at a depth in front of it, which must not move.
        const engine::Vector3 wide{WideScale, WideScale, 1};
        auto sequence = engine::TweenEngine::sequence();
        sequence->append(engine::TweenEngine::scale(hole, wide, GrowSeconds));
        sequence->append(HoldSeconds);
        sequence->append(engine::TweenEngine::scale(hole, {1, 1, 1}, GrowSeconds));
        // Read again at the end: the flashlight may have ended meanwhile.
        sequence->append([] { FlareFreezeFlashLight(HOFlashLightHint::Instance(), true); });
    }
    if (finish) finish();
    HOSounds::Play("booster_flashlight");
}

void HOFlareHint::Dispose() {
    if (auto t = std::exchange(timer, nullptr)) t->Stop(false);
    HideBadge();
}
