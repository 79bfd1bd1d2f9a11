#pragma once
// The energy pad: the energy and the level's maximum ("7/30") with a bar, the refill countdown while energy
// is below the maximum, "∞" and a full bar while the infinite-energy subscription amulet runs, a plus button
// that opens the energy tab of the shop, and the count-down shown when a scene or a battle is entered.
// Group "MainInterface", name "EnergyPad".
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "player/ItemModel.h"
#include "store/pads/ResourcePadViewController.h"

class AmuletItemModel;
class Timer;

class EnergyPadViewController : public ResourcePadViewController {
public:
    // The pad on screen, where energy drops fly.
    static inline engine::Ref<EnergyPadViewController> Current;

    static constexpr float ConsumingSeconds = 1.f;
    static inline const std::string ConsumingSound = "EnergyDecrease";
    static inline const std::string ConsumingSoundGroup = "Effects";
    static inline const std::string InfiniteText = "∞";

    engine::ui::ObjectRef<engine::ui::UILabel> energyLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> energyTimer;  // the refill countdown, minutes and seconds
    engine::ui::ObjectRef<engine::GameObject> energyTimerPad;
    engine::ui::ObjectRef<engine::ui::UIWidget> energyIcon;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> energyProgress;
    engine::ui::ObjectRef<engine::GameObject> PlusButton;
    engine::ui::ObjectRef<engine::GameObject> effectsPanel;
    // Inactive templates of the spending effects, copied under effectsPanel while the count-down runs.
    engine::ui::ObjectRef<engine::GameObject> hoEnergyConsuming, battleEnergyConsuming;
    engine::Ref<engine::GameObject> effectInstance;

    void Init() override;
    void Show() override;

    // The scene's and the battle's spending: "EnergyDecrease" plays with the effect and the shown energy
    // counts down by `price` over 1 s, each value truncated, then `done` runs; for 0 `done` runs at once with
    // nothing shown. The profile's energy is the caller's to change in `done`.
    void ShowHOEnergyConsuming(int price, std::function<void()> done);
    void ShowBattleEnergyConsuming(int price, std::function<void()> done);
    bool Consuming() const { return consumingTween_ != -1; }

    // The shop window, without a parent, on the tab of that kind.
    static void OpenShop(ItemModel::ItemType type);
    void OnAddEnergyClick();
    // The active energy pad with the greatest depth (the first of equal ones); null when none.
    static EnergyPadViewController* GetTopView();
    void EnablePlusButton();
    void DisablePlusButton();
    // Shows `value` in place of the profile's energy (still "∞" while the subscription runs).
    void ChangeEnergyFromValue(int value);

    // The subscription amulet that makes energy free (an EnergyPrice coefficient of exactly -1); null when the
    // catalogue's subscriptions hold none.
    static std::shared_ptr<AmuletItemModel> GetInfiniteEnergyAmulet();
    static bool IsInfiniteEnergySubscriptionActive();
    void SetInfiniteEnergy();

    static void Describe(engine::Schema<EnergyPadViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void OnModelEnergyChanged();
    void ShowNumbers(int value);
    void ShowEnergyConsuming(engine::GameObject* effect, int price, std::function<void()> done);
    void StopEffect();
    void OnTimerCreated();
    void OnTimerTick(Timer* timer);
    void OnTimerFinished();
    static bool IsInfiniteAmulet(const std::string& amuletName);

    int consumingTween_ = -1;
    engine::Ref<EnergyPadViewController> previous_;  // the pad on screen before this one (a window's own pad)
    std::shared_ptr<PlayerInfoModel> subscribed_;
    engine::Connection energyChanged_{}, levelChanged_{};
    engine::Connection timerCreated_{}, timerTick_{}, timerFinished_{};
    engine::Connection amuletAdded_{}, amuletFinished_{};
    bool controllerHooked_ = false, buttonHooked_ = false;
};
