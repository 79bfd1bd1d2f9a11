#pragma once
// Two texture layers cycling through a list of textures and scrolling, on the material of the object's
// renderer ("_MainTex1", "_MainTex2"). Layer 2 starts at the ninth texture; with fewer textures the indexes
// wrap around the list (said once in the log), with none nothing changes.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Material.h"

class Shield : public SceneBehaviourEx {
public:
    std::vector<std::string> Textures;           // texture paths
    float BlendingTime1 = 1, BlendingTime2 = 1;  // seconds per texture
    engine::Vector2 OffsetSpeed1, OffsetSpeed2;  // texture units per second

    int texIndex1 = 0, texIndex2 = 8;
    engine::Vector2 texOffset1, texOffset2;
    float currTexTime1 = 0, currTexTime2 = 0;

    static void Describe(engine::Schema<Shield>& s);

    // The material written to: the first material of the object's renderer (a private one when it has none).
    const std::shared_ptr<engine::Material>& material() const { return material_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Texture2D> TextureAt(int index);
    std::shared_ptr<engine::Material> material_;
    std::vector<std::shared_ptr<engine::Texture2D>> loaded_;
};
