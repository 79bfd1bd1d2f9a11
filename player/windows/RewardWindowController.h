#pragma once
// The small reward window of a finished hidden-object scene: the coins and the experience won.
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"

class RewardWindowStarter : public IWindowStarter {
public:
    RewardWindowStarter(int coinsNum, int xpNum) : coinsNum(coinsNum), xpNum(xpNum) {}
    int coinsNum = 0, xpNum = 0;
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "RewardWindow"; }
    void SetupModels(ViewController* window) override;
};

class RewardWindowController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> coins, xp;
    int coinsNum = 0, xpNum = 0;

    // Labels "x" + the numbers.
    void Init() override;

    static void Describe(engine::Schema<RewardWindowController>& s);
};
