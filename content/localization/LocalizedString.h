#pragma once
#include <memory>
#include <string>

#include "content/localization/LocalizedBaseStyle.h"
#include "content/localization/LocalizedItem.h"

// A text, or a reference to another string whose text is shown instead, with an optional style.
class LocalizedString : public LocalizedItem {
public:
    using LocalizedItem::LocalizedItem;
    using LocalizedItem::Load;

    std::string _referenceId;
    std::string styleID;
    std::shared_ptr<LocalizedBaseStyle> style;
    std::string _text;
    // Resolved at load. Weak: a platform variant may refer to the very string it is a variant of.
    std::weak_ptr<LocalizedString> referencedString;

    // The referenced string's text when it has no reference of its own, else the own text.
    const std::string& text() const;
    void SetText(std::string value) { _text = std::move(value); }
    const std::string& referenceId() const { return _referenceId; }
    // Clearing the reference also clears the own text and the resolved string.
    void SetReferenceId(std::string value);
    std::shared_ptr<LocalizedString> ReferencedString() const { return referencedString.lock(); }
    bool IsEmpty() const { return _text.empty() && _referenceId.empty(); }

    bool Load(const LocalizedItemTable& storage) override;
};
