#pragma once
// The chest event's buy window "Squirrel/SquirrelBuyWindow": one line per packet of event items for
// crystals (the settings' Counts and Prices, paired by position), with the coin and crystal pad beside it.
// Too few crystals open the immediate-buy offer; a purchase closes the window.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class SquirrelViewController;
class SquirrelBuyViewController;

class SquirrelBuyLine : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> nutSprite;
    engine::ui::ObjectRef<engine::ui::UILabel> priceLabel;
    engine::ui::ObjectRef<engine::GameObject> buyButton;

    SquirrelBuyViewController* viewController = nullptr;
    int price = 0;  // crystals
    int count = 0;  // event items

    void Init(SquirrelBuyViewController* window, int linePrice, int lineCount);
    void OnBuyCLick();

    static void Describe(engine::Schema<SquirrelBuyLine>& s);

private:
    bool bound_ = false;
};

class SquirrelBuyViewController : public QMViewController {
public:
    engine::ui::ObjectRef<SquirrelBuyLine> templateBuyLine;  // the model of every line; hidden itself
    engine::ui::ObjectRef<engine::ui::UITable> table;
    engine::ui::ObjectRef<engine::ui::UISprite> nutSprite;
    engine::ui::ObjectRef<engine::GameObject> findButton;

    engine::Ref<SquirrelViewController> squirrelViewController;  // the event window it was opened from
    engine::Ref<ViewController> ResourcesPad;
    std::shared_ptr<HORedRewardSettings> settings;

    void Init() override;
    void Show() override;
    void CloseSingle() override;
    void OnFindClick();
    // `price` crystals for `count` event items, charged once.
    void Buy(int price, int count);
    // The lines made, in order.
    std::vector<SquirrelBuyLine*> Lines() const;

    static void Describe(engine::Schema<SquirrelBuyViewController>& s);
};

// Group "Squirrel", name "SquirrelBuyWindow"; gives the event window (none is allowed) to the buy window.
class SquirrelBuyWindowStarter : public IWindowStarter {
public:
    explicit SquirrelBuyWindowStarter(SquirrelViewController* window = nullptr) : window_(window) {}
    std::string GetGroup() const override { return "Squirrel"; }
    std::string GetName() const override { return "SquirrelBuyWindow"; }
    void SetupModels(ViewController* window) override;
    // Made as a child of `parent` and shown; null (logged) when it cannot be made.
    static SquirrelBuyViewController* Open(SquirrelViewController* parent);

private:
    engine::Ref<SquirrelViewController> window_;
};
