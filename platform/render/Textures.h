#pragma once
// Where the renderer's pixels come from: PNG pictures of the resources by path, render textures registered
// under a name, the toolkit's decoded textures, and the sprite sheets of widget atlases and atlas sprites.
// A name that resolves to nothing is logged once and draws nothing.
//
// Sprite sheets of ours live in resources/Atlases/<name>.json beside <name>.png:
//   {"sprites": [{"name": "button", "x": 0, "y": 0, "width": 64, "height": 32,
//                 "borderLeft": 8, ..., "paddingLeft": 0, ...}]}
// The atlas toolkit takes over through SetAtlasPageSource and SetAtlasSpriteSource.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/render/RenderTexture.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UIAtlas.h"

namespace engine {
class AtlasSprite;
}

namespace engine::render {

// A decoded picture, premultiplied; its pixels are not changed once it is made.
struct TexturePixels {
    std::string name;
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    std::uint64_t id = NewStableId();
    TextureView view() const { return {pixels.data(), width, height, id}; }
};

// One sheet of named sprites.
struct SpriteSheet {
    std::string name;
    std::shared_ptr<const TexturePixels> page;
    std::vector<ui::UISpriteData> sprites;
    const ui::UISpriteData* Find(const std::string& sprite) const;
};

// What an atlas sprite shows: a rectangle of a page, and where the trimmed rectangle sits inside the
// untrimmed frame (pixels from its edges); `unitsPerPixel` sizes it in the world.
struct SpriteFrame {
    TextureView page;
    ui::UISpriteData rect;
    float unitsPerPixel = 1;
};

class Textures {
public:
    // A PNG of the resources by path without extension ("Textures/town"); null when missing or damaged
    // (logged once per path).
    static std::shared_ptr<const TexturePixels> Load(const std::string& path);
    // Render textures found by name before pictures.
    static void Register(const std::string& name, std::shared_ptr<RenderTexture> texture);
    static void Unregister(const std::string& name);
    // A registered render texture, else a picture of the resources; an invalid view when neither exists.
    static TextureView Find(const std::string& name);
    // The premultiplied copy of a toolkit texture (decoded ones only), kept while the texture lives.
    static TextureView Of(const std::shared_ptr<const ui::Texture>& texture);
    // The sheet "Atlases/<name>"; null when missing (logged once unless `quiet`).
    static const SpriteSheet* Sheet(const std::string& name, bool quiet = false);

    // The page picture of a widget atlas. Default: the page of the sheet with the atlas's name.
    using AtlasPageSource = std::function<TextureView(const ui::UIAtlas& atlas)>;
    static void SetAtlasPageSource(AtlasPageSource source);
    static TextureView AtlasPage(const ui::UIAtlas& atlas);
    // The premultiplied copy of a texture's pixels, kept while the texture lives; invalid while it has none.
    static TextureView Page(const std::shared_ptr<Texture2D>& texture);
    // The page holding one sprite: its backing collection's page when the atlas has one, else AtlasPage.
    static TextureView AtlasSpritePage(ui::UIAtlas& atlas, const std::string& sprite);
    // The current frame of an atlas sprite. Default: the sprite of the sheet named by its collection, else the
    // current definition of the sprite's atlas collection (sprites packed turned are not drawn).
    using AtlasSpriteSource = std::function<bool(const AtlasSprite& sprite, SpriteFrame& out)>;
    static void SetAtlasSpriteSource(AtlasSpriteSource source);
    static bool AtlasSpriteFrame(const AtlasSprite& sprite, SpriteFrame& out);
    // A sprite of an atlas collection by names (a widget showing a scene object's picture); false when the
    // collection or the sprite is unknown.
    static bool CollectionSpriteFrame(const std::string& collection, const std::string& sprite, SpriteFrame& out);

    // Logs "<what> not found: <name>" the first time only.
    static void ReportMissing(const std::string& what, const std::string& name);
    // Forgets cached pictures and reported names (tests, resource folder changes).
    static void Clear();
};

}  // namespace engine::render
