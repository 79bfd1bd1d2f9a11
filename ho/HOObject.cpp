/*
 * Connects one findable object to the variant chosen for the play. ConnectInputSink opens it for a
 * tap and listens to the variant's start and end events, which are passed on as the object's own,
 * with a battery boost held in between. ForcedStart enters the same sequence without a tap.
 * VisualObject has to be set before connecting, and subscribed_ remembers which variant is
 * listened to, in case VisualObject changes later.
 */
#include "HOObject.h"

#include <algorithm>

#include "HOGroup.h"
#include "HOVisualObject.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "launch/UniversalController.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/CameraZoomer.h"
#include "scene/ColliderWorker.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

QM_COMPONENT(HOObject, "HOObject");

void HOObject::Init() {
    VisualObjects.clear();
    for (auto* v : GetVisualObjects()) VisualObjects.emplace_back(v);
}

std::vector<HOVisualObject*> HOObject::GetVisualObjects() const {
    auto found = gameObject()->GetComponentsInChildren<HOVisualObject>();
    // Names compare character by character, so "lamp10" comes before "lamp2"; variants with equal
    // names keep their hierarchy order.
    std::stable_sort(found.begin(), found.end(),
                     [](const HOVisualObject* a, const HOVisualObject* b) { return a->name() < b->name(); });
    return found;
}

bool HOObject::IsEmpty() const {
    // Also true for a list that was never filled, so Init has to run first for a meaningful
    // answer.
    return std::none_of(VisualObjects.begin(), VisualObjects.end(), [](const auto& v) { return bool(v); });
}

std::string HOObject::LocalizationKey() const {
    std::string location;
    if (mountedLocationName)
        location = mountedLocationName();
    else if (UniversalController::IsExists())
        if (const auto& mounted = UniversalController::Instance()->CurrentLocationModel()) location = mounted->Name();
    // Location "Attic", group "Night" and object "Lamp" give "ID_Text_HO_Item_Attic_Night_Lamp".
    // With no location known the part is empty and two underscores meet.
    std::string key = "ID_Text_HO_Item_" + location;
    if (auto* g = Group.Get()) key += "_" + g->gameObject()->name();
    return key + "_" + gameObject()->name();
}

const std::string& HOObject::LocalizationName() {
    // The first non-empty result is kept, so a later change of group or location does not alter
    // the name.
    if (localizationName.empty()) localizationName = LocalizationManager::GetLocalizedString(LocalizationKey(), true);
    return localizationName;
}

engine::Camera* HOObject::SuitableCamera() const {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) {
        // A scene without a zoomer is drawn by its layer's camera.
        auto* layer = const_cast<HOObject*>(this)->GetSceneLayer();
        auto* layers = layer ? nullptr : InstancesManager::SceneLayersManager();
        if (layers) layer = layers->GetSceneLayer();
        return layer ? layer->GetMainCamera() : nullptr;
    }
    if (zoomer->copyToCameras.empty()) return zoomer->cachedCamera.Get();
    const auto* v = VisualObject.Get();
    const int layer = v ? v->gameObject()->layer() : gameObject()->layer();
    // The mask holds one bit per layer: layer 5 is tested with 32. The first camera in list order
    // that draws the layer wins.
    for (const auto& cam : zoomer->copyToCameras)
        if (cam && (cam->cullingMask() & (1 << layer))) return cam.Get();
    return nullptr;
}

void HOObject::ConnectInputSink() {
    auto* v = VisualObject.Get();
    if (!v) return;
    ColliderWorker::ActivateCollider(v->gameObject());
    auto* sink = v->InputSinkSafe();
    // Removing first keeps a single handler when the object is connected repeatedly; otherwise one
    // tap would be handled several times.
    sink->OnUp.Remove(this, &HOObject::HandleOnUp);
    sink->OnUp.Add(this, &HOObject::HandleOnUp);
    // These listeners survive DisconnectInputSink, because the found sequence goes on after the
    // tap is cut off. They move only when another variant has been chosen.
    if (subscribed_.Get() != v) {
        UnsubscribeVisual();
        v->VisualObjectStartAction.Add(this, &HOObject::VisualObjectStartAction);
        v->VisualObjectEndAction.Add(this, &HOObject::VisualObjectEndAction);
        subscribed_ = v;
    }
}

void HOObject::DisconnectInputSink() {
    auto* v = VisualObject.Get();
    if (!v) return;
    if (auto* sink = v->GetInputSink()) sink->OnUp.Remove(this, &HOObject::HandleOnUp);
    ColliderWorker::UnActivateCollider(v->gameObject());
}

// The first release closes the input, so further taps do nothing until ConnectInputSink is called
// again.
void HOObject::HandleOnUp(engine::GameObject*) { DisconnectInputSink(); }

void HOObject::VisualObjectStartAction(HOVisualObject* src) {
    // The flag limits the object to one acquisition, even if the start is reported twice, and
    // tells the end handler that there is something to release.
    if (auto* battery = InstancesManager::BatteryManager(); battery && !boosted_) {
        battery->AcquireResources();
        boosted_ = true;
    }
    if (auto* v = VisualObject.Get()) v->StartRoundParticles();
    ObjectStartAction.Raise(this);
}

void HOObject::VisualObjectEndAction(HOVisualObject*) {
    ObjectEndAction.Raise(this);
    // Only the boost this object took: a find started by a tool (the magnet) holds the tool's own.
    if (!boosted_) return;
    boosted_ = false;
    if (auto* battery = InstancesManager::BatteryManager()) battery->ReleaseResources();
}

void HOObject::ForcedStart() {
    auto* v = VisualObject.Get();
    // A variant already being picked up is left alone, so a tool cannot start the sequence a
    // second time.
    if (v && v->ObjectInPickUpProcess()) return;
    DisconnectInputSink();
    VisualObjectStartAction(v);
}

void HOObject::UnsubscribeVisual() {
    if (auto* old = subscribed_.Get()) {
        old->VisualObjectStartAction.Remove(this, &HOObject::VisualObjectStartAction);
        old->VisualObjectEndAction.Remove(this, &HOObject::VisualObjectEndAction);
    }
    // Works on the remembered variant, not on VisualObject, which may already point to another
    // one.
    subscribed_.Reset();
}

void HOObject::Dispose() {
    // Listeners go first, so nothing raised while the variant is disposed of reaches them.
    ObjectStartAction.Clear();
    ObjectEndAction.Clear();
    DisconnectInputSink();
    if (auto* v = VisualObject.Get()) v->Dispose();
    VisualObjects.clear();
    UnsubscribeVisual();
}
