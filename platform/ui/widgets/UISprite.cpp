/*
 * Finds an atlas by name when it is needed and takes border, natural size and texture coordinates
 * from the named sprite in it. The other methods go through atlas(), which caches what it finds
 * and looks again when the cached atlas no longer bears the stored name. SetAtlas announces the
 * release of the old atlas before it takes the new one.
 */
#include "platform/ui/widgets/UISprite.h"

namespace engine::ui {

QM_COMPONENT(UISprite, "UISprite");

UIAtlas* UISprite::atlas() const {
    if (UIAtlas* a = atlas_.Get(); a && a->atlasName() == atlasName_) return a;
    if (atlasName_.empty()) return nullptr;
    atlas_ = UIAtlas::Find(atlasName_);
    return atlas_.Get();
}

void UISprite::SetAtlas(UIAtlas* a) {
    UIAtlas* old = atlas();
    // Null is skipped only if no name is stored either; a name whose atlas was not found still has
    // to be cleared.
    if (old == a && (a || atlasName_.empty())) return;
    if (old) atlasReleased.Raise(this, old);
    atlas_ = a;
    atlasName_ = a ? a->atlasName() : std::string();
    MarkAsChanged();
    if (a) {
        atlasTaken.Raise(this, a);
        if (spriteName_.empty() && !a->spriteList().empty()) spriteName_ = a->spriteList().front().name;
    }
}

void UISprite::SetAtlasName(std::string n) {
    atlasName_ = std::move(n);
    atlas_.Reset();
}

const UISpriteData* UISprite::GetAtlasSprite() const {
    const UIAtlas* a = atlas();
    return a ? a->GetSprite(spriteName_) : nullptr;
}

Vector4 UISprite::border() const {
    const UISpriteData* s = GetAtlasSprite();
    if (!s) return {};
    const float px = atlas()->pixelSize;
    return {s->borderLeft * px, s->borderBottom * px, s->borderRight * px, s->borderTop * px};
}

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    const UISpriteData* s = GetAtlasSprite();
    if (!s) return;
    const float px = atlas()->pixelSize;
    // Padding counts toward the size: a width of 20 with 2 on each side gives 24 at a pixelSize of
    // 1.
    ApplyNaturalSize(static_cast<float>(s->width + s->paddingLeft + s->paddingRight) * px,
                     static_cast<float>(s->height + s->paddingTop + s->paddingBottom) * px);
}

Vector4 UISprite::outerUV() const {
    const UISpriteData* s = GetAtlasSprite();
    const UIAtlas* a = s ? atlas() : nullptr;
    if (!a || a->textureWidth <= 0 || a->textureHeight <= 0) return {0, 0, 1, 1};
    // Atlas rectangles count rows from the top; texture coordinates from the bottom.
    const auto tw = static_cast<float>(a->textureWidth), th = static_cast<float>(a->textureHeight);
    // In a texture 100 high, a sprite at y 10 with height 20 spans 0.7 to 0.9 vertically.
    return {s->x / tw, 1 - (s->y + s->height) / th, (s->x + s->width) / tw, 1 - s->y / th};
}

void UISprite::OnDestroy() {
    // Reads the cached reference directly, so destroying a sprite starts no lookup by name.
    if (UIAtlas* a = atlas_.Get()) atlasReleased.Raise(this, a);
}

}  // namespace engine::ui
