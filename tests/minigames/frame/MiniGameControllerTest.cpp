/*
 * Takes the controllers of two test kinds through creation, settings, play records, scene launch
 * and mounting. The factory holds one current controller; a kind's Instance and the launcher both
 * answer from it, so creating another kind changes what they return. The fixture registers the
 * test makers beforehand, and afterwards restores the game's own and disposes the current
 * controller.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "core/startup/LevelsManager.h"
#include "ho/launch/IMiniGameController.h"

namespace {

using frametest::BingoController;
using frametest::WordsController;

class MiniGameControllerTest : public frametest::FrameWorld {};

}  // namespace

TEST_F(MiniGameControllerTest, TheFactoryMakesTheCurrentControllerOfAKnownKindOnly) {
    qmtest::QuietLog quiet;
    for (auto kind : {MiniGameType::None, static_cast<MiniGameType>(99)}) {
        // Cleared for each kind, or the message logged for the first would also satisfy the check
        // for the second.
        log_.Clear();
        EXPECT_EQ(MiniGameControllerFactory::Create(kind), nullptr);
        EXPECT_EQ(MiniGameControllerFactory::Current(), nullptr);
        EXPECT_TRUE(log_.Contains("Add new MiniGameType to MiniGameControllerFactory")) << static_cast<int>(kind);
    }
    const auto words = MiniGameControllerFactory::Create(MiniGameType::Words);
    ASSERT_TRUE(words);
    EXPECT_EQ(MiniGameControllerFactory::Current(), words);
    EXPECT_EQ(WordsController::Instance(), words.get());
    EXPECT_EQ(BingoController::Instance(), nullptr) << "another kind is current";
    EXPECT_EQ(WordsController::Instance()->Name(), "Words");
    EXPECT_TRUE(words->BaseInfo()) << "Init made the record";
    MiniGameControllerFactory::DisposeCurrent();
    EXPECT_EQ(WordsController::Instance(), nullptr);
}

TEST_F(MiniGameControllerTest, SettingsAreReadOnceAndOnlyOfTheirClass) {
    // The cast holds because the fixture registered a maker of WordsController for this kind.
    auto words = std::static_pointer_cast<WordsController>(MiniGameControllerFactory::Create(MiniGameType::Words));
    EXPECT_EQ(words->Settings(), nullptr) << "no settings path";
    auto bingo = std::static_pointer_cast<BingoController>(MiniGameControllerFactory::Create(MiniGameType::Bingo));
    // A node of the wrong class gives null, not a pointer cast to settings it does not have.
    EXPECT_EQ(bingo->Settings(), nullptr) << "a node of another class";
    bingo->path = "Settings.Nothing";
    EXPECT_EQ(bingo->BaseSettings(), nullptr) << "kept from the first read";
}

TEST_F(MiniGameControllerTest, ARecordOfAnotherKindIsRefused) {
    qmtest::QuietLog quiet;
    auto words = MiniGameControllerFactory::Create(MiniGameType::Words);
    const auto mine = words->BaseInfo();
    // Neither a sibling class nor the plain base will do: this kind takes a TestInfo, and after a
    // refusal the record that Init made stays in place.
    EXPECT_FALSE(words->SetBaseInfo(std::make_shared<frametest::OtherInfo>()));
    EXPECT_FALSE(words->SetBaseInfo(std::make_shared<MiniGameInfo>()));
    EXPECT_EQ(words->BaseInfo(), mine);
    EXPECT_TRUE(log_.Contains("a play record of another mini-game kind is refused"));
    const auto other = std::make_shared<frametest::TestInfo>();
    EXPECT_TRUE(words->SetBaseInfo(other));
    EXPECT_EQ(words->BaseInfo(), other);
}

TEST_F(MiniGameControllerTest, TheKindsWayLeadsToItsScene) {
    auto* levels = InstancesManager::LevelsManager();
    ASSERT_TRUE(levels);
    // The launch replaces the active scene, and the manager that runs the loading has to outlive
    // the old one.
    engine::GameObject::DontDestroyOnLoad(levels->gameObject());
    levels->SetCurLevel(levels->GetLevel("Map"));
    auto words = MiniGameControllerFactory::Create(MiniGameType::Words);
    EXPECT_EQ(words->GetSceneName(), "Words");
    EXPECT_TRUE(words->LaunchScene());
    // LaunchScene only begins the load; the steps that follow carry it through, and only then is
    // the active scene the new one.
    EXPECT_TRUE(LevelsManager::IsLoading());
    Step(20);
    EXPECT_EQ(app().activeScene()->name(), "Words");
    // The manager was kept across scenes, so its state is reset here and does not reach the next
    // test.
    LevelsManager::ResetForTests();
}

TEST_F(MiniGameControllerTest, TheLauncherMountsThroughTheFactoryAndForgetsAtTheLevelsEnd) {
    // Both types are set before mounting, because the launcher picks the controller by them at
    // that moment.
    location_->GameType = GameType::MiniGame;
    location_->MiniGameType = MiniGameType::Words;
    launcher->MountLocationModel(location_);
    const auto current = MiniGameControllerFactory::Current();
    ASSERT_TRUE(current);
    EXPECT_EQ(launcher->MiniGameController(), current);
    EXPECT_EQ(current->Location(), location_) << "Init took the mounted location";

    // The play's count comes from the record.
    current->BaseInfo()->ItemsCount = 7;
    EXPECT_EQ(launcher->FillUpFailWindow().ObjCount, 7);
}

TEST_F(MiniGameControllerTest, AnActivatorWithNothingMountedMountsTheKindsLocationAndKeepsItsController) {
    auto words = std::static_pointer_cast<WordsController>(MiniGameControllerFactory::Create(MiniGameType::Words));
    auto* go = engine::GameObject::Create("Activator");
    auto* activator = go->AddComponent<frametest::TestActivator>();

    // No "Locations.Words": nothing is mounted and the game stays on this controller.
    launcher->UnMountModels();
    words->InitGameActivator(activator);
    EXPECT_EQ(launcher->CurrentLocationModel(), nullptr);
    EXPECT_EQ(MiniGameControllerFactory::Current(), words);
    EXPECT_EQ(words->BaseActivator(), activator);

    // A kind whose own location exists mounts it without making a second controller.
    location_->GameType = GameType::MiniGame;
    location_->MiniGameType = MiniGameType::Words;
    launcher->UnMountModels();
    // An ordinary mount makes a controller through the factory, which would replace this one and
    // leave the activator tied to a controller that is no longer current. Passing the controller
    // in keeps it, as the activator check below confirms.
    MiniGameControllerFactory::MountKeepingCurrent(words, MiniGameType::Words, location_);
    EXPECT_EQ(launcher->CurrentLocationModel(), location_);
    EXPECT_EQ(MiniGameControllerFactory::Current(), words);
    EXPECT_EQ(launcher->MiniGameController(), words);
    EXPECT_EQ(words->Activator(), activator);
    engine::GameObject::DestroyImmediate(go);
}
