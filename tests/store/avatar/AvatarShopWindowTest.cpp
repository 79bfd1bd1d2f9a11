// The dressing room's window on its shipped template: what each tab lists, the gender page, the refill after
// a change of gender, and the item information window's buy and wear answered for the current page only.
#include <gtest/gtest.h>

#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "quests/QuestTestSupport.h"
#include "store/avatar/AvatarShop.h"
#include "store/avatar/AvatarShopItem.h"
#include "store/avatar/AvatarShopPage.h"

namespace {

using Kind = ItemModel::ItemType;
using Gender = PlayerInfoModel::AvatarType;

// Unlike tests on hand-made cells, these open the real window through the AvatarShop component, so
// pages and cells come from the template and the loaded catalogue. The player starts as Female in
// the default dress.
class AvatarShopWindowTest : public questtest::QuestWorld {
protected:
    AvatarShopWindowTest() {
        Copy("GUI/AvatarShop/AvatarShopWindow.json");
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        info_ = PlayerController::Instance()->PlayerInfo();
        info_->SetAvatar(Gender::Female);
        info_->InitDefaultDress();
    }
    ~AvatarShopWindowTest() override { AvatarShop::StartupPad = Kind::AvatarHair; }

    // The kind is stored before the component is added, since the room takes it from StartupPad
    // when it opens the window. The result can be null, so callers assert it before use.
    AvatarShopWindowController* Open(Kind kind) {
        AvatarShop::StartupPad = kind;
        auto* shop = engine::GameObject::Create("CharCustomizationRoot")->AddComponent<AvatarShop>();
        Step(90);
        return shop->Window();
    }
    // Collects item names in page order, then cell order. Pages and cells that are gone or
    // inactive are skipped, as are cells without an entry, so spare cells do not count. Gender
    // cells pass the cast too, which lets the same helper serve the gender tab.
    static std::vector<std::string> Listed(AvatarShopWindowController* w) {
        std::vector<std::string> out;
        for (const auto& page : w->GetPages())
            if (auto* p = page.Get(); p && p->gameObject()->activeSelf())
                for (const auto& ref : p->ItemCells())
                    if (auto* cell = dynamic_cast<AvatarShopItem*>(ref.Get());
                        cell && cell->gameObject()->activeSelf() && cell->Entry())
                        out.push_back(cell->Entry()->ItemName);
        return out;
    }
    // Goes through the tab's own button, as a player would, then gives the window time to rebuild
    // its pages. A kind without a tab selects nothing.
    void Select(AvatarShopWindowController* w, Kind kind) {
        for (const auto& tab : w->tabs)
            if (tab.Type == kind) w->OnTabClick(tab.Button.Get(w));
        Step(90);
    }

    std::shared_ptr<PlayerInfoModel> info_;
};

}  // namespace

TEST_F(AvatarShopWindowTest, EachTabListsItsKindOfTheCurrentGenderAndTheGenderTabBoth) {
    const auto pool = InventoryWindowViewController::BuildItemPool(nullptr);
    struct Case {
        Kind kind;
        Gender gender;
        std::string filter;
    };
    for (const Case& c :
         {Case{Kind::AvatarHair, Gender::Female, ".Female."}, Case{Kind::AvatarHair, Gender::Male, ".Male."},
          Case{Kind::AvatarTop, Gender::Female, ".Female."}, Case{Kind::AvatarGender, Gender::Female, ".Genders."},
          Case{Kind::AvatarGender, Gender::Male, ".Genders."}}) {
        const auto listed = AvatarShopWindowController::SelectAvatarItems(pool, c.kind, c.gender);
        std::vector<std::string> expected;
        // The expected list is built from the pool itself, in pool order, so the selection must
        // keep that order as well as pick the right items. The separate check for an empty result
        // keeps two empty lists from passing as equal.
        for (const auto& e : pool)
            if (e->Model->Type == c.kind && e->ItemName.find(c.filter) != std::string::npos)
                expected.push_back(e->ItemName);
        std::vector<std::string> got;
        for (const auto& e : listed) got.push_back(e->ItemName);
        EXPECT_EQ(got, expected) << c.filter << static_cast<int>(c.kind);
        EXPECT_FALSE(got.empty()) << c.filter << static_cast<int>(c.kind);
    }
    const auto genders = AvatarShopWindowController::SelectAvatarItems(pool, Kind::AvatarGender, Gender::Female);
    bool male = false;
    for (const auto& e : genders) male = male || e->ItemName.find("Genders.Male") != std::string::npos;
    EXPECT_TRUE(male) << "the gender tab lists both genders' looks";
}

TEST_F(AvatarShopWindowTest, TheGenderTabUsesItsOwnPageAndAChangeOfGenderRefillsTheTabs) {
    auto* w = Open(Kind::AvatarHair);
    ASSERT_TRUE(w);
    auto hair = Listed(w);
    ASSERT_FALSE(hair.empty());
    for (const auto& p : hair) EXPECT_NE(p.find(".Female.Hair."), std::string::npos) << p;

    Select(w, Kind::AvatarGender);
    ASSERT_FALSE(w->GetPages().empty());
    EXPECT_TRUE(dynamic_cast<AvatarShopGenderPage*>(w->GetPages()[0].Get())) << "the gender page template";
    const auto looks = Listed(w);
    EXPECT_EQ(looks.size(), 8u);
    AvatarShopGenderItem* toMale = nullptr;
    // The cell is found by its entry's name, so the test does not depend on where the look stands
    // on the page. Only the first page is searched.
    for (const auto& ref : w->GetPages()[0]->ItemCells())
        if (auto* cell = dynamic_cast<AvatarShopGenderItem*>(ref.Get());
            cell && cell->Entry() && cell->Entry()->ItemName == "Items.Clothes.Genders.Male")
            toMale = cell;
    ASSERT_TRUE(toMale);
    EXPECT_EQ(toMale->gender, Gender::Male);
    // The change is charged, and with too few coins OnChangeGenderClicked would return false.
    info_->SetCoins(1000);
    ASSERT_TRUE(toMale->OnChangeGenderClicked());
    EXPECT_TRUE(toMale->activeSprite.Get(toMale)->activeSelf());

    // The pages are replaced when the tab changes, so GetPages is read again and toMale is not
    // used beyond this point.
    Select(w, Kind::AvatarHair);
    EXPECT_FALSE(dynamic_cast<AvatarShopGenderPage*>(w->GetPages()[0].Get())) << "ordinary pages again";
    hair = Listed(w);
    ASSERT_FALSE(hair.empty());
    for (const auto& p : hair) EXPECT_NE(p.find(".Male.Hair."), std::string::npos) << p;
}

TEST_F(AvatarShopWindowTest, BuyingWearsTheItemAndAnItemOffThePageIsLeftAlone) {
    auto* w = Open(Kind::AvatarTop);
    ASSERT_TRUE(w);
    const std::string dress = "Items.Clothes.Female.Top.Top_Dress";
    auto entry = std::make_shared<InventoryModel::Item>(dress, 1);
    entry->Model = state_->GetModel<ItemModel>(dress);
    // The dress is added after the window has opened, so IsOwned has to reflect the inventory as
    // it is now and not as it was when the tab was filled.
    PlayerController::Instance()->Inventory()->AddInventoryItem(entry->Model, 1, true);
    EXPECT_TRUE(w->IsOwned(entry));
    EXPECT_FALSE(w->IsEquip(entry));
    // The dress is already owned, so BuyItem puts it on. ChangeEquip further down works as a
    // switch and takes it off again.
    w->BuyItem(entry);
    EXPECT_EQ(info_->GetDressed(Kind::AvatarTop), std::vector<std::string>{dress});
    EXPECT_TRUE(w->IsEquip(entry));
    EXPECT_FALSE(w->IsDefault(entry));
    w->ChangeEquip(entry);
    EXPECT_FALSE(w->IsEquip(entry));

    // A hat is on no cell of the top tab: nothing is worn, and the miss is logged once.
    const std::string hat = "Items.Clothes.Female.Hat.Hat_Straw";
    // Prepared just like the dress, with its model set, so a missing model cannot be the reason
    // why nothing is worn.
    auto offPage = std::make_shared<InventoryModel::Item>(hat, 1);
    offPage->Model = state_->GetModel<ItemModel>(hat);
    engine::Debug::SetConsoleEcho(false);
    int warnings = 0;
    // Only messages that contain the hat's path are counted, so unrelated log lines cannot upset
    // the result. The listener refers to locals and is removed before they go out of scope.
    const int hook =
        engine::Debug::AddListener([&warnings, &hat](const std::string& m, const std::string&, engine::LogType) {
            if (m.find(hat) != std::string::npos) ++warnings;
        });
    // Both calls miss the page, yet a single line about the hat is expected for the two of them.
    w->BuyItem(offPage);
    w->ChangeEquip(offPage);
    engine::Debug::RemoveListener(hook);
    EXPECT_TRUE(info_->GetDressed(Kind::AvatarHat).empty());
    EXPECT_EQ(warnings, 1);
}
