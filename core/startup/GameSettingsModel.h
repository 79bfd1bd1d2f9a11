/*
 * Holds general gameplay limits, costs and names as a static data node, with in-class defaults for
 * the numbers.
 */
#pragma once
// General gameplay settings, shipped as the static node "Settings.GameSettingsModel".
#include <string>

#include "core/state/DataNode.h"

class GameSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.GameSettingsModel";

    // The name read from the static data replaces this one.
    GameSettingsModel() : DataNode("GamesSettingsModel") {}

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    float MahjongProbability() const { return mahjongProbability; }
    // The two probabilities are complements: 0.25 for mahjong leaves 0.75 here, and the default 0
    // leaves 1. Nothing clamps the stored value, so one outside 0 to 1 gives a result outside that
    // range too.
    float HOProbability() const { return 1.f - mahjongProbability; }
    int CraftPlayerLevel() const { return craftPlayerLevel; }

    float mahjongProbability = 0.f;
    int IdleTimeOut = 30;
    int craftPlayerLevel = 5;
    int BattleTryAgainCost = 500;
    int FacebookButtonMinLevel = 2;
    int LeaderboardButtonMinLevel = 3;
    int DailyQuestsButtonMinLevel = 3;
    int GuildsButtonMinLevel = 5;
    int MiraclesMinLevel = 11;
    std::string LastQuestName;
    std::string TutorialLocation;

    static void Describe(engine::Schema<GameSettingsModel>& s);
};
