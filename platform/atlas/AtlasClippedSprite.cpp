/*
 * Gives atlas sprites a renderer and lets a clipped sprite swap the material it is drawn with.
 * SetMaterial stores the replacement and UpdateMaterial writes it, or the definition's own, into
 * the renderer's shared material.
 */
#include "AtlasClippedSprite.h"

#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

Bounds AtlasSpriteRenderer::bounds() const {
    auto* sprite = GetComponent<AtlasSprite>();
    return TransformBounds(transform(), sprite ? sprite->GetBounds() : Bounds{});
}

void AtlasClippedSpriteCustom::SetMaterial(std::shared_ptr<engine::Material> m) {
    material = std::move(m);
    UpdateMaterial();
}

std::shared_ptr<engine::Material> AtlasClippedSpriteCustom::DefaultMaterial() {
    const auto* d = CurrentSprite();
    return d ? d->materialInst : nullptr;
}

// A renderer already on the object is preferred to adding one. If the cached one is destroyed, the
// Ref becomes null and the search starts again.
AtlasSpriteRenderer* AtlasClippedSpriteCustom::Renderer() {
    if (!mRenderer) {
        auto* r = GetComponent<AtlasSpriteRenderer>();
        mRenderer = r ? r : gameObject()->AddComponent<AtlasSpriteRenderer>();
    }
    return mRenderer.Get();
}

// The default is looked up on each call, so after a change of sprite another call is needed to
// pick up the new definition's material.
void AtlasClippedSpriteCustom::UpdateMaterial() {
    if (auto* r = Renderer()) r->sharedMaterial = material ? material : DefaultMaterial();
}

void AtlasClippedSpriteCustom::OnDestroy() {
    AtlasClippedSprite::OnDestroy();
    material.reset();
}

QM_COMPONENT(AtlasSpriteRenderer, "AtlasSpriteRenderer");
QM_COMPONENT(AtlasClippedSprite, "AtlasClippedSprite");
QM_COMPONENT(AtlasClippedSpriteCustom, "AtlasClippedSpriteCustom");

}  // namespace engine
