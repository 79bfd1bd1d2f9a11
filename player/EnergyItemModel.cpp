/*
 * Makes energy items serializable, adding Energy to the base item's fields.
 */
#include "player/EnergyItemModel.h"

QM_SERIALIZABLE(EnergyItemModel, "EnergyItemModel, Quillmere");

void EnergyItemModel::Describe(engine::Schema<EnergyItemModel>& s) {
    s.Base<ItemModel>().Field("Energy", &EnergyItemModel::Energy);
}
