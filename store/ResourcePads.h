#pragma once
// The town's two counters: coins and crystals, and energy. Each shows the profile's balance and follows
// its changes; their icons are where the drops of those resources fly. With useButtons the plus buttons
// that lead to the bank are shown.
#include <functional>
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"

class ResourcePadViewController : public QMViewController {
public:
    std::shared_ptr<PlayerInfoModel> model;
    bool useButtons = true;
    engine::ui::ObjectRef<engine::GameObject> plusButtons;  // hidden without useButtons

    void Init() override;
    virtual void Refresh() = 0;

    static void Describe(engine::Schema<ResourcePadViewController>& s);

protected:
    void OnDestroyed() override;
    virtual engine::Event<>* Changes() = 0;
    virtual engine::Event<>* MoreChanges() { return nullptr; }

private:
    engine::Connection changed_{}, moreChanged_{};
    std::shared_ptr<PlayerInfoModel> subscribed_;
};

class ResourcesPadViewController : public ResourcePadViewController {
public:
    // The pad on screen, where coin and crystal drops fly; none before the town's interface stands.
    static inline engine::Ref<ResourcesPadViewController> Current;

    engine::ui::ObjectRef<engine::ui::UIWidget> coinsIcon, crystalsIcon;
    engine::ui::ObjectRef<engine::ui::UILabel> coinsLabel, crystalsLabel;

    void Init() override;
    void Refresh() override;

    static void Describe(engine::Schema<ResourcesPadViewController>& s);

protected:
    engine::Event<>* Changes() override { return model ? &model->OnCoinsChanged : nullptr; }
    engine::Event<>* MoreChanges() override { return model ? &model->OnCrystalsChanged : nullptr; }
};

class EnergyPadViewController : public ResourcePadViewController {
public:
    // The pad on screen, where energy drops fly.
    static inline engine::Ref<EnergyPadViewController> Current;

    engine::ui::ObjectRef<engine::ui::UIWidget> energyIcon;
    engine::ui::ObjectRef<engine::ui::UILabel> energyLabel;

    static constexpr float ConsumingSeconds = 1.f;
    static inline const std::string ConsumingSound = "EnergyDecrease";

    void Init() override;
    void Refresh() override;
    // The scene entry's spending: "EnergyDecrease" plays and the shown energy counts down by `price` over 1 s,
    // then `done` runs; for 0 `done` runs at once. The profile's energy is the caller's to change.
    void ShowHOEnergyConsuming(int price, std::function<void()> done);
    bool Consuming() const { return consumingTween_ != -1; }

    static void Describe(engine::Schema<EnergyPadViewController>& s);

protected:
    engine::Event<>* Changes() override { return model ? &model->OnEnergyChanged : nullptr; }

    void OnDestroyed() override;

private:
    int consumingTween_ = -1;
    engine::Ref<EnergyPadViewController> previous_;  // the pad on screen before this one (a window's own pad)
};

// Hands the player profile and useButtons to the pad.
class ResourcePadStarter : public IWindowStarter {
public:
    ResourcePadStarter(std::string name, bool useButtons) : name_(std::move(name)), useButtons_(useButtons) {}
    std::string GetGroup() const override { return "MainInterface"; }
    std::string GetName() const override { return name_; }
    void SetupModels(ViewController* window) override;

private:
    std::string name_;
    bool useButtons_;
};

class ResourcesPadWindowStarter : public ResourcePadStarter {
public:
    explicit ResourcesPadWindowStarter(bool useButtons) : ResourcePadStarter("ResourcesPad", useButtons) {}
};

class EnergyPadWindowStarter : public ResourcePadStarter {
public:
    explicit EnergyPadWindowStarter(bool useButtons) : ResourcePadStarter("EnergyPad", useButtons) {}
};
