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

int HOPanelLayer::IndexOf(const HOObject* object) const {
    for (std::size_t i = 0; i < hoPlayableObjects.size(); ++i)
        if (object && hoPlayableObjects[i].Get() == object) return static_cast<int>(i);
    return -1;
}

void HOPanelLayer::OnObjectEndAction(HOObject* found) {
    freedSlot_ = IndexOf(found);
    if (freedSlot_ >= 0) hoPlayableObjects.erase(hoPlayableObjects.begin() + freedSlot_);
    OnListChanged.Raise();
    if (auto game = game_.lock()) game->OnObjectChangedFromGUI(found);
}

void HOPanelLayer::OnObjectChangedObject(HOObject*, HOObject* next) {
    if (next && IndexOf(next) < 0) {
        const auto at = freedSlot_ >= 0 && freedSlot_ <= static_cast<int>(hoPlayableObjects.size())
                            ? hoPlayableObjects.begin() + freedSlot_
                            : hoPlayableObjects.end();
        hoPlayableObjects.insert(at, engine::Ref<HOObject>(next));
    }
    freedSlot_ = -1;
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
