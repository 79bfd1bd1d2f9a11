// A built miracle's map object keeps its production run going and collects the waiting reward on a tap.
#include <gtest/gtest.h>

#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/GameObject.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"
#include "town/map/MapMiracle.h"
#include "town/miracles/MiracleProduction.h"

namespace {

// The fixture settles on one game state before it fetches the miracle, because the first test
// compares that pointer with the model the map object finds. Whether the miracle counts as built
// is left to each test.
class MapMiracleTest : public qmtest::LocationWorld {
protected:
    MapMiracleTest() {
        PlayerController::Instance();
        GameController::Instance();
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        miracle = state_->GetModel<MiracleOfTheWorldModel>("Miracles.StoneBell");
    }
    MapMiracle* Place() {
        auto* obj = engine::GameObject::Create("StoneBell");
        auto* mapMiracle = obj->AddComponent<MapMiracle>();
        // The name is the node's own name without the group, and it is set before the first frame
        // runs.
        mapMiracle->miracleName = "StoneBell";
        Frames(1);
        return mapMiracle;
    }
    std::shared_ptr<MiracleOfTheWorldModel> miracle;
};

TEST_F(MapMiracleTest, ABuiltMiracleRunsItsProductionAndATapCollectsTheReward) {
    ASSERT_TRUE(miracle) << "the shipped miracle";
    // Attaching data is what makes the miracle built here, and it has to come before the object is
    // placed and its first frame runs.
    miracle->AttachData();
    auto* mapMiracle = Place();
    EXPECT_EQ(mapMiracle->Model(), miracle);
    auto timer = MiracleProduction::RunningTimer(*miracle);
    ASSERT_TRUE(timer) << "a built miracle without a run starts one";

    // Stopping the timer with true completes the run, so the reward is waiting without four
    // real-time steps.
    timer->Stop(true);
    EXPECT_TRUE(miracle->Data()->RewardReady);
    mapMiracle->OnClick(nullptr);
    EXPECT_FALSE(miracle->Data()->RewardReady);
    EXPECT_TRUE(log_.Contains("Miracle reward collected: StoneBell"));
    // The timer is asked for again, since the earlier one has been stopped.
    EXPECT_TRUE(MiracleProduction::RunningTimer(*miracle)) << "the next run";
}

TEST_F(MapMiracleTest, AnUnbuiltMiracleRunsNothingAndATapCollectsNothing) {
    // No data is attached, so the same frame starts no run and the tap is only logged.
    auto* mapMiracle = Place();
    EXPECT_FALSE(MiracleProduction::RunningTimer(*miracle));
    mapMiracle->OnClick(nullptr);
    EXPECT_FALSE(miracle->WasBuild());
    EXPECT_TRUE(log_.Contains("Miracle tapped: StoneBell"));
}

}  // namespace
