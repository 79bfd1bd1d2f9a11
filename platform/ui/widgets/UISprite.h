#pragma once
// A widget that shows one named sprite of an atlas.
#include <string>

#include "platform/ui/widgets/UIAtlas.h"
#include "platform/ui/widgets/UIBasicSprite.h"
#include "platform/base/Event.h"

namespace engine::ui {

class UISprite : public UIBasicSprite {
public:
    // Raised when a sprite lets go of an atlas and when it takes one, so that atlas lifetimes can be counted.
    static inline Event<UISprite*, UIAtlas*> atlasReleased;
    static inline Event<UISprite*, UIAtlas*> atlasTaken;

    // The atlas named by the sprite, looked up by name when not set directly.
    UIAtlas* atlas() const;
    const std::string& atlasName() const { return atlasName_; }
    // Takes another atlas; a sprite without a name then shows the atlas's first sprite.
    void SetAtlas(UIAtlas* a);
    // Names the atlas without looking it up (it may load later).
    void SetAtlasName(std::string n);

    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string n) {
        spriteName_ = std::move(n);
        MarkAsChanged();
    }
    // The sprite's entry in its atlas, or null.
    const UISpriteData* GetAtlasSprite() const;
    bool isValid() const { return GetAtlasSprite() != nullptr; }

    Vector4 border() const override;
    const std::string& materialKey() const override { return CachedKey("atlas:", atlasName_); }
    void MakePixelPerfect() override;

    static void Describe(Schema<UISprite>& s) {
        s.Base<UIBasicSprite>().Field("atlas", &UISprite::atlasName_).Field("sprite", &UISprite::spriteName_);
    }

protected:
    void OnDestroy() override;
    Vector4 outerUV() const override;

private:
    std::string atlasName_;
    std::string spriteName_;
    mutable Ref<UIAtlas> atlas_;
};

}  // namespace engine::ui
