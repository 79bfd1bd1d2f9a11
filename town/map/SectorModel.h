#pragma once
// A sector of the town map: a static node of the group "Map", named like the sector's map object, listing the
// paths of its locations in menu order, each with a link that resolves to the location's node.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"
#include "ho/LocationModel.h"

class SectorModel : public DataNode {
public:
    using LocationLink = std::shared_ptr<SimpleModelLink<LocationModel>>;
    static inline const std::string GroupPath = "Map";

    std::vector<std::string> Locations;  // location paths ("Locations.Harbour"), in menu order

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    // One link per entry of Locations, same order; a link whose path names no location resolves to null.
    const std::vector<LocationLink>& LocationModels() const { return locationModels_; }
    // Every sector of the town, in data order; none without a game state.
    static std::vector<std::shared_ptr<SectorModel>> All();

    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;
    void Deserialized() override;

    static void Describe(engine::Schema<SectorModel>& s);

private:
    void BuildLinks();
    std::vector<LocationLink> locationModels_;
};
