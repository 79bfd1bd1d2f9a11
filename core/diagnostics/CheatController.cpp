#include "CheatController.h"

#include <functional>

#include "FPSGUI.h"
#include "MapCheats.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"

namespace {
void ForEachObject(const std::function<void(engine::GameObject*)>& fn) {
    auto* app = engine::Application::Current();
    if (!app) return;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        fn(go);
        for (const auto& child : go->children()) walk(child.get());
    };
    std::vector<engine::Scene*> scenes = app->loadedScenes();
    if (app->persistentScene()) scenes.push_back(app->persistentScene());
    for (auto* scene : scenes)
        for (const auto& root : scene->roots()) walk(root.get());
}
}  // namespace

void CheatController::Init() { InstancesManager::OnUpdate.Add(this, &CheatController::OnUpdate); }

void CheatController::InternalDispose() {
    InstancesManager::OnUpdate.Remove(this, &CheatController::OnUpdate);
    DropInstance();
}

void CheatController::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) OnTabPress();
}

void CheatController::OnTabPress() {
    std::vector<engine::GameObject*> panels;
    FPSGUI* label = fps.Get();
    ForEachObject([&](engine::GameObject* go) {
        if (!label)
            if (auto* f = go->GetComponent<FPSGUI>()) label = f;
        if (!go->activeInHierarchy()) return;
        for (const auto& c : go->components())
            if (c->IsAlive() && (dynamic_cast<MapCheats*>(c.get()) || c->TypeName() == kHOCheatsName)) {
                panels.push_back(go);
                break;
            }
    });
    fps = engine::Ref<FPSGUI>(label);
    for (auto& hidden : hidedCheats)
        if (auto* go = hidden.Get()) go->SetActive(true);
    hidedCheats.clear();
    for (auto* panel : panels) {
        panel->SetActive(false);
        hidedCheats.emplace_back(panel);
    }
    if (auto* f = fps.Get()) f->gameObject()->SetActive(panels.empty());
}
