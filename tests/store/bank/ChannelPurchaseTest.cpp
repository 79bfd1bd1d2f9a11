// The channel store over the shipped catalogue: the order sent to the SDK and the bridge, the SDK's and the
// bridge's answers, the grant rules, the login and the gift codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "quests/QuestTestSupport.h"
#include "store/ads/QuickSDKWrapper.h"
#include "store/bank/CorvanePropsRegainWrapper.h"
#include "store/bank/QuickSDKProductsManager.h"

namespace {

using engine::services::PaymentChannel;
using engine::services::PublisherBridge;
// In the shipped catalogue the pouch is goods 101, costs 6 and grants 20 crystals; the expected
// values below rest on these figures.
const std::string Pouch = "pack.crystals.small", Sub = "SubscriptionV2";

// One completion event reduced to plain values. The sku is empty when the event carries no
// product, and paymentId is empty for a cancelled purchase.
struct Heard {
    std::string status, paymentId, sku;
    ViewController* source;
};

// Fixture with a running game, a ready SDK and a recorder for completion events. The channel and
// the bridge keep static state, so they are reset on the way in and on the way out.
class ChannelPurchase : public questtest::QuestWorld {
protected:
    ChannelPurchase() {
        PaymentChannel::Reset();
        PublisherBridge::Reset();
        PublisherBridge::SetStoreFile(data_ / "payments.json");
        // With saveWorks_ off the callback returns false before it touches the file, so the disk
        // keeps the previous save while the grant stays in memory.
        ProductsManager::SaveGame = [this] { return saveWorks_ && state_->SaveToFile(data_ / "Saves/game.sav"); };
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GC()->Init();
        PlayerController::Instance()->Init();
        listener_ = ProductsManager::OnTransactionComplete.Add(
            [this](std::string status, std::string pid, ProductsManager::Product p, ViewController* source) {
                heard_.push_back({status, pid, p ? p->SKU : "", source});
            });
        Step(3);  // the SDK is ready and the login is made
        // Drops what the start-up sent, so the tests count messages from an empty list.
        PublisherBridge::ClearSent();
    }
    // The listener and the save callback both capture this fixture and sit in static members, so
    // they are taken out before it goes.
    ~ChannelPurchase() override {
        ProductsManager::OnTransactionComplete.Remove(listener_);
        ProductsManager::SaveGame = nullptr;
        PaymentChannel::Reset();
        PublisherBridge::Reset();
    }
    QuickSDKProductsManager* Store() { return dynamic_cast<QuickSDKProductsManager*>(ProductsManager::Current()); }
    // The returned payment id ties the parts together: the SDK gets it as cpOrderID, the bridge
    // gets it in its messages, and the saved record keeps it as PaymentId.
    std::string Buy(const std::string& sku, ViewController* source = nullptr) {
        return Store()->Buy(Store()->GetProduct(sku), source);
    }
    // The messages of one type sent since the fixture's start.
    static std::vector<std::string> Sent(int type) {
        std::vector<std::string> out;
        for (const auto& [t, text] : PublisherBridge::Sent())
            if (t == type) out.push_back(text);
        return out;
    }
    int Crystals() { return PlayerController::Instance()->PlayerInfo()->Crystals(); }
    std::shared_ptr<TransactionsHistoryData> History() { return Store()->TransactionsHistory(); }

    std::vector<Heard> heard_;
    engine::Connection listener_{};
    bool saveWorks_ = true;
};

}  // namespace

TEST_F(ChannelPurchase, BuyPlacesTheOrderWithTheSdkAndTellsTheBridge) {
    ASSERT_TRUE(Store());
    const std::string id = Buy(Pouch);
    ASSERT_FALSE(id.empty());
    const auto waiting = PaymentChannel::WaitingOrders();
    ASSERT_EQ(waiting.size(), 1u);
    const auto& o = waiting[0];
    EXPECT_EQ(o.cpOrderID, id);
    // The SDK and the bridge know the goods by this number; the SKU travels beside it in
    // extrasParams.
    EXPECT_EQ(o.goodsID, "101");
    EXPECT_EQ(o.goodsName, "Crystal pouch");
    EXPECT_EQ(o.goodsDesc, "Crystal pouch");
    EXPECT_EQ(o.quantifier, "个");
    EXPECT_EQ(o.extrasParams, Pouch);
    EXPECT_EQ(o.callbackUrl, "");
    EXPECT_EQ(o.count, 1);
    EXPECT_EQ(o.amount, 6.0);
    EXPECT_EQ(o.price, 6.0);
    // Compared as exact text, so the field order counts, and so does the whole price being written
    // as 6 and not 6.0.
    EXPECT_EQ(Sent(21), std::vector<std::string>{R"({"goodsName":"Crystal pouch","goodsId":"101","price":6,)"
                                                 R"("extrasParams":"pack.crystals.small","cpOrderID":")" +
                                                 id + "\"}"});
    // Saved as open before it can be paid.
    ASSERT_EQ(Store()->Record()->OpenOrders.size(), 1u);
    EXPECT_EQ(Store()->Record()->OpenOrders[0].PaymentId, id);
    EXPECT_EQ(Store()->GetProduct(Pouch)->info->GetFormatPrice(), "¥ 6.00");
}

// Follows one purchase through both answers: the SDK's success is merely passed on to the bridge,
// and the bridge's payResult of 0 is what completes, grants and records it.
TEST_F(ChannelPurchase, TheBridgesResultDecidesAndIsAcknowledgedAfterTheSave) {
    auto* window = engine::GameObject::Create("Bank")->AddComponent<ViewController>();
    const int crystals = Crystals();
    const std::string id = Buy(Pouch, window);
    ASSERT_TRUE(PaymentChannel::Succeed(id));
    Step(2);
    EXPECT_TRUE(heard_.empty()) << "the SDK's success decides nothing";
    // Result code 10 reports the SDK's success; the cancel test below expects 11 in the same
    // message.
    EXPECT_EQ(Sent(23), std::vector<std::string>{R"({"resultCode":10,"cpOrderId":")" + id + "\"}"});

    ASSERT_TRUE(PublisherBridge::PayResult(id, 0));
    Step(2);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].status, "completed");
    EXPECT_EQ(heard_[0].paymentId, id);
    // The window given to Buy comes back with the event, which lets a listener recognise its own
    // purchase.
    EXPECT_EQ(heard_[0].source, window);
    EXPECT_EQ(Crystals(), crystals + 20);
    ASSERT_EQ(History()->transactions.size(), 1u);
    EXPECT_EQ(History()->transactions[0]->PaymentID, id);
    // The acknowledgement's text is the bare payment id, and once it is sent the bridge has
    // nothing left to answer again.
    EXPECT_EQ(Sent(22), std::vector<std::string>{id});
    EXPECT_TRUE(PublisherBridge::Unacknowledged().empty());
    EXPECT_TRUE(Store()->Record()->OpenOrders.empty());

    // A result other than 0: nothing, still acknowledged.
    const std::string refused = Buy(Pouch, window);
    ASSERT_TRUE(PublisherBridge::PayResult(refused, 1));
    Step(2);
    // Still the one event from the first purchase: a refused result raises none, yet its id is
    // acknowledged next to the granted one.
    EXPECT_EQ(heard_.size(), 1u);
    EXPECT_EQ(History()->transactions.size(), 1u);
    EXPECT_EQ(Sent(22), (std::vector<std::string>{id, refused}));
}

TEST_F(ChannelPurchase, AnSdkCancelEndsThePurchaseAfterTellingTheBridge) {
    engine::services::Analytics::ClearSent();
    auto* window = engine::GameObject::Create("Bank")->AddComponent<ViewController>();
    const std::string id = Buy(Pouch, window);
    std::vector<std::string> order;
    // This second listener notes how many messages of type 23 were out when the event came. "After
    // 1 of 23" therefore proves that the bridge was told first; the other order would read "after
    // 0 of 23".
    const auto c = ProductsManager::OnTransactionComplete.Add(
        [&](std::string status, std::string, ProductsManager::Product, ViewController*) {
            order.push_back("event " + status + " after " + std::to_string(Sent(23).size()) + " of 23");
        });
    ASSERT_TRUE(PaymentChannel::Cancel(id));
    Step(2);
    // Removed inside the test because the lambda refers to the local order vector.
    ProductsManager::OnTransactionComplete.Remove(c);
    EXPECT_EQ(Sent(23), std::vector<std::string>{R"({"resultCode":11,"cpOrderId":")" + id + "\"}"});
    EXPECT_EQ(order, std::vector<std::string>{"event cancelled after 1 of 23"});
    ASSERT_EQ(heard_.size(), 1u);
    // A cancelled purchase reports no payment id, so the source window is what links the event to
    // its purchase.
    EXPECT_EQ(heard_[0].paymentId, "");
    EXPECT_EQ(heard_[0].source, window);
    EXPECT_TRUE(History()->transactions.empty());
    const auto names = engine::services::Analytics::SentNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Purchase:" + Pouch + ":Failed:cancelled"), names.end());
}

TEST_F(ChannelPurchase, OnlyAPaidOrderOfThisGameIsGrantedAndOnlyOnce) {
    // This silences the console and not the record: the parse error is still looked up in log_
    // below.
    engine::Debug::SetConsoleEcho(false);
    const int crystals = Crystals();
    const std::string id = Buy(Pouch);
    const std::string other = Buy("pack.crystals.large");
    // The results below fail for different reasons: an id with no open order, an open id with
    // goods 102 where 101 was ordered, no order id at all, and text that is not JSON. The first
    // two name an order and so can be acknowledged; the last two leave nothing to acknowledge.
    PublisherBridge::Answer(21, R"({"payResult":0,"goodsId":"101","orderId":"forged"})");         // not placed
    PublisherBridge::Answer(21, R"({"payResult":"0","goodsId":"102","orderId":")" + id + "\"}");  // other goods
    PublisherBridge::Answer(21, R"({"payResult":0,"goodsId":"101"})");                            // unreadable
    PublisherBridge::AnswerRaw("not json");
    Step(2);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(Sent(22), (std::vector<std::string>{"forged", id})) << "dropped results are acknowledged";
    EXPECT_TRUE(log_.Contains("pay json parse error..."));

    // The real result (digits as text), then the same once more.
    PublisherBridge::Answer(21, R"({"payResult":"0","goodsId":"101","orderId":")" + id + "\"}");
    PublisherBridge::Answer(21, R"({"payResult":0,"goodsId":"101","orderId":")" + id + "\"}");
    Step(2);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(Crystals(), crystals + 20);
    EXPECT_EQ(History()->transactions.size(), 1u);
    EXPECT_EQ(Store()->Record()->GrantedPaymentIds, std::vector<std::string>{id});
    EXPECT_EQ(Store()->Record()->OpenOrders.size(), 1u);  // the other order still waits
    EXPECT_EQ(Store()->Record()->OpenOrders[0].PaymentId, other);
}

// Each pass buys under a new id. One entry after the second pass, carrying that pass's id, shows
// that the history entry was replaced and not joined by another.
TEST_F(ChannelPurchase, ASubscriptionBoughtTwiceKeepsOneEntryWithTheNewerId) {
    for (int k = 0; k < 2; ++k) {
        const std::string id = Buy(Sub);
        ASSERT_TRUE(PublisherBridge::PayResult(id, 0));
        Step(2);
        ASSERT_EQ(History()->transactions.size(), 1u);
        EXPECT_EQ(History()->transactions[0]->PaymentID, id);
        EXPECT_TRUE(History()->transactions[0]->Subscription);
    }
}

TEST_F(ChannelPurchase, AGrantNotSavedIsNotAcknowledgedAndComesBackAtTheNextStart) {
    const std::string id = Buy(Pouch);
    // The file must hold the open order. Without it the repeated result after the restart would
    // name an order that was not placed, and would be dropped like "forged" above.
    ASSERT_TRUE(state_->SaveToFile(data_ / "Saves/game.sav"));  // the open order is in the save
    saveWorks_ = false;
    ASSERT_TRUE(PublisherBridge::PayResult(id, 0));
    Step(2);
    // The event is raised although the save failed; what is held back is the acknowledgement, so
    // the bridge keeps the result.
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_TRUE(Sent(22).empty());
    EXPECT_EQ(PublisherBridge::Unacknowledged().size(), 1u);

    // The next start: the save without the grant, the bridge answering again what it kept. Nobody listens
    // until the game controller is made.
    ProductsManager::OnTransactionComplete.Remove(listener_);
    saveWorks_ = true;
    // Plays the restart: controllers go first, then the state, and a new state is read from the
    // save made before the grant.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    state_ = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(state_->LoadFromFile(data_ / "Saves/game.sav", false));
    // Naming the store file again makes the bridge reread the results it kept and answer them once
    // more.
    PublisherBridge::SetStoreFile(data_ / "payments.json");
    // Taken from the loaded save, which lacks the grant, so the repeated result has to add the
    // full 20 again.
    const int crystals = PlayerController::Instance()->PlayerInfo()->Crystals();
    Step(2);
    EXPECT_EQ(PublisherBridge::Unacknowledged().size(), 1u) << "it waits until the game can grant";
    // Added before the game controller is made, because the grant, and the event with it, follows
    // within the next steps.
    listener_ = ProductsManager::OnTransactionComplete.Add(
        [this](std::string status, std::string pid, ProductsManager::Product p, ViewController* source) {
            heard_.push_back({status, pid, p ? p->SKU : "", source});
        });
    GC()->Init();
    PlayerController::Instance()->Init();
    Step(2);
    // The first event dates from before the restart; the second is the repeated grant.
    ASSERT_EQ(heard_.size(), 2u);
    EXPECT_EQ(heard_[1].paymentId, id);
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Crystals(), crystals + 20);
    EXPECT_EQ(Sent(22), std::vector<std::string>{id});
    EXPECT_TRUE(PublisherBridge::Unacknowledged().empty());
}

TEST_F(ChannelPurchase, TheLoginRetriesOnceAndOnlyTheBridgeSeesTheToken) {
    auto* sdk = QuickSDKWrapper::Instance();
    ASSERT_TRUE(sdk);
    EXPECT_EQ(PaymentChannel::LoginCalls(), 1);  // at the SDK's ready report
    // Both the login and its retry fail: one call from the start plus these two gives the three
    // expected below. A second retry would make it four.
    PaymentChannel::SetLoginFailures(2);
    PaymentChannel::UserInfo user;
    user.uid = "u-7";
    user.userName = "Mei";
    user.token = "tok-SECRET";
    PaymentChannel::SetUser(user);
    sdk->secondLogin = false;
    QuickSDKWrapper::Login();
    Step(4);
    EXPECT_EQ(PaymentChannel::LoginCalls(), 3) << "two failures, one retry";
    PaymentChannel::SetLoginFailures(0);
    QuickSDKWrapper::Login();
    Step(2);
    // A single message: the failed logins sent nothing to the bridge, and the fixture cleared
    // whatever the start-up sent.
    const auto logins = Sent(20);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], R"({"userName":"Mei","userId":"u-7","token":"tok-SECRET"})");
    // Goes through the whole log, because the token may appear in the bridge's message and nowhere
    // in the game's own lines.
    for (const auto& line : log_.Messages()) EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
    const auto roles = PaymentChannel::RoleReports();
    ASSERT_FALSE(roles.empty());
    EXPECT_EQ(roles.back().first, "createRole");
    EXPECT_EQ(roles.back().second.roleCreateTime, "roleCreateTime");
    EXPECT_EQ(roles.back().second.gameRoleID, "000001");
}

TEST_F(ChannelPurchase, GiftCodesGoToTheBridgeAndItsAnswersBecomeContent) {
    auto& wrapper = CorvanePropsRegainWrapper::Instance();
    // Codes of six, nine and no characters are turned down with false and nothing is sent, while
    // the eight-character code below goes out.
    for (const char* refused : {"ABCDEF", "ABCDEFGHI", ""}) EXPECT_FALSE(wrapper.SendPromoCode(refused, nullptr));
    EXPECT_TRUE(Sent(24).empty());

    struct Case {
        const char* answer;
        std::optional<std::string> content;  // none: no content
    };
    // Two kinds of failure are kept apart. A success with an unknown or absent propType gives an
    // empty text, while a negative number or a msg other than "success" gives no content at all.
    // Numbers are accepted as digits or as text.
    for (const Case& c :
         {Case{R"({"propNumber":"500","msg":"success","propType":"golds"})", "Items.Resources.Coins 500"},
          Case{R"({"propNumber":30,"msg":"success","propType":"diamonds"})", "Items.Resources.Crystals 30"},
          Case{R"({"propNumber":5,"msg":"success","propType":"hats"})", ""},
          Case{R"({"propNumber":5,"msg":"success"})", ""},
          Case{R"({"propNumber":"-5","msg":"success","propType":"golds"})", std::nullopt},
          Case{R"({"propNumber":500,"msg":"used","propType":"golds"})", std::nullopt}}) {
        PublisherBridge::ClearSent();
        std::vector<std::pair<std::string, std::optional<std::string>>> heard;
        ASSERT_TRUE(wrapper.SendPromoCode("ABCDEFGH", [&](const std::string& code, CorvanePropsRegainWrapper::Data d) {
            // Data is an untyped shared pointer, so it is cast back to the string it holds. Null
            // means no content and is tested before it is read.
            const auto text = std::static_pointer_cast<const std::string>(d);
            heard.emplace_back(code, text ? std::optional<std::string>(*text) : std::nullopt);
        }));
        EXPECT_EQ(Sent(24), std::vector<std::string>{"ABCDEFGH"}) << c.answer;
        engine::services::PublisherBridge::Reset();  // drop the stand-in's own answer
        PublisherBridge::Answer(24, c.answer);
        Step(2);
        ASSERT_EQ(heard.size(), 1u) << c.answer;
        EXPECT_EQ(heard[0].first, "ABCDEFGH") << c.answer;
        EXPECT_EQ(heard[0].second, c.content) << c.answer;
    }
    // The text built from an answer is also the form that promo code data is parsed from: path,
    // space, count.
    const auto items = PromoCodeData::Parse("Items.Resources.Coins 500").Items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ItemPath, "Items.Resources.Coins");
    EXPECT_EQ(items[0].Count, 500);
}

// One code can wait at a time: sending another answers the earlier caller with null and puts the
// new code in its place.
TEST_F(ChannelPurchase, ASecondGiftCodeBeforeTheAnswerGivesTheFirstCallerNothing) {
    auto& wrapper = CorvanePropsRegainWrapper::Instance();
    PublisherBridge::SetGiftCodes({{"BBBBBBBB", {500, "golds"}}});
    std::vector<std::string> heard;
    const auto note = [&](const std::string& code, CorvanePropsRegainWrapper::Data d) {
        heard.push_back(code + (d ? " " + *std::static_pointer_cast<const std::string>(d) : " none"));
    };
    ASSERT_TRUE(wrapper.SendPromoCode("AAAAAAAA", note));
    ASSERT_TRUE(wrapper.SendPromoCode("BBBBBBBB", note));
    // Checked before any step, so the first caller is let go during the second SendPromoCode call
    // itself.
    EXPECT_EQ(heard, std::vector<std::string>{"AAAAAAAA none"});
    // An answer names no code: the next one goes to the code that waits, and only once.
    Step(3);
    EXPECT_EQ(heard.size(), 2u);
    // Compares the eight characters of the code and leaves out the content that follows them.
    EXPECT_EQ(heard[1].substr(0, 8), "BBBBBBBB");
}
