/*
 * Answers lookups over five parallel lists in which one position describes one layer. Searches run
 * through Find, which is bounded by Count, the length of the shortest list, so a position it
 * returns is valid in all five.
 */
#include "player/LayerListModel.h"

#include <algorithm>

#include "platform/base/Log.h"

// Lengths of 4, 4, 3, 4 and 4 give 3, and position 3 is then ignored in every list.
std::size_t LayerListModel::Count() const {
    const std::size_t n = std::min(
        {layerNames.size(), layerIDs.size(), spriteNames.size(), layerLocalizationIDs.size(), layerLocks.size()});
    const std::size_t most = std::max(
        {layerNames.size(), layerIDs.size(), spriteNames.size(), layerLocalizationIDs.size(), layerLocks.size()});
    // Count runs on each lookup, so the flag limits the message to one per object.
    if (n != most && !reportedLengths_) {
        reportedLengths_ = true;
        engine::Debug::LogError("LayerListModel " + Name() + ": its lists differ in length; read as " +
                                std::to_string(n) + " entries");
    }
    return n;
}

// The list passed must be one of the five, since the bound comes from Count and not from its own
// size. With duplicates the first match wins.
int LayerListModel::Find(const std::vector<std::string>& list, const std::string& value) const {
    const std::size_t n = Count();
    for (std::size_t i = 0; i < n; ++i)
        if (list[i] == value) return int(i);
    return -1;
}

std::string LayerListModel::GetIDFromName(const std::string& layerName) const {
    const int i = Find(layerNames, layerName);
    // An unknown name gives an empty string without a log entry, the same result as a layer whose
    // stored id is empty.
    return i < 0 ? std::string() : layerIDs[std::size_t(i)];
}

std::string LayerListModel::GetLocIDFromName(const std::string& layerName) const {
    const int i = Find(layerNames, layerName);
    return i < 0 ? std::string() : layerLocalizationIDs[std::size_t(i)];
}

std::string LayerListModel::GetNameFromID(const std::string& layerID) const {
    const int i = Find(layerIDs, layerID);
    return i < 0 ? std::string() : layerNames[std::size_t(i)];
}

// Not found is -1, which max turns into 0. An unknown id thus looks like the first layer, and an
// empty list gives 0 too, so the result alone does not prove that a layer exists.
int LayerListModel::GetCurnumFromID(const std::string& layerID) const { return std::max(0, Find(layerIDs, layerID)); }

int LayerListModel::GetCurnumFromName(const std::string& layoutName) const {
    return std::max(0, Find(layerNames, layoutName));
}

bool LayerListModel::IsLocked(int id) const {
    // Checked against Count, not layerLocks.size(), so positions beyond the shortest list are
    // refused here as well.
    if (id < 0 || std::size_t(id) >= Count()) {
        engine::Debug::LogError("LayerListModel " + Name() + ": no layer at position " + std::to_string(id));
        return false;
    }
    return layerLocks[std::size_t(id)];
}

bool LayerListModel::IsIDLocked(const std::string& layerID) const {
    const int i = Find(layerIDs, layerID);
    // An unknown id is logged and reads as unlocked, the same answer IsLocked gives for a bad
    // position.
    if (i < 0) {
        engine::Debug::LogError("LayerListModel " + Name() + ": no layer with the id \"" + layerID + "\"");
        return false;
    }
    return layerLocks[std::size_t(i)];
}

QM_SERIALIZABLE(LayerListModel, "LayerListModel, Quillmere");

void LayerListModel::Describe(engine::Schema<LayerListModel>& s) {
    // The lists are read independently, so nothing here makes their lengths match; Count deals
    // with that at lookup time.
    s.Base<DataNode>()
        .Field("layerNames", &LayerListModel::layerNames)
        .Field("layerIDs", &LayerListModel::layerIDs)
        .Field("spriteNames", &LayerListModel::spriteNames)
        .Field("layerLocalizationIDs", &LayerListModel::layerLocalizationIDs)
        .Field("layerLocks", &LayerListModel::layerLocks);
}
