#pragma once
// Shipped resources by path without extension, and object templates read from JSON.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameObject.h"

namespace engine {

// An object tree described as data: {"name", "active", "layer", "tag", "position", "scale", "rotation",
// "components": [{"type": ..., fields...}], "children": [...]}.
struct Template {
    std::string path;  // for messages
    nlohmann::json root;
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
    // Builds an object tree from JSON without waking it (scene loading and Instantiate use it). An object
    // without "layer" takes its parent's render layer (`parentLayer` for the root).
    static std::unique_ptr<GameObject> Build(const nlohmann::json& desc, const std::string& source, std::string& error,
                                             int parentLayer = 0);
    static void UnloadUnusedAssets();
};

}  // namespace engine
