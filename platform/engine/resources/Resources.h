#pragma once
// Shipped resources by path without extension, and object templates read from JSON.
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/objects/GameObject.h"
#include "platform/serial/Serial.h"

namespace engine {

// A component entry {"type": ..., "enabled": ..., fields...}: the entry is kept as text and read by the
// component's description each time an object is built from it.
struct ComponentDesc {
    std::string type;
    bool enabled = true;
    serial::RawJson fields;
};

// An object tree described as data: {"name", "active", "layer", "tag", "position", "scale", "rotation",
// "components": [{"type": ..., fields...}], "children": [...]}.
struct ObjectDesc {
    std::string name = "GameObject";
    bool active = true;
    int layer = -1;  // -1: the parent's
    std::string tag = "Untagged";
    nlohmann::ordered_json position, scale, rotation;  // [x, y(, z)] or {"x", "y", "z"}; a rotation may be a number
    std::vector<serial::RawJson> componentEntries;
    std::vector<ObjectDesc> children;
    std::vector<ComponentDesc> components;  // from componentEntries, once read

    static void Describe(Schema<ObjectDesc>& s);
};

struct Template {
    std::string path;  // for messages
    ObjectDesc root;
};

class Resources {
public:
    // The file behind a resource path ("CGS/StaticWorldData" -> resources/CGS/StaticWorldData.json, .txt, .xml,
    // .bytes or no extension); nullopt when none exists.
    static std::optional<std::string> FindFile(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path);
    static bool Exists(const std::string& path) { return FindFile(path).has_value(); }
    // A template; null without a message when the resource is missing, null with a logged error naming the
    // file when it is not a valid template.
    static std::shared_ptr<const Template> LoadTemplate(const std::string& path);
    static std::shared_ptr<const Template> ParseTemplate(const std::string& text, const std::string& source);
    // Builds the template's objects under `parent` (or as a root of the active scene). The root gets the
    // "(Clone)" suffix. Null with a logged error when a component type is unknown.
    static GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
    // Reads object descriptions: one object, or a scene (a list of objects, or {"objects": [...]}). False with
    // the reason in `error` (prefixed "not valid JSON: " when the text is not JSON at all).
    static bool ReadObject(std::string_view text, ObjectDesc& out, std::string& error);
    static bool ReadScene(std::string_view text, std::vector<ObjectDesc>& out, std::string& error);
    // Builds an object tree from its description without waking it (scene loading and Instantiate use it). An
    // object without "layer" takes its parent's render layer (`parentLayer` for the root).
    static std::unique_ptr<GameObject> Build(const ObjectDesc& desc, const std::string& source, std::string& error,
                                             int parentLayer = 0);
    static void UnloadUnusedAssets();
};

}  // namespace engine
