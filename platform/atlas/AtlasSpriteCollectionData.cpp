/*
 * Builds sprite collections from JSON descriptions, picks the variant for the current asset
 * platform and manages the life of its pages and materials. FromDescription checks the data, loads
 * the pages and computes texture coordinates. Later use goes through inst, which chooses and keeps
 * a variant, gives it a scale and calls Init to reload unloaded pages and bind materials.
 * Unloading drops pixels and material instances but keeps the descriptions, so the next inst call
 * can restore them. Live collections are also listed in a locked registry.
 */
#include "AtlasSpriteCollectionData.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "AtlasPage.h"
#include "AtlasSystem.h"
#include "platform/base/Log.h"
#include "platform/base/NoDestructor.h"
#include "platform/engine/scenes/Application.h"

namespace engine {
namespace {
// Collections are made on loader threads too, so the list of live ones is locked.
// Never destroyed: collections held by other statics end after it at exit.
std::mutex& LiveMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<AtlasSpriteCollectionData*>& Live() {
    static NoDestructor<std::vector<AtlasSpriteCollectionData*>> live;
    return *live;
}

// Reference counting applies only to dynamic collections while the application plays; AddRef and
// Release leave the counter alone otherwise.
bool Counted(const AtlasSpriteCollectionData& c) { return Application::isPlaying() && c.dynamicCollection; }

std::shared_ptr<Texture2D> MakePage(const AtlasPageDesc& d, const std::string& owner, std::string& error) {
    TextureFormat format;
    if (!TextureFormatFromName(d.format, format)) {
        error = "unknown texture format '" + d.format + "'";
        return nullptr;
    }
    // A page with a file may leave its size at 0, since decoding supplies it. One without a file
    // has no other source for its size.
    if (d.file.empty() && (d.width <= 0 || d.height <= 0 || d.width > 16384 || d.height > 16384)) {
        error = "a page without a file needs a size from 1 to 16384 pixels";
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>(d.file.empty() ? owner : d.file, d.width, d.height, format);
    t->resourcePath = d.file;
    return t;
}

bool LoadTexture(Texture2D& t, std::string& error) {
    if (t.isLoaded()) return true;
    // Nothing can be decoded for a page without a file, so it only gets its loaded mark. Without
    // that mark Init would try to load it on every call.
    if (t.resourcePath.empty()) {
        t.MarkLoaded();
        return true;
    }
    auto page = DecodeAtlasPage(t.resourcePath, error);
    if (!page) return false;
    // A described size of 0 accepts whatever the PNG has; a positive one must match exactly,
    // because sprite regions are pixel positions on that page.
    if ((t.width > 0 && t.width != page->width) || (t.height > 0 && t.height != page->height)) {
        error = "page " + t.resourcePath + " is " + std::to_string(page->width) + "x" + std::to_string(page->height) +
                ", the description says " + std::to_string(t.width) + "x" + std::to_string(t.height);
        return false;
    }
    t.SetPixels(page->width, page->height, std::move(page->rgba));
    return true;
}
}  // namespace

void AtlasSpriteCollectionData::Describe(Schema<AtlasSpriteCollectionData>& s) {
    s.Field("spriteCollectionGUID", &AtlasSpriteCollectionData::spriteCollectionGUID);
    s.Field("spriteCollectionName", &AtlasSpriteCollectionData::spriteCollectionName);
    s.Field("assetName", &AtlasSpriteCollectionData::assetName);
    s.Field("dynamicCollection", &AtlasSpriteCollectionData::dynamicCollection);
    s.Field("hasPlatformData", &AtlasSpriteCollectionData::hasPlatformData);
    s.Field("spriteCollectionPlatforms", &AtlasSpriteCollectionData::spriteCollectionPlatforms);
    s.Field("spriteCollectionPlatformGUIDs", &AtlasSpriteCollectionData::spriteCollectionPlatformGUIDs);
    s.Field("pages", &AtlasSpriteCollectionData::pages).Field("alphaPages", &AtlasSpriteCollectionData::alphaPages);
    s.Field("materials", &AtlasSpriteCollectionData::materials);
    s.Field("sprites", &AtlasSpriteCollectionData::spriteDefinitions);
    s.Field("clips", &AtlasSpriteCollectionData::clips);
}

AtlasSpriteCollectionData::AtlasSpriteCollectionData() {
    std::lock_guard lock(LiveMutex());
    Live().push_back(this);
}

AtlasSpriteCollectionData::~AtlasSpriteCollectionData() {
    std::lock_guard lock(LiveMutex());
    std::erase(Live(), this);
}

std::vector<std::shared_ptr<AtlasSpriteCollectionData>> AtlasSpriteCollectionData::AllInMemory() {
    std::lock_guard lock(LiveMutex());
    std::vector<std::shared_ptr<AtlasSpriteCollectionData>> out;
    for (auto* c : Live())
        if (auto sp = c->weak_from_this().lock()) out.push_back(std::move(sp));
    return out;
}

// The steps depend on each other: materials index pages, sprites index materials, clips name
// sprites, and texture coordinates need the page sizes known after loading. Any failure returns
// null with the reason in the error text.
std::shared_ptr<AtlasSpriteCollectionData> AtlasSpriteCollectionData::FromDescription(const nlohmann::json& desc,
                                                                                      std::string& error) {
    auto c = Create();
    if (!serial::ReadFields(desc, *c, &error)) return nullptr;
    // The two lists are parallel: entry i of one is the platform name for the GUID at entry i of
    // the other.
    if (c->spriteCollectionPlatforms.size() != c->spriteCollectionPlatformGUIDs.size()) {
        error =
            "spriteCollectionPlatforms and spriteCollectionPlatformGUIDs "
            "differ in length";
        return nullptr;
    }
    if (c->hasPlatformData && c->spriteCollectionPlatformGUIDs.empty()) {
        error = "a collection with platform data lists no variants";
        return nullptr;
    }
    for (auto& p : c->pages) {
        auto t = MakePage(p, c->spriteCollectionName, error);
        if (!t) return nullptr;
        c->textures.push_back(std::move(t));
    }
    for (auto& p : c->alphaPages) {
        auto t = MakePage(p, c->spriteCollectionName + " alpha", error);
        if (!t) return nullptr;
        c->texturesAlpha.push_back(std::move(t));
    }
    for (auto& m : c->materials)
        if (m.page < 0 || m.page >= static_cast<int>(c->textures.size()) || m.alphaPage < -1 ||
            m.alphaPage >= static_cast<int>(c->texturesAlpha.size())) {
            error = "material '" + m.name + "' names a page that is not there";
            return nullptr;
        }
    for (auto& d : c->spriteDefinitions) {
        if (d.material < 0 || d.material >= static_cast<int>(c->materials.size())) {
            error = "sprite '" + d.name + "' names a material that is not there";
            return nullptr;
        }
        if (d.x < 0 || d.y < 0 || d.width < 0 || d.height < 0) {
            error = "sprite '" + d.name + "' has a negative region";
            return nullptr;
        }
        // The page comes from the material, whose index was checked above, so it can index the
        // textures further down.
        d.page = c->materials[d.material].page;
    }
    for (auto& clip : c->clips) {
        // Written as a negation so that a NaN rate is refused too.
        if (!(clip.fps > 0) || clip.frames.empty()) {
            error = "clip '" + clip.name + "' has no frames or no positive rate";
            return nullptr;
        }
        clip.frameIds.clear();
        for (const auto& f : clip.frames) {
            // Names become indices here, and the animator uses them directly on spriteDefinitions.
            // Reordering or shrinking that list afterwards would break the clips.
            const int id = c->GetSpriteIdByName(f);
            if (id < 0) {
                error = "clip '" + clip.name + "' shows '" + f + "', which is no sprite of the collection";
                return nullptr;
            }
            clip.frameIds.push_back(id);
        }
    }
    if (!c->LoadPages(error)) return nullptr;
    for (auto& d : c->spriteDefinitions) {
        const auto& page = *c->textures[d.page];
        // In 64 bits: a description's corner and size may each be near the largest int.
        if (std::int64_t{d.x} + d.width > page.width || std::int64_t{d.y} + d.height > page.height) {
            error = "sprite '" + d.name + "' lies outside its page";
            return nullptr;
        }
        const float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
        // Regions count pixel rows from the top of the page while v grows upwards, hence the flip.
        // On a page 256 high, a region at y 0 with height 64 gets v0 = 0.75 and v1 = 1.
        d.u0 = d.x / w;
        d.v0 = 1 - (d.y + d.height) / h;
        d.u1 = (d.x + d.width) / w;
        d.v1 = 1 - d.y / h;
    }
    return c;
}

bool AtlasSpriteCollectionData::LoadPages(std::string& error) {
    for (auto* list : {&textures, &texturesAlpha})
        for (auto& t : *list)
            if (t && !LoadTexture(*t, error)) return false;
    return true;
}

bool AtlasSpriteCollectionData::HasLoadedTextures() const {
    for (auto* list : {&textures, &texturesAlpha})
        for (auto& t : *list)
            if (t && t->isLoaded()) return true;
    return false;
}

std::int32_t AtlasSpriteCollectionData::AddRef() {
    if (!Counted(*this)) return 1;
    return ++referenceCounter;
}

std::int32_t AtlasSpriteCollectionData::Release(bool unload) {
    // An uncounted collection reports the largest value, so a caller waiting for zero does not
    // take it for unused.
    if (!Counted(*this)) return std::numeric_limits<std::int32_t>::max();
    if (--referenceCounter > 0) return referenceCounter;
    if (unload) FullUnload();
    // Also brings the counter back from below zero when a release had no matching AddRef.
    referenceCounter = 0;
    return 0;
}

void AtlasSpriteCollectionData::UnloadTextures() {
    // The variant already chosen, never a fresh load only to unload it.
    auto& in = platformSpecificData ? *platformSpecificData : *this;
    for (auto* list : {&in.textures, &in.texturesAlpha})
        for (auto& t : *list)
            if (t) t->Unload();
    // The instances go with the pixels, so Init finds the collection unbound and makes new ones.
    in.materialInsts.clear();
    for (auto& d : in.spriteDefinitions) d.materialInst.reset();
}

// Forgets the chosen variant, so the next inst call chooses again. Material instances are cleared
// on both the variant and this collection; textures are not touched.
void AtlasSpriteCollectionData::ResetPlatformData() {
    if (platformSpecificData && platformSpecificData.get() != this) {
        platformSpecificData->materialInsts.clear();
        for (auto& d : platformSpecificData->spriteDefinitions) d.materialInst.reset();
    }
    materialInsts.clear();
    for (auto& d : spriteDefinitions) d.materialInst.reset();
    platformSpecificData.reset();
}

void AtlasSpriteCollectionData::FullUnload() {
    // Must come first: it reaches the variant's pages through platformSpecificData, which the
    // reset below drops.
    UnloadTextures();
    ResetPlatformData();
}

// The shared hook that inst uses to fetch a variant by GUID. While it is empty, AtlasSystem loads
// the variant instead.
AtlasSpriteCollectionData::VariantLoader& AtlasSpriteCollectionData::PlatformVariantLoader() {
    static VariantLoader loader;
    return loader;
}

// Returns the collection to draw from: this one without platform data, else a direct link matching
// the current platform, else one loaded by GUID. The choice is cached until ResetPlatformData, so
// a platform change alone does not alter it.
std::shared_ptr<AtlasSpriteCollectionData> AtlasSpriteCollectionData::inst() {
    if (!platformSpecificData) {
        if (!hasPlatformData) {
            // Its own variant: held without a cycle through the shared pointer.
        } else if (!directLinksToPlatformDatas.empty()) {
            const auto& cur = AtlasSystem::CurrentPlatform();
            std::shared_ptr<AtlasSpriteCollectionData> chosen;
            for (std::size_t i = 0; i < directLinksToPlatformDatas.size() && i < spriteCollectionPlatforms.size(); ++i)
                if (spriteCollectionPlatforms[i] == cur) chosen = directLinksToPlatformDatas[i];
            if (chosen) {
                // Once a variant is chosen the other links are unloaded and released, so only the
                // chosen one stays in memory through this list.
                for (auto& link : directLinksToPlatformDatas)
                    if (link && link != chosen) {
                        link->FullUnload();
                        link.reset();
                    }
                platformSpecificData = chosen;
            }
        } else if (const std::string guid = instGUID(); !guid.empty()) {
            auto& loader = PlatformVariantLoader();
            platformSpecificData =
                loader ? loader(guid) : AtlasSystem::LoadResourceByGUID<AtlasSpriteCollectionData>(guid);
            // Nothing is cached after a failed load, so the next call tries again.
            if (!platformSpecificData) return nullptr;
        }
    }
    // shared_from_this throws unless a shared_ptr owns the collection, so one must not live on the
    // stack.
    auto variant = platformSpecificData ? platformSpecificData : shared_from_this();
    if (platformSpecificData && platformSpecificData->assetScale <= 0) {
        // The variant in use is the current platform's, or the first listed when none matches.
        std::string name = spriteCollectionPlatforms.empty() ? std::string() : spriteCollectionPlatforms.front();
        for (const auto& p : spriteCollectionPlatforms)
            if (p == AtlasSystem::CurrentPlatform()) name = p;
        const auto* platform = AtlasSystem::GetAssetPlatform(name);
        // Set once, while the scale is not yet positive. Sprites divide frame pixels by it: at
        // scale 2 a frame of 100 pixels is 50 units wide. An unknown platform counts as 1.
        platformSpecificData->assetScale = platform && platform->scale > 0 ? platform->scale : 1.f;
    }
    // Runs on every call, which is how pages unloaded since the last one come back.
    variant->Init();
    return variant;
}

std::string AtlasSpriteCollectionData::instGUID() const {
    if (!hasPlatformData) return {};
    const auto& cur = AtlasSystem::CurrentPlatform();
    for (std::size_t i = 0; i < spriteCollectionPlatforms.size() && i < spriteCollectionPlatformGUIDs.size(); ++i)
        if (spriteCollectionPlatforms[i] == cur && !spriteCollectionPlatformGUIDs[i].empty())
            return spriteCollectionPlatformGUIDs[i];
    // With no entry for the current platform the first variant stands in, the same fallback that
    // inst uses when it picks the scale.
    return spriteCollectionPlatformGUIDs.empty() ? std::string() : spriteCollectionPlatformGUIDs.front();
}

std::int32_t AtlasSpriteCollectionData::GetTexturesMemory(bool force) {
    // A size of 0 means not computed yet, so a collection without textures is summed again each
    // time. Force is needed after the pages change.
    if (!force && texturesMemorySize != 0) return texturesMemorySize;
    std::int64_t sum = 0;
    for (auto* list : {&textures, &texturesAlpha})
        for (auto& t : *list)
            if (t) sum += EstimateTextureBytes(t->width, t->height, t->format);
    texturesMemorySize =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    return texturesMemorySize;
}

// Can be called repeatedly: loaded pages are skipped, and the work ends early once materials and
// sprites are bound.
void AtlasSpriteCollectionData::Init() {
    bool unloaded = false;
    for (auto* list : {&textures, &texturesAlpha})
        for (auto& t : *list) unloaded = unloaded || (t && !t->isLoaded());
    if (unloaded) {
        std::string error;
        // A failed load is only logged. Materials are still bound to the textures, and the next
        // Init tries the missing pages again.
        if (!LoadPages(error)) Debug::LogError("Sprite collection " + spriteCollectionName + ": " + error);
    }
    bool bound = materialInsts.size() == materials.size();
    // One sprite without an instance is enough to rebuild the whole set, so that sprites and
    // materials share the same instances.
    for (auto& d : spriteDefinitions) bound = bound && d.materialInst;
    if (bound) return;
    materialInsts.clear();
    for (auto& m : materials) {
        auto inst = std::make_shared<Material>();
        inst->name = m.name;
        inst->mainTexture = textures[m.page];
        if (m.alphaPage >= 0) inst->alphaTexture = texturesAlpha[m.alphaPage];
        materialInsts.push_back(std::move(inst));
    }
    for (auto& d : spriteDefinitions)
        d.materialInst = d.material < static_cast<int>(materialInsts.size()) ? materialInsts[d.material] : nullptr;
}

// A linear search in which the first of several equal names wins; -1 means none.
int AtlasSpriteCollectionData::GetSpriteIdByName(const std::string& name) const {
    for (std::size_t i = 0; i < spriteDefinitions.size(); ++i)
        if (spriteDefinitions[i].name == name) return static_cast<int>(i);
    return -1;
}

const AtlasSpriteDefinition* AtlasSpriteCollectionData::FindSprite(const std::string& name) const {
    const int id = GetSpriteIdByName(name);
    // Points into spriteDefinitions, so it dangles once that vector reallocates or the collection
    // is destroyed.
    return id < 0 ? nullptr : &spriteDefinitions[id];
}

const AtlasSpriteClip* AtlasSpriteCollectionData::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::shared_ptr<Material> AtlasSpriteCollectionData::SpriteMaterial(const std::string& spriteName) {
    // Binds this collection's own materials first, because materialInst is empty before Init. The
    // platform variant is not consulted.
    Init();
    const auto* d = FindSprite(spriteName);
    return d ? d->materialInst : nullptr;
}

std::vector<ui::UISpriteData> AtlasSpriteCollectionData::WidgetSprites() {
    std::vector<ui::UISpriteData> out;
    for (auto& d : spriteDefinitions) {
        ui::UISpriteData s;
        s.name = d.name;
        s.x = d.x;
        s.y = d.y;
        // A flipped sprite's page region has its sides swapped, so a 30x50 region becomes a 50x30
        // widget sprite.
        s.width = d.flipped ? d.height : d.width;
        s.height = d.flipped ? d.width : d.height;
        s.paddingLeft = d.trimX;
        s.paddingTop = d.trimY;
        // What the frame has left after the left trim and the sprite: 64 - 4 - 50 gives 10. The
        // floor of 0 covers a frame smaller than their sum.
        s.paddingRight = std::max(0, d.FrameWidth() - d.trimX - s.width);
        s.paddingBottom = std::max(0, d.FrameHeight() - d.trimY - s.height);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine
