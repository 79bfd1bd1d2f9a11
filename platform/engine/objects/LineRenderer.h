#pragma once
// A line through a list of points, with a width and a colour at each end. Points are world positions, or
// positions in the object's space when `useWorldSpace` is off.
#include <string>
#include <vector>

#include "platform/engine/objects/Renderer.h"
#include "platform/serial/Serial.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return int(positions_.size()); }
    // New points are at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is ignored (set) or gives the origin (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }
    // A point in the world, whichever space the line keeps it in.
    Vector3 WorldPosition(int index) const;

    Bounds bounds() const override;
    // Templates give the points as "positions": [[x, y, z], ...].
    static void Describe(Schema<LineRenderer>& s);

private:
    std::vector<std::vector<float>> PositionLists() const;
    void SetPositionLists(const std::vector<std::vector<float>>& lists);

    std::vector<Vector3> positions_;
};

}  // namespace engine
