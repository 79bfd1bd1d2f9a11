/*
 * Keeps interface labels on the objects they follow and orders them by distance from the camera. A
 * follower resolves its camera, widget and target in OnEnable, registers with the sorter and from
 * then on places itself in Update. The sorter keeps its records in a static list, drops dead ones
 * on each Sort and rewrites the widgets' depths. Registering creates the sorter when needed, so
 * followers need no set-up in the scene.
 */
#include "gui/helpers/UIFollowObject.h"

#include <algorithm>

#include "platform/engine/scenes/Application.h"
#include "platform/ui/panels/UIRoot.h"

namespace {
// The squared distance is enough for sorting; Update takes the root because its limits are in
// world units.
float DistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

// ---- follower

void UIFollowObject::OnEnable() {
    // An assigned camera wins; the main camera is only the fallback.
    if (!mainCamera.Get(this)) mainCamera.Set(engine::Camera::main());
    if (!mainCamera.Get(this)) {
        engine::Debug::LogError("UIFollowObject cannot determine the main camera: " + gameObject()->name());
        SetEnabled(false);
        return;
    }
    myControl = GetComponent<engine::ui::UIWidget>();
    if (!myControl) engine::Debug::LogError("UIFollowObject has no widget on " + gameObject()->name());
    if (!myControl || !attach.Get(this)) {
        engine::Debug::LogWarning("Configuration incomplete: " + gameObject()->name());
        SetEnabled(false);
        return;
    }
    controlTransform = transform();
    followTransform = attach.Get(this)->transform();
    UIFollowObjectSorter::Register(this);
    registered_ = true;
}

void UIFollowObject::OnDisable() {
    // A follower that gave up in OnEnable never registered, so there is nothing to undo.
    if (!registered_) return;
    registered_ = false;
    UIFollowObjectSorter::Unregister(this);
}

void UIFollowObject::Update() {
    auto* cam = mainCamera.Get(this);
    auto* follow = followTransform.Get();
    auto* widget = myControl.Get();
    if (!cam || !follow || !widget) return;
    if (checkDistance) {
        const float d = std::sqrt(DistanceSquared(cam->transform()->position(), follow->position()));
        if (d > hideDistance) {
            // A hidden label also skips the placement below and takes its position up again once
            // it is back in range.
            widget->SetAlpha(0);
            return;
        }
        // With limits of 15 and 20, a distance of 18 gives 1 - 3 / 5 = 0.4. The division cannot be
        // by zero: when the limits are equal, a distance past them has already returned above.
        widget->SetAlpha(d > fadeDistance ? 1 - (d - fadeDistance) / (hideDistance - fadeDistance) : 1);
    }
    const engine::Vector3 screen = cam->WorldToScreenPoint(follow->position() + offset);
    const engine::Vector2 size = engine::ui::UIRoot::screenSize();
    float adjust = 1;
    if (auto* root = transform()->root()->gameObject()->GetComponent<engine::ui::UIRoot>())
        adjust = root->pixelSizeAdjustment();
    // Moves the origin from the screen's corner to its centre and converts pixels to interface
    // units. On a 1920 wide screen with an adjustment of 0.5, x = 1440 becomes (1440 - 960) * 0.5
    // = 240.
    const engine::Vector3 target{(screen.x - size.x / 2) * adjust, (screen.y - size.y / 2) * adjust, 0};
    const engine::Vector3 now = transform()->localPosition();
    // Differences of up to half a unit on both axes are ignored, so tiny camera movements do not
    // shift the label.
    if (std::abs(now.x - target.x) > 0.5f || std::abs(now.y - target.y) > 0.5f) transform()->SetLocalPosition(target);
}

// ---- sorter

UIFollowObjectSorter* UIFollowObjectSorter::Instance() {
    if (!_instance && engine::Application::isPlaying()) {
        auto* go = engine::GameObject::Create("Follow Object Sorter");
        // The new component's OnCreate sets _instance; nothing is assigned here.
        go->AddComponent<UIFollowObjectSorter>();
    }
    return _instance.Get();
}

void UIFollowObjectSorter::OnCreate() {
    SceneBehaviourEx::OnCreate();
    _instance = this;
    list.clear();
}

void UIFollowObjectSorter::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (_instance.Get() == this) _instance.Reset();
}

void UIFollowObjectSorter::Register(UIFollowObject* follower) {
    // Instance() has to run before the list is touched, because a newly made sorter clears the
    // list in OnCreate. When the game is not playing and no sorter exists, registering does
    // nothing.
    if (!Instance() || !follower) return;
    for (auto& r : list)
        if (r.follow.Get() == follower) return;
    list.push_back({0, follower, follower->GetComponent<engine::ui::UIWidget>()});
}

void UIFollowObjectSorter::Unregister(UIFollowObject* follower) {
    // Does not go through Instance(), so a follower going away never creates a sorter.
    std::erase_if(list, [follower](const FollowSortRecord& r) { return !r.follow || r.follow.Get() == follower; });
}

void UIFollowObjectSorter::Sort() {
    // Records with a dead follower or widget go first, since the code below uses both without
    // checks.
    std::erase_if(list, [](const FollowSortRecord& r) { return !r.follow || !r.control; });
    if (list.empty()) return;
    int minDepth = list.front().control->depth();
    for (auto& r : list) {
        auto* cam = r.follow->Camera();
        auto* followed = r.follow->followTransform.Get();
        // Without a camera or target the distance counts as 0, which puts the label on top with
        // the nearest.
        r.distance = cam && followed ? DistanceSquared(cam->transform()->position(), followed->position()) : 0;
        minDepth = std::min(minDepth, r.control->depth());
    }
    // A stable sort keeps the order of equal distances, so such labels do not swap depths from
    // frame to frame.
    std::stable_sort(list.begin(), list.end(),
                     [](const FollowSortRecord& a, const FollowSortRecord& b) { return a.CompareTo(b) < 0; });
    // Depths of 7, 5 and 9 become 5, 6 and 7 from farthest to nearest. The lowest depth is reused,
    // so repeated sorting does not drift.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].control->SetDepth(minDepth + static_cast<int>(i));
}

QM_COMPONENT(UIFollowObject, "UIFollowObject");
QM_COMPONENT(UIFollowObjectSorter, "UIFollowObjectSorter");

void UIFollowObject::Describe(engine::Schema<UIFollowObject>& s) {
    s.Field("mainCamera", &UIFollowObject::mainCamera)
        .Field("attach", &UIFollowObject::attach)
        .Field("offset", &UIFollowObject::offset)
        .Field("checkDistance", &UIFollowObject::checkDistance)
        .Field("hideDistance", &UIFollowObject::hideDistance)
        .Field("fadeDistance", &UIFollowObject::fadeDistance)
        .Field("constantScale", &UIFollowObject::constantScale);
}
