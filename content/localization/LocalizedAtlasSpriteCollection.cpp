// The localised sprite's collection and the atlas sprites and widget atlases it makes.
#include "content/localization/LocalizedAtlasSprite.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/ui/widgets/UIAtlas.h"

using engine::AtlasSpriteCollectionData;
using engine::AtlasSystem;

std::shared_ptr<AtlasSpriteCollectionData> LocalizedAtlasSprite::SpriteCollection() {
    // Only a successful load is cached. After a failure, or after CleanUp has released the
    // collection, the next call loads again.
    if (spriteCollection) return spriteCollection;
    auto c = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(CollectionName);
    if (c && c->hasPlatformData) {
        const auto& platform = AtlasSystem::CurrentPlatform();
        // The first GUID is the fallback when no platform matches. With platforms "1x", "2x" and
        // GUIDs A, B, the platform "2x" picks B and "4x" picks A. The index test in the loop
        // covers a GUID list shorter than the platform list.
        std::string guid = c->spriteCollectionPlatformGUIDs.empty() ? "" : c->spriteCollectionPlatformGUIDs.front();
        for (std::size_t i = 0; i < c->spriteCollectionPlatforms.size(); ++i)
            if (c->spriteCollectionPlatforms[i] == platform && i < c->spriteCollectionPlatformGUIDs.size())
                guid = c->spriteCollectionPlatformGUIDs[i];
        // The stub only points to its variants, so it is replaced here and the variant is what
        // gets cached.
        c = AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>(guid);
    }
    spriteCollection = c;
    return spriteCollection;
}

engine::AtlasSprite* LocalizedAtlasSprite::AddSpriteToObject(engine::GameObject* obj) {
    auto c = SpriteCollection();
    if (!obj || !c || !c->inst() || !c->inst()->FindSprite(SpriteName)) {
        engine::Debug::LogError("Name is not exist in collection!");
        // The returned sprite may sit on another object than obj, so a non-null result does not
        // prove that obj received one.
        return Sprite.Get();
    }
    auto* sprite = obj->AddComponent<engine::AtlasSprite>();
    sprite->SetSprite(c, SpriteName);
    // Keeps just the latest sprite, while UseSprite collects all the objects, which CleanUp needs
    // to decide on the release.
    Sprite = sprite;
    UseSprite(obj);
    return sprite;
}

engine::ui::UIAtlas* LocalizedAtlasSprite::WidgetAtlas(const std::shared_ptr<AtlasSpriteCollectionData>& collection) {
    if (!collection) return nullptr;
    const std::string name = collection->assetName.empty() ? collection->spriteCollectionName : collection->assetName;
    // Atlases are shared by name, so a second call for the same collection makes no new object.
    // This lookup precedes the application test, so an existing atlas is returned even when no
    // application is current.
    if (auto* existing = engine::ui::UIAtlas::Find(name)) return existing;
    auto* app = engine::Application::Current();
    if (!app) return nullptr;
    auto* go = engine::GameObject::Create(name + " (UIAtlas)");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* atlas = go->AddComponent<engine::ui::UIAtlas>();
    atlas->SetAtlasName(name);
    atlas->collection = name;
    atlas->collectionData = collection;
    atlas->SetSprites(collection->WidgetSprites());
    atlas->textureWidth = collection->PageWidth();
    atlas->textureHeight = collection->PageHeight();
    return atlas;
}
