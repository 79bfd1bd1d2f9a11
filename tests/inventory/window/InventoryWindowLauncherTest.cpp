// The item launcher on icons: experience opens nothing, coins and crystals ask for the bank, anything else
// opens the item's information window under its source; a launcher without collider gets one.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "gui/windows/QMViewController.h"
#include "gui/windows/WindowsManager.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"

namespace {

// The fixture keeps a copy of the static bank hook, because a test's replacement would otherwise
// outlive it and still point at that test's local variables.
class LauncherTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
        saved_ = InventoryWindowLauncher::showBank;
    }
    void TearDown() override { InventoryWindowLauncher::showBank = saved_; }
    // Counts open information windows by their registered type name, so other visible views of the
    // town do not affect the result.
    int InfoWindows() const {
        int n = 0;
        for (auto* v : wm->VisibleViews())
            n += WindowsManager::GetFullWindowTypeName(v->TypeInfo) == "Inventory_ItemInfoWindow";
        return n;
    }

private:
    decltype(InventoryWindowLauncher::showBank) saved_;
};

TEST_F(LauncherTest, ResourcesReportFalseAndOtherItemsOpenTheirWindowUnderTheSource) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<QMViewController>();
    auto* icon = engine::GameObject::Create("Icon");
    auto* sprite = icon->AddComponent<engine::ui::UISprite>();
    sprite->SetWidth(60);
    sprite->SetHeight(40);
    auto* launcher = icon->AddComponent<InventoryWindowLauncher>();
    // The launcher has just been added to an icon without a collider. The sprite got its 60 by 40
    // size first, because the box takes its size from the widget when the launcher is added.
    auto* box = icon->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "a collider fitted to the widget";
    EXPECT_EQ(box->size().x, 60.f);
    EXPECT_EQ(box->size().y, 40.f);

    // The list is never cleared in the loop, so the bank column of the table is a running total: 0
    // after XP, 1 after Coins, 2 after Crystals, and still 2 after Magnet.
    std::vector<ViewController*> bankAsked;
    InventoryWindowLauncher::showBank = [&](ViewController* s) { bankAsked.push_back(s); };
    EXPECT_FALSE(launcher->Show()) << "no item";
    struct Case {
        const char* path;
        bool opens;
        std::size_t bank;
    };
    // Magnet comes last because it is the one case that opens a window. Placed earlier, its window
    // would still be open and break the zero counts of the cases after it.
    for (const Case& c : {Case{"Items.Resources.XP", false, 0}, Case{"Items.Resources.Coins", false, 1},
                          Case{"Items.Resources.Crystals", false, 2}, Case{"Items.HOTools.Magnet", true, 2}}) {
        SCOPED_TRACE(c.path);
        launcher->Init(state->GetModel<ItemModel>(c.path), source, nullptr, false);
        EXPECT_EQ(launcher->Show(), c.opens);
        Frames(30);
        EXPECT_EQ(InfoWindows(), c.opens ? 1 : 0);
        EXPECT_EQ(bankAsked.size(), c.bank);
        if (!bankAsked.empty()) {
            EXPECT_EQ(bankAsked.back(), source);
        }
    }
    auto* w = dynamic_cast<ItemInfoWindowViewController*>(wm->VisibleViews().front());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Item->Model, state->GetModel<ItemModel>("Items.HOTools.Magnet"));
    EXPECT_EQ(w->Item->Count, 1) << "the item's shop entry";
    EXPECT_EQ(w->Parent.Get(), source);
    // The window must be gone before the click part, or the final count of one could be met by
    // this old window instead of the clicked one.
    w->Close();
    Frames(60);

    // A click goes the same way; without the bank the launcher only logs.
    InventoryWindowLauncher::showBank = nullptr;
    qmtest::LogCapture log;
    launcher->Init(state->GetModel<ItemModel>("Items.Resources.Coins"), source, nullptr, false);
    engine::ui::UIEventListener::Get(icon)->onClick.Raise(icon);
    EXPECT_TRUE(log.Contains("The bank is not available in this build"));
    // The same launcher is given a new item, so the click has to act on the latest Init and not on
    // the coins before it.
    launcher->Init(state->GetModel<ItemModel>("Items.HOTools.Magnet"), source, nullptr, false);
    engine::ui::UIEventListener::Get(icon)->onClick.Raise(icon);
    Frames(30);
    EXPECT_EQ(InfoWindows(), 1);
}

}  // namespace
