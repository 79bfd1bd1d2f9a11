/*
 * Registers the record of a built miracle for serialization and lists the two fields it stores.
 */
#include "town/miracles/MiracleOfTheWorldData.h"

QM_SERIALIZABLE(MiracleOfTheWorldData, "MiracleOfTheWorldData, Quillmere");

void MiracleOfTheWorldData::Describe(engine::Schema<MiracleOfTheWorldData>& s) {
    s.Field("CurrentLevel", &MiracleOfTheWorldData::CurrentLevel)
        .Field("RewardReady", &MiracleOfTheWorldData::RewardReady);
}
