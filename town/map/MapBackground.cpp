/*
 * Drives the ground material from the core's frame event, which Start subscribes to and OnDestroy
 * leaves. OnUpdate keeps the clock; when it passes BlendingTime, ChangeMaps moves the two slot
 * indices on and puts their textures into the material. SharedMaterial makes that material on
 * first need, while the second UV set is filled apart from this loop, when the mesh is built.
 */
#include "town/map/MapBackground.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

void MapBackground::Start() {
    AtlasTiledSprite::Start();
    SharedMaterial();
    update_ = InstancesManager::OnUpdate.Add([this] { OnUpdate(engine::Time::deltaTime()); });
}

void MapBackground::OnDestroy() {
    // The handler captures this object, so it has to be removed before the object goes.
    if (update_) InstancesManager::OnUpdate.Remove(update_);
    update_ = {};
    AtlasTiledSprite::OnDestroy();
}

std::shared_ptr<engine::Material> MapBackground::SharedMaterial() {
    auto* renderer = Renderer();
    // A material the renderer already has is returned as it is; Shader and LightDirection go only
    // into one made here.
    if (!renderer->sharedMaterial) {
        renderer->sharedMaterial = std::make_shared<engine::Material>();
        if (!Shader.empty()) renderer->sharedMaterial->shader = Shader;
        renderer->sharedMaterial->SetVector(LightDir, LightDirection);
    }
    return renderer->sharedMaterial;
}

std::shared_ptr<engine::Texture2D> MapBackground::Texture(int index) {
    // The maps are named in the template; the handles are made once and shared by the material.
    if (textures_.size() != DistortTextures.size()) {
        textures_.clear();
        for (const auto& name : DistortTextures) {
            auto t = std::make_shared<engine::Texture2D>(name, 0, 0, engine::TextureFormat::RGBA32);
            t->resourcePath = name;
            textures_.push_back(std::move(t));
        }
    }
    return textures_[static_cast<std::size_t>(index)];
}

void MapBackground::ChangeMaps() {
    const int n = static_cast<int>(DistortTextures.size());
    if (n == 0) {
        if (!reportedEmpty_)
            engine::Debug::LogError("MapBackground " + name() + ": no distort textures; the maps stay");
        reportedEmpty_ = true;
        return;
    }
    // With three maps the slots (dt1, dt2) go from 0, 0 to 0, 1, then 1, 2, then 2, 0. dt1 must
    // take the old dt2 before that moves on.
    dt1 = dt2 % n;
    dt2 = (dt2 + 1) % n;
    const auto material = SharedMaterial();
    material->SetTexture(NormalMap1, Texture(dt1));
    material->SetTexture(NormalMap2, Texture(dt2));
}

void MapBackground::OnUpdate(float deltaTime) {
    // Zero or less stops blending and scrolling, and keeps zero out of the division below.
    if (BlendingTime <= 0) return;
    blendingCurrTime += deltaTime;
    if (blendingCurrTime > BlendingTime) {
        // Subtracting keeps the overshoot, so the rhythm does not drift: at 1.02 s with a
        // BlendingTime of 1 the next blend starts at 0.02.
        blendingCurrTime -= BlendingTime;
        ChangeMaps();
    }
    texOffset = texOffset + OffsetSpeed * deltaTime;
    const auto material = SharedMaterial();
    material->SetFloat(NormalsBlend, blendingCurrTime / BlendingTime);
    material->SetTextureOffset(NormalMap1, texOffset);
}

void MapBackground::OnMeshBuilt(Mesh& mesh) {
    uv2.assign(mesh.uv.size(), {});
    const auto c = Collection();
    const auto& defs = c ? c->spriteDefinitions : std::vector<engine::AtlasSpriteDefinition>{};
    // Without a collection the list is empty, so any id returns here and c is not dereferenced
    // further down.
    if (mapBackgroundSpriteID < 0 || static_cast<std::size_t>(mapBackgroundSpriteID) >= defs.size()) {
        engine::Debug::LogError("MapBackground " + name() + ": no sprite definition " +
                                std::to_string(mapBackgroundSpriteID) + "; the second UV set is zero");
        mesh.uv2 = uv2;
        return;
    }
    const auto& d = defs[static_cast<std::size_t>(mapBackgroundSpriteID)];
    // The definition's first and fourth corners: its frame centred on the origin, in units.
    const float s = c->AssetScale();
    const engine::Vector2 p0{-d.FrameWidth() / s / 2, -d.FrameHeight() / s / 2}, p3{-p0.x, -p0.y};
    // A frame 2 units wide with u from 0 to 0.5 gives kx = 0.5 / 2 = 0.25; a vertex at x = 3 is 4
    // units from the left edge at -1 and gets 1. A frame without width or height gets the factor
    // 0.
    const float kx = p3.x != p0.x ? (d.u1 - d.u0) / (p3.x - p0.x) : 0;
    const float ky = p3.y != p0.y ? (d.v1 - d.v0) / (p3.y - p0.y) : 0;
    for (std::size_t i = 0; i < mesh.vertices.size() && i < uv2.size(); ++i)
        uv2[i] = {kx * (mesh.vertices[i].x - p0.x), ky * (mesh.vertices[i].y - p0.y)};
    mesh.uv2 = uv2;
}

QM_COMPONENT(MapBackground, "MapBackground");

void MapBackground::Describe(engine::Schema<MapBackground>& s) {
    s.Base<engine::AtlasTiledSprite>()
        .Field("mapBackgroundSpriteID", &MapBackground::mapBackgroundSpriteID)
        .Field("DistortTextures", &MapBackground::DistortTextures)
        .Field("BlendingTime", &MapBackground::BlendingTime)
        .Field("OffsetSpeed", &MapBackground::OffsetSpeed)
        .Field("Shader", &MapBackground::Shader)
        .Field("LightDirection", &MapBackground::LightDirection);
}
