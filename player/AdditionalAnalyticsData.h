#pragma once
// Saved analytics facts ("AdditionalAnalyticsData" of the generic data): when each quest in play was first
// registered and when the last level-up happened, in game-clock milliseconds.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/serial/OrderedMap.h"
#include "platform/serial/Serial.h"

class AdditionalAnalyticsData {
public:
    static inline const std::string DataTypeName = "AdditionalAnalyticsData";

    std::int64_t LastLevelUpTime = 0;
    engine::OrderedMap<std::string, std::int64_t> CurrentQuestStarts;

    // A separate record with a copy of the map.
    std::shared_ptr<AdditionalAnalyticsData> Clone() const { return std::make_shared<AdditionalAnalyticsData>(*this); }

    // The saved record, made when missing; an unsaved one without a game state.
    static std::shared_ptr<AdditionalAnalyticsData> Get();

    static void Describe(engine::Schema<AdditionalAnalyticsData>& s);
};
