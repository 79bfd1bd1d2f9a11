/*
 * Tracks the living renderers and tells behaviours when their object comes into or leaves the view
 * of the cameras. Constructors and destructors keep a shared registry, which UpdateVisibility
 * walks in two passes: first it updates the visible flags, then it calls the listeners. The file
 * also computes world boxes from local ones and converts mesh and box collider fields to and from
 * float lists.
 */
#include "platform/engine/objects/Renderer.h"

#include <algorithm>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/FixedFloats.h"

namespace engine {
namespace {
// A function-local static exists from its first use, so a renderer can register whatever the order
// of static initialization.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}

// A disabled renderer or inactive object counts as unseen, so switching one off leads to
// OnBecameInvisible at the next test.
bool SeenByAnyCamera(const Renderer& r, const std::vector<Camera*>& cameras) {
    GameObject* go = r.gameObject();
    if (!r.enabled() || !go || !go->activeInHierarchy()) return false;
    const Bounds b = r.bounds();
    for (Camera* c : cameras)
        if (c->cullingMask() & (1 << go->layer()))
            if (GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*c), b)) return true;
    return false;
}
}  // namespace

Renderer::Renderer() { Registry().push_back(this); }

Renderer::~Renderer() { std::erase(Registry(), this); }

void Renderer::UpdateVisibility() {
    std::vector<Renderer*> changed;
    std::vector<Camera*> cameras;
    for (Renderer* r : Registry()) {
        if (!r->reportVisibility_ || !r->IsAlive()) continue;
        // Fetched only once a reporting renderer turns up.
        if (cameras.empty()) Camera::GetAllCameras(cameras);
        const bool seen = SeenByAnyCamera(*r, cameras);
        if (seen == r->visible_) continue;
        r->visible_ = seen;
        changed.push_back(r);
    }
    // Listeners may add or remove renderers: the changes are told after the test.
    for (Renderer* r : changed) {
        // An earlier listener may have destroyed this renderer, so the pointer is looked up in the
        // registry before it is dereferenced.
        if (std::find(Registry().begin(), Registry().end(), r) == Registry().end() || !r->gameObject()) continue;
        for (Behaviour* b : r->gameObject()->GetComponents<Behaviour>()) {
            if (r->visible_)
                b->OnBecameVisible();
            else
                b->OnBecameInvisible();
        }
    }
}

// Transforms the eight corners and takes their minimum and maximum, since rotation moves the
// extremes: a unit square turned 45 degrees about z needs a box about 1.41 wide. Without a
// transform the local box is returned.
Bounds TransformBounds(const Transform* t, const Bounds& local) {
    if (!t) return local;
    const Vector3 lo = local.min(), hi = local.max();
    Vector3 wlo, whi;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: i = 5 takes hi.x, lo.y, hi.z.
        const Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vector3 w = t->TransformPoint(corner);
        // The first corner seeds both limits; starting from zero would pull the world origin into
        // the box.
        if (i == 0) {
            wlo = whi = w;
            continue;
        }
        wlo = {std::min(wlo.x, w.x), std::min(wlo.y, w.y), std::min(wlo.z, w.z)};
        whi = {std::max(whi.x, w.x), std::max(whi.y, w.y), std::max(whi.z, w.z)};
    }
    return Bounds((wlo + whi) * 0.5f, whi - wlo);
}

Bounds MeshRenderer::bounds() const { return TransformBounds(transform(), localBounds); }

std::vector<float> MeshRenderer::CenterForWrite() const { return FloatsOf(localBounds.center); }
void MeshRenderer::SetCenterFromRead(std::vector<float> v) {
    // The size is carried over, so center and size can be read in either order.
    localBounds = Bounds(ExactVector3(v, "MeshRenderer", "center"), localBounds.size());
}
std::vector<float> MeshRenderer::SizeForWrite() const { return FloatsOf(localBounds.size()); }
void MeshRenderer::SetSizeFromRead(std::vector<float> v) {
    localBounds = Bounds(localBounds.center, ExactVector3(v, "MeshRenderer", "size"));
}

std::vector<float> BoxCollider::CenterForWrite() const { return FloatsOf(center_); }
void BoxCollider::SetCenterFromRead(std::vector<float> v) { SetCenter(ExactVector3(v, "BoxCollider", "center")); }
std::vector<float> BoxCollider::SizeForWrite() const { return FloatsOf(size_); }
void BoxCollider::SetSizeFromRead(std::vector<float> v) { SetSize(ExactVector3(v, "BoxCollider", "size")); }

QM_COMPONENT(MeshRenderer, "MeshRenderer");
QM_COMPONENT(BoxCollider, "BoxCollider");

}  // namespace engine
