#pragma once
// A sector of the town map: a node of the group "Sectors" listing the paths of its locations in map order.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"

class SectorModel : public DataNode {
public:
    static inline const std::string GroupPath = "Sectors";

    std::vector<std::string> LocationModels;  // location paths ("Locations.Harbour")

    // Every sector of the town, in data order; none without a game state.
    static std::vector<std::shared_ptr<SectorModel>> All();

    static void Describe(engine::Schema<SectorModel>& s) {
        s.Base<DataNode>().Field("LocationModels", &SectorModel::LocationModels);
    }
};

QM_SERIALIZABLE(SectorModel, "SectorModel, Quillmere");
