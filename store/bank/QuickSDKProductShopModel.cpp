#include "store/bank/QuickSDKProductShopModel.h"

QM_SERIALIZABLE(QuickSDKProductShopModel, "QuickSDKProductShopModel, Quillmere");
QM_SERIALIZABLE(QuickSDKProductShopModel::QuickItem, "QuickSDKProductShopModel+QuickItem, Quillmere");
