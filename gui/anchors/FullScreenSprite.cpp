/*
 * Fits the sprite to the zoomer's content area, at once if the zoomer is ready and otherwise on
 * its completion event. Start chooses between the two, and the handler unsubscribes before calling
 * Fit, so it acts on the event once. Fit converts the area to world units, scales the sprite and
 * passes the change on to the child sprites.
 */
#include "FullScreenSprite.h"

#include "gui/widgets/GuiSceneHooks.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"

void FullScreenSprite::Start() {
    // An uninstalled hook gives no facts, and the sprite then waits for the event.
    const auto facts = GuiSceneHooks::zoomer ? GuiSceneHooks::zoomer() : std::nullopt;
    if (facts && facts->initialized) {
        Fit();
        return;
    }
    GuiSceneHooks::OnZoomInitializationComplete.Add(this, &FullScreenSprite::OnZoomInitializationComplete);
    subscribed_ = true;
}

void FullScreenSprite::OnDestroyed() {
    // Needed when the object goes before the zoomer is ready, or the event would keep a handler to
    // a destroyed object.
    if (subscribed_)
        GuiSceneHooks::OnZoomInitializationComplete.Remove(this, &FullScreenSprite::OnZoomInitializationComplete);
    subscribed_ = false;
    SceneBehaviourEx::OnDestroyed();
}

void FullScreenSprite::OnZoomInitializationComplete(bool) {
    GuiSceneHooks::OnZoomInitializationComplete.Remove(this, &FullScreenSprite::OnZoomInitializationComplete);
    subscribed_ = false;
    Fit();
}

void FullScreenSprite::Fit() {
    auto* sprite = GetComponent<engine::AtlasSprite>();
    const auto facts = GuiSceneHooks::zoomer ? GuiSceneHooks::zoomer() : std::nullopt;
    if (!sprite || !facts) return;
    // Screen pixels to world units through the zoomer's camera.
    const engine::Camera* cam = facts->camera ? facts->camera : engine::Camera::main();
    auto* app = engine::Application::Current();
    const float screenH = app ? static_cast<float>(app->device().screenHeight) : 0.f;
    // World units per screen pixel: an orthographic size of 5 on a 1000 pixel high screen gives
    // 0.01, so 2000 pixels become 20 units. Without a usable orthographic camera or screen height
    // the factor is 1.
    const float u = cam && cam->orthographic() && screenH > 0 ? 2.f * cam->orthographicSize() / screenH : 1.f;

    const engine::Vector3 before = sprite->scale();
    sprite->FitToScreen({facts->contentArea.width * u, facts->contentArea.height * u});
    // If either axis would fall below 1, both return to 1: {0.8, 1.2} becomes {1, 1, 1}.
    if (sprite->scale().x < 1 || sprite->scale().y < 1) sprite->SetScale({1, 1, 1});
    // Leaves the sprite's own scale as the one that sets its size here.
    transform()->SetLocalScale({1, 1, 1});
    const engine::Vector3 after = sprite->scale();
    // A zero earlier scale would make the divisions below meaningless.
    if (!UpdateChildren || before.x == 0 || before.y == 0) return;
    // Ratios to the earlier scale: going from 1 to 1.5 gives 1.5. A later Fit that changes nothing
    // gives 1 and leaves the children as they are.
    const float fx = after.x / before.x, fy = after.y / before.y;
    for (auto* child : gameObject()->GetComponentsInChildren<engine::AtlasSprite>()) {
        // The search can return this sprite too, which has already been scaled.
        if (child == sprite) continue;
        const engine::Vector3 s = child->scale();
        child->SetScale({s.x * fx, s.y * fy, s.z});
        const engine::Vector3 p = child->transform()->localPosition();
        // Positions grow with the sizes, so the layout keeps its proportions: at a factor of 1.5,
        // x 100 becomes 150.
        child->transform()->SetLocalPosition({p.x * fx, p.y * fy, p.z});
    }
}

QM_COMPONENT(FullScreenSprite, "FullScreenSprite");

void FullScreenSprite::Describe(engine::Schema<FullScreenSprite>& s) {
    s.Field("UpdateChildren", &FullScreenSprite::UpdateChildren);
}
