/*
 * Starts the town and checks the windows that follow: which ones open, in what order, and when the
 * sequence reports its end. What is due is set up beforehand through the profile, the fixture's
 * flags and static hooks, because StartTown builds the interface and begins the chain straight
 * away. From there a test closes one chain window at a time and looks at what comes up. Listeners
 * on the window and sequence events, together with the WindowSequenceStarted flag, supply the
 * evidence. Other cases cover resuming from a pause, waiting for avatar pictures, the widgets
 * drops fly to and a start that fails half way.
 */
#include "gui/town/InterfaceActivator.h"

#include <gtest/gtest.h>

#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownTestSupport.h"
#include "player/PlayerController.h"
#include "player/StartUpWindows.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"

namespace {

using towntest::TownFixture;

// The record is already Dismissed when it is listed. Two of them are listed below, which gives the
// chain two quest-end windows to show.
std::shared_ptr<QuestModel::QuestData> Timed(const std::string& name) {
    auto record = std::make_shared<QuestModel::QuestData>();
    record->Name = name;
    record->State = QuestModel::QuestState::Dismissed;
    return record;
}

class InterfaceActivatorTest : public TownFixture {};

TEST_F(InterfaceActivatorTest, AFirstStartRunsTheChainInOrderEachWindowAfterThePreviousCloses) {
    auto profile = Profile();
    // Level 1 counts as passed already, so experience for level 4 leaves levels 2, 3 and 4 to
    // congratulate: three windows, not four.
    profile->SetLevelsArePassed({1});
    profile->SetExperience(XP(4));  // three levels gained
    dailyBonusDue = true;
    settings->updateAvailable = true;
    QuestsTimeEndController::Instance()->List(Timed("QuestA"), "ID_Text_QuestA");
    QuestsTimeEndController::Instance()->List(Timed("QuestB"), "ID_Text_QuestB");
    // Read before the start, so that the rewards can be checked as a difference from this amount.
    const int coins = profile->Coins();
    int ended = 0;
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++ended; });
    std::vector<std::string> seen;
    // Added before StartTown, so the pads and the main interface are recorded too, ahead of the
    // chain's own windows.
    WindowsManager::OnWindowCreated.Add(
        [&](ViewController* v) { seen.push_back(WindowsManager::GetFullWindowTypeName(v->TypeInfo)); });
    std::vector<int> levels;

    StartTown();
    EXPECT_EQ(ChainWindows(), std::vector<std::string>{"Avatar_AvatarSelectorWindow"}) << "the avatar selector alone";
    EXPECT_TRUE(InterfaceActivator::WindowSequenceStarted);
    while (!ChainWindows().empty()) {
        ASSERT_EQ(ChainWindows().size(), 1u) << "one chain window at a time";
        // The cast gives null for the other kinds of chain window, so just the congratulations add
        // a level. It is read before the close below, while the window still exists.
        if (auto* c = dynamic_cast<CongratulationViewController*>(wm->VisibleViews().front()))
            levels.push_back(c->Level);
        CloseChainWindow();
    }
    const std::vector<std::string> expected = {
        "MainInterface_ResourcesPad", "MainInterface_EnergyPad", "MainInterface_MainInterfaceWindow",
        "Avatar_AvatarSelectorWindow", "Congratulation_CongratulationWindow", "Congratulation_CongratulationWindow",
        "Congratulation_CongratulationWindow", "Bonus_DailyBonusWindow", "UpdateAvailable_UpdateAvailableWindow",
        "Quests_QuestEndWindow", "Quests_QuestEndWindow",
        // Then the first offer's window is fetched: this world ships
        // no offers bundle.
        "Common_AssetsLoadingProgress"};
    // Reward drops create windows of their own in between. A match at position 0 means the key
    // starts with "Drop_", and those entries are taken out before the order is compared.
    std::erase_if(seen, [](const std::string& k) { return k.rfind("Drop_", 0) == 0; });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4})) << "lowest first";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(InterfaceActivator::WindowSequenceStarted);
    EXPECT_EQ(profile->LevelsArePassed(), (std::vector<int>{1, 2, 3, 4}));
    // Each level's reward drops; the coins come once the drops land.
    int dropped = 0;
    // Some coins may still be lying as drops while others are already in the profile. Adding both
    // makes the total independent of how many have landed: three level-ups owe three times the
    // level reward.
    for (const auto& d : DropController::Instance()->DropItems())
        if (d->Name == PlayerController::CoinsResource) dropped += d->Count;
    EXPECT_EQ(profile->Coins() + dropped, coins + 3 * profile->Settings()->LevelCompleteRewardCoins());
    EXPECT_TRUE(QuestsTimeEndController::Instance()->dismissedQuests.empty());
    EXPECT_NE(MainInterfaceViewController::Instance(), nullptr);
}

TEST_F(InterfaceActivatorTest, ALevelGainedInTownIsCongratulatedAndAWindowGoneUnclosedLeavesItsLevelForTheNext) {
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
    // With an avatar chosen and no pictures to make, neither the selector nor the renderer holds
    // up the start, so the chain is empty until a level is gained.
    PlayerHooks::avatarsShouldBeUpdated = [] { return false; };
    StartTown();
    ASSERT_TRUE(ChainWindows().empty());
    Profile()->SetExperience(XP(2));
    app().Step();
    ASSERT_EQ(ChainWindows(), std::vector<std::string>{"Congratulation_CongratulationWindow"});
    // DestroyWindow takes the window away without going through Close, so level 2 is not entered
    // among the passed levels and is still owed.
    wm->VisibleViews().front()->DestroyWindow(true);  // its scene ended
    app().Step();
    EXPECT_EQ(Profile()->LevelsArePassed(), std::vector<int>{1}) << "paid only on a close";

    Profile()->SetExperience(XP(3));
    std::vector<int> levels;
    // Level 2 was never paid, so it comes up again ahead of level 3. Frames with no chain window
    // are skipped, and the limit of 300 frames keeps a missing window from hanging the test.
    for (int frame = 0; frame < 300 && levels.size() < 2; ++frame) {
        app().Step();
        if (ChainWindows().empty()) continue;
        if (auto* c = dynamic_cast<CongratulationViewController*>(wm->VisibleViews().front()))
            levels.push_back(c->Level);
        CloseChainWindow();
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(Profile()->LevelsArePassed(), (std::vector<int>{1, 2, 3}));
}

TEST_F(InterfaceActivatorTest, NothingDueEndsInTheStartFrameAndAResumeRunsTheChainWithoutRaisingTheEnd) {
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
    PlayerHooks::avatarsShouldBeUpdated = [] { return false; };  // its pictures are there
    int ended = 0;
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++ended; });
    StartTown();
    EXPECT_EQ(ended, 1) << "raised in the frame of the start";
    EXPECT_FALSE(InterfaceActivator::WindowSequenceStarted);
    EXPECT_TRUE(ChainWindows().empty());

    dailyBonusDue = true;
    // A pause followed by its end stands for leaving the game and coming back. The second raise is
    // the one that runs the chain, now with a bonus due.
    InstancesManager::OnPause.Raise(true);
    InstancesManager::OnPause.Raise(false);
    EXPECT_EQ(ChainWindows(), std::vector<std::string>{"Bonus_DailyBonusWindow"});
    int lateListener = 0;
    // The first counter already holds 1 from the start. This one joins while the resumed chain is
    // open, so anything it counts could come from that chain alone.
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++lateListener; });
    // The bonus is made due again so that a second chain would have something to open; the single
    // bonus window then shows that none was started.
    dailyBonusDue = true;
    InstancesManager::OnPause.Raise(false);  // back again while the chain runs: no second chain
    app().Step();
    EXPECT_EQ(wm->GetAllWindows("Bonus_DailyBonusWindow", true).size(), 1u);
    CloseChainWindow();
    EXPECT_FALSE(InterfaceActivator::WindowSequenceStarted);
    EXPECT_EQ(ended, 1) << "a resume does not raise the end";
    EXPECT_EQ(lateListener, 0);
}

TEST_F(InterfaceActivatorTest, DropsFlyToTheCountersOfTheInterfaceOnScreen) {
    using D = DropHooks::Destination;
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
    PlayerHooks::avatarsShouldBeUpdated = [] { return false; };
    StartTown();
    for (const auto& [d, name] : std::vector<std::pair<D, std::string>>{{D::CoinsIcon, "Coins"},
                                                                        {D::CrystalsIcon, "Crystals"},
                                                                        {D::EnergyIcon, "Energy"},
                                                                        {D::LevelDropTarget, "Level"},
                                                                        {D::InventoryDestination, "InventoryButton"}}) {
        // The hook is asked after the start, when the interface exists, and the widget it finds is
        // identified by the name of its game object.
        engine::ui::UIWidget* w = DropHooks::destination(d);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->gameObject()->name(), name);
    }
    EXPECT_EQ(DropHooks::destination(D::CouponIcon), nullptr) << "no coupon counter in this interface";
}

TEST_F(InterfaceActivatorTest, MissingAvatarPicturesKeepTheLoadingCoverUpUntilTheyAreMade) {
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Male);
    PlayerHooks::avatarsShouldBeUpdated = [] { return true; };
    std::function<void(engine::Component*)> made;
    engine::Ref<engine::GameObject> rendererObject;
    // Stands in for the real renderer with an empty object. The Ref kept here turns false once
    // that object is destroyed, which the last check relies on.
    TownInterfaceHooks::instanceCameraShot = [&]() -> engine::Component* {
        auto* go = engine::GameObject::Create("AvatarCameraShot");
        rendererObject = go;
        return go->transform();
    };
    // The callback is stored instead of being called, so the test itself decides when the pictures
    // are finished.
    TownInterfaceHooks::makeAvatars = [&](engine::Component*, std::function<void(engine::Component*)> done) {
        made = done;
    };
    int ended = 0;
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++ended; });

    StartTown();
    Frames(10);
    ASSERT_TRUE(made);
    // A listener left on this event holds the loading cover up; the event being empty again is the
    // sign that the cover may go.
    EXPECT_FALSE(LevelsManager::OnLevelLoadedBlocking.Empty()) << "the cover stays while the pictures are made";
    EXPECT_EQ(ended, 0);
    auto* pad = MainInterfaceViewController::Instance()->avatarPad.Get(MainInterfaceViewController::Instance());
    ASSERT_NE(pad, nullptr);
    EXPECT_FLOAT_EQ(pad->alpha(), 0.f) << "the avatar waits for its pictures";

    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Male);
    // The checks down to the tween run without a step in between: the cover's release, the raised
    // end and the start of the slide all happen inside this call.
    made(rendererObject.Get()->transform());
    EXPECT_TRUE(LevelsManager::OnLevelLoadedBlocking.Empty());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(engine::TweenEngine::isTweening(pad->gameObject())) << "the avatar slides in before the chain";
    app().Step();
    EXPECT_FALSE(rendererObject) << "the renderer is destroyed";
}

TEST_F(InterfaceActivatorTest, TheAvatarRendererMakesAndRecordsBothPicturesBeforeTheChain) {
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
    // The hook is not replaced here, so the fixture's own test for missing pictures answers. It
    // has to turn false once both pictures are recorded.
    ASSERT_TRUE(PlayerHooks::avatarsShouldBeUpdated()) << "a chosen avatar without pictures";
    int ended = 0;
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++ended; });
    StartTown();
    StepUntil([&] { return ended == 1; }, 30);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(PlayerHooks::avatarsShouldBeUpdated());
    EXPECT_TRUE(LevelsManager::OnLevelLoadedBlocking.Empty());
    app().Step();
    EXPECT_EQ(engine::GameObject::Find("AvatarCameraShot"), nullptr) << "the renderer is gone";
    auto* main = MainInterfaceViewController::Instance();
    ASSERT_NE(main, nullptr);
    auto texture = main->avatarTexture.Get(main)->mainTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 256);
}

TEST_F(InterfaceActivatorTest, AMissingPadTemplateStopsTheStartWithALoggedError) {
    qmtest::QuietLog quiet;
    // The hook is static and outlives this test, so the saved starter is put back as soon as the
    // start has run.
    auto saved = TownInterfaceHooks::energyPadStarter;
    TownInterfaceHooks::energyPadStarter = [](bool) {
        return std::make_shared<SimpleWindowStarter>("MainInterface", "NoSuchPad");
    };
    int ended = 0;
    InterfaceActivator::OnWindowsSequenceEnded.Add([&] { ++ended; });
    auto* a = StartTown();
    TownInterfaceHooks::energyPadStarter = saved;
    // The three steps run in this order: the resources pad is made, the energy pad fails, and the
    // main interface is never reached. The sequence's end is not raised either.
    EXPECT_TRUE(a->resourcesPad);
    EXPECT_FALSE(a->energyPad);
    EXPECT_FALSE(a->mainInterface) << "nothing after the failing step runs";
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(log_.Contains("the energy pad window is missing"));
}

}  // namespace
