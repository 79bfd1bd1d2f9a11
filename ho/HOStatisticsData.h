#pragma once
// The save-wide completion counts of the hidden-object locations, kept in the generic data under
// "HOStatisticsData": one counter record per location path ("Locations." + name).
#include <memory>
#include <string>

#include "core/state/ICloneable.h"
#include "platform/serial/Serial.h"

// A completion or kill counter: the monsters count their kills with it, the locations their completions.
// It lives here because the hidden-object records sit below the town in the build; the town names it
// NPCData::KillStat.
class KillStat {
public:
    int Total = 0;
    int Relative = 0;
    engine::OrderedMap<std::string, int> CustomCounters;

    // One more: Total, Relative and every custom counter.
    void Inc() {
        ++Total;
        ++Relative;
        for (auto& [name, count] : CustomCounters) ++count;
    }

    static void Describe(engine::Schema<KillStat>& s);
};

class HOStatisticsData : public ICloneable {
public:
    static inline const std::string DataTypeName = "HOStatisticsData";

    engine::OrderedMap<std::string, std::shared_ptr<KillStat>> CompletedHO;

    void CompleteHO(const std::string& path) { GetHOCompletionCount(path)->Inc(); }
    // The record of the path, made empty and stored when missing.
    std::shared_ptr<KillStat> GetHOCompletionCount(const std::string& path);
    int GetTotalHOCompletionCount() const;

    std::shared_ptr<ICloneable> Clone() override;

    static void Describe(engine::Schema<HOStatisticsData>& s);
};
