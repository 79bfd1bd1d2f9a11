/*
 * Resolves a sprite's collection and definition by name and derives its size from them. The other
 * methods go through Collection, which caches the loaded collection and returns its variant in
 * use, so a change of the public name fields takes effect at the next call.
 */
#include "AtlasSprite.h"

#include <algorithm>

#include "AtlasSpriteMask.h"
#include "AtlasSystem.h"
#include "TextMesh.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

std::shared_ptr<AtlasSpriteCollectionData> AtlasSprite::Collection() {
    // The cache is checked against the name, so assigning another collection name drops the old
    // data.
    if (collectionData_ && collectionData_->assetName != collection) collectionData_.reset();
    if (!collectionData_ && !collection.empty())
        collectionData_ = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(collection);
    return collectionData_ ? collectionData_->inst() : nullptr;
}

bool AtlasSprite::SetSprite(std::shared_ptr<AtlasSpriteCollectionData> coll, const std::string& name) {
    auto inst = coll ? coll->inst() : nullptr;
    if (!inst || !inst->FindSprite(name)) {
        Debug::LogError("AtlasSprite " + this->name() + ": no sprite '" + name + "' in collection " +
                        (coll ? coll->spriteCollectionName : std::string("(none)")));
        return false;
    }
    collectionData_ = std::move(coll);
    // The name must follow the cached data, or the next Collection call would discard it.
    collection = collectionData_->assetName;
    spriteName = name;
    return true;
}

const AtlasSpriteDefinition* AtlasSprite::CurrentSprite() {
    auto c = Collection();
    return c ? c->FindSprite(spriteName) : nullptr;
}

Bounds AtlasSprite::GetBounds() {
    const auto* d = CurrentSprite();
    if (!d) return {};
    const float s = Collection()->AssetScale();
    return Bounds({}, Vector3{d->FrameWidth() / s * scale_.x, d->FrameHeight() / s * scale_.y, 0});
}

void AtlasSprite::FitToScreen(Vector2 area) {
    const auto* d = CurrentSprite();
    if (!d || d->FrameWidth() <= 0 || d->FrameHeight() <= 0) return;
    const float s = Collection()->AssetScale();
    // The larger ratio covers both axes: a 50x50 frame over 200x100 gives 4 and 2, so it becomes
    // 200x200.
    const float fit = std::max(area.x / (d->FrameWidth() / s), area.y / (d->FrameHeight() / s));
    scale_ = {fit, fit, scale_.z};
}

QM_COMPONENT(AtlasSprite, "AtlasSprite");
QM_COMPONENT(TextMesh, "TextMesh");
QM_COMPONENT(AtlasSpriteMask, "AtlasSpriteMask");

}  // namespace engine
