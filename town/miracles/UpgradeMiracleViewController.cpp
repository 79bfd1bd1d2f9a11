/*
 * Shows what the miracle's next level costs and lets the upgrade through only while all of it is
 * owned. Init fills the cells first, then reads their state for the button and the grid's place. A
 * click repeats the check, closes the window and raises OnUpgrade; the level itself is not raised
 * here.
 */
#include "town/miracles/UpgradeMiracleViewController.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/miracles/MiracleRequiredItem.h"

QM_COMPONENT(UpgradeMiracleViewController, "UpgradeMiracleViewController");

// The pointer leads into the model's own list, so it holds only while the model and its levels
// stay as they are. With three levels, index 1 gives the items of index 2; at index 2 the next is
// 3, past the end, and the result is null.
const std::vector<std::shared_ptr<InventoryModel::Item>>* UpgradeMiracleViewController::NextItems() const {
    if (!model || !model->WasBuild()) return nullptr;
    const auto next = static_cast<std::size_t>(model->ClampedLevel() + 1);
    return next < model->UpgradeLevels.size() ? &model->UpgradeLevels[next].ItemsNeeded : nullptr;
}

void UpgradeMiracleViewController::Init() {
    QMViewController::Init();
    const auto* items = NextItems();
    if (!items) {
        engine::Debug::LogError("Miracles/UpgradeMiracleWindow opened without a next level; it shows nothing");
        if (auto* b = upgradeButton.Get(this)) b->SetActive(false);
        return;
    }
    if (auto* b = upgradeButton.Get(this); b && !buttonHooked_) {
        buttonHooked_ = true;
        engine::Ref<UpgradeMiracleViewController> self(this);
        engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnUpgradeClicked();
        });
    }
    InitMiracleCells(this, *items, neededItems, UpgradeItem);
    if (auto* b = upgradeButton.Get(this)) b->SetActive(UpgradeButtonShown());
    PlaceMiracleGrid(itemsGrid.Get(this), ReadMiracleCells(this, neededItems));
}

// The inventory is asked for each item besides the cells, since an item beyond the last cell would
// otherwise go unnoticed.
bool UpgradeMiracleViewController::UpgradeButtonShown() const {
    const auto* items = NextItems();
    const auto& inventory = PlayerController::Instance()->Inventory();
    if (!items || !inventory) return false;
    for (const auto& item : *items)
        if (item && !inventory->IsEnough(*item)) return false;
    return ReadMiracleCells(const_cast<UpgradeMiracleViewController*>(this), neededItems).allCompleted;
}

void UpgradeMiracleViewController::OnUpgradeClicked() {
    if (!UpgradeButtonShown()) {
        engine::Debug::LogWarning("Miracles/UpgradeMiracleWindow: an item is short; nothing is upgraded");
        return;
    }
    Close();
    OnUpgrade.Raise();  // destruction is deferred to the frame's end, so the window outlives its listeners
    // Emptied after raising, so another click on the closing window reports nothing.
    OnUpgrade.Clear();
}

void UpgradeMiracleViewController::Describe(engine::Schema<UpgradeMiracleViewController>& s) {
    s.Base<QMViewController>()
        .Field("upgradeButton", &UpgradeMiracleViewController::upgradeButton)
        .Field("itemsGrid", &UpgradeMiracleViewController::itemsGrid)
        .Field("neededItems", &UpgradeMiracleViewController::neededItems);
}
