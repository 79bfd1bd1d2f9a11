#pragma once
// The window over a lost battle: leave for the map (through the battle window's leave question), buy a retry
// for coins (the shop line "BattleTryAgain", 1, at the game settings' BattleTryAgainCost), or restart with
// the amulet "Items.Amulets.Noel". A retry launches the battle again with a fresh board.
#include <functional>
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

namespace engine::ui {
class UILabel;
}

namespace MiniGames::MemoryCards {

class BattleFailedView : public QMViewController {
public:
    static inline const std::string amuletItemPath = "Items.Amulets.Noel";
    static inline const std::string TryAgainLine = "BattleTryAgain";

    // The immediate-buy offer for a line the player cannot pay, over `parent`; installed by the store.
    static inline std::function<void(const InventoryModel::Item& line, ViewController* parent)> openBuyOffer;

    engine::ui::ObjectRef<engine::ui::UILabel> priceLabel;
    engine::ui::ObjectRef<engine::GameObject> useAmuletButton;
    engine::ui::ObjectRef<engine::GameObject> tryAgainButton;
    engine::ui::ObjectRef<engine::GameObject> exitButton;  // leaves through the battle window's question

    // The coins-and-crystals pad with its buttons, a child of this window: shown with it, closed when it hid.
    engine::Ref<ViewController> resourcesPad;

    void Init() override;
    void Show() override;
    void OnHidden() override;
    void OnBackButton() override { OnExitButton(); }
    void OnBackgroundClick() override { OnExitButton(); }
    // The battle window's leave question.
    void OnExitButton();
    // False when the retry did not start (too few coins: the buy offer opened instead).
    bool TryAgainClicked();
    // Uses the held amulet and restarts; false without one or when it cannot be used.
    bool UseAmuletClicked();
    bool UseItem(const std::shared_ptr<ItemModel>& item);
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) {}

    // The retry's line at the current price.
    static InventoryModel::Item TryAgainItem();
    int Price() const;

    static void Describe(engine::Schema<BattleFailedView>& s);
};

// Group "MiniGames/MemoryCards", name "BattleFailed".
class BattleFailedStarter : public SimpleWindowStarter {
public:
    BattleFailedStarter() : SimpleWindowStarter("MiniGames/MemoryCards", "BattleFailed") {}
};

}  // namespace MiniGames::MemoryCards
