// Extensions: the scene-object, widget, geometry, camera and screen members.
#include <algorithm>
#include <cmath>

#include "core/cameras/CameraUnits.h"
#include "core/text/Extensions.h"
#include "core/startup/InstancesManager.h"
#include "core/text/LayerHelper.h"
#include "core/startup/Settings.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/widgets/UIAtlas.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace {
// A null camera gives empty text, so the log line in CamToCam_ConvertPosition shows which of the
// two was missing.
std::string CameraText(const engine::Camera* cam) { return cam ? cam->name() + " (Camera)" : std::string(); }

// The same reference height is used for whichever camera is passed, so the source and destination
// values in CamToCam_ConvertSize stay comparable.
float UnitsPerPixel(const engine::Camera* cam, float depth) {
    const float scale = CameraUnits::ScaleFromDepth(cam, depth, "Extensions::CamToCam_ConvertSize");
    return CameraUnits::UnitsPerPixel(scale, CameraUnits::ReferenceHeight());
}

// Works on its own copy. With centre and extent both 0 on z, two flattened boxes can no longer be
// kept apart by depth.
Bounds Flat(Bounds b) {
    b.center.z = 0;
    b.extents.z = 0;
    return b;
}

// Two opposite corners are enough, because both boxes are aligned to the axes.
void Encapsulate(Bounds& into, const Bounds& b) {
    into.Encapsulate(b.min());
    into.Encapsulate(b.max());
}
}  // namespace

// ---- Component lookups

engine::ui::UIRoot* Extensions::UIRoot(const engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::ui::UIRoot>() : nullptr;
}
engine::ui::UIWidget* Extensions::UIWidget(const engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::ui::UIWidget>() : nullptr;
}
engine::ui::UISprite* Extensions::UISprite(const engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::ui::UISprite>() : nullptr;
}
engine::ui::UILabel* Extensions::UILabel(const engine::GameObject* obj) {
    return obj ? obj->GetComponent<engine::ui::UILabel>() : nullptr;
}
// Unlike the lookups above, this one goes through GetComponentInParent, so a panel higher up the
// tree is found too.
engine::ui::UIPanel* Extensions::UIPanel(const engine::GameObject* obj) {
    return obj ? obj->GetComponentInParent<engine::ui::UIPanel>() : nullptr;
}
engine::ui::UIAtlas* Extensions::UIAtlas(const engine::Component* coll) {
    return coll && coll->gameObject() ? coll->gameObject()->GetComponent<engine::ui::UIAtlas>() : nullptr;
}

// ---- Widgets

void Extensions::ParentHasChangedWithChilds(engine::ui::UIWidget* w) {
    if (!w) return;
    // Descendants are notified first and the widget itself last.
    UpdateChildWidgetsParents(w->transform());
    w->ParentHasChanged();
}

void Extensions::UpdateChildWidgetsParents(engine::Transform* wTransform) {
    if (!wTransform) return;
    for (int i = 0; i < wTransform->childCount(); ++i) {
        engine::Transform* child = wTransform->GetChild(i);
        // The descent happens whether or not the child has a widget, so widgets below plain
        // objects are reached; deeper ones are notified before the child.
        UpdateChildWidgetsParents(child);
        if (auto* cw = child->gameObject()->GetComponent<engine::ui::UIWidget>()) cw->ParentHasChanged();
    }
}

void Extensions::ResetAndUpdateAnchorsRecursively(engine::ui::UIWidget* widget) {
    if (!widget) return;
    // Objects without a widget are stepped over until the nearest widget above is found.
    for (engine::Transform* t = widget->transform()->parent(); t; t = t->parent())
        if (auto* above = t->gameObject()->GetComponent<engine::ui::UIWidget>()) {
            ResetAndUpdateAnchorsRecursively(above);
            // Stopping here is enough: the recursive call has already dealt with the widgets
            // further up, so anchors are refreshed from the topmost widget down and each one once.
            break;
        }
    widget->ResetAndUpdateAnchors();
}

void Extensions::SetQuadSize(engine::ui::UISprite* sprite, int sideSize) {
    if (!sprite) return;
    const int w = sprite->width(), h = sprite->height();
    // The sprite is only ever shrunk: it stays as it is when both sides already fit. Rejecting
    // sizes of 0 or less also keeps the ratio below from dividing by zero.
    if (w <= 0 || h <= 0 || (sideSize >= w && sideSize >= h)) return;
    const float side = static_cast<float>(sideSize);
    const float ratio = static_cast<float>(h) / static_cast<float>(w);
    // The longer side becomes sideSize and the other follows the ratio, cut to a whole number: 200
    // x 75 with sideSize 50 has ratio 0.375 and becomes 50 x 18 (from 18.75).
    if (w > h) sprite->SetDimensions(sideSize, static_cast<int>(ratio * side));
    else sprite->SetDimensions(static_cast<int>(side / ratio), sideSize);
}

engine::ui::UISprite* Extensions::CreateShadow(engine::ui::UISprite* sprite, Vector3 direction) {
    if (!sprite || !sprite->gameObject()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("Shadow", sprite->transform());
    if (!go) return nullptr;
    go->SetLayer(sprite->gameObject()->layer());
    // The component is first requested by its type name; if that yields no UISprite, the typed
    // call adds one.
    auto* shadow = dynamic_cast<engine::ui::UISprite*>(go->AddComponent("UISprite"));
    if (!shadow) shadow = go->AddComponent<engine::ui::UISprite>();
    // The atlas object is preferred; a sprite that has none passes on the atlas name instead.
    if (engine::ui::UIAtlas* atlas = sprite->atlas()) shadow->SetAtlas(atlas);
    else shadow->SetAtlasName(sprite->atlasName());
    shadow->SetSpriteName(sprite->spriteName());
    shadow->flip = sprite->flip;
    shadow->MakePixelPerfect();
    // One step below the source, so that the two do not share a depth.
    shadow->SetDepth(sprite->depth() - 1);
    shadow->SetColor({82 / 255.f, 82 / 255.f, 82 / 255.f, 192 / 255.f});
    // The direction is written as the local position, so its length matters: it is the shadow's
    // offset, not a normalised vector.
    go->transform()->SetLocalPosition(direction);
    return shadow;
}

engine::Color Extensions::A(engine::Color color, float newAlpha) {
    color.a = newAlpha;
    return color;
}

void Extensions::SetLayerTree(engine::GameObject* obj, int layer) { LayerHelper::SetLayerRecursive(obj, layer); }

// ---- Vectors and transforms

Vector3 Extensions::Round(Vector3 v, bool z) {
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4. Without the flag, z passes through untouched.
    return {std::nearbyint(v.x), std::nearbyint(v.y), z ? std::nearbyint(v.z) : v.z};
}

// Cuts towards zero, so -1.7 becomes -1, where Round would give -2.
Vector3 Extensions::Int(Vector3 v, bool z) { return {std::trunc(v.x), std::trunc(v.y), z ? std::trunc(v.z) : v.z}; }

float Extensions::Distance2D(Vector3 obj, Vector3 dest) { return Vector2::Distance(obj.xy(), dest.xy()); }

void Extensions::Reset(engine::Transform* obj) {
    if (!obj) return;
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalEulerAngles({0, 0, 0});
    obj->SetLocalScale({1, 1, 1});
}

void Extensions::Reset(engine::Transform* obj, engine::Transform* parent) {
    if (!obj) return;
    // The parent must be set before the reset: the reset writes local values, which then count
    // relative to the new parent.
    obj->SetParent(parent, true);
    Reset(obj);
}

// The limits are uneven: 90 and 180 both belong to SECOND, while -90 is FOURTH and -180 is THIRD.
// Angles outside -180 to 180 reach the last return, so 270 gives FIRST although -90 gives FOURTH.
Extensions::Quadrans Extensions::GetQuadransFromAngle(float alpha) {
    if (alpha >= 0 && alpha < 90) return Quadrans::FIRST;
    if (alpha >= 90 && alpha <= 180) return Quadrans::SECOND;
    if (alpha >= -90 && alpha < 0) return Quadrans::FOURTH;
    if (alpha >= -180 && alpha < -90) return Quadrans::THIRD;
    return Quadrans::FIRST;
}

// ---- Bounds on the x/y plane

bool Extensions::IntersectsBoundsAs2D(const Bounds& bound1, const Bounds& bound2) {
    return Flat(bound1).Intersects(Flat(bound2));
}

float Extensions::AreaOfIntersectBounds2D(const Bounds& bound1, const Bounds& bound2) {
    // This test has to come first: for boxes 2 apart on x and 3 apart on y, both differences below
    // are negative and their product would be an area of 6.
    if (!IntersectsBoundsAs2D(bound1, bound2)) return 0;
    const float w = std::min(bound1.max().x, bound2.max().x) - std::max(bound1.min().x, bound2.min().x);
    const float h = std::min(bound1.max().y, bound2.max().y) - std::max(bound1.min().y, bound2.min().y);
    return w * h;
}

float Extensions::AreaOfBounds2D(const Bounds& bounds) { return bounds.size().x * bounds.size().y; }

Bounds Extensions::GetBounds(const engine::GameObject* obj, bool local, std::string_view ignoreNamePattern) {
    Bounds total;
    if (!obj) return total;
    bool any = false;
    for (const engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(false)) {
        // An empty pattern ignores nothing (every name "contains" the empty text).
        if (!ignoreNamePattern.empty() && r->name().find(ignoreNamePattern) != std::string::npos) continue;
        // The first box replaces the default one instead of joining it; otherwise the default box
        // would become part of the union.
        if (!any) total = r->bounds();
        else Encapsulate(total, r->bounds());
        any = true;
    }
    // Only the centre is shifted by the object's position; its rotation and scale are not undone.
    // Without a matching renderer the default box is returned unshifted.
    if (any && local) total.center -= obj->transform()->position();
    return total;
}

// ---- Cameras

Vector3 Extensions::CamToCam_ConvertPosition(Vector3 pos, const engine::Camera* src, const engine::Camera* dst) {
    return CamToCam_ConvertPosition(pos, src, dst, pos.z);
}

Vector3 Extensions::CamToCam_ConvertPosition(Vector3 pos, const engine::Camera* src, const engine::Camera* dst, float z) {
    if (!src || !dst) {
        engine::Debug::Log("CamToCam_ConvertPosition: src " + CameraText(src) + " dst " + CameraText(dst));
        return pos;
    }
    // Goes from world to source screen pixels and back to world through the destination camera.
    // The depth measured by the source is handed on, and z replaces only the final z, so it has no
    // influence on x and y.
    const Vector3 world = dst->ScreenToWorldPoint(src->WorldToScreenPoint(pos));
    return {world.x, world.y, z};
}

Vector3 Extensions::CamToCam_ConvertPositionPersp(Vector3 pos, const engine::Camera* src, const engine::Camera* dst,
                                                  float z) {
    if (!src || !dst) return pos;
    const Vector3 screen = src->WorldToScreenPoint(pos);
    // Here z goes in as the depth before unprojection, so it can affect x and y, and the returned
    // z is whatever the destination camera computes.
    return dst->ScreenToWorldPoint({screen.x, screen.y, z});
}

Vector3 Extensions::CamToCam_ConvertSize(Vector2 size, const engine::Camera* src, const engine::Camera* dst, float z) {
    const float srcUnit = UnitsPerPixel(src, z);
    const float dstUnit = UnitsPerPixel(dst, z);
    // Sizes pass through whole source pixels: with 0.5 units per pixel at the source and 0.25 at
    // the destination, 3.2 units are 6.4 pixels, rounded to 6, and give 1.5. A source unit of 0
    // gives size 0 instead of a division by zero.
    auto toPixels = [srcUnit](float units) { return srcUnit != 0 ? std::nearbyint(units / srcUnit) : 0.f; };
    return {toPixels(size.x) * dstUnit, toPixels(size.y) * dstUnit, 0};
}

Bounds Extensions::CamToCam_ConvertBounds(const Bounds& bound, const engine::Camera* src, const engine::Camera* dst,
                                          float depthDestination) {
    // One depth serves three purposes: the z of the result, and the distance at which both
    // cameras' scales are taken. The result is flat on z.
    const Vector3 c = CamToCam_ConvertPosition(bound.center, src, dst, depthDestination);
    const Vector3 s = CamToCam_ConvertSize(bound.size().xy(), src, dst, depthDestination);
    return Bounds({c.x, c.y, depthDestination}, {s.x, s.y, 0});
}

engine::Camera* Extensions::GetCameraThatContainsObject(const engine::GameObject* obj) {
    if (!obj) return nullptr;
    const Bounds small(obj->transform()->position(), {0.01f, 0.01f, 0.01f});
    Bounds box = small;
    if (const auto* r = obj->GetComponent<engine::Renderer>()) box = r->bounds();
    else if (const auto* c = obj->GetComponent<engine::Collider>()) box = c->bounds();
    // Bounds without any size are replaced by the small box around the object's position, the same
    // one used when there is neither renderer nor collider.
    if (box.size().Magnitude() == 0) box = small;
    for (engine::Camera* cam : engine::Camera::allCameras()) {
        // Cameras with an empty viewport are skipped; among the rest the first in allCameras order
        // whose frustum meets the box wins.
        if (cam->rect().width == 0 || cam->rect().height == 0) continue;
        if (engine::GeometryUtility::TestPlanesAABB(engine::GeometryUtility::CalculateFrustumPlanes(*cam), box))
            return cam;
    }
    return nullptr;
}

// ---- Screen and network

float Extensions::GetScreenRatio() {
    auto* app = engine::Application::Current();
    // 0 stands for an unknown ratio and also avoids dividing by a zero height.
    if (!app || app->device().screenHeight == 0) return 0;
    return static_cast<float>(app->device().screenWidth) / static_cast<float>(app->device().screenHeight);
}

bool Extensions::IsScreenRatio(float ratio) {
    auto* app = engine::Application::Current();
    if (!app) return false;
    const float w = static_cast<float>(app->device().screenWidth), h = static_cast<float>(app->device().screenHeight);
    if (w <= 0 || h <= 0) return false;
    // Both orientations count: 1024 x 768 and 768 x 1024 each match 4:3.
    return engine::mathf::Approximately(w / h, ratio) || engine::mathf::Approximately(h / w, ratio);
}

bool Extensions::IsScreen43() { return IsScreenRatio(1.3333334f); }

bool Extensions::IsIPhoneX() { return false; }

bool Extensions::CheckInternet() {
    auto* app = engine::Application::Current();
    // Without a running application the answer is true, so only a device that reports no
    // connection gives false.
    return !app || app->device().internetReachable;
}
