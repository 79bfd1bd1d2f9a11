#include "player/EnergyItemModel.h"

QM_SERIALIZABLE(EnergyItemModel, "EnergyItemModel, Quillmere");
