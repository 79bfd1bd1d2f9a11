#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/localization/FontAsset.h"
#include "content/localization/LocalizedBaseFont.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"

// A dynamic font of the locale's "Fonts" folder, loaded on first use and released when no object shows it.
class LocalizedFont : public LocalizedBaseFont {
public:
    using LocalizedBaseFont::LocalizedBaseFont;

    std::shared_ptr<const FontAsset> font;
    std::string path;  // "Localized/" + locale name + "/Fonts"
    std::vector<engine::Ref<engine::GameObject>> FontUsers;

    // Records `obj` as a user (once) and returns the font, loading it on first use; null when missing.
    std::shared_ptr<const FontAsset> UseFont(engine::GameObject* obj);
    // The cached font, else the resource path + "/" + fontName, cached; null when missing.
    std::shared_ptr<const FontAsset> LoadFont();
    void CleanUp() override;
};
