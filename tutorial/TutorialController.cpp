#include "TutorialController.h"

#include "core/state/CurrentGameState.h"
#include "player/PlayerHooks.h"

std::shared_ptr<TutorialStageModel> TutorialController::FindByName(const std::string& name) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<TutorialStageModel>(TutorialStageModel::GroupPath + "." + name) : nullptr;
}

bool TutorialController::IsComplete(const std::string& name) {
    const auto stage = FindByName(name);
    return stage && stage->Complete;
}

namespace {
std::vector<std::shared_ptr<TutorialStageModel>> AllStages() {
    if (!CurrentGameState::IsExist()) return {};
    return CurrentGameState::Instance()->GetAllModelsInGroup<TutorialStageModel>(TutorialStageModel::GroupPath);
}
}  // namespace

bool TutorialController::IsAllComplete() {
    const auto stages = AllStages();
    return stages.empty() || !stages.back() || stages.back()->Complete;
}

void TutorialController::ResolveAll() {
    for (const auto& stage : AllStages())
        if (stage) stage->Complete = true;
}

namespace {
// The player code asks for stages through its hooks.
[[maybe_unused]] const bool installed = [] {
    PlayerHooks::tutorialStageComplete = [](const std::string& name) {
        const auto stage = TutorialController::FindByName(name);
        return stage ? std::optional<bool>(stage->Complete) : std::nullopt;
    };
    PlayerHooks::setTutorialStageComplete = [](const std::string& name, bool complete) {
        if (const auto stage = TutorialController::FindByName(name)) stage->Complete = complete;
    };
    PlayerHooks::appendTutorialChildren = [](const std::string& name, const std::vector<std::string>& children) {
        if (const auto stage = TutorialController::FindByName(name))
            stage->Children.insert(stage->Children.end(), children.begin(), children.end());
    };
    return true;
}();
}  // namespace
