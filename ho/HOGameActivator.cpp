#include "HOGameActivator.h"

#include <algorithm>

#include "HOGroup.h"
#include "HOObject.h"
#include "HOSelections.h"
#include "HOVisualObject.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "scene/InputSink.h"

QM_COMPONENT(HOGameActivator, "HOGameActivator");

HOGameActivator::HOGameActivator() = default;
HOGameActivator::~HOGameActivator() = default;

void HOGameActivator::OnCreate() {
    SceneBehaviourEx::OnCreate();
    HOObjects.clear();
    for (const auto& r : authoredObjects)
        if (auto* o = r.Get(this)) HOObjects.emplace_back(o);
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Economy);
}

void HOGameActivator::Start() {}

void HOGameActivator::OnDestroyed() { SceneBehaviourEx::OnDestroyed(); }

const std::vector<engine::Ref<HOVisualObject>>& HOGameActivator::HOVisualObjects() {
    if (hoVisualObjects.empty())
        for (auto* v : gameObject()->GetComponentsInChildren<HOVisualObject>()) hoVisualObjects.emplace_back(v);
    return hoVisualObjects;
}

std::vector<HOVisualObject*> HOGameActivator::HOVisualObjectsLive() {
    std::vector<HOVisualObject*> out;
    for (const auto& v : HOVisualObjects())
        if (auto* p = v.Get()) out.push_back(p);
    return out;
}

const std::vector<HOGameActivator::VisualPair>& HOGameActivator::DeprecatedPairs() {
    if (deprecatedPairs.empty())
        deprecatedPairs = HOSelections::Instance()->GetIntersectionsPairs(HOVisualObjectsLive(), 0.5f);
    return deprecatedPairs;
}

InputSink* HOGameActivator::BackgroundInputSink() {
    if (auto* s = backgroundInputSink.Get()) return s;
    if (auto* bg = background.Get(this)) backgroundInputSink = bg->GetComponent<InputSink>();
    return backgroundInputSink.Get();
}

std::vector<HOGroup*> HOGameActivator::Groups() const {
    std::vector<HOGroup*> out;
    for (const auto& r : HOGroups)
        if (auto* g = r.Get(this)) out.push_back(g);
    return out;
}

bool HOGameActivator::RemoveHOObject(const HOObject* obj) {
    auto it = std::find_if(HOObjects.begin(), HOObjects.end(), [obj](const auto& r) { return r.Get() == obj; });
    if (it == HOObjects.end()) return false;
    HOObjects.erase(it);
    return true;
}

std::vector<HOObject*> HOGameActivator::HOObjectsLive() const {
    std::vector<HOObject*> out;
    for (const auto& r : HOObjects)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

void HOGameActivator::InitHOGroup() {}

void HOGameActivator::CreateGame(const std::shared_ptr<SceneAndGUIModifier>&) {}

void HOGameActivator::CreateTutorials() {}

void HOGameActivator::InitForPSDImporter() {
    HOObjects.clear();
    for (auto* o : gameObject()->GetComponentsInChildren<HOObject>()) {
        o->Init();
        HOObjects.emplace_back(o);
    }
}
