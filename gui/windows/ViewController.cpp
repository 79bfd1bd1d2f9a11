/*
 * Drives a window from Show through Visible to Hidden, raising events that let outside code follow
 * each step. Show and CloseSingle set the state and start tweens; the tweens' completions call
 * OnShown and OnHidden, which finish the transition. Listeners may destroy the window while an
 * event is raised, so methods that continue afterwards recheck a weak reference. Colliders and a
 * battery manager boost are held while an animation runs and given back when it ends or is cut
 * short. A window that is not destroyed on close can be returned to the hierarchy recorded at its
 * first Init.
 */
#include "gui/windows/ViewController.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/UITools.h"
#include "platform/ui/widgets/UIWidget.h"

using engine::GameObject;
using engine::Vector3;

// ---- snapshots

ViewController::GOState ViewController::GOState::Take(GameObject* obj, bool isRoot) {
    // Recurses over the whole subtree. Objects are held by weak reference, so one destroyed later
    // simply reads as null during the restore.
    GOState s;
    s.isRoot = isRoot;
    s.obj = obj;
    if (!obj) return s;
    s.parent = obj->transform()->parent();
    s.active = obj->activeSelf();
    for (auto& ch : obj->children()) s.childrens.push_back(Take(ch.get(), false));
    return s;
}

void ViewController::GOState::Reparent() const {
    for (const auto& ch : childrens) {
        if (GameObject* o = ch.obj.Get()) {
            // A child whose recorded parent is gone stays where it is.
            engine::Transform* p = ch.parent.Get();
            if (p && o->transform()->parent() != p) o->transform()->SetParent(p, true);
        }
        ch.Reparent();
    }
}

void ViewController::GOState::Restore() const {
    GameObject* o = obj.Get();
    if (!o) return;
    if (!isRoot) o->SetActive(active);
    // Runs before the search for strangers. If a known button was moved under a newly added panel,
    // it has to be taken out first, or it would be destroyed together with that panel.
    Reparent();
    // Gathered first and destroyed afterwards, so the child list is not changed while it is being
    // walked.
    std::vector<GameObject*> strangers;
    for (auto& ch : o->children()) {
        const bool known =
            std::any_of(childrens.begin(), childrens.end(), [&](const GOState& s) { return s.obj.Get() == ch.get(); });
        if (!known) strangers.push_back(ch.get());
    }
    for (GameObject* g : strangers) GameObject::Destroy(g);
    for (const auto& ch : childrens) ch.Restore();
}

// ---- event images and transient data

void ViewController::EventsImage::TakeImage(ViewController* src) {
    if (!src) return;
    // Shares the subscriber lists instead of copying them: a listener added to the source later
    // also appears in the image, until the source clears its event and gets a new list.
    show_ = src->OnShowWindow.Share();
    shown_ = src->OnWindowWasShown.Share();
    hide_ = src->OnHideWindow.Share();
    closed_ = src->OnWindowClosed.Share();
    sizeInit_ = src->OnActualSizeInit.Share();
    depth_ = src->OnDepthChanged.Share();
    destroyed_ = src->OnWindowDestroyed.Share();
}

void ViewController::EventsImage::RestoreImage(ViewController* dst) {
    if (!dst) return;
    dst->OnShowWindow.Assign(show_);
    dst->OnWindowWasShown.Assign(shown_);
    dst->OnHideWindow.Assign(hide_);
    dst->OnWindowClosed.Assign(closed_);
    dst->OnActualSizeInit.Assign(sizeInit_);
    dst->OnDepthChanged.Assign(depth_);
    dst->OnWindowDestroyed.Assign(destroyed_);
}

ViewController::ViewTransientData::ViewTransientData(ViewController* src)
    : ViewTransientData(src, std::make_shared<EventsImage>(src)) {}

ViewController::ViewTransientData::ViewTransientData(ViewController* src, std::shared_ptr<EventsImage> image)
    : Events(std::move(image)) {
    // Virtual dispatch does not reach derived classes during construction, so this runs the empty
    // base version. A derived data class has to collect its values in its own constructor.
    TakeImage(src);
}

void ViewController::ViewTransientData::RestoreEvents(ViewController* dst) {
    if (!Events) return;
    Events->RestoreImage(dst);
    Events.reset();
}

// ---- the window

ViewController::ViewController() : ShowTime(WindowsManager::WindowShowHideTime) {}

ViewController::~ViewController() = default;

void ViewController::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Depth, panel alpha and the height fit all work through this reference, and each copes with a
    // window that has no panel.
    cachedPanel = engine::ui::UIPanel::Find(transform());
    LevelsManager::OnLevelEnding.Add(this, &ViewController::OnLevelEnding);
}

void ViewController::OnDestroyed() {
    // Destroyed some other way than DestroyWindow (a parent destroyed, a plain Destroy): the manager and
    // the queue still have to hear of it.
    if (!destroyedRaised_) {
        // Set before raising, so a listener that destroys the window again does not trigger a
        // second announcement.
        destroyedRaised_ = true;
        OnWindowDestroyed.Raise(this);
    }
    SceneBehaviourEx::OnDestroyed();
    // Skipped when closing has already run DeInit, or when the window never went through Init.
    if (!deinitialized) DeInit(true);
    StopAnimations();
    orgPositions.clear();
    disabledColliders.clear();
    // Clear installs fresh lists, so an image taken earlier for a replacement window keeps its
    // subscribers.
    for (auto* e : {&OnShowWindow, &OnWindowWasShown, &OnHideWindow, &OnWindowClosed, &OnActualSizeInit,
                    &OnDepthChanged, &OnWindowDestroyed})
        e->Clear();
    // These events belong to no single window and outlive this one, so its subscriptions have to
    // be withdrawn here.
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &ViewController::OnOrientationChanged);
    LevelsManager::OnLevelEnding.Remove(this, &ViewController::OnLevelEnding);
}

void ViewController::OnLevelEnding() {
    if (DestroyOnLevelEnd) DestroyWindow(true);
}

int ViewController::Depth() const {
    auto* p = cachedPanel.Get();
    return p ? p->depth() : -1;
}

void ViewController::SetDepth(int value) {
    auto* p = cachedPanel.Get();
    if (!p || p->depth() == value) return;
    p->SetDepth(value);
    OnDepthChanged.Raise(this);
}

Vector3 ViewController::Position() const { return transform()->localPosition(); }
void ViewController::SetPosition(Vector3 p) { transform()->SetLocalPosition(p); }

std::string ViewController::UniqueID() const {
    // Without a TypeInfo the kind part is empty: ID 3 gives "!3".
    return (TypeInfo ? WindowsManager::GetFullWindowTypeName(*TypeInfo) : std::string()) + "!" + std::to_string(ID);
}

void ViewController::PreloadResources() {
    // The templates are static and shared by all windows; one that came back null is requested
    // again on the next call.
    if (!inputBlockerTemplate) inputBlockerTemplate = engine::Resources::LoadTemplate("GUI/InputBlocker");
    if (!windowBackgroundTemplate) windowBackgroundTemplate = engine::Resources::LoadTemplate("GUI/WindowBackground");
}

void ViewController::InitTransiented(std::shared_ptr<ViewTransientData> data) {
    // Stored before Init, so an Init override can already read the predecessor's data.
    transientData = std::move(data);
    Init();
}

void ViewController::Init() {
    PreloadResources();
    // The reference check keeps a second Init from stacking another background on a kept window.
    if (InputBlockNeeded && !backgroundObject) {
        // Both templates get the same tap handler below, so choosing the plain one changes the
        // look and not the closing behaviour.
        const bool plain = !ShowBackground || Platformer::IsOptimizationNeeded();
        const auto& tpl = plain ? inputBlockerTemplate : windowBackgroundTemplate;
        if (tpl) {
            if (GameObject* bg = engine::Resources::Instantiate(*tpl, transform())) {
                bg->SetName("WindowBackground");
                bg->transform()->SetLocalScale(Vector3::One());
                bg->transform()->SetLocalPosition(Vector3{});
                auto* w = bg->GetComponent<engine::ui::UIWidget>();
                // The negative depth puts the background behind the window's own widgets, provided
                // they use greater depths.
                if (w) w->SetDepth(-10);
                engine::ui::UIEventListener::Get(bg)->onClick.Add(this, &ViewController::OnBackgroundTapped);
                background = w;
                backgroundObject = bg;
            }
        }
    }
    // Straight on the panel: a hidden window must not announce a depth change (Show raises it later).
    if (auto* p = cachedPanel.Get()) p->SetDepth(0);
    // Taken after the background is created, so Restore recognises it as a known child and does
    // not destroy it as a stranger. Later Inits keep this first snapshot.
    if (!DestroyOnClose && restoreHierarchyState && !rootState)
        rootState = std::make_unique<GOState>(GOState::Take(gameObject(), true));
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &ViewController::OnOrientationChanged);
    WindowsManager::OnDeviceOrientationChanged.Add(this, &ViewController::OnOrientationChanged);
    // Arms DeInit again, so that a reused window is deinitialised on its next close as well.
    deinitialized = false;
}

std::shared_ptr<ViewController::ViewTransientData> ViewController::GetTransientData() {
    return std::make_shared<ViewTransientData>(this);
}

void ViewController::StopAnimations() {
    StopTween(scaleTween_, false);
    StopTween(alphaTween_, false);
    StopTween(showStepTween_, false);
    ReleaseAnimationResources();
}

void ViewController::HoldAnimationResources() {
    // At most one boost per window, which keeps acquires and releases paired.
    if (heldBoost_) return;
    InstancesManager::BatteryManager()->AcquireResources();
    // Holds the manager itself, so the release reaches the instance that granted the boost even if
    // the container has another one by then.
    heldBoost_ = InstancesManager::Container()->batteryManager;
}

void ViewController::ReleaseAnimationResources() {
    EnableColliders();
    // Moving the pointer out leaves the member null, so a repeated call releases nothing.
    if (auto boost = std::move(heldBoost_)) boost->ReleaseResources();
}

void ViewController::Show() {
    if (state == WindowState::Showing || state == WindowState::Visible) return;
    // A show during the hide animation takes over: the hide must not end in OnHidden later.
    StopAnimations();
    state = WindowState::Showing;
    gameObject()->SetActive(true);
    // BringToTop can raise OnDepthChanged and the next step raises OnShowWindow; a listener of
    // either may destroy this window, hence the check after each.
    engine::Ref<ViewController> self(this);
    BringToTop();
    if (!self) return;
    OnShowWindow.Raise(this);
    if (!self) return;
    if (AnimatedShow) {
        HoldAnimationResources();
        StartShowAnimation();
        if (!OpenSoundGroup.empty() && !OpenSound.empty()) PlaySound(OpenSoundGroup, OpenSound);
    } else {
        // The id is kept so that a Close arriving before this step runs can cancel it through
        // StopAnimations.
        showStepTween_ = engine::TweenEngine::delayedCall(
                             gameObject(),
                             [self] {
                                 ViewController* w = self.Get();
                                 if (!w) return;
                                 w->showStepTween_ = -1;
                                 w->SizeInit();
                                 w->OnShown();
                                 if (w->transientData) w->transientData->RestoreEvents(w);
                             },
                             1)
                             .uniqueId();
    }
}

void ViewController::ShowImmediate() {
    // Only the animation is skipped: OnShown still comes from the delayed step, after this method
    // has returned. By then AnimatedShow has its old value again, so SizeInit may switch the
    // colliders off, and OnShown right after it switches them back on.
    const bool animated = AnimatedShow;
    AnimatedShow = false;
    Show();
    AnimatedShow = animated;
}

void ViewController::StartShowAnimation() {
    // The panel is kept almost transparent until the delayed step, so the layout can settle and be
    // fitted before the player sees it.
    SetWindowInvisible();
    engine::Ref<ViewController> self(this);
    showStepTween_ = engine::TweenEngine::delayedCall(
                         gameObject(),
                         [self] {
                             ViewController* w = self.Get();
                             if (!w) return;
                             w->showStepTween_ = -1;
                             w->SizeInit();
                             // The panel's alpha comes back before ShowAnimation because an
                             // override may not touch it; QMViewController with turnOffMap fades
                             // only its widgets.
                             w->SetWindowVisible();
                             w->ShowAnimation();
                         },
                         1)
                         .uniqueId();
}

void ViewController::SizeInit() {
    // Listeners go first, so the fit that follows measures the content as they leave it.
    OnActualSizeInit.Raise(this);
    OnOrientationChanged();
    if (AnimatedShow) DisableColliders();
}

void ViewController::SetWindowInvisible() {
    if (auto* p = cachedPanel.Get()) {
        srcAlpha = p->alpha();
        p->SetAlpha(0.01f);
    }
}

void ViewController::SetWindowVisible() {
    if (auto* p = cachedPanel.Get()) p->SetAlpha(srcAlpha);
}

void ViewController::ShowAnimation() {
    engine::Ref<ViewController> self(this);
    // Only the scale tween reports completion. The fade runs alongside it for the same ShowTime,
    // so a window without a panel still reaches OnShown.
    AnimateScaleShow(gameObject(), [self] {
        if (auto* w = self.Get()) w->OnShown();
    });
    AnimateAlpha(0.01f, 1.f, nullptr);
}

void ViewController::HideAnimation() {
    engine::Ref<ViewController> self(this);
    // As in the show, OnHidden depends on the scale tween alone.
    AnimateScaleHide(gameObject(), [self] {
        if (auto* w = self.Get()) w->OnHidden();
    });
    AnimateAlpha(1.f, 0.01f, nullptr);
}

void ViewController::StartHideAnimation() { HideAnimation(); }

void ViewController::AnimateScaleShow(GameObject* root, Callback callback) {
    // The callback is not called for a null root; the caller has to finish the transition itself,
    // as QMViewController does when it has no body.
    if (!root) return;
    // Each show starts from half size, even when it interrupts a hide at some other scale. The
    // easing overshoots full size slightly before settling at one.
    root->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto t = engine::TweenEngine::scale(root, Vector3::One(), ShowTime)
                 .setEase(engine::EaseType::easeOutBack)
                 .setIgnoreTimeScale(ignoreTimeScale)
                 .setOnComplete([cb = std::move(callback)] {
                     if (cb) cb();
                 });
    scaleTween_ = t.uniqueId();
}

void ViewController::AnimateScaleHide(GameObject* root, Callback callback) {
    if (!root) return;
    // No starting scale is set: a show cut short at 0.8 shrinks from 0.8 to 0.5. AnimateScaleShow
    // sets its own start, so a kept window may stay at half size while hidden.
    auto t = engine::TweenEngine::scale(root, {0.5f, 0.5f, 0.5f}, ShowTime)
                 .setEase(engine::EaseType::easeInBack)
                 .setIgnoreTimeScale(ignoreTimeScale)
                 .setOnComplete([cb = std::move(callback)] {
                     if (cb) cb();
                 });
    scaleTween_ = t.uniqueId();
}

void ViewController::AnimateAlpha(float from, float to, Callback callback) {
    auto* p = cachedPanel.Get();
    // With no panel there is no tween and the callback is dropped, so no state change should
    // depend on it.
    if (!p) return;
    auto t = Tweeners::TweenUIPanelAlpha(p, from, to, ShowTime).setIgnoreTimeScale(ignoreTimeScale);
    if (callback) t.setOnComplete([cb = std::move(callback)] { cb(); });
    alphaTween_ = t.uniqueId();
}

void ViewController::AnimateAlpha(engine::ui::UIWidget* widget, float from, float to, Callback callback) {
    if (!widget) return;
    auto t = Tweeners::TweenUIWidgetAlpha(widget, from, to, ShowTime).setIgnoreTimeScale(ignoreTimeScale);
    if (callback) t.setOnComplete([cb = std::move(callback)] { cb(); });
}

void ViewController::OnShown() {
    // The state changes and the colliders come back before the event, so a listener that calls
    // Close at once passes CloseSingle's guard and finds nothing left over from the show.
    state = WindowState::Visible;
    ReleaseAnimationResources();
    OnWindowWasShown.Raise(this);
}

void ViewController::Close() {
    if (CloseAllChainOnClose)
        CloseAllChain();
    else
        CloseSingle();
}

void ViewController::CloseAllChain() {
    CloseSingle();
    // Walks from the nearest parent outwards. It calls CloseSingle and not Close, so a parent with
    // CloseAllChainOnClose does not start a walk of its own.
    for (ViewController* p = Parent.Get(); p; p = p->Parent.Get()) p->CloseSingle();
}

void ViewController::CloseSingle() {
    // A window that was never shown is in None, so it passes this guard and still raises its close
    // events.
    if (state == WindowState::Hidden || state == WindowState::Hiding) return;
    StopAnimations();
    // Set before raising, so a listener that calls Close again returns at the guard above.
    state = WindowState::Hiding;
    engine::Ref<ViewController> self(this);
    OnHideWindow.Raise(this);
    if (!self) return;
    if (!AnimatedClose) {
        // Without an animation the window is hidden, and possibly marked for destruction, before
        // Close returns.
        OnHidden();
        return;
    }
    HoldAnimationResources();
    DisableColliders();
    StartHideAnimation();
    if (!CloseSoundGroup.empty() && !CloseSound.empty()) PlaySound(CloseSoundGroup, CloseSound);
}

void ViewController::OnHidden() {
    state = WindowState::Hidden;
    ReleaseAnimationResources();
    engine::Ref<ViewController> self(this);
    OnWindowClosed.Raise(this);
    if (!self) return;
    if (DestroyOnClose) {
        DestroyWindow(false);
    } else {
        // The snapshot is applied now, so the next Show starts from the recorded hierarchy.
        if (restoreHierarchyState && rootState) rootState->Restore();
        gameObject()->SetActive(false);
    }
    // A window already deinitialised here is skipped by OnDestroyed, so DeInit runs once for each
    // Init.
    if (self && !deinitialized) DeInit(false);
}

// An override has to call this version: the flag is what stops OnDestroyed from running DeInit a
// second time.
void ViewController::DeInit(bool fromDestroy) { deinitialized = true; }

void ViewController::OnBackButton() { Close(); }

void ViewController::OnBackgroundClick() { Close(); }

void ViewController::OnBackgroundTapped(GameObject*) {
    // Taps during the show or hide animation are swallowed, because the state is not Visible then.
    if (state == WindowState::Visible && CloseByTapOnBackground) OnBackgroundClick();
}

void ViewController::DisableColliders() {
    disabledColliders.clear();
    // The background keeps its collider, so taps beside an animating window still do not reach
    // what lies behind it.
    GameObject* bg = InputBlockNeeded ? backgroundObject.Get() : nullptr;
    for (auto* c : gameObject()->GetComponentsInChildren<engine::BoxCollider>(false)) {
        // Colliders that are already off are not recorded, so EnableColliders does not turn on one
        // that the window's own logic had disabled.
        if (!c->enabled() || (bg && c->gameObject() == bg)) continue;
        c->SetEnabled(false);
        disabledColliders.emplace_back(c);
    }
}

void ViewController::EnableColliders() {
    for (auto& c : disabledColliders)
        if (auto* col = c.Get()) col->SetEnabled(true);
    disabledColliders.clear();
}

void ViewController::BringToTop() {
    // Reordering may leave the depth as it was, in which case listeners are not told.
    const int before = Depth();
    engine::ui::UITools::BringForward(gameObject());
    if (Depth() != before) OnDepthChanged.Raise(this);
}

void ViewController::BringToBack() {
    const int before = Depth();
    engine::ui::UITools::PushBack(gameObject());
    if (Depth() != before) OnDepthChanged.Raise(this);
}

void ViewController::ResetAndUpdateAnchors() { engine::ui::UITools::ResetAndUpdateAnchors(gameObject()); }

void ViewController::DestroyWindow(bool immediate) {
    if (!destroyedRaised_) {
        destroyedRaised_ = true;
        engine::Ref<ViewController> self(this);
        // Raised while the object still exists, so listeners can read the window they are losing.
        OnWindowDestroyed.Raise(this);
        if (!self) return;
    }
    if (immediate)
        GameObject::DestroyImmediate(gameObject());
    else
        GameObject::Destroy(gameObject());
}

void ViewController::PlaySound(const std::string& group, const std::string& name) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup(group, name);
}

void ViewController::OnOrientationChanged() {
    auto* panel = cachedPanel.Get();
    engine::Transform* panelT = panel ? panel->transform() : transform();
    GameObject* bg = backgroundObject.Get();
    auto* wm = InstancesManager::WindowsManager();
    const bool landscape = wm && wm->CurrentOrientation() == DeviceScreenOrientation::Landscape;
    // Outside landscape, or with the fit turned off, earlier fitting is undone and nothing is
    // measured.
    if (!FitHeight || !landscape) {
        for (auto& [t, pos] : orgPositions) {
            engine::Transform* child = t.Get();
            // Recorded positions are local to the panel and mean nothing for a child that has
            // since moved to another parent.
            if (!child || child->parent() != panelT || (bg && child->gameObject() == bg)) continue;
            // Only positions are recorded; the scale goes back to one, so fitted children are
            // expected to have unit scale in their template.
            child->SetLocalScale(Vector3::One());
            child->SetLocalPosition(pos);
        }
        return;
    }
    auto* root = transform()->root()->gameObject()->GetComponent<engine::ui::UIRoot>();
    if (!root) return;
    const float m = 1.f - HeightMargin;
    const float H = static_cast<float>(root->manualHeight);
    const float W = static_cast<float>(root->manualWidth);
    orgPositions.clear();
    for (int i = 0; i < panelT->childCount(); ++i) {
        engine::Transform* child = panelT->GetChild(i);
        // The background is left out, so it keeps its full size behind the fitted content.
        if (bg && child->gameObject() == bg) continue;
        // Measured in the child's own space, so its current scale does not count in h.
        const engine::Bounds own = engine::ui::uimath::CalculateRelativeWidgetBounds(child, child);
        const float h = own.size().y;
        if (h <= m * H) continue;
        orgPositions.emplace_back(child, child->localPosition());
        // With a root height of 1000 and a margin of 0.05 the limit is 950, so a unit-scale child
        // 1900 high gets the factor 0.5.
        child->SetLocalScale(child->localScale() * (m * H / h));
        // Measured again in panel space, because the scaling has just changed the child's extents.
        const engine::Bounds b = engine::ui::uimath::CalculateRelativeWidgetBounds(panelT, child);
        // The allowed area is centred on the panel. With W = 1600 and a limit of 950 it spans -800
        // to 800 by -475 to 475, so a child reaching from -450 to 500 vertically is moved down by
        // 25.
        const engine::Vector2 offset = engine::ui::uimath::ConstrainOffset(
            {b.min().x, b.min().y}, {b.max().x, b.max().y}, {-W / 2, -m * H / 2}, {W / 2, m * H / 2});
        child->SetLocalPosition(child->localPosition() + Vector3{offset.x, offset.y, 0});
    }
}

QM_COMPONENT(ViewController, "ViewController");

void ViewController::Describe(engine::Schema<ViewController>& s) {
    s.Field("AnimatedShow", &ViewController::AnimatedShow)
        .Field("AnimatedClose", &ViewController::AnimatedClose)
        .Field("DestroyOnLevelEnd", &ViewController::DestroyOnLevelEnd)
        .Field("InputBlockNeeded", &ViewController::InputBlockNeeded)
        .Field("ShowBackground", &ViewController::ShowBackground)
        .Field("CloseByTapOnBackground", &ViewController::CloseByTapOnBackground)
        .Field("ProcessBackButton", &ViewController::ProcessBackButton)
        .Field("OpenSoundGroup", &ViewController::OpenSoundGroup)
        .Field("OpenSound", &ViewController::OpenSound)
        .Field("CloseSoundGroup", &ViewController::CloseSoundGroup)
        .Field("CloseSound", &ViewController::CloseSound)
        .Field("DestroyOnClose", &ViewController::DestroyOnClose)
        .Field("CloseAllChainOnClose", &ViewController::CloseAllChainOnClose)
        .Field("FitHeight", &ViewController::FitHeight)
        .Field("HeightMargin", &ViewController::HeightMargin)
        .Field("ignoreTimeScale", &ViewController::ignoreTimeScale)
        .Field("restoreHierarchyState", &ViewController::restoreHierarchyState);
}
