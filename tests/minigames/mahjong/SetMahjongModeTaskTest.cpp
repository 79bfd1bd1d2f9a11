// The quest task that sets the tea pavilion's layout and night flag for a number of won plays, and how the
// launcher counts those plays down.
#include "minigames/mahjong/SetMahjongModeTask.h"

#include <gtest/gtest.h>

#include "MahjongWorld.h"
#include "minigames/MahjongSettingsModel.h"

namespace {

// Runs the task against the dynamic record of a location and then lets the launcher close plays as
// won or failed. The task writes the life time, the layout and the night flag into the record; the
// controller takes layout and night from it when the location is mounted, so a test mounts again
// before asking the controller. Won plays change the record through the launcher, with no board
// built here.
class SetMahjongModeTaskTest : public mahjongtest::MahjongWorld {
protected:
    // A life of 2 lets one win count down and the next one end the mode.
    static SetMahjongModeTask Task(const std::string& path = "Locations.TeaPavilion") {
        SetMahjongModeTask task;
        task.LocationPath = path;
        task.ModeLifeTime = 2;
        task.Layout = "Lantern";
        task.IsMahjongNightMode = true;
        return task;
    }
    // Looked up anew at each call, because Mount replaces `location_`.
    HOData& Record() { return *location_->HOData(); }
    void Win() {
        Play(100);
        launcher->CloseGameFromWin();
    }
    void Fail() {
        Play(10);
        launcher->CloseGameFromFail();
    }
};

TEST_F(SetMahjongModeTaskTest, ExecuteAndSimulateWriteTheRecordAndAPathWithoutLocationChangesNothing) {
    // Both ways have to write the same record. It is set back at the start of each round;
    // otherwise the values left by Execute would let Simulate pass without writing anything.
    for (const bool simulate : {false, true}) {
        SCOPED_TRACE(simulate ? "Simulate" : "Execute");
        Record().ModeLifeTime = 1;
        Record().Layout = MahjongSettingsModel::RandomLayoutName;
        Record().IsMahjongNightMode = false;
        SimulationContext context;
        auto run = [&](SetMahjongModeTask task) { return simulate ? task.Simulate(context) : task.Execute(); };

        log_.Clear();
        EXPECT_FALSE(run(Task("Locations.NoSuchPlace")));
        EXPECT_FALSE(run(Task("")));
        EXPECT_EQ(Record().ModeLifeTime, 1);
        EXPECT_EQ(Record().Layout, MahjongSettingsModel::RandomLayoutName);
        EXPECT_FALSE(Record().IsMahjongNightMode);

        EXPECT_TRUE(run(Task()));
        EXPECT_EQ(Record().ModeLifeTime, 2);
        EXPECT_EQ(Record().Layout, "Lantern");
        EXPECT_TRUE(Record().IsMahjongNightMode);
    }
}

TEST_F(SetMahjongModeTaskTest, ALocationWithoutRecordGetsOne) {
    // The record is removed first, and the assertion proves it gone, so the one found after
    // Execute was made by the task.
    auto location = Location("Greenhouse");
    location->RemoveDynamicModelData(HOData::DataTypeName);
    ASSERT_FALSE(location->GetDynamicModelData<HOData>(HOData::DataTypeName));
    EXPECT_TRUE(Task("Locations.Greenhouse").Execute());
    const auto made = location->GetDynamicModelData<HOData>(HOData::DataTypeName);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Layout, "Lantern");
}

TEST_F(SetMahjongModeTaskTest, ContainsTextIgnoresCaseAndCloneCopiesTheFourValues) {
    const auto task = Task();
    EXPECT_TRUE(task.ContainsText("TEAPAV"));
    EXPECT_TRUE(task.ContainsText("locations.teapavilion"));
    EXPECT_FALSE(task.ContainsText("Harbour"));
    const auto clone = std::dynamic_pointer_cast<SetMahjongModeTask>(task.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->LocationPath, task.LocationPath);
    EXPECT_EQ(clone->ModeLifeTime, 2);
    EXPECT_EQ(clone->Layout, "Lantern");
    EXPECT_TRUE(clone->IsMahjongNightMode);
}

// The life goes from 2 to 1 with the first win. The second win ends the mode: the layout returns
// to the random one, while the stored life stays at 1 and does not drop to 0.
TEST_F(SetMahjongModeTaskTest, WonPlaysCountTheLifeDownFailedOnesDoNotAndTheEndKeepsTheNight) {
    ASSERT_TRUE(Task().Execute());
    location_ = Mount("TeaPavilion", 0);
    auto* controller = MahjongController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Info()->LayoutName, "Lantern");
    EXPECT_TRUE(controller->Info()->IsMahjongNightMode);

    Fail();
    EXPECT_EQ(Record().ModeLifeTime, 2) << "a failed play does not count";
    Win();
    EXPECT_EQ(Record().ModeLifeTime, 1);
    EXPECT_EQ(Record().Layout, "Lantern");
    // Mounted between the wins to show that the layout lasts beyond one mount and that the life is
    // not spent by mounting.
    location_ = Mount("TeaPavilion", 0);
    EXPECT_EQ(MahjongController::Instance()->Info()->LayoutName, "Lantern") << "mounting again counts nothing";
    Win();
    EXPECT_EQ(Record().ModeLifeTime, 1);
    EXPECT_EQ(Record().Layout, MahjongSettingsModel::RandomLayoutName);
    EXPECT_TRUE(Record().IsMahjongNightMode) << "only another task changes the night";
}

}  // namespace
