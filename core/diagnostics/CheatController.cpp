/*
 * Toggles the cheat panels from a per-frame subscription that Init adds and InternalDispose
 * removes. A Tab press collects the active panels, reactivates those hidden by the last press,
 * then hides the collected ones and remembers them for the next press.
 */
#include "CheatController.h"

#include "FPSGUI.h"
#include "LoadedSceneObjects.h"
#include "MapCheats.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Input.h"

void CheatController::Init() { InstancesManager::OnUpdate.Add(this, &CheatController::OnUpdate); }

void CheatController::InternalDispose() {
    InstancesManager::OnUpdate.Remove(this, &CheatController::OnUpdate);
    DropInstance();
}

void CheatController::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) OnTabPress();
}

void CheatController::OnTabPress() {
    // Collected before the hidden panels are shown again; otherwise the second press would hide
    // them at once.
    std::vector<engine::GameObject*> panels;
    FPSGUI* label = fps.Get();
    ForEachLoadedObject([&](engine::GameObject* go) {
        // Searched on inactive objects too, since an earlier press may have switched the label
        // off.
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
    // The label shows only when this press found no panel to hide.
    if (auto* f = fps.Get()) f->gameObject()->SetActive(panels.empty());
}
