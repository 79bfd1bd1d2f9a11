/*
 * Takes a snapshot of the work alive in the engine, to be compared before and after a play.
 * LiveWorkNow adds up the parts, and the stream operator makes a failed comparison readable.
 */
#include "support/LiveWork.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"

namespace qmtest {
namespace {
// Counts the object itself and its descendants, active or not.
std::size_t CountTree(const engine::GameObject& go) {
    std::size_t n = 1;
    for (const auto& c : go.children()) n += CountTree(*c);
    return n;
}
}  // namespace

LiveWork LiveWorkNow() {
    LiveWork l;
    // Without a current application, objects and routines stay 0; tweens and listeners are still
    // counted.
    if (auto* app = engine::Application::Current()) {
        for (auto* scene : app->loadedScenes())
            for (const auto& root : scene->roots()) l.objects += CountTree(*root);
        l.routines = app->RoutineCount();
    }
    l.tweens = engine::TweenEngine::tweensRunning();
    l.listeners =
        InstancesManager::OnUpdate.Count() + InstancesManager::OnLateUpdate.Count() + InstancesManager::OnPause.Count();
    return l;
}

std::ostream& operator<<(std::ostream& o, const LiveWork& l) {
    return o << l.objects << " objects, " << l.tweens << " tweens, " << l.routines << " routines, " << l.listeners
             << " frame listeners";
}

}  // namespace qmtest
