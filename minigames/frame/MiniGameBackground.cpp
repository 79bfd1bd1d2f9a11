/*
 * Stretches the backdrop's sprites once, at start, by a factor taken from the device's screen
 * size.
 */
#include "MiniGameBackground.h"

#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Application.h"

QM_COMPONENT(MiniGameBackground, "MiniGameBackground");

// A 1920x1080 screen with the default 1024x768 content gives 1.778 / 1.333 = 1.333, a third wider.
// Without an application or a usable height it answers 1, which changes nothing.
float MiniGameBackground::WidthFactor() const {
    auto* app = engine::Application::Current();
    if (!app || ContentSize.x <= 0.f || ContentSize.y <= 0.f || app->device().screenHeight <= 0) return 1.f;
    const float screen = static_cast<float>(app->device().screenWidth) / static_cast<float>(app->device().screenHeight);
    return screen / (ContentSize.x / ContentSize.y);
}

// Multiplies the widths in place, so a second run would stretch them again.
void MiniGameBackground::Start() {
    const float factor = WidthFactor();
    for (auto* sliced : gameObject()->GetComponentsInChildren<engine::AtlasSlicedSprite>(true))
        sliced->dimensions.x *= factor;
    for (auto* tiled : gameObject()->GetComponentsInChildren<engine::AtlasTiledSprite>(true))
        tiled->dimensions.x *= factor;
}

void MiniGameBackground::Describe(engine::Schema<MiniGameBackground>& s) {
    s.Field("ContentSize", &MiniGameBackground::ContentSize);
}
