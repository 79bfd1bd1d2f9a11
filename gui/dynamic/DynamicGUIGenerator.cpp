/*
 * Turns a tree of interface objects into JSON text and back. Serialize scans the tree under this
 * object into a description and writes it out. In the other direction Read parses the text, checks
 * its type tags, deserialises it and validates the result, and Generate then builds that onto this
 * object. A failure at any stage of Read is logged and becomes a null description, which Generate
 * passes on without building.
 */
#include "DynamicGUIGenerator.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "DynamicGUIItemComponents.h"
#include "core/save/Serialization.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace {

constexpr std::array<std::string_view, 5> kRecordTags{"DynamicUIWidget, Quillmere", "DynamicUISimpleTexture, Quillmere",
                                                      "DynamicUILabel, Quillmere", "DynamicBoxCollider, Quillmere",
                                                      "DynamicButtonAnimation, Quillmere"};

// The first "$type" anywhere in the tree that is not one of the five records; empty when there is none.
std::string ForeignTag(const nlohmann::json& j, int depth = 0) {
    // The root is depth 0, so the limit bounds the recursion on deeply nested text. The reason is
    // returned like a foreign tag and refuses the read.
    if (depth > 256) return "nesting deeper than 256";
    if (j.is_object()) {
        if (auto it = j.find("$type"); it != j.end()) {
            if (!it->is_string()) return "a \"$type\" that is not text";
            const std::string tag = it->get<std::string>();
            // The tag must match in full, including the part after the comma. For
            // {"a":[{"$type":"Foo"}]} the search goes through the object and the array and returns
            // the reason: the "$type" Foo.
            if (std::find(kRecordTags.begin(), kRecordTags.end(), tag) == kRecordTags.end())
                return "the \"$type\" " + tag;
        }
        for (const auto& [key, value] : j.items())
            if (auto why = ForeignTag(value, depth + 1); !why.empty()) return why;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (auto why = ForeignTag(value, depth + 1); !why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string DynamicGUIGenerator::Serialize() {
    auto description = std::make_shared<DynamicGUIItemDescription>();
    DynamicComponentFactory factory;
    description->Scan(gameObject(), factory);
    return Serialization::Serialize(*description);
}

std::shared_ptr<DynamicGUIItemDescription> DynamicGUIGenerator::Read(std::string_view text, std::string_view source) {
    const std::string where = "GUI description " + std::string(source);
    auto refuse = [&](const std::string& why) {
        engine::Debug::LogError("DynamicGUIGenerator: " + where + " refused: " + why);
        return std::shared_ptr<DynamicGUIItemDescription>();
    };
    // The last argument turns exceptions off, so bad text gives a discarded value instead of a
    // throw.
    const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) return refuse("not valid JSON");
    if (!tree.is_object()) return refuse("not a JSON object");
    // Must stay ahead of the deserialising below, so that text with a foreign tag is turned away
    // before any object is made from it.
    if (auto why = ForeignTag(tree); !why.empty()) return refuse("it names " + why);
    std::shared_ptr<DynamicGUIItemDescription> description;
    try {
        description = Serialization::DeSerializeFromData<DynamicGUIItemDescription>(text);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    if (!description) return refuse("empty");
    // Validate returns the reason for a refusal, or an empty string when the description is
    // acceptable.
    if (auto why = description->Validate(); !why.empty()) return refuse(why);
    return description;
}

std::shared_ptr<DynamicGUIItemDescription> DynamicGUIGenerator::Generate(std::string_view text) {
    // The object's name serves only to identify the source in the log. A refused text reaches the
    // other overload as null.
    return Generate(Read(text, gameObject() ? gameObject()->name() : std::string()));
}

std::shared_ptr<DynamicGUIItemDescription> DynamicGUIGenerator::Generate(
    std::shared_ptr<DynamicGUIItemDescription> description) {
    if (!description) return nullptr;
    // Builds onto the existing object, then returns the same description so the caller can keep
    // working with it.
    description->Create(gameObject(), nullptr, false, true, true);
    return description;
}

QM_COMPONENT(DynamicGUIGenerator, "DynamicGUIGenerator");
