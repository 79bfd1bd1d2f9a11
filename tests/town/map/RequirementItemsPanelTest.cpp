// The compact requirement panel over a cell made in code: one cell per entry with the counts held and
// needed, a monster's needs capped at the player's monster item cap, no cell for no entry (the template left
// as it was), coins read from the profile, and the use that takes only from the inventory.
#include <gtest/gtest.h>

#include <climits>

#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "town/map/RequirementItemsPanel.h"
#include "town/npc/NPCModel.h"

namespace {

// Hands lists of needed items to a panel and reads back the cells it makes from them. The fixture
// builds the panel and its single template cell in code; Init then turns the proxy's entries into
// ItemPanels, in the same order. A cell compares the needed count with what the player holds,
// taken from the inventory or, for coins, from the profile. Player data and modifiers are reached
// through the PlayerController singleton, so tests change them there before they call Init.
class RequirementItemsPanelTest : public qmtest::LocationWorld {
protected:
    RequirementItemsPanelTest() {
        PlayerController::Instance();
        auto* root = engine::GameObject::Create("Needed");
        panel_ = root->AddComponent<RequirementNPCWindowItemsPanel>();
        auto* cell = engine::GameObject::Create("Cell", root->transform());
        auto* needed = cell->AddComponent<NPCNeededItemPanel>();
        needed->ItemSprite.Set(
            engine::GameObject::Create("Item", cell->transform())->AddComponent<engine::ui::UISprite>());
        needed->FullCount.Set(
            engine::GameObject::Create("Full", cell->transform())->AddComponent<engine::ui::UILabel>());
        needed->NotFullCount.Set(
            engine::GameObject::Create("NotFull", cell->transform())->AddComponent<engine::ui::UILabel>());
        panel_->cellTemplate.Set(cell);
    }
    // INT_MAX stands for no cap. The modifiers belong to the shared controller, so a cap of 5 or
    // 20 left behind could lower the counts in a later test.
    ~RequirementItemsPanelTest() override { Modifiers().MonsterMaxItemsAmount = INT_MAX; }

    PlayerInfoModifiers& Modifiers() { return *PlayerController::Instance()->Modifiers(); }
    InventoryModel& Inventory() { return *PlayerController::Instance()->Inventory(); }
    static std::shared_ptr<InventoryModel::Item> Need(const std::string& path, int count) {
        return std::make_shared<InventoryModel::Item>(path, count);
    }
    // A cell has two labels, one for enough and one for too few, and this reads the one that fits
    // its state. A missing label gives a marker text, so the comparison fails with a readable
    // message.
    static std::string Shown(NPCNeededItemPanel* c) {
        auto* label = c->IsEnough() ? c->FullCount.Get(c) : c->NotFullCount.Get(c);
        return label ? label->text() : "<none>";
    }

    RequirementNPCWindowItemsPanel* panel_ = nullptr;
};

const std::string kPanelSlingshot = "Items.Weapons.Slingshot";

}  // namespace

TEST_F(RequirementItemsPanelTest, AMonstersNeedsAreCappedAtThePlayersMonsterItemCap) {
    auto monster = state_->GetModel<NPCModel>("NPC.Enemies.Grumbler");
    ASSERT_NE(monster, nullptr);
    struct Case {
        const char* label;
        int cap;
        std::shared_ptr<DataNode> target;
        int need;  // as shown
    };
    // For a monster the shown need is the smaller of 10 and the cap: a cap of 5 gives 5, while
    // INT_MAX and 20 give 10. Without a target the cap of 5 is ignored and 10 stays.
    for (const Case& c :
         {Case{"a monster over the cap", 5, monster, 5}, Case{"a monster without a cap", INT_MAX, monster, 10},
          Case{"a monster under the cap", 20, monster, 10}, Case{"no monster: no cap", 5, nullptr, 10}}) {
        Modifiers().MonsterMaxItemsAmount = c.cap;
        NPCRequirementItemsPanelProxy proxy;
        proxy.Items = {Need(kPanelSlingshot, 10)};
        proxy.TargetModel = c.target;
        panel_->Init(proxy);
        ASSERT_EQ(panel_->ItemPanels.size(), 1u) << c.label;
        auto* cell = panel_->ItemPanels[0].Get();
        ASSERT_NE(cell, nullptr) << c.label;
        // The proxy shares its items by pointer, so the cap must not be written through it: in the
        // first row the cell's item says 5 while the entry still says 10.
        EXPECT_EQ(cell->item->Count, c.need) << c.label;
        EXPECT_EQ(Shown(cell), "0/" + std::to_string(c.need)) << c.label;
        EXPECT_EQ(proxy.Items[0]->Count, 10) << c.label << ": the record itself is left as it was";
    }
}

TEST_F(RequirementItemsPanelTest, NoEntryMakesNoCellAndLeavesTheTemplateAsItWas) {
    auto* tpl = panel_->cellTemplate.Get(panel_);
    // Made active first, the state in which the template could most easily be taken for a cell in
    // use.
    tpl->SetActive(true);
    panel_->Init(NPCRequirementItemsPanelProxy{});
    EXPECT_TRUE(panel_->ItemPanels.empty());
    // With no cells there is nothing missing, so an empty list counts as all found.
    EXPECT_TRUE(panel_->IsAllItemsFound());
    EXPECT_EQ(tpl->GetComponent<NPCNeededItemPanel>()->item, nullptr) << "the template cell is not initialised";
}

TEST_F(RequirementItemsPanelTest, CoinsReadTheBalanceAndUseTakesOnlyFromTheInventory) {
    PlayerController::Instance()->PlayerInfo()->SetCoins(120);
    // Three are held and two needed, so taking the needed count leaves 1 and taking the whole
    // stock would leave 0.
    Inventory().AddInventoryItem(state_->GetModel<ItemModel>(kPanelSlingshot), 3, false);
    NPCRequirementItemsPanelProxy proxy;
    proxy.Items = {Need("Items.Resources.Coins", 100), Need(kPanelSlingshot, 2)};
    panel_->Init(proxy);
    ASSERT_EQ(panel_->ItemPanels.size(), 2u);
    auto* coins = panel_->ItemPanels[0].Get();
    auto* sling = panel_->ItemPanels[1].Get();
    EXPECT_TRUE(coins->IsEnough());
    EXPECT_EQ(Shown(coins), "120/100") << "the balance, not an inventory entry";
    EXPECT_EQ(Shown(sling), "3/2");
    EXPECT_TRUE(panel_->IsAllItemsFound());
    EXPECT_TRUE(sling->UseItem());
    // The return value is not checked for coins; what matters is that the balance stays at 120.
    coins->UseItem();
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Coins(), 120) << "the profile's amount is not charged here";
    // An item that is used up may have no entry at all, so a null reads as 0. Here 3 - 2 leaves 1.
    const auto held = Inventory().GetInventoryItem(kPanelSlingshot);
    EXPECT_EQ(held ? held->Count : 0, 1);
}
