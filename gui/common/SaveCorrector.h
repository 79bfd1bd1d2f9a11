#pragma once
// Repairs a loaded save before the game logic uses it: records that older versions kept in the save and that
// now live elsewhere or are no longer wanted (Correct), and one-time repairs of progress that mark themselves
// done with a flag record in the save's generic data (CorrectStageTwo). Each step catches its own failure,
// so one broken record never stops the others; a one-time repair that failed is tried again at the next start.
#include <functional>
#include <memory>
#include <string>

#include "platform/serial/Serial.h"

class CurrentGameState;
class GenericDataStorageModel;

class SaveCorrector {
public:
    struct CorrectedFlag {
        bool Corrected = false;
        static void Describe(engine::Schema<CorrectedFlag>& s);
    };
    // A flag of older saves; no current correction uses it.
    struct SaveNY2019Corrected {
        bool Corrected = false;
        static void Describe(engine::Schema<SaveNY2019Corrected>& s);
    };

    // What the one-time location reset needs of the hidden-object records, which belong to the location
    // subsystem; it fills these in. Each throws when its record is missing. While one is not set, the reset
    // counts as failed and waits for a later start.
    struct HOProgressAccess {
        // Sets the location's mastery points to 0 and its mode to the first one.
        std::function<void(CurrentGameState& save, const std::string& locationPath)> resetLocationProgress;
        // Removes the location's entry from the completion statistics record when present.
        std::function<void(GenericDataStorageModel& generic, const std::string& locationPath)> removeCompletedHO;
    };
    static inline HOProgressAccess hoProgress;

    static inline const std::string OptionsDataName = "OptionsData";
    static inline const std::string AttributionName = "Attribution";
    static inline const std::string AutoWorkshopResetName = "AutoWorkshopReset";
    static inline const std::string HowardPatioResetName = "HowardPatioReset";
    static inline const std::string HOStatisticsDataName = "HOStatisticsData";
    static inline const std::string HowardPatioPath = "Locations.HowardPatio";

    explicit SaveCorrector(std::shared_ptr<CurrentGameState> save);

    // Before the storyline starts: old records out of the save.
    void Correct();
    // After the storyline started: the one-time reset of one location's progress.
    void CorrectStageTwo();

private:
    std::shared_ptr<CurrentGameState> save;
};
