/*
 * Reads a web item's description from JSON text or from cached BSON, and refuses it as a whole
 * when any part is wrong. Both readers report through RefuseWebItem, which logs the reason and
 * returns null, so callers have only a null to check. FromJson checks each member by hand, while
 * FromBson leaves the fields to the schema in Describe and then validates the tree.
 */
#include "WebUIItemDescription.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "core/save/Serialization.h"
#include "gui/dynamic/DynamicGUIGenerator.h"

namespace {
std::shared_ptr<WebUIItemDescription> RefuseWebItem(std::string_view source, const std::string& why) {
    engine::Debug::LogError("WebUIItem: the description " + std::string(source) + " is refused: " + why);
    return nullptr;
}
}  // namespace

std::shared_ptr<WebUIItemDescription> WebUIItemDescription::FromJson(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return RefuseWebItem(source, "not valid JSON");
    if (!j.is_object()) return RefuseWebItem(source, "not a JSON object");
    // Only the interface's own records are ever made from outside text: the record itself takes no tag.
    if (j.contains("$type")) return RefuseWebItem(source, "it names a type");
    auto out = std::make_shared<WebUIItemDescription>();
    // A missing or null member is allowed and keeps its default, here an empty name; one of the
    // wrong kind refuses the whole description.
    if (const auto it = j.find("Name"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) return RefuseWebItem(source, "\"Name\" is not a text");
        out->Name = it->get<std::string>();
    }
    if (const auto it = j.find("Version"); it != j.end() && !it->is_null()) {
        // The range is checked in 64 bits before narrowing: 2147483647 is accepted, 2147483648 is
        // refused. So is 3.0, which JSON reads as a floating-point number.
        if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<long long>() > std::numeric_limits<std::int32_t>::max())
            return RefuseWebItem(source, "\"Version\" is not a 32-bit integer");
        out->Version = static_cast<std::int32_t>(it->get<long long>());
    }
    if (const auto it = j.find("GUIDescription"); it != j.end() && !it->is_null()) {
        // The tree's reader takes text, so this part of the parsed JSON is written out again for
        // it.
        out->GUIDescription = DynamicGUIGenerator::Read(it->dump(), source);
        if (!out->GUIDescription) return RefuseWebItem(source, "its object tree cannot be read");
    }
    return out;
}

std::shared_ptr<WebUIItemDescription> WebUIItemDescription::FromBson(const engine::Bytes& bytes,
                                                                     std::string_view source) {
    std::shared_ptr<WebUIItemDescription> out;
    // Errors thrown by a damaged cache file end here as null, which lets WebUIItem::InitCache fall
    // back to the downloaded description.
    try {
        out = Serialization::DeSerializeBSONFromData<WebUIItemDescription>(bytes);
    } catch (const std::exception& e) {
        return RefuseWebItem(source, e.what());
    }
    if (!out) return RefuseWebItem(source, "empty");
    // Validate gives an empty text for a valid tree and the reason otherwise. A description
    // without a tree is accepted.
    if (out->GUIDescription)
        if (auto why = out->GUIDescription->Validate(); !why.empty()) return RefuseWebItem(source, why);
    return out;
}

// These names are the same as the keys FromJson looks up, so both forms share one layout.
void WebUIItemDescription::Describe(engine::Schema<WebUIItemDescription>& s) {
    s.Field("Name", &WebUIItemDescription::Name);
    s.Field("Version", &WebUIItemDescription::Version);
    s.Field("GUIDescription", &WebUIItemDescription::GUIDescription);
}
