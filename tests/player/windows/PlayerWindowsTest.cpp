// The windows the player controller opens: the congratulation chain with its reward, locations and
// picture, the rate-me prompt after it, the update notice once per foreground period, and the reward window.
#include <gtest/gtest.h>

#include "goals/AchievementsController.h"
#include "gui/town/TownTestSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/image/Png.h"
#include "player/StartUpWindows.h"
#include "player/windows/RewardWindowController.h"
#include "town/avatar/AvatarImageData.h"

namespace {

// Opens the player's windows in a town scene and checks what they show, when the next one follows
// and when the profile is changed. Level-ups come from raising the experience after Player() has
// run Init; each congratulation marks its level as passed when it closes, and that close lets the
// chain move on. The hooks for locations and rating are static, so the fixture saves them, sets
// plain defaults and restores them at the end. Closing takes several frames, so tests use CloseTop
// or run frames before they look at the next window.
class PlayerWindows : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        // The order of the three hooks must match the std::tie in TearDown, which assigns them
        // back by position.
        saved_ = {PlayerHooks::locationsOpenedAt, PlayerHooks::wasRated, PlayerHooks::rateMeStartLevel};
        PlayerHooks::wasRated = [] { return false; };
        PlayerHooks::rateMeStartLevel = [] { return 0; };
        AchievementsController::Instance().Reset();
        Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
        // Level 1 counts as passed already, so the first level that can be congratulated is 2.
        Profile()->SetLevelsArePassed({1});
    }
    void TearDown() override {
        std::tie(PlayerHooks::locationsOpenedAt, PlayerHooks::wasRated, PlayerHooks::rateMeStartLevel) = saved_;
        AchievementsController::Instance().Reset();
    }
    PlayerController* Player() {
        auto* p = PlayerController::Instance();
        // Init runs on each call. Until the first one the controller hears no level-up, which one
        // test below uses on purpose.
        p->Init();
        return p;
    }
    CongratulationViewController* Congratulation(int level) {
        auto* w = CongratulationViewController::CreateWindow(level);
        // The helper returns a value, so it cannot use ASSERT; callers that dereference the window
        // check for null themselves.
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The names of the windows shown, topmost first.
    std::vector<std::string> Shown() const { return ChainWindows(); }
    void CloseTop() {
        auto* v = wm->VisibleViews().front();
        v->Close();
        // Waits until the top window is another one or none is left. After Close the old pointer
        // is only compared, never dereferenced. The two extra frames let whatever follows the
        // close settle.
        StepUntil([&] { return wm->VisibleViews().empty() || wm->VisibleViews().front() != v; });
        Frames(2);
    }

private:
    std::tuple<decltype(PlayerHooks::locationsOpenedAt), decltype(PlayerHooks::wasRated),
               decltype(PlayerHooks::rateMeStartLevel)>
        saved_;
};

TEST_F(PlayerWindows, TwoLevelsAtOnceShowOneWindowAfterTheOtherThenTheRateMePrompt) {
    auto* player = Player();
    // The experience jumps from level 1 to 3, so levels 2 and 3 are both due, yet only the window
    // for level 2 may be on screen.
    Profile()->SetExperience(XP(3));
    ASSERT_EQ(Shown(), std::vector<std::string>{"Congratulation_CongratulationWindow"});
    auto* first = dynamic_cast<CongratulationViewController*>(wm->VisibleViews().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level, 2);
    EXPECT_EQ(Profile()->LevelsArePassed(), std::vector<int>{1}) << "paid on close, not on show";
    CloseTop();
    EXPECT_EQ(Profile()->LevelsArePassed(), (std::vector<int>{1, 2}));
    ASSERT_EQ(Shown(), std::vector<std::string>{"Congratulation_CongratulationWindow"}) << "no rating between";
    EXPECT_EQ(dynamic_cast<CongratulationViewController*>(wm->VisibleViews().front())->Level, 3);
    CloseTop();
    EXPECT_EQ(Profile()->LevelsArePassed(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"RateMe_RateMeWindow"}) << "after the second";
    CloseTop();

    // Rated already: no prompt after the next level.
    PlayerHooks::wasRated = [] { return true; };
    // Levels 1 to 3 are passed by now, so only level 4 is due and a single close must empty the
    // screen.
    Profile()->SetExperience(XP(4));
    CloseTop();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(player->CongratulationChainOpen());
}

// The start-up sequence waits on the window the chain answers: the one that closes last.
TEST_F(PlayerWindows, TheChainAnswersItsLastWindowAndGoesOnWhenThatOneCloses) {
    Profile()->SetExperience(XP(4));  // before Init: no level-up is heard, the start-up asks
    auto* player = Player();
    ASSERT_TRUE(Shown().empty());
    std::vector<std::string> order;
    // The call answers the window for level 4, the last of the three due, although the one on
    // screen first is for level 2. A caller waiting on the returned window therefore waits for the
    // whole chain.
    auto* last = player->ShowCongratulationWindowsIfNeeded([&] { order.push_back("next"); });
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(dynamic_cast<CongratulationViewController*>(last)->Level, 4);
    last->OnWindowClosed.Add([&](ViewController*) { order.push_back("last closed"); });
    for (int level : {2, 3, 4}) {
        ASSERT_EQ(Shown(), std::vector<std::string>{"Congratulation_CongratulationWindow"}) << level;
        EXPECT_EQ(dynamic_cast<CongratulationViewController*>(wm->VisibleViews().front())->Level, level);
        // Checked before each close, the last one included, so neither the handler nor the next
        // action may run while a congratulation is still open.
        EXPECT_TRUE(order.empty()) << level;
        CloseTop();
    }
    // The handlers on the last window run before the chain's next action.
    EXPECT_EQ(order, (std::vector<std::string>{"last closed", "next"}));
    EXPECT_EQ(Profile()->LevelsArePassed(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(player->CongratulationChainOpen());
    EXPECT_EQ(player->ShowCongratulationWindowsIfNeeded(nullptr), nullptr) << "nothing left to congratulate";
}

TEST_F(PlayerWindows, TheUnlockedLocationsAreListedUpToSixAndCounted) {
    Player();
    struct Case {
        int locations;
        std::size_t entries;
        bool caption;
    };
    std::vector<float> ys;
    for (const Case& c : {Case{0, 0, false}, Case{8, 6, true}, Case{2, 2, true}}) {
        const int n = c.locations;
        // Captures the count by value, since the hook stays installed after this pass of the loop
        // has ended. The level passed in is ignored.
        PlayerHooks::locationsOpenedAt = [n](int) {
            std::vector<std::string> names;
            for (int i = 0; i < n; ++i) names.push_back("Loc" + std::to_string(i));
            return names;
        };
        // Clears the counter so that each case counts from zero.
        AchievementsController::Instance().Reset();
        auto* w = Congratulation(2);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->UnlockEntries().size(), c.entries) << n;
        EXPECT_EQ(w->UnlcokLabel.Get(w)->gameObject()->activeSelf(), c.caption) << n;
        const float y = w->gameObject()->transform()->localPosition().y;
        ys.push_back(y);
        // The counter follows the entries listed, not the locations opened: with 8 opened it reads
        // 6.
        EXPECT_EQ(AchievementsController::Instance().Counter("LocationUnlocked"), static_cast<int>(c.entries)) << n;
        if (c.entries > 0) {
            EXPECT_EQ(w->UnlockEntries()[0]->GetComponentInChildren<engine::ui::UILabel>(true)->text(),
                      LocalizationManager::GetLocalizedString("ID_Text_Locations.Loc0", false));
        }
        w->Close();
        // Gives the closed window time to finish, so that the next opening can reuse it.
        Frames(60);
        // The window sits 75 lower without locations; a reused window starts from its template place.
        auto* again = Congratulation(2);
        // Were the shift added to the place left by the previous opening, the second window
        // without locations would sit 150 lower instead of 75.
        EXPECT_EQ(again->gameObject()->transform()->localPosition().y, y) << n;
        again->Close();
        Frames(60);
    }
    // Index 0 is the case without locations and index 1 the one with eight. The last check shows
    // that the number of entries does not move the window.
    EXPECT_EQ(ys[0], ys[1] - 75.f) << "no locations: 75 lower";
    EXPECT_EQ(ys[1], ys[2]);
}

TEST_F(PlayerWindows, TheRewardRowsShowTheirAmountsAndAZeroHidesItsRow) {
    Player();
    // This local hides the fixture's own settings, which the update notice tests use. It is the
    // live object, so the change made here reaches the window when it opens.
    auto settings = Profile()->Settings();
    settings->levelCompleteRewardEnergy = 0;
    auto* w = Congratulation(2);
    ASSERT_NE(w, nullptr);
    // The whole row is hidden, that is the label's parent, not just the text.
    EXPECT_FALSE(w->EnergyLabel.Get(w)->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(w->CoinsLabel.Get(w)->text(), "+ 50");
    EXPECT_EQ(w->CrystallsLabel.Get(w)->text(), "+ " + std::to_string(settings->levelCompleteRewardCrystalls));
    EXPECT_EQ(w->LevelLabel.Get(w)->text(), "2");
    settings->levelCompleteRewardEnergy = 50;
}

TEST_F(PlayerWindows, TheLevelUpPictureIsReadOnlyFromASmallPngAtItsRecordsPath) {
    Player();
    auto record = Profile()->GetSafeDynamicModelData<AvatarImageLevelUpData>(
        AvatarImageLevelUpData::DataTypeName, [] { return std::make_shared<AvatarImageLevelUpData>(); });
    ASSERT_NE(record, nullptr);
    const std::string path = record->Path();
    ASSERT_EQ(path, engine::Paths::PersistentDataPath() + "/avatarLevelUp.png");
    enum class Content { Ok, Huge, Fake, Missing };
    auto write = [&](Content content) {
        auto png = [&](int w, int h) {
            engine::image::Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
            ASSERT_TRUE(engine::image::SavePng(image, path));
        };
        // The old file goes first in each case, so no picture is left over from the case before,
        // and Missing needs nothing more than this.
        engine::files::Remove(path);
        if (content == Content::Ok) png(40, 30);
        // One pixel over the limit of 2048 in width and only 4 high: a single side is enough for
        // refusal, even though the picture is small in all.
        if (content == Content::Huge) png(2049, 4);
        // The path and extension are right, so only the content can give the file away.
        if (content == Content::Fake) engine::files::WriteAtomic(path, "not a png");
    };
    struct Case {
        const char* label;
        Content content;
        bool shown;
    };
    engine::Debug::SetConsoleEcho(false);
    for (const Case& c : {Case{"ok", Content::Ok, true}, Case{"huge", Content::Huge, false},
                          Case{"fake", Content::Fake, false}, Case{"missing", Content::Missing, false}}) {
        write(c.content);
        record->ImageWidth = record->ImageHeight = 100000;  // the saved size is never used
        auto* w = Congratulation(2);
        ASSERT_NE(w, nullptr);
        auto* character = w->Character.Get(w);
        const auto texture = character->mainTexture();
        // The name tells the loaded picture from the template's own texture, which is there in the
        // refused cases too.
        EXPECT_EQ(texture && texture->name == CongratulationViewController::TextureName, c.shown) << c.label;
        if (c.shown) {
            EXPECT_EQ(texture->width, 40);
            EXPECT_EQ(texture->height, 30);
            // The widget measures 200 x 217 while its texture is 40 x 30, so the size on screen is
            // not taken from the file.
            EXPECT_EQ(character->width(), 200);
            EXPECT_EQ(character->height(), 217);
        }
        EXPECT_TRUE(character->gameObject()->activeSelf()) << c.label << ": the template's picture stays";
        w->Close();
        Frames(60);
    }
    EXPECT_TRUE(log_.Contains("larger than 2048 x 2048"));
    engine::Debug::SetConsoleEcho(true);
}

TEST_F(PlayerWindows, TheUpdateNoticeShowsOncePerForegroundPeriod) {
    auto* player = Player();
    settings->updateAvailable = true;
    EXPECT_NE(player->ProcessUpdateAvailableWindow(), nullptr);
    EXPECT_EQ(player->ProcessUpdateAvailableWindow(), nullptr) << "the second in the same period";
    // The pause and the resume together begin a new period. The update flag stays set throughout,
    // so the period alone changes the answer.
    player->OnPause(true, false);
    player->OnPause(false, false);
    EXPECT_NE(player->ProcessUpdateAvailableWindow(), nullptr) << "after a pause and a resume";
}

TEST_F(PlayerWindows, AFactoryGivingNoWindowRunsTheNextActionAtOnce) {
    int ran = 0;
    // With no window there is no close to wait for, so the next action runs within the call;
    // otherwise whatever was to follow would never start.
    EXPECT_EQ(PlayerController::ProcessWindow<ViewController>([] { return nullptr; }, [&] { ++ran; }), nullptr);
    EXPECT_EQ(ran, 1);
    // A missing next action is allowed and is simply not run.
    EXPECT_EQ(PlayerController::ProcessWindow<ViewController>([] { return nullptr; }, nullptr), nullptr);
    auto* player = Player();
    settings->updateAvailable = true;
    // This factory does give a window, so the counter must stay at 1 until CloseTop and then reach
    // 2.
    auto* shown = PlayerController::ProcessWindow<ViewController>(
        [player] { return player->ProcessUpdateAvailableWindow(); }, [&] { ++ran; });
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ran, 1) << "waits for the close";
    CloseTop();
    EXPECT_EQ(ran, 2);
}

TEST_F(PlayerWindows, TheRewardWindowShowsTheCoinsAndTheExperience) {
    // Coins come first and experience second; the different amounts would show if the two labels
    // were swapped.
    auto ref = wm->CreateWindow(std::make_shared<RewardWindowStarter>(120, 15));
    auto* w = ref ? dynamic_cast<RewardWindowController*>(ref->View()) : nullptr;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->coins.Get(w)->text(), "x120");
    EXPECT_EQ(w->xp.Get(w)->text(), "x15");
}

}  // namespace
