// The buy button: its price look by price kind, and the order of its checks (network, video, funds) before
// it lets its owner buy; it never charges.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/widgets/UISprite.h"
#include "quests/QuestTestSupport.h"
#include "store/ads/AdsManager.h"
#include "store/shop/BuyButton.h"

namespace {

using Price = ItemModel::PriceType;

// Checks a buy button built by hand from a sprite, a price label and two icons, with no window
// around it. Init gives the button an entry, and OnClick then runs its checks. The hooks for the
// missing network and the immediate offer, and the button's own event, all write into one list, so
// a test sees which single outcome a click had. The constructor saves both static hooks before
// replacing them, and the destructor restores them.
class BuyButtonTest : public questtest::QuestWorld {
protected:
    BuyButtonTest() : savedOffline_(PreviewHooks::showNoInternet), savedOffer_(BuyButton::showImmediateBuyOffer) {
        engine::services::PublisherBridge::Reset();
        Copy("CoreManagers/AdsManager.json");
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        // The recorders capture the fixture, so they may stay in place only as long as it lives.
        PreviewHooks::showNoInternet = [this](ViewController*) { heard_.push_back("no internet"); };
        BuyButton::showImmediateBuyOffer = [this](const std::shared_ptr<ShopModel::ShopItem>&, ViewController*) {
            heard_.push_back("offer");
        };
        auto* go = engine::GameObject::Create("Buy");
        // The width of 240 is what a centred price label is later measured against.
        go->AddComponent<engine::ui::UISprite>()->SetWidth(240);
        go->AddComponent<engine::ui::UIButton>();
        auto* label = engine::GameObject::Create("Price");
        label->transform()->SetParent(go->transform(), false);
        // An offset from the centre, so that a label moved to x = 0 can be told from one left
        // alone.
        label->transform()->SetLocalPosition({30, 4, 0});
        for (const char* icon : {"Coin", "Gem"})
            engine::GameObject::Create(icon)->transform()->SetParent(go->transform(), false);
        button_ = go->AddComponent<BuyButton>();
        // The references that a template would fill are set by hand; the tests read the label and
        // icons through them.
        button_->price.Set(label->AddComponent<engine::ui::UILabel>());
        button_->coinIcon.Set(go->transform()->Find("Coin")->gameObject());
        button_->gemIcon.Set(go->transform()->Find("Gem")->gameObject());
        // Heard only when the click got through the button's checks. Nothing here buys the item,
        // so no coins may move.
        button_->OnBuyClicked.Add([this](engine::GameObject*) { heard_.push_back("buy"); });
    }
    ~BuyButtonTest() override {
        PreviewHooks::showNoInternet = savedOffline_;
        BuyButton::showImmediateBuyOffer = savedOffer_;
        engine::services::PublisherBridge::Reset();
    }
    // The model is linked by hand from the loaded state, because the entry is made here and not
    // read from the shop.
    std::shared_ptr<ShopModel::ShopItem> Entry(Price kind, int price) {
        auto entry = std::make_shared<ShopModel::ShopItem>("Items.HOTools.Magnet", 1, price, kind);
        entry->Model = state_->GetModel<ItemModel>(entry->ItemName);
        return entry;
    }
    PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }

    BuyButton* button_ = nullptr;
    std::vector<std::string> heard_;
    decltype(PreviewHooks::showNoInternet) savedOffline_;
    decltype(BuyButton::showImmediateBuyOffer) savedOffer_;
};

}  // namespace

TEST_F(BuyButtonTest, AClickChecksTheNetworkThenTheVideoThenTheFundsAndNeverCharges) {
    struct Case {
        const char* what;
        Price kind;
        int price;
        bool online, video;
        std::string heard;  // "" = nothing raised, "ads" = the ads message
    };
    auto* ads = InstancesManager::AdsManager();
    ASSERT_TRUE(ads);
    // Between the two coin prices of the table: 10 can be paid and 60 cannot.
    Info().SetCoins(50);
    // Offline stops video and money entries, while coins are judged by the balance alone. A price
    // of 0 ends in the offer even for the free kind, so a free entry must carry a price such as 1
    // to be bought.
    for (const Case& k :
         {Case{"video offline", Price::Ads, 1, false, true, "no internet"},
          Case{"money offline", Price::Money, 3, false, true, "no internet"},
          Case{"coins offline", Price::Coins, 10, false, true, "buy"},
          Case{"coins short offline", Price::Coins, 60, false, true, "offer"},
          Case{"no video", Price::Ads, 1, true, false, "ads"}, Case{"video", Price::Ads, 1, true, true, "buy"},
          Case{"price 0", Price::Coins, 0, true, true, "offer"}, Case{"kind none", Price::None, 5, true, true, "offer"},
          Case{"money", Price::Money, 3, true, true, "buy"}, Case{"free", Price::Free, 1, true, true, "buy"},
          Case{"free priced 0", Price::Free, 0, true, true, "offer"}}) {
        heard_.clear();
        app().device().internetReachable = k.online;
        // The empty list leaves no provider to offer a video. InitProviders runs after the change
        // so that the new list takes effect.
        ads->VideoProvidersPriority = k.video ? std::vector<std::string>{"QuickSDK"} : std::vector<std::string>{};
        ads->InitProviders();
        // Boxes raised by earlier rows may still be open, so only the growth by one is checked.
        const int messages = MessageBox::ActiveMessages();
        button_->Init(Entry(k.kind, k.price));
        button_->OnClick();
        app().Step();
        if (k.heard == "ads") {
            EXPECT_TRUE(heard_.empty()) << k.what;
            EXPECT_EQ(MessageBox::ActiveMessages(), messages + 1) << k.what;
        } else {
            // The whole list is compared, so a second outcome from the same click fails too.
            EXPECT_EQ(heard_, std::vector<std::string>{k.heard}) << k.what;
        }
        EXPECT_EQ(Info().Coins(), 50) << k.what;
    }
}

TEST_F(BuyButtonTest, TextPricesAreCentredWithoutIconsAndNumbersKeepTheirPlaceWithTheirIcon) {
    struct Case {
        Price kind;
        bool coin, gem, centred;
    };
    for (const Case& k : {Case{Price::Coins, true, false, false}, Case{Price::Crystals, false, true, false},
                          Case{Price::Coupons, false, false, false}, Case{Price::Free, false, false, true},
                          Case{Price::Ads, false, false, true}, Case{Price::Money, false, false, true}}) {
        auto* label = button_->price.Get(button_);
        // Set anew for each row, since a text price moves and widens the label and the same label
        // serves the next row.
        label->transform()->SetLocalPosition({30, 4, 0});
        label->SetWidth(100);
        auto entry = Entry(k.kind, 12);
        // A factor other than 1 gives the button a discount that it could show, which the checks
        // on the text rule out.
        entry->PriceCoeff = 0.8f;
        button_->Init(entry);
        EXPECT_EQ(button_->coinIcon.Get(button_)->activeSelf(), k.coin) << int(k.kind);
        EXPECT_EQ(button_->gemIcon.Get(button_)->activeSelf(), k.gem) << int(k.kind);
        // Centred text takes the button's 240 less the margin; the other kinds keep the 100 set
        // above.
        EXPECT_EQ(label->width(), k.centred ? 240 - BuyButton::CentredLabelMargin : 100) << int(k.kind);
        EXPECT_EQ(label->gameObject()->transform()->localPosition().x, k.centred ? 0.f : 30.f) << int(k.kind);
        // The button never shows the factor.
        EXPECT_EQ(label->text(), entry->GetRealPriceString(false)) << int(k.kind);
        EXPECT_EQ(label->text().find('%'), std::string::npos) << int(k.kind);
    }
}
