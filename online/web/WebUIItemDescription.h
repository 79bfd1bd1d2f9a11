#pragma once
// A downloaded interface piece: its name, its version (a higher one replaces the device's cached copy) and its
// object tree. JSON on the wire, BSON in the cache.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/dynamic/DynamicGUIItemDescription.h"
#include "platform/serial/Bytes.h"

class WebUIItemDescription {
public:
    std::string Name;
    std::int32_t Version = 0;
    std::shared_ptr<DynamicGUIItemDescription> GUIDescription;

    // A description from text off the network; null with a logged error naming `source` when the text is not
    // JSON, is not an object, tags any record other than the interface's own five, or holds members of the
    // wrong kind.
    static std::shared_ptr<WebUIItemDescription> FromJson(std::string_view text, std::string_view source);
    // A description from the cache's BSON; null with a logged error when it cannot be read or is not valid.
    static std::shared_ptr<WebUIItemDescription> FromBson(const engine::Bytes& bytes, std::string_view source);

    static void Describe(engine::Schema<WebUIItemDescription>& s);
};
