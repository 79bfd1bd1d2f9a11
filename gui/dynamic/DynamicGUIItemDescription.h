#pragma once
// One node of a data-driven interface piece: an object's name, placement, recorded components and children.
// Scan reads it from a live object tree, Create builds the tree again; the JSON form carries only the
// written members.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DynamicComponentFactory.h"
#include "DynamicGUIItemComponent.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/serial/MathTypes.h"

namespace engine {
class GameObject;
}

// A rotation written as its four quaternion components.
struct DynamicRotation {
    float x = 0, y = 0, z = 0, w = 1;
    // The scene turns about z only.
    static DynamicRotation FromZ(float degrees);
    float ZDegrees() const;
    static void Describe(engine::Schema<DynamicRotation>& s);
};

class DynamicGUIItemDescription {
public:
    std::string name;
    engine::Vector3 localPosition;
    engine::Vector3 localScale{1, 1, 1};
    DynamicRotation rotation;  // world rotation
    std::vector<std::shared_ptr<DynamicGUIItemComponent>> components;
    std::vector<std::shared_ptr<DynamicGUIItemDescription>> childs;

    engine::Ref<engine::GameObject> GeneratedObj;  // the object of the last Create

    // Fills this node (and new child nodes) from the object tree under `root`.
    void Scan(engine::GameObject* root, DynamicComponentFactory& factory);
    // Builds the node under `parent` (onto `parent` itself for the root) and returns its object.
    engine::GameObject* Create(engine::GameObject* parent, const std::function<void()>& onReady, bool useCache,
                               bool asyncDownload, bool isRoot);
    // Every record of the node and its descendants.
    bool IsCacheAvailable() const;
    bool IsReady() const;
    // Drops every record's OnReady listeners down the tree.
    void Dispose();
    // Empty when every record down the tree holds usable values; else the first reason.
    std::string Validate() const;

    const std::string& LocationPath() const { return locationPath; }
    const std::string& CachePath() const { return cachePath; }
    // Both setters spread the value to the node's records and down the tree.
    void SetLocationPath(const std::string& value);
    void SetCachePath(const std::string& value);

    static void Describe(engine::Schema<DynamicGUIItemDescription>& s);

private:
    std::string locationPath, cachePath;
};
