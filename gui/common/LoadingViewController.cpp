/*
 * Runs the loading screen and its progress variants. ApplyProgress switches on the variant for the
 * requested kind and remembers its bar, SetLoadingProgress feeds that bar, and the bar's change
 * event brings the value back to the variant's fill and percent label. The game's screen fades its
 * panel in, and hides in two steps: first the bar, then the panel, after which the object is
 * switched off. Both directions share fadeTween_ and hiding_, so a new show can cut off a hide
 * under way.
 */
#include "gui/common/LoadingViewController.h"

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedString.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/LayerHelper.h"
#include "core/text/Randomizer.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Math.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"

// ---- variants

engine::ui::UIProgressBar* LoadingDescription::ProgressBar() const { return progressBar.Get(this); }

// The value is a fraction: 0.125 gives 12.5 and the label reads "12%", while 0.375 gives 37.5 and
// reads "38%". Fill and label are independent, and a variant may have just one.
void QMLoadingDescription::ShowProgress(float value) {
    if (auto* fill = progressBarFillSprite.Get(this)) fill->SetFillAmount(value);
    if (auto* label = progressBarLabel.Get(this))
        label->SetText(std::to_string(engine::mathf::RoundToInt(value * 100.f)) + "%");
}

std::string QMLoadingDescription::PickTip() {
    auto* lm = LocalizationManager::Current();
    // The conditional makes a temporary, which the const reference keeps alive until the function
    // returns.
    const auto& data = lm ? lm->CurLocalization() : nullptr;
    if (!data) return {};
    std::vector<std::string> tips;
    // rfind with position 0 can match only at the start of the id, so this is a prefix test that
    // does not search the rest.
    for (auto& id : data->GetItemsIDs<LocalizedString>())
        if (id.rfind(TipPrefix, 0) == 0) tips.push_back(id);
    if (tips.empty()) return {};
    // Relies on an exclusive upper bound: with three tips the call passes 0 and 3, and the valid
    // indexes are 0 to 2.
    const auto& id = tips[static_cast<std::size_t>(Randomizer::GetRandValue(0, static_cast<int>(tips.size())))];
    return LocalizationManager::GetLocalizedString(id, true);
}

void QMLoadingDescription::OnEnable() {
    SceneBehaviourEx::OnEnable();
    if (auto* bar = ProgressBar()) {
        // hookedBar_ doubles as the "already hooked" flag, so enabling twice in a row does not add
        // a second handler.
        if (!hookedBar_) {
            barHook_ = bar->onChange.Add([this] { OnBarChanged(); });
            hookedBar_ = bar;
        }
        // Changes made while the variant was disabled were not heard, so the current value is
        // drawn at once.
        ShowProgress(bar->value());
    }
    // A new tip is drawn at each enable of this kind; the other kind keeps the text its label has.
    if (loadingType == LoadingScreenType::MainInitialization)
        if (auto* tips = Tips.Get(this)) tips->SetText(PickTip());
}

// Unhooks the bar that was recorded, not the one progressBar resolves to now, and clears the
// record so that the next OnEnable hooks again.
void QMLoadingDescription::OnDisable() {
    if (auto* bar = hookedBar_.Get()) bar->onChange.Remove(barHook_);
    hookedBar_.Reset();
    SceneBehaviourEx::OnDisable();
}

void QMLoadingDescription::OnBarChanged() {
    if (auto* bar = hookedBar_.Get()) ShowProgress(bar->value());
}

// ---- base screen

LoadingViewController::LoadingViewController() { ShowTime = WindowsManager::WindowShowHideTime; }

void LoadingViewController::OnCreate() {
    LoadingCover::OnCreate();
    // The screen's own root is the instance of its template (the one named "...(Clone)"); the object it
    // was instantiated under (the core object) keeps its name.
    engine::GameObject* top = gameObject();
    // There is no break, so the outermost "(Clone)" ancestor wins. With none, this object itself
    // is renamed.
    for (auto* g = gameObject(); g; g = g->parentObject())
        if (g->name().find("(Clone)") != std::string::npos) top = g;
    top->SetName("Loading");
    cachedPanel_ = engine::ui::UIPanel::Find(transform());
    WindowsManager::OnDeviceOrientationChanged.Add(this, &LoadingViewController::OnOrientationChanged);
    // The event reports only later turns, so the handler is called once by hand for the present
    // orientation.
    OnOrientationChanged();
}

// The orientation event is static and outlives the screen, so the handler has to come off here.
void LoadingViewController::OnDestroyed() {
    WindowsManager::OnDeviceOrientationChanged.Remove(this, &LoadingViewController::OnOrientationChanged);
    LoadingCover::OnDestroyed();
}

// Resolves the paths anew on each call. A path that leads nowhere gives a null entry instead of
// being dropped, so indexes stay in step with progresses and curProgress; callers must check for
// null.
std::vector<LoadingDescription*> LoadingViewController::Progresses() const {
    std::vector<LoadingDescription*> out;
    for (auto& path : progresses) {
        auto* t = engine::ui::ResolvePath(transform(), path);
        out.push_back(t ? t->gameObject()->GetComponent<LoadingDescription>() : nullptr);
    }
    return out;
}

LoadingDescription* LoadingViewController::CurDescription() const {
    auto all = Progresses();
    if (curProgress < 0 || curProgress >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(curProgress)];
}

void LoadingViewController::ApplyProgress(LoadingScreenType type) {
    // Cleared first, so that when no variant matches there is no current one and
    // SetLoadingProgress reaches only the base class.
    curProgress = -1;
    progressBar_.Reset();
    auto all = Progresses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        LoadingDescription* d = all[i];
        if (!d) continue;
        // With a main variant at 0 and a standard one at 1, asking for the standard kind turns 0
        // off, turns 1 on and leaves curProgress at 1.
        const bool match = d->loadingType == type;
        if (match) {
            curProgress = static_cast<int>(i);
            progressBar_ = d->ProgressBar();
        }
        d->gameObject()->SetActive(match);
    }
    // With several matches the last one is the active one.
    if (auto* cur = CurDescription()) progressBar_ = cur->ProgressBar();
}

void LoadingViewController::SetLoadingProgress(float value) {
    LoadingCover::SetLoadingProgress(value);
    if (auto* bar = progressBar_.Get()) bar->SetValue(value);
}

// The variant follows the level being left, not levelId: a current level with id 0 gives the main
// variant, and any other level, or none, the standard one.
void LoadingViewController::ShowLoading(int levelId) {
    auto* levels = static_cast<LevelsManager*>(InstancesManager::Container()->levelsManager.Get());
    auto level = levels ? levels->CurLevel() : nullptr;
    ApplyProgress(level && level->id == 0 ? LoadingScreenType::MainInitialization
                                          : LoadingScreenType::StandardLevelLoading);
    LoadingCover::ShowLoading(levelId);
    if (auto* wm = InstancesManager::WindowsManager()) wm->LockOrientation();
}

void LoadingViewController::OnHidden() {
    if (auto* wm = InstancesManager::WindowsManager()) wm->UnlockOrientation();
    LoadingCover::OnHidden();
}

// Forgets the check's id before hiding; a screen that is already hidden is left alone.
void LoadingViewController::CheckHiddenState() {
    checkStateID = -1;
    if (IsVisible()) HideLoading();
}

// ---- the game's screen

void QMLoadingViewController::OnCreate() {
    LoadingViewController::OnCreate();
    if (auto* parent = transform()->parent())
        LayerHelper::SetLayerRecursive(gameObject(), parent->gameObject()->layer());
}

void QMLoadingViewController::ShowLoading(int levelId) {
    // Awake first: a screen that starts inactive takes its panel when it is first shown.
    gameObject()->SetActive(true);
    // The variant is fixed here, and the call below goes straight to LoadingCover because the
    // parent's ShowLoading would choose again from the current level.
    ApplyProgress(LoadingScreenType::StandardLevelLoading);
    LoadingCover::ShowLoading(levelId);
}

// Raises the start event only if the screen was not yet visible, so showing again during a hide
// does not announce it twice. Clearing hiding_ and stopping the tween keep the old hide from
// finishing over the new show.
void QMLoadingViewController::StartShow() {
    if (!IsVisible()) OnLoadingStartShown.Raise();
    hiding_ = false;
    StopTween(fadeTween_, false);
    auto* panel = CachedPanel();
    if (!panel) {
        OnShown();
        return;
    }
    // The tween may outlast the screen, so its callback holds a Ref and does nothing once that
    // yields null.
    engine::Ref<QMLoadingViewController> self(this);
    fadeTween_ = Tweeners::TweenUIPanelAlpha(panel, 0.01f, 1.f, ShowTime)
                     .setIgnoreTimeScale(true)
                     .setSurviveCancelAll()
                     .setOnComplete([self] {
                         if (auto* s = self.Get()) {
                             s->fadeTween_ = -1;
                             s->OnShown();
                         }
                     })
                     .uniqueId();
}

// hiding_ makes repeated calls harmless while the fades run. The bar takes BarFadeTime, then the
// panel takes ShowTime; without a bar widget the panel fade starts at once.
void QMLoadingViewController::HideLoading() {
    if (!IsVisible() || hiding_) return;
    hiding_ = true;
    auto* bar = ProgressBar();
    auto* barWidget = bar ? bar->gameObject()->GetComponent<engine::ui::UIWidget>() : nullptr;
    if (!barWidget) {
        FadePanelOut();
        return;
    }
    engine::Ref<QMLoadingViewController> self(this);
    fadeTween_ = Tweeners::TweenUIWidgetAlpha(barWidget, 0.f, BarFadeTime)
                     .setIgnoreTimeScale(true)
                     .setSurviveCancelAll()
                     .setOnComplete([self] {
                         if (auto* s = self.Get()) s->FadePanelOut();
                     })
                     .uniqueId();
}

void QMLoadingViewController::FadePanelOut() {
    auto* panel = CachedPanel();
    engine::Ref<QMLoadingViewController> self(this);
    // Shared by the tween and by the case without a panel, so both end in the same state.
    auto done = [self] {
        auto* s = self.Get();
        if (!s) return;
        s->fadeTween_ = -1;
        // OnHidden switches the object off before the bar gets its alpha back, so the bar does not
        // flash up, yet is opaque for the next show.
        s->OnHidden();
        if (auto* bar = s->ProgressBar())
            if (auto* w = bar->gameObject()->GetComponent<engine::ui::UIWidget>()) w->SetAlpha(1.f);
    };
    if (!panel) {
        done();
        return;
    }
    fadeTween_ = Tweeners::TweenUIPanelAlpha(panel, 1.f, 0.01f, ShowTime)
                     .setIgnoreTimeScale(true)
                     .setSurviveCancelAll()
                     .setOnComplete(done)
                     .uniqueId();
}

void QMLoadingViewController::OnHidden() {
    hiding_ = false;
    LoadingViewController::OnHidden();
    // The capture is released after the object is off, so the screen is not drawn without its
    // picture.
    gameObject()->SetActive(false);
    if (auto* capturer = screenCapturer.Get()) capturer->CleanUp();
}

QM_COMPONENT(LoadingDescription, "LoadingDescription");
QM_COMPONENT(QMLoadingDescription, "QMLoadingDescription");
QM_COMPONENT(LoadingViewController, "LoadingViewController");
QM_COMPONENT(QMLoadingViewController, "QMLoadingViewController");

void LoadingViewController::Describe(engine::Schema<LoadingViewController>& s) {
    s.Field("progresses", &LoadingViewController::progresses).Field("ShowTime", &LoadingViewController::ShowTime);
}

// screenCapturer is not described, so code has to set it; OnHidden accepts null.
void QMLoadingViewController::Describe(engine::Schema<QMLoadingViewController>& s) { s.Base<LoadingViewController>(); }
