#pragma once
// The miracle window "Miracles"/"MiracleWindow" of a built miracle: its level in stars, the level's
// description and product, the production run's remaining time (pulsed once on showing), a speed-up that
// finishes the run (hidden while none runs) and, below the last level, the upgrade button that opens
// "Miracles"/"UpgradeMiracleWindow" (this window is that window's starter).
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "town/miracles/BuildMiracleViewController.h"

class ItemModel;
class MiracleOfTheWorldData;
class StarsWidget;
class Timer;
class UpgradeMiracleViewController;

class MiracleViewController : public QMViewController, public IWindowStarter {
public:
    static inline const std::string SpeedUpItem = "MiracleSpeedUp";
    static constexpr float PulseScale = 1.5f, PulseSeconds = 0.2f, PulseHoldSeconds = 0.5f;

    engine::ui::ObjectRef<engine::ui::UILabel> miracleName, message, itemCount, timerLabel, speedUpPrice;
    engine::ui::ObjectRef<engine::ui::UISprite> icon, itemIcon;
    engine::ui::ObjectRef<engine::GameObject> speedUpButton, upgradeButton;
    engine::ui::ObjectRef<StarsWidget> levels;

    std::shared_ptr<MiracleOfTheWorldModel> model;
    std::shared_ptr<MiracleOfTheWorldData> data;
    std::shared_ptr<Timer> timer;  // the running production; null while none runs
    bool OpenUpgrade = false;
    std::shared_ptr<ItemModel> UpgradeItem;
    engine::Event<MiracleViewController*> OnUpgraded;

    void Init() override;
    void ReInit();
    void OnSpeedUpClicked();
    void OnBuyComplete(bool bought);
    // Opens the upgrade window over this one; null when it could not be made (logged).
    UpgradeMiracleViewController* OnUpgradeClicked();
    void OnUpgrade();

    std::string GetGroup() const override { return "Miracles"; }
    std::string GetName() const override { return "UpgradeMiracleWindow"; }
    void SetupModels(ViewController* window) override;

    static void Describe(engine::Schema<MiracleViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void ShowTime();
    void Pulse();
    void ForgetTimer();
    engine::Connection tick_{}, end_{}, shown_{};
    bool buttonsHooked_ = false;
};

class MiracleWindowStarter : public BuildMiracleWindowStarter {
public:
    MiracleWindowStarter(std::shared_ptr<MiracleOfTheWorldModel> miracle, bool openUpgrade,
                         std::shared_ptr<ItemModel> item)
        : BuildMiracleWindowStarter(std::move(miracle)), openUpgrade_(openUpgrade), item_(std::move(item)) {}
    std::string GetName() const override { return "MiracleWindow"; }
    void SetupModels(ViewController* window) override;

private:
    bool openUpgrade_;
    std::shared_ptr<ItemModel> item_;
};
