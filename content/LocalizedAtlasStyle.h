#pragma once
#include <memory>

#include "LocalizedAtlasFont.h"
#include "LocalizedBaseStyle.h"

// A style of a bitmap font: its font id names one size of an atlas font family.
class LocalizedAtlasStyle : public LocalizedBaseStyle {
public:
    using LocalizedBaseStyle::LocalizedBaseStyle;
    using LocalizedItem::Load;

    // The resolved font when it is an atlas font.
    std::shared_ptr<LocalizedAtlasFont> LocFont() const { return std::dynamic_pointer_cast<LocalizedAtlasFont>(locFont); }

    bool Load(const LocalizedItemTable& storage) override;
};
