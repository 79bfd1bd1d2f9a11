/*
 * Copies a mode from the quest task into the play record of the location found at LocationPath,
 * then logs the result.
 */
#include "SetMahjongModeTask.h"

#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"

bool SetMahjongModeTask::Execute() {
    const auto location = ModelAt<LocationModel>(LocationPath);
    const auto data = location ? location->HOData() : nullptr;
    if (!data) {
        LogMissing("location " + LocationPath);
        return false;
    }
    // The new values replace the old ones and are not added to them: a task with 1 won play, run
    // while 3 are left, leaves 1.
    data->ModeLifeTime = ModeLifeTime;
    data->Layout = Layout;
    data->IsMahjongNightMode = IsMahjongNightMode;
    engine::Debug::Log("SetMahjongModeTask: " + LocationPath + " plays " + Layout +
                       (IsMahjongNightMode ? " by night" : " by day") + " for " + std::to_string(ModeLifeTime) +
                       " won plays");
    return true;
}

QM_SERIALIZABLE(SetMahjongModeTask, "SetMahjongModeTask, Quillmere");

void SetMahjongModeTask::Describe(engine::Schema<SetMahjongModeTask>& s) {
    s.Base<IQuestTask>()
        .Field("LocationPath", &SetMahjongModeTask::LocationPath)
        .Field("ModeLifeTime", &SetMahjongModeTask::ModeLifeTime)
        .Field("Layout", &SetMahjongModeTask::Layout)
        .Field("IsMahjongNightMode", &SetMahjongModeTask::IsMahjongNightMode);
}
