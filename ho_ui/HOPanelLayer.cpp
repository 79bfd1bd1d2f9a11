#include "HOPanelLayer.h"

#include <algorithm>

#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/HOController.h"
#include "platform/base/Log.h"

HOPanelLayer::~HOPanelLayer() { Dispose(); }

void HOPanelLayer::Init() {
    auto game = game_.lock();
    if (!game || initialized_) return;
    initialized_ = true;
    game->Init();
    hoPlayableObjects.clear();
    const int a = HOController::Instance()->HowMuchObjectsAreActive();
    for (const auto& v : game->HOVisualObjectsWithOrder) {
        if (static_cast<int>(hoPlayableObjects.size()) >= a) break;
        if (auto* owner = v ? v->MyHOObject() : nullptr) hoPlayableObjects.emplace_back(owner);
    }
    game->OnObjectEndAction.Add(this, &HOPanelLayer::OnObjectEndAction);
    game->OnObjectChangedObject.Add(this, &HOPanelLayer::OnObjectChangedObject);
    subscribed_ = true;
    OnListChanged.Raise();
}

std::vector<HOObject*> HOPanelLayer::Objects() const {
    std::vector<HOObject*> out;
    for (const auto& r : hoPlayableObjects)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

HOObject* HOPanelLayer::At(int slot) const {
    return slot >= 0 && slot < static_cast<int>(hoPlayableObjects.size())
               ? hoPlayableObjects[static_cast<std::size_t>(slot)].Get()
               : nullptr;
}

int HOPanelLayer::IndexOf(const HOObject* object) const {
    for (std::size_t i = 0; i < hoPlayableObjects.size(); ++i)
        if (object && hoPlayableObjects[i].Get() == object) return static_cast<int>(i);
    return -1;
}

void HOPanelLayer::OnObjectEndAction(HOObject* found) {
    const int slot = IndexOf(found);
    if (slot >= 0 && !OnEndChangeOneItem.Empty())
        OnEndChangeOneItem.Raise(slot);
    else
        CallChangeObject(found);
}

void HOPanelLayer::CallChangeObject(HOObject* found) {
    const engine::Ref<HOObject> keep(found);
    if (auto game = game_.lock()) game->OnObjectChangedFromGUI(found);
    // A play that brought nothing in for it still frees its slot.
    if (const int slot = IndexOf(keep.Get()); slot >= 0) {
        hoPlayableObjects[static_cast<std::size_t>(slot)].Reset();
        OnListChanged.Raise();
    }
}

void HOPanelLayer::OnObjectChangedObject(HOObject* found, HOObject* next) {
    if (next && IndexOf(next) >= 0) next = nullptr;  // listed already
    int slot = IndexOf(found);
    if (slot < 0 && next)
        for (std::size_t i = 0; i < hoPlayableObjects.size() && slot < 0; ++i)
            if (!hoPlayableObjects[i]) slot = static_cast<int>(i);
    if (slot >= 0)
        hoPlayableObjects[static_cast<std::size_t>(slot)] = engine::Ref<HOObject>(next);
    else if (next)
        hoPlayableObjects.emplace_back(next);
    OnListChanged.Raise();
}

void HOPanelLayer::Dispose() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (auto game = game_.lock()) {
        game->OnObjectEndAction.Remove(this, &HOPanelLayer::OnObjectEndAction);
        game->OnObjectChangedObject.Remove(this, &HOPanelLayer::OnObjectChangedObject);
    }
}
