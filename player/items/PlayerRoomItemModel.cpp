#include "player/items/PlayerRoomItemModel.h"

std::shared_ptr<PlayerRoomItemData> PlayerRoomItemModel::Data() {
    return GetSafeDynamicModelData<PlayerRoomItemData>(PlayerRoomItemData::DataTypeName,
                                                       [] { return std::make_shared<PlayerRoomItemData>(); });
}

bool PlayerRoomItemModel::IsAviable() {
    if (PriceResource == PriceType::Free) return true;
    const auto data = GetDynamicModelData<PlayerRoomItemData>(PlayerRoomItemData::DataTypeName);
    return data && data->IsPurchased;
}

QM_SERIALIZABLE(PlayerRoomItemData, "PlayerRoomItemData, Quillmere");
QM_SERIALIZABLE(PlayerRoomItemModel, "PlayerRoomItemModel, Quillmere");
