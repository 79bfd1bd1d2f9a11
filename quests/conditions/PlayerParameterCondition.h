#pragma once
// Compares one value of the player's profile (experience, level, energy, crystals, coins, coupons, rating)
// with a threshold. It has no pad; once met it stays met until the quest's next registration.
#include <optional>
#include <string>

#include "player/PlayerInfoModel.h"
#include "quests/BasicQuestCondition.h"
#include "quests/IQuestTask.h"

class PlayerParameterCondition : public BasicQuestCondition {
public:
    PlayerInfoModel::ParameterType Parameter = PlayerInfoModel::ParameterType::Unknown;  // Unknown: never met
    int Value = 0;
    bool IsMoreOrEqual = true;  // true: met at Value or above; false: met below Value

    bool Init() override;
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    bool Simulate(SimulationContext& context) override;
    std::string ClassName() const override { return "PlayerParameterCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    void CreateLocalization(const std::string&, int) override {}
    void RemoveLocalization() override {}
    void OnQuestNameChanged(const std::string&, const std::string&, int) override {}
    // Completed := the comparison on the profile; a simulation's debug log hears why it fails.
    void CheckComplete(PlayerInfoModel* playerInfo, std::string* debugLog);
    // The profile's value of the parameter; none for Unknown.
    static std::optional<int> ValueOf(PlayerInfoModel& playerInfo, PlayerInfoModel::ParameterType parameter);

    static void Describe(engine::Schema<PlayerParameterCondition>& s);
};
