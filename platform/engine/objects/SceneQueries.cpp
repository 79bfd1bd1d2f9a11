/*
 * Finds objects by tag across the loaded scenes and snaps world points to a camera's pixels. The
 * search uses an explicit stack instead of recursion; the snap is left to the camera's mapping.
 */
#include "platform/engine/objects/SceneQueries.h"

#include <cmath>
#include <vector>

#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"

namespace engine {

GameObject* FindWithTag(std::string_view tag) {
    auto* app = Application::Current();
    if (!app) return nullptr;
    std::vector<GameObject*> stack;
    for (Scene* s : app->loadedScenes()) {
        const auto& roots = s->roots();
        // Pushed in reverse so that the first root is popped first; children are pushed the same
        // way, which keeps the search depth first in scene order.
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) stack.push_back(r->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Skipping here also skips the subtree, as its children are never pushed; activeSelf
            // is therefore enough.
            if (!g->IsAlive() || !g->activeSelf()) continue;
            if (g->tag() == tag) return g;
            const auto& children = g->children();
            for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(c->get());
        }
    }
    return nullptr;
}

Vector3 SnapToPixel(const Camera* camera, Vector3 world) {
    return camera ? SnapToPixel(camera->Mapping(), world) : world;
}

Vector3 SnapToPixel(const Camera::ScreenMapping& mapping, Vector3 world) { return mapping.SnapToPixel(world); }

}  // namespace engine
