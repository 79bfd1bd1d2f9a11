/*
 * Builds the dark from one hole sprite framed by four stretched dark blocks, all children of one
 * object. The light is moved by moving that parent, so the pieces keep their places around the
 * hole. Update turns the last touch into a world point on the plane of the dark and passes it to
 * LightAt; on a frame without touches the light stays where it was.
 */
#include "HONightDarkness.h"

#include "core/startup/InstancesManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Input.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

namespace {

// Far enough that the dark covers any screen however the camera pans or zooms out.
constexpr float kReach = 4000;

::SceneLayer* Layer() {
    auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
    return layers ? layers->GetSceneLayer() : nullptr;
}

// A zero size leaves the scale alone, which is how the hole is passed. A block 4000 wide gets an x
// scale of 4000 / 8 = 500.
void Piece(engine::GameObject* parent, const char* sprite, engine::Vector2 at, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(sprite, parent->transform());
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    // The dark block is 8 pixels a side; the hole is drawn at its own size.
    if (size.x > 0) go->transform()->SetLocalScale({size.x / 8, size.y / 8, 1});
    auto* s = go->AddComponent<engine::AtlasSprite>();
    s->collection = HONightDarkness::Collection;
    s->spriteName = sprite;
}

}  // namespace

HONightDarkness* HONightDarkness::Create() {
    auto* layer = Layer();
    if (!layer) return nullptr;
    auto* dark = Build();
    layer->AddNewSceneObject(dark->gameObject());  // with its pieces: they take the layer's render layer
    // Set again in world space after the object joins the layer, so the light ends at the world
    // origin wherever the layer itself stands.
    dark->LightAt({0, 0});
    return dark;
}

// With a hole of 256, h is 128. The left block is centred at x -2128 and spans -4128 to -128,
// ending where the hole begins. The side blocks are 8256 tall and cover the corners, so the upper
// and lower ones need only the hole's width. A change of HoleSize moves all four with it.
HONightDarkness* HONightDarkness::Build() {
    auto* go = engine::GameObject::Create("NightDarkness");
    const float h = HoleSize / 2;
    Piece(go, "hole", {0, 0}, {});
    Piece(go, "dark", {-h - kReach / 2, 0}, {kReach, 2 * kReach + HoleSize});
    Piece(go, "dark", {h + kReach / 2, 0}, {kReach, 2 * kReach + HoleSize});
    Piece(go, "dark", {0, h + kReach / 2}, {HoleSize, kReach});
    Piece(go, "dark", {0, -h - kReach / 2}, {HoleSize, kReach});
    auto* dark = go->AddComponent<HONightDarkness>();
    dark->LightAt({0, 0});
    return dark;
}

engine::Vector2 HONightDarkness::LitCentre() const {
    const auto p = transform()->position();
    return {p.x, p.y};
}

void HONightDarkness::Update() {
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    auto* layer = Layer();
    auto* cam = layer ? layer->GetMainCamera() : nullptr;
    if (!cam) return;
    const auto& touch = touches.back();
    // Distance along z from the camera to the dark's plane: for a camera at z -100 it is -7 + 100
    // = 93. Another depth would put the light beside the finger under a perspective camera.
    const float depth = Depth - cam->transform()->position().z;
    const auto w = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, depth});
    LightAt({w.x, w.y});
}

void HONightDarkness::LightAt(engine::Vector2 world) { transform()->SetPosition({world.x, world.y, Depth}); }
