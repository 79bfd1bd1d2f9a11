// The low-energy window: when its video button shows, what pressing it spends and reports, what a watched video
// pays by the window under it, and the energy button's way to the shop.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "gui/windows/WindowsManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/AdsSettingsModel.h"
#include "store/pads/LowPowerView.h"
#include "store/shop/ShopWindowViewController.h"
#include "town/npc/NPCWindowView.h"

namespace {

using engine::services::Analytics;
using engine::services::Attribution;
using State = ViewController::WindowState;

// Opens the low-energy window as the monster window does and checks its two buttons. The fixture
// replaces the video hooks: availability follows a flag, and the callback of a started video is
// kept in ended, so a test decides when the video finishes and whether it succeeded. SetUp meets
// the conditions for the video button, and the tests then break one or press on, reading the
// outcome from the profile, the visible views and the sent reports.
class LowPowerViewTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
        // The hook reads the member at the time of the call, so a test can take the video away
        // while the window is already open.
        StoreHooks::videoAdsAvailable = [this] { return available; };
        StoreHooks::showRewardedVideo = [this](const std::string& at, std::function<void(bool)> done) {
            places.push_back(at);
            ended = std::move(done);
        };
        Profile()->VideoAdsNum = 3;
        // The player's own level is the lowest that still meets this limit.
        AdsSettingsModel::Get()->EnergyReplenishStartLevel = Profile()->Level();
        // Reports sent during the set-up would otherwise be counted with those of the test.
        Analytics::ClearSent();
        Attribution::ClearSent();
    }
    void TearDown() override {
        // The stubs capture this fixture, so they must not stay in the hooks after it is gone.
        StoreHooks::videoAdsAvailable = savedAvailable_;
        StoreHooks::showRewardedVideo = savedVideo_;
        TownFixture::TearDown();
    }
    // The window over `parent`, as the monster window opens it.
    LowPowerView* Open(ViewController* parent) {
        NPCWindowView::openLowEnergy(parent, 7);
        Frames(30);
        for (auto* v : wm->VisibleViews())
            if (auto* w = dynamic_cast<LowPowerView*>(v)) return w;
        return nullptr;
    }
    ViewController* Plain(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<ViewController>();
    }
    // Turns the advertisement reports into one line apiece, with the parameters in the order sent,
    // such as "AdType=Rewarded Location=LowEnergy Level=5 ". Numbers are cut to whole ones, and
    // the space after the last pair is part of the text the tests compare. A parameter is taken to
    // be a string or a double; std::get throws on another type.
    std::vector<std::string> Results() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Sent()) {
            if (e.name != "Advertisment") continue;
            std::string line;
            for (const auto& p : e.parameters)
                line +=
                    p.key + "=" +
                    (std::holds_alternative<std::string>(p.value) ? std::get<std::string>(p.value)
                                                                  : std::to_string(int(std::get<double>(p.value)))) +
                    " ";
            out.push_back(line);
        }
        return out;
    }

    bool available = true;
    std::vector<std::string> places;
    std::function<void(bool)> ended;

private:
    decltype(StoreHooks::videoAdsAvailable) savedAvailable_ = StoreHooks::videoAdsAvailable;
    decltype(StoreHooks::showRewardedVideo) savedVideo_ = StoreHooks::showRewardedVideo;
};

TEST_F(LowPowerViewTest, TheVideoButtonNeedsAVideoTheLevelAndAVideoLeftToday) {
    const int level = Profile()->Level();
    struct Case {
        const char* what;
        bool available;
        int startLevel;
        int videosLeft;
        bool shown;
    };
    // After the first case, each one fails a single condition, so a hidden button can be traced to
    // it. The first also shows that a level equal to the start level is enough.
    for (const Case& c : {Case{"all met", true, level, 1, true}, Case{"no video", false, level, 3, false},
                          Case{"level too low", true, level + 1, 3, false}, Case{"none left", true, level, 0, false}}) {
        available = c.available;
        AdsSettingsModel::Get()->EnergyReplenishStartLevel = c.startLevel;
        Profile()->VideoAdsNum = c.videosLeft;
        // The message must come from this case's window and not from the one before.
        log_.Clear();
        auto* w = Open(nullptr);
        ASSERT_NE(w, nullptr) << c.what;
        EXPECT_EQ(w->TypeInfo->GetGroup() + "/" + w->TypeInfo->GetName(), "LowPower/LowPower");
        EXPECT_EQ(w->VideoButton.Get(w)->activeSelf(), c.shown) << c.what;
        EXPECT_TRUE(log_.Contains("Low energy window created.")) << c.what;
        // Open returns the first such window it finds, so the old one has to be gone before the
        // next case.
        w->Close();
        Frames(30);
    }
}

TEST_F(LowPowerViewTest, AVideoIsCountedWhenItStartsAndOnlyASuccessClosesTheWindowChain) {
    auto* under = Plain("Under");
    auto* w = Open(under);
    ASSERT_NE(w, nullptr);
    const int energy = Profile()->Energy();
    w->OnAdsButton();
    EXPECT_EQ(places, std::vector<std::string>{"LowEnergy"});
    // SetUp gave 3 videos, and one is taken before the outcome is known; the callback has not run
    // yet.
    EXPECT_EQ(Profile()->VideoAdsNum, 2) << "counted at the start";
    const std::string level = "Level=" + std::to_string(Profile()->Level()) + " ";
    ASSERT_TRUE(ended);
    ended(false);
    Frames(30);
    EXPECT_EQ(w->State(), State::Visible) << "a failed video leaves the window open";
    EXPECT_TRUE(Attribution::Sent().empty());
    // One press gives two reports: the first at the start, without a result, and the second when
    // the video ends.
    EXPECT_EQ(Results(), (std::vector<std::string>{"AdType=Rewarded Location=LowEnergy " + level,
                                                   "AdType=Rewarded Location=LowEnergy " + level + "Result=False "}));

    w->OnAdsButton();
    ASSERT_TRUE(ended);
    // Success closes the window and may destroy it, so it is read through a Ref that can be
    // tested, not through the raw pointer.
    engine::Ref<LowPowerView> ref(w);
    ended(true);
    EXPECT_TRUE(!ref || ref->CloseAllChainOnClose) << "another parent closes with it";
    Frames(30);
    EXPECT_EQ(Results().back(), "AdType=Rewarded Location=LowEnergy " + level + "Result=True ");
    EXPECT_EQ(Profile()->Energy(), energy) << "a parent of another kind gets nothing";
    ASSERT_EQ(Attribution::Sent().size(), 1u);
    EXPECT_EQ(Attribution::Sent()[0].kind, "AdView");
    EXPECT_EQ(Attribution::Sent()[0].adType, "Rewarded");
    EXPECT_EQ(Attribution::Sent()[0].placement, "LowEnergy");
    EXPECT_EQ(Attribution::Sent()[0].mediationName, "Appodeal");
    for (auto* v : wm->VisibleViews()) EXPECT_EQ(dynamic_cast<LowPowerView*>(v), nullptr) << "closed";
}

TEST_F(LowPowerViewTest, WithoutAVideoThePressPaysAtOnceAndSpendsNoVideo) {
    auto* w = Open(nullptr);
    ASSERT_NE(w, nullptr);
    // The window opened while a video was available, and it is gone by the time of the press.
    available = false;
    w->OnAdsButton();
    EXPECT_TRUE(places.empty());
    EXPECT_EQ(Profile()->VideoAdsNum, 3);
    // No video starts, so there is no start report: the single line already carries the result.
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_NE(Results()[0].find("Result=True"), std::string::npos);
}

TEST_F(LowPowerViewTest, TheEnergyButtonClosesTheChainAndOpensTheEnergyTab) {
    // The chain closes this window as well, so it is held by a Ref that can be checked at the end.
    engine::Ref<ViewController> under(Plain("Under"));
    // It has to be visible first, or the last check would pass without anything having closed.
    under->Show();
    auto* w = Open(under.Get());
    ASSERT_NE(w, nullptr);
    w->OnEnergyButton();
    // Leaves time for the chain to close and for the shop to open.
    Frames(60);
    ShopWindowViewController* shop = nullptr;
    for (auto* v : wm->VisibleViews())
        if (auto* s = dynamic_cast<ShopWindowViewController*>(v)) shop = s;
    ASSERT_NE(shop, nullptr);
    auto* starter = dynamic_cast<ShopWindowStarter*>(shop->TypeInfo.get());
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->startPad, ItemModel::ItemType::Energetic);
    EXPECT_TRUE(starter->scrollPageToExistingItems);
    // The shop stands on its own and does not hang on the chain that has just closed.
    EXPECT_FALSE(shop->Parent);
    for (auto* v : wm->VisibleViews()) EXPECT_EQ(dynamic_cast<LowPowerView*>(v), nullptr);
    EXPECT_TRUE(!under || under->State() != State::Visible) << "the window under it closes too";
}

}  // namespace
