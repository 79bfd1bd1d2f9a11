#pragma once
// Captures the interface piece under its object as a JSON description and builds one from such text. Text
// read from outside may tag records only as the five component records; anything else fails the whole read.
#include <memory>
#include <string>
#include <string_view>

#include "DynamicGUIItemDescription.h"
#include "core/scripts/SceneBehaviourEx.h"

class DynamicGUIGenerator : public SceneBehaviourEx {
public:
    // The JSON text of the tree under this object.
    virtual std::string Serialize();
    // Reads and builds a description; null (logged, nothing built) when the text is not a valid one.
    virtual std::shared_ptr<DynamicGUIItemDescription> Generate(std::string_view text);
    // Builds onto this object; null in, null out.
    virtual std::shared_ptr<DynamicGUIItemDescription> Generate(std::shared_ptr<DynamicGUIItemDescription> description);

    // A description from JSON text; null with a logged error naming `source` and why: not JSON, a "$type"
    // other than the five records, members of the wrong kind, or an enumeration value out of range.
    static std::shared_ptr<DynamicGUIItemDescription> Read(std::string_view text, std::string_view source);
};
