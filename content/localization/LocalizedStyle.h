/*
 * Adds weight and slant to the base style, and views the inherited font as a dynamic one.
 */
#pragma once
#include <memory>

#include "content/localization/FontAsset.h"
#include "content/localization/LocalizedBaseStyle.h"
#include "content/localization/LocalizedFont.h"

// A style of a dynamic font.
class LocalizedStyle : public LocalizedBaseStyle {
public:
    using LocalizedBaseStyle::LocalizedBaseStyle;
    using LocalizedItem::Load;

    bool bold = false;
    bool italic = false;
    FontStyle fontStyle = FontStyle::Normal;

    static FontStyle ToFontStyle(bool bold, bool italic) {
        // The pair is tested first, since a test for bold alone would also match it: true, true
        // gives BoldAndItalic, and false, true gives Italic.
        return bold && italic ? FontStyle::BoldAndItalic : bold ? FontStyle::Bold : italic ? FontStyle::Italic : FontStyle::Normal;
    }
    // The resolved font when it is a dynamic font.
    std::shared_ptr<LocalizedFont> LocFont() const { return std::dynamic_pointer_cast<LocalizedFont>(locFont); }

    bool Load(const LocalizedItemTable& storage) override;
};
