/*
 * Turns a size, a pivot and a draw region into corners and bounds, and tracks when the geometry
 * must be refilled. Once the widget is loaded, size changes from the setters, SetRect and the
 * anchors all end in ApplyDimensions, which clamps, marks and notifies; callers work out the
 * aspect ratio before that. Changes that affect drawing set changed_, which UpdateGeometry clears
 * as it calls OnFill. Corners are not stored: localCorners derives them on each call, and the
 * world corners, centres and bounds build on it.
 */
#include "platform/ui/widgets/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/panels/UIPanel.h"

namespace engine::ui {

QM_COMPONENT(UIWidget, "UIWidget");

void UIGeometry::AddQuad(Vector4 r, Vector4 uv, Color c) {
    // Indices count from the vertices already present, so several quads can share one geometry:
    // with 4 vertices there, the new triangles are 4, 5, 6 and 6, 7, 4.
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), {Vector3{r.x, r.y, 0}, Vector3{r.x, r.w, 0}, Vector3{r.z, r.w, 0}, Vector3{r.z, r.y, 0}});
    uvs.insert(uvs.end(), {Vector2{uv.x, uv.y}, Vector2{uv.x, uv.w}, Vector2{uv.z, uv.w}, Vector2{uv.z, uv.y}});
    cols.insert(cols.end(), 4, c);
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UIWidget::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    changed_ = true;
}

void UIWidget::SetAlpha(float value) {
    if (value == color_.a) return;
    color_.a = value;
    changed_ = true;
}

void UIWidget::SetDepth(int value) {
    if (value == depth_) return;
    depth_ = value;
    changed_ = true;
}

void UIWidget::SetDrawRegion(Vector4 r) {
    if (r == drawRegion_) return;
    drawRegion_ = r;
    changed_ = true;
}

void UIWidget::Start() {
    OnInit();
    UIRect::Start();
}

void UIWidget::Update() {
    UIRect::Update();
    OnUpdate();
}

bool UIWidget::UpdateGeometry() {
    if (!hasChanged()) return false;
    // The mark is cleared and the alpha recorded before OnFill, so a change marked during the fill
    // is kept for the next call.
    changed_ = false;
    filledAlpha_ = finalAlpha();
    geometry_.Clear();
    OnFill(geometry_);
    ++fillCount_;
    return true;
}

// Raises sizes below the minimum directly, so loading a widget tells no listener about a size
// change.
void UIWidget::AfterConfigure() {
    width_ = std::max(width_, minWidth());
    height_ = std::max(height_, minHeight());
}

void UIWidget::ApplyDimensions(int w, int h) {
    // Clamping comes before the comparison: with a minimum of 2, asking for 0 on a widget already
    // 2 wide counts as no change and raises nothing.
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    changed_ = true;
    OnDimensionsChanged();
    onChange.Raise();
}

void UIWidget::SetWidth(int value) {
    int h = height_;
    // Only BasedOnWidth lets the width drive the height: a width of 100 at ratio 2 gives a height
    // of 50. The ratio must be positive because it divides here; SetHeight multiplies instead.
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0)
        h = mathf::RoundToInt(static_cast<float>(value) / aspectRatio);
    ApplyDimensions(value, h);
}

void UIWidget::SetHeight(int value) {
    int w = width_;
    if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
        w = mathf::RoundToInt(static_cast<float>(value) * aspectRatio);
    ApplyDimensions(w, value);
}

void UIWidget::SetDimensions(int w, int h) { ApplyDimensions(w, h); }

// The size is settled first because the position depends on it: x = 10 and w = 100 with a pivot
// offset of 0.5 put the local x at 60. The transform moves before ApplyDimensions, so onChange
// listeners already see the new position.
void UIWidget::SetRect(float x, float y, float w, float h) {
    const int fw = std::max(mathf::RoundToInt(w), minWidth());
    const int fh = std::max(mathf::RoundToInt(h), minHeight());
    const Vector2 po = pivotOffset();
    if (transform()) {
        Vector3 pos = transform()->localPosition();
        transform()->SetLocalPosition({x + po.x * static_cast<float>(fw), y + po.y * static_cast<float>(fh), pos.z});
    }
    ApplyDimensions(fw, fh);
}

void UIWidget::SetPivot(Pivot p) {
    if (p == pivot_) return;
    if (!transform()) {
        pivot_ = p;
        return;
    }
    // Compares the same corner under both pivots and moves back by the difference. For an
    // unscaled, unrotated widget 100 wide, going from offset 0.5 to 0 shifts the corner from -50
    // to 0, so the position moves by -50.
    const Vector3 before = worldCorners()[0];
    pivot_ = p;
    changed_ = true;
    const Vector3 after = worldCorners()[0];
    transform()->SetPosition(transform()->position() + (before - after));
}

// The order is bottom-left, top-left, top-right, bottom-right; other methods rely on 0 and 2 being
// opposite corners.
Corners UIWidget::localCorners() const {
    const Vector2 po = pivotOffset();
    const float x0 = -po.x * static_cast<float>(width_), y0 = -po.y * static_cast<float>(height_);
    const float x1 = x0 + static_cast<float>(width_), y1 = y0 + static_cast<float>(height_);
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

Corners UIWidget::worldCorners() const {
    Corners c = localCorners();
    if (transform())
        for (auto& p : c) p = transform()->TransformPoint(p);
    return c;
}

Vector4 UIWidget::drawingDimensions() const {
    const Corners c = localCorners();
    const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
    // The region is a share of the rectangle: with x from -50 to 50, a region from 0 to 0.5 draws
    // from -50 to 0.
    const Vector4 d = drawRegion_;
    return {mathf::Lerp(x0, x1, d.x), mathf::Lerp(y0, y1, d.y), mathf::Lerp(x0, x1, d.z), mathf::Lerp(y0, y1, d.w)};
}

Vector3 UIWidget::localCenter() const {
    const Corners c = localCorners();
    return (c[0] + c[2]) * 0.5f;
}

Vector3 UIWidget::worldCenter() const {
    return transform() ? transform()->TransformPoint(localCenter()) : localCenter();
}

Bounds UIWidget::CalculateBounds(const Transform* relativeTo) const {
    const Corners c = worldCorners();
    // Starting from a real corner keeps the origin out of the bounds, and all four corners are
    // visited because a rotation can make any of them the extreme one.
    Vector3 lo = relativeTo ? relativeTo->InverseTransformPoint(c[0]) : c[0];
    Vector3 hi = lo;
    for (const Vector3& wc : c) {
        Vector3 p = relativeTo ? relativeTo->InverseTransformPoint(wc) : wc;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

UIPanel* UIWidget::panel() const { return transform() ? UIPanel::Find(transform()) : nullptr; }

bool UIWidget::isVisible() const {
    if (!isActiveAndEnabled() || finalAlpha() <= 0.001f) return false;
    const UIPanel* p = panel();
    return !p || p->IsVisible(this);
}

void UIWidget::MakePixelPerfect() {
    if (!transform()) return;
    Vector3 pos = transform()->localPosition();
    pos.x = static_cast<float>(mathf::RoundToInt(pos.x));
    pos.y = static_cast<float>(mathf::RoundToInt(pos.y));
    transform()->SetLocalPosition(pos);
    // Only the sign of the x and y scale survives, so a mirrored widget stays mirrored.
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x < 0 ? -1.f : 1.f, s.y < 0 ? -1.f : 1.f, 1.f});
}

void UIWidget::OnAnchor() {
    if (!transform()) return;
    Transform* parent = transform()->parent();
    const Vector3 pos = transform()->localPosition();
    const Vector2 po = pivotOffset();
    // Edges start from the current rectangle in the parent's space, so a side without an anchor
    // target keeps its place while the others move.
    float lt = pos.x - po.x * static_cast<float>(width_), rt = lt + static_cast<float>(width_);
    float bt = pos.y - po.y * static_cast<float>(height_), tt = bt + static_cast<float>(height_);
    auto has = [this](const AnchorPoint& a) {
        Transform* t = a.target.Get(this);
        // A target that is the widget itself counts as none, since its edges would otherwise
        // follow their own result.
        return t && t != transform();
    };
    if (has(leftAnchor)) lt = AnchorSide(leftAnchor, 0, parent);
    if (has(rightAnchor)) rt = AnchorSide(rightAnchor, 0, parent);
    if (has(bottomAnchor)) bt = AnchorSide(bottomAnchor, 1, parent);
    if (has(topAnchor)) tt = AnchorSide(topAnchor, 1, parent);

    int w = std::max(mathf::RoundToInt(rt - lt), minWidth());
    int h = std::max(mathf::RoundToInt(tt - bt), minHeight());
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0)
        h = std::max(mathf::RoundToInt(static_cast<float>(w) / aspectRatio), minHeight());
    else if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
        w = std::max(mathf::RoundToInt(static_cast<float>(h) * aspectRatio), minWidth());
    // The pivot's share between the edges gives the position: edges at 0 and 200 with offset 0.5
    // give 100.
    const Vector3 next{mathf::LerpUnclamped(lt, rt, po.x), mathf::LerpUnclamped(bt, tt, po.y), pos.z};
    if (!(next == pos)) transform()->SetLocalPosition(next);
    ApplyDimensions(w, h);
}

}  // namespace engine::ui
