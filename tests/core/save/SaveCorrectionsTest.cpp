/*
 * Runs SaveCorrector against a real QuillmereCGS and checks what its two passes leave in the
 * generic data storage. Correct moves an old options record into the preferences and drops
 * obsolete records, while CorrectStageTwo resets one location and records success in a flag. The
 * fixture replaces the corrector's shared hidden-object callbacks with counters, so a test sees
 * which steps ran. Results are read from live storage or from a save file that is written and
 * parsed again. Because game state and callbacks are shared between tests, the fixture's
 * destructor has to undo them.
 */
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "core/startup/InstancesManager.h"
#include "core/state/QuillmereCGS.h"
#include "gui/common/SaveCorrector.h"
#include "core/save/SaveFlag.h"
#include "core/state/SimpleModelLink.h"
#include "gui/common/OptionsData.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// A stand-in for the hidden-object records: the location's points and the completion statistics.
struct HORecords {
    // Goes up only when the reset callback finds the location, so a throwing call is not counted.
    int resets = 0;
    int removals = 0;
    // Set to false to make the reset callback throw, as for a save that lacks the location.
    bool locationExists = true;
};

class SaveCorrections : public qmtest::AppTest {
protected:
    // The old resources path is kept before it is replaced, so the destructor can put it back for
    // later tests.
    SaveCorrections() : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(qmtest::FixturePath("saves/world"));
        cgs_ = std::make_shared<QuillmereCGS>();
        cgs_->Init(false);
        // The callbacks are shared by all correctors and capture this fixture, so they may not
        // outlive it.
        SaveCorrector::hoProgress.resetLocationProgress = [this](CurrentGameState&, const std::string& path) {
            EXPECT_EQ(path, "Locations.HowardPatio");
            if (!ho_.locationExists) throw std::runtime_error("no such location");
            ++ho_.resets;
        };
        SaveCorrector::hoProgress.removeCompletedHO = [this](GenericDataStorageModel&, const std::string& path) {
            EXPECT_EQ(path, "Locations.HowardPatio");
            ++ho_.removals;
        };
    }
    ~SaveCorrections() override {
        // Cleared first, since both lambdas hold a pointer to the fixture being destroyed.
        SaveCorrector::hoProgress = {};
        InstancesManager::ResetForTests();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::Paths::SetResourcesPath(previousResources_);
    }

    GenericDataStorageModel& Generic() { return *cgs_->GenericDataStorage(); }
    // Gives null until CorrectStageTwo has made the record, hence the ASSERT before the first
    // dereference in some tests.
    std::shared_ptr<SaveCorrector::CorrectedFlag> Flag() {
        return Generic().GetData<SaveCorrector::CorrectedFlag>("HowardPatioReset");
    }
    // The generic data records of the file that the next save writes.
    Json SavedStorage() {
        const std::string path = data_ / "Saves/game.sav";
        EXPECT_TRUE(cgs_->SaveToFile(path));
        auto doc = engine::serial::BsonToValue(*engine::files::ReadAll(path));
        // Follows the nesting of the save document down to the map of records, keyed by the names
        // given to AddData.
        return doc["dynamicDataRoot"]["nestedData"]["GenericDataStorage"]["storage"]["data"];
    }

    std::shared_ptr<QuillmereCGS> cgs_;
    HORecords ho_;

private:
    std::string previousResources_;
};

TEST_F(SaveCorrections, ASaveWithoutOldRecordsPassesUnchanged) {
    Generic().AddData("Keep", engine::serial::Any::Box(std::string("me")));
    // The baseline is itself a written save, so both sides of the comparison have passed through
    // the same serialization. The ordered JSON type makes record order count too.
    const Json before = SavedStorage();
    SaveCorrector(cgs_).Correct();
    EXPECT_EQ(SavedStorage(), before);
}

TEST_F(SaveCorrections, AnOldOptionsRecordReachesThePreferencesAndLeavesTheSave) {
    auto options = std::make_shared<OptionsData>();
    options->musicEnabled = false;
    options->soundVolume = 0.25f;
    options->notificationEnabled = false;
    Generic().AddData("OptionsData", options);
    Generic().AddData("Attribution", engine::serial::Any::Box(std::string("campaign")));
    Generic().AddData("AutoWorkshopReset", std::make_shared<SaveCorrector::CorrectedFlag>());
    // A control record: the clean-up must go by name and leave unrelated entries in place.
    Generic().AddData("Keep", std::make_shared<SaveFlag>());

    SaveCorrector(cgs_).Correct();

    EXPECT_FALSE(OptionsData::MusicEnabled());
    EXPECT_FLOAT_EQ(OptionsData::SoundVolume(), 0.25f);
    EXPECT_FALSE(OptionsData::NotificationEnabled());
    const Json stored = SavedStorage();
    EXPECT_FALSE(stored.contains("OptionsData"));
    EXPECT_FALSE(stored.contains("Attribution"));
    EXPECT_FALSE(stored.contains("AutoWorkshopReset"));
    EXPECT_TRUE(stored.contains("Keep"));
}

TEST_F(SaveCorrections, ARecordOfAnotherKindUnderTheOptionsNameIsDroppedWithoutHarm) {
    // A boxed string cannot be read as OptionsData, yet the record still has to go and the
    // Attribution step still has to follow.
    Generic().AddData("OptionsData", engine::serial::Any::Box(std::string("not options")));
    Generic().AddData("Attribution", engine::serial::Any::Box(1));
    SaveCorrector(cgs_).Correct();
    EXPECT_FALSE(Generic().GetData("OptionsData"));
    EXPECT_FALSE(Generic().GetData("Attribution")) << "the next step ran";
}

TEST_F(SaveCorrections, WithoutAGameStateNothingFails) {
    // Leaves the corrector with neither a shared current state nor one passed in.
    CurrentGameState::Dispose();
    SaveCorrector corrector(nullptr);
    corrector.Correct();
    corrector.CorrectStageTwo();
    EXPECT_EQ(ho_.resets, 0);
}

TEST_F(SaveCorrections, TheLocationResetRunsOnceAndMarksItself) {
    // The content does not matter here: a plain string under this name is enough for the removal
    // step to run.
    Generic().AddData("HOStatisticsData", engine::serial::Any::Box(std::string("stats")));
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.resets, 1);
    EXPECT_EQ(ho_.removals, 1);
    ASSERT_TRUE(Flag());
    EXPECT_TRUE(Flag()->Corrected);
    EXPECT_TRUE(SavedStorage()["HowardPatioReset"]["Corrected"].get<bool>()) << "written with the next save";

    // A new corrector on the same state, so only the stored flag can stop the second run.
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.resets, 1) << "an already corrected save is left alone";
    EXPECT_EQ(ho_.removals, 1);
}

TEST_F(SaveCorrections, WithoutStatisticsTheResetRepeatsUntilTheyExist) {
    // Without a statistics record the reset step runs but the removal does not. The flag stays
    // false, so each later call resets again: resets goes 1, then 2, until the record is added and
    // the removal completes the correction.
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.resets, 1) << "points and mode are reset";
    EXPECT_EQ(ho_.removals, 0);
    ASSERT_TRUE(Flag()) << "the flag record is made";
    EXPECT_FALSE(Flag()->Corrected);

    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.resets, 2);
    EXPECT_FALSE(Flag()->Corrected);

    Generic().AddData("HOStatisticsData", engine::serial::Any::Box(std::string("stats")));
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.removals, 1);
    EXPECT_TRUE(Flag()->Corrected);
}

TEST_F(SaveCorrections, AMissingLocationOrMissingRecordsLeaveTheFlagClear) {
    Generic().AddData("HOStatisticsData", engine::serial::Any::Box(std::string("stats")));
    // The callback now throws. The exception must stay inside CorrectStageTwo, and the removal
    // after it must be skipped.
    ho_.locationExists = false;
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_EQ(ho_.removals, 0);
    EXPECT_FALSE(Flag()->Corrected);

    // Empties both callbacks, which the corrector has to tolerate without marking the save as
    // corrected.
    SaveCorrector::hoProgress = {};
    SaveCorrector(cgs_).CorrectStageTwo();
    EXPECT_FALSE(Flag()->Corrected) << "without the hidden-object records the reset waits";
}

TEST_F(SaveCorrections, FlagRecordsRoundTripUnderTheirNames) {
    auto flag = std::make_shared<SaveFlag>();
    flag->Flag = true;
    Generic().AddData("Quest_WebLinkCondition", flag);
    Generic().AddData("NY", std::make_shared<SaveCorrector::SaveNY2019Corrected>());
    const Json stored = SavedStorage();
    EXPECT_EQ(stored["Quest_WebLinkCondition"]["$type"], "SaveFlag, Quillmere");
    EXPECT_TRUE(stored["Quest_WebLinkCondition"]["Flag"].get<bool>());
    // A nested class is written as outer and inner name joined by a plus sign.
    EXPECT_EQ(stored["NY"]["$type"], "SaveCorrector+SaveNY2019Corrected, Quillmere");

    // Loading into a separate state object proves that the flag came from the file and not from
    // memory.
    auto loaded = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(loaded->LoadFromFile(data_ / "Saves/game.sav", false));
    auto back = loaded->GenericDataStorage()->GetData<SaveFlag>("Quest_WebLinkCondition");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Flag);
}

}  // namespace
