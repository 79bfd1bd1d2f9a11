// The dressing room's cells: defaults always owned, the buttons of each state, the level lock, the held
// preview that puts every kind back as it was, and the paid change of gender.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "quests/QuestTestSupport.h"
#include "store/avatar/AvatarShop.h"
#include "store/avatar/AvatarShopItem.h"
#include "store/shop/BuyButton.h"

namespace {

using Kind = ItemModel::ItemType;
using Price = ItemModel::PriceType;
using Gender = PlayerInfoModel::AvatarType;

// The fixture's InitDefaultDress leaves this hair worn, and several tests rely on that.
const std::string kHair = "Items.Clothes.Female.Hair.Hair_001";  // a default
const std::string kOtherHair = "Items.Clothes.Female.Hair.Hair_004";
// Entry does not look a price up, so the tests that need these 120 coins pass them in themselves.
const std::string kDress = "Items.Clothes.Female.Top.Top_Dress";  // 120 coins
const std::string kHat = "Items.Clothes.Female.Hat.Hat_Straw";

// Every test starts from a loaded world with a Female avatar in her default dress and no preview
// held. The cells are put together by hand from bare objects, so no window template is involved;
// the cells act on the profile in info_ and the assertions read it back.
class AvatarShopCellTest : public questtest::QuestWorld {
protected:
    AvatarShopCellTest() {
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        info_ = PlayerController::Instance()->PlayerInfo();
        // Gender first, then the default dress: the tests expect the Female defaults, such as
        // kHair, to be the ones worn.
        info_->SetAvatar(Gender::Female);
        info_->InitDefaultDress();
        // This flag is static and shared by all cells. Left true by another test, it would keep
        // any preview from starting here, so the destructor clears it as well.
        AvatarShopItem::pressed = false;
    }
    ~AvatarShopCellTest() override { AvatarShopItem::pressed = false; }

    // Builds a cell with just the references these tests touch and returns it as a raw pointer. It
    // works for any component type that has the same reference fields, which is how the gender
    // cells are made too.
    template <class Cell>
    Cell* MakeCell(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        auto* cell = go->AddComponent<Cell>();
        auto child = [go](const char* n) {
            auto* c = engine::GameObject::Create(n);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        // The lambda's type depends on the template parameter, so the word "template" is needed
        // before AddComponent; without it the angle bracket would be parsed as a comparison.
        cell->ownedLabel.Set(child("Owned")->template AddComponent<engine::ui::UILabel>());
        cell->dressedLabel.Set(child("Dressed")->template AddComponent<engine::ui::UILabel>());
        cell->priceValue.Set(child("Price")->template AddComponent<engine::ui::UILabel>());
        cell->buttonEquip.Set(child("Equip"));
        cell->buttonUnEquip.Set(child("UnEquip"));
        auto* buy = child("Get");
        // The plain button goes on first, so it is already on the object when BuyButton is added
        // beside it.
        buy->template AddComponent<engine::ui::UIButton>();
        cell->use.Set(buy->template AddComponent<BuyButton>());
        return cell;
    }
    // Makes a catalogue entry for one piece, free unless a price is given. Model is filled in here
    // from the loaded state, because the constructor is given only the path and tests go on to use
    // Model's Type and NeededLevel.
    std::shared_ptr<ShopModel::ShopItem> Entry(const std::string& path, int price = 0, Price kind = Price::Free) {
        auto entry = std::make_shared<ShopModel::ShopItem>(path, 1, price, kind);
        entry->Model = state_->GetModel<ItemModel>(path);
        return entry;
    }
    // An item with no inventory record counts as 0, so "never had" and "none left" look the same
    // to the tests.
    int Held(const std::string& path) {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }
    // Puts one piece straight into the inventory without using a cell, so ownership can be
    // arranged before Fill.
    void Give(const std::string& path) {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(path), 1, false);
    }
    // The count passed is 0, yet the tests rely on nothing being left: the first one asserts that
    // Held is 0 right after Drop(kHair).
    void Drop(const std::string& path) {
        PlayerController::Instance()->Inventory()->RemoveInventoryItem(path, 0,
                                                                       ResourceAnalytics::ItemSpentType::Unknown);
    }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    // The state-dependent parts of a cell as one value, so a single comparison checks them
    // together. The order is get, wear, takeOff, worn: {false, false, true, true} is an item that
    // is worn and can be taken off.
    struct Buttons {
        bool get, wear, takeOff, worn;
        bool operator==(const Buttons&) const = default;
    };
    // The labels behind use and dressedLabel are dereferenced, so both must be set, as MakeCell
    // does. The two equip objects go to Shown directly, where null simply counts as hidden.
    static Buttons Of(AvatarShopItem* c) {
        return {Shown(c->use.Get(c)->gameObject()), Shown(c->buttonEquip.Get(c)), Shown(c->buttonUnEquip.Get(c)),
                Shown(c->dressedLabel.Get(c)->gameObject())};
    }

    std::shared_ptr<PlayerInfoModel> info_;
};

}  // namespace

// The hair is removed from the inventory first, so the first Fill has to put it back and the
// second has to find it there: a Fill that added without looking would leave 2. The hair is still
// worn from InitDefaultDress, which is why the worn label is expected.
TEST_F(AvatarShopCellTest, AMissingDefaultIsAddedOnceAndWornItShowsNoTakeOffButton) {
    Drop(kHair);
    ASSERT_EQ(Held(kHair), 0);
    auto* cell = MakeCell<AvatarShopItem>("Cell");
    cell->Fill(Entry(kHair));
    cell->Fill(Entry(kHair));
    EXPECT_EQ(Held(kHair), 1) << "added once, count 1";
    EXPECT_TRUE(cell->IsDefault());
    EXPECT_TRUE(cell->IsEquip());
    EXPECT_EQ(Of(cell), (Buttons{false, false, false, true})) << "a worn default cannot be taken off here";
    EXPECT_TRUE(Shown(cell->ownedLabel.Get(cell)->gameObject()));
}

TEST_F(AvatarShopCellTest, TheButtonsFollowOwnedWornAndDefault) {
    struct Case {
        const char* label;
        std::string path;
        bool give, wear;
        Buttons shown;
    };
    for (const Case& c : {Case{"not owned", kDress, false, false, {true, false, false, false}},
                          Case{"owned, not worn", kDress, true, false, {false, true, false, false}},
                          Case{"owned and worn", kDress, true, true, {false, false, true, true}},
                          Case{"default, not worn", kOtherHair, true, false, {false, true, false, false}}}) {
        // All cases share one profile and one inventory, so each begins by undoing the last.
        // Without the Drop, the dress given in the second case would be held twice in the third;
        // without the resets, a dress worn in the third would still be on in the fourth.
        Drop(c.path);
        info_->SetDressedDefault(Kind::AvatarTop);
        info_->SetDressedDefault(Kind::AvatarHair);
        if (c.give) Give(c.path);
        auto* cell = MakeCell<AvatarShopItem>(c.label);
        const auto entry = Entry(c.path, 120, Price::Coins);
        // Worn before Fill, so that Fill alone has to work out which buttons to show. A later
        // change would test the refresh instead.
        if (c.wear) info_->SetDressed(entry->Model->Type, c.path);
        cell->Fill(entry);
        EXPECT_EQ(Of(cell), c.shown) << c.label;
        EXPECT_EQ(Shown(cell->ownedLabel.Get(cell)->gameObject()), c.give) << c.label;
        EXPECT_EQ(Shown(cell->priceValue.Get(cell)->gameObject()), !c.give)
            << c.label << ": the price of what is owned";
    }
}

TEST_F(AvatarShopCellTest, AnItemAboveThePlayersLevelShowsItsUnlockLevel) {
    // The label is compared with English text, so the localisation files are copied before the
    // manager is created and reloaded, and the locale is then forced to English.
    Copy("Localized/English/localization.xml");
    Copy("Localized/English/Strings/localization.xml");
    Copy("CoreManagers/LocalizationManager.json");
    InstancesManager::LocalizationInit();
    ASSERT_TRUE(LocalizationManager::Current() && LocalizationManager::Current()->ReInit());
    LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
    const auto entry = Entry(kDress, 120, Price::Coins);
    // Set before Fill and relative to the current level, so the test holds for any starting level:
    // at level 1 the item needs 6 and the label must read "Level 6".
    entry->Model->NeededLevel = info_->Level() + 5;
    auto* cell = MakeCell<AvatarShopItem>("Cell");
    cell->Fill(entry);
    // The owned label doubles as the lock's label: it is shown here although the dress was never
    // given to the player.
    auto* owned = cell->ownedLabel.Get(cell);
    EXPECT_TRUE(Shown(owned->gameObject()));
    EXPECT_EQ(owned->text(), "Level " + std::to_string(info_->Level() + 5));
    EXPECT_FALSE(cell->IsByLevel());
}

// The dress is given beforehand, so OnBuyClick puts it on, and ChangeEquip then takes it off again
// because it is worn. Fill is not repeated between the steps, so each call must refresh the cell's
// buttons itself.
TEST_F(AvatarShopCellTest, WearingAndTakingOffGoThroughTheProfile) {
    Give(kDress);
    auto* cell = MakeCell<AvatarShopItem>("Cell");
    cell->Fill(Entry(kDress, 120, Price::Coins));
    const auto before = info_->GetDressed(Kind::AvatarTop);
    cell->OnBuyClick(nullptr);
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), std::vector<std::string>{kDress});
    EXPECT_EQ(Of(cell), (Buttons{false, false, true, true}));
    cell->ChangeEquip();
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), before) << "an emptied kind falls back to its default";
    EXPECT_EQ(Of(cell), (Buttons{false, true, false, false}));
}

TEST_F(AvatarShopCellTest, HoldingANotWornItemPreviewsItAndReleasingRestoresEveryKind) {
    // No hat belongs to the default dress, so wearing one makes the snapshot differ from the
    // defaults. A release that merely dressed the defaults again would lose the hat and fail.
    info_->SetDressed(Kind::AvatarHat, kHat);
    info_->GetDressed(Kind::AvatarAccessory).clear();
    const auto before = info_->DressedClone();
    auto* dress = MakeCell<AvatarShopItem>("Dress");
    dress->Fill(Entry(kDress, 120, Price::Coins));
    auto* other = MakeCell<AvatarShopItem>("Hair");
    other->Fill(Entry(kOtherHair));

    dress->OnPress();
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), std::vector<std::string>{kDress}) << "the default top replaced";
    // A second finger on another cell starts nothing, and lifting it does not end the first preview.
    other->OnPress();
    EXPECT_EQ(info_->GetDressed(Kind::AvatarHair), before.at(Kind::AvatarHair));
    other->OnRelease();
    EXPECT_TRUE(AvatarShopItem::pressed);
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), std::vector<std::string>{kDress});

    dress->OnRelease();
    EXPECT_FALSE(AvatarShopItem::pressed);
    // Every kind in the snapshot is compared, not just the previewed top, so a side effect on
    // another kind is caught too.
    for (const auto& [kind, list] : before) EXPECT_EQ(info_->GetDressed(kind), list) << static_cast<int>(kind);
    EXPECT_EQ(Held(kDress), 0) << "a preview buys nothing";
}

TEST_F(AvatarShopCellTest, HoldingAWornItemChangesNothing) {
    auto* hair = MakeCell<AvatarShopItem>("Hair");
    hair->Fill(Entry(kHair));
    const auto before = info_->DressedClone();
    int changes = 0;
    // Counting the event catches what comparing lists cannot: a dress that was changed on press
    // and changed back on release.
    const auto conn = info_->OnDressedChanged.Add([&changes] { ++changes; });
    hair->OnPress();
    EXPECT_FALSE(hair->PrevDressed());
    hair->OnRelease();
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    info_->OnDressedChanged.Remove(conn);
    EXPECT_EQ(changes, 0);
    for (const auto& [kind, list] : before) EXPECT_EQ(info_->GetDressed(kind), list) << static_cast<int>(kind);
}

// OnRelease is never called here. The press ends only through the destruction of the cell, which
// must both clear the shared flag and put the top back. Step runs before the checks so that the
// destruction can take effect.
TEST_F(AvatarShopCellTest, ACellGoneWhileHeldEndsItsPreview) {
    const auto before = info_->DressedClone();
    auto* dress = MakeCell<AvatarShopItem>("Dress");
    dress->Fill(Entry(kDress, 120, Price::Coins));
    dress->OnPress();
    engine::GameObject::Destroy(dress->gameObject());
    Step();
    EXPECT_FALSE(AvatarShopItem::pressed) << "else no preview could start again";
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), before.at(Kind::AvatarTop));
}

// The purse is traced through three tries at 50 coins: 30 is too little and stays 30, 120 drops to
// 70, and changing back drops 70 to 20.
TEST_F(AvatarShopCellTest, AGenderChangeIsChargedEveryTimeAndShortFundsChangeNothing) {
    const std::string male = "Items.Clothes.Genders.Male", female = "Items.Clothes.Genders.Female";
    auto* toMale = MakeCell<AvatarShopGenderItem>("ToMale");
    // No page fills these cells, so each is told its gender by hand.
    toMale->gender = Gender::Male;
    auto* toFemale = MakeCell<AvatarShopGenderItem>("ToFemale");
    toFemale->gender = Gender::Female;
    toMale->Fill(Entry(male, 50, Price::Coins));
    toFemale->Fill(Entry(female, 50, Price::Coins));

    info_->SetCoins(30);
    EXPECT_FALSE(toMale->OnChangeGenderClicked());
    EXPECT_EQ(info_->Coins(), 30);
    EXPECT_EQ(info_->Avatar(), Gender::Female);
    for (const auto& name : engine::services::Analytics::SentNames()) EXPECT_NE(name, "Avatar:Transgender");

    info_->SetCoins(120);
    // Cleared so that the loop below sees only what the successful change reports.
    engine::services::Analytics::ClearSent();
    ASSERT_TRUE(toMale->OnChangeGenderClicked());
    EXPECT_EQ(info_->Coins(), 70);
    EXPECT_EQ(info_->Avatar(), Gender::Male);
    EXPECT_EQ(info_->GetDressed(Kind::AvatarGender), std::vector<std::string>{male});
    EXPECT_TRUE(toMale->IsEquip());
    EXPECT_EQ(Held(male), 0) << "the gender item never enters the inventory";
    // One change sends two events: one carries the direction in its name, the other carries the
    // old and new gender as parameters.
    bool designSeen = false, customSeen = false;
    for (const auto& e : engine::services::Analytics::Sent()) {
        designSeen = designSeen || e.name == "Avatar:Transgender:FemaleToMale";
        if (e.name == "Avatar:Transgender") {
            customSeen = true;
            // Stops the test before the indexing below could run past the end.
            ASSERT_EQ(e.parameters.size(), 2u);
            EXPECT_EQ(e.parameters[0].key, "Avatar");
            EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "Female");
            EXPECT_EQ(e.parameters[1].key, "ToGender");
            EXPECT_EQ(std::get<std::string>(e.parameters[1].value), "Male");
        }
    }
    EXPECT_TRUE(designSeen);
    EXPECT_TRUE(customSeen);

    ASSERT_TRUE(toFemale->OnChangeGenderClicked());
    EXPECT_EQ(info_->Coins(), 20) << "changing back is charged again";
    EXPECT_EQ(info_->Avatar(), Gender::Female);
}

TEST(AvatarShopTexts, BonusLabelsRoundTheirPercentHalfToEven) {
    struct Case {
        const char* sign;
        float fraction;
        const char* text;
    };
    // The halves are exact in binary, so they show the tie rule: 12.5 goes down to 12, 37.5 up to
    // 38, 62.5 down to 62. The sign is a separate argument and the fraction stays positive. 1.5
    // gives 150, so nothing is capped at 100.
    for (const Case& c : {Case{"+", 0.f, "+0%"}, Case{"+", 0.125f, "+12%"}, Case{"+", 0.375f, "+38%"},
                          Case{"-", 0.625f, "-62%"}, Case{"-", 0.05f, "-5%"}, Case{"+", 1.5f, "+150%"}})
        EXPECT_EQ(AvatarShopWindowController::BonusText(c.sign, c.fraction), c.text) << c.fraction;
}
