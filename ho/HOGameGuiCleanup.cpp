// The interface-overlap clean-up of HOGame: objects the player would not see or reach well leave the scene
// before the selection.
#include <algorithm>
#include <cmath>

#include "HOGame.h"
#include "HOGameActivator.h"
#include "HOVisualObject.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "launch/HOController.h"
#include "launch/UniversalController.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/OrthoCameraZoomer.h"
#include "scene/SceneLayersManager.h"
#include "scene/VXHelper.h"

namespace {

// Rectangles are given by centre and full size. Two of width 10 centred at x 0 and 8 share min(5,
// 13) - max(-5, 3) = 2; at equal y and height 10 the area is 20. Both sides must be positive,
// since two negative gaps would multiply to a false overlap.
float Overlap(const HOGame::ScreenRect& a, const HOGame::ScreenRect& b) {
    const float w = std::min(a.x + a.w / 2, b.x + b.w / 2) - std::max(a.x - a.w / 2, b.x - b.w / 2);
    const float h = std::min(a.y + a.h / 2, b.y + b.h / 2) - std::max(a.y - a.h / 2, b.y - b.h / 2);
    return w > 0 && h > 0 ? w * h : 0.f;
}

// The interface sprites' screen rectangles, split by the side of the screen's middle they sit on.
void InterfaceRects(std::vector<HOGame::ScreenRect>& upper, std::vector<HOGame::ScreenRect>& lower) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    // Without an interface layer or its camera both lists stay empty, and no object is marked for
    // overlap.
    if (!gui || !cam) return;
    auto* root = gui->gameObject()->GetComponentInChildren<engine::ui::UIRoot>();
    const auto* relativeTo = root ? root->transform() : gui->transform();
    const float retina = Platformer::CurRetinaScale();
    for (auto* sprite : gui->gameObject()->GetComponentsInChildren<engine::ui::UISprite>()) {
        // The size is measured in the interface root's units and scaled by the retina factor,
        // while the centre comes straight from the camera in screen coordinates.
        const auto b = engine::ui::uimath::CalculateRelativeWidgetBounds(relativeTo, sprite->transform());
        const auto world = sprite->transform()->position();
        const auto p = cam->WorldToScreenPoint(world);
        const HOGame::ScreenRect r{p.x, p.y, b.size().x * retina, b.size().y * retina};
        // The split is made by world height; a sprite exactly at 0 goes into neither list.
        if (world.y > 0)
            upper.push_back(r);
        else if (world.y < 0)
            lower.push_back(r);
    }
}

// Falls back from renderer to collider to a bare point. The point has no area, so the overlap test
// skips it, but its position can still be tested against the view.
engine::Bounds RendererBounds(HOVisualObject* v) {
    if (auto* r = v->gameObject()->GetComponent<engine::Renderer>()) return r->bounds();
    if (auto* c = v->gameObject()->GetComponent<engine::Collider>()) return c->bounds();
    return engine::Bounds(v->transform()->position(), {});
}

}  // namespace

void HOGame::selectIntersectionBounds(std::vector<HOBoundsInfo>& infos, const std::vector<ScreenRect>& gui,
                                      const std::vector<ScreenRect>& objectRects, float percent,
                                      std::vector<HOVisualObject*>& marked) {
    // The sums start anew for each camera position, while marked grows over all of them.
    for (auto& b : infos) b.Intersect = 0;
    for (const auto& g : gui)
        for (std::size_t i = 0; i < infos.size(); ++i) {
            const float area = objectRects[i].w * objectRects[i].h;
            // Shares of the object's own area add up over the sprites: 0.3 under one and 0.25
            // under another give 0.55, which reaches a limit of 0.5. objectRects must follow the
            // order of infos, as both are read with the same index.
            if (area > 0) infos[i].Intersect += Overlap(g, objectRects[i]) / area;
        }
    for (auto& b : infos) {
        auto* v = b.VisualObject.Get();
        // An object may fail at several camera positions but must be listed once, because each
        // entry is destroyed at the end.
        if (v && b.Intersect >= percent && std::find(marked.begin(), marked.end(), v) == marked.end())
            marked.push_back(v);
    }
}

void HOGame::CleaningObjectsWhichIntersectGUI() {
    auto* hoa = hoGameActivator.Get();
    auto* zoomer = dynamic_cast<OrthoCameraZoomer*>(CameraZoomer::Instance());
    auto* cam = zoomer ? zoomer->cachedCamera.Get() : nullptr;
    if (!hoa || !cam) return;
    std::vector<ScreenRect> upper, lower;
    InterfaceRects(upper, lower);
    std::vector<HOBoundsInfo> infos;
    // World bounds are taken once, before the camera moves; only their projection is worked out
    // again for each test.
    for (auto* v : hoa->HOVisualObjectsLive()) infos.push_back({v, RendererBounds(v), 0});
    const auto settings = HOController::Instance()->HOSettings();
    const float percent = settings ? settings->ItemIntersectGUIPercentToDestroy : 0.5f;

    auto* camT = cam->transform();
    const auto savedPos = camT->position();
    const float savedZoom = zoomer->CurrentZoom();
    std::vector<HOVisualObject*> marked;
    // Evaluated anew in each testAt call, since both the screen position and the pixel size depend
    // on where the camera stands and how far it is zoomed.
    auto objectRects = [&] {
        std::vector<ScreenRect> rects;
        for (const auto& b : infos) {
            const auto p = cam->WorldToScreenPoint(b.bounds.center);
            const auto px =
                VXHelper::returnPixelsFromUnitsInDepth(cam, engine::Vector2{b.bounds.size().x, b.bounds.size().y}, 1);
            rects.push_back({p.x, p.y, std::fabs(px.x), std::fabs(px.y)});
        }
        return rects;
    };
    auto testAt = [&](float y, const std::vector<ScreenRect>& gui) {
        camT->SetPosition({0, y, savedPos.z});
        selectIntersectionBounds(infos, gui, objectRects(), percent, marked);
    };
    const auto mode = UniversalController::Instance()->HOSceneAndGUIModifier();
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HODiffGame)) {
        // The move area follows the zoom, so UpdateMoveArea has to come after SetCurrentZoom and
        // before the height is read.
        zoomer->SetCurrentZoom(zoomer->TargetZoom());
        zoomer->UpdateMoveArea();
        const float h = zoomer->MoveArea().height / 2;
        // The lower sprites are tested with the camera at the bottom of its range and the upper
        // ones at the top, where the player cannot scroll any further to bring an object out from
        // under them. The same pair of tests is repeated at the zoom in use before.
        testAt(-h, lower);
        testAt(h, upper);
        zoomer->SetCurrentZoom(savedZoom);
        zoomer->UpdateMoveArea();
        testAt(-h, lower);
        testAt(h, upper);
    } else {
        zoomer->SetCurrentZoom(100);
        zoomer->UpdateMoveArea();
        camT->SetPosition({0, 0, savedPos.z});
        for (const auto& b : infos) {
            // The references are still alive here because nothing is destroyed before the last
            // loop. No duplicate check is needed either: marked is empty when this loop starts and
            // each object comes up once.
            auto* v = b.VisualObject.Get();
            const auto vp = cam->WorldToViewportPoint(v->transform()->position());
            // Viewport coordinates run from 0 to 1 across the view, so an object whose position
            // lies outside is marked even if no sprite covers it.
            if (vp.x < 0 || vp.y < 0 || vp.x > 1 || vp.y > 1) marked.push_back(v);
        }
        testAt(0, lower);
        testAt(0, upper);
        zoomer->SetCurrentZoom(savedZoom);
        zoomer->UpdateMoveArea();
    }
    camT->SetPosition(savedPos);

    std::string names;
    for (auto* v : marked) {
        v->transform()->SetParent(hoa->transform());
        v->ClearCollider();
        // The name has to be read before DestroyImmediate, after which the object can no longer be
        // used.
        names += v->name() + " ";
        engine::GameObject::DestroyImmediate(v->gameObject());
    }
    // The cached references now include destroyed objects; clearing makes the next call collect
    // the remaining ones.
    hoa->ClearVisualObjectsCache();
    if (!names.empty()) engine::Debug::Log("Destroy items (intersect GUI): " + names);
}
