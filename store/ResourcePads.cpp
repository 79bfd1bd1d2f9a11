/*
 * Two town counters are fed from the player profile, and the town and drop code reaches them
 * through hook functions. A starter hands over the model before Init, which subscribes to the
 * model's change events; from then on each event leads to Refresh, which rewrites the labels. Each
 * concrete pad also puts itself in a static Current, which the drop hook reads to find the icon a
 * drop flies to. OnDestroyed takes the subscriptions back.
 */
#include "store/ResourcePads.h"

#include "content/audio/AudioManager.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerController.h"
#include "player/drops/DropHooks.h"
#include "store/shop/ShopWindowViewController.h"

// Must run before the pad's Init, since Init reads both useButtons and model. A window of another
// type is left untouched.
void ResourcePadStarter::SetupModels(ViewController* window) {
    auto* pad = dynamic_cast<ResourcePadViewController*>(window);
    if (!pad) return;
    pad->useButtons = useButtons_;
    // If PlayerInfo throws, the pad keeps its null model: Init then subscribes to nothing and
    // Refresh returns early, so the window still opens with its labels as they were.
    try {
        pad->model = PlayerController::Instance()->PlayerInfo();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The resource pad has no profile: ") + e.what());
    }
}

void ResourcePadViewController::Init() {
    QMViewController::Init();
    if (auto* plus = plusButtons.Get(this)) plus->SetActive(useButtons);
    // The check against subscribed_ keeps a second Init with the same model from adding the
    // handlers twice, which would refresh twice per change and leave one pair behind on removal.
    if (model && model != subscribed_) {
        subscribed_ = model;
        // The handler holds a Ref instead of a bare this, so an event raised after the pad is gone
        // finds null and does nothing.
        auto refresh = [self = engine::Ref<ResourcePadViewController>(this)] {
            if (auto* p = self.Get()) p->Refresh();
        };
        if (auto* e = Changes()) changed_ = e->Add(refresh);
        if (auto* e = MoreChanges()) moreChanged_ = e->Add(refresh);
    }
    // The events report only later changes, so the current balance has to be written once here.
    Refresh();
}

// With subscribed_ empty no handler was ever added, so there is nothing to remove.
void ResourcePadViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    if (!subscribed_) return;
    if (auto* e = Changes()) e->Remove(changed_);
    if (auto* e = MoreChanges()) e->Remove(moreChanged_);
}

void ResourcesPadViewController::Init() {
    ResourcePadViewController::Init();
    Current = engine::Ref<ResourcesPadViewController>(this);
}

void EnergyPadViewController::Init() {
    ResourcePadViewController::Init();
    // A window can bring its own energy pad while the town's is showing, so the earlier one is
    // remembered. The check matters when Init runs again on the same pad: without it previous_
    // would point to the pad itself and the earlier one would be lost.
    if (Current.Get() != this) previous_ = Current;
    Current = engine::Ref<EnergyPadViewController>(this);
}

void EnergyPadViewController::OnDestroyed() {
    ResourcePadViewController::OnDestroyed();
    // Current goes back to the earlier pad if this one held it or if the Ref already reads as
    // null. When another live pad has taken over since, Current stays with that one.
    if (Current.Get() == this || !Current) Current = previous_;
}

void ResourcesPadViewController::Refresh() {
    if (!model) return;
    if (auto* l = coinsLabel.Get(this)) l->SetText(std::to_string(model->Coins()));
    if (auto* l = crystalsLabel.Get(this)) l->SetText(std::to_string(model->Crystals()));
}

// Animates the label only; the model's energy is read once as the starting value and never
// written. With 50 energy and a price of 15 the label runs from 50 to 35 over ConsumingSeconds. A
// price of zero or less, or a missing model, skips both sound and tween, but done still runs so
// the caller can go on.
void EnergyPadViewController::ShowHOEnergyConsuming(int price, std::function<void()> done) {
    if (price <= 0 || !model) {
        if (done) done();
        return;
    }
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", ConsumingSound);
    const float from = static_cast<float>(model->Energy());
    engine::Ref<EnergyPadViewController> self(this);
    // The stored id marks the count as running, which makes Consuming true and holds Refresh off.
    // The tween's callbacks go through self, because the pad may be destroyed before they run.
    consumingTween_ = engine::TweenEngine::value(gameObject(), from, from - static_cast<float>(price), ConsumingSeconds)
                          .setOnUpdate([self](float v) {
                              auto* pad = self.Get();
                              if (auto* l = pad ? pad->energyLabel.Get(pad) : nullptr)
                                  l->SetText(std::to_string(engine::mathf::RoundToInt(v)));
                          })
                          .setOnComplete([self, done] {
                              // The id is cleared before done runs, so a balance change made
                              // inside done can already reach the label through Refresh. done
                              // itself does not depend on the pad still existing.
                              if (auto* pad = self.Get()) pad->consumingTween_ = -1;
                              if (done) done();
                          })
                          .uniqueId();
}

void EnergyPadViewController::Refresh() {
    // While the tween runs it owns the label; writing the balance here would make the number jump
    // in the middle of the count.
    if (!model || consumingTween_ != -1) return;
    if (auto* l = energyLabel.Get(this)) l->SetText(std::to_string(model->Energy()));
}

QM_COMPONENT(ResourcesPadViewController, "ResourcesPadViewController");
QM_COMPONENT(EnergyPadViewController, "EnergyPadViewController");

namespace {
// The lambda runs during static initialization and fills the hooks; the bool exists only to
// trigger it.
[[maybe_unused]] const bool resourcePadsInstalled = [] {
    TownInterfaceHooks::resourcesPadStarter = [](bool useButtons) {
        return std::make_shared<ResourcesPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::energyPadStarter = [](bool useButtons) {
        return std::make_shared<EnergyPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::isResourcesPad = [](ViewController* v) {
        return dynamic_cast<ResourcesPadViewController*>(v) != nullptr;
    };
    TownInterfaceHooks::isEnergyPad = [](ViewController* v) {
        return dynamic_cast<EnergyPadViewController*>(v) != nullptr;
    };
    // Drops fly to the counters of the interface on screen; without one they land where they are.
    DropHooks::destination = [](DropHooks::Destination d) -> engine::ui::UIWidget* {
        using D = DropHooks::Destination;
        if (d == D::CoinsIcon || d == D::CrystalsIcon) {
            // Current is looked up at each call, so a drop follows whichever pad is on screen at
            // that moment.
            auto* pad = ResourcesPadViewController::Current.Get();
            if (!pad) return nullptr;
            return d == D::CoinsIcon ? pad->coinsIcon.Get(pad) : pad->crystalsIcon.Get(pad);
        }
        if (d == D::EnergyIcon) {
            auto* pad = EnergyPadViewController::Current.Get();
            return pad ? pad->energyIcon.Get(pad) : nullptr;
        }
        if (d == D::LevelDropTarget || d == D::InventoryDestination) {
            auto* main = MainInterfaceViewController::Instance();
            if (!main) return nullptr;
            return d == D::LevelDropTarget ? main->levelDropTarget.Get(main) : main->inventoryDestination.Get(main);
        }
        return nullptr;  // coupons and the avatar have no counter in this interface
    };
    TownInterfaceHooks::shopStarter = [] { return std::make_shared<ShopWindowStarter>(); };
    return true;
}();
}  // namespace

void ResourcePadViewController::Describe(engine::Schema<ResourcePadViewController>& s) {
    s.Base<QMViewController>().Field("plusButtons", &ResourcePadViewController::plusButtons);
}

void ResourcesPadViewController::Describe(engine::Schema<ResourcesPadViewController>& s) {
    s.Base<ResourcePadViewController>()
        .Field("coinsIcon", &ResourcesPadViewController::coinsIcon)
        .Field("crystalsIcon", &ResourcesPadViewController::crystalsIcon)
        .Field("coinsLabel", &ResourcesPadViewController::coinsLabel)
        .Field("crystalsLabel", &ResourcesPadViewController::crystalsLabel);
}

void EnergyPadViewController::Describe(engine::Schema<EnergyPadViewController>& s) {
    s.Base<ResourcePadViewController>()
        .Field("energyIcon", &EnergyPadViewController::energyIcon)
        .Field("energyLabel", &EnergyPadViewController::energyLabel);
}
