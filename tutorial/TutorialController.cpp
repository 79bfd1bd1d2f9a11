#include "TutorialController.h"

#include <algorithm>
#include <unordered_set>

#include "TutorialTarget.h"
#include "core/state/CurrentGameState.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/tutorial/TutorialMessage.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "player/PlayerHooks.h"
#include "player/ResourceAnalytics.h"

namespace {
constexpr float kTweenTime = 1.f;       // seconds of one arrow swing
constexpr float kTweenDistance = 50.f;  // interface pixels of the swing
}  // namespace

// ---- stages

void TutorialController::Load(const std::shared_ptr<CurrentGameState>& state) {
    tutorials_.clear();
    byName_.clear();
    loaded_ = false;
    source_ = state;
    // Asked before a game exists: answer empty, but read the stages once there is one.
    if (!state) return;
    for (auto& node : state->GetAllModelsInGroup(TutorialStageModel::GroupPath)) {
        auto stage = std::dynamic_pointer_cast<TutorialStageModel>(node);
        if (!stage) {
            engine::Debug::LogError("Tutorial stage " + node->GetFullPath() + " is not a TutorialStageModel: skipped");
            continue;
        }
        if (!TutorialArrow::IsDirection(stage->Direction)) {
            engine::Debug::LogError("Tutorial stage " + stage->GetFullPath() + " has the direction " +
                                    std::to_string(static_cast<int>(stage->Direction)) +
                                    ", none of the arrow's: skipped");
            continue;
        }
        byName_.try_emplace(stage->Name(), stage);
        tutorials_.push_back(std::move(stage));
    }
    loaded_ = true;
    // A branch left half done starts again from its root.
    for (const auto& branch : GetUncompletedTutorials()) ReUncompletedBranch(branch.front());
}

const std::vector<TutorialController::Stage>& TutorialController::Tutorials() {
    // Stages of a game state that was replaced are never answered, also when nothing called Dispose.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (!state || !loaded_ || state != source_.lock()) Load(state);
    return tutorials_;
}

TutorialController::Stage TutorialController::FindByName(const std::string& name) {
    Tutorials();
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TutorialController::Stage TutorialController::First() {
    const auto& all = Tutorials();
    return all.empty() ? nullptr : all.front();
}

TutorialController::Stage TutorialController::Last() {
    const auto& all = Tutorials();
    return all.empty() ? nullptr : all.back();
}

bool TutorialController::IsAllComplete() {
    const auto last = Last();
    return !last || last->Complete;
}

bool TutorialController::IsComplete(const std::string& name) {
    const auto stage = FindByName(name);
    return stage && stage->Complete;
}

TutorialController::Stage TutorialController::GetParent(const TutorialStageModel& stage) {
    for (const auto& s : Tutorials())
        if (std::find(s->Children.begin(), s->Children.end(), stage.Name()) != s->Children.end()) return s;
    return nullptr;
}

bool TutorialController::HasParent(const TutorialStageModel& stage) { return GetParent(stage) != nullptr; }

std::vector<TutorialController::Branch> TutorialController::GetUncompletedTutorials() {
    const auto& all = Tutorials();
    // One pass for the names that are someone's child, so that a tree of thousands of stages is grouped in
    // linear time. Children are read afresh: the player start-up may append names.
    std::unordered_set<std::string_view> children;
    for (const auto& s : all)
        for (const auto& c : s->Children) children.insert(c);
    std::vector<Branch> branches;
    for (const auto& root : all) {
        if (children.contains(root->Name())) continue;
        Branch branch;
        bool childOpen = false;
        for (const auto& name : root->Children) {
            const auto it = byName_.find(name);
            if (it == byName_.end()) continue;
            branch.push_back(it->second);
            childOpen |= !it->second->Complete;
        }
        if (branch.empty() ? root->Complete : !childOpen) continue;
        branch.insert(branch.begin(), root);
        branches.push_back(std::move(branch));
    }
    return branches;
}

TutorialController::Stage TutorialController::FirstUncompleted() {
    for (const auto& branch : GetUncompletedTutorials())
        for (const auto& stage : branch)
            if (!stage->Complete) return stage;
    return nullptr;
}

void TutorialController::ReUncompletedBranch(const Stage& root) {
    if (!root) return;
    root->Complete = false;
    for (const auto& name : root->Children)
        if (const auto child = FindByName(name)) child->Complete = false;
}

// ---- steps

void TutorialController::AddTarget(TutorialTarget* step) {
    if (step && std::find(targets_.begin(), targets_.end(), step) == targets_.end()) targets_.push_back(step);
}

void TutorialController::RemoveTarget(TutorialTarget* step) {
    std::erase(targets_, step);
    targets_.shrink_to_fit();
}

TutorialTarget* TutorialController::GetActive() {
    for (auto* step : targets_)
        if (step->Active) return step;
    return nullptr;
}

namespace {
TutorialTarget* FirstTargetNamed(const std::vector<TutorialTarget*>& targets, const std::string& name) {
    const auto it = std::find_if(targets.begin(), targets.end(), [&](TutorialTarget* t) { return t->Name == name; });
    return it == targets.end() ? nullptr : *it;
}
}  // namespace

void TutorialController::ExecuteCurrent() {
    const auto current = FirstUncompleted();
    if (!current) return;
    auto* step = FirstTargetNamed(targets_, current->Name());
    if (!step) return;
    const auto stage = FindByName(step->Name);
    // The launch may end the step's object (a scene change): keep what is needed after it.
    engine::Ref<TutorialTarget> alive(step);
    const std::string name = current->Name();
    step->Launch(stage);
    using engine::services::Analytics;
    Analytics::TutorialStep(Analytics::TutorialStart);
    Analytics::NewGameAnalyticsDesignEvent(StartedEvent + ":" + name);
    ResourceAnalytics::NewDesignEvent(StartedEvent, {}, {{"Name", name}});
    if (auto* s = alive.Get(); s && stage && !stage->Complete) s->Active = true;
}

void TutorialController::Finish(const std::string& name) {
    if (auto* step = FirstTargetNamed(targets_, name)) {
        step->Finish(FindByName(step->Name));
        return;
    }
    MakeComplete(name);
}

void TutorialController::MakeComplete(const std::string& name) {
    if (const auto stage = FindByName(name)) MakeComplete(stage);
}

void TutorialController::MakeComplete(const Stage& stage) {
    if (!stage) return;
    stage->Complete = true;
    using engine::services::Analytics;
    ResourceAnalytics::NewCustomEvent(CompletedEvent, {{"Name", stage->Name()}});
    Analytics::TutorialStep(Analytics::TutorialFinish);
    CompleteTutorial.Raise(stage);
}

// ---- arrow and message

TutorialArrowWindow* TutorialController::ShowArrow(engine::GameObject* target, const TutorialStageModel& stage) {
    if (!stage.UseArrow || !target) return nullptr;
    return TutorialArrow::ShowObject(target, stage.Direction, stage.NonBlocking, stage.UseDarkHole, stage.HoleSizeCoeff,
                                     kTweenTime, kTweenDistance);
}

void TutorialController::HideArrow(engine::GameObject* target, const TutorialStageModel& stage) {
    if (stage.UseArrow && target) TutorialArrow::HideObject(target);
}

void TutorialController::ShowMessageWindow(const TutorialStageModel& stage) {
    if (stage.UseMessageWindow) TutorialMessage::ShowWindow(stage.MessageWindow, stage.MessageID);
}

void TutorialController::HideMessageWindow(const TutorialStageModel& stage) {
    if (stage.UseMessageWindow) TutorialMessage::HideWindow();
}

TutorialArrowWindow* TutorialController::ShowObject(engine::GameObject* target,
                                                    TutorialArrow::TypeOfDirection direction, bool useDarkHole,
                                                    float holeSizeCoeff) {
    return TutorialArrow::ShowObject(target, direction, false, useDarkHole, holeSizeCoeff, kTweenTime, kTweenDistance);
}

void TutorialController::HideObject(engine::GameObject* target) { TutorialArrow::HideObject(target); }

// ---- maintenance

void TutorialController::ResolveAll() {
    for (const auto& stage : Tutorials()) stage->Complete = true;
}

void TutorialController::Dispose() {
    tutorials_.clear();
    tutorials_.shrink_to_fit();
    byName_.clear();
    source_.reset();
    loaded_ = false;
    targets_.clear();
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
