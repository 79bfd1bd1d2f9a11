/*
 * Supplies the event's settings to the data tree: it describes their fields, reports the items
 * they refer to, and attaches the player's progress to them on request.
 */
#include "HORedRewardSettings.h"

// The member caches the first object obtained, so later calls share one progress record. A null
// result is not remembered, and the next call asks the storage again.
std::shared_ptr<HORedRewardSettings::HORedRewardSettingsData> HORedRewardSettings::RedRewardSettingsData() {
    if (!redRewardSettingsData)
        redRewardSettingsData = GetSafeDynamicModelData<HORedRewardSettingsData>(
            Path + "_RedRewardSettingsData", [] { return std::make_shared<HORedRewardSettingsData>(); });
    return redRewardSettingsData;
}

ModelLinks HORedRewardSettings::GetLinks() {
    ModelLinks links;
    // Empty entries are left out, so whoever walks the links gets no null among them.
    if (Item) links.push_back(Item);
    for (const auto& r : Rewards)
        if (r) links.push_back(r);
    return links;
}

QM_SERIALIZABLE(HORedRewardSettings, "HORedRewardSettings, Quillmere");
QM_SERIALIZABLE(HORedRewardSettings::HORedRewardSettingsData, "HORedRewardSettings+HORedRewardSettingsData, Quillmere");

void HORedRewardSettings::HORedRewardSettingsData::Describe(engine::Schema<HORedRewardSettingsData>& s) {
    s.Field("RewardReceived", &HORedRewardSettingsData::RewardReceived)
        .Field("LastQuestPeriodNum", &HORedRewardSettingsData::LastQuestPeriodNum);
}

void HORedRewardSettings::Describe(engine::Schema<HORedRewardSettings>& s) {
    s.Base<DataNode>()
        .Field("MinLevel", &HORedRewardSettings::MinLevel)
        .Field("Item", &HORedRewardSettings::Item)
        .Field("Rewards", &HORedRewardSettings::Rewards)
        .Field("Prices", &HORedRewardSettings::Prices)
        .Field("Counts", &HORedRewardSettings::Counts)
        .Field("DateTimeIntervals", &HORedRewardSettings::DateTimeIntervals);
}
