/*
 * Merges, compares and names pending drops and lists their saved fields; a new grant either raises
 * the count of a close record of the same name or becomes a record of its own.
 */
#include "player/drops/DropData.h"

#include <climits>
#include <cstdio>

bool DropData::Equal(const DropData* a, const DropData* b) {
    // Two nulls do not count as equal either.
    if (!a || !b || a->Name != b->Name) return false;
    return engine::Vector3::Distance(a->Position, b->Position) < Drops::DistanceInPix;
}

std::string DropData::ToString() const {
    char pos[96];
    std::snprintf(pos, sizeof pos, "(%.1f, %.1f, %.1f)", Position.x, Position.y, Position.z);
    return Name + "_" + pos;
}

Drops::Added Drops::AddDrop(const std::string& name, int count, engine::Vector3 position, engine::Vector3 srcPosition) {
    for (const auto& d : DropItems) {
        if (!d || d->Name != name) continue;
        // Exactly 100 apart is already too far to merge.
        if (engine::Vector3::Distance(d->Position, position) >= DistanceInPix) continue;
        // Summed in long long because an int sum could overflow: 2147483600 + 100 is held at
        // 2147483647. The absorbing record keeps its own position and source.
        const long long sum = static_cast<long long>(d->Count) + count;
        d->Count = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
        return {d, false};
    }
    auto made = std::make_shared<DropData>(name, count, position, srcPosition);
    DropItems.push_back(made);
    return {made, true};
}

QM_SERIALIZABLE(DropData, "DropData, Quillmere");
QM_SERIALIZABLE(Drops, "Drops, Quillmere");

void DropData::Describe(engine::Schema<DropData>& s) {
    s.Field("Name", &DropData::Name)
        .Field("Count", &DropData::Count)
        .Field("Position", &DropData::Position)
        .Field("SourcePosition", &DropData::SourcePosition);
}

void Drops::Describe(engine::Schema<Drops>& s) { s.Field("DropItems", &Drops::DropItems); }
