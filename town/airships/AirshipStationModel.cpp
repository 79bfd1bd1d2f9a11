/*
 * Matches the star count exactly, in table order, with no fallback to a nearby row.
 */
#include "town/airships/AirshipStationModel.h"

AirshipStationModel::Alias AirshipStationModel::GetAlias(int stars) const {
    for (const auto& alias : starsTokensAliases)
        if (alias.Stars == stars) return alias;
    // With rows for 1 and 3 stars only, GetAlias(2) ends here and returns two stars, one token.
    return Alias{stars, 1};
}

QM_SERIALIZABLE(AirshipStationModel::Alias, "AirshipStationModel+Alias, Quillmere");
QM_SERIALIZABLE(AirshipStationModel, "AirshipStationModel, Quillmere");

void AirshipStationModel::Alias::Describe(engine::Schema<Alias>& s) {
    s.Field("Stars", &Alias::Stars).Field("Tokens", &Alias::Tokens);
}

void AirshipStationModel::Describe(engine::Schema<AirshipStationModel>& s) {
    s.Base<DataNode>().Field("starsTokensAliases", &AirshipStationModel::starsTokensAliases);
}
