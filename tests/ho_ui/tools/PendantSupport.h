#pragma once
// A hidden-object play under the input fixture's Scene layer with a zoomer (one world unit per screen pixel,
// world (0, 0) at screen (512, 384)), a GUI layer of its own and the play's real tool registry, so that the
// pendant is made from its shipped template.
#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOSounds.h"
#include "ho/modes/ModesSupport.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/tools/GUIPendantDetector.h"
#include "ho_ui/tools/HOPendantHint.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Input.h"

namespace pendanttest {

using engine::Vector2;
using engine::Vector3;

class PendantWorld : public modestest::ModesWorld {
protected:
    PendantWorld() {
        // The retina scale of this 1024 x 768 screen (1), not one an earlier test detected.
        Platformer::ResetForTests();
        gui = MakeLayer("GUI", SceneLayer::LayerType::GUI, true);
        sounds_ = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
    }
    ~PendantWorld() override {
        HOSounds::OnPlayed.Remove(sounds_);
        Platformer::ResetForTests();
    }

    // The play of these objects with its registry; each listed object is found when the test records it.
    void Play(const std::vector<qmtest::SceneObjectSpec>& objects) {
        Start(objects);
        hm = game->HintManager();
        found_ = game->OnObjectStartAction.Add([this](HOObject* o) { found.push_back(o ? o->name() : "?"); });
        hm->OnHintFinished.Add([this] { ++finished; });
    }
    // Frames with the core's frame event raised once each, as in the game: by the core object when one runs,
    // else here.
    void Tick(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            int raised = 0;
            const auto counting = InstancesManager::OnUpdate.Add([&raised] { ++raised; });
            Frames(1, dt);
            InstancesManager::OnUpdate.Remove(counting);
            if (!raised) InstancesManager::OnUpdate.Raise();
        }
    }
    HOPendantHint* Pendant() { return dynamic_cast<HOPendantHint*>(hm->GetHint(HOPendantHint::Path)); }
    GUIPendantDetector* Detector() {
        auto* p = Pendant();
        return p ? p->Detector() : nullptr;
    }
    void StartPendant() { hm->StartHint(HOPendantHint::Path); }
    // A finger on the world point as the scene camera shows it (its view leaves out the HUD column).
    void Finger(Vector2 world, engine::TouchPhase phase) {
        const Vector3 s = SceneCam()->WorldToScreenPoint({world.x, world.y, 0});
        engine::Input::InjectTouch(0, {s.x, s.y}, phase);
    }
    // The detector's point seen by the scene camera.
    Vector2 DetectorWorld() {
        auto* d = Detector();
        auto* gc = Cam(gui);
        const Vector3 s = gc->WorldToScreenPoint(d->transform()->position());
        return WorldAt({s.x, s.y});
    }
    bool Played(const std::string& name) const { return std::count(played.begin(), played.end(), name) > 0; }

    SceneLayer* gui = nullptr;
    std::shared_ptr<HOHintManager> hm;
    std::vector<std::string> played, found;
    int finished = 0;

private:
    engine::Connection sounds_, found_;
};

}  // namespace pendanttest
