/*
 * Resolves names and texture objects into views of premultiplied pixels, loading from the resource
 * folder on first request and answering from a shared store afterwards. Failed lookups of pictures
 * and sheets are stored too, as null, so the disk is not tried again until Clear. Widget atlases
 * and atlas sprites go first to a source set by the host, then to a sheet or to the atlas
 * collection behind them. Views point into pixels kept elsewhere, so they last only as long as the
 * cached copy or render texture. No lock guards the store, so calls must not overlap between
 * threads.
 */
#include "platform/render/Textures.h"

#include "platform/render/Mipmaps.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace engine::render {
namespace {

struct Store {
    std::map<std::string, std::shared_ptr<const TexturePixels>> pictures;  // null: known to be missing
    std::map<std::string, std::shared_ptr<RenderTexture>> registered;
    std::map<std::string, std::unique_ptr<SpriteSheet>> sheets;  // null: known to be missing
    // Keyed by address, which a new texture may reuse after the old one is freed; the weak pointer
    // beside the pixels tells the two apart.
    std::map<const ui::Texture*, std::pair<std::weak_ptr<const ui::Texture>, TexturePixels>> decoded;
    std::set<std::string> reported;
    Textures::AtlasPageSource pageSource;
    Textures::AtlasSpriteSource spriteSource;
};

Store& store() {
    static Store s;
    return s;
}

// Absent keys leave the field as it was, so `s` must come in fresh. A value that is present must
// be a whole number from 0 to kMaxPngSide: 8 passes, while 8.0, "8" and -1 fail the entry.
bool ReadSprite(const nlohmann::json& j, ui::UISpriteData& s) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return false;
    s.name = j["name"].get<std::string>();
    struct Slot {
        const char* key;
        int* value;
    } slots[] = {{"x", &s.x},
                 {"y", &s.y},
                 {"width", &s.width},
                 {"height", &s.height},
                 {"borderLeft", &s.borderLeft},
                 {"borderRight", &s.borderRight},
                 {"borderTop", &s.borderTop},
                 {"borderBottom", &s.borderBottom},
                 {"paddingLeft", &s.paddingLeft},
                 {"paddingRight", &s.paddingRight},
                 {"paddingTop", &s.paddingTop},
                 {"paddingBottom", &s.paddingBottom}};
    for (auto& slot : slots) {
        auto it = j.find(slot.key);
        if (it == j.end()) continue;
        // The range is checked on the wide value before the narrowing to int.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > image::kMaxPngSide)
            return false;
        *slot.value = it->get<int>();
    }
    return true;
}

// A single bad entry rejects the whole sheet. A missing page picture does not: the sheet is still
// returned with a null `page`, which callers have to test.
std::unique_ptr<SpriteSheet> LoadSheet(const std::string& name) {
    const std::string path = Paths::ResourcesPath() + "/Atlases/" + name + ".json";
    const auto text = files::ReadAll(path);
    if (!text) return nullptr;
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->name = name;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is no object
    // and so ends in the same error as a wrong layout.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Debug::LogError("Sprite sheet is damaged: " + path);
        return nullptr;
    }
    for (const auto& e : j["sprites"]) {
        ui::UISpriteData s;
        if (!ReadSprite(e, s)) {
            Debug::LogError("Sprite sheet has a bad sprite entry: " + path);
            return nullptr;
        }
        sheet->sprites.push_back(std::move(s));
    }
    sheet->page = Textures::Load("Atlases/" + name);
    return sheet;
}

// The premultiplied copy of an atlas page, kept while the page lives.
TextureView PageView(const std::shared_ptr<Texture2D>& page) {
    static std::map<const Texture2D*, std::pair<std::weak_ptr<Texture2D>, TexturePixels>> pages;
    // Expired entries go before the lookup, so pixels of dead pages are freed whenever any page is
    // asked for.
    std::erase_if(pages, [](const auto& e) { return e.second.first.expired(); });
    if (!page || page->pixels().size() != std::size_t(page->width) * std::size_t(page->height) * 4) return {};
    auto& entry = pages[page.get()];
    // A new entry holds an empty weak pointer, which differs from `page`, so the first request
    // also lands here. Rebuilding gives the copy a new id.
    if (entry.first.lock() != page || entry.second.width != page->width) {
        const image::Image straight{page->width, page->height, page->pixels()};
        entry = {page, TexturePixels{page->name, page->width, page->height, PremultiplyImage(straight)}};
    }
    return entry.second.view();
}

// Fills `out` from a packed definition. `out.page` is already overwritten when an invalid page
// makes it return false, so callers must not use `out` then.
bool DefinitionFrame(const AtlasSpriteCollectionData* collection, const AtlasSpriteDefinition* d,
                     const std::string& collectionName, SpriteFrame& out) {
    if (!d || !collection || d->page < 0 || std::size_t(d->page) >= collection->textures.size()) return false;
    if (d->flipped) {
        Textures::ReportMissing("Unturned sprite", collectionName + "/" + d->name + " (packed turned, not drawn)");
        return false;
    }
    out.page = PageView(collection->textures[std::size_t(d->page)]);
    if (!out.page.valid()) return false;
    out.rect = {d->name, d->x, d->y, d->width, d->height};
    out.rect.paddingLeft = d->trimX;
    out.rect.paddingTop = d->trimY;
    // What remains of the untrimmed frame: a frame 64 wide with trimX 5 and width 50 leaves 64 - 5
    // - 50 = 9 on the right. The clamp keeps a region that reaches past its frame from giving a
    // negative padding.
    out.rect.paddingRight = std::max(0, d->FrameWidth() - d->trimX - d->width);
    out.rect.paddingBottom = std::max(0, d->FrameHeight() - d->trimY - d->height);
    // An asset scale of 20 pixels a unit gives 0.05 units a pixel.
    out.unitsPerPixel = 1.f / collection->AssetScale();
    return true;
}

bool CollectionFrame(AtlasSprite& sprite, SpriteFrame& out) {
    const AtlasSpriteDefinition* d = sprite.CurrentSprite();
    const auto collection = d ? sprite.Collection() : nullptr;
    return DefinitionFrame(collection.get(), d, sprite.collection, out);
}

}  // namespace

const ui::UISpriteData* SpriteSheet::Find(const std::string& sprite) const {
    for (const auto& s : sprites)
        if (s.name == sprite) return &s;
    return nullptr;
}

// Callers share ownership, so a picture they hold outlives Clear.
std::shared_ptr<const TexturePixels> Textures::Load(const std::string& path) {
    Store& s = store();
    if (auto it = s.pictures.find(path); it != s.pictures.end()) return it->second;
    std::string error;
    std::shared_ptr<const TexturePixels> result;
    if (auto image = image::LoadPng(Paths::ResourcesPath() + "/" + path + ".png", &error)) {
        auto pixels = std::make_shared<TexturePixels>();
        pixels->name = path;
        pixels->width = image->width;
        pixels->height = image->height;
        pixels->pixels = PremultiplyImage(*image);
        result = std::move(pixels);
    } else {
        ReportMissing("Texture", path + " (" + error + ")");
    }
    // Stored on failure as well; the null is what stops a second attempt.
    s.pictures[path] = result;
    return result;
}

void Textures::Register(const std::string& name, std::shared_ptr<RenderTexture> texture) {
    store().registered[name] = std::move(texture);
}

void Textures::Unregister(const std::string& name) { store().registered.erase(name); }

// A name registered with a null texture falls through to the picture of that name. An empty name
// returns early and is not reported.
TextureView Textures::Find(const std::string& name) {
    if (name.empty()) return {};
    Store& s = store();
    if (auto it = s.registered.find(name); it != s.registered.end() && it->second) return it->second->view();
    const auto picture = Load(name);
    return picture ? picture->view() : TextureView{};
}

// Only textures with exactly four bytes a pixel are taken: 2 by 2 needs 16. Map nodes do not move,
// so a returned view survives the decoding of other textures.
TextureView Textures::Of(const std::shared_ptr<const ui::Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() != std::size_t(texture->width) * std::size_t(texture->height) * 4)
        return {};
    Store& s = store();
    std::erase_if(s.decoded, [](const auto& e) { return e.second.first.expired(); });
    auto& entry = s.decoded[texture.get()];
    if (entry.first.lock() != texture || entry.second.width != texture->width) {
        image::Image view{texture->width, texture->height, texture->rgba};
        entry = {texture, TexturePixels{texture->name, texture->width, texture->height, PremultiplyImage(view)}};
    }
    return entry.second.view();
}

const SpriteSheet* Textures::Sheet(const std::string& name, bool quiet) {
    Store& s = store();
    auto it = s.sheets.find(name);
    if (it == s.sheets.end()) it = s.sheets.emplace(name, LoadSheet(name)).first;
    // Reported on the lookup rather than the load, so a quiet first request does not swallow the
    // message of a later loud one.
    if (!it->second && !quiet) ReportMissing("Sprite sheet", "Atlases/" + name);
    return it->second.get();
}

void Textures::SetAtlasPageSource(AtlasPageSource source) { store().pageSource = std::move(source); }

TextureView Textures::AtlasPage(const ui::UIAtlas& atlas) {
    if (store().pageSource) return store().pageSource(atlas);
    const SpriteSheet* sheet = Sheet(atlas.atlasName());
    return sheet && sheet->page ? sheet->page->view() : TextureView{};
}

TextureView Textures::Page(const std::shared_ptr<Texture2D>& texture) { return PageView(texture); }

// A host page source wins even when the atlas has a collection, because AtlasPage asks it first.
TextureView Textures::AtlasSpritePage(ui::UIAtlas& atlas, const std::string& sprite) {
    if (store().pageSource || atlas.collection.empty()) return AtlasPage(atlas);
    const auto material = atlas.GetSpriteMaterial(sprite);
    if (material && material->mainTexture) return PageView(material->mainTexture);
    ReportMissing("Page of sprite", atlas.collection + "/" + sprite);
    return {};
}

void Textures::SetAtlasSpriteSource(AtlasSpriteSource source) { store().spriteSource = std::move(source); }

bool Textures::AtlasSpriteFrame(const AtlasSprite& sprite, SpriteFrame& out) {
    if (store().spriteSource) return store().spriteSource(sprite, out);
    // Quiet, since having no sheet is normal here: the collection is tried next. Once a sheet
    // exists it is final, and a sprite it lacks is not looked up in the collection.
    const SpriteSheet* sheet = Sheet(sprite.collection, true);
    if (!sheet) return CollectionFrame(const_cast<AtlasSprite&>(sprite), out);
    if (!sheet->page) return false;
    const ui::UISpriteData* rect = sheet->Find(sprite.spriteName);
    if (!rect) {
        ReportMissing("Sprite", sprite.collection + "/" + sprite.spriteName);
        return false;
    }
    // unitsPerPixel is left out and so returns to its default of 1, whatever `out` held before.
    out = {sheet->page->view(), *rect};
    return true;
}

// Goes straight to the atlas collection, passing over both sheets and the host's sprite source. An
// unknown sprite reaches DefinitionFrame as a null definition and fails there.
bool Textures::CollectionSpriteFrame(const std::string& collection, const std::string& sprite, SpriteFrame& out) {
    if (collection.empty() || !AtlasSystem::FindEntry(collection)) return false;
    const auto data = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(collection);
    const auto inst = data ? data->inst() : nullptr;
    return inst && DefinitionFrame(inst.get(), inst->FindSprite(sprite), collection, out);
}

void Textures::ReportMissing(const std::string& what, const std::string& name) {
    if (store().reported.insert(what + ":" + name).second) Debug::LogError(what + " not found: " + name);
}

// Pointers from Sheet and views into the cached pixels end here unless the caller holds the
// picture itself. Registered render textures, both sources and the copies made by PageView stay.
void Textures::Clear() {
    Store& s = store();
    s.pictures.clear();
    s.sheets.clear();
    s.decoded.clear();
    s.reported.clear();
    ClearMipLevels();
}

}  // namespace engine::render
