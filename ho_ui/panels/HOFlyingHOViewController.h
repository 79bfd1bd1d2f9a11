#pragma once
// The overlay window every find panel opens as its child: its panel is the parent under which found objects
// fly from the scene to their slots, above the find panel and the HUD.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"

class HOGame;

class HOFlyingHOViewController : public QMViewController {
public:
    static void Describe(engine::Schema<HOFlyingHOViewController>& s);
};

class HOFlyingHOWindowStarter : public IWindowStarter {
public:
    explicit HOFlyingHOWindowStarter(std::weak_ptr<HOGame> game) : game_(std::move(game)) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "FlyingPanel"; }
    void SetupModels(ViewController*) override {}
    std::shared_ptr<HOGame> Game() const { return game_.lock(); }

private:
    std::weak_ptr<HOGame> game_;
};
