/*
 * Turns control points into a polyline with a running length at each sample, then finds points on
 * it by distance. Bezier and Spline check their input, evaluate the curve at even parameter steps
 * and hand the samples to the constructor, which measures them. Point only searches that table and
 * never evaluates the curve again, so its accuracy rests on the sampling density.
 */
#include "TweenPath.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 32;

Vector3 CubicBezier(Vector3 p0, Vector3 c0, Vector3 c1, Vector3 p1, float t) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + c0 * (3.f * u * u * t) + c1 * (3.f * u * t * t) + p1 * (t * t * t);
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

}  // namespace

// lengths_ runs parallel to samples_, begins at 0 and never falls; the binary search in Point
// relies on this.
TweenPath::TweenPath(std::vector<Vector3> samples) : samples_(std::move(samples)) {
    lengths_.reserve(samples_.size());
    float total = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) total += Vector3::Distance(samples_[i - 1], samples_[i]);
        lengths_.push_back(total);
    }
}

std::shared_ptr<const TweenPath> TweenPath::Bezier(const std::vector<Vector3>& pts) {
    if (pts.empty() || pts.size() % 4 != 0) {
        Debug::LogError("Tween path: a Bezier path needs groups of four points, got " + std::to_string(pts.size()));
        return nullptr;
    }
    std::vector<Vector3> samples;
    samples.reserve(pts.size() / 4 * kSamplesPerSegment + 1);
    for (std::size_t s = 0; s < pts.size(); s += 4) {
        for (int i = 0; i <= kSamplesPerSegment; ++i) {
            // At t = 1 a segment's last sample equals its end point, so two joined segments give
            // 33 + 32 = 65 samples. A segment that starts elsewhere keeps its first sample, and
            // the gap becomes a straight stretch that counts towards the length.
            if (i == 0 && s > 0 && samples.back() == pts[s]) continue;  // joined segments share their end
            samples.push_back(CubicBezier(pts[s], pts[s + 1], pts[s + 2], pts[s + 3],
                                          static_cast<float>(i) / kSamplesPerSegment));
        }
    }
    return std::shared_ptr<const TweenPath>(new TweenPath(std::move(samples)));
}

std::shared_ptr<const TweenPath> TweenPath::Spline(const std::vector<Vector3>& pts) {
    if (pts.size() < 2) {
        Debug::LogError("Tween path: a spline needs at least two points, got " + std::to_string(pts.size()));
        return nullptr;
    }
    std::vector<Vector3> samples;
    const std::size_t n = pts.size();
    samples.reserve((n - 1) * kSamplesPerSegment + 1);
    samples.push_back(pts[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The end points stand in for the missing neighbours, so the first and last spans need no
        // special formula.
        const Vector3 p0 = i == 0 ? pts[0] : pts[i - 1];
        const Vector3 p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
        for (int k = 1; k <= kSamplesPerSegment; ++k)
            samples.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / kSamplesPerSegment));
    }
    return std::shared_ptr<const TweenPath>(new TweenPath(std::move(samples)));
}

Vector3 TweenPath::Point(float ratio) const {
    if (ratio <= 0.f || samples_.size() == 1) return samples_.front();
    if (ratio >= 1.f) return samples_.back();
    const float total = lengths_.back();
    if (total <= 0.f) return samples_.front();
    const float target = ratio * total;
    // The first length is 0 and the target is not negative, so hi is at least 1. With lengths 0,
    // 2, 6 and ratio 0.5 the target is 3, hi is 2 and u is (3 - 2) / 4 = 0.25.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    const std::size_t hi = std::min<std::size_t>(static_cast<std::size_t>(it - lengths_.begin()), samples_.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float u = span > 0.f ? (target - lengths_[lo]) / span : 0.f;
    return Vector3::Lerp(samples_[lo], samples_[hi], u);
}

}  // namespace engine
