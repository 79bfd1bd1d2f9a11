/*
 * Shows the player's energy as a label, a bar and a refill countdown, and counts the number down
 * when energy is spent. Init hooks the model, the player and the plus button; model changes then
 * reach the display through OnModelEnergyChanged, while timer and amulet events have handlers of
 * their own. ShowEnergyConsuming lets a tween drive the display, and model changes are not drawn
 * meanwhile. An active infinite-energy subscription replaces the numbers. Current works like a
 * stack of pads: Init puts a pad on top and OnDestroyed gives the place back.
 */
#include "store/pads/EnergyPadViewController.h"

#include <cmath>

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "store/shop/ShopWindowViewController.h"

namespace {
PlayerController* EnergyPadPlayer() { return PlayerController::IsExists() ? PlayerController::Instance() : nullptr; }
}  // namespace

// ---- set-up and the display

void EnergyPadViewController::Init() {
    ResourcePadViewController::Init();
    // A repeated Init must not make the pad its own predecessor, or OnDestroyed would hand Current
    // back to the pad being destroyed.
    if (Current.Get() != this) previous_ = Current;
    Current = engine::Ref<EnergyPadViewController>(this);
    engine::Ref<EnergyPadViewController> self(this);
    // A later Init may come with another model: the handlers then move to it, and with the same
    // model nothing is added twice.
    if (model && model != subscribed_) {
        if (subscribed_) {
            subscribed_->OnEnergyChanged.Remove(energyChanged_);
            subscribed_->OnLevelChanged.Remove(levelChanged_);
        }
        subscribed_ = model;
        // The handlers hold a Ref and ask it at each call, so an event that comes after the pad is
        // gone does nothing.
        auto refresh = [self] {
            if (auto* p = self.Get()) p->OnModelEnergyChanged();
        };
        energyChanged_ = model->OnEnergyChanged.Add(refresh);
        levelChanged_ = model->OnLevelChanged.Add(refresh);
    }
    OnModelEnergyChanged();

    auto* player = EnergyPadPlayer();
    // Hooked once per pad. While no player exists the flag stays false, so a later Init can still
    // do it.
    if (player && !controllerHooked_) {
        controllerHooked_ = true;
        timerCreated_ = player->OnEnergyTimerCreated.Add([self] {
            if (auto* p = self.Get()) p->OnTimerCreated();
        });
        timerTick_ = player->OnEnergyTimerTick.Add([self](Timer* t) {
            if (auto* p = self.Get()) p->OnTimerTick(t);
        });
        timerFinished_ = player->OnEnergyTimerFinished.Add([self] {
            if (auto* p = self.Get()) p->OnTimerFinished();
        });
        if (const auto& modifiers = player->Modifiers()) {
            amuletAdded_ = modifiers->OnAmuletAdded.Add([self](PlayerInfoModifiers::Modifier* m) {
                auto* p = self.Get();
                if (p && m && IsInfiniteAmulet(m->AmuletName)) p->SetInfiniteEnergy();
            });
            // The numbers come back through ShowNumbers directly, without asking again whether the
            // subscription is active. During a spending tween the display is left to the tween.
            amuletFinished_ = modifiers->OnAmuletTimerFinished.Add([self](PlayerInfoModifiers::Modifier* m) {
                auto* p = self.Get();
                if (p && m && IsInfiniteAmulet(m->AmuletName) && p->model && !p->Consuming())
                    p->ShowNumbers(p->model->Energy());
            });
        }
    }
    // The timer may have started before the handlers were added, so its created and tick steps are
    // played by hand; the label would otherwise wait for the next tick.
    const auto timer = player ? player->EnergyTimer() : nullptr;
    if (timer && !timer->IsFinished()) {
        OnTimerCreated();
        OnTimerTick(timer.get());
    } else {
        OnTimerFinished();
    }
    if (useButtons)
        EnablePlusButton();
    else
        DisablePlusButton();
    if (auto* plus = PlusButton.Get(this); plus && !buttonHooked_) {
        buttonHooked_ = true;
        engine::ui::UIEventListener::Get(plus)->onClick.Add([self](engine::GameObject*) {
            if (auto* p = self.Get()) p->OnAddEnergyClick();
        });
    }
    // OnModelEnergyChanged returns early without a model or during a spending tween, so the
    // infinite display is asked for once more here.
    if (IsInfiniteEnergySubscriptionActive()) SetInfiniteEnergy();
}

void EnergyPadViewController::Show() {
    ResourcePadViewController::Show();
    if (auto* panel = effectsPanel.Get(this)) panel->SetActive(false);
}

void EnergyPadViewController::OnModelEnergyChanged() {
    // While the tween runs it writes the display itself; a direct write of the model's energy
    // would make the count jump.
    if (!model || Consuming()) return;
    ChangeEnergyFromValue(model->Energy());
}

void EnergyPadViewController::ChangeEnergyFromValue(int value) {
    if (IsInfiniteEnergySubscriptionActive())
        SetInfiniteEnergy();
    else
        ShowNumbers(value);
}

void EnergyPadViewController::ShowNumbers(int value) {
    // With 30 of 120 the label reads "30/120" and the bar gets 0.25. Without a model the maximum
    // is 0, and the bar is set to 0 instead of dividing by it.
    const int max = model ? model->GetCurrentMaxEnergy() : 0;
    if (auto* label = energyLabel.Get(this)) label->SetText(std::to_string(value) + "/" + std::to_string(max));
    if (auto* bar = energyProgress.Get(this))
        bar->SetValue(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.f);
}

void EnergyPadViewController::SetInfiniteEnergy() {
    if (auto* label = energyLabel.Get(this)) label->SetText(InfiniteText);
    if (auto* bar = energyProgress.Get(this)) bar->SetValue(1.f);
}

std::shared_ptr<AmuletItemModel> EnergyPadViewController::GetInfiniteEnergyAmulet() {
    auto* player = EnergyPadPlayer();
    if (!player) return nullptr;
    using Change = CoefficientAmuletModel::ChangeType;
    for (const auto& amulet : player->GetSubscriptionAmulets()) {
        const auto* coefficient = dynamic_cast<const CoefficientAmuletModel*>(amulet.get());
        // Infinite energy is marked by an EnergyPrice amulet whose coefficient is exactly -1; one
        // of -0.5 does not count. The first match in the list is returned.
        if (coefficient && coefficient->Action == Change::EnergyPrice && coefficient->Coefficient == -1.f)
            return amulet;
    }
    return nullptr;
}

bool EnergyPadViewController::IsInfiniteEnergySubscriptionActive() {
    auto* player = EnergyPadPlayer();
    if (!player || !player->Modifiers()) return false;
    std::shared_ptr<AmuletItemModel> active;
    if (!player->IsSubscriptionAmuletActive(active) || !active) return false;
    const auto infinite = GetInfiniteEnergyAmulet();
    // Compares the objects, not their paths: the active amulet must be the very one from the
    // subscription list. IsInfiniteAmulet has just a name to go by and compares the full path.
    return infinite && infinite == active;
}

bool EnergyPadViewController::IsInfiniteAmulet(const std::string& amuletName) {
    const auto infinite = GetInfiniteEnergyAmulet();
    return infinite && infinite->GetFullPath() == amuletName;
}

// ---- the refill countdown

void EnergyPadViewController::OnTimerCreated() {
    auto* pad = energyTimerPad.Get(this);
    if (!pad) return;
    // The countdown is shown only below the maximum: at 120 of 120 the pad is hidden even though a
    // timer was created.
    pad->SetActive(useButtons && model && model->Energy() < model->GetCurrentMaxEnergy());
}

void EnergyPadViewController::OnTimerTick(Timer* timer) {
    if (!timer) return;
    if (auto* label = energyTimer.Get(this)) label->SetText(timer->GetRemainingTimeString(false, true));
}

void EnergyPadViewController::OnTimerFinished() {
    if (auto* pad = energyTimerPad.Get(this)) pad->SetActive(false);
}

// ---- buttons

void EnergyPadViewController::EnablePlusButton() {
    if (auto* plus = PlusButton.Get(this)) plus->SetActive(true);
}

void EnergyPadViewController::DisablePlusButton() {
    if (auto* plus = PlusButton.Get(this)) plus->SetActive(false);
}

void EnergyPadViewController::OnAddEnergyClick() {
    if (!useButtons) return;
    OpenShop(ItemModel::ItemType::Energetic);
}

void EnergyPadViewController::OpenShop(ItemModel::ItemType type) {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = windows ? windows->CreateWindow(nullptr, std::make_shared<ShopWindowStarter>(type, false)) : nullptr;
    if (auto* shop = ref ? ref->View() : nullptr)
        shop->Show();
    else
        engine::Debug::LogError("EnergyPad: the shop window cannot open");
}

EnergyPadViewController* EnergyPadViewController::GetTopView() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) return nullptr;
    EnergyPadViewController* top = nullptr;
    // The strict comparison keeps the earlier pad when two have equal depth; with no pad open the
    // result is null.
    for (auto* v : windows->GetAllWindows(WindowsManager::GetFullWindowTypeName(EnergyPadWindowStarter(false)), true))
        if (auto* pad = dynamic_cast<EnergyPadViewController*>(v); pad && (!top || pad->Depth() > top->Depth()))
            top = pad;
    return top;
}

// ---- spending

void EnergyPadViewController::ShowHOEnergyConsuming(int price, std::function<void()> done) {
    ShowEnergyConsuming(hoEnergyConsuming.Get(this), price, std::move(done));
}

void EnergyPadViewController::ShowBattleEnergyConsuming(int price, std::function<void()> done) {
    ShowEnergyConsuming(battleEnergyConsuming.Get(this), price, std::move(done));
}

void EnergyPadViewController::ShowEnergyConsuming(engine::GameObject* effect, int price, std::function<void()> done) {
    // Here done runs at once, before this method returns, so a caller must have its own state
    // ready before the call. Otherwise it runs when the tween completes.
    if (price == 0 || !model) {
        if (done) done();
        return;
    }
    if (auto* panel = effectsPanel.Get(this)) {
        panel->SetActive(true);
        panel->transform()->SetAsLastSibling();
        // The copy from a former spending goes first: effectInstance holds a single one, and the
        // old copy would be left on the panel.
        StopEffect();
        if (effect) {
            auto* copy = engine::GameObject::Instantiate(effect, panel->transform());
            copy->SetActive(true);
            if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
            effectInstance = engine::Ref<engine::GameObject>(copy);
        }
    }
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup(ConsumingSoundGroup, ConsumingSound);
    // The count starts from the model's energy at this moment, so the call belongs before the
    // price is taken: with 50 energy and a price of 20 it runs from 50 to 30, but from 30 to 10 if
    // the model has already paid. On the way 41.7 is shown as 41.
    const float from = static_cast<float>(model->Energy());
    engine::Ref<EnergyPadViewController> self(this);
    consumingTween_ = engine::TweenEngine::value(gameObject(), from, from - static_cast<float>(price), ConsumingSeconds)
                          .setOnUpdate([self](float v) {
                              // Truncated toward zero, as the energy itself is whole.
                              if (auto* pad = self.Get()) pad->ChangeEnergyFromValue(static_cast<int>(std::trunc(v)));
                          })
                          .setOnComplete([self, done] {
                              // The tween id is cleared and the effect removed before done, so
                              // code called from there finds the pad at rest. The call of done is
                              // outside this check and does not need the pad.
                              if (auto* pad = self.Get()) {
                                  pad->consumingTween_ = -1;
                                  pad->StopEffect();
                              }
                              if (done) done();
                          })
                          .uniqueId();
}

void EnergyPadViewController::StopEffect() {
    if (auto* old = effectInstance.Get()) {
        if (auto* particles = old->GetComponent<engine::ParticleSystem>()) particles->Stop();
        engine::GameObject::Destroy(old);
    }
    effectInstance = {};
}

// ---- end

void EnergyPadViewController::OnDestroyed() {
    ResourcePadViewController::OnDestroyed();
    // Current is given back only if this pad holds it or it is empty. With pad A opened and then
    // B, the end of B restores A, while the end of A first leaves B in place.
    if (Current.Get() == this || !Current) Current = previous_;
    if (subscribed_) {
        subscribed_->OnEnergyChanged.Remove(energyChanged_);
        subscribed_->OnLevelChanged.Remove(levelChanged_);
    }
    if (!controllerHooked_) return;
    auto* app = engine::Application::Current();
    // During teardown the player is no longer touched; handlers left behind check their Ref and do
    // nothing once the pad is gone.
    if (app && app->TearingDown()) return;
    if (auto* player = EnergyPadPlayer()) {
        player->OnEnergyTimerCreated.Remove(timerCreated_);
        player->OnEnergyTimerTick.Remove(timerTick_);
        player->OnEnergyTimerFinished.Remove(timerFinished_);
        if (const auto& modifiers = player->Modifiers()) {
            modifiers->OnAmuletAdded.Remove(amuletAdded_);
            modifiers->OnAmuletTimerFinished.Remove(amuletFinished_);
        }
    }
}

QM_COMPONENT(EnergyPadViewController, "EnergyPadViewController");

// Working state such as the effect copy, the tween id and the connections is left out of the
// schema.
void EnergyPadViewController::Describe(engine::Schema<EnergyPadViewController>& s) {
    s.Base<ResourcePadViewController>()
        .Field("energyLabel", &EnergyPadViewController::energyLabel)
        .Field("energyTimer", &EnergyPadViewController::energyTimer)
        .Field("energyTimerPad", &EnergyPadViewController::energyTimerPad)
        .Field("energyIcon", &EnergyPadViewController::energyIcon)
        .Field("energyProgress", &EnergyPadViewController::energyProgress)
        .Field("PlusButton", &EnergyPadViewController::PlusButton)
        .Field("effectsPanel", &EnergyPadViewController::effectsPanel)
        .Field("hoEnergyConsuming", &EnergyPadViewController::hoEnergyConsuming)
        .Field("battleEnergyConsuming", &EnergyPadViewController::battleEnergyConsuming);
}
