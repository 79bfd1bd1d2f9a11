#include "HOStatisticsData.h"

#include "core/save/PlayersManager.h"
#include "core/state/CurrentGameState.h"

namespace {
// A save whose completion record is not one would have it replaced by an empty record on first use.
[[maybe_unused]] const bool statisticsRequired = [] {
    PlayersManager::AddRequiredModelCheck([](CurrentGameState& state) -> std::string {
        const auto storage = state.GenericDataStorage();
        if (!storage) return {};
        const auto datum = storage->GetData(HOStatisticsData::DataTypeName);
        if (datum && !datum.Is<HOStatisticsData>())
            return "its \"" + HOStatisticsData::DataTypeName + "\" record is not a completion record";
        return {};
    });
    return true;
}();
}  // namespace

std::shared_ptr<KillStat> HOStatisticsData::GetHOCompletionCount(const std::string& path) {
    auto& record = CompletedHO[path];
    // A null read from a damaged save counts as missing.
    if (!record) record = std::make_shared<KillStat>();
    return record;
}

int HOStatisticsData::GetTotalHOCompletionCount() const {
    int total = 0;
    for (const auto& [path, record] : CompletedHO)
        if (record) total += record->Total;
    return total;
}

std::shared_ptr<ICloneable> HOStatisticsData::Clone() {
    auto copy = std::make_shared<HOStatisticsData>();
    for (const auto& [path, record] : CompletedHO)
        copy->CompletedHO.insert_or_assign(path, record ? std::make_shared<KillStat>(*record) : nullptr);
    return copy;
}

QM_SERIALIZABLE(KillStat, "NPCData+KillStat, Quillmere");
QM_SERIALIZABLE(HOStatisticsData, "HOStatisticsData, Quillmere");

void KillStat::Describe(engine::Schema<KillStat>& s) {
    // A record without its total would read as no completions at all.
    s.Field("Total", &KillStat::Total)
        .Required()
        .Field("Relative", &KillStat::Relative)
        .Field("CustomCounters", &KillStat::CustomCounters);
}

void HOStatisticsData::Describe(engine::Schema<HOStatisticsData>& s) {
    s.Field("CompletedHO", &HOStatisticsData::CompletedHO).Required();
}
