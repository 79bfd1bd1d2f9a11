/*
 * Ties a room node to its location and to its saved record. The link to the location is made on
 * demand, offered for linking through GetLinks, and backed by a direct lookup when it is not
 * resolved.
 */
#include "town/rooms/PlayerRoomModel.h"

#include "core/state/CurrentGameState.h"

// The cached link is replaced when Location no longer matches its path, so a changed Location is
// not answered with the old model.
std::shared_ptr<SimpleModelLink<::LocationModel>> PlayerRoomModel::Link() const {
    if (!link_ || link_->Path() != Location) link_ = SimpleModelLinkCache::Create<::LocationModel>(Location);
    return link_;
}

std::shared_ptr<::LocationModel> PlayerRoomModel::LocationModel() const {
    if (Location.empty()) return nullptr;
    auto link = Link();
    if (auto resolved = link->Model()) return resolved;
    // A node read before linking ran (or whose link was cleared) resolves through the game state.
    if (!CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<::LocationModel>(Location);
}

std::shared_ptr<PlayerRoomData> PlayerRoomModel::Data() {
    return GetSafeDynamicModelData<PlayerRoomData>(PlayerRoomData::DataTypeName,
                                                   [] { return std::make_shared<PlayerRoomData>(); });
}

ModelLinks PlayerRoomModel::GetLinks() {
    if (Location.empty()) return {};
    return {Link()};
}

void PlayerRoomModel::InitClone(DataNode& clone) {
    DataNode::InitClone(clone);
    // The clone shares the link already made; should its Location differ later, Link() gives it
    // one of its own.
    if (auto* c = dynamic_cast<PlayerRoomModel*>(&clone)) c->link_ = link_;
}

QM_SERIALIZABLE(PlayerRoomModel, "PlayerRoomModel, Quillmere");

void PlayerRoomModel::Describe(engine::Schema<PlayerRoomModel>& s) {
    s.Base<DataNode>().Field("MaxRating", &PlayerRoomModel::MaxRating).Field("Location", &PlayerRoomModel::Location);
}
