// The quest window's item pad buys through the shop's buy button: the button shows the shop price, and only a
// click that passes the shop's funds check reaches the pad, once however often the pad was laid out.
#include <gtest/gtest.h>

#include "platform/ui/input/UIEventListener.h"
#include "quests/QuestTestSupport.h"
#include "quests/ui/FindItemConditionGUI.h"
#include "quests/ui/ItemGuideHooks.h"
#include "store/shop/BuyButton.h"

namespace {

using questtest::Record;

class QuestPadBuyingTest : public questtest::QuestWorld {
protected:
    QuestPadBuyingTest()
        : savedConfirmation_(ItemGuideHooks::openBuyConfirmation), savedOffer_(BuyButton::showImmediateBuyOffer) {
        Copy("GUI/Quests/QuestWindow.json");
        ItemGuideHooks::openBuyConfirmation = [this](const ItemGuideHooks::ItemPtr& item, ViewController*,
                                                     std::function<void()>) {
            heard_.push_back("confirm " + item->ItemName);
            return engine::Ref<ViewController>();  // none kept open, so every press may ask again
        };
        BuyButton::showImmediateBuyOffer = [this](const std::shared_ptr<ShopModel::ShopItem>&, ViewController*) {
            heard_.push_back("offer");
        };
    }
    ~QuestPadBuyingTest() override {
        ItemGuideHooks::openBuyConfirmation = savedConfirmation_;
        BuyButton::showImmediateBuyOffer = savedOffer_;
    }

    std::vector<std::string> heard_;
    decltype(ItemGuideHooks::openBuyConfirmation) savedConfirmation_;
    decltype(BuyButton::showImmediateBuyOffer) savedOffer_;
};

}  // namespace

TEST_F(QuestPadBuyingTest, ThePadsBuyButtonShowsTheShopPriceAndPassesOnlyAffordableClicksOnce) {
    const std::string magnet = "Items.HOTools.Magnet";  // 40 coins
    Load(Record("Root", R"({"name":"Root"})") +
         Record("Q", R"({"name":"Q","Parents":["Root"],"CompleteConditions":[)" + questtest::Find(magnet, 10) + "]}"));
    Start();
    Step(2);
    auto* window = OpenQuestWindow("Q");
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->conditionsInstances.empty());
    auto* pad = Pad<FindItemConditionGUI>(window);
    ASSERT_TRUE(pad);
    auto* buyObject = pad->buy.Get(pad);
    ASSERT_TRUE(buyObject);
    auto* buy = buyObject->GetComponent<BuyButton>();
    ASSERT_TRUE(buy) << "the template's buy button is the shop's";
    ASSERT_TRUE(buy->Item());
    EXPECT_EQ(buy->price.Get(buy)->text(), buy->Item()->GetRealPriceString(false));
    EXPECT_TRUE(buy->coinIcon.Get(buy)->activeSelf());
    EXPECT_FALSE(buy->gemIcon.Get(buy)->activeSelf());

    pad->buyConfirmationWindow_OnItemWasBaught();  // laid out again: still one route to the pad
    auto click = [&] { engine::ui::UIEventListener::Get(buyObject)->onClick.Raise(buyObject); };
    auto& info = *PlayerController::Instance()->PlayerInfo();
    info.SetCoins(buy->Item()->GetRealPrice() - 1);
    click();
    info.SetCoins(buy->Item()->GetRealPrice());
    click();
    EXPECT_EQ(heard_, (std::vector<std::string>{"offer", "confirm " + magnet}));
}
