/*
 * Works out which decoration a slot shows and how many it has for sale, by joining the static node
 * with the player's saved record. A choice in the record wins over the static default, and
 * ActiveItem turns the resulting path into a node through the game state.
 */
#include "town/rooms/PlayerRoomSlotModel.h"

#include "core/state/CurrentGameState.h"
#include "town/rooms/PlayerRoomModel.h"

std::shared_ptr<PlayerRoomSlotData> PlayerRoomSlotModel::Data() {
    return GetSafeDynamicModelData<PlayerRoomSlotData>(PlayerRoomSlotData::DataTypeName,
                                                       [] { return std::make_shared<PlayerRoomSlotData>(); });
}

std::string PlayerRoomSlotModel::ActiveItemPath() {
    const auto data = Data();
    if (data && !data->ActiveItem.empty()) return data->ActiveItem;
    if (IsFirstItemActive && !Items.empty()) return Items.front();
    return {};
}

std::shared_ptr<PlayerRoomItemModel> PlayerRoomSlotModel::ActiveItem() {
    const std::string path = ActiveItemPath();
    if (path.empty() || !CurrentGameState::IsExist()) return nullptr;
    return CurrentGameState::Instance()->GetModel<PlayerRoomItemModel>(path);
}

// With four paths in Items and IsFirstItemActive set, this gives 3. The n > 0 test keeps an empty
// list at 0 instead of -1.
int PlayerRoomSlotModel::ItemsCount() const {
    const int n = static_cast<int>(Items.size());
    return IsFirstItemActive && n > 0 ? n - 1 : n;
}

std::shared_ptr<PlayerRoomModel> PlayerRoomSlotModel::GetRoom() const {
    // The climb passes over enclosing slots, so a nested slot ends at the same room as its parent
    // slot.
    for (auto node = Parent(); node; node = node->Parent())
        if (auto room = std::dynamic_pointer_cast<PlayerRoomModel>(node)) return room;
    return nullptr;
}

QM_SERIALIZABLE(PlayerRoomSlotModel, "PlayerRoomSlotModel, Quillmere");

void PlayerRoomSlotModel::Describe(engine::Schema<PlayerRoomSlotModel>& s) {
    s.Base<DataNode>()
        .Field("Items", &PlayerRoomSlotModel::Items)
        .Field("Price", &PlayerRoomSlotModel::Price)
        .Field("IsFirstItemActive", &PlayerRoomSlotModel::IsFirstItemActive)
        .Field("SpriteName", &PlayerRoomSlotModel::SpriteName);
}
