/*
 * Reads, writes and looks up atlases and their sprite lists. A static registration gives the
 * component registry the functions that make, configure and write an atlas. Awake and OnDestroy
 * keep a shared list of atlases that Find searches by name, while materials come from a collection
 * resolved on first use, with the atlas's own material as the fallback.
 */
#include "UIAtlas.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>

namespace engine::ui {
namespace {
// Never destroyed, so an atlas torn down late during program exit can still take itself off the
// list.
std::vector<Ref<UIAtlas>>& Atlases() {
    static NoDestructor<std::vector<Ref<UIAtlas>>> atlases;
    return *atlases;
}

// Only the name is required; a key that is absent leaves the field at its default. On failure err
// names the sprite and the key, and s may be partly filled, so the caller must drop it.
bool ReadSprite(const nlohmann::json& j, UISpriteData& s, std::string& err) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        err = "every sprite needs a name";
        return false;
    }
    s.name = j["name"].get<std::string>();
    struct Slot {
        const char* key;
        int* value;
    } slots[] = {{"x", &s.x}, {"y", &s.y}, {"width", &s.width}, {"height", &s.height},
                 {"borderLeft", &s.borderLeft}, {"borderRight", &s.borderRight}, {"borderTop", &s.borderTop},
                 {"borderBottom", &s.borderBottom}, {"paddingLeft", &s.paddingLeft}, {"paddingRight", &s.paddingRight},
                 {"paddingTop", &s.paddingTop}, {"paddingBottom", &s.paddingBottom}};
    for (auto& slot : slots) {
        auto it = j.find(slot.key);
        if (it == j.end()) continue;
        // The range 0 to 1048576 is checked on the wide type, before the value is narrowed to int.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1 << 20) {
            err = "sprite '" + s.name + "': '" + slot.key + "' must be a whole number of pixels";
            return false;
        }
        *slot.value = it->get<int>();
    }
    return true;
}

// The keys must match the slots in ReadSprite, or a written atlas would lose those values when
// read back.
nlohmann::json WriteSprite(const UISpriteData& s) {
    return {{"name", s.name}, {"x", s.x}, {"y", s.y}, {"width", s.width}, {"height", s.height},
            {"borderLeft", s.borderLeft}, {"borderRight", s.borderRight}, {"borderTop", s.borderTop},
            {"borderBottom", s.borderBottom}, {"paddingLeft", s.paddingLeft}, {"paddingRight", s.paddingRight},
            {"paddingTop", s.paddingTop}, {"paddingBottom", s.paddingBottom}};
}
}  // namespace

// The sprite list is not a plain field, so the atlas registers with its own reader and writer.
struct UIAtlasFieldAccess {
    static nlohmann::json Write(const UIAtlas& a) {
        nlohmann::json j = WriteFields(a);
        nlohmann::json list = nlohmann::json::array();
        for (auto& s : a.sprites_) list.push_back(WriteSprite(s));
        j["sprites"] = std::move(list);
        return j;
    }
};

namespace {
// The constructor of the static object below does the registering, during static initialisation.
struct AtlasRegistration {
    AtlasRegistration() {
        ComponentType type;
        type.name = "UIAtlas";
        type.make = [] { return std::unique_ptr<Component>(std::make_unique<UIAtlas>()); };
        type.configure = [](Component& c, std::string_view text, std::string& err) {
            nlohmann::json j;
            return engine::detail::EntryTree(text, j, err) && static_cast<UIAtlas&>(c).Configure(j, err);
        };
        type.write = [](const Component& c) { return UIAtlasFieldAccess::Write(static_cast<const UIAtlas&>(c)); };
        ComponentRegistry::Register(std::move(type));
    }
} const g_atlasRegistration;
}  // namespace

// The new sprites are gathered in a local list and swapped in only when every one has been read,
// so a bad entry leaves the old sprites in place. The plain fields have already been changed by
// then. Without a "sprites" key the present list stays.
bool UIAtlas::Configure(const nlohmann::json& j, std::string& err) {
    if (!ReadFields(*this, j, err)) return false;
    auto it = j.find("sprites");
    if (it == j.end()) return true;
    if (!it->is_array()) {
        err = "field 'sprites' must be a list";
        return false;
    }
    std::vector<UISpriteData> list;
    for (auto& e : *it) {
        UISpriteData s;
        if (!ReadSprite(e, s, err)) return false;
        list.push_back(std::move(s));
    }
    sprites_ = std::move(list);
    return true;
}

// Returns the one shared slot by reference, so that a resolver can be assigned to it. While it is
// empty, collection names are not looked up.
UIAtlas::CollectionResolver& UIAtlas::ResolveCollection() {
    static CollectionResolver resolver;
    return resolver;
}

std::shared_ptr<UIAtlasCollection> UIAtlas::CollectionInst() {
    // A found collection is kept in collectionData, so the resolver runs once for it; a null
    // result is not remembered and the next call asks again.
    if (!collectionData && !collection.empty() && ResolveCollection()) collectionData = ResolveCollection()(collection);
    return collectionData ? collectionData->InstCollection() : nullptr;
}

std::shared_ptr<Material> UIAtlas::GetSpriteMaterial(const std::string& spriteName) {
    if (auto inst = CollectionInst())
        if (auto m = inst->SpriteMaterial(spriteName)) return m;
    return material;
}

const std::string& UIAtlas::atlasName() const { return atlasName_.empty() ? name() : atlasName_; }

// The pointer refers into sprites_ and is good only until Configure replaces the list. With
// duplicate names the first sprite wins.
const UISpriteData* UIAtlas::GetSprite(const std::string& n) const {
    for (auto& s : sprites_)
        if (s.name == n) return &s;
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> out;
    for (auto& s : sprites_) out.push_back(s.name);
    return out;
}

UIAtlas* UIAtlas::Find(const std::string& n) {
    auto& list = Atlases();
    // References to atlases that are gone test false and are dropped first, so the loop below can
    // dereference each entry. Among equal names the atlas that woke first is found.
    std::erase_if(list, [](const Ref<UIAtlas>& r) { return !r; });
    for (auto& r : list)
        if (r->atlasName() == n) return r.Get();
    return nullptr;
}

void UIAtlas::Awake() { Atlases().push_back(this); }

void UIAtlas::OnDestroy() {
    std::erase_if(Atlases(), [this](const Ref<UIAtlas>& r) { return !r || r.Get() == this; });
}

}  // namespace engine::ui
