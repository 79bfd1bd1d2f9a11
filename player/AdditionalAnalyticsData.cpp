/*
 * Hands out the analytics record kept in the game state's generic storage and describes its saved
 * fields. When there is no state or storage, each call to Get makes a new record that nothing here
 * stores, so values written to it are not seen by the next call.
 */
#include "AdditionalAnalyticsData.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"

std::shared_ptr<AdditionalAnalyticsData> AdditionalAnalyticsData::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (!storage) return std::make_shared<AdditionalAnalyticsData>();
    // This lookup serves only the error message; GetSafeData is called with the same factory
    // whether or not the type matches.
    const engine::serial::Any current = storage->GetData(DataTypeName);
    if (current && !current.Is<AdditionalAnalyticsData>())
        engine::Debug::LogError("Generic data " + DataTypeName + " is not an analytics record; a new one replaces it");
    return storage->GetSafeData<AdditionalAnalyticsData>(DataTypeName,
                                                         [] { return std::make_shared<AdditionalAnalyticsData>(); });
}

QM_SERIALIZABLE(AdditionalAnalyticsData, "AdditionalAnalyticsData, Quillmere");

void AdditionalAnalyticsData::Describe(engine::Schema<AdditionalAnalyticsData>& s) {
    s.Field("LastLevelUpTime", &AdditionalAnalyticsData::LastLevelUpTime)
        .Field("CurrentQuestStarts", &AdditionalAnalyticsData::CurrentQuestStarts);
}
