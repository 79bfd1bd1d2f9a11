/*
 * Runs the window shown after a lost battle, with its three ways out: a paid retry, a retry by
 * amulet and leaving. Init fills in the price, hooks the buttons and creates the resources pad,
 * which Show and OnHidden then keep in step with the window. Both retries take their payment first
 * and end in Restart; leaving goes through the parent battle window if there is one. The
 * controllers are singletons that may be absent, so each is checked before use.
 */
#include "minigames/memorycards/BattleFailedView.h"
#include "core/startup/GameSettingsModel.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/UniversalController.h"
#include "minigames/memorycards/MemoryCardsView.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"

QM_COMPONENT(MiniGames::MemoryCards::BattleFailedView, "BattleFailedView");

namespace MiniGames::MemoryCards {

namespace {

// The last step of both retries, reached only once the coins or the amulet have been accepted.
void Restart() {
    if (MapController::IsExists()) MapController::Instance()->ReStartMonsterBattle();
}

}  // namespace

// Builds the line anew on each call, so the price follows the current settings.
int BattleFailedView::Price() const { return TryAgainItem().GetRealPrice(); }

InventoryModel::Item BattleFailedView::TryAgainItem() {
    const auto settings = UniversalController::IsExists() ? UniversalController::Instance()->GameSettings() : nullptr;
    auto line = std::make_shared<ItemModel>(TryAgainLine);
    // A line of the resources kind outside the resources' paths: buying it charges and grants nothing.
    line->Type = ItemModel::ItemType::Resources;
    // Without settings the price falls back to the default of a newly built GameSettingsModel, so
    // the label and the purchase still agree.
    line->Price = settings ? settings->BattleTryAgainCost : GameSettingsModel().BattleTryAgainCost;
    line->PriceResource = ItemModel::PriceType::Coins;
    return InventoryModel::Item(line, 1);
}

void BattleFailedView::Init() {
    QMViewController::Init();
    if (auto* label = priceLabel.Get(this)) label->SetText(std::to_string(Price()));
    const auto& inventory = PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
    const auto held = inventory ? inventory->GetInventoryItem(amuletItemPath) : nullptr;
    // Decided once, when the window is set up; UseItem checks the count again at the tap.
    if (auto* button = useAmuletButton.Get(this)) button->SetActive(held && held->Count > 0);
    // The player's own taps: retry, amulet, and leaving through the leave question.
    engine::ui::OnClick(tryAgainButton.Get(this), this, &BattleFailedView::TryAgainClicked);
    engine::ui::OnClick(useAmuletButton.Get(this), this, &BattleFailedView::UseAmuletClicked);
    engine::ui::OnClick(exitButton.Get(this), this, &BattleFailedView::OnExitButton);
    // The container is tested before the manager is asked for. If the manager, the starter or the
    // created window is missing, the retry window still works without its pad and only a warning
    // is logged.
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto starter = TownInterfaceHooks::resourcesPadStarter ? TownInterfaceHooks::resourcesPadStarter(true) : nullptr;
    if (auto ref = wm && starter ? wm->CreateWindow(this, starter) : nullptr)
        resourcesPad = engine::Ref<ViewController>(ref->View());
    else
        engine::Debug::LogWarning("Memory cards: the retry window has no resources pad");
}

void BattleFailedView::Show() {
    QMViewController::Show();
    if (auto* pad = resourcesPad.Get()) pad->Show();
}

// The pad is created as a window of its own, so hiding this one has to close it explicitly.
void BattleFailedView::OnHidden() {
    QMViewController::OnHidden();
    if (auto* pad = resourcesPad.Get()) pad->Close();
}

// Under a battle window the player is asked first, and the early return keeps the battle running
// until the answer. With any other parent, or none, the battle is left at once.
void BattleFailedView::OnExitButton() {
    if (auto* battle = dynamic_cast<BattleMiniGameView*>(Parent.Get())) {
        battle->OnCloseMessageBoxShow();
        return;
    }
    if (MapController::IsExists()) MapController::Instance()->ExitMonsterBattle();
}

bool BattleFailedView::TryAgainClicked() {
    if (!PlayerController::IsExists()) return false;
    auto* player = PlayerController::Instance();
    const auto line = TryAgainItem();
    // The funds are checked before buying so that a shortage leads to the buy offer and not to a
    // failed purchase. This tap returns false whether or not an offer is installed.
    if (!player->IsEnoughMoney(line)) {
        engine::Debug::Log("Memory cards: " + std::to_string(line.GetRealPrice()) +
                           " coins for the retry are missing; the buy offer opens");
        if (openBuyOffer)
            openBuyOffer(line, this);
        else
            engine::Debug::LogWarning("Memory cards: no immediate-buy offer in this build");
        return false;
    }
    // `bought` lives on this stack frame and is read right after the call, so BuyItem has to call
    // back before it returns. It starts false, so a purchase that gives no answer starts no
    // battle.
    bool bought = false;
    player->BuyItem(
        line, [&bought](bool ok) { bought = ok; }, this, 1);
    if (!bought) return false;
    engine::Debug::Log("Memory cards: retry bought for " + std::to_string(line.GetRealPrice()) + " coins");
    Restart();
    return true;
}

// Without a game state the item is null, which UseItem refuses.
bool BattleFailedView::UseAmuletClicked() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return UseItem(state ? state->GetModel<ItemModel>(amuletItemPath) : nullptr);
}

// Takes any item but accepts only an amulet of which at least one is held. The cast turns both a
// null item and an item of another kind into null.
bool BattleFailedView::UseItem(const std::shared_ptr<ItemModel>& item) {
    auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(item);
    if (!amulet || !PlayerController::IsExists()) return false;
    auto* player = PlayerController::Instance();
    const auto& inventory = player->Inventory();
    const auto held = inventory ? inventory->GetInventoryItem(amulet->GetFullPath()) : nullptr;
    if (!held || held->Count < 1) return false;
    // The amulet is used before it is taken from the inventory, so a refused use costs nothing.
    // With 2 held, a successful retry leaves 1.
    if (!player->UseAmulet(amulet)) return false;
    inventory->RemoveInventoryItem(amulet->GetFullPath(), 1, ResourceAnalytics::ItemSpentType::Use);
    engine::Debug::Log("Memory cards: " + amulet->GetFullPath() + " used for a retry");
    Restart();
    return true;
}

}  // namespace MiniGames::MemoryCards

void MiniGames::MemoryCards::BattleFailedView::Describe(engine::Schema<BattleFailedView>& s) {
    s.Base<QMViewController>()
        .Field("priceLabel", &BattleFailedView::priceLabel)
        .Field("useAmuletButton", &BattleFailedView::useAmuletButton)
        .Field("tryAgainButton", &BattleFailedView::tryAgainButton)
        .Field("exitButton", &BattleFailedView::exitButton);
}
