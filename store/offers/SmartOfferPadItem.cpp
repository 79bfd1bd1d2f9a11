/*
 * Shows a smart offer as an icon with its remaining time and opens the offer's window. Show is the
 * entry both for a click and for the showing at start; it sets OfferWindowActive, shared by all
 * pads, and BringUpWindow then fetches the template, through a loading window if it is not cached,
 * until OnTemplateLoaded creates the offer's window. These steps run in callbacks, which hold a
 * Ref to the pad and test it before use. A path that gives up has to clear OfferWindowActive, or
 * no pad could open an offer again.
 */
#include "store/offers/SmartOfferPadItem.h"

#include "content/audio/AudioManager.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "core/text/QMHelper.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/ResourceAnalytics.h"
#include "player/products/ProductsManager.h"
#include "store/offers/SmartOfferViewController.h"

void SmartOfferPadItem::OnCreate() {
    MainInterfaceScrollPadItem::OnCreate();
    icon = GetComponent<engine::ui::UISprite>();
}

void SmartOfferPadItem::Init(std::shared_ptr<SmartOffersModel::SmartOffer> offer) {
    // The previous offer's timer is let go before the model changes, so a pad can be given another
    // offer; a null offer leaves it inert.
    StopTicks();
    model = std::move(offer);
    if (!model) return;
    if (!icon) icon = GetComponent<engine::ui::UISprite>();
    if (icon) {
        icon->SetAtlasName(model->Atlas());
        icon->SetSpriteName(model->SpriteName);
        icon->MakePixelPerfect();
    }
    engine::Ref<SmartOfferPadItem> self(this);
    if ((lifeTimer_ = model->LifeTimer())) {
        RefreshTimer();
        tick_ = lifeTimer_->OnTick.Add([self](Timer*) {
            if (auto* p = self.Get()) p->RefreshTimer();
        });
    }
    SetName(model->Name);
    if (icon) Tweeners::TweenUIWidgetAlpha(icon, 0.f, 1.f, 0.5f);
    // Replaces the subscription of an earlier Init. A pause clears WasShownAtStart, so the offer
    // may come up by itself again.
    InstancesManager::OnPause.Remove(pause_);
    pause_ = InstancesManager::OnPause.Add([self](bool paused) {
        auto* p = self.Get();
        if (paused && p && p->model) p->model->WasShownAtStart = false;
    });
    // The click handler reads the current model, so one hook serves every later Init.
    if (!clickHooked_) {
        clickHooked_ = true;
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* p = self.Get()) p->OnClick();
        });
    }
}

void SmartOfferPadItem::RefreshTimer() {
    if (auto* label = timer.Get(this); label && lifeTimer_)
        label->SetText(QMHelper::GetRemainigTimeStringDays(*lifeTimer_));
}

void SmartOfferPadItem::StopTicks() {
    if (lifeTimer_) lifeTimer_->OnTick.Remove(tick_);
    tick_ = {};
    lifeTimer_.reset();
}

bool SmartOfferPadItem::Show(bool atStart) {
    if (OfferWindowActive || !model) return false;
    // Only an automatic showing is limited to once and checked for a connection here; OnClick does
    // its own check and tells the player.
    if (atStart && (model->WasShownAtStart || !Extensions::CheckInternet())) return false;
    auto* store = ProductsManager::Current();
    if (!store || !store->ProductsLoaded()) return false;
    // Set before the asynchronous steps, so that a second click during loading is refused. True
    // means the opening has begun, not that a window is up.
    OfferWindowActive = true;
    BringUpWindow(atStart);
    return true;
}

void SmartOfferPadItem::BringUpWindow(bool atStart) {
    engine::Ref<SmartOfferPadItem> self(this);
    const std::string asset = model->ViewName;
    AssetBundlesManager::Instance().IsCached(asset, [self, atStart, asset](const std::string&, bool cached) {
        auto* pad = self.Get();
        if (!pad) {
            OfferWindowActive = false;
            return;
        }
        if (cached) {
            auto handle = AssetBundlesManager::Instance().LoadAsset(asset, engine::AssetType::Template);
            if (!handle) {
                pad->OnTemplateLoaded(nullptr, atStart);
                return;
            }
            // The operation keeps its callbacks: a weak handle here, or neither would ever be freed.
            handle->OnCompleted([self, weak = std::weak_ptr(handle), atStart](engine::AssetOperation&) {
                const auto op = weak.lock();
                if (auto* p = self.Get()) {
                    p->OnTemplateLoaded(op, atStart);
                    return;
                }
                // With the pad gone no window will take over the handle, so it is released here.
                if (op) AssetBundlesManager::Instance().Release(op);
                OfferWindowActive = false;
            });
            return;
        }
        auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
        auto ref = wm ? wm->CreateWindow<AssetsLoadingProgressView>(
                            nullptr, std::make_shared<AssetsLoadingProgressStarter>(asset))
                      : nullptr;
        auto* loading = ref ? ref->View() : nullptr;
        if (!loading) {
            engine::Debug::LogError("The loading window of the offer template " + asset + " could not be opened");
            OfferWindowActive = false;
            return;
        }
        loading->OnComplete.Add([self, atStart](bool succeeded) {
            auto* p = self.Get();
            if (!succeeded || !p) {
                OfferWindowActive = false;
                return;
            }
            // The retry asks for the cached template again, one frame later and outside the
            // loading window's callback.
            p->StartRoutine(p->RetryNextFrame(atStart));
        });
        loading->Show();
    });
}

engine::Routine SmartOfferPadItem::RetryNextFrame(bool atStart) {
    co_await engine::NextFrame{};
    // The model is looked at again since Init may have cleared it during the wait.
    if (model)
        BringUpWindow(atStart);
    else
        OfferWindowActive = false;
}

// Takes over the handle: it is released here on failure, otherwise when the window is destroyed. A
// null, invalid or failed handle gives no template and ends in the same exit.
void SmartOfferPadItem::OnTemplateLoaded(const engine::AsyncOperationHandle& handle, bool atStart) {
    const auto tpl = engine::IsValid(handle) && handle->Status() == engine::AsyncOperationStatus::Succeeded
                         ? handle->TemplateResult()
                         : nullptr;
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = tpl && wm ? wm->CreateWindowExternal(tpl, std::make_shared<SmartOfferWindowStarter>(model)) : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("The offer template " + (model ? model->ViewName : std::string()) +
                                " gave no window; the offer " + (model ? model->Name : std::string()) + " shows none");
        if (handle) AssetBundlesManager::Instance().Release(handle);
        OfferWindowActive = false;
        return;
    }
    // Marked only once there is a window, so a failed attempt can be repeated.
    if (atStart) model->WasShownAtStart = true;
    // Closing lets other offers open at once, but the template stays loaded until the window is
    // destroyed.
    window->OnWindowClosed.Add(
        std::function<void(ViewController*)>([](ViewController*) { OfferWindowActive = false; }));
    window->OnWindowDestroyed.Add([handle](ViewController*) {
        // A window destroyed without its close (a scene change) frees the pads too.
        OfferWindowActive = false;
        AssetBundlesManager::Instance().Release(handle);
    });
    window->Show();
}

void SmartOfferPadItem::Hide(std::function<void()> onHidden) {
    StopTicks();
    engine::Ref<SmartOfferPadItem> self(this);
    // Runs after the fade, or at once when there is no icon or tween; onHidden is called even if
    // the pad is already gone.
    auto done = [self, onHidden] {
        if (auto* p = self.Get()) engine::GameObject::Destroy(p->gameObject());
        if (onHidden) onHidden();
    };
    auto tween =
        icon ? Tweeners::TweenUIWidgetAlpha(icon, 1.f, 0.f, WindowsManager::WindowShowHideTime) : Tweeners::Tween();
    if (tween)
        tween.setOnComplete(done);
    else
        done();
}

void SmartOfferPadItem::OnClick() {
    if (!model) return;
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_2");
    // Sent before the connection check, so clicks made offline are recorded too.
    ResourceAnalytics::NewDesignEvent("SmartOffers:IconClicked:" + model->Name);
    ResourceAnalytics::NewCustomEvent("SmartOffers:IconClicked", {{"OfferName", model->Name}});
    if (!Extensions::CheckInternet()) {
        PreviewHooks::showNoInternet(nullptr);
        return;
    }
    Show(false);
}

void SmartOfferPadItem::OnDestroyed() {
    // OnPause outlives the pad, so the subscription must be dropped here.
    InstancesManager::OnPause.Remove(pause_);
    pause_ = {};
    StopTicks();
    MainInterfaceScrollPadItem::OnDestroyed();
}

QM_COMPONENT(SmartOfferPadItem, "SmartOfferPadItem");

void SmartOfferPadItem::Describe(engine::Schema<SmartOfferPadItem>& s) { s.Field("timer", &SmartOfferPadItem::timer); }
