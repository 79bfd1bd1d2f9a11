// The publisher bridge's control and receiver: answers as numbers or numeric texts, unreadable answers, the
// kept callbacks, the log lines, the one bridge object, and the time stamp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "online/NativeControl.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/PublisherBridge.h"
#include "store/bank/BridgeHooks.h"
#include "support/TestSupport.h"

namespace {
using Corvane::ADResult;
using Corvane::NativeControl;
using engine::services::PublisherBridge;

// An answer as the activity writes it.
std::string AnswerText(int type, const std::string& content) {
    // The content goes in as a string, so JSON handed in stays escaped text inside the answer. The
    // library writes keys in sorted order: AnswerText(24, "{") gives {"content":"{","type":24}.
    return nlohmann::json{{"type", type}, {"content", content}}.dump();
}

// Records what the dispatch hands the store.
class RecordingReceiver : public Corvane::NativeInterface {
public:
    std::vector<std::string> heard;
    void onPayResult(int result, const std::string& goodsId, const std::string& orderId) override {
        heard.push_back("pay " + std::to_string(result) + " " + goodsId + " " + orderId);
    }
    // The brackets keep an empty propType visible: a gift answer without that field is recorded as
    // "gift 5 [] success".
    void onGiftResult(long long result, const std::string& propType, const std::string& msg) override {
        heard.push_back("gift " + std::to_string(result) + " [" + propType + "] " + msg);
    }
};

class NativeControlTest : public qmtest::AppTest {
protected:
    // The receiver must exist before initNavInterface ties it to the control. The frame runs
    // before ClearSent, so anything sent while starting up is gone from the list the tests
    // compare.
    NativeControlTest() {
        PublisherBridge::Reset();
        auto* go = engine::GameObject::Create("NativeControl");
        receiver_ = go->AddComponent<RecordingReceiver>();
        control_ = NativeControl::GetInstance();
        control_->initNavInterface(receiver_);
        Frames(1);
        PublisherBridge::ClearSent();
    }
    // The bridge's state is static and outlives the fixture, so it is emptied here too, or the
    // next test would inherit it.
    ~NativeControlTest() override { PublisherBridge::Reset(); }
    NativeControl* control_ = nullptr;
    RecordingReceiver* receiver_ = nullptr;
    qmtest::QuietLog quiet_;
};

// The video handler is not used up by an answer: each text is delivered twice and must be heard
// twice, unlike the callbacks given to sendMessage.
TEST_F(NativeControlTest, VideoAnswersCallTheKeptHandlerEachTime) {
    struct Case {
        const char* answer;
        ADResult expected;
    };
    // The type may be a number or numeric text. Only the exact word "Success" counts as success;
    // other casing and empty content both end as Fail.
    for (const Case& c : {Case{R"({"type":2,"content":"Success"})", ADResult::Success},
                          Case{R"({"type":"2","content":"Success"})", ADResult::Success},
                          Case{R"({"type":2,"content":"Fail"})", ADResult::Fail},
                          Case{R"({"type":2,"content":"success"})", ADResult::Fail},
                          Case{R"({"type":2,"content":""})", ADResult::Fail}}) {
        std::vector<ADResult> results;
        receiver_->showVideoAd([&](ADResult r) { results.push_back(r); });
        PublisherBridge::Reset();  // the stand-in's own answer is not this case's
        control_->recieveMessageFromAndroid(c.answer);
        control_->recieveMessageFromAndroid(c.answer);
        EXPECT_EQ(results, (std::vector<ADResult>{c.expected, c.expected})) << c.answer;
        // The handler holds a reference to this round's results, so it is dropped before that
        // vector goes out of scope.
        receiver_->OnVideoHandle = nullptr;
    }
    // Without a callback the earlier handler stays; the stand-in answers a frame later.
    int successes = 0;
    // Two requests, the second without a callback, give two Success answers to this one handler,
    // hence the count of 2 below.
    receiver_->showVideoAd([&](ADResult r) { successes += r == ADResult::Success; });
    receiver_->showVideoAd(nullptr);
    EXPECT_EQ(PublisherBridge::Sent(), (std::vector<std::pair<int, std::string>>{{2, ""}, {2, ""}}));
    Frames(2);
    EXPECT_EQ(successes, 2);
    EXPECT_TRUE(log_.Contains("sendMessageToAndroid ------- type:2 paramter:"));
    EXPECT_TRUE(log_.Contains("recieveMessageFromAndroid ------ {\"content\":\"Success\",\"type\":2}"));
}

// The raw answer is logged whatever its shape, then dispatch goes on with what could be read. For
// "not json" the type stays 0, so that one answer writes both the exception line and the
// unknown-type line.
TEST_F(NativeControlTest, UnreadableAnswersAreLoggedAndDispatchWhatWasRead) {
    struct Case {
        std::string answer;
        std::vector<std::string> heard;  // what reaches the store
        // Left empty when a case names no line to look for; the check is then skipped.
        std::string logged;              // a line the answer writes
    };
    const std::string gift = R"({"propNumber":5,"msg":"success"})";
    // Gift content has to be a string holding JSON, so an object in its place is refused.
    // propNumber may be 5 or "-5" but must be present, while propType may be missing. A pay answer
    // with payResult "0" gets through; 0.5, or a numeric goodsId next to a numeric payResult, does
    // not. For type 3, "Success" is logged as the ad closing and "Closed" as a failed load.
    for (const Case& c : std::vector<Case>{
             {"not json", {}, "recieveMessageFromAndroid Exception:"},
             {"not json", {}, "recieveMessageFromAndroid type not exist is dict ---- type:0"},
             {R"({"type":"x2","content":"Success"})", {}, "recieveMessageFromAndroid Exception:"},
             {R"({"type":24,"content":{"propNumber":5}})", {}, "gift json parse error..."},
             {AnswerText(24, gift), {"gift 5 [] success"}, "type not exist is dict ---- type:24"},
             {AnswerText(24, R"({"propNumber":"-5","msg":"used","propType":"golds"})"), {"gift -5 [golds] used"}, ""},
             {AnswerText(24, R"({"msg":"success"})"), {}, "gift json parse error..."},
             {AnswerText(24, "{"), {}, "gift json parse error..."},
             {AnswerText(21, R"({"payResult":"0","goodsId":"101","orderId":"o-1"})"), {"pay 0 101 o-1"}, ""},
             {AnswerText(21, R"({"payResult":0,"goodsId":101,"orderId":"o-1"})"), {}, "pay json parse error..."},
             {AnswerText(21, R"({"payResult":0.5,"goodsId":"101","orderId":"o-1"})"), {}, "pay json parse error..."},
             {AnswerText(1, "Fail"), {}, "banner load failed....."},
             {AnswerText(3, "Success"), {}, "interstitial close....."},
             {AnswerText(3, "Closed"), {}, "interstitial load failed....."},
             {AnswerText(99, gift), {}, ""}}) {
        // Both records are emptied for each case, or a line written by an earlier answer could
        // satisfy a later check.
        receiver_->heard.clear();
        log_.Clear();
        control_->recieveMessageFromAndroid(c.answer);
        EXPECT_EQ(receiver_->heard, c.heard) << c.answer;
        EXPECT_TRUE(log_.Contains("recieveMessageFromAndroid ------ " + c.answer)) << c.answer;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log_.Contains(c.logged)) << c.answer;
        }
    }
}

// Callbacks are kept by message type, at most one answer each. Sending the same type again without
// a callback removes the waiting one, where the video handler would have stayed.
TEST_F(NativeControlTest, KeptCallbacksAndTheSendLines) {
    std::vector<std::string> answered;
    control_->sendMessage(24, "ABCDEFGH", [&](const std::string& content) { answered.push_back(content); });
    EXPECT_TRUE(control_->HasPending(24));
    control_->sendMessage(24, "ABCDEFGH");
    EXPECT_FALSE(control_->HasPending(24));

    // The text "7" finds the callback stored under the number 7 and uses it up. The second answer
    // finds nothing waiting and ends in the unknown-type line, so "again" is not recorded.
    control_->sendMessage(7, [&](const std::string& content) { answered.push_back("7:" + content); });
    control_->recieveMessageFromAndroid(R"({"type":"7","content":"done"})");
    control_->recieveMessageFromAndroid(R"({"type":7,"content":"again"})");
    EXPECT_EQ(answered, std::vector<std::string>{"7:done"});
    EXPECT_TRUE(log_.Contains("recieveMessageFromAndroid type not exist is dict ---- type:7"));

    // Emptied so that index 0 of the sent list is the type 20 message and the type list at the end
    // begins with 20.
    log_.Clear();
    PublisherBridge::ClearSent();
    control_->sendMessage(20, R"({"userName":"Mei","userId":"u-7","token":"tok-SECRET"})");
    control_->sendMessage(22, "o-1");
    EXPECT_TRUE(log_.Contains("sendMessageToAndroid ------- type:22 paramter:o-1"));
    EXPECT_TRUE(log_.Contains("sendMessageToAndroid ------- type:20"));
    // The type 20 message must reach the bridge whole, but its token may not appear in any log
    // line; only the type of that message is looked for in the log. Type 22 does log its
    // parameter.
    for (const auto& line : log_.Messages()) EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
    EXPECT_EQ(PublisherBridge::Sent().at(0).second, R"({"userName":"Mei","userId":"u-7","token":"tok-SECRET"})");

    receiver_->setBannerVisible(true);
    receiver_->setBannerVisible(false);
    receiver_->showInterstitialAd();
    std::vector<int> types;
    for (const auto& [type, text] : PublisherBridge::Sent()) types.push_back(type);
    // After the two messages sent by hand, showing the banner sends 1, hiding it sends 5 and the
    // interstitial sends 3.
    EXPECT_EQ(types, (std::vector<int>{20, 22, 1, 5, 3}));
}

TEST_F(NativeControlTest, OneBridgeObjectKeptAcrossScenes) {
    EXPECT_EQ(NativeControl::GetInstance(), control_);
    // Living in the persistent scene is what lets the object outlast a scene change.
    EXPECT_EQ(control_->gameObject()->scene(), app().persistentScene());
    EXPECT_EQ(control_->gameObject()->name(), "NativeControl");

    // A second control made beside it: the lookup logs it and keeps to the one it found.
    auto* other = engine::GameObject::Create("Other")->AddComponent<NativeControl>();
    // Emptying the kept reference forces a fresh search, which now meets two controls. Which one
    // it finds is left open. The result is kept again, so the second lookup does not search and
    // the log count stays at 1.
    NativeControl::Instance = {};
    log_.Clear();
    auto* found = NativeControl::GetInstance();
    EXPECT_TRUE(found == control_ || found == other);
    EXPECT_EQ(log_.Count("singleton objects are not unique "), 1);
    EXPECT_EQ(NativeControl::GetInstance(), found);
    EXPECT_EQ(log_.Count("singleton objects are not unique "), 1);
    // The lookup may have settled on the other control, so the reference is put back before that
    // object is destroyed.
    NativeControl::Instance = engine::Ref<NativeControl>(control_);
    engine::GameObject::DestroyImmediate(other->gameObject());

    // The store's hooks reach the control that exists and make no other object.
    BridgeHooks::Send(22, "o-2");
    EXPECT_EQ(NativeControl::GetInstance(), control_);
    // An object of this name is what the hooks make when no control exists, as the next fixture's
    // test shows.
    EXPECT_EQ(engine::GameObject::Find(PublisherBridge::ObjectName), nullptr);
    EXPECT_EQ(PublisherBridge::Sent().back(), (std::pair<int, std::string>{22, "o-2"}));
}

// Starts without a control, unlike the fixture above, so the hooks have to make one themselves.
class NativeBridgeApp : public qmtest::AppTest {};

TEST_F(NativeBridgeApp, TheStoreHooksMakeNativeCtrlWithItsReceiver) {
    PublisherBridge::Reset();
    BridgeHooks::createBridge();
    // The repeated call must add nothing: the object still carries exactly one control afterwards.
    BridgeHooks::createBridge();
    auto* control = NativeControl::GetInstance();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->gameObject()->name(), PublisherBridge::ObjectName);
    EXPECT_EQ(engine::GameObject::Find("NativeControl"), nullptr);
    EXPECT_EQ(control->gameObject()->GetComponents<NativeControl>().size(), 1u);
    ASSERT_TRUE(control->nativeInterface);
    EXPECT_EQ(control->nativeInterface->gameObject(), control->gameObject());
    std::vector<bool> ended;
    BridgeHooks::showVideoAd([&](bool success) { ended.push_back(success); });
    Frames(2);
    EXPECT_EQ(ended, std::vector<bool>{true});
    PublisherBridge::Reset();
}

TEST_F(NativeBridgeApp, TimeStampIsUtcSecondsInAnyZone) {
    auto& clock = dynamic_cast<engine::ManualClock&>(app().clock());
    // The clock reading at which the stamp is 0: 59,500 ms later it reads "59".
    constexpr std::int64_t epochMs = 62135596800000LL;
    for (const std::int64_t offsetHours : {0, 8, -5, 14}) {
        clock.SetLocalOffsetMs(offsetHours * 3600 * 1000);
        // The extra 500 ms show that the fraction is cut off, not rounded up to 60. The local
        // offset set just before, such as 28,800,000 ms for 8 hours, must not shift the result.
        clock.SetUtcNowMs(epochMs + 59 * 1000 + 500);
        app().Step();
        EXPECT_EQ(Corvane::Tools::getNowTimeStamp(), "59") << offsetHours;
        EXPECT_EQ(CorvaneTools::Tools::getNowTimeStamp(), "59") << offsetHours;
    }
}

}  // namespace
