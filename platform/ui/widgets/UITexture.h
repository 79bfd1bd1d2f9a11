#pragma once
// A widget that shows a whole texture (or the part of it given by uvRect).
#include <memory>
#include <string>

#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UIBasicSprite.h"

namespace engine::ui {

class UITexture : public UIBasicSprite {
public:
    // Share of the texture shown (x, y, width, height from 0 to 1).
    Rect uvRect{0, 0, 1, 1};

    std::shared_ptr<const Texture> mainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<const Texture> t);
    // The texture's name; a template may give only the name.
    const std::string& textureName() const { return textureName_; }
    void SetTextureName(std::string n) { textureName_ = std::move(n); }

    Vector4 border() const override { return border_; }
    void SetBorder(Vector4 b) { border_ = b; }
    const std::string& materialKey() const override { return CachedKey("texture:", textureName_); }
    void MakePixelPerfect() override;

    static void Describe(Schema<UITexture>& s) {
        s.Base<UIBasicSprite>()
            .Field("texture", &UITexture::textureName_)
            .Field("uvRect", &UITexture::uvRect)
            .Field("border", &UITexture::border_);
    }

protected:
    Vector4 outerUV() const override { return {uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height}; }

private:
    std::shared_ptr<const Texture> texture_;
    std::string textureName_;
    Vector4 border_;
};

}  // namespace engine::ui
