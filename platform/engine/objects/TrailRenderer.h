#pragma once
// A trail left behind a moving object: while `emitting`, each frame that the object has moved at least
// `minVertexDistance` from the last point leaves a point at its world position; a point lives `time` seconds of
// scaled game time, then leaves. The trail runs from the oldest point through the newer ones to the object
// itself, `startWidth` wide at the object and `endWidth` at the end of a point's life (both times
// `widthMultiplier`), coloured `startColor` to `endColor` the same way and tinted by the material's
// "_TintColor". The application ages every trail once a frame, after the late updates.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Renderer.h"
#include "platform/serial/Serial.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;  // world units
        float age = 0;     // seconds lived
    };

    float time = 5.f;                        // seconds a point lives
    float minVertexDistance = 0.1f;          // world units the object moves before it leaves a point
    float startWidth = 1.f, endWidth = 1.f;  // world units, before the multiplier
    float widthMultiplier = 1.f;
    Color startColor = Color::White(), endColor = Color::White();
    bool emitting = true;
    std::string texture;  // a picture of the resources by path, stretched along the trail; empty: plain colour

    TrailRenderer();
    ~TrailRenderer() override;

    // The renderer's own material: the first use copies the shared one of slot 0 (a blank one when there is
    // none) into that slot, later uses give the same copy. It goes with the renderer.
    std::shared_ptr<Material> material();

    int positionCount() const { return int(points_.size()); }
    const std::vector<Point>& points() const { return points_; }
    // A point's world position; the origin for an index outside 0..positionCount-1.
    Vector3 GetPosition(int index) const;
    // Drops every point; the trail starts again from where the object is.
    void Clear() { points_.clear(); }

    // Width and colour at an age (0 at the object), with the multiplier and the tint.
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    Bounds bounds() const override;
    // Ages every live trail by the frame's scaled time and leaves new points; the application calls it.
    static void UpdateAll();
    // One trail by `seconds`, as UpdateAll would.
    void Step(float seconds);

    static void Describe(Schema<TrailRenderer>& s) {
        s.Field("time", &TrailRenderer::time)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("emitting", &TrailRenderer::emitting)
            .Field("texture", &TrailRenderer::texture);
    }

private:
    std::vector<Point> points_;  // oldest first
    bool ownMaterial_ = false;
};

}  // namespace engine
