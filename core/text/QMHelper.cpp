/*
 * Decides whether a point can be seen by projecting world points to screen pixels and requiring
 * both the camera's rectangle and the screen without its margin to contain them.
 */
#include "core/text/QMHelper.h"

#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"

bool QMHelper::IsScreenPointInVisibleArea(engine::Vector2 screenPoint, const engine::Rect& cameraPixelRect,
                                          float screenWidth, float screenHeight, engine::Vector2 guiBarrier) {
    // A barrier of {0, 110} on a 1080-pixel-high screen gives y from 110 to 1080; {10, 110} gives
    // 100 to 1060.
    const engine::Rect visible(0, guiBarrier.y - guiBarrier.x, screenWidth, screenHeight - guiBarrier.y - guiBarrier.x);
    return cameraPixelRect.Contains(screenPoint) && visible.Contains(screenPoint);
}

bool QMHelper::IsWorldPointInVisibleArea(const engine::Camera* cam, engine::Vector3 worldPosition,
                                         engine::Vector2 guiBarrier) {
    auto* app = engine::Application::Current();
    if (!cam || !app) return false;
    const engine::Vector3 sp = cam->WorldToScreenPoint(worldPosition);
    return IsScreenPointInVisibleArea({sp.x, sp.y}, cam->pixelRect(), static_cast<float>(app->device().screenWidth),
                                      static_cast<float>(app->device().screenHeight), guiBarrier);
}
