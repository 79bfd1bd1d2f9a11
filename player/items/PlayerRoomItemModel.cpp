/*
 * Keeps the purchase flag of a furniture item in a dynamic record beside its static definition,
 * and combines price and flag into one availability answer.
 */
#include "player/items/PlayerRoomItemModel.h"

std::shared_ptr<PlayerRoomItemData> PlayerRoomItemModel::Data() {
    return GetSafeDynamicModelData<PlayerRoomItemData>(PlayerRoomItemData::DataTypeName,
                                                       [] { return std::make_shared<PlayerRoomItemData>(); });
}

// A free item is answered before a record is looked up. For the rest a missing record counts as
// not bought, and the lookup goes past Data(), which would create one.
bool PlayerRoomItemModel::IsAviable() {
    if (PriceResource == PriceType::Free) return true;
    const auto data = GetDynamicModelData<PlayerRoomItemData>(PlayerRoomItemData::DataTypeName);
    return data && data->IsPurchased;
}

QM_SERIALIZABLE(PlayerRoomItemData, "PlayerRoomItemData, Quillmere");
QM_SERIALIZABLE(PlayerRoomItemModel, "PlayerRoomItemModel, Quillmere");

void PlayerRoomItemData::Describe(engine::Schema<PlayerRoomItemData>& s) {
    s.Field("IsPurchased", &PlayerRoomItemData::IsPurchased);
}

void PlayerRoomItemModel::Describe(engine::Schema<PlayerRoomItemModel>& s) {
    s.Base<ItemModel>().Field("RatingPoints", &PlayerRoomItemModel::RatingPoints);
}
