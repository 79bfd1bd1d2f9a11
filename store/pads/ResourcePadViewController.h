#pragma once
// What the energy pad and the coin-and-crystal pad share: the player profile, whether their plus buttons
// work, a silent open and close, a fade out, and a close that only a child pad obeys (the town's own
// top-level pads stay for the whole scene).
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "player/PlayerInfoModel.h"

class ResourcePadViewController : public QMViewController {
public:
    std::shared_ptr<PlayerInfoModel> model;
    bool useButtons = true;

    void Init() override;
    // Fades the pad out over its show time, then hides it.
    void StartHideAnimation() override;
    // Closes only a pad that has a parent window.
    void CloseSingle() override;

    static void Describe(engine::Schema<ResourcePadViewController>& s);
};

// Hands the player profile and useButtons to the pad; group "MainInterface".
class ResourcePadStarter : public IWindowStarter {
public:
    ResourcePadStarter(std::string name, bool useButtons) : useButtons(useButtons), name_(std::move(name)) {}
    std::string GetGroup() const override { return "MainInterface"; }
    std::string GetName() const override { return name_; }
    void SetupModels(ViewController* window) override;

    bool useButtons;

private:
    std::string name_;
};

class ResourcesPadWindowStarter : public ResourcePadStarter {
public:
    explicit ResourcesPadWindowStarter(bool useButtons) : ResourcePadStarter("ResourcesPad", useButtons) {}
};

class EnergyPadWindowStarter : public ResourcePadStarter {
public:
    explicit EnergyPadWindowStarter(bool useButtons) : ResourcePadStarter("EnergyPad", useButtons) {}
};
