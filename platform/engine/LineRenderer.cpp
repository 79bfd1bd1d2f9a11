/*
 * Keeps the points of a line and works out where they lie in the world. The box is built from
 * WorldPosition, which reads through GetPosition, so both follow the same choice between world and
 * local points. Configure fills the same fields from JSON.
 */
#include "LineRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ComponentRegistry.h"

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

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace || !transform() ? p : transform()->TransformPoint(p);
}

// Half the wider end is added in x and y only: widths 0.2 and 0.4 add 0.2 to each of those
// extents.
Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Bounds(transform() ? transform()->position() : Vector3{}, {});
    Bounds b(WorldPosition(0), {});
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    const float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents = b.extents + Vector3{w, w, 0};
    return b;
}

bool LineRenderer::Configure(const nlohmann::json& j, std::string& err) {
    useWorldSpace = j.value("useWorldSpace", useWorldSpace);
    startWidth = j.value("startWidth", startWidth);
    endWidth = j.value("endWidth", endWidth);
    if (auto it = j.find("positions"); it != j.end()) {
        if (!it->is_array()) {
            err = "LineRenderer: 'positions' must be a list of [x, y, z]";
            return false;
        }
        // Points gather in a local list, so a bad entry leaves the old positions in place, though
        // the settings read above have already changed.
        std::vector<Vector3> points;
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                err = "LineRenderer: each position must be an array of 3 numbers";
                return false;
            }
            points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
        }
        positions_ = std::move(points);
    }
    return true;
}

QM_COMPONENT(LineRenderer, "LineRenderer");

}  // namespace engine
