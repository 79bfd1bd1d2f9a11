/*
 * Compares one number from the player's profile with a threshold. Init and Simulate take the
 * profile from the player controller and OnNotify takes it from the event; all three leave the
 * decision to CheckComplete, which reads the number through ValueOf.
 */
#include "quests/conditions/PlayerParameterCondition.h"

#include "player/PlayerController.h"

namespace {
using Type = PlayerInfoModel::ParameterType;

// Names for the debug log; a parameter without a case here reads "Unknown".
const char* NameOf(Type t) {
    switch (t) {
        case Type::XP:
            return "XP";
        case Type::Level:
            return "Level";
        case Type::Energy:
            return "Energy";
        case Type::Crystals:
            return "Crystals";
        case Type::Coins:
            return "Coins";
        case Type::Coupons:
            return "Coupons";
        case Type::Rating:
            return "Rating";
        case Type::TotalRating:
            return "TotalRating";
        default:
            return "Unknown";
    }
}
}  // namespace

// An empty result keeps "no such parameter" apart from a real value of 0, which could satisfy a
// comparison.
std::optional<int> PlayerParameterCondition::ValueOf(PlayerInfoModel& info, Type parameter) {
    switch (parameter) {
        case Type::XP:
            return info.Experience();
        case Type::Level:
            return info.Level();
        case Type::Energy:
            return info.Energy();
        case Type::Crystals:
            return info.Crystals();
        case Type::Coins:
            return info.Coins();
        case Type::Coupons:
            return info.Coupons();
        case Type::Rating:
            return info.Rating();
        case Type::TotalRating:
            return info.TotalRating();
        default:
            return std::nullopt;
    }
}

// A null profile or an unknown parameter leaves the condition unmet in both directions. With Value
// 5, a level of 5 meets the "more or equal" form and 4 does not; in the other form 4 meets it and
// 5 does not.
void PlayerParameterCondition::CheckComplete(PlayerInfoModel* playerInfo, std::string* debugLog) {
    const auto value = playerInfo ? ValueOf(*playerInfo, Parameter) : std::nullopt;
    // The value is tested first, so an empty optional is not dereferenced.
    Completed = value && (IsMoreOrEqual ? *value >= Value : *value < Value);
    // The log is appended to, and only on failure: level 3 against 5 adds "Player parameter
    // Level(3) does not meet requirements (5)" on a new line. A missing value prints as "?".
    if (debugLog && !Completed)
        *debugLog += std::string("\nPlayer parameter ") + NameOf(Parameter) + "(" +
                     (value ? std::to_string(*value) : std::string("?")) + ") does not meet requirements (" +
                     std::to_string(Value) + ")";
}

bool PlayerParameterCondition::Init() {
    BasicQuestCondition::Init();
    // Before the controller exists a null profile is passed, which CheckComplete treats as unmet.
    CheckComplete(PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo().get() : nullptr, nullptr);
    return Completed;
}

bool PlayerParameterCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    // A source that is not a profile leaves Completed unchanged.
    if (etype == GameEventType::PlayerParameterChanged)
        if (const auto info = source.As<PlayerInfoModel>()) CheckComplete(info.get(), nullptr);
    return Completed;
}

// Nothing is given to the player here: the simulation only repeats the comparison and logs why it
// fails.
bool PlayerParameterCondition::Simulate(SimulationContext& context) {
    CheckComplete(PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo().get() : nullptr,
                  &context.DebugLog);
    return Completed;
}

std::shared_ptr<BasicQuestCondition> PlayerParameterCondition::Clone() const {
    auto clone = std::make_shared<PlayerParameterCondition>();
    clone->Parameter = Parameter;
    clone->Value = Value;
    clone->IsMoreOrEqual = IsMoreOrEqual;
    return InitClone(clone);
}

QM_SERIALIZABLE(PlayerParameterCondition, "PlayerParameterCondition, Quillmere");

void PlayerParameterCondition::Describe(engine::Schema<PlayerParameterCondition>& s) {
    s.Base<BasicQuestCondition>()
        .Field("Parameter", &PlayerParameterCondition::Parameter)
        .Field("Value", &PlayerParameterCondition::Value)
        .Field("IsMoreOrEqual", &PlayerParameterCondition::IsMoreOrEqual);
}
