#pragma once
#include <memory>
#include <string>

#include "content/localization/FontAsset.h"
#include "content/localization/LocalizedBaseFont.h"

// One size of a bitmap font family of the sprite-atlas toolkit.
class LocalizedAtlasFont : public LocalizedBaseFont {
public:
    using LocalizedBaseFont::LocalizedBaseFont;

    int size = 0;
    std::string path;  // "Localized/" + locale name + "/" + font name + "/" + size

    // The asset for the current retina type, else the "1x" one; null when neither ships. Not cached.
    std::shared_ptr<const AtlasFontData> LoadFont() const;
};
