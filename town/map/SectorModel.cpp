#include "town/map/SectorModel.h"

#include "core/state/CurrentGameState.h"

std::vector<std::shared_ptr<SectorModel>> SectorModel::All() {
    if (!CurrentGameState::IsExist()) return {};
    return CurrentGameState::Instance()->GetAllModelsInGroup<SectorModel>(GroupPath);
}

void SectorModel::BuildLinks() {
    locationModels_.clear();
    locationModels_.reserve(Locations.size());
    for (const auto& path : Locations) locationModels_.push_back(SimpleModelLinkCache::Create<LocationModel>(path));
}

void SectorModel::Deserialized() {
    BuildLinks();
    DataNode::Deserialized();
}

ModelLinks SectorModel::GetLinks() { return {locationModels_.begin(), locationModels_.end()}; }

void SectorModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    // The clone reads its own copy of the paths: its links are made from them, one shared link per path.
    if (auto* c = dynamic_cast<SectorModel*>(&clone)) c->BuildLinks();
}

QM_SERIALIZABLE(SectorModel, "SectorModel, Quillmere");

void SectorModel::Describe(engine::Schema<SectorModel>& s) {
    s.Base<DataNode>().Field("Locations", &SectorModel::Locations);
}
