/*
 * Walks each scene's object tree depth first, with the persistent scene last, and does nothing
 * without a current application.
 */
#include "LoadedSceneObjects.h"

#include <vector>

#include "platform/engine/scenes/Application.h"

void ForEachLoadedObject(const std::function<void(engine::GameObject*)>& fn) {
    auto* app = engine::Application::Current();
    if (!app) return;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        fn(go);
        for (const auto& child : go->children()) walk(child.get());
    };
    // A copy, so appending the persistent scene leaves the application's own list unchanged.
    std::vector<engine::Scene*> scenes = app->loadedScenes();
    if (app->persistentScene()) scenes.push_back(app->persistentScene());
    for (auto* scene : scenes)
        for (const auto& root : scene->roots()) walk(root.get());
}
