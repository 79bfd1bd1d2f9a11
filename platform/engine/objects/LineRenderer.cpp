/*
 * Keeps the points of a line and works out the world box around them. Points are stored as given;
 * WorldPosition decides from useWorldSpace whether the transform applies, and bounds() builds on
 * it. Serialized points pass through lists of floats.
 */
#include "platform/engine/objects/LineRenderer.h"

#include <algorithm>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/FixedFloats.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(std::size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[std::size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[std::size_t(index)];
}

// In local mode an index out of range gives the object's own origin, because the zero point from
// GetPosition is transformed too.
Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace || !transform() ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform() ? transform()->position() : Vector3{}, {});
    Bounds b(WorldPosition(0), {});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // Extents are half sizes, so half the wider end is added: widths 0.1 and 0.3 push the box out
    // by 0.15 on either side in x and y.
    const float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents = b.extents + Vector3{w, w, 0};
    return b;
}

void LineRenderer::Describe(Schema<LineRenderer>& s) {
    s.Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Property("positions", &LineRenderer::PositionLists, &LineRenderer::SetPositionLists);
}

std::vector<std::vector<float>> LineRenderer::PositionLists() const {
    std::vector<std::vector<float>> out;
    for (Vector3 p : positions_) out.push_back(FloatsOf(p));
    return out;
}

void LineRenderer::SetPositionLists(const std::vector<std::vector<float>>& lists) {
    std::vector<Vector3> points;
    for (const auto& p : lists) points.push_back(ExactVector3(p, "LineRenderer", "positions"));
    // Replaced only after the whole list has been converted.
    positions_ = std::move(points);
}

QM_COMPONENT(LineRenderer, "LineRenderer");

}  // namespace engine
