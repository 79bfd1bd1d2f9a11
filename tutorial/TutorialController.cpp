#include "TutorialController.h"

#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "player/PlayerHooks.h"
#include "player/ResourceAnalytics.h"

std::shared_ptr<TutorialStageModel> TutorialController::FindByName(const std::string& name) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<TutorialStageModel>(TutorialStageModel::GroupPath + "." + name) : nullptr;
}

bool TutorialController::IsComplete(const std::string& name) {
    const auto stage = FindByName(name);
    return stage && stage->Complete;
}

void TutorialController::Register(ITutorialStep* step) {
    if (step && std::find(steps_.begin(), steps_.end(), step) == steps_.end()) steps_.push_back(step);
}

void TutorialController::Unregister(ITutorialStep* step) { std::erase(steps_, step); }

ITutorialStep* TutorialController::GetActive() {
    for (auto* step : steps_)
        if (step->IsActive()) return step;
    return nullptr;
}

const std::vector<std::shared_ptr<TutorialStageModel>>& TutorialController::Stages() {
    if (!stagesRead_ && CurrentGameState::IsExist()) {
        stages_ = CurrentGameState::Instance()->GetAllModelsInGroup<TutorialStageModel>(TutorialStageModel::GroupPath);
        stagesRead_ = true;
    }
    return stages_;
}

void TutorialController::ExecuteCurrent() {
    const auto& stages = Stages();
    const auto current = std::find_if(stages.begin(), stages.end(), [](const auto& s) { return s && !s->Complete; });
    if (current == stages.end()) return;
    const std::string& name = (*current)->Name();
    const auto step = std::find_if(steps_.begin(), steps_.end(), [&](ITutorialStep* s) { return s->Name() == name; });
    if (step == steps_.end()) return;
    ResourceAnalytics::NewDesignEvent(StartedEvent, {}, {{"Name", name}});
    (*step)->Launch();
}

void TutorialController::Dispose() {
    stages_.clear();
    stagesRead_ = false;
    steps_.clear();
}

namespace {
// Read afresh: the cheats resolve the stages of whatever state is current.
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
// The player code asks for stages through its hooks; the town launches the current stage after its
// start-up windows.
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
    TownInterfaceHooks::executeTutorial = [] { TutorialController::ExecuteCurrent(); };
    return true;
}();
}  // namespace
