#pragma once
#include <string>

#include "content/localization/LocalizedItem.h"

// A font item: the asset name it stands for.
class LocalizedBaseFont : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;
    std::string fontName;
};
