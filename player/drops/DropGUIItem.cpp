/*
 * Runs a drop from spring-out to removal as a chain of tween callbacks: InitDrop must fill the
 * item before Show, whose tween ends in OnShown, which schedules FlyToDestination. The flight
 * picks a destination, and its end calls FinishFly, which grants the item and leads to OnHidden.
 * The kinds override single steps of this chain. The flags flightStarted_, granted_ and boostHeld_
 * keep the flight, the grant and the battery boost from being repeated when a press, a timer or a
 * removal cuts in.
 */
#include "player/drops/DropGUIItem.h"

#include "content/audio/AudioManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/ViewController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"
#include "player/drops/DropFollower.h"

using engine::TweenEngine;
using engine::Vector3;
using engine::ui::UIWidget;

// ---- creation

void DropGUIItem::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* t = transform()->Find("DropSprite")) {
        sprite = t->gameObject()->GetComponent<engine::ui::UISprite>();
        followObject = t->gameObject()->GetComponent<DropFollower>();
        if (auto* label = t->Find("Label")) information = label->gameObject()->GetComponent<engine::ui::UILabel>();
        // Callbacks here hold a Ref and test it when they run, because the item may be gone by
        // then.
        engine::Ref<DropGUIItem> self(this);
        engine::ui::UIEventListener::Get(t->gameObject())->onPress.Add([self](engine::GameObject* go, bool pressed) {
            if (auto* item = self.Get()) item->OnPress(go, pressed);
        });
    }
    // Both start unseen: Show fades the sprite in, and ShowInfo fades the label in once the drop
    // rests.
    if (sprite) sprite->SetAlpha(0);
    if (information) information->SetAlpha(0);
}

std::shared_ptr<ItemModel> DropGUIItem::Model() const {
    if (!Data || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<ItemModel>(Data->Name);
}

void DropGUIItem::InitDrop(std::shared_ptr<DropData> data, engine::Camera* mainCamera, engine::GameObject* followTo,
                           Vector3 srcPosition) {
    Data = std::move(data);
    sourcePosition = srcPosition;
    const auto model = Model();
    if (information) {
        // Without a model the raw item path is shown. The count is added only above one: 3 gives
        // the name followed by " +3", 1 gives the name alone.
        std::string text =
            model ? LocalizationManager::GetLocalizedString(model->GetDefaultLocalizationID(), false) : Data->Name;
        if (Data->Count > 1) text += " +" + std::to_string(Data->Count);
        information->SetText(text);
    }
    // The offset starts at the source and Follow runs at once, so the sprite is already in place
    // before the next LateUpdate.
    if (auto* follow = followObject.Get()) {
        follow->mainCamera = mainCamera;
        follow->attach = followTo;
        follow->offset = srcPosition;
        follow->SetEnabled(true);
        follow->Follow();
    }
    if (sprite && model) {
        sprite->SetAtlasName(model->SpriteCollectionName);
        sprite->SetSpriteName(model->SpriteName);
    }
    gameObject()->SetName(Data->ToString());
    // The destination is chosen only when the flight starts, by InitDestination.
    myDestination = {};
}

// ---- the sequence

void DropGUIItem::Show() {
    // The flag pairs each acquire with one release in ReleaseBoost, so a repeated Show does not
    // acquire twice.
    if (!boostHeld_) {
        if (auto* battery = InstancesManager::BatteryManager()) battery->AcquireResources();
        boostHeld_ = true;
    }
    engine::Ref<DropGUIItem> self(this);
    const Vector3 target = Data ? Vector3(Data->Position) : Vector3{};
    // The tween drives the follower's offset, not the transform, since the follower writes the
    // sprite's position anew in every LateUpdate and would undo a direct move.
    PlayTween(springTween_, [&] {
        return TweenEngine::value(gameObject(), sourcePosition, target, SpringTime)
            .setEase(engine::EaseType::easeOutBounce)
            .setOnUpdate([self](Vector3 v) {
                if (auto* item = self.Get())
                    if (auto* follow = item->followObject.Get()) follow->offset = v;
            })
            .setOnComplete([self] {
                if (auto* item = self.Get()) {
                    // The tween is over, so its id is dropped before FlyToDestination could try to
                    // stop it.
                    item->springTween_ = -1;
                    item->OnShown();
                }
            })
            .uniqueId();
    });
    if (auto* s = sprite.Get()) {
        // The full size is read before the tween shrinks the sprite: one of 80 by 40 starts at 20
        // by 10 and grows back to 80 by 40.
        const engine::Vector2 size = s->localSize();
        Tweeners::TweenUISpriteSize(s, size * 0.25f, size, SpringTime).setEase(engine::EaseType::easeOutBack);
        Tweeners::TweenUIWidgetAlpha(s, 0.f, 1.f, 0.25f);
    }
    PlayEffect("drop_loot");
}

void DropGUIItem::OnShown() {
    if (flightStarted_) return;  // pressed during the spring-out: the flight runs already
    ShowInfo();
    engine::Ref<DropGUIItem> self(this);
    // The id is kept so that a press during the wait can cancel the timer; the callback clears it
    // before it starts the flight itself.
    waitingCallToFly = TweenEngine::delayedCall(gameObject(), dropIdleTime(), [self] {
                           if (auto* item = self.Get()) {
                               item->waitingCallToFly = -1;
                               item->FlyToDestination();
                           }
                       }).uniqueId();
}

void DropGUIItem::ShowInfo() {
    auto* label = information.Get();
    if (!label || !label->gameObject()->activeSelf()) return;
    // Under the panel the label stays where the drop rested when the sprite leaves.
    if (auto* panel = DropController::IsExists() ? DropController::Instance()->DropsPanel() : nullptr)
        label->transform()->SetParent(panel->transform(), true);
    Tweeners::TweenUIWidgetAlpha(label, 1.f, 0.1f).setEase(engine::EaseType::easeInQuart);
}

void DropGUIItem::OnPress(engine::GameObject*, bool pressed) {
    // The listener reports releases too; only the press counts.
    if (!pressed || flightStarted_) return;
    FlyToDestination();
}

// Starts the flight from the idle timer or a press, whichever comes first. The flag goes up before
// anything else, so a later call returns at once. Both pending tweens are stopped, or the
// spring-out and the timer would go on beside the flight.
void DropGUIItem::FlyToDestination() {
    if (flightStarted_ || granted_) return;
    flightStarted_ = true;
    StopTween(waitingCallToFly, false);
    StopTween(springTween_, false);
    // The follower has to go before the flight: its LateUpdate would keep pulling the sprite back
    // to the resting place.
    if (auto* follow = followObject.Get()) engine::GameObject::Destroy(follow);
    followObject = {};
    if (auto* s = sprite.Get())
        if (auto* collider = s->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    InitDestination();
    if (UIWidget* dest = myDestination.Get()) {
        // The target is a separate object under the root, put where the destination stands. The
        // sprite becomes its child, so a local move to zero ends on the destination.
        if (!destinationTarget) {
            auto* target = engine::GameObject::Create("DropTarget", transform()->root());
            target->transform()->SetLocalScale({1, 1, 1});
            destinationTarget = target;
        }
        destinationTarget->transform()->SetPosition(dest->transform()->position());
    }
    // Set before AnimateFlying, because with no destination that call runs FinishFly straight
    // away, which clears the flag again.
    isFlying = true;
    AnimateFlying();
    AnimateInfo();
    PlayEffect("resourses_take_1");
}

// Lifts the label by 35 local units in 2 seconds while it fades, then destroys it. After a press
// during the spring-out ShowInfo has not run, so the label is still transparent and drifts unseen.
void DropGUIItem::AnimateInfo() {
    auto* label = information.Get();
    if (!label || !label->gameObject()->activeSelf()) return;
    engine::GameObject* go = label->gameObject();
    TweenEngine::moveLocal(go, label->transform()->localPosition() + Vector3{0, 35, 0}, 2.f)
        .setEase(engine::EaseType::linear)
        .setOnComplete([ref = engine::Ref<engine::GameObject>(go)] {
            if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
        });
    Tweeners::TweenUIWidgetAlpha(label, 0.f, 2.f).setEase(engine::EaseType::easeInQuart);
}

void DropGUIItem::FlyToTarget(bool resize, float sizeShare, std::function<void()> done) {
    auto* s = sprite.Get();
    UIWidget* dest = myDestination.Get();
    engine::GameObject* target = destinationTarget.Get();
    // With any of the three gone, `done` still runs, at once, so the caller's landing and grant
    // are not lost.
    if (!s || !dest || !target) {
        done();
        return;
    }
    // The parent changes with the world position kept, so the flight begins where the sprite is
    // now.
    s->transform()->SetParent(target->transform(), true);
    TweenEngine::moveLocal(s->gameObject(), engine::Vector3{}, FlightTime)
        .setEase(engine::EaseType::easeOutExpo)
        .setOnComplete([done = std::move(done)] { done(); });
    if (resize) {
        s->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnHeight;
        // A share of 0.75 with a destination of 80 by 40 makes the tween end at 60 by 30.
        Tweeners::TweenUISpriteSize(s, engine::Vector2{dest->width() * sizeShare, dest->height() * sizeShare},
                                    FlightTime);
    }
    // One above the destination, so the sprite is drawn over it; a panel on the sprite gets the
    // same treatment.
    s->SetDepth(dest->depth() + 1);
    if (auto* panel = s->GetComponent<engine::ui::UIPanel>())
        if (auto* destPanel = dest->panel()) panel->SetDepth(destPanel->depth() + 1);
}

void DropGUIItem::AnimateFlying() {
    if (!destinationTarget || !myDestination) {
        FinishFly();
        return;
    }
    engine::Ref<DropGUIItem> self(this);
    FlyToTarget(true, 1.f, [self] {
        if (auto* item = self.Get()) item->FinishFly();
    });
}

// Grants at once and lets the sprite fade afterwards, so the reward does not wait for the picture.
// OnHidden comes only at the end of the fade.
void DropGUIItem::FinishFly() {
    engine::Ref<DropGUIItem> self(this);
    auto hide = [self] {
        if (auto* item = self.Get()) item->OnHidden();
    };
    auto* s = sprite.Get();
    engine::Tween fade = s ? Tweeners::TweenUIWidgetAlpha(s, 0.f, FadeTime) : engine::Tween{};
    // Without a sprite the tween is empty and tests false; a delayed call of the same length then
    // leads to OnHidden, or the item would stay forever.
    if (fade)
        fade.setOnComplete(hide);
    else
        TweenEngine::delayedCall(gameObject(), FadeTime, hide);
    Grant();
    isFlying = false;
    PlaySound();
}

void DropGUIItem::PlaySound() { PlayEffect("reward_entered_counter"); }

void DropGUIItem::Grant() {
    if (granted_) return;
    // Marked before ApplyDrop, so a call that comes back here from within the grant does nothing.
    granted_ = true;
    ApplyDrop();
    if (DropController::IsExists() && Data) DropController::Instance()->RemoveRecord(Data);
}

// The common part of the grant, which the kinds call before adding the item themselves. Names
// other than the three currencies leave `currency` empty and report no accrual. For example, 50
// coins from a PromoCode are reported as 50 purchased "Coins"; of Unknown origin they count as
// earned.
void DropGUIItem::ApplyDrop() {
    if (!Data) return;
    const std::string& n = Data->Name;
    std::string currency;
    if (n == PlayerController::CoinsResource)
        currency = "Coins";
    else if (n == PlayerController::CouponsResource)
        currency = "Coupons";
    else if (n == PlayerController::CrystalsResource)
        currency = "Crystals";
    if (!currency.empty()) {
        using O = ResourceAnalytics::ItemType;
        const O o = Data->ResourceOrigin;
        const bool purchased = o == O::PromoCode || o == O::SmartOffer || o == O::SpecialOfferQuest;
        engine::services::Analytics::NewCurrencyAccrual(
            static_cast<float>(Data->Count), currency,
            purchased ? engine::services::AccrualType::Purchased : engine::services::AccrualType::Earned);
    }
    if (Data->ResourceOrigin == ResourceAnalytics::ItemType::FB && DropHooks::useGiftedPrioritizedFind)
        DropHooks::useGiftedPrioritizedFind(n);
}

void DropGUIItem::OnHidden() {
    // The boost is given back and `hidden` set before the removal, so OnDestroyed has no boost
    // left to release.
    ReleaseBoost();
    hidden = true;
    if (DropController::IsExists())
        DropController::Instance()->RemoveDrop(this);
    else
        engine::GameObject::Destroy(gameObject());
}

void DropGUIItem::OnDestroyed() {
    // These may no longer be children of the item: the target sits under the root, the sprite
    // moves under a destination and the label under the drops panel. They are therefore destroyed
    // by name.
    for (engine::GameObject* go : {destinationTarget.Get(), sprite ? sprite->gameObject() : nullptr,
                                   information ? information->gameObject() : nullptr})
        if (go) engine::GameObject::Destroy(go);
    // An item removed before landing gives its boost back.
    if (!InstancesManager::Exited && !hidden) ReleaseBoost();
    SceneBehaviourEx::OnDestroyed();
}

void DropGUIItem::ReleaseBoost() {
    // Returns unless a boost is held, so OnHidden and OnDestroyed can both call it.
    if (!boostHeld_) return;
    boostHeld_ = false;
    if (auto* battery = InstancesManager::BatteryManager()) battery->ReleaseResources();
}

void DropGUIItem::PlayEffect(const std::string& sound) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", sound);
}

UIWidget* DropGUIItem::Destination(DropHooks::Destination d) {
    return DropHooks::destination ? DropHooks::destination(d) : nullptr;
}

QM_COMPONENT(DropGUIItem, "DropGUIItem");
