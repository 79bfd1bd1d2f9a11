#pragma once
// A rectangle of whole virtual pixels with a pivot, a colour and a depth inside its panel.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/layout/UIRect.h"
#include "platform/base/Event.h"

namespace engine {
struct Material;
class Texture2D;
}  // namespace engine

namespace engine::ui {

class UIPanel;

// What a widget draws: vertices in its local space with texture coordinates and colours, and triangles.
struct UIGeometry {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<int> indices;
    void Clear() {
        verts.clear();
        uvs.clear();
        cols.clear();
        indices.clear();
    }
    bool empty() const { return verts.empty(); }
    // Appends a quad (x0, y0, x1, y1) with texture rectangle (u0, v0, u1, v1) in one colour.
    void AddQuad(Vector4 rect, Vector4 uv, Color c);
};

class UIWidget : public UIRect {
public:
    enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };

    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1;
    // Raised after the width or height changed.
    Event<> onChange;
    // Called each time the widget's panel is about to draw it, with the widget's material (may be null); a
    // one-shot callback clears itself.
    std::function<void(const Material*)> onRender;

    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const override { return color_.a; }
    void SetAlpha(float value) override;

    int depth() const { return depth_; }
    void SetDepth(int value);

    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int value);
    void SetHeight(int value);
    void SetDimensions(int w, int h);
    // Places and sizes the widget in its parent's space by its bottom-left corner (x, y); sizes are rounded to
    // whole pixels, halves to even, and the position follows from the rounded size and the pivot.
    void SetRect(float x, float y, float w, float h);
    Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }

    Pivot pivot() const { return pivot_; }
    // Changes the pivot and moves the widget so that it stays where it is on screen.
    void SetPivot(Pivot p);
    // Changes the pivot only; the rectangle moves around the unchanged position.
    void SetRawPivot(Pivot p) {
        pivot_ = p;
        changed_ = true;
    }
    Vector2 pivotOffset() const { return PivotOffset(pivot_); }

    // Share of the rectangle that is drawn (x0, y0, x1, y1 from 0 to 1); progress bars narrow it.
    Vector4 drawRegion() const { return drawRegion_; }
    void SetDrawRegion(Vector4 r);
    // The drawn rectangle in local space (x0, y0, x1, y1).
    virtual Vector4 drawingDimensions() const;

    Corners localCorners() const override;
    Corners worldCorners() const override;
    Vector3 localCenter() const;
    Vector3 worldCenter() const;
    // Bounds of this widget alone in the space of `relativeTo` (world when null).
    Bounds CalculateBounds(const Transform* relativeTo = nullptr) const;

    // The panel that draws this widget (nearest at or above).
    UIPanel* panel() const;
    // Active, enabled, not fully transparent and inside its panel's clip region.
    bool isVisible() const;
    // The key by which widgets share a draw call (atlas, texture or font); empty draws nothing.
    virtual const std::string& materialKey() const { return CachedKey({}, {}); }
    // The texture its geometry samples when the widget has one of its own (skeletons); null otherwise.
    virtual std::shared_ptr<Texture2D> geometryTexture() const { return nullptr; }

    // Rounds the position to whole pixels and the scale to ±1; sprites and labels also take their natural size.
    virtual void MakePixelPerfect();

    // The widget's geometry is rebuilt (OnFill) when it was marked as changed, at its panel's late update.
    void MarkAsChanged() { changed_ = true; }
    // Marked, or faded by a rectangle above since the last fill.
    bool hasChanged() const { return changed_ || finalAlpha() != filledAlpha_; }
    // Refills now when marked; true when it did.
    bool UpdateGeometry();
    const UIGeometry& geometry() const { return geometry_; }
    int fillCount() const { return fillCount_; }

    static void Describe(Schema<UIWidget>& s) {
        s.Base<UIRect>()
            .Field("color", &UIWidget::color_)
            .Field("depth", &UIWidget::depth_)
            .Field("width", &UIWidget::width_)
            .Field("height", &UIWidget::height_)
            .Field("pivot", &UIWidget::pivot_)
            .Field("keepAspectRatio", &UIWidget::keepAspectRatio)
            .Field("aspectRatio", &UIWidget::aspectRatio)
            .AfterRead(&UIWidget::AfterConfigure);
    }
    void AfterConfigure();

protected:
    // "<prefix><name>", rebuilt only when the name changed: draws ask for it every frame. No name gives an
    // empty key unless `keepPrefix`.
    const std::string& CachedKey(std::string_view prefix, std::string_view name, bool keepPrefix = false) const {
        if (name.empty() && !keepPrefix) {
            materialKey_.clear();
        } else if (materialKey_.size() != prefix.size() + name.size() || !materialKey_.starts_with(prefix) ||
                   std::string_view(materialKey_).substr(prefix.size()) != name) {
            materialKey_.assign(prefix).append(name);
        }
        return materialKey_;
    }

    void Start() override;
    void Update() override;
    void OnAnchor() override;
    // Once, before the widget's first frame.
    virtual void OnInit() {}
    // Every frame, after the anchors.
    virtual void OnUpdate() {}
    // Writes what the widget draws into `g` (empty on entry); plain widgets draw nothing.
    virtual void OnFill(UIGeometry& g) {}
    // Called after the dimensions changed, before onChange is raised.
    virtual void OnDimensionsChanged() {}
    // Stores the size (clamped to the minimum) and tells listeners when it changed.
    void ApplyDimensions(int w, int h);

    Color color_ = Color::White();
    int depth_ = 0;
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    Vector4 drawRegion_{0, 0, 1, 1};
    bool changed_ = true;
    UIGeometry geometry_;
    int fillCount_ = 0;
    float filledAlpha_ = -1;  // the final alpha at the last fill
    mutable std::string materialKey_;
};

QM_ENUM_NAMES(UIWidget::AspectRatioSource, {UIWidget::AspectRatioSource::Free, "Free"},
              {UIWidget::AspectRatioSource::BasedOnWidth, "BasedOnWidth"},
              {UIWidget::AspectRatioSource::BasedOnHeight, "BasedOnHeight"});

}  // namespace engine::ui
