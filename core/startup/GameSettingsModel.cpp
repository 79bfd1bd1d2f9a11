/*
 * Registers the gameplay settings with the serializer and ties each member to the name it is
 * stored under. The base node's fields are described before the model's own.
 */
#include "core/startup/GameSettingsModel.h"

QM_SERIALIZABLE(GameSettingsModel, "GameSettingsModel, Quillmere");

void GameSettingsModel::Describe(engine::Schema<GameSettingsModel>& s) {
    // A member may be renamed freely, but its string must keep matching the stored data. A new
    // setting needs an entry here besides its member.
    s.Base<DataNode>()
        .Field("mahjongProbability", &GameSettingsModel::mahjongProbability)
        .Field("IdleTimeOut", &GameSettingsModel::IdleTimeOut)
        .Field("craftPlayerLevel", &GameSettingsModel::craftPlayerLevel)
        .Field("BattleTryAgainCost", &GameSettingsModel::BattleTryAgainCost)
        .Field("FacebookButtonMinLevel", &GameSettingsModel::FacebookButtonMinLevel)
        .Field("LeaderboardButtonMinLevel", &GameSettingsModel::LeaderboardButtonMinLevel)
        .Field("DailyQuestsButtonMinLevel", &GameSettingsModel::DailyQuestsButtonMinLevel)
        .Field("GuildsButtonMinLevel", &GameSettingsModel::GuildsButtonMinLevel)
        .Field("MiraclesMinLevel", &GameSettingsModel::MiraclesMinLevel)
        .Field("LastQuestName", &GameSettingsModel::LastQuestName)
        .Field("TutorialLocation", &GameSettingsModel::TutorialLocation);
}
