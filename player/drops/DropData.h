#pragma once
// A drop: a pending grant of an item the player has earned but not yet collected, saved until it lands. The
// list of pending drops lives in the save-wide generic data under "Drops".
#include <memory>
#include <string>
#include <vector>

#include "core/save/SerializedVector3.h"
#include "player/ResourceAnalytics.h"

class DropData {
public:
    std::string Name;                  // item path, "Items.Resources.Coins"
    int Count = 0;                     // at least 1 when made through the drop controller
    SerializedVector3 Position;        // where the drop rests, scene camera's world
    SerializedVector3 SourcePosition;  // where it springs out of
    // Not saved: a reloaded drop comes from Unknown with no id.
    ResourceAnalytics::ItemType ResourceOrigin = ResourceAnalytics::ItemType::Unknown;
    std::string ResourceOriginID;

    DropData() = default;
    DropData(std::string name, int count, engine::Vector3 position)
        : DropData(std::move(name), count, position, position) {}
    DropData(std::string name, int count, engine::Vector3 position, engine::Vector3 srcPosition)
        : Name(std::move(name)),
          Count(count),
          Position(SerializedVector3::FromVector3(position)),
          SourcePosition(SerializedVector3::FromVector3(srcPosition)) {}

    // Both exist, same name, positions less than DistanceInPix apart.
    static bool Equal(const DropData* a, const DropData* b);
    // Name + "_" + the position as "(x.x, y.y, z.z)"; a drop item's object is named by it.
    std::string ToString() const;

    static void Describe(engine::Schema<DropData>& s);
};

class Drops {
public:
    static inline const std::string DataTypeName = "Drops";
    static constexpr float DistanceInPix = 100;  // world units: the merge radius

    std::vector<std::shared_ptr<DropData>> DropItems;  // in creation order

    struct Added {
        std::shared_ptr<DropData> data;
        bool isAdd = false;  // false: merged into an existing record, which is returned
    };
    // The first record of that name less than DistanceInPix from position absorbs the count; otherwise the
    // new record is appended.
    Added AddDrop(const std::string& name, int count, engine::Vector3 position, engine::Vector3 srcPosition);

    static void Describe(engine::Schema<Drops>& s);
};
