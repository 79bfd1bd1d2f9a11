#include "town/miracles/MiracleOfTheWorldData.h"

QM_SERIALIZABLE(MiracleOfTheWorldData, "MiracleOfTheWorldData, Quillmere");
