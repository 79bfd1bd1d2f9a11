// The item kinds of the localisation tables: resolution against the locale's tables and asset release.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>

#include "content/localization/LocalizedAtlasFont.h"
#include "content/localization/LocalizedAtlasSprite.h"
#include "content/localization/LocalizedAtlasStyle.h"
#include "content/localization/LocalizedFont.h"
#include "content/localization/LocalizedItemTable.h"
#include "content/localization/LocalizedString.h"
#include "content/localization/LocalizedStyle.h"
#include "core/startup/Platformer.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/Glyphs.h"

namespace {
// The file of an asset resource: the engine's resource kinds first, then the font file kinds it does not list.
std::optional<std::string> FindAsset(const std::string& resource, std::initializer_list<const char*> extensions) {
    if (auto file = engine::Resources::FindFile(resource)) return file;
    // Names with ".." are refused so that the paths built below stay inside the resources folder.
    if (resource.empty() || resource.find("..") != std::string::npos) return std::nullopt;
    for (const char* ext : extensions) {
        std::error_code ec;
        const std::string file = engine::Paths::ResourcesPath() + "/" + resource + ext;
        // The error_code overload does not throw; a path that cannot be examined counts as not
        // found and the next extension is tried.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

// Drops users that were destroyed; true when none is left.
bool PruneUsers(std::vector<engine::Ref<engine::GameObject>>& users) {
    std::erase_if(users, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    return users.empty();
}

void AddUser(std::vector<engine::Ref<engine::GameObject>>& users, engine::GameObject* obj) {
    if (!obj) return;
    for (auto& r : users)
        if (r == obj) return;
    users.emplace_back(obj);
}
}  // namespace

// ---- LocalizedItem ----

bool LocalizedItem::Load(const LocalizedItemTable& storage, const LocalizedItemTable* sharedStorage) {
    for (auto& [platform, variant] : platformItems)
        if (variant && variant.get() != this) variant->Load(storage, sharedStorage);
    bool resolved = Load(storage);
    // The second pass calls the same Load again, so overrides must keep what the first pass
    // resolved. A string may thus find its reference in the locale's table and its style in the
    // shared one.
    if (!resolved && sharedStorage) resolved = Load(*sharedStorage);
    return resolved;
}

std::vector<std::string> LocalizedItem::Platforms() const {
    std::vector<std::string> out;
    out.reserve(platformItems.size());
    for (auto& [platform, variant] : platformItems) out.push_back(platform);
    return out;
}

std::shared_ptr<LocalizedItem> LocalizedItem::operator[](const std::string& platform) const {
    auto it = platformItems.find(platform);
    return it == platformItems.end() ? nullptr : it->second;
}

void LocalizedItem::SetPlatformItem(const std::string& platform, std::shared_ptr<LocalizedItem> item) {
    platformItems[platform] = std::move(item);
}

std::shared_ptr<LocalizedItem> LocalizedItem::Instance() {
    if (!platformItems.empty()) {
        auto it = platformItems.find(Platformer::CurBuildPlatform());
        // A variant stored as null is treated like a missing one, so the result is never null.
        if (it != platformItems.end() && it->second) return it->second;
    }
    return shared_from_this();
}

// ---- LocalizedString ----

const std::string& LocalizedString::text() const {
    // The target is checked again on each call because SetReferenceId may have turned it into a
    // reference after Load. If it is gone or is now a reference itself, the string shows its own
    // text.
    if (auto target = referencedString.lock(); target && target->_referenceId.empty()) return target->_text;
    return _text;
}

void LocalizedString::SetReferenceId(std::string value) {
    // Setting the same id again changes nothing, which keeps a target that is already resolved.
    if (value == _referenceId) return;
    if (value.empty()) {
        _text.clear();
        referencedString.reset();
    }
    _referenceId = std::move(value);
}

bool LocalizedString::Load(const LocalizedItemTable& storage) {
    // A live target from an earlier pass is kept, so the shared table does not override a
    // reference the locale's own table has satisfied.
    const bool hadTarget = !referencedString.expired();
    bool refResolved = _referenceId.empty() || hadTarget;
    if (!_referenceId.empty() && !hadTarget) {
        if (auto target = storage.FindAs<LocalizedString>(_referenceId)) {
            if (!target->_referenceId.empty()) {
                // References are one level deep: a chain (or a loop) shows the string's own, empty text.
                engine::Debug::LogWarning("Recursive referencing: " + ID + " -> " + _referenceId);
                // With the id cleared the string counts as resolved, so the shared table is not
                // searched and the warning is not repeated on a later Load.
                _referenceId.clear();
            } else {
                referencedString = target;
            }
            refResolved = true;
        }
    }
    bool styleResolved = styleID.empty() || style;
    if (!styleID.empty() && !style) {
        if (auto found = storage.FindAs<LocalizedBaseStyle>(styleID)) {
            // Keeps the style variant of the current build platform, chosen once here and not at
            // each use.
            style = std::dynamic_pointer_cast<LocalizedBaseStyle>(found->Instance());
            styleResolved = style != nullptr;
        }
    }
    return refResolved && styleResolved;
}

// ---- Styles ----

bool LocalizedBaseStyle::Load(const LocalizedItemTable& storage) {
    // An id missing from this table leaves locFont as an earlier pass set it. An id that is found
    // replaces it, with null when the item is not a font.
    if (auto found = storage.Find(fontName)) locFont = std::dynamic_pointer_cast<LocalizedBaseFont>(found);
    return locFont != nullptr;
}

bool LocalizedStyle::Load(const LocalizedItemTable& storage) {
    // The base result is ignored because it accepts any kind of font; the line below asks for the
    // kind this style can use.
    LocalizedBaseStyle::Load(storage);
    return LocFont() != nullptr;
}

bool LocalizedAtlasStyle::Load(const LocalizedItemTable& storage) {
    // A style whose id leads to a font of another kind stays unresolved here, so
    // LocalizedItem::Load goes on to try the shared table.
    LocalizedBaseStyle::Load(storage);
    return LocFont() != nullptr;
}

// ---- Fonts ----

std::shared_ptr<const FontAsset> LocalizedFont::UseFont(engine::GameObject* obj) {
    // A null obj is not recorded but still loads the font, which the next CleanUp then releases if
    // there are no other users.
    AddUser(FontUsers, obj);
    return LoadFont();
}

std::shared_ptr<const FontAsset> LocalizedFont::LoadFont() {
    // A missing font is not remembered, so each call searches again and finds a font that was
    // registered in the meantime.
    if (font) return font;
    const std::string resource = path + "/" + fontName;
    engine::render::GlyphAtlas& glyphs = engine::render::GlyphAtlas::Shared();
    if (auto file = FindAsset(resource, {".ttf", ".otf", ".ttc"})) {
        glyphs.Register(fontName, *file);  // an unreadable file is logged there and draws with the default font
        font = std::make_shared<const FontAsset>(FontAsset{fontName, resource, *file});
    } else if (glyphs.Resolves(fontName)) {
        // A font the system has installed under that family name.
        font = std::make_shared<const FontAsset>(FontAsset{fontName, resource, glyphs.Face(fontName)->file()});
    } else {
        // Labels without a font of their own show the default one.
        static std::set<std::string> reported;
        // insert reports true just the first time, which limits the message to one per resource
        // although the search is repeated.
        if (reported.insert(resource).second)
            engine::Debug::LogError("Font not found: " + resource + " (.ttf, .otf, .ttc) nor an installed font " +
                                    fontName + "; the default font " + glyphs.fontFile() + " stands in");
    }
    return font;
}

void LocalizedFont::CleanUp() {
    // This drops the item's own share only; a caller that still holds the returned pointer keeps
    // the font asset alive.
    if (PruneUsers(FontUsers)) font.reset();
}

std::shared_ptr<const AtlasFontData> LocalizedAtlasFont::LoadFont() const {
    // For "Foo" in size 40 with path "Localized/en/Foo/40" and retina type "2x", the first try is
    // "Localized/en/Foo/40@2x/Foo40@2x" and the second "Localized/en/Foo/40/Foo40".
    const std::string sized = fontName + std::to_string(size);
    const std::string& retina = Platformer::CurRetinaType();
    if (retina != "1x") {
        const std::string resource = path + "@" + retina + "/" + sized + "@" + retina;
        if (auto file = FindAsset(resource, {".fnt"}))
            return std::make_shared<const AtlasFontData>(AtlasFontData{fontName, size, retina, resource, *file});
    }
    const std::string resource = path + "/" + sized;
    // The data is marked "1x" even when a higher type was asked for, so it states the scale of the
    // file found and not that of the device.
    if (auto file = FindAsset(resource, {".fnt"}))
        return std::make_shared<const AtlasFontData>(AtlasFontData{fontName, size, "1x", resource, *file});
    return nullptr;
}

// ---- Sprites ----

void LocalizedAtlasSprite::UseSprite(engine::GameObject* obj) { AddUser(Sprites, obj); }

void LocalizedAtlasSprite::SwitchCollectionAndSprite(engine::AtlasSprite* sprite) {
    if (!sprite) return;
    if (auto c = SpriteCollection())
        sprite->SetSprite(c, SpriteName);
    else {
        // Without a loaded collection only the two names are set on the sprite, so it still
        // records what it should show.
        sprite->collection = CollectionName;
        sprite->spriteName = SpriteName;
    }
    // The object is recorded in both cases, so CleanUp does not release the collection while this
    // object lives.
    UseSprite(sprite->gameObject());
}

void LocalizedAtlasSprite::CleanUp() {
    // Destroyed objects are removed first so that the test below counts live ones only. After a
    // release, SpriteCollection() loads the collection again on its next call.
    PruneUsers(Sprites);
    // Its lifetime belongs to the atlas manager once nothing shows it.
    if (Sprites.empty()) spriteCollection.reset();
}
