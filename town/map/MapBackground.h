#pragma once
// The town map's animated ground: a tiled sprite whose material blends two normal maps that take turns and
// scroll slowly. Every `BlendingTime` seconds the second map moves to the first slot and the next map of the list
// comes in; "_NormalsBlend" runs from 0 to 1 in between, and the first map's offset grows by `OffsetSpeed` per
// second. A second set of texture coordinates lets the maps run on across the tiles.
#include <memory>
#include <string>
#include <vector>

#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/base/Event.h"

class MapBackground : public engine::AtlasTiledSprite {
public:
    static inline const std::string NormalsBlend = "_NormalsBlend";
    static inline const std::string NormalMap1 = "_NormalMap1";
    static inline const std::string NormalMap2 = "_NormalMap2";
    static inline const std::string LightDir = "_LightDir";

    int mapBackgroundSpriteID = 0;  // the definition whose corners scale the second UV set
    // The normal maps used in turn, by texture name; must not be empty.
    std::vector<std::string> DistortTextures;
    float BlendingTime = 1;       // seconds from one map to the next
    engine::Vector2 OffsetSpeed;  // texture units per second
    // The material's shader ("Quillmere/NormalLitGround" lights the ground over the maps; empty: drawn plain) and
    // its light, a direction towards it (x right, y up, z out of the screen).
    std::string Shader;
    engine::Vector3 LightDirection{-0.5f, 0.5f, 0.7f};
    int dt1 = 0, dt2 = 0;        // the maps in the two slots
    float blendingCurrTime = 0;  // seconds since the last change
    engine::Vector2 texOffset;
    std::vector<engine::Vector2> uv2;

    // One frame of `deltaTime` seconds (the core's frame event calls it).
    void OnUpdate(float deltaTime);
    std::shared_ptr<engine::Material> SharedMaterial();

    static void Describe(engine::Schema<MapBackground>& s);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnMeshBuilt(Mesh& mesh) override;

private:
    void ChangeMaps();
    std::shared_ptr<engine::Texture2D> Texture(int index);

    std::vector<std::shared_ptr<engine::Texture2D>> textures_;
    engine::Connection update_{};
    bool reportedEmpty_ = false;
};
