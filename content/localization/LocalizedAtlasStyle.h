#pragma once
#include <memory>
#include <string>

#include "platform/engine/objects/GameObject.h"

#include "content/localization/LocalizedAtlasFont.h"
#include "content/localization/LocalizedBaseStyle.h"

// A style of a bitmap font: its font id names one size of an atlas font family.
class LocalizedAtlasStyle : public LocalizedBaseStyle {
public:
    using LocalizedBaseStyle::LocalizedBaseStyle;
    using LocalizedItem::Load;

    // The resolved font when it is an atlas font.
    std::shared_ptr<LocalizedAtlasFont> LocFont() const { return std::dynamic_pointer_cast<LocalizedAtlasFont>(locFont); }

    bool Load(const LocalizedItemTable& storage) override;

    // A new object named `name` (or `name` + 0, 1, ... when taken) showing `text` in this style's atlas font;
    // null when the font is not an atlas font or does not load.
    engine::GameObject* InstanciateFont(const std::string& name, const std::string& text = "Template");
};
