/*
 * Walks the slots in draw order and appends each attachment's triangles, placed by its bone, to
 * the parallel vertex, UV and colour arrays. A clipping attachment adds no geometry: it sets a
 * polygon that stays in force for later slots, and ClipConvex cuts their triangles against it.
 * Weights then recovers texture coordinates for the corners that cutting creates. Build clears the
 * previous result first, so copy it out before building again.
 */
#include "SkeletonMesh.h"

#include <algorithm>

namespace engine {
namespace {
// Twice the signed area of triangle (o, a, b): positive when b lies left of the line from o to a,
// zero when on it.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    float s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

// Barycentric weights of `p` in triangle (a, b, c).
Vector3 Weights(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float area = Cross(a, b, c);
    if (area == 0) return {1, 0, 0};
    // Both areas carry the sign of the winding, which cancels, so either winding works; the
    // weights sum to 1.
    return {Cross(p, b, c) / area, Cross(a, p, c) / area, Cross(a, b, p) / area};
}
}  // namespace

std::vector<Vector2> ClipConvex(const std::vector<Vector2>& triangle, const std::vector<Vector2>& clipIn) {
    std::vector<Vector2> clip = clipIn;
    if (clip.size() < 3) return triangle;
    // The test below takes the left of each edge as inside, which holds only for counter-clockwise
    // order.
    if (SignedArea(clip) < 0) std::reverse(clip.begin(), clip.end());  // counter-clockwise
    std::vector<Vector2> out = triangle;
    for (std::size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const Vector2 a = clip[e], b = clip[(e + 1) % clip.size()];
        std::vector<Vector2> in = std::move(out);
        // A moved-from vector has unspecified contents, so it is emptied before refilling.
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vector2 p = in[i], q = in[(i + 1) % in.size()];
            const float dp = Cross(a, b, p), dq = Cross(a, b, q);
            if (dp >= 0) out.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                // One distance is negative and the other is not, so the divisor is never zero: dp
                // = 3 and dq = -1 put the crossing at t = 0.75 from p to q.
                const float t = dp / (dp - dq);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
    }
    return out.size() >= 3 ? out : std::vector<Vector2>{};
}

void SkeletonMeshGenerator::Clear() {
    vertices.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
    bounds = {};
    hadClipping = false;
}

void SkeletonMeshGenerator::Build(const Skeleton& skeleton, const UVLookup& uvOf) {
    Clear();
    const auto& bones = skeleton.bones();
    const Color tint = skeleton.color();
    std::vector<Vector2> clip;
    // No slot index equals -1, so a clip whose end stays unresolved runs through the last slot.
    int clipEnd = -1;
    const auto& slots = skeleton.slots();
    for (std::size_t si = 0; si < slots.size(); ++si) {
        const Slot& slot = slots[si];
        const auto* att = slot.attachment;
        const Bone& bone = bones[slot.data->boneIndex];
        auto world = [&](float x, float y) {
            return Vector2{bone.a * x + bone.b * y + bone.worldX, bone.c * x + bone.d * y + bone.worldY};
        };
        if (att && att->type == skeleton::AttachmentType::clipping) {
            clip.clear();
            for (std::size_t i = 0; i + 1 < att->vertices.size(); i += 2)
                clip.push_back(world(att->vertices[i], att->vertices[i + 1]));
            clipEnd = att->endSlotIndex;
            hadClipping = true;
        } else if (att) {
            const SpriteUV r = uvOf ? uvOf(att->sprite) : SpriteUV{};
            const Color c{tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b, tint.a * slot.color.a};
            std::vector<Vector2> pos, uv;
            for (std::size_t i = 0; i + 1 < att->vertices.size(); i += 2) {
                pos.push_back(world(att->vertices[i], att->vertices[i + 1]));
                uv.push_back({r.u0 + (r.u1 - r.u0) * att->uvs[i], r.v0 + (r.v1 - r.v0) * att->uvs[i + 1]});
            }
            for (std::size_t t = 0; t + 2 < att->triangles.size(); t += 3) {
                const int i0 = att->triangles[t], i1 = att->triangles[t + 1], i2 = att->triangles[t + 2];
                std::vector<Vector2> tri{pos[i0], pos[i1], pos[i2]};
                std::vector<Vector2> poly = clip.empty() ? tri : ClipConvex(tri, clip);
                const int base = static_cast<int>(vertices.size());
                for (const Vector2& p : poly) {
                    const Vector3 w = Weights(p, tri[0], tri[1], tri[2]);
                    vertices.push_back({p.x, p.y, 0});
                    uvs.push_back({uv[i0].x * w.x + uv[i1].x * w.y + uv[i2].x * w.z,
                                   uv[i0].y * w.x + uv[i1].y * w.y + uv[i2].y * w.z});
                    colors.push_back(c);
                }
                // A convex polygon of n corners fans into n - 2 triangles: four corners at base 10
                // give 10, 11, 12 and 10, 12, 13. An empty polygon adds none.
                for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {
                    indices.push_back(base);
                    indices.push_back(base + k);
                    indices.push_back(base + k + 1);
                }
            }
        }
        // Tested after drawing, so the end slot itself is still clipped, and outside the
        // attachment branches, so an end slot without an attachment ends the clip too.
        if (!clip.empty() && static_cast<int>(si) == clipEnd) clip.clear();
    }
    if (vertices.empty()) return;
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), 0};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), 0};
    }
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

}  // namespace engine
