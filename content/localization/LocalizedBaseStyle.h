#pragma once
#include <memory>
#include <string>

#include "content/localization/LocalizedBaseFont.h"
#include "content/localization/LocalizedItem.h"

// A text style: a font id and a size; the font is resolved when the locale loads.
class LocalizedBaseStyle : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;
    using LocalizedItem::Load;

    std::string fontName;  // id of a font item
    std::shared_ptr<LocalizedBaseFont> locFont;
    int size = 0;

    bool Load(const LocalizedItemTable& storage) override;
};
