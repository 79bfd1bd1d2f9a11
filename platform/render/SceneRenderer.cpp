/*
 * Draws a whole frame in software: cameras are put in order, and each one fills its viewport and
 * then draws its scene. A View maps world points to target pixels; Collect turns the world objects
 * and interface widgets one pass shows into Items sorted by queue, order and sequence; RenderViews
 * walks that list and hands every Item to the drawing method for its kind. Interface roots without
 * a camera get implicit views and are drawn last, in one shared pass. Collect must run before
 * anything is drawn, because it also refills the mask list and marks the cached mask pass as
 * stale. While drawing to the screen, RenderViews records each widget's clipped pixel box, and
 * PickCollider and ScreenRectOf answer from those records until the next Render.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteMask.h"
#include "platform/atlas/TextMesh.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/TrailRenderer.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Application.h"
#include "platform/render/Glyphs.h"
#include "platform/render/SpriteDrawing.h"
#include "platform/render/TextShaping.h"
#include "platform/render/Textures.h"
#include "platform/ui/panels/PanelClipTexture.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"

namespace engine::render {

using ui::Vector4;

// ---- Views: world points to target pixels (top-left origin) ------------------------------------------------

struct SceneRenderer::View {
    const Camera* camera = nullptr;  // null: the implicit camera of `root`
    const ui::UIRoot* root = nullptr;
    Vector3 centre;   // implicit: the root's position
    float scale = 1;  // implicit: pixels per world unit
    // Height of the whole target rather than of the viewport: world y grows upwards and pixel rows
    // grow downwards, so the flip needs the full height.
    float targetHeight = 0;
    Rect rect;  // viewport in target pixels, lower-left origin
    // All bits set: every layer shows until a camera's culling mask or a root's layer replaces it.
    int mask = -1;

    // The sum is done with y up and flipped in the last step. With an implicit view of 800 by 600,
    // scale 2 and centre (0, 0), the world point (10, 20) becomes x = 400 + 20 = 420 and y = 600 -
    // (300 + 40) = 260. The result is not rounded; callers round once they have the final shape.
    Vector2 ToPixel(Vector3 w) const {
        float x, y;
        if (camera) {
            const Vector3 vp = camera->WorldToViewportPoint(w);
            x = rect.x + vp.x * rect.width;
            y = rect.y + vp.y * rect.height;
        } else {
            x = rect.x + rect.width * 0.5f + (w.x - centre.x) * scale;
            y = rect.y + rect.height * 0.5f + (w.y - centre.y) * scale;
        }
        return {x, targetHeight - y};
    }
    // Distance in front of the camera; implicit cameras see everything.
    float Distance(Vector3 w) const { return camera ? w.z - camera->transform()->position().z : 1.f; }
    // Both clip planes count as inside. Callers pass an object's position, so an object is kept or
    // dropped as a whole and is not cut at a plane.
    bool Sees(Vector3 w) const {
        if (!camera) return true;
        const float d = Distance(w);
        return d >= camera->nearClipPlane() && d <= camera->farClipPlane();
    }
    // A null object is hidden. The mask with 31 keeps the shift within the 32 bits of the layer
    // mask.
    bool Shows(const GameObject* go) const { return go && (mask & (1 << (go->layer() & 31))) != 0; }
    // Turns the lower-left based rectangle into top-left based pixel edges. In a target 600 high,
    // y = 100 with height 200 gives rows 300 to 500, the end not included. Both edges are rounded
    // on their own, so viewports that share an edge meet without a gap.
    IntRect viewport() const {
        return {int(std::lround(rect.x)), int(std::lround(targetHeight - rect.y - rect.height)),
                int(std::lround(rect.x + rect.width)), int(std::lround(targetHeight - rect.y))};
    }
};

struct SceneRenderer::Item {
    enum class Kind { Widget, AtlasSprite, TextMesh, Particles, Trail } kind;
    // Untyped, so it must be cast back to exactly the pointer type that Collect stored for this
    // kind; a void pointer does not adjust between base and derived classes.
    const void* object;
    // Points into the array of views given to Collect, which therefore has to stay in place until
    // the items are drawn.
    const View* view;
    int queue;
    float order;  // within the queue: back to front for world objects, panel then widget order for widgets
    IntRect clip;
    // Place in collection order, filled in just before sorting, so that equal items keep a fixed
    // order from frame to frame.
    int sequence = 0;
};

namespace {
// The pixel box around a widget's world corners as a view draws them.
struct PixelBox {
    // Starting inside out lets the first point set all four edges. At least one point must be
    // added before Rounded, since infinities have no integer value.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    IntRect Rounded() const {
        return {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))};
    }
};

// Takes the extremes of all corners, so a turned widget gets the upright box that encloses it.
PixelBox PixelBoxOf(const SceneRenderer::View& view, const ui::Corners& corners) {
    PixelBox b;
    for (const auto& c : corners) {
        const Vector2 p = view.ToPixel(c);
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Equal to the number the automatic panel queues start from. World items in this queue have a
// negated distance as their order, while interface widgets start at 65536, so at the same queue
// the world is drawn first and the interface over it.
constexpr int kWorldQueue = 3000;

// Local rectangles (x0, y0, x1, y1, y up) paired with texel rectangles (x0, y0 top, x1, y1 bottom).
struct Patch {
    Vector4 local;
    RectF texels;
};

// Replaces the colour's alpha instead of multiplying it, so callers pass the final product, for
// example label alpha times outline alpha.
Pixel Tint(Color c, float alpha) {
    c.a = alpha;
    return Premultiplied(c);
}

// A quad of the widget's local space, textured by `texels`.
void DrawLocalQuad(const SceneRenderer::View& view, RenderTexture& target, const Transform* t, Vector4 r, RectF texels,
                   const TextureView& texture, Pixel tint, IntRect clip, const IntRect* bounds = nullptr) {
    // Bottom-left, top-left, top-right, bottom-right. The alignment test, the texel tables and the
    // image rectangle below all rely on this order.
    const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.w, 0}, {r.z, r.w, 0}, {r.z, r.y, 0}};
    Vector2 p[4];
    // Without a transform the corners are taken as world points already.
    for (int i = 0; i < 4; ++i) p[i] = view.ToPixel(t ? t->TransformPoint(corners[i]) : corners[i]);
    constexpr float eps = 1e-3f;
    // True when every edge still runs along a pixel row or column after the transform. Mirrored
    // and half-turned quads pass as well; the rectangle given to DrawImage then runs backwards,
    // from a larger to a smaller coordinate.
    const bool aligned = std::fabs(p[0].x - p[1].x) < eps && std::fabs(p[2].x - p[3].x) < eps &&
                         std::fabs(p[0].y - p[3].y) < eps && std::fabs(p[1].y - p[2].y) < eps;
    if (aligned) {
        // Corner 1 is the local top-left: the texels' top row.
        DrawImage(target, {p[1].x, p[1].y, p[3].x, p[3].y}, texture, texels, tint, clip, bounds);
        return;
    }
    // Local y points up and texel rows count down, so the two bottom corners take y1 and the two
    // top corners y0.
    const float u[4] = {texels.x0, texels.x0, texels.x1, texels.x1};
    const float v[4] = {texels.y1, texels.y0, texels.y0, texels.y1};
    Vertex vx[4];
    for (int i = 0; i < 4; ++i) vx[i] = {p[i].x, p[i].y, u[i], v[i], tint};
    // DrawQuad may decline a shape by returning false; the quad is then split along the diagonal
    // from corner 0 to corner 2.
    if (DrawQuad(target, vx, texture, clip, bounds)) return;
    DrawTriangle(target, vx[0], vx[1], vx[2], &texture, clip, bounds);
    DrawTriangle(target, vx[2], vx[3], vx[0], &texture, clip, bounds);
}

// The patches of a sprite-like widget: simple, sliced (nine patches), tiled or linearly filled.
void BuildPatches(const ui::UIBasicSprite& w, Vector4 d, RectF tex, Vector4 border, Vector4 texBorder, Vector2 tile,
                  std::vector<Patch>& out) {
    using Type = ui::UIBasicSprite::Type;
    using Flip = ui::UIBasicSprite::Flip;
    // Swapping the texel edges makes sampling run backwards, so the borders change sides and the
    // texel borders change sign to keep pointing inwards. With texels 10 to 50, left border 4 and
    // right 6, the column edges become 50, 50 - 6 = 44, 10 + 4 = 14 and 10. The local borders are
    // only swapped, because the drawn rectangle itself is not reversed.
    if (w.flip == Flip::Horizontally || w.flip == Flip::Both) {
        std::swap(tex.x0, tex.x1);
        std::swap(texBorder.x, texBorder.z);
        texBorder.x = -texBorder.x;
        texBorder.z = -texBorder.z;
        std::swap(border.x, border.z);
    }
    // The same exchange for bottom (y) and top (w). With both flips the two blocks act on separate
    // components, so their order does not matter.
    if (w.flip == Flip::Vertically || w.flip == Flip::Both) {
        std::swap(tex.y0, tex.y1);
        std::swap(texBorder.y, texBorder.w);
        texBorder.y = -texBorder.y;
        texBorder.w = -texBorder.w;
        std::swap(border.y, border.w);
    }
    const Type type = w.type();
    // With no border at all there is nothing to slice, and the sprite falls through to the single
    // quad at the end.
    if ((type == Type::Sliced || type == Type::Advanced) && (border.x + border.y + border.z + border.w) > 0) {
        // Columns and rows of the nine patches; texel borders count inwards from the texel rectangle's edges.
        const float xs[4] = {d.x, d.x + border.x, d.z - border.z, d.z};
        // Rows run from bottom to top here, and the texel rows in `vs` from y1 to y0, so index 0
        // is the bottom edge in both.
        const float ys[4] = {d.y, d.y + border.y, d.w - border.w, d.w};
        const float us[4] = {tex.x0, tex.x0 + texBorder.x, tex.x1 - texBorder.z, tex.x1};
        const float vs[4] = {tex.y1, tex.y1 - texBorder.y, tex.y0 + texBorder.w, tex.y0};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !w.fillCenter) continue;
                // Drops columns and rows without extent. If the rectangle is narrower than its two
                // side borders, say 10 wide with borders of 6 and 6, the edges are 0, 6, 4, 10:
                // the middle column disappears and the outer two overlap between 4 and 6.
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
                out.push_back(
                    {{xs[col], ys[row], xs[col + 1], ys[row + 1]}, {us[col], vs[row + 1], us[col + 1], vs[row]}});
            }
        return;
    }
    // The tile size is also the loop step, so a step of zero would never finish. Tiles under one
    // unit are drawn as one stretched quad instead.
    if (type == Type::Tiled && tile.x >= 1 && tile.y >= 1) {
        for (float y = d.y; y < d.w; y += tile.y)
            for (float x = d.x; x < d.z; x += tile.x) {
                const float x1 = std::min(x + tile.x, d.z), y1 = std::min(y + tile.y, d.w);
                // Share of the tile that still fits. A width of 80 with tiles of 32 gives tiles at
                // 0, 32 and 64; the last one ends at 80, so fx = 16 / 32 = 0.5 and it shows the
                // left half of the picture. A cut top row keeps the lower texel rows, since tiling
                // starts at the bottom-left.
                const float fx = (x1 - x) / tile.x, fy = (y1 - y) / tile.y;
                out.push_back({{x, y, x1, y1},
                               {tex.x0, tex.y1 + (tex.y0 - tex.y1) * fy, tex.x0 + (tex.x1 - tex.x0) * fx, tex.y1}});
            }
        return;
    }
    if (type == Type::Filled) {
        const float f = w.fillAmount();
        if (f < 0.001f) return;
        if (w.fillDirection == ui::UIBasicSprite::FillDirection::Horizontal) {
            // Local edge and texel edge move by the same share, so the picture is cut off and not
            // squeezed. With f = 0.25 on 0 to 100, the normal fill keeps 0 to 25 and the inverted
            // one 75 to 100.
            if (w.invert) {
                d.x = d.z + (d.x - d.z) * f;
                tex.x0 = tex.x1 + (tex.x0 - tex.x1) * f;
            } else {
                d.z = d.x + (d.z - d.x) * f;
                tex.x1 = tex.x0 + (tex.x1 - tex.x0) * f;
            }
        } else if (w.fillDirection == ui::UIBasicSprite::FillDirection::Vertical) {
            if (w.invert) {
                d.y = d.w + (d.y - d.w) * f;
                tex.y1 = tex.y0 + (tex.y1 - tex.y0) * f;
            } else {
                d.w = d.y + (d.w - d.y) * f;
                tex.y0 = tex.y1 + (tex.y0 - tex.y1) * f;
            }
        }
    }
    // One quad for everything not handled above: simple sprites, sliced ones without borders, tiny
    // tiles, linear fills after cutting, and radial fills so close to full that DrawPatches did
    // not send them to DrawRadial.
    out.push_back({d, tex});
}

// Radial fills: a fan around the rectangle's centre, clockwise from the top, covering the filled share.
void DrawRadial(const SceneRenderer::View& view, RenderTexture& target, const ui::UIBasicSprite& w, Vector4 d,
                RectF tex, const TextureView& texture, Pixel tint, IntRect clip) {
    const float f = w.fillAmount();
    if (f < 0.001f) return;
    const Transform* t = w.transform();
    const float cx = (d.x + d.z) * 0.5f, cy = (d.y + d.w) * 0.5f, hx = (d.z - d.x) * 0.5f, hy = (d.w - d.y) * 0.5f;
    // Finds texels from the point's place in the rectangle, so the fan uncovers parts of a picture
    // that stays still while the fill amount changes.
    auto vertexAt = [&](float lx, float ly) {
        const Vector2 p = view.ToPixel(t->TransformPoint({lx, ly, 0}));
        const float fu = (lx - d.x) / (d.z - d.x), fv = (ly - d.y) / (d.w - d.y);
        return Vertex{p.x, p.y, tex.x0 + (tex.x1 - tex.x0) * fu, tex.y1 + (tex.y0 - tex.y1) * fv, tint};
    };
    // Dividing by the larger of sine and cosine pushes the direction out to the edge of a square,
    // and hx and hy stretch that to the rectangle. At 45 degrees k is about 1.414, which gives the
    // top-right corner; at 90 degrees the point is the middle of the right edge.
    auto boundary = [&](float angle) {
        const float sx = std::sin(angle), sy = std::cos(angle);
        const float k = 1.f / std::max(std::fabs(sx), std::fabs(sy));
        return vertexAt(cx + sx * k * hx, cy + sy * k * hy);
    };
    // An inverted fill turns the other way from the same start at the top, so the share it covers
    // stays the same.
    const float sweep = f * 2 * mathf::PI * (w.invert ? -1.f : 1.f);
    // One triangle for each 5 degrees or part of it, at least one: a quarter fill takes about 18.
    const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (mathf::PI / 36))));
    const Vertex centre = vertexAt(cx, cy);
    // Sampling is bounded by the whole sprite and not by one triangle, so the fan's inner edges
    // blend into the same picture.
    const IntRect bounds = TexelBounds(tex);
    Vertex last = boundary(0);
    for (int i = 1; i <= steps; ++i) {
        const Vertex next = boundary(sweep * float(i) / float(steps));
        DrawTriangle(target, centre, last, next, &texture, clip, &bounds);
        last = next;
    }
}

// Narrows the clip by each clipping panel from the given one up to the outermost. Every step
// searches from the panel's parent, otherwise the same panel would be found again. A turned panel
// contributes its enclosing box here; DrawMaskedWidget trims what lies between that box and its
// real edges.
IntRect ClipOf(const SceneRenderer::View& view, const ui::UIPanel* panel, IntRect clip) {
    for (const ui::UIPanel* p = panel; p; p = ui::UIPanel::Find(p->transform()->parent())) {
        if (!p->hasClipping()) continue;
        const ui::Corners c = p->worldCorners();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const auto& w : c) {
            const Vector2 px = view.ToPixel(w);
            x0 = std::min(x0, px.x);
            x1 = std::max(x1, px.x);
            y0 = std::min(y0, px.y);
            y1 = std::max(y1, px.y);
        }
        clip = clip.Intersect({int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1)), int(std::lround(y1))});
    }
    return clip;
}

// A run of text in a transform's local space.
struct TextRun {
    const Transform* transform = nullptr;
    // A view without ownership: the string behind it must stay alive until PlaceLine returns.
    std::u32string_view text;
    int fontSize = 16;
    FontFace* face = nullptr;
    // Extra space between glyphs in local units; PlaceLine scales it to target pixels.
    int spacingX = 0;
};

// A shaped glyph at its pen position in target pixels (not yet rounded).
struct PlacedGlyph {
    // Borrowed from the font face. Placed glyphs are drawn right after the layout and replaced by
    // the next line's.
    const Glyph* glyph;
    float x, y;
    bool turned;        // the text is turned over: its baseline runs leftwards on the target
    bool aslant;        // the baseline runs neither along the target's rows nor against them
    Vector2 along, up;  // one glyph pixel along the baseline and upwards, in target pixels
};

// Lays one line out through the font's shaping: pen positions in 1/64 pixels at the size the text has on the
// target, so that kerning and advances are kept exactly and each glyph is rounded once, when it is drawn.
void PlaceLine(const SceneRenderer::View& view, const TextRun& run, float x, float baseline,
               std::vector<PlacedGlyph>& out) {
    // Cleared before the early exits, so a line that cannot be laid out draws nothing instead of
    // repeating the line before it.
    out.clear();
    if (!run.face || run.text.empty()) return;
    const Vector2 origin = view.ToPixel(run.transform->TransformPoint({x, baseline, 0}));
    // Mapping a step of one local unit along x, and one along y below, catches the scale and
    // rotation of both transform and view in two vectors.
    const Vector2 alongX = view.ToPixel(run.transform->TransformPoint({x + 1, baseline, 0})) - origin;
    const Vector2 alongY = view.ToPixel(run.transform->TransformPoint({x, baseline + 1, 0})) - origin;
    const float pixelsPerUnit = std::hypot(alongX.x, alongX.y);
    // Written as a negated comparison so that a NaN scale is turned away along with a collapsed
    // one.
    if (!(pixelsPerUnit > 1e-4f)) return;
    const float upLength = std::max(1e-4f, std::hypot(alongY.x, alongY.y));
    // Target pixels per 1/64 pixel of pen travel, along the baseline and upwards.
    const Vector2 ex = alongX * (1.f / (pixelsPerUnit * 64.f)), ey = alongY * (1.f / (upLength * 64.f));
    // Glyphs are made at the size they have on the target and are not scaled afterwards. Font size
    // 20 at 1.5 pixels per unit gives 30 pixels, or 1920 in 1/64 units. The clamp keeps the size
    // between 1 and 512 pixels.
    const int size64 = std::clamp(int(std::lround(float(run.fontSize) * pixelsPerUnit * 64.f)), 64, 512 * 64);
    const bool turned = alongX.x < 0;
    const Vector2 along = alongX * (1.f / pixelsPerUnit), up = alongY * (1.f / upLength);
    // Tested on the unit vector, so the tolerance is an angle and does not depend on text size.
    // DrawPlaced looks at this before `turned`, which matters only for level baselines.
    const bool aslant = std::fabs(along.y) > 1e-3f;
    const std::int64_t spacing64 = std::lround(float(run.spacingX) * pixelsPerUnit * 64.f);
    const ShapedRun& shaped = run.face->Shape(run.text);
    std::int64_t pen = 0;
    for (const ShapedGlyph& g : shaped.glyphs) {
        // Shaping offsets move this one glyph and leave the pen where it is, so they do not push
        // the glyphs after it.
        const float px = float(pen + run.face->To64(g.offsetX, size64)), py = float(run.face->To64(g.offsetY, size64));
        // Glyphs without a picture, such as spaces, are not placed, yet the pen below still moves
        // past them.
        if (const Glyph* glyph = run.face->Get(g.index, size64); glyph && glyph->coverage)
            out.push_back(
                {glyph, origin.x + ex.x * px + ey.x * py, origin.y + ex.y * px + ey.y * py, turned, aslant, along, up});
        const std::int64_t advance = run.face->To64(g.advance, size64);
        pen += advance;
        // Glyphs with no advance, such as combining marks, get no spacing, so they stay with the
        // letter they belong to.
        if (advance > 0) pen += spacing64;
    }
}

void DrawPlaced(RenderTexture& target, const std::vector<PlacedGlyph>& glyphs, Vector2 offset, Pixel colour,
                IntRect clip) {
    // Scratch for half-turned glyphs, kept between calls so that its memory is reused.
    thread_local std::vector<std::uint8_t> flipped;
    for (const PlacedGlyph& p : glyphs) {
        const Glyph& g = *p.glyph;
        if (p.aslant) {
            // Turned by the label's angle: the bitmap's top-left corner sits `left` along and `top` up from the pen.
            const float x0 = p.x + offset.x + p.along.x * float(g.left) + p.up.x * float(g.top);
            const float y0 = p.y + offset.y + p.along.y * float(g.left) + p.up.y * float(g.top);
            // The two direction vectors are the steps for one bitmap column to the right and one
            // bitmap row down, hence the negated `up`.
            DrawMaskTransformed(target, x0, y0, p.along.x, p.along.y, -p.up.x, -p.up.y, g.coverage, g.width, g.height,
                                g.stride, colour, clip);
            continue;
        }
        // The pass offset is added before rounding, so each glyph is rounded once per pass and the
        // errors do not add up along the line.
        const int x = int(std::lround(p.x + offset.x)), y = int(std::lround(p.y + offset.y));
        if (!p.turned) {
            DrawMask(target, x + g.left, y - g.top, g.coverage, g.width, g.height, g.stride, colour, clip);
            continue;
        }
        // Turned over: the glyph's picture is rotated by half a turn about its pen position.
        flipped.resize(std::size_t(g.width) * std::size_t(g.height));
        // Reads the source from its last row and last column. Source rows lie `stride` bytes
        // apart, while the copy is packed, which is why DrawMask gets the width as its stride
        // below.
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                flipped[std::size_t(row * g.width + col)] =
                    g.coverage[std::size_t((g.height - 1 - row) * g.stride + (g.width - 1 - col))];
        // The box is the upright one mirrored through the pen. With the pen at (100, 50), left 1,
        // top 10 and a bitmap of 8 by 12, the upright box spans 101 to 109 and 40 to 52; the
        // turned one spans 91 to 99 and 48 to 60.
        DrawMask(target, x - g.left - g.width, y + g.top - g.height, flipped.data(), g.width, g.height, g.width, colour,
                 clip);
    }
}

}  // namespace

// Labels are measured with the fonts they are drawn with.
SceneRenderer::SceneRenderer() { UseShapedText(); }
// Defined here because View and Item are complete types only in this file, and destroying
// containers of them needs the full definitions.
SceneRenderer::~SceneRenderer() = default;

// ---- Frame ---------------------------------------------------------------------------------------------------

void SceneRenderer::Render(RenderTexture& screen) {
    // The pick records are emptied together with the counter, so they describe the latest frame
    // alone.
    drawn_ = 0;
    drawnObjects_.clear();
    Application* app = Application::Current();
    // Without a running application the texture keeps the size it came with.
    const int sw = app ? app->device().screenWidth : screen.width();
    const int sh = app ? app->device().screenHeight : screen.height();
    if (screen.width() != sw || screen.height() != sh) screen.Create(sw, sh);

    // Cameras with a target texture draw first, so that the screen's cameras can show what they drew.
    Camera::GetAllCameras(cameras_);
    // A stable insertion sort: cameras are few, and std::stable_sort takes scratch memory every frame.
    const auto before = [](const Camera* a, const Camera* b) {
        // Among cameras of the same sort, lower depth draws first, so a higher depth ends up on
        // top.
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    };
    // A camera moves forward only past those it strictly comes before, so cameras of equal rank
    // keep the order GetAllCameras gave them.
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        Camera* c = cameras_[i];
        std::size_t j = i;
        for (; j > 0 && before(c, cameras_[j - 1]); --j) cameras_[j] = cameras_[j - 1];
        cameras_[j] = c;
    }
    // What no camera covers is black; the first screen camera often clears all of it anyway.
    bool screenCleared = false;
    for (Camera* cam : cameras_) {
        // Null both when the camera has no target texture and when its target is of another kind;
        // the checks below tell the two cases apart by asking for the target texture again.
        auto* target = dynamic_cast<RenderTexture*>(cam->targetTexture().get());
        if (!target && !cam->targetTexture() && !screenCleared) {
            const CameraClearFlags f = cam->clearFlags();
            const Rect r = cam->pixelRect();
            // The black fill can be left out only if the first screen camera paints every pixel
            // itself. With a smaller viewport, or clear flags that keep the old picture, the
            // previous frame would show through.
            const bool full = r.x <= 0 && r.y <= 0 && r.width >= float(sw) && r.height >= float(sh);
            if (!full || (f != CameraClearFlags::SolidColor && f != CameraClearFlags::Skybox))
                FillRect(screen, IntRect::Of(screen), PackPixel(0, 0, 0, 255));
            screenCleared = true;
        }
        // A camera with a target that cannot be drawn to is left out; without this check it would
        // be drawn onto the screen.
        if (cam->targetTexture() && (!target || !target->IsCreated())) continue;
        RenderCameraInto(*cam, target ? *target : screen, target != nullptr);
    }
    // No camera drew to the screen, so it is blacked out here, before the implicit roots are drawn
    // over it.
    if (!screenCleared) FillRect(screen, IntRect::Of(screen), PackPixel(0, 0, 0, 255));
    // Interface roots that no camera of theirs draws, together: their panels keep one drawing order.
    implicitViews_.clear();
    for (const ui::UIRoot* root : ui::UIRoot::list()) {
        const GameObject* go = root->gameObject();
        if (!go || !go->activeInHierarchy() || !root->enabled()) continue;
        // A root with a camera below or above it belongs to the camera pass above and would
        // otherwise be drawn twice.
        if (go->GetComponentInChildren<Camera>() || go->GetComponentInParent<Camera>()) continue;
        View view;
        view.root = root;
        view.centre = root->transform()->position();
        // Pixels per unit chosen so that the root's active height fills the screen: 720 units on
        // 1080 pixels gives 1.5. The lower limit of 1 prevents a division by zero.
        view.scale = float(sh) / float(std::max(1, root->activeHeight()));
        view.targetHeight = float(sh);
        view.rect = {0, 0, float(sw), float(sh)};
        // Narrowed to the root's own layer, so Collect leaves out its panels that lie on other
        // layers.
        view.mask = 1 << (go->layer() & 31);
        implicitViews_.push_back(view);
    }
    // Called once the list is complete: items keep pointers into this vector, and another
    // push_back could move its contents.
    if (!implicitViews_.empty()) RenderViews(implicitViews_.data(), implicitViews_.size(), screen);
}

void SceneRenderer::RenderCameraInto(const Camera& cam, RenderTexture& into, bool offscreen) {
    View view;
    view.camera = &cam;
    view.targetHeight = float(into.height());
    view.rect = cam.pixelRect();
    view.mask = cam.cullingMask();
    // A viewport wholly outside the target ends here, with nothing cleared and nothing drawn.
    const IntRect vp = view.viewport().Intersect(IntRect::Of(into));
    if (vp.empty()) return;
    const Color bg = cam.backgroundColor();
    // Any other clear flags keep what earlier cameras drew. A skybox is painted as the plain
    // background colour. On the screen the fill is made opaque; an offscreen target keeps the
    // colour's alpha, so its picture can be laid over something else later.
    if (cam.clearFlags() == CameraClearFlags::SolidColor || cam.clearFlags() == CameraClearFlags::Skybox)
        FillRect(into, vp, Premultiplied(offscreen ? bg : Color{bg.r, bg.g, bg.b, 1}));
    RenderViews(&view, 1, into);
}

// Draws one camera outside the frame loop. Unlike Render it leaves the pick records alone, and as
// its target is a texture RenderViews adds none, so picking still answers for the last screen
// frame.
bool SceneRenderer::RenderCamera(const Camera& camera) {
    auto* target = dynamic_cast<RenderTexture*>(camera.targetTexture().get());
    if (!target || !target->IsCreated()) {
        Debug::LogError("Camera " + (camera.gameObject() ? camera.gameObject()->name() : std::string("?")) +
                        " renders without a created target texture");
        return false;
    }
    drawn_ = 0;
    RenderCameraInto(camera, *target, true);
    return true;
}

void SceneRenderer::Collect(const View* views, std::size_t count) {
    items_.clear();
    // The first view supplies the camera and the viewport for the whole pass, so there must be at
    // least one view. Render passes several only for implicit roots, which all share the
    // full-screen rectangle.
    const View& view = views[0];
    const IntRect viewport = view.viewport();
    // World objects.
    atlasSprites_.clear();
    masks_.clear();
    // The cached mask pass belongs to the previous view's pixels; the first masked sprite of this
    // pass builds a new one.
    maskPassReady_ = false;
    textMeshes_.clear();
    particles_.clear();
    trails_.clear();
    // World objects need a camera to be seen, so implicit passes hold nothing but widgets.
    if (view.camera) {
        for (Scene* scene : Application::Current()->loadedScenes()) {
            for (const auto& root : scene->roots()) {
                if (!root->IsAlive()) continue;
                // The hierarchy is walked with a reused stack instead of recursion. Children are
                // pushed in order and popped from the end, so the last child is visited first, and
                // that order also settles ties in distance.
                stack_.assign(1, root.get());
                while (!stack_.empty()) {
                    GameObject* go = stack_.back();
                    stack_.pop_back();
                    // An inactive object hides its whole subtree, because its children are never
                    // pushed. The layer test after it hides just the object itself, and its
                    // children are still visited.
                    if (!go->activeSelf()) continue;
                    if (view.Shows(go)) {
                        if (auto* s = go->GetComponent<AtlasSprite>(); s && s->enabled()) {
                            // A sprite with an enabled mask component goes to the mask list alone:
                            // it shapes where masked sprites show and is not drawn as a picture.
                            auto* mask = go->GetComponent<AtlasSpriteMask>();
                            (mask && mask->enabled() ? masks_ : atlasSprites_).push_back(s);
                        }
                        if (auto* m = go->GetComponent<TextMesh>(); m && m->enabled()) textMeshes_.push_back(m);
                        if (auto* p = go->GetComponent<ParticleSystemRenderer>(); p && p->enabled())
                            particles_.push_back(p);
                        if (auto* t = go->GetComponent<TrailRenderer>(); t && t->enabled()) trails_.push_back(t);
                    }
                    for (const auto& child : go->children()) stack_.push_back(child.get());
                }
            }
        }
    }
    // Negating the distance makes an ascending sort draw back to front: an object 50 away gets -50
    // and comes before one 10 away with -10.
    auto world = [&](Item::Kind kind, const void* object, const Transform* t) {
        const Vector3 p = t->position();
        if (!view.Sees(p)) return;
        items_.push_back({kind, object, &view, kWorldQueue, -view.Distance(p), viewport});
    };
    for (auto* s : atlasSprites_) world(Item::Kind::AtlasSprite, s, s->transform());
    for (auto* m : textMeshes_) world(Item::Kind::TextMesh, m, m->transform());
    for (auto* p : particles_) world(Item::Kind::Particles, p, p->transform());
    for (auto* t : trails_) world(Item::Kind::Trail, t, t->transform());

    // Widgets, panel by panel in drawing order.
    int panelIndex = 0;
    // Each panel's starting render queue, counted in one pass as UIPanel::startingRenderQueue counts it (asking
    // every panel would count the draw calls of all the panels before it again).
    using RenderQueue = ui::UIPanel::RenderQueue;
    int automaticQueue = 3000;
    for (ui::UIPanel* panel : ui::UIPanel::list()) {
        // Counted before any panel is skipped, so hidden panels still take an index, as they still
        // take queue numbers below.
        ++panelIndex;
        panel->CollectWidgets(panelWidgets_);
        int calls = 0;
        // Neighbouring widgets with the same material key share one draw call: keys A, A, B, A
        // make three. A widget with an empty key adds none and does not break a run.
        for (const std::string* last = nullptr; ui::UIWidget * w : panelWidgets_) {
            const std::string& key = w->materialKey();
            if (key.empty()) continue;
            if (!last || key != *last) ++calls;
            last = &key;
        }
        const int queue = panel->renderQueue == RenderQueue::Automatic ? automaticQueue : panel->startingRenderQueue();
        // Keeps the running queue up to date. Two automatic panels with 3 and 2 calls start at
        // 3000 and 3003, and the next automatic one at 3005. StartAt moves the counter to its own
        // number plus its calls; Explicit only makes sure that later automatic panels lie above
        // it. This has to happen before the `continue` statements below, or a panel hidden from
        // this view would shift the queues of those after it.
        switch (panel->renderQueue) {
            case RenderQueue::Automatic:
                automaticQueue += calls;
                break;
            case RenderQueue::StartAt:
                automaticQueue = queue + calls;
                break;
            case RenderQueue::Explicit:
                automaticQueue = std::max(automaticQueue, queue + 1);
                break;
        }
        const View* pv = &view;
        // In an implicit pass each panel is drawn through the view of its own root. Panels under a
        // root that is not in the list, for example one that has a camera, find no view and are
        // left out.
        if (view.root) {
            const ui::UIRoot* root = panel->gameObject()->GetComponentInParent<ui::UIRoot>();
            pv = nullptr;
            for (std::size_t i = 0; i < count && !pv; ++i)
                if (views[i].root == root) pv = &views[i];
            if (!pv) continue;
        }
        // A panel's draw calls are on the panel's layer, whatever layer its widgets' objects have.
        if (!pv->Shows(panel->gameObject())) continue;
        const IntRect clip = ClipOf(*pv, panel, viewport);
        if (clip.empty()) continue;
        // A panel standing in the world (under no interface root: a townsperson drawn by a skeleton widget) sorts
        // by its depth with the world's sprites; its widgets keep their order among themselves.
        const bool inWorld = view.camera && !panel->gameObject()->GetComponentInParent<ui::UIRoot>();
        const float worldOrder = inWorld ? -view.Distance(panel->transform()->position()) : 0.f;
        // The order is panel index times 65536 plus this index: panel 2, widget 5 gives 131077, so
        // a panel's widgets stay together below 65536 widgets. A float holds whole numbers exactly
        // up to 2^24; if larger sums round to the same value, the sequence number still keeps the
        // collection order.
        int widgetIndex = 0;
        for (ui::UIWidget* w : panelWidgets_) {
            // Counted before the visibility test, so showing or hiding one widget does not
            // renumber the others.
            ++widgetIndex;
            if (!w->isVisible()) continue;
            if (view.camera && !view.Sees(w->transform()->position())) continue;
            // All widgets of a world panel get the same order, so the sequence number alone keeps
            // them in widget order. At the same distance as a sprite they come after it, since
            // they are collected later.
            if (inWorld)
                items_.push_back({Item::Kind::Widget, w, pv, kWorldQueue, worldOrder, clip});
            else
                items_.push_back(
                    {Item::Kind::Widget, w, pv, queue, float(panelIndex) * 65536.f + float(widgetIndex), clip});
        }
    }
    // Collection order breaks ties; a plain sort needs no scratch memory.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].sequence = int(i);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

void SceneRenderer::RenderViews(const View* views, std::size_t count, RenderTexture& target) {
    Collect(views, count);
    // Widgets drawn into a texture are not recorded, because their pixel boxes would be measured
    // in another target than the screen.
    const bool onScreen = !views[0].camera || !views[0].camera->targetTexture();
    for (const Item& item : items_) {
        const View& view = *item.view;
        if (onScreen && item.kind == Item::Kind::Widget) {
            // The box is cut to the clip, so the part of a widget hidden by its panel cannot be
            // picked. A box with nothing left contains no pixel and is never hit.
            const auto* w = static_cast<const ui::UIWidget*>(item.object);
            drawnObjects_.push_back(
                {w->gameObject(), PixelBoxOf(view, w->worldCorners()).Rounded().Intersect(item.clip)});
        }
        switch (item.kind) {
            case Item::Kind::Widget:
                DrawMaskedWidget(view, target, *static_cast<const ui::UIWidget*>(item.object), item.clip);
                break;
            case Item::Kind::AtlasSprite:
                DrawAtlasSprite(view, target, *static_cast<const AtlasSprite*>(item.object));
                break;
            case Item::Kind::TextMesh:
                DrawTextMesh(view, target, *static_cast<const TextMesh*>(item.object));
                break;
            case Item::Kind::Particles:
                DrawParticles(view, target, *static_cast<const ParticleSystemRenderer*>(item.object));
                break;
            case Item::Kind::Trail:
                DrawTrail(view, target, *static_cast<const TrailRenderer*>(item.object));
                break;
        }
        ++drawn_;
    }
}

// Takes screen pixels with the origin at the top left and walks the records backwards, so the
// widget drawn last wins. The records hold plain pointers, so the recorded objects must still
// exist when this is called.
GameObject* SceneRenderer::PickCollider(float x, float y) const {
    const int px = int(std::floor(x)), py = int(std::floor(y));
    for (auto it = drawnObjects_.rbegin(); it != drawnObjects_.rend(); ++it) {
        const IntRect& r = it->rect;
        // Left and top edges belong to the box, right and bottom do not: for 10 to 20, pixel 10
        // hits and pixel 20 misses.
        if (px < r.x0 || px >= r.x1 || py < r.y0 || py >= r.y1) continue;
        auto* go = const_cast<GameObject*>(it->object);
        auto* collider = go->GetComponent<BoxCollider>();
        // A widget without an enabled box collider, or one switched off since it was drawn, lets
        // the search go on to what lies beneath it.
        if (collider && collider->enabled() && go->activeInHierarchy()) return go;
    }
    return nullptr;
}

// Gives the first record, the one drawn earliest, and a default rectangle for an object that was
// not recorded in the last frame.
IntRect SceneRenderer::ScreenRectOf(const GameObject* go) const {
    for (const Drawn& d : drawnObjects_)
        if (d.object == go) return d.rect;
    return {};
}

// ---- Widgets -------------------------------------------------------------------------------------------------

namespace {
// A panel's rectangle in target pixels: its bottom-left corner and the vectors along its own x and y, so that a
// turned panel clips along its own edges. (u, v) of a pixel centre are its place on them, 0..1 inside.
struct PanelFrame {
    Vector2 origin, ex, ey;
    float det = 0;
    static PanelFrame Of(const SceneRenderer::View& view, const ui::UIPanel& panel) {
        const ui::Corners c = panel.worldCorners();
        const Vector2 p0 = view.ToPixel(c[0]);
        // Corner 0 is the origin, corner 3 lies along the panel's x and corner 1 along its y.
        PanelFrame f{p0, view.ToPixel(c[3]) - p0, view.ToPixel(c[1]) - p0};
        // The cross product of the two edges, which is the panel's signed area in pixels. It is
        // normally negative, because pixel rows run downwards.
        f.det = f.ex.x * f.ey.y - f.ex.y * f.ey.x;
        return f;
    }
    // Asks whether an edge leaves the pixel grid. A half turn does not count: the panel still
    // fills its upright box, which ClipOf has already applied.
    bool Turned() const { return std::fabs(ex.y) > 1e-3f || std::fabs(ey.x) > 1e-3f; }
    bool valid() const { return std::fabs(det) > 1e-6f; }
    // Solves pixel = origin + u * ex + v * ey; valid() must hold, since det is the divisor. With
    // origin (100, 300), ex (200, 0) and ey (0, -100), det is -20000 and the pixel (150, 250)
    // gives u = 0.25 and v = 0.5.
    void At(float px, float py, float& u, float& v) const {
        const float dx = px - origin.x, dy = py - origin.y;
        u = (dx * ey.y - dy * ey.x) / det;
        v = (ex.x * dy - ex.y * dx) / det;
    }
};
}  // namespace

// A widget under a panel that clips by a texture, or under a turned clipping panel, is drawn as usual inside the
// box around the panel, then each pixel it changed keeps only the share the panel lets through there, measured in
// the panel's own frame (premultiplied pixels blend linearly).
void SceneRenderer::DrawMaskedWidget(const View& view, RenderTexture& target, const ui::UIWidget& widget,
                                     IntRect clip) {
    const ui::UIPanel* masked = nullptr;
    std::shared_ptr<const AlphaTexture> mask;
    thread_local std::vector<PanelFrame> turned;  // turned clipping panels: each clips along its own edges
    turned.clear();
    for (const ui::UIPanel* p = ui::UIPanel::Find(widget.transform()); p;
         p = ui::UIPanel::Find(p->transform()->parent())) {
        if (!p->hasClipping()) continue;
        // The nearest panel with a usable mask texture supplies the mask. It then skips the frame
        // list, because the mask lookup tests that panel's edges too. Mask panels further out, and
        // those whose texture is missing or has no size, are treated as plain clipping panels.
        if (!mask && p->clipping == ui::UIPanel::Clipping::TextureMask && (mask = ui::PanelClipTexture::Get(p))) {
            if (mask->width() <= 0 || mask->height() <= 0) mask = nullptr;
            if (mask) masked = p;
            if (mask) continue;
        }
        const PanelFrame f = PanelFrame::Of(view, *p);
        if (f.Turned()) {
            // A turned panel squeezed to a line lets nothing through, so the widget is not drawn
            // at all.
            if (!f.valid()) return;
            turned.push_back(f);
        }
    }
    // Upright panels are fully covered by the clip rectangle, so the usual widget avoids copying
    // and mixing pixels.
    if (!mask && turned.empty()) {
        DrawWidget(view, target, widget, clip);
        return;
    }
    PanelFrame maskFrame;
    if (mask) {
        maskFrame = PanelFrame::Of(view, *masked);
        if (!maskFrame.valid()) return;
        clip = clip.Intersect(PixelBoxOf(view, masked->worldCorners()).Rounded());
    }
    // The rows are read and written directly below, so the area must lie inside the target.
    const IntRect area = clip.Intersect({0, 0, target.width(), target.height()});
    if (area.empty()) return;
    const int w = area.x1 - area.x0;
    thread_local std::vector<Pixel> before;
    before.resize(std::size_t(w) * std::size_t(area.y1 - area.y0));
    for (int y = area.y0; y < area.y1; ++y)
        std::copy_n(target.row(y) + area.x0, w, before.data() + std::size_t(y - area.y0) * std::size_t(w));
    // Drawn with `area` and not `clip`, so every pixel the widget can change has its old value
    // saved.
    DrawWidget(view, target, widget, area);
    const std::vector<std::uint8_t>* texels = mask ? &mask->texels() : nullptr;
    for (int y = area.y0; y < area.y1; ++y) {
        Pixel* out = target.row(y);
        const Pixel* old = before.data() + std::size_t(y - area.y0) * std::size_t(w);
        const float py = float(y) + 0.5f;
        for (int x = area.x0; x < area.x1; ++x) {
            const Pixel now = out[x], was = old[x - area.x0];
            // Mixing two equal values gives the same value again, so pixels the widget left alone
            // need no mask lookup.
            if (now == was) continue;
            const float px = float(x) + 0.5f;
            unsigned m = 255;
            // A pixel has to lie inside every turned panel; being outside one is enough to restore
            // the old value.
            for (const PanelFrame& f : turned) {
                float u, v;
                f.At(px, py, u, v);
                if (u < 0 || u >= 1 || v < 0 || v >= 1) m = 0;
            }
            if (m && texels) {
                float u, v;
                maskFrame.At(px, py, u, v);
                if (u < 0 || u >= 1 || v < 0 || v >= 1) {
                    m = 0;
                } else {
                    // Texel rows count up from the panel's bottom edge.
                    const int tu = std::clamp(int(u * float(mask->width())), 0, mask->width() - 1);
                    const int tv = std::clamp(int(v * float(mask->height())), 0, mask->height() - 1);
                    m = (*texels)[std::size_t(tv) * std::size_t(mask->width()) + std::size_t(tu)];
                }
            }
            if (m == 255) continue;
            Pixel mixed = 0;
            // Moves each byte from the old value towards the new one by m / 255. For old 40, new
            // 200 and m = 128 this is 40 + 160 * 128 / 255 = 120; with m = 0 the old pixel comes
            // back. All four bytes are treated alike, so the channel order does not matter.
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = int((was >> shift) & 0xFF), b = int((now >> shift) & 0xFF);
                mixed |= Pixel(std::clamp(a + (b - a) * int(m) / 255, 0, 255)) << shift;
            }
            out[x] = mixed;
        }
    }
}

// Chooses by the widget's real class. Widgets of any other class are drawn from the triangles they
// built themselves.
void SceneRenderer::DrawWidget(const View& view, RenderTexture& target, const ui::UIWidget& widget, IntRect clip) {
    if (auto* s = dynamic_cast<const ui::UISprite*>(&widget)) return DrawSprite(view, target, *s, clip);
    if (auto* t = dynamic_cast<const ui::UITexture*>(&widget)) return DrawTextureWidget(view, target, *t, clip);
    if (auto* l = dynamic_cast<const ui::UILabel*>(&widget)) return DrawLabel(view, target, *l, clip);
    DrawGeometry(view, target, widget, clip);
}

namespace {
void DrawPatches(const SceneRenderer::View& view, RenderTexture& target, const ui::UIBasicSprite& w, Vector4 d,
                 RectF tex, Vector4 border, Vector4 texBorder, Vector2 tile, const TextureView& page, IntRect clip) {
    const Pixel tint = Tint(w.color(), w.finalAlpha());
    // A premultiplied colour of zero adds nothing to the target, so the work is skipped.
    if (tint == 0) return;
    // A fill that is neither horizontal nor vertical is drawn as a fan. From 0.999 upwards it
    // counts as full and takes the quad path below.
    if (w.type() == ui::UIBasicSprite::Type::Filled &&
        w.fillDirection != ui::UIBasicSprite::FillDirection::Horizontal &&
        w.fillDirection != ui::UIBasicSprite::FillDirection::Vertical && w.fillAmount() < 0.999f)
        return DrawRadial(view, target, w, d, tex, page, tint, clip);
    // Every patch samples the whole sprite, so that neighbouring patches blend into each other, not into the
    // sprites beside it on the page.
    const IntRect bounds = TexelBounds(tex);
    thread_local std::vector<Patch> patches;
    patches.clear();
    BuildPatches(w, d, tex, border, texBorder, tile, patches);
    for (const Patch& p : patches)
        DrawLocalQuad(view, target, w.transform(), p.local, p.texels, page, tint, clip, &bounds);
}
}  // namespace

void SceneRenderer::DrawSprite(const View& view, RenderTexture& target, const ui::UISprite& sprite, IntRect clip) {
    if (sprite.atlasName().empty()) return;
    const ui::UISpriteData* data = sprite.GetAtlasSprite();
    TextureView page;
    float pixelSize = 1;
    // Declared out here because `data` may point into it until the end of the method.
    SpriteFrame collectionFrame;
    // Three sources are tried in turn: the widget's atlas, a sprite sheet named like the atlas,
    // and a frame from a sprite collection. If a sheet exists but lacks the sprite, the collection
    // is not asked and the sprite is reported as missing.
    if (data) {
        page = Textures::AtlasSpritePage(*sprite.atlas(), sprite.spriteName());
        pixelSize = sprite.atlas()->pixelSize;
    } else if (const SpriteSheet* sheet = Textures::Sheet(sprite.atlasName(), true)) {
        data = sheet->Find(sprite.spriteName());
        if (sheet->page) page = sheet->page->view();
    } else if (Textures::CollectionSpriteFrame(sprite.atlasName(), sprite.spriteName(), collectionFrame)) {
        // A scene object's picture shown by a widget (the copy that flies to the find panel).
        data = &collectionFrame.rect;
        page = collectionFrame.page;
        pixelSize = collectionFrame.unitsPerPixel;
    }
    if (!data) {
        Textures::ReportMissing("Sprite", sprite.atlasName() + "/" + sprite.spriteName());
        return;
    }
    if (!page.valid()) return;
    Vector4 d = sprite.drawingDimensions();
    // Trimmed sprites keep their place inside the untrimmed frame.
    if (data->hasPadding()) {
        // The drawing rectangle stands for the untrimmed frame and shrinks by the padding's share.
        // A sprite 80 wide with padding 5 and 15 has a frame of 100; drawn from 0 to 200 it fills
        // 10 to 170.
        const float fw = float(data->width + data->paddingLeft + data->paddingRight);
        const float fh = float(data->height + data->paddingTop + data->paddingBottom);
        const float w = d.z - d.x, h = d.w - d.y;
        d = {d.x + w * float(data->paddingLeft) / fw, d.y + h * float(data->paddingBottom) / fh,
             d.z - w * float(data->paddingRight) / fw, d.w - h * float(data->paddingTop) / fh};
    }
    const RectF tex{float(data->x), float(data->y), float(data->x + data->width), float(data->y + data->height)};
    // Order is left, bottom, right, top, as BuildPatches expects. The texel borders cut the
    // picture, while the scaled copy below sets how wide they are in local units.
    const Vector4 texBorder{float(data->borderLeft), float(data->borderBottom), float(data->borderRight),
                            float(data->borderTop)};
    const Vector4 border{texBorder.x * pixelSize, texBorder.y * pixelSize, texBorder.z * pixelSize,
                         texBorder.w * pixelSize};
    DrawPatches(view, target, sprite, d, tex, border, texBorder,
                {float(data->width) * pixelSize, float(data->height) * pixelSize}, page, clip);
}

void SceneRenderer::DrawTextureWidget(const View& view, RenderTexture& target, const ui::UITexture& widget,
                                      IntRect clip) {
    TextureView page = Textures::Of(widget.mainTexture());
    // The name is the fallback when the widget's own texture has no usable pixels.
    if (!page.valid() && !widget.textureName().empty()) page = Textures::Find(widget.textureName());
    if (!page.valid()) return;
    const Rect uv = widget.uvRect;
    const float W = float(page.width), H = float(page.height);
    // The uv rectangle counts from the bottom and texel rows from the top. In a texture 100 high,
    // uv y 0 with height 0.25 selects rows 75 to 100. A uv rectangle flipped by a negative width
    // simply gives reversed texel edges.
    const RectF tex{uv.x * W, (1 - uv.y - uv.height) * H, (uv.x + uv.width) * W, (1 - uv.y) * H};
    DrawPatches(view, target, widget, widget.drawingDimensions(), tex, widget.border(), widget.border(),
                {float(page.width), float(page.height)}, page, clip);
}

void SceneRenderer::DrawLabel(const View& view, RenderTexture& target, const ui::UILabel& label, IntRect clip) {
    const float alpha = label.finalAlpha();
    if (alpha <= 0 || label.text().empty()) return;
    const ui::Corners c = label.localCorners();
    // Corners 0 and 2 are opposite ones, bottom-left and top-right, and describe the whole local
    // rectangle.
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    const int fontSize = label.finalFontSize();
    // Kept between labels: a font name longer than a short string would otherwise be copied to the heap.
    thread_local ui::text::Settings settings;
    settings.font = label.font();
    settings.fontSize = fontSize;
    settings.spacingX = label.spacingX();
    settings.spacingY = label.spacingY();
    const float printedHeight = label.printedSize().y;
    const Vector2 pivot = label.pivotOffset();
    // Text sits at the top, middle or bottom of the rectangle as the pivot does.
    float top = pivot.y >= 0.99f ? y1 : pivot.y <= 0.01f ? y0 + printedHeight : (y0 + y1) * 0.5f + printedHeight * 0.5f;
    using Align = ui::UILabel::Alignment;
    Align align = label.alignment;
    if (align == Align::Automatic)
        align = pivot.x <= 0.01f ? Align::Left : pivot.x >= 0.99f ? Align::Right : Align::Center;
    FontFace* face = GlyphAtlas::Shared().Face(label.font());
    if (!face) return;
    // The ascent at size 1, used as a share of the font size to get from a line's top to its
    // baseline.
    const float ascentShare = face->Ascent(1.f);
    struct Pass {
        Vector2 offset;  // local units
        Pixel colour;
    };
    thread_local std::vector<Pass> passes;
    // Passes are painted in list order: the shadow first, then the outline copies, and the text
    // itself last so that it lies on top.
    passes.clear();
    if (label.shadowStyle == ui::UILabel::ShadowStyle::Shadow)
        passes.push_back(
            {{label.shadowDistance.x, -label.shadowDistance.y}, Tint(label.shadowColor, label.shadowColor.a * alpha)});
    // The outline is the same text drawn again at the four diagonal offsets; Outline8 adds the
    // four straight ones. Each copy's alpha is multiplied by the label's, so the outline fades
    // with the text.
    if (label.outlineStyle != ui::UILabel::OutlineStyle::None) {
        const Vector2 o = label.outlineDistance;
        const Pixel oc = Tint(label.outlineColor, label.outlineColor.a * alpha);
        for (Vector2 d : {Vector2{o.x, o.y}, Vector2{-o.x, o.y}, Vector2{o.x, -o.y}, Vector2{-o.x, -o.y}})
            passes.push_back({d, oc});
        if (label.outlineStyle == ui::UILabel::OutlineStyle::Outline8)
            for (Vector2 d : {Vector2{o.x, 0}, Vector2{-o.x, 0}, Vector2{0, o.y}, Vector2{0, -o.y}})
                passes.push_back({d, oc});
    }
    const Color main = label.color();
    passes.push_back({{0, 0}, Tint(main, main.a * alpha)});
    thread_local std::vector<PlacedGlyph> placed;
    const Transform* t = label.transform();
    float lineTop = top;
    for (const std::u32string& laidOut : label.processedLines()) {
        const std::u32string_view line(laidOut);
        const float width = ui::text::LineWidth(line, settings);
        // The width comes from the same font, size and spacing as the layout, so right-aligned and
        // centred lines end where they should.
        const float x = align == Align::Right ? x1 - width : align == Align::Center ? (x0 + x1 - width) * 0.5f : x0;
        const float baseline = lineTop - float(fontSize) * ascentShare;
        // Each line is shaped and placed once, and all passes then reuse the glyphs with a shift.
        PlaceLine(view, {t, line, fontSize, face, label.spacingX()}, x, baseline, placed);
        // The shift is the difference between two mapped points, which turns an offset in local
        // units into pixels and follows the label's scale and rotation.
        const Vector2 origin = view.ToPixel(t->TransformPoint({x, baseline, 0}));
        for (const Pass& p : passes)
            DrawPlaced(target, placed,
                       view.ToPixel(t->TransformPoint({x + p.offset.x, baseline + p.offset.y, 0})) - origin, p.colour,
                       clip);
        // Blank lines take up their height as well, since the step does not depend on any glyph
        // being drawn.
        lineTop -= float(fontSize + label.spacingY());
    }
}

void SceneRenderer::DrawGeometry(const View& view, RenderTexture& target, const ui::UIWidget& widget, IntRect clip) {
    const ui::UIGeometry& g = widget.geometry();
    // Positions, texture coordinates and colours are read with one index, so lists of different
    // lengths are refused as a whole.
    if (g.empty() || g.uvs.size() != g.verts.size() || g.cols.size() != g.verts.size()) return;
    const std::string& key = widget.materialKey();
    TextureView texture;
    // The widget's own geometry texture comes first, then the one named by its material key. The
    // numbers cut off below, 8 and 6, are the lengths of the two prefixes. If nothing is found,
    // the triangles are filled with their vertex colours alone.
    if (const auto own = widget.geometryTexture())
        texture = Textures::Page(own);
    else if (key.rfind("texture:", 0) == 0)
        texture = Textures::Find(key.substr(8));
    else if (key.rfind("atlas:", 0) == 0) {
        if (const ui::UIAtlas* atlas = ui::UIAtlas::Find(key.substr(6)))
            texture = Textures::AtlasPage(*atlas);
        else if (const SpriteSheet* sheet = Textures::Sheet(key.substr(6)); sheet && sheet->page)
            texture = sheet->page->view();
    }
    const float W = float(texture.width), H = float(texture.height);
    auto vertex = [&](int i) {
        const auto k = std::size_t(i);
        const Vector2 p = view.ToPixel(widget.transform()->TransformPoint(g.verts[k]));
        return Vertex{p.x, p.y, g.uvs[k].x * W, (1 - g.uvs[k].y) * H, Premultiplied(g.cols[k])};
    };
    const int n = int(g.verts.size());
    // The bound i + 2 leaves out an incomplete triangle at the end of the list, and the range test
    // below drops any triangle that points outside the vertices.
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const int a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        DrawTriangle(target, vertex(a), vertex(b), vertex(c), texture.valid() ? &texture : nullptr, clip);
    }
}

// ---- World objects -------------------------------------------------------------------------------------------

void SceneRenderer::BuildMaskPass(const View& view, const RenderTexture& target) {
    maskPassReady_ = true;
    const std::size_t n = std::size_t(target.width()) * std::size_t(target.height());
    // One byte per pixel of the target, 1 where any mask covers it. The bytes are set and never
    // taken back in the loop below, so several masks add up to their union.
    maskPass_.assign(n, 0);
    if (masks_.empty()) return;
    thread_local RenderTexture scratch;
    if (scratch.width() != target.width() || scratch.height() != target.height())
        scratch.Create(target.width(), target.height());
    // Makes DrawAtlasSprite draw directly. A mask sprite that is itself marked as masked would
    // otherwise be sent through the masked path while the pass is still being built.
    drawingMask_ = true;
    for (const AtlasSprite* m : masks_) {
        // The alpha test below reads the whole scratch texture, so nothing of the previous mask
        // may be left in it.
        scratch.DiscardContents();
        DrawAtlasSprite(view, scratch, *m);
        const auto* settings = m->GetComponent<AtlasSpriteMask>();
        // Compared in bytes: an alpha equal to the cut-off does not pass.
        const int cut = int(std::lround(std::clamp(settings ? settings->cutOff : 0.5f, 0.f, 1.f) * 255.f));
        const Pixel* px = scratch.data();
        for (std::size_t i = 0; i < n; ++i)
            if (int(PixelA(px[i])) > cut) maskPass_[i] = 1;
    }
    drawingMask_ = false;
}

void SceneRenderer::DrawMaskedAtlasSprite(const View& view, RenderTexture& target, const AtlasSprite& sprite) {
    // With no mask in the view, a masked sprite is not visible anywhere.
    if (masks_.empty()) return;
    // Built on first use and shared by all masked sprites of this pass, which is valid because
    // they have the same view and target.
    if (!maskPassReady_) BuildMaskPass(view, target);
    const IntRect area = view.viewport().Intersect({0, 0, target.width(), target.height()});
    if (area.empty()) return;
    const int w = area.x1 - area.x0;
    thread_local std::vector<Pixel> before;
    // Saves the whole viewport, not the sprite's own box, so the cost of a masked sprite grows
    // with the viewport's size.
    before.resize(std::size_t(w) * std::size_t(area.y1 - area.y0));
    for (int y = area.y0; y < area.y1; ++y)
        std::copy_n(target.row(y) + area.x0, w, before.data() + std::size_t(y - area.y0) * std::size_t(w));
    drawingMask_ = true;  // draws the sprite itself
    DrawAtlasSprite(view, target, sprite);
    drawingMask_ = false;
    for (int y = area.y0; y < area.y1; ++y) {
        Pixel* out = target.row(y);
        const Pixel* old = before.data() + std::size_t(y - area.y0) * std::size_t(w);
        const std::uint8_t* pass = maskPass_.data() + std::size_t(y) * std::size_t(target.width());
        // The mask is all or nothing for each pixel: where it does not pass, the saved pixel is
        // put back.
        for (int x = area.x0; x < area.x1; ++x)
            if (!pass[x]) out[x] = old[x - area.x0];
    }
}

void SceneRenderer::DrawAtlasSprite(const View& view, RenderTexture& target, const AtlasSprite& sprite) {
    // `drawingMask_` is set while the masked path draws the sprite itself, which stops the two
    // methods from calling each other without end.
    if (sprite.masked && !drawingMask_) return DrawMaskedAtlasSprite(view, target, sprite);
    SpriteFrame frame;
    if (!Textures::AtlasSpriteFrame(sprite, frame) || !frame.page.valid()) return;
    const ui::UISpriteData& r = frame.rect;
    // A tiled sprite whose mesh has no vertices goes on to the general path below.
    if (const auto* tiled = dynamic_cast<const AtlasTiledSprite*>(&sprite); tiled && !tiled->mesh().vertices.empty()) {
        // The quads of its mesh (units before the sprite's scale): each shows the lower-left part of the frame
        // that fits it.
        const auto& mesh = tiled->mesh();
        const Vector3 sc = sprite.scale();
        // A ground lit over normal maps draws its tiles from the lit copy of its frame.
        TextureView page = frame.page;
        RectF frameTex{float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)};
        const auto* renderer = sprite.GetComponent<AtlasSpriteRenderer>();
        if (renderer && renderer->sharedMaterial && renderer->sharedMaterial->shader == SpriteShaders::NormalLitGround)
            page = LitByNormalMaps(frame.page, frameTex, *renderer->sharedMaterial);
        const float tileW = float(r.width) * frame.unitsPerPixel, tileH = float(r.height) * frame.unitsPerPixel;
        // The tile size divides the quad sizes in the loop, so an empty frame stops here.
        if (tileW <= 0 || tileH <= 0) return;
        // Each quad takes four vertices, of which the first and the fourth are the opposite
        // corners used here.
        for (std::size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
            const Vector3 a = mesh.vertices[q], b = mesh.vertices[q + 3];
            // Share of a tile this quad shows. With tiles of 64 units, a quad 16 wide gives 0.25
            // and samples the left quarter of the frame; vertically the rows are counted up from
            // the frame's bottom edge.
            const float fx = (b.x - a.x) / tileW, fy = (b.y - a.y) / tileH;
            const RectF tex{frameTex.x0, frameTex.y0 + float(r.height) * (1 - fy), frameTex.x0 + float(r.width) * fx,
                            frameTex.y1};
            DrawLocalQuad(view, target, sprite.transform(), {a.x * sc.x, a.y * sc.y, b.x * sc.x, b.y * sc.y}, tex, page,
                          Premultiplied(sprite.color()), view.viewport());
        }
        return;
    }
    // One pixel of the frame is one unit of the sprite's scale; the untrimmed frame is centred on the object.
    const Vector3 s = sprite.scale() * frame.unitsPerPixel;
    int left = r.paddingLeft, right = r.paddingRight, top = r.paddingTop, bottom = r.paddingBottom;
    RectF tex{float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)};
    // A flip swaps the padding together with the texels, so the picture is mirrored within its
    // untrimmed frame. With width 80, padding 5 and 15 and scale 1, the sprite spans -45 to 35,
    // and flipped -35 to 45.
    if (sprite.flipX) {
        std::swap(tex.x0, tex.x1);
        std::swap(left, right);
    }
    if (sprite.flipY) {
        std::swap(tex.y0, tex.y1);
        std::swap(top, bottom);
    }
    const float fw = float(r.width + left + right), fh = float(r.height + top + bottom);
    const float x0 = (-fw * 0.5f + float(left)) * s.x, x1 = (fw * 0.5f - float(right)) * s.x;
    const float y0 = (-fh * 0.5f + float(bottom)) * s.y, y1 = (fh * 0.5f - float(top)) * s.y;
    // Clipped, sliced and tiled sprites draw several quads; a sprite shader of the sprite's own material
    // turns the texels first.
    thread_local std::vector<SpritePatch> patches;
    // Lives outside the loop so that texels a shader writes there last until their patch is drawn.
    thread_local std::vector<Pixel> shaded;
    AtlasSpritePatches(sprite, {tex, {x0, y0, x1, y1}}, frame.unitsPerPixel, patches);
    const auto* renderer = sprite.GetComponent<AtlasSpriteRenderer>();
    const engine::Material* material = renderer && renderer->sharedMaterial ? renderer->sharedMaterial.get() : nullptr;
    // With no material, or with a shader name that is not found, the patches are drawn from the
    // page unchanged.
    const SpriteShader* shader = material ? SpriteShaders::Find(material->shader) : nullptr;
    const Pixel tint = Premultiplied(sprite.color());
    for (SpritePatch& p : patches) {
        if (!shader) {
            DrawLocalQuad(view, target, sprite.transform(), p.local, p.texels, frame.page, tint, view.viewport());
            continue;
        }
        const TextureView page = SpriteShaders::Apply(*shader, *material, frame.page, p.texels, shaded);
        if (page.valid())
            DrawLocalQuad(view, target, sprite.transform(), p.local, p.texels, page, tint, view.viewport());
    }
}

void SceneRenderer::DrawTextMesh(const View& view, RenderTexture& target, const TextMesh& mesh) {
    if (mesh.text.empty()) return;
    thread_local std::u32string text;
    text = ui::text::StripSymbols(ui::text::Decode(mesh.text));
    // One unit of the object's space is the character height; the text is centred on the object.
    constexpr int kSize = 1;
    ui::text::Settings settings;
    // The atlas toolkit's bitmap fonts are drawn with the default face, and measured with it.
    settings.fontSize = kSize;
    // Measured at font size 1, so the width is already in the object's own units; PlaceLine finds
    // the real pixel size from the transform.
    const float width = ui::text::LineWidth(text, settings);
    FontFace* face = GlyphAtlas::Shared().Default();
    if (!face) return;
    // Puts the top of the line at 0.5, so a character one unit high is centred on the object. With
    // an ascent of 0.8 the baseline lies at -0.3.
    const float baseline = 0.5f - face->Ascent(1.f);
    thread_local std::vector<PlacedGlyph> placed;
    PlaceLine(view, {mesh.transform(), text, kSize, face, 0}, -width * 0.5f, baseline, placed);
    DrawPlaced(target, placed, {0, 0}, Premultiplied(mesh.color), view.viewport());
}

void SceneRenderer::DrawParticles(const View& view, RenderTexture& target, const ParticleSystemRenderer& particles) {
    const auto* system = particles.GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const TextureView texture = Textures::Find(particles.texture);
    // At least 1, so a missing texture still gives usable numbers; the particles are then filled
    // with their colour alone.
    const float W = float(std::max(1, texture.width)), H = float(std::max(1, texture.height));
    const RectF tex{particles.uv.x * W, (1 - particles.uv.y - particles.uv.height) * H,
                    (particles.uv.x + particles.uv.width) * W, (1 - particles.uv.y) * H};
    const IntRect clip = view.viewport();
    for (const auto& q : system->particles()) {
        const Vector3 position = system->WorldPosition(q);
        const float r = q.rotation * mathf::PI / 180.f, cs = std::cos(r), sn = std::sin(r);
        const float hx = system->WorldSize(q) * 0.5f, hy = hx;
        const Pixel color = Premultiplied(system->ColorOf(q));
        auto corner = [&](float x, float y, float u, float v) {
            // Turns the corner about the particle's centre in the world's x and y, so particles
            // stay flat and keep their own z.
            const Vector2 p = view.ToPixel({position.x + x * cs - y * sn, position.y + x * sn + y * cs, position.z});
            return Vertex{p.x, p.y, u, v, color};
        };
        const Vertex a = corner(-hx, -hy, tex.x0, tex.y1), b = corner(-hx, hy, tex.x0, tex.y0);
        const Vertex c = corner(hx, hy, tex.x1, tex.y0), d = corner(hx, -hy, tex.x1, tex.y1);
        // An upright particle is drawn as a plain image from corner b (top left) to d (bottom
        // right). The cosine test is needed because the sine is near zero after a half turn as
        // well.
        if (texture.valid() && std::fabs(sn) < 1e-6f && cs > 0) {
            DrawImage(target, {b.x, b.y, d.x, d.y}, texture, tex, color, clip);
            continue;
        }
        if (texture.valid() && DrawQuad(target, {a, b, c, d}, texture, clip)) continue;
        DrawTriangle(target, a, b, c, texture.valid() ? &texture : nullptr, clip);
        DrawTriangle(target, c, d, a, texture.valid() ? &texture : nullptr, clip);
    }
}

// A strip through the trail's points, oldest first, ending at the object; each point is widened across the
// direction of the strip there, and the texture runs along it from the object (u = 0) to the oldest point.
void SceneRenderer::DrawTrail(const View& view, RenderTexture& target, const TrailRenderer& trail) {
    const auto& points = trail.points();
    if (points.empty()) return;
    struct Node {
        Vector2 pixel;
        float age;
    };
    thread_local std::vector<Node> nodes;
    nodes.clear();
    for (const auto& p : points) nodes.push_back({view.ToPixel(p.position), p.age});
    const Vector2 head = view.ToPixel(trail.transform()->position());
    // The newest point may already lie at the object; adding it again would make a segment without
    // length or direction.
    if (Vector2::Distance(head, nodes.back().pixel) > 1e-3f) nodes.push_back({head, 0});
    if (nodes.size() < 2) return;
    // Pixels per world unit across the strip, measured at the object.
    const Vector3 at = trail.transform()->position();
    const float scale = Vector2::Distance(view.ToPixel(at), view.ToPixel(at + Vector3{1, 0, 0}));
    const TextureView texture = trail.texture.empty() ? TextureView{} : Textures::Find(trail.texture);
    const float W = float(std::max(1, texture.width)), H = float(std::max(1, texture.height));
    const IntRect clip = view.viewport();
    auto side = [&](std::size_t i, float sign) {
        // The direction at a node runs from the node before it to the one after it; the first and
        // last nodes use their single neighbour.
        const Vector2 from = nodes[i == 0 ? 0 : i - 1].pixel, to = nodes[i + 1 < nodes.size() ? i + 1 : i].pixel;
        Vector2 d = to - from;
        const float len = d.Magnitude();
        // Neighbours on the same pixel have no direction, so the target's x axis stands in and the
        // division by zero is avoided.
        d = len > 1e-6f ? d * (1 / len) : Vector2{1, 0};
        const float half = trail.WidthAt(nodes[i].age) * scale * 0.5f * sign;
        // Node 0 is the oldest and gets u = W, the last one gets 0. With five nodes the values are
        // W, 0.75 W, 0.5 W, 0.25 W and 0.
        const float u = (1 - float(i) / float(nodes.size() - 1)) * W;
        // The offset (-d.y, d.x) is the direction turned by a quarter, scaled to half the width.
        // The sign picks the edge: +1 lies on the texture's top row, -1 on its bottom.
        return Vertex{nodes[i].pixel.x - d.y * half, nodes[i].pixel.y + d.x * half, u, sign > 0 ? 0 : H,
                      Premultiplied(trail.ColorAt(nodes[i].age))};
    };
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        // The end of one segment and the start of the next are computed from the same node, so the
        // strip has no gaps at bends.
        const Vertex a = side(i, 1), b = side(i, -1), c = side(i + 1, -1), d = side(i + 1, 1);
        const TextureView* tex = texture.valid() ? &texture : nullptr;
        DrawTriangle(target, a, b, c, tex, clip);
        DrawTriangle(target, c, d, a, tex, clip);
    }
}

}  // namespace engine::render
