#pragma once
// Touchable shapes: boxes, triangle meshes and flat 2D shapes with their box in the world, an enabled flag,
// and the ray and sphere tests the scene casts use. Every collider is listed in creation order, so walks
// over all of them are stable from run to run. Boxes keep their world box beside that list, measured again
// only after they moved or changed, so that a cast tests in full only the few its path comes near.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/objects/GameObject.h"
#include "platform/serial/MathTypes.h"
#include "platform/serial/Schema.h"

namespace engine {

struct Ray;
class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;  // world units along the cast from its origin
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // The world-space axis-aligned box around the shape.
    virtual Bounds bounds() const = 0;
    // The first point where a sphere of `radius` (0: a ray) moving along `ray` touches the shape, within
    // `maxDistance`; false on a miss. Ignores the enabled flag (the casts filter).
    virtual bool Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const = 0;

    // Every live collider in creation order, whatever its state.
    static const std::vector<Collider*>& All();
    // The enabled ones on active objects, in creation order.
    static std::vector<Collider*> AllActive();
    // Every collider, in creation order, that a sphere of `radius` (0: a ray) moving along `ray` within
    // `maxDistance` may touch, into `out` (emptied first; its room is reused): the hits and a few near
    // misses, whatever their state. The ray must be finite.
    static void CastCandidates(const Ray& ray, float radius, float maxDistance, std::vector<const Collider*>& out);

protected:
    // A shape field changed: the kept world box is measured again before the next cast.
    void ShapeChanged();
    // Whether bounds() holds the whole shape so casts may pass it by; shapes whose fields are set directly
    // cannot say when they change and are tested by every cast.
    virtual bool CullsByBounds() const { return false; }

private:
    friend struct CastIndex;
    bool enabled_ = true;
    std::uint32_t shapeVersion_ = 0;
};

// A box in the object's local space, given by its centre and size.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) {
        center_ = c;
        ShapeChanged();
    }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) {
        size_ = s;
        ShapeChanged();
    }
    Bounds bounds() const override;
    bool Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    // Templates give "center" and "size" as lists of three numbers.
    static void Describe(Schema<BoxCollider>& s) {
        s.Property("center", &BoxCollider::CenterForWrite, &BoxCollider::SetCenterFromRead)
            .Property("size", &BoxCollider::SizeForWrite, &BoxCollider::SetSizeFromRead);
    }

protected:
    bool CullsByBounds() const override { return true; }

private:
    std::vector<float> CenterForWrite() const;
    void SetCenterFromRead(std::vector<float> v);
    std::vector<float> SizeForWrite() const;
    void SetSizeFromRead(std::vector<float> v);

    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

// Triangles in the object's local space: `triangles` holds three vertex indices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    Bounds bounds() const override;
    bool Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    static void Describe(Schema<MeshCollider>& s) {
        s.Field("vertices", &MeshCollider::vertices).Field("triangles", &MeshCollider::triangles);
    }
};

// Flat shapes on the object's local x/y plane, shifted by `offset`.
class Collider2D : public Collider {
public:
    Vector2 offset;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    Bounds bounds() const override;
    bool Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    static void Describe(Schema<BoxCollider2D>& s) {
        s.Field("offset", &BoxCollider2D::offset).Field("size", &BoxCollider2D::size);
    }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units
    Bounds bounds() const override;
    bool Cast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit) const override;
    static void Describe(Schema<CircleCollider2D>& s) {
        s.Field("offset", &CircleCollider2D::offset).Field("radius", &CircleCollider2D::radius);
    }
};

}  // namespace engine
