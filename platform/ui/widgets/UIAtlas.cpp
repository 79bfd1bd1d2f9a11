/*
 * Reads and checks sprite entries, finds awake atlases by name and picks the material for a
 * sprite. Awake enters an atlas in a shared list and OnDestroy takes it out, so Find sees only
 * atlases between those two calls. A backing collection is looked up by name on first need and
 * kept; its material is preferred, with the atlas's own as the fallback.
 */
#include "platform/ui/widgets/UIAtlas.h"
#include "platform/base/NoDestructor.h"

#include <algorithm>

namespace engine::ui {
namespace {
std::vector<Ref<UIAtlas>>& Atlases() {
    static NoDestructor<std::vector<Ref<UIAtlas>>> atlases;
    return *atlases;
}

}  // namespace

void UISpriteData::Describe(Schema<UISpriteData>& s) {
    s.Field("name", &UISpriteData::name)
        .Field("x", &UISpriteData::x)
        .Field("y", &UISpriteData::y)
        .Field("width", &UISpriteData::width)
        .Field("height", &UISpriteData::height)
        .Field("borderLeft", &UISpriteData::borderLeft)
        .Field("borderRight", &UISpriteData::borderRight)
        .Field("borderTop", &UISpriteData::borderTop)
        .Field("borderBottom", &UISpriteData::borderBottom)
        .Field("paddingLeft", &UISpriteData::paddingLeft)
        .Field("paddingRight", &UISpriteData::paddingRight)
        .Field("paddingTop", &UISpriteData::paddingTop)
        .Field("paddingBottom", &UISpriteData::paddingBottom)
        .AfterRead([](UISpriteData& d) {
            // Checks entries read through the schema only; SetSprites and AddSprite take theirs
            // unchecked.
            if (d.name.empty()) throw serial::SerialError("every sprite needs a name");
            const std::pair<const char*, int> sizes[] = {{"x", d.x},
                                                         {"y", d.y},
                                                         {"width", d.width},
                                                         {"height", d.height},
                                                         {"borderLeft", d.borderLeft},
                                                         {"borderRight", d.borderRight},
                                                         {"borderTop", d.borderTop},
                                                         {"borderBottom", d.borderBottom},
                                                         {"paddingLeft", d.paddingLeft},
                                                         {"paddingRight", d.paddingRight},
                                                         {"paddingTop", d.paddingTop},
                                                         {"paddingBottom", d.paddingBottom}};
            // The shift binds before the comparison, so 1048576 passes while -1 and 1048577 throw,
            // naming the sprite and the key.
            for (const auto& [key, value] : sizes)
                if (value < 0 || value > 1 << 20)
                    throw serial::SerialError("sprite '" + d.name + "': '" + key +
                                              "' must be a whole number of pixels");
        });
}

QM_COMPONENT(UIAtlas, "UIAtlas");

// Returns a reference so that the resolver can be assigned through it; a static local exists by
// the first call, even during static initialisation.
UIAtlas::CollectionResolver& UIAtlas::ResolveCollection() {
    static CollectionResolver resolver;
    return resolver;
}

std::shared_ptr<UIAtlasCollection> UIAtlas::CollectionInst() {
    // A failed lookup leaves collectionData null, so the next call tries again. Once it is set,
    // changing `collection` has no effect.
    if (!collectionData && !collection.empty() && ResolveCollection()) collectionData = ResolveCollection()(collection);
    return collectionData ? collectionData->InstCollection() : nullptr;
}

std::shared_ptr<Material> UIAtlas::GetSpriteMaterial(const std::string& spriteName) {
    // Falls through to the atlas's own material both when there is no variant and when the variant
    // lacks the sprite.
    if (auto inst = CollectionInst())
        if (auto m = inst->SpriteMaterial(spriteName)) return m;
    return material;
}

const std::string& UIAtlas::atlasName() const { return atlasName_.empty() ? name() : atlasName_; }

// The first of several equal names wins. The pointer goes into sprites_, so SetSprites or
// AddSprite can leave it dangling.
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
    // Must come before the search, which dereferences each entry.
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
