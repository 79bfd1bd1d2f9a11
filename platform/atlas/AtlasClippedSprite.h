#pragma once
// A sprite drawn only inside a clip rectangle (fractions of its frame), and the renderer that draws atlas sprites with
// a shared material.
#include <memory>

#include "AtlasSprite.h"
#include "platform/engine/objects/Renderer.h"

namespace engine {

class AtlasSpriteRenderer : public Renderer {
public:
    std::shared_ptr<Material> sharedMaterial;
    Bounds bounds() const override;
};

class AtlasClippedSprite : public AtlasSprite {
public:
    Rect clipRect{0, 0, 1, 1};  // x, y, width, height as fractions of the frame, from the bottom-left

    static void Describe(Schema<AtlasClippedSprite>& s) {
        s.Base<AtlasSprite>().Field("clipRect", &AtlasClippedSprite::clipRect);
    }
};

// A clipped sprite whose material can be replaced; null restores the sprite definition's own.
class AtlasClippedSpriteCustom : public AtlasClippedSprite {
public:
    std::shared_ptr<engine::Material> material;

    static void Describe(Schema<AtlasClippedSpriteCustom>& s) { s.Base<AtlasClippedSprite>(); }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return material; }
    // Stores the replacement and applies it at once.
    void SetMaterial(std::shared_ptr<engine::Material> m);
    // The material instance of the current sprite's definition in the collection in use.
    std::shared_ptr<engine::Material> DefaultMaterial();
    // The object's sprite renderer, added on first use and cached.
    AtlasSpriteRenderer* Renderer();
    virtual void UpdateMaterial();

protected:
    void OnDestroy() override;

private:
    Ref<AtlasSpriteRenderer> mRenderer;
};

}  // namespace engine
