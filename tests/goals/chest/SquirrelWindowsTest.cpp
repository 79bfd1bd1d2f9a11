// The chest event's windows over the shipped templates and world data while a period runs: the chest lines'
// counts, the flight and opening of an affordable chest and what it grants, the buy window's lines and
// purchases.
#include <gtest/gtest.h>

#include "core/timers/Timer.h"
#include "goals/chest/SquirrelBuyViewController.h"
#include "goals/chest/SquirrelPadItem.h"
#include "goals/chest/SquirrelQuestController.h"
#include "goals/chest/SquirrelViewController.h"
#include "gui/town/TownTestSupport.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "player/windows/BoughtWindowViewController.h"
#include "store/offers/ImmediateBuyOfferViewController.h"

namespace {

const std::string Acorn = "Items.Others.Acorn";

class SquirrelWindowsTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        Profile()->SetExperience(XP(3));
        ASSERT_TRUE(SquirrelQuestController::Instance()->QuestActive()) << "the shipped weekly periods run";
    }
    void Hold(int acorns) {
        auto inventory = PlayerController::Instance()->Inventory();
        inventory->RemoveInventoryItem(Acorn, 0, ResourceAnalytics::ItemSpentType::Other);
        if (acorns > 0) inventory->AddInventoryItem(state->GetModel<ItemModel>(Acorn), acorns, false);
    }
    int Held() {
        const auto item = PlayerController::Instance()->Inventory()->GetInventoryItem(Acorn);
        return item ? item->Count : 0;
    }
    template <typename T>
    T* Visible() const {
        for (auto* v : wm->VisibleViews())
            if (auto* t = dynamic_cast<T*>(v)) return t;
        return nullptr;
    }
    SquirrelViewController* OpenEvent() {
        auto* w = SquirrelWindowStarter::Open();
        Frames(30);
        return w;
    }
    std::shared_ptr<HORedRewardSettings::HORedRewardSettingsData> Data() {
        return SquirrelQuestController::Instance()->Settings()->RedRewardSettingsData();
    }
};

TEST_F(SquirrelWindowsTest, AChestReadsTheHeldItemsAgainstItsCostAndOpensTheBuyWindowWhenShort) {
    Hold(4);
    auto* w = OpenEvent();
    ASSERT_NE(w, nullptr);
    const struct {
        int line;
        const char* text;
        float bar;
    } cases[] = {{0, "4/10", 0.4f}, {1, "4/25", 0.16f}, {2, "4/50", 0.08f}};
    for (const auto& c : cases) {
        auto* line = w->Line(c.line);
        ASSERT_NE(line, nullptr) << c.line;
        EXPECT_EQ(line->numLabel.Get(line)->text(), c.text) << c.line;
        EXPECT_FLOAT_EQ(line->progressBar.Get(line)->value(), c.bar) << c.line;
        EXPECT_FALSE(line->canOpen) << c.line;
    }
    w->Line(0)->OnOpenClick();
    Frames(30);
    EXPECT_NE(Visible<SquirrelBuyViewController>(), nullptr);
    EXPECT_EQ(Held(), 4);
    // Granting directly with too few items is refused: the line's answer is checked again.
    w->OnOpenClick(0);
    EXPECT_EQ(Held(), 4);
    EXPECT_TRUE(Data()->RewardReceived.empty());
}

TEST_F(SquirrelWindowsTest, AnAffordableChestFliesOpensAndGrantsItsRewardOnce) {
    Hold(12);
    const int crystals = Profile()->Crystals();
    auto* w = OpenEvent();
    ASSERT_NE(w, nullptr);
    auto* line = w->Line(0);
    ASSERT_TRUE(line->canOpen);
    line->OnOpenClick();
    EXPECT_TRUE(w->inputBlocker.Get(w)->activeSelf());
    auto* chest = line->chest.Get(line);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform()->parent(), w->topPanel.Get(w)->transform()) << "flies in the top panel";
    ASSERT_TRUE(StepUntil([&] { return Visible<BoughtWindowViewController>() != nullptr; }, 600));
    EXPECT_FALSE(w->inputBlocker.Get(w)->activeSelf());
    EXPECT_FLOAT_EQ(chest->transform()->localScale().x, 3.f);
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(Data()->RewardReceived, std::vector<int>{0});
    EXPECT_EQ(Profile()->Crystals(), crystals) << "the small chest holds coins, no crystals";
    EXPECT_EQ(w->Line(1)->numLabel.Get(w->Line(1))->text(), "2/25") << "updated before the window closes";
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "an opened chest's line is hidden";
    const auto names = engine::services::Analytics::SentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "SquirrelChestAcquired"), names.end());

    Visible<BoughtWindowViewController>()->Close();
    ASSERT_TRUE(StepUntil([&] { return Visible<SquirrelViewController>() == nullptr; }, 300));
    EXPECT_EQ(Data()->RewardReceived, std::vector<int>{0});
    EXPECT_EQ(Held(), 2);
}

TEST_F(SquirrelWindowsTest, TheBuyWindowSellsItsPacketsForCrystals) {
    Hold(0);
    auto* event = OpenEvent();
    ASSERT_NE(event, nullptr);
    auto* buy = SquirrelBuyWindowStarter::Open(event);
    ASSERT_NE(buy, nullptr);
    Frames(30);
    const auto lines = buy->Lines();
    ASSERT_EQ(lines.size(), 3u);
    const std::pair<int, int> packets[] = {{5, 10}, {12, 20}, {30, 45}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->count, packets[i].first) << i;
        EXPECT_EQ(lines[i]->price, packets[i].second) << i;
        EXPECT_EQ(lines[i]->priceLabel.Get(lines[i])->text(),
                  std::to_string(packets[i].first) + " acorns for " + std::to_string(packets[i].second))
            << i;
    }

    Profile()->SetCrystals(5);
    lines[0]->OnBuyCLick();
    Frames(30);
    EXPECT_EQ(Held(), 0) << "too few crystals buy nothing";
    EXPECT_EQ(Profile()->Crystals(), 5);
    EXPECT_NE(Visible<SquirrelBuyViewController>(), nullptr) << "the buy window stays";

    Profile()->SetCrystals(100);
    buy->Buy(20, 12);
    ASSERT_TRUE(StepUntil([&] { return Visible<SquirrelBuyViewController>() == nullptr; }, 300));
    EXPECT_EQ(Held(), 12);
    EXPECT_EQ(Profile()->Crystals(), 80) << "the price is charged once";
    Frames(10);
    EXPECT_EQ(event->Line(0)->numLabel.Get(event->Line(0))->text(), "12/10") << "the event window refreshed";
}

TEST_F(SquirrelWindowsTest, ThePadFadesInAndOnlyATapOpensTheEventWindow) {
    auto* go = engine::GameObject::Create("Pad");
    auto* sprite = go->AddComponent<engine::ui::UISprite>();
    auto* pad = go->AddComponent<SquirrelPadItem>();
    pad->Init();
    EXPECT_EQ(go->name(), "1_Squirrel");
    EXPECT_EQ(sprite->spriteName(), "badge") << "the event item's icon";
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.f);
    Frames(15, 1.f / 60.f);
    EXPECT_GT(sprite->alpha(), 0.f);
    EXPECT_LT(sprite->alpha(), 1.f) << "still fading at a quarter second";
    Frames(30, 1.f / 60.f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.f);
    EXPECT_TRUE(pad->Show(true));
    Frames(10);
    EXPECT_EQ(Visible<SquirrelViewController>(), nullptr) << "the pad never opens the window by itself";
    pad->OnClick();
    Frames(30);
    auto* shown = Visible<SquirrelViewController>();
    ASSERT_NE(shown, nullptr);
    // Acorns landing while it shows open no second window.
    EXPECT_EQ(SquirrelWindowStarter::Open(), shown);
    Frames(30);
    int windows = 0;
    for (auto* v : wm->VisibleViews()) windows += dynamic_cast<SquirrelViewController*>(v) != nullptr;
    EXPECT_EQ(windows, 1);
}

}  // namespace
