/*
 * Turns a live object tree into a tree of nodes and builds objects from it again. Scan goes down
 * the children and asks the factory for a record of each living component; Create makes the
 * objects from the top down and lets the records add their components. The questions and setters
 * walk the same tree and skip null entries. Location and cache paths must be set before Create,
 * because records may start loading there.
 */
#include "DynamicGUIItemDescription.h"

#include <cmath>
#include <numbers>

#include "platform/engine/objects/GameObject.h"

namespace {
// The scene turns about z only: a world angle is the sum of the chain's own angles.
float WorldZ(const engine::Transform* t) {
    // A null transform gives 0, which lets Create pass the parent of a top-level object.
    float z = 0;
    for (; t; t = t->parent()) z += t->localEulerAngles().z;
    return z;
}
}  // namespace

DynamicRotation DynamicRotation::FromZ(float degrees) {
    // A quaternion holds half the angle, in radians, hence 360 and not 180: 90 degrees gives a
    // half of about 0.785 and z and w of about 0.707.
    const float half = degrees * std::numbers::pi_v<float> / 360.f;
    return {0, 0, std::sin(half), std::cos(half)};
}

// atan2 needs only the ratio and signs of z and w, so the quaternion need not have unit length.
// Large angles come back as an equal turn: 450 gives -270.
float DynamicRotation::ZDegrees() const { return 2.f * std::atan2(z, w) * 180.f / std::numbers::pi_v<float>; }

// Appends to the lists without clearing them, so call it on a fresh node.
void DynamicGUIItemDescription::Scan(engine::GameObject* root, DynamicComponentFactory& factory) {
    if (!root) return;
    engine::Transform* t = root->transform();
    name = root->name();
    localPosition = t->localPosition();
    localScale = t->localScale();
    // Position and scale are local, but the rotation is stored for the world; Create converts it
    // back.
    rotation = DynamicRotation::FromZ(WorldZ(t));
    for (const auto& c : root->components()) {
        if (!c->IsAlive()) continue;
        // A component without a record, or one its record refuses, is left out.
        if (auto record = factory.Create(c.get()); record && record->Scan(c.get())) components.push_back(record);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        auto child = std::make_shared<DynamicGUIItemDescription>();
        child->Scan(t->GetChild(i)->gameObject(), factory);
        childs.push_back(std::move(child));
    }
}

engine::GameObject* DynamicGUIItemDescription::Create(engine::GameObject* parent, const std::function<void()>& onReady,
                                                      bool useCache, bool asyncDownload, bool isRoot) {
    engine::GameObject* obj = parent;
    if (!isRoot) {
        obj = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        if (parent) obj->SetLayer(parent->layer());
        engine::Transform* t = obj->transform();
        t->SetLocalPosition(localPosition);
        t->SetLocalScale(localScale);
        // The parent's world angle is taken off: a stored 90 under a parent at 30 gives a local
        // 60. The parent is already turned by then, as children are built last.
        t->SetLocalEulerAngles({0, 0, rotation.ZDegrees() - WorldZ(t->parent())});
    }
    // Only a root without a parent gets here with null.
    if (!obj) return nullptr;
    for (const auto& record : components) {
        if (!record) continue;
        // Added before the record's Create, which may raise OnReady at once for a cached picture.
        // Repeated calls add further listeners until Dispose.
        if (onReady) record->OnReady.Add(onReady);
        record->Create(obj, useCache, asyncDownload);
    }
    GeneratedObj = engine::Ref<engine::GameObject>(obj);
    for (const auto& child : childs)
        if (child) child->Create(obj, onReady, useCache, asyncDownload, false);
    return obj;
}

bool DynamicGUIItemDescription::IsCacheAvailable() const {
    for (const auto& r : components)
        if (r && !r->IsCacheAvailable()) return false;
    for (const auto& c : childs)
        if (c && !c->IsCacheAvailable()) return false;
    return true;
}

bool DynamicGUIItemDescription::IsReady() const {
    for (const auto& r : components)
        if (r && !r->Ready()) return false;
    for (const auto& c : childs)
        if (c && !c->IsReady()) return false;
    return true;
}

void DynamicGUIItemDescription::Dispose() {
    for (const auto& r : components)
        if (r) r->Dispose();
    for (const auto& c : childs)
        if (c) c->Dispose();
}

std::string DynamicGUIItemDescription::Validate() const {
    // The reason carries the name of the node that holds the bad record; parents pass it on
    // unchanged.
    for (const auto& r : components)
        if (r)
            if (auto why = r->Validate(); !why.empty()) return "\"" + name + "\": " + why;
    for (const auto& c : childs)
        if (c)
            if (auto why = c->Validate(); !why.empty()) return why;
    return {};
}

// Reaches only the records and children present now; later ones need another call.
void DynamicGUIItemDescription::SetLocationPath(const std::string& value) {
    locationPath = value;
    for (const auto& r : components)
        if (r) r->LocationPath = value;
    for (const auto& c : childs)
        if (c) c->SetLocationPath(value);
}

void DynamicGUIItemDescription::SetCachePath(const std::string& value) {
    cachePath = value;
    for (const auto& r : components)
        if (r) r->CachePath = value;
    for (const auto& c : childs)
        if (c) c->SetCachePath(value);
}

void DynamicRotation::Describe(engine::Schema<DynamicRotation>& s) {
    s.Field("x", &DynamicRotation::x).Field("y", &DynamicRotation::y);
    s.Field("z", &DynamicRotation::z).Field("w", &DynamicRotation::w);
}

// The paths and GeneratedObj belong to one run and are not written.
void DynamicGUIItemDescription::Describe(engine::Schema<DynamicGUIItemDescription>& s) {
    s.Field("name", &DynamicGUIItemDescription::name);
    s.Field("localPosition", &DynamicGUIItemDescription::localPosition);
    s.Field("localScale", &DynamicGUIItemDescription::localScale);
    s.Field("rotation", &DynamicGUIItemDescription::rotation);
    s.Field("components", &DynamicGUIItemDescription::components);
    s.Field("childs", &DynamicGUIItemDescription::childs);
}
