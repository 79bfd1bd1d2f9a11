#pragma once
// A static list of named layers, each with an id, a sprite, a localisation id and a lock flag, kept as
// parallel lists (entry i of each belongs to layer i), with look-ups between names, ids and positions.
// Lists of different lengths are logged once and read only as far as the shortest one.
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class LayerListModel : public DataNode {
public:
    LayerListModel() : DataNode("LayerListModel") {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    std::vector<std::string> layerNames, layerIDs, spriteNames, layerLocalizationIDs;
    std::vector<bool> layerLocks;

    bool IsNameExist(const std::string& layerName) const { return Find(layerNames, layerName) >= 0; }
    bool IsIDExist(const std::string& layerID) const { return Find(layerIDs, layerID) >= 0; }
    // "" when the name (or the id) is absent.
    std::string GetIDFromName(const std::string& layerName) const;
    std::string GetLocIDFromName(const std::string& layerName) const;
    std::string GetNameFromID(const std::string& layerID) const;
    // 0 when absent.
    int GetCurnumFromID(const std::string& layerID) const;
    int GetCurnumFromName(const std::string& layoutName) const;
    // False, logged, for a position outside the lists or an unknown id.
    bool IsLocked(int id) const;
    bool IsIDLocked(const std::string& layerID) const;

    static void Describe(engine::Schema<LayerListModel>& s);

private:
    // The first position of `value` within the shortest list; -1 when absent.
    int Find(const std::vector<std::string>& list, const std::string& value) const;
    // The number of entries every list has.
    std::size_t Count() const;
    mutable bool reportedLengths_ = false;
};
