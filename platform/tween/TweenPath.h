#pragma once
// Paths for moves along curves: chains of cubic Bezier segments, or a smooth spline through points.
// A path is measured once when made, so that a move covers equal distances in equal times.
#include <memory>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

class TweenPath {
public:
    // Cubic Bezier segments of four points each, written as start, control near the start, control near
    // the end, end; a segment usually starts where the one before ended. Null (logged) unless the point
    // count is a positive multiple of four.
    static std::shared_ptr<const TweenPath> Bezier(const std::vector<Vector3>& points);
    // A Catmull-Rom spline through every point, in order. Null (logged) with fewer than two points.
    static std::shared_ptr<const TweenPath> Spline(const std::vector<Vector3>& points);

    // The point at a share of the path's length; shares outside 0..1 hold the ends.
    Vector3 Point(float ratio) const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    Vector3 start() const { return samples_.front(); }
    Vector3 end() const { return samples_.back(); }

private:
    explicit TweenPath(std::vector<Vector3> samples);
    std::vector<Vector3> samples_;  // a dense polyline along the curve
    std::vector<float> lengths_;    // length from the start to each sample
};

}  // namespace engine
