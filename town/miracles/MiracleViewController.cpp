/*
 * Fills the miracle window from the model its starter hands over, then follows the production run
 * until it finishes. ReInit does the whole filling and may run again. A bought speed-up stops the
 * run, whose finish signal closes the window. An upgrade goes through a second window, which gets
 * its models through UpgradeStarter and whose OnUpgrade event comes back here to close this window
 * and raise OnUpgraded. The callbacks hold a Ref and do nothing once the window is gone.
 */
#include "town/miracles/MiracleViewController.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/items/PriceOnlyItem.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/miracles/MiracleProduction.h"
#include "town/miracles/UpgradeMiracleViewController.h"

QM_COMPONENT(MiracleViewController, "MiracleViewController");

namespace {
// The window manager keeps a window's starter as long as the window lives; the miracle window may go first.
class UpgradeStarter : public IWindowStarter {
public:
    // Group and name are copied here, so both can still be answered after the owner is gone.
    explicit UpgradeStarter(MiracleViewController* owner)
        : owner_(owner), group_(owner->GetGroup()), name_(owner->GetName()) {}
    std::string GetGroup() const override { return group_; }
    std::string GetName() const override { return name_; }
    // With the owner gone the new window gets no model; its Init then finds no next level, logs
    // that and hides its button.
    void SetupModels(ViewController* window) override {
        if (auto* owner = owner_.Get()) owner->SetupModels(window);
    }

private:
    engine::Ref<MiracleViewController> owner_;
    std::string group_, name_;
};

void ShowPicture(engine::ui::UISprite* sprite, const std::string& atlas, const std::string& name) {
    if (!sprite) return;
    sprite->SetAtlasName(atlas);
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
}

// The level sent is the zero-based index, one less than the number of stars shown: a miracle with
// one star reports 0.
void Report(const MiracleOfTheWorldModel& miracle, int level, const std::string& what) {
    ResourceAnalytics::NewDesignEvent("Miracles", {{"CurrentLevel", static_cast<float>(level)}},
                                      {{"Name", miracle.Name()}, {"Event", what}});
    engine::Debug::Log("Miracles " + miracle.Name() + " " + what + " at level " + std::to_string(level));
}
}  // namespace

// These values have to be in place before Init, as ReInit reads model and OpenUpgrade; UpgradeItem
// is merely carried on to the upgrade window.
void MiracleWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<MiracleViewController*>(window)) {
        w->model = miracle_;
        w->OpenUpgrade = openUpgrade_;
        w->UpgradeItem = item_;
    } else {
        engine::Debug::LogError("Miracles/MiracleWindow: the window is of another kind");
    }
}

void MiracleViewController::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<UpgradeMiracleViewController*>(window)) {
        w->model = model;
        w->UpgradeItem = UpgradeItem;
    } else {
        engine::Debug::LogError("Miracles/UpgradeMiracleWindow: the window is of another kind");
    }
}

void MiracleViewController::Init() {
    QMViewController::Init();
    ReInit();
}

void MiracleViewController::ReInit() {
    if (!model) {
        engine::Debug::LogError("Miracles/MiracleWindow opened without a miracle; it shows nothing");
        return;
    }
    // Without the flag a second ReInit would add second listeners, and one click would start two
    // purchases or open two upgrade windows.
    if (!buttonsHooked_) {
        buttonsHooked_ = true;
        engine::Ref<MiracleViewController> self(this);
        if (auto* b = speedUpButton.Get(this))
            engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnSpeedUpClicked();
            });
        if (auto* b = upgradeButton.Get(this))
            engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
                if (auto* w = self.Get()) w->OnUpgradeClicked();
            });
    }
    data = model->Data();
    if (auto* label = miracleName.Get(this)) label->SetText(LocalizationManager::GetLocalizedString(model->NameID()));
    ShowPicture(icon.Get(this), model->SpriteCollectionName, model->SpriteName);
    // The stored connections belong to the former timer, so they are removed before timer is
    // assigned below; otherwise that timer would go on calling this window.
    ForgetTimer();
    // The size becomes an int before the subtraction, so an empty list gives -1 and the block
    // below is skipped. With three levels last is 2: a stored level of 5 is lowered to 2, which
    // shows three stars and no upgrade button, and -1 is raised to 0. The correction is written
    // into the shared record, not a copy.
    const int last = static_cast<int>(model->UpgradeLevels.size()) - 1;
    if (data && last >= 0) {
        if (data->CurrentLevel > last) data->CurrentLevel = last;
        if (data->CurrentLevel < 0) data->CurrentLevel = 0;
        const auto& level = model->UpgradeLevels[data->CurrentLevel];
        if (auto* label = message.Get(this))
            label->SetText(LocalizationManager::GetLocalizedString(level.DescriptionID));
        if (auto* stars = levels.Get(this)) stars->ShowStars(data->CurrentLevel + 1);
        const auto& product = level.ProductionResult;
        const auto& item = product ? product->Model : nullptr;
        ShowPicture(itemIcon.Get(this), item ? item->SpriteCollectionName : std::string(),
                    item ? item->SpriteName : std::string());
        if (auto* label = itemCount.Get(this)) label->SetText("x" + std::to_string(product ? product->Count : 0));
        if (auto* label = speedUpPrice.Get(this)) label->SetText(std::to_string(level.SpeedUpPrice));
        if (auto* b = upgradeButton.Get(this)) b->SetActive(data->CurrentLevel < last);
        timer = MiracleProduction::RunningTimer(*model);
        // Without a run the purchase would charge for nothing: the button goes.
        if (auto* b = speedUpButton.Get(this)) b->SetActive(timer != nullptr);
        if (auto* label = timerLabel.Get(this)) label->gameObject()->SetActive(timer != nullptr);
        if (timer) {
            engine::Ref<MiracleViewController> self(this);
            tick_ = timer->OnTick.Add([self](Timer*) {
                if (auto* w = self.Get()) w->ShowTime();
            });
            end_ = timer->OnTimerFinished.Add([self](Timer*) {
                if (auto* w = self.Get()) w->Close();
            });
            ShowTime();
            Pulse();
        }
    }
    if (OpenUpgrade) {
        engine::Ref<MiracleViewController> self(this);
        engine::TweenEngine::delayedCall(
            gameObject(),
            [self] {
                if (auto* w = self.Get()) w->OnUpgradeClicked();
            },
            1, true);
    }
}

void MiracleViewController::ShowTime() {
    if (auto* label = timerLabel.Get(this); label && timer) label->SetText(timer->GetRemainingTimeString(true, true));
}

// Grows the time label, holds it and shrinks it back, 0.2 + 0.5 + 0.2 = 0.9 seconds in all. While
// the window is not yet visible it waits for the showing and is called again from there; shown_
// keeps a repeated ReInit from subscribing twice.
void MiracleViewController::Pulse() {
    auto* label = timerLabel.Get(this);
    if (!label) return;
    if (State() != WindowState::Visible) {
        if (shown_) return;
        engine::Ref<MiracleViewController> self(this);
        shown_ = OnWindowWasShown.Add([self](ViewController*) {
            auto* w = self.Get();
            if (!w) return;
            w->OnWindowWasShown.Remove(w->shown_);
            w->Pulse();
        });
        return;
    }
    auto* go = label->gameObject();
    engine::TweenEngine::sequence()
        ->append(engine::TweenEngine::scale(go, {PulseScale, PulseScale, PulseScale}, PulseSeconds))
        .append(PulseHoldSeconds)
        .append(engine::TweenEngine::scale(go, {1, 1, 1}, PulseSeconds));
}

// Ends only this window's interest: the run itself goes on. The connections are removed while
// timer still points at the object that issued them. Calling it without a timer does nothing.
void MiracleViewController::ForgetTimer() {
    if (!timer) return;
    timer->OnTick.Remove(tick_);
    timer->OnTimerFinished.Remove(end_);
    timer = nullptr;
}

// A click buys nothing unless a run is active. The purchase answers through the callback, so the
// run is not touched until OnBuyComplete hears that it succeeded.
void MiracleViewController::OnSpeedUpClicked() {
    if (!model || !data || !timer) return;
    const auto& level = model->UpgradeLevels[model->ClampedLevel()];
    const PriceOnlyItem entry(SpeedUpItem, level.SpeedUpPrice, level.SpeedUpPriceType);
    engine::Ref<MiracleViewController> self(this);
    PlayerController::Instance()->BuyItem(
        entry,
        [self](bool bought) {
            if (auto* w = self.Get()) w->OnBuyComplete(bought);
        },
        this, 1);
}

void MiracleViewController::OnBuyComplete(bool bought) {
    if (!bought || !model || !data || !timer) return;
    // Stopping the run calls the finish listeners, which close the window. The locals keep the
    // level as it was before, and keep miracle and timer alive until the report is sent.
    const int level = data->CurrentLevel;
    const auto miracle = model;
    const auto run = timer;
    run->Stop(true);  // its finish closes this window and leaves the reward waiting
    Report(*miracle, level, "SpeedUp");
}

UpgradeMiracleViewController* MiracleViewController::OnUpgradeClicked() {
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(this, std::make_shared<UpgradeStarter>(this)) : nullptr;
    auto* view = ref ? dynamic_cast<UpgradeMiracleViewController*>(ref->View()) : nullptr;
    if (!view) {
        engine::Debug::LogError("Miracles/UpgradeMiracleWindow could not be opened");
        return nullptr;
    }
    // The listener is added before Show, so no upgrade can be raised unheard.
    engine::Ref<MiracleViewController> self(this);
    view->OnUpgrade.Add([self] {
        if (auto* w = self.Get()) w->OnUpgrade();
    });
    view->Show();
    return view;
}

// Runs inside the upgrade window's OnUpgrade event, after that window has closed itself. The level
// is reported before OnUpgraded is raised, so nothing its listeners do to the record alters the
// number sent.
void MiracleViewController::OnUpgrade() {
    if (!model) return;
    Report(*model, data ? data->CurrentLevel : 0, "Upgrade");
    Close();
    OnUpgraded(this);
}

// The run can outlast the window, so its listeners are taken off before the base class tears down.
void MiracleViewController::OnDestroyed() {
    ForgetTimer();
    QMViewController::OnDestroyed();
}

void MiracleViewController::Describe(engine::Schema<MiracleViewController>& s) {
    s.Base<QMViewController>()
        .Field("miracleName", &MiracleViewController::miracleName)
        .Field("message", &MiracleViewController::message)
        .Field("itemCount", &MiracleViewController::itemCount)
        .Field("timerLabel", &MiracleViewController::timerLabel)
        .Field("speedUpPrice", &MiracleViewController::speedUpPrice)
        .Field("icon", &MiracleViewController::icon)
        .Field("itemIcon", &MiracleViewController::itemIcon)
        .Field("speedUpButton", &MiracleViewController::speedUpButton)
        .Field("upgradeButton", &MiracleViewController::upgradeButton)
        .Field("levels", &MiracleViewController::levels);
}
