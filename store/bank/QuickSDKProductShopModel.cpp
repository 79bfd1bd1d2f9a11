/*
 * Registers the channel catalogue and its entry type for serialization and adds name, count and
 * price to the base entry's schema; the catalogue itself adds no fields.
 */
#include "store/bank/QuickSDKProductShopModel.h"

QM_SERIALIZABLE(QuickSDKProductShopModel, "QuickSDKProductShopModel, Quillmere");
QM_SERIALIZABLE(QuickSDKProductShopModel::QuickItem, "QuickSDKProductShopModel+QuickItem, Quillmere");

void QuickSDKProductShopModel::QuickItem::Describe(engine::Schema<QuickItem>& s) {
    s.Base<ProductShopModel::Item>()
        .Field("Name", &QuickItem::Name)
        .Field("Count", &QuickItem::Count)
        .Field("Price", &QuickItem::Price);
}

void QuickSDKProductShopModel::Describe(engine::Schema<QuickSDKProductShopModel>& s) { s.Base<ProductShopModel>(); }
