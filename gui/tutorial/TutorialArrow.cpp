/*
 * Runs the pointing windows from static calls: a show request looks for a live window on the same
 * target, and otherwise creates one through the starter, which fills in target and settings, then
 * calls Setup, registers the window and shows it. Setup removes the parts the settings do not need
 * and clears their references, so later steps find null and skip them. Placement is measured
 * afresh from the target on each call, through the scene hook, a box collider or a widget. The
 * static list of windows links the calls to the instances; closing and destruction both take
 * entries out of it.
 */
#include "TutorialArrow.h"

#include <algorithm>
#include <cmath>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UIAtlas.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(TutorialArrowWindow, "TutorialArrowWindow");

float HoleUnit(const engine::ui::UISprite& hole) {
    const auto* data = hole.GetAtlasSprite();
    const auto* atlas = hole.atlas();
    if (data && atlas && data->width > 0) return atlas->pixelSize * static_cast<float>(data->width);
    return static_cast<float>(hole.width());
}

namespace {
constexpr float kArrowFadeSeconds = 0.5f;
constexpr float kBlockerReach = 8192.f;  // interface pixels each blocking panel reaches beyond the open area

}  // namespace

// A HoleClearSpan outside the range above 0 up to 1 counts as 1, the full sprite. A 200-pixel
// sprite with span 0.5 gives 100.
float TutorialArrowWindow::HoleClearUnit() const {
    const auto* hole = Hole.Get(this);
    const float span = HoleClearSpan > 0 && HoleClearSpan <= 1 ? HoleClearSpan : 1.f;
    return hole ? HoleUnit(*hole) * span : 0.f;
}

// Scale at which the hole's clear centre spans `pixels`; 0 when its size is not known.
float TutorialArrowWindow::HoleScaleFor(float pixels) const {
    // The test keeps a missing hole or a zero-width sprite from causing a division by zero.
    const float unit = HoleClearUnit();
    return unit > 0 ? pixels / unit : 0.f;
}

// The hole's alpha is read here, before OnClick sets it to 0, because that template value is what
// the darkness later fades up to. ShowTime set here drives the panel's fades and the hole's.
void TutorialArrowWindow::Init() {
    QMViewController::Init();
    OpenSoundGroup.clear();
    OpenSound.clear();
    CloseSoundGroup.clear();
    CloseSound.clear();
    ShowTime = 0.25f;
    if (auto* hole = Hole.Get(this)) holeAlpha_ = hole->alpha();
    open_ = this;
}

// Needs Target and Arrow filled in first, since each branch depends on them. It destroys template
// parts for good, so a window cannot be turned back to other settings by a second call.
void TutorialArrowWindow::Setup() {
    if (Arrow.direction == Direction::Invisible) {
        // The reference is cleared right after the object is destroyed, so ApplyArrow and both
        // animations see no arrow and leave it alone.
        if (auto* arrow = ArrowPicture.Get(this)) engine::GameObject::DestroyImmediate(arrow->gameObject());
        ArrowPicture.Set(nullptr);
    }
    if (Arrow.nonBlocking) {
        // Nothing blocks: the open area, its collider and the panels around it go.
        if (auto* blocked = BlockedWidget.Get(this)) engine::GameObject::DestroyImmediate(blocked->gameObject());
        BlockedWidget.Set(nullptr);
        BoxCollider.Set(nullptr);
        EventListener.Set(nullptr);
        BlockedWidgetAnchors.clear();
    } else {
        engine::GameObject* target = Target.Get();
        TutorialArrow::ScenePlacement placement;
        // The hook's answer decides who hears the tap. With no hook installed, or a refusal from
        // it, the target is treated as part of the interface and the collider over it is removed.
        const bool onScene =
            target && TutorialArrow::placeSceneTarget && TutorialArrow::placeSceneTarget(target, placement);
        if (onScene) {
            if (auto* listener = EventListener.Get(this)) listener->onClick.Add(this, &TutorialArrowWindow::Click);
            gameObject()->SetName(target->name() + "ArrowWindow");
        } else {
            // A widget under the open area takes the tap itself.
            if (auto* box = BoxCollider.Get(this)) engine::GameObject::DestroyImmediate(box);
            if (auto* listener = EventListener.Get(this)) engine::GameObject::DestroyImmediate(listener);
            BoxCollider.Set(nullptr);
            EventListener.Set(nullptr);
        }
        // Each panel's handler holds a weak reference to the window, so a tap that arrives after
        // the window is gone does nothing.
        for (auto& panel : BlockedWidgetAnchors)
            if (auto* w = panel.Get(this))
                engine::ui::UIEventListener::Get(w->gameObject())
                    ->onClick.Add([self = engine::Ref(this)](engine::GameObject*) {
                        if (auto* window = self.Get()) window->OnClick();
                    });
        // Sizing and placing are separate steps, each measuring the target itself. The second also
        // gives the hole its fitted scale, which OnClick reads later as the end of its animation.
        ApplyBlockedColliders();
        ApplyBlockedPosition();
    }
    // The arrow starts transparent in either case. When AnimatedShow is on, the fade is left to
    // ShowAnimation, so that two fades do not run on the same widget.
    if (auto* arrow = ArrowPicture.Get(this)) {
        arrow->SetAlpha(0.f);
        ApplyArrow();
        // An animated window fades its arrow in with its show.
        if (!AnimatedShow) engine::TweenEngine::alphaWidget(arrow, 1.f, kArrowFadeSeconds);
    }
    // Hidden until the first tap beside the target. Its inactive state is also how OnClick knows
    // that the darkness has not been shown yet.
    if (auto* hole = Hole.Get(this)) hole->gameObject()->SetActive(false);
}

// The completion callback holds a weak reference, so a window destroyed in the middle of its fade
// is not called back.
void TutorialArrowWindow::ShowAnimation() {
    engine::Ref<ViewController> self(this);
    const auto shown = [self] {
        if (auto* w = self.Get()) w->OnShown();
    };
    if (CachedPanel())
        AnimateAlpha(0.01f, 1.f, shown);
    else
        shown();  // nothing to fade: shown at once rather than never
    if (auto* arrow = ArrowPicture.Get(this)) engine::TweenEngine::alphaWidget(arrow, 1.f, kArrowFadeSeconds);
}

// As with showing, a window without a panel reports its end at once; otherwise OnHidden would not
// be reached from here and the closing would stay unfinished.
void TutorialArrowWindow::HideAnimation() {
    engine::Ref<ViewController> self(this);
    const auto hidden = [self] {
        if (auto* w = self.Get()) w->OnHidden();
    };
    if (auto* arrow = ArrowPicture.Get(this)) engine::TweenEngine::alphaWidget(arrow, 0.01f, ShowTime);
    if (CachedPanel())
        AnimateAlpha(1.f, 0.01f, hidden);
    else
        hidden();
}

// The scene hook is asked first, then the box collider, then the widget, so a target with both a
// collider and a widget is measured by its collider. The size keeps its fractions here; callers
// cut them off where they need whole pixels.
engine::Vector2 TutorialArrowWindow::TargetSize() const {
    auto* target = Target.Get();
    if (!target) {
        engine::Debug::LogError(gameObject()->name() + ": ArrowProxy.gobject is null");
        return {0, 0};
    }
    TutorialArrow::ScenePlacement placement;
    if (TutorialArrow::placeSceneTarget && TutorialArrow::placeSceneTarget(target, placement))
        return placement.sizeInPixels;
    if (auto* box = target->GetComponent<engine::BoxCollider>()) return {box->size().x, box->size().y};
    if (auto* widget = target->GetComponent<engine::ui::UIWidget>())
        return {static_cast<float>(widget->width()), static_cast<float>(widget->height())};
    return {0, 0};
}

// The same order of sources as in TargetSize, so size and centre describe the same shape. Without
// a collider the transform's own position stands for the centre. A missing target yields the world
// origin in local units.
engine::Vector3 TutorialArrowWindow::TargetPosition() const {
    auto* target = Target.Get();
    engine::Vector3 world{0, 0, 0};
    TutorialArrow::ScenePlacement placement;
    if (!target) {
    } else if (TutorialArrow::placeSceneTarget && TutorialArrow::placeSceneTarget(target, placement)) {
        world = placement.worldPosition;
    } else if (auto* box = target->GetComponent<engine::BoxCollider>()) {
        world = target->transform()->TransformPoint(box->center());
    } else {
        world = target->transform()->position();
    }
    auto local = transform()->InverseTransformPoint(world);
    // Depth is dropped so that whatever is placed here stays in the window's own plane, whatever
    // the target's depth.
    local.z = 0;
    return local;
}

// A non-blocking window has no open area, so this returns at once for it.
void TutorialArrowWindow::ApplyBlockedColliders() {
    auto* blocked = BlockedWidget.Get(this);
    if (!blocked) return;
    const auto size = TargetSize();
    // The widget and its collider are both cut to whole pixels, 120.7 becoming 120, so the panels
    // computed below meet the area's edges exactly.
    blocked->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    if (auto* box = BoxCollider.Get(this)) box->SetSize({std::trunc(size.x), std::trunc(size.y), 0});
    // The panels, in the order left, right, bottom, top, are children of the open area and reach far beyond
    // the screen from its sides.
    const float w = std::trunc(size.x), h = std::trunc(size.y), far = kBlockerReach;
    // With an area 100 by 60, the left panel's centre is at -(100 + 8192) / 2 = -4146. Half its
    // width is 4096, so its right edge falls at -50, the area's left side.
    const engine::Vector3 centres[] = {
        {-(w + far) / 2, 0, 0}, {(w + far) / 2, 0, 0}, {0, -(h + far) / 2, 0}, {0, (h + far) / 2, 0}};
    // The side panels are taller by the reach at both ends and so cover the corners; the bottom
    // and top ones need only the area's width.
    const engine::Vector2 sizes[] = {{far, h + 2 * far}, {far, h + 2 * far}, {w, far}, {w, far}};
    // The list's order decides which panel gets which side. A template with fewer panels is
    // accepted, and entries after the fourth are not touched.
    for (std::size_t i = 0; i < BlockedWidgetAnchors.size() && i < 4; ++i) {
        auto* panel = BlockedWidgetAnchors[i].Get(this);
        if (!panel) continue;
        panel->transform()->SetLocalPosition(centres[i]);
        panel->SetDimensions(static_cast<int>(sizes[i].x), static_cast<int>(sizes[i].y));
        // The collider is sized along with the widget because it is what stops the taps.
        if (auto* box = panel->gameObject()->GetComponent<engine::BoxCollider>())
            box->SetSize({sizes[i].x, sizes[i].y, 0});
    }
}

// The panels need no move of their own, since they are children of the open area. The hole is
// placed separately and also works when there is no blocker.
void TutorialArrowWindow::ApplyBlockedPosition() {
    auto* blocked = BlockedWidget.Get(this);
    const auto at = TargetPosition();
    if (blocked) blocked->transform()->SetLocalPosition(at);
    auto* hole = Hole.Get(this);
    if (!hole) return;
    hole->transform()->SetLocalPosition(at);
    const auto size = TargetSize();
    // The larger side is used so the round or square centre covers the whole target. For a 150 by
    // 80 target, a clear unit of 100 and a factor of 1.4, the scale is 1.5 * 1.4 = 2.1.
    const float scale = HoleScaleFor(std::max(std::trunc(size.x), std::trunc(size.y))) * Arrow.holeSizeCoeff;
    hole->transform()->SetLocalScale({scale, scale, 1});
}

float TutorialArrow::Rotation(TypeOfDirection d) {
    switch (d) {
        case TypeOfDirection::ToLeft:
            return 180.f;
        case TypeOfDirection::ToBottom:
            return -90.f;
        case TypeOfDirection::ToTop:
            return 90.f;
        default:
            return 0.f;
    }
}

// For ToLeft with an arrow 81 wide and a half size of 50, the integer division gives 40 and the
// offset is x = 90. The width is used for the vertical directions too, because the picture is
// turned by 90 degrees there and its length runs along y.
engine::Vector2 TutorialArrow::Offset(TypeOfDirection d, int arrowWidth, engine::Vector2 halfSize) {
    const float h = static_cast<float>(arrowWidth / 2);
    switch (d) {
        case TypeOfDirection::ToLeft:
            return {halfSize.x + h, 0};
        case TypeOfDirection::ToRight:
            return {-(h + halfSize.x), 0};
        case TypeOfDirection::ToBottom:
            return {0, halfSize.y + h};
        case TypeOfDirection::ToTop:
            return {0, -(h + halfSize.y)};
        default:
            return {0, 0};
    }
}

// Can be called again after the target moves: position, rotation and scale are all set afresh, so
// a swing in progress leaves no trace in the new start point.
void TutorialArrowWindow::ApplyArrow() {
    auto* picture = ArrowPicture.Get(this);
    const auto d = Arrow.direction;
    if (!picture || d == Direction::Invisible) return;
    auto* arrow = picture->transform();
    const auto size = TargetSize();
    const auto offset = TutorialArrow::Offset(d, picture->width(), {size.x / 2, size.y / 2});
    const auto at = TargetPosition();
    const engine::Vector3 from{at.x + offset.x, at.y + offset.y, 0};
    arrow->SetLocalEulerAngles({0, 0, TutorialArrow::Rotation(d)});
    arrow->SetLocalPosition(from);
    arrow->SetLocalScale({1, 1, 1});
    // Bobbing away from the target and back, without end.
    const float away = Arrow.tweenDistanceInPix;
    // The swing starts at the resting place and goes outwards, so the arrow does not cross into
    // the target. For ToLeft resting at x = 90 with a distance of 50, it moves between 90 and 140.
    engine::Vector3 to = from;
    switch (d) {
        case Direction::ToLeft:
            to.x += away;
            break;
        case Direction::ToRight:
            to.x -= away;
            break;
        case Direction::ToBottom:
            to.y += away;
            break;
        // ToTop comes here; Invisible has already returned above.
        default:
            to.y -= away;
            break;
    }
    // The earlier swing has to stop first, as it loops without end and would pull the same object
    // towards its old place. -1 means none was started.
    if (bobTween_ >= 0) engine::TweenEngine::cancel(bobTween_);
    bobTween_ = engine::TweenEngine::moveLocal(picture->gameObject(), to, Arrow.tweenTime)
                    .setEase(engine::EaseType::easeInOutSine)
                    .setLoopPingPong()
                    .uniqueId();
}

void TutorialArrowWindow::Click(engine::GameObject*) {
    if (auto* target = Target.Get(); target && TutorialArrow::tapSceneTarget) TutorialArrow::tapSceneTarget(target);
}

// Later taps find the hole active and return, so the darkness closes in once per window.
void TutorialArrowWindow::OnClick() {
    auto* hole = Hole.Get(this);
    if (!Arrow.useDarkHole || !hole || hole->gameObject()->activeSelf()) return;
    hole->gameObject()->SetActive(true);
    hole->SetAlpha(0.f);
    engine::TweenEngine::alphaWidget(hole, holeAlpha_, ShowTime);
    // The fitted scale must be read before the wide one overwrites it below, as it is the
    // animation's target.
    const auto fit = hole->transform()->localScale();
    auto* app = engine::Application::Current();
    const float side = app ? static_cast<float>(std::max(app->device().screenWidth, app->device().screenHeight)) : 0.f;
    // The clear centre starts at one and a half times the longer screen side: with a unit of 100
    // and a side of 1920 the scale is 28.8. Closing in then takes 1.5 * 0.25 = 0.375 seconds.
    const float wide = HoleScaleFor(side) * 1.5f;
    hole->transform()->SetLocalScale({wide, wide, 1});
    engine::TweenEngine::scale(hole->gameObject(), fit, 1.5f * ShowTime).setEase(engine::EaseType::easeOutCubic);
}

// The shared references are cleaned before the base class finishes, and dead entries met on the
// way are dropped too.
void TutorialArrowWindow::OnDestroyed() {
    if (open_.Get() == this) open_.Reset();
    std::erase_if(windows_, [this](const auto& w) { return !w || w.Get() == this; });
    QMViewController::OnDestroyed();
}

namespace {
// Dead entries are dropped first, so the search can dereference each one left. A window that is
// already hiding does not count, which lets its target get a new one.
TutorialArrowWindow* WindowOf(std::vector<engine::Ref<TutorialArrowWindow>>& windows, engine::GameObject* target) {
    std::erase_if(windows, [](const auto& w) { return !w; });
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) {
        return w->Target.Get() == target && w->State() != ViewController::WindowState::Hiding;
    });
    return it == windows.end() ? nullptr : it->Get();
}
}  // namespace

// Fills in the data only; ShowObject calls Setup afterwards, once the window has been created.
void TutorialArrowStarter::SetupModels(ViewController* window) {
    auto* arrow = dynamic_cast<TutorialArrowWindow*>(window);
    if (!arrow) {
        engine::Debug::LogError(std::string("The window is not a TutorialArrowWindow: ") +
                                (window ? window->gameObject()->name() : "none"));
        engine::Debug::LogError("You choose not right window. Please, take a Tutorial window!");
        return;
    }
    arrow->Target = target_;
    arrow->Arrow = proxy_;
}

TutorialArrowWindow* TutorialArrow::ShowObject(engine::GameObject* target, TypeOfDirection direction, bool nonBlocking,
                                               bool useDarkHole, float holeSizeCoeff, float tweenTime,
                                               float tweenDistanceInPix) {
    if (!target) return nullptr;
    // A second ask for a target already pointed at keeps the first window and its settings.
    if (auto* open = WindowOf(TutorialArrowWindow::windows_, target)) return open;
    auto* wm = InstancesManager::WindowsManager();
    // The hole factor goes last in the starter's parameters but comes before the swing values in
    // Settings. All three are floats, so a mix-up would compile without complaint.
    auto ref = wm ? wm->CreateWindow(std::make_shared<TutorialArrowStarter>(
                        target, direction, nonBlocking, useDarkHole, tweenTime, tweenDistanceInPix, holeSizeCoeff))
                  : nullptr;
    auto* window = ref ? dynamic_cast<TutorialArrowWindow*>(ref->View()) : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/Tutorial/ArrowWindow could not be opened");
        return nullptr;
    }
    window->InputBlockNeeded = false;  // the blocker around the open area blocks, not the window's own
    // Set-up comes before Show so that the blocker and the arrow are in place when the first
    // animation begins.
    window->Setup();
    TutorialArrowWindow::windows_.emplace_back(window);
    TutorialArrowWindow::open_ = window;
    window->Show();
    return window;
}

void TutorialArrow::HideObject(engine::GameObject* target) {
    if (!target) return;
    auto* window = WindowOf(TutorialArrowWindow::windows_, target);
    if (!window) return;
    // Forgotten at once: a window asked for before this one has finished closing is a new one.
    std::erase_if(TutorialArrowWindow::windows_, [window](const auto& w) { return w.Get() == window; });
    window->Close();
}

// Only the blocker and the hole follow the target here; the arrow keeps its place and its swing
// until ApplyArrow runs.
void TutorialArrow::UpdateObject(engine::GameObject* target) {
    if (auto* window = target ? WindowOf(TutorialArrowWindow::windows_, target) : nullptr) {
        window->ApplyBlockedColliders();
        window->ApplyBlockedPosition();
    }
}

void TutorialArrow::UpdateObjectPosition(engine::GameObject* target) {
    if (auto* window = target ? WindowOf(TutorialArrowWindow::windows_, target) : nullptr)
        window->ApplyBlockedPosition();
}

// The hole's scale is set with the position, so it does not change here.
void TutorialArrow::UpdateBlockedColliders(engine::GameObject* target) {
    if (auto* window = target ? WindowOf(TutorialArrowWindow::windows_, target) : nullptr)
        window->ApplyBlockedColliders();
}

void TutorialArrow::OpenQuitWindowKeepingInputLock() {
    const bool previous = engine::ui::UICamera::ignoreAllEvents;
    engine::ui::UICamera::ignoreAllEvents = false;
    auto* quit = createQuitGameWindow ? createQuitGameWindow() : nullptr;
    if (!quit) {
        // The payment channel showed its own exit, or nothing opened: nothing will close to put it back.
        engine::ui::UICamera::ignoreAllEvents = previous;
        return;
    }
    // The old value is captured by copy, so it can be put back even if the overlay that asked has
    // gone by then.
    quit->OnWindowClosed.Add([previous](ViewController*) { engine::ui::UICamera::ignoreAllEvents = previous; });
}

// The name "Arrow" binds the picture, not the settings member called Arrow, which is not described
// here and comes from the starter.
void TutorialArrowWindow::Describe(engine::Schema<TutorialArrowWindow>& s) {
    s.Base<QMViewController>()
        .Field("Arrow", &TutorialArrowWindow::ArrowPicture)
        .Field("BlockedWidget", &TutorialArrowWindow::BlockedWidget)
        .Field("BoxCollider", &TutorialArrowWindow::BoxCollider)
        .Field("EventListener", &TutorialArrowWindow::EventListener)
        .Field("BlockedWidgetAnchors", &TutorialArrowWindow::BlockedWidgetAnchors)
        .Field("Hole", &TutorialArrowWindow::Hole)
        .Field("HoleClearSpan", &TutorialArrowWindow::HoleClearSpan);
}
