/*
 * Converts points between world, viewport and screen space, keeps the lists of existing and
 * enabled cameras, and tests boxes against a view volume. The conversions go through a
 * ScreenMapping, a snapshot of the camera's placement, projection and pixel rectangle, so it has
 * to be taken again after the camera changes. Rays and frustum planes are built from those same
 * conversions. Two shared lists serve the camera queries: one follows construction and
 * destruction, the other follows OnEnable and OnDisable.
 */
#include "platform/engine/objects/Camera.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/FixedFloats.h"

namespace engine {
namespace {
// Closer than this the perspective division is kept finite.
constexpr float kMinDistance = 1e-6f;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero vector stays zero instead of being divided by its length; ScreenPointToRay tests for that
// result.
Vector3 Normalized(Vector3 v) {
    const float m = v.Magnitude();
    return m > 0 ? v / m : Vector3{};
}

// Cameras in the order their OnEnable ran. Entries whose camera is gone are dropped whenever a
// camera is enabled, disabled or destroyed.
std::vector<Ref<Camera>>& Enabled() {
    static NoDestructor<std::vector<Ref<Camera>>> cameras;
    return *cameras;
}

// Every constructed camera in creation order. These are plain pointers, so the destructor has to
// remove its own entry.
std::vector<Camera*>& Live() {
    static NoDestructor<std::vector<Camera*>> cameras;
    return *cameras;
}

const DeviceInfo& Device() {
    static const DeviceInfo none;
    auto* app = Application::Current();
    return app ? app->device() : none;
}

// Keeps the sign while enlarging the size, so a point just behind the camera stays behind it:
// -1e-9 becomes -1e-6, and 0 becomes +1e-6.
float SignedAtLeast(float d) {
    if (std::fabs(d) >= kMinDistance) return d;
    return d < 0 ? -kMinDistance : kMinDistance;
}

}  // namespace

Camera::Camera() { Live().push_back(this); }

Camera::~Camera() {
    std::erase(Live(), this);
    auto& list = Enabled();
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // Removing an earlier entry first keeps each camera in the list once and moves a camera that
    // is enabled again to the end.
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (auto& c : Enabled())
        if (c && c->isActiveAndEnabled()) out.push_back(c.Get());
}

std::vector<Camera*> Camera::activeCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Live())
        if (c->IsAlive() && c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    const DeviceInfo& d = Device();
    const float w = static_cast<float>(targetTexture_ ? targetTexture_->targetWidth() : d.screenWidth);
    const float h = static_cast<float>(targetTexture_ ? targetTexture_->targetHeight() : d.screenHeight);
    // The edges are clamped, not the width, so a viewport partly off the screen loses only the
    // part outside. With x -0.25 and width 0.5 on 1000 pixels the edges are 0 and 0.25, giving 250
    // pixels from 0.
    const float x0 = mathf::Clamp01(rect_.x), x1 = mathf::Clamp01(rect_.x + rect_.width);
    const float y0 = mathf::Clamp01(rect_.y), y1 = mathf::Clamp01(rect_.y + rect_.height);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.f;
}

Camera::ScreenMapping Camera::Mapping() const {
    ScreenMapping m;
    // The camera turns about z only, so its world angle is the sum of the local z angles up
    // through its parents.
    float degrees = 0;
    for (const Transform* t = transform(); t; t = t->parent()) degrees += t->localEulerAngles().z;
    const float r = degrees * mathf::PI / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    m.position = transform()->position();
    m.right = {c, s, 0};
    m.up = {-s, c, 0};
    // An exact comparison: any slight turn sends SnapToPixel down its general branch with the full
    // dot products.
    m.axisAligned = c == 1 && s == 0;
    m.pixels = pixelRect();
    m.orthographic = orthographic_;
    m.orthographicSize = orthographicSize_;
    if (!orthographic_) m.tanHalfFov = std::tan(fieldOfView_ * 0.5f * mathf::PI / 180.f);
    m.aspect = aspect_ > 0                                 ? aspect_
               : m.pixels.width > 0 && m.pixels.height > 0 ? m.pixels.width / m.pixels.height
                                                           : 1.f;
    if (m.orthographic) {
        // The orthographic extent ignores distance, so 0 serves for every depth. With size 5 and a
        // 1920 by 1080 viewport at the origin, half is about (8.89, 5), the centre is (960, 540)
        // and the scale is 108 pixels per unit on both axes.
        const Vector2 half = m.HalfExtents(0);
        const float hx = half.x != 0 ? half.x : kMinDistance, hy = half.y != 0 ? half.y : kMinDistance;
        m.centre = {m.pixels.x + m.pixels.width * 0.5f, m.pixels.y + m.pixels.height * 0.5f};
        m.scale = {m.pixels.width / (2 * hx), m.pixels.height / (2 * hy)};
        // An empty viewport has scale 0; an inverse of 0 then makes SnapToPixel return the
        // camera's own x and y instead of infinities.
        m.inverseScale = {m.scale.x != 0 ? 1 / m.scale.x : 0.f, m.scale.y != 0 ? 1 / m.scale.y : 0.f};
    }
    return m;
}

Vector3 Camera::ScreenMapping::SnapToPixelPerspective(Vector3 world) const {
    // The screen point carries the depth in z, so the way back uses the same distance and only x
    // and y move, by at most about half a pixel each.
    Vector3 screen = WorldToScreen(world);
    screen.x = std::round(screen.x);
    screen.y = std::round(screen.y);
    const Vector3 snapped = ScreenToWorld(screen);
    return {snapped.x, snapped.y, world.z};
}

// Half width and half height of the view at `distance` in front of the camera.
Vector2 Camera::ScreenMapping::HalfExtents(float distance) const {
    // In perspective the view grows with distance: at a 60 degree field of view and distance 10,
    // half the height is 10 * tan(30°), about 5.77.
    const float halfHeight = orthographic ? orthographicSize : distance * tanHalfFov;
    return {halfHeight * aspect, halfHeight};
}

Vector3 Camera::ScreenMapping::WorldToViewport(Vector3 world) const {
    const Vector3 d = world - position;
    const float lx = Dot(d, right), ly = Dot(d, up), lz = d.z;
    // Perspective divides by an extent proportional to depth, so the depth is kept away from 0
    // here. The returned z is still the unmodified depth, negative behind the camera.
    const Vector2 half = HalfExtents(orthographic ? lz : SignedAtLeast(lz));
    const float hx = half.x != 0 ? half.x : kMinDistance, hy = half.y != 0 ? half.y : kMinDistance;
    return {0.5f + lx / (2 * hx), 0.5f + ly / (2 * hy), lz};
}

Vector3 Camera::ScreenMapping::ViewportToWorld(Vector3 viewport) const {
    // Inverse of WorldToViewport. In perspective a z of 0 gives zero extents, so every viewport
    // point maps to the camera position.
    const Vector2 half = HalfExtents(viewport.z);
    const float lx = (viewport.x - 0.5f) * 2 * half.x, ly = (viewport.y - 0.5f) * 2 * half.y;
    return position + right * lx + up * ly + Vector3{0, 0, viewport.z};
}

Vector3 Camera::ScreenMapping::ViewportToScreen(Vector3 viewport) const {
    const Rect& r = pixels;
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenMapping::ScreenToViewport(Vector3 screen) const {
    const Rect& r = pixels;
    // A viewport without width or height gives 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0.f, r.height != 0 ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

// Each of these calls builds a new mapping, walking the parents and computing sines; for many
// points take Mapping() once and use it directly.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return Mapping().WorldToViewport(world); }
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const { return Mapping().ViewportToWorld(viewport); }
Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const { return Mapping().ViewportToScreen(viewport); }
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const { return Mapping().ScreenToViewport(screen); }
Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Mapping().WorldToScreen(world); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return Mapping().ScreenToWorld(screen); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The same pixel is unprojected at both clip distances and the ray runs from one point to the
    // other, which covers both projections.
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane_});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, farClipPlane_});
    Vector3 dir = Normalized(farPoint - nearPoint);
    // Equal clip distances give coinciding points and no direction, so the ray falls back to the
    // camera's forward axis.
    if (dir == Vector3{}) dir = {0, 0, 1};
    return {nearPoint, dir};
}

void Camera::SetClearFlagsFromRead(int v) {
    // Checked before the cast, so a rejected number leaves the current flags unchanged.
    if (v < 1 || v > 4) throw std::invalid_argument("Camera: 'clearFlags' must be 1 to 4");
    clearFlags_ = static_cast<CameraClearFlags>(v);
}

void Camera::SetRectFromRead(std::vector<float> v) {
    const auto r = ExactFloats<4>(v, "Camera", "rect");
    rect_ = {r[0], r[1], r[2], r[3]};
}

void Camera::SetColorFromRead(std::vector<float> v) {
    const auto c = ExactFloats<4>(v, "Camera", "backgroundColor");
    backgroundColor_ = {c[0], c[1], c[2], c[3]};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    const float n = camera.nearClipPlane(), f = camera.farClipPlane();
    auto at = [&](float x, float y, float z) { return camera.ViewportToWorldPoint({x, y, z}); };
    const Vector3 n00 = at(0, 0, n), n10 = at(1, 0, n), n01 = at(0, 1, n), n11 = at(1, 1, n);
    const Vector3 f00 = at(0, 0, f), f10 = at(1, 0, f), f01 = at(0, 1, f);
    // The middle of the view volume, used to decide which side of each plane is inside.
    const Vector3 inside = at(0.5f, 0.5f, (n + f) * 0.5f);
    auto plane = [&](Vector3 a, Vector3 b, Vector3 c) {
        Plane p{Normalized(Cross(b - a, c - a)), 0};
        p.distance = -Dot(p.normal, a);
        // The order of the three corners decides which way the cross product points; flipping by
        // the inside point spares the caller from caring about winding.
        if (p.GetDistanceToPoint(inside) < 0) p = {-p.normal, -p.distance};
        return p;
    };
    return {plane(n00, n01, f00), plane(n10, n11, f10), plane(n00, n10, f00),
            plane(n01, n11, f01), plane(n00, n10, n01), plane(f00, f10, f01)};
}

// True means that no single plane rules the box out, so a box near an edge of the volume can pass
// while lying just outside it. A distance of exactly 0 counts as touching.
bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    const Vector3 lo = bounds.min(), hi = bounds.max();
    for (const Plane& p : planes) {
        // The corner farthest along the normal: when even it is behind the plane, the whole box is.
        const Vector3 v{p.normal.x >= 0 ? hi.x : lo.x, p.normal.y >= 0 ? hi.y : lo.y, p.normal.z >= 0 ? hi.z : lo.z};
        if (p.GetDistanceToPoint(v) < 0) return false;
    }
    return true;
}

QM_COMPONENT(Camera, "Camera");

}  // namespace engine
