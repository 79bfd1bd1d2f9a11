/*
 * Decides which tutorial stage is due, launches the on-screen step for it and records its
 * completion. Stages are read from the game state on first use and again when that state is
 * replaced, so lookups go through Tutorials() before touching the name table or the branch index.
 * Targets register separately; ExecuteCurrent joins the two by looking for a target named like the
 * first uncompleted stage. Completion sets the stage's flag and then informs analytics and
 * listeners. All of this is static shared state, which Dispose empties.
 */
#include "TutorialController.h"

#include <algorithm>
#include <span>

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

int TutorialController::FindName(std::string_view name) {
    // Open-addressing lookup with linear probing that returns a stage index or -1. The table size
    // is a power of two, so the mask replaces a modulo: with 16 entries, a hash whose low four
    // bits are 15 starts at entry 15 and wraps to 0. An empty table has no valid mask and is
    // answered here.
    if (nameSlots_.empty()) return -1;
    const std::size_t mask = nameSlots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
        const int slot = nameSlots_[at];
        // Entries hold index + 1, leaving 0 for free; a free entry ends the chain, because AddName
        // would have used it for this name.
        if (slot == 0) return -1;
        if (tutorials_[static_cast<std::size_t>(slot - 1)]->Name() == name) return slot - 1;
    }
}

int TutorialController::AddName(std::string_view name, int index) {
    // A name already present keeps its first index, which is returned: if stages 2 and 5 share a
    // name, adding 5 answers 2.
    const std::size_t mask = nameSlots_.size() - 1;
    for (std::size_t at = std::hash<std::string_view>{}(name)&mask;; at = (at + 1) & mask) {
        int& slot = nameSlots_[at];
        if (slot == 0) {
            slot = index + 1;
            return index;
        }
        if (tutorials_[static_cast<std::size_t>(slot - 1)]->Name() == name) return slot - 1;
    }
}

void TutorialController::BuildBranches() {
    // Each stage's children resolved once, so that a tree of thousands of stages is grouped in linear time.
    const std::size_t n = tutorials_.size();
    childIndex_.clear();
    // The children of stage i occupy childIndex_ from childStart_[i] up to childStart_[i + 1]; the
    // extra last entry closes the final stage. For A with children B and C, stored in that order,
    // childIndex_ is 1, 2 and childStart_ is 0, 2, 2, 2.
    childStart_.assign(n + 1, 0);
    roots_.clear();
    std::vector<char> named(n);  // the first stage of the name is someone's child
    for (std::size_t i = 0; i < n; ++i) {
        childStart_[i] = static_cast<int>(childIndex_.size());
        // Data lists a branch's children right after its root, mostly: the stage after the last one found is
        // tried before the name table.
        std::size_t next = i + 1;
        for (const auto& c : tutorials_[i]->Children) {
            int found = -1;
            if (next < n && firstOfName_[next] == static_cast<int>(next) && tutorials_[next]->Name() == c)
                found = static_cast<int>(next);
            else
                found = FindName(c);
            if (found < 0) continue;
            childIndex_.push_back(found);
            named[found] = 1;
            next = static_cast<std::size_t>(found) + 1;
        }
    }
    childStart_[n] = static_cast<int>(childIndex_.size());
    // Judged by the first stage of the name, so a duplicate of a child does not become a root
    // either.
    for (std::size_t i = 0; i < n; ++i)
        if (!named[firstOfName_[i]]) roots_.push_back(static_cast<int>(i));
    branchesBuilt_ = true;
}

std::span<const int> TutorialController::ChildrenOf(int stage) {
    return {childIndex_.data() + childStart_[stage], childIndex_.data() + childStart_[stage + 1]};
}

bool TutorialController::Unfinished(int root) {
    // With children, only their flags count: a root still open whose children are all complete is
    // finished. A childless root answers for itself.
    const auto kids = ChildrenOf(root);
    if (kids.empty()) return !tutorials_[root]->Complete;
    return std::any_of(kids.begin(), kids.end(), [](int c) { return !tutorials_[c]->Complete; });
}

template <class F>
void TutorialController::ForEachUncompletedRoot(F&& visit) {
    if (!branchesBuilt_) BuildBranches();
    // Every branch is judged before the first visit, which may change what a later judgement reads.
    std::vector<int> open;
    for (int r : roots_)
        if (Unfinished(r)) open.push_back(r);
    for (int r : open) visit(tutorials_[r], ChildrenOf(r));
}

void TutorialController::Load(const std::shared_ptr<CurrentGameState>& state) {
    // Old tables go first, so a null state leaves an empty list rather than the stages of the
    // previous game.
    tutorials_.clear();
    nameSlots_.clear();
    firstOfName_.clear();
    branchesBuilt_ = false;
    loaded_ = false;
    source_ = state;
    // Asked before a game exists: answer empty, but read the stages once there is one.
    if (!state) return;
    auto nodes = state->GetAllModelsInGroup(TutorialStageModel::GroupPath);
    tutorials_.reserve(nodes.size());
    firstOfName_.reserve(nodes.size());
    // At least twice the node count keeps the table half empty, so probing reaches a free entry
    // and ends: 20 nodes give 16, 32, then 64 entries.
    std::size_t slots = 16;
    while (slots < 2 * nodes.size()) slots *= 2;
    nameSlots_.assign(slots, 0);
    for (auto& node : nodes) {
        auto* stage = dynamic_cast<TutorialStageModel*>(node.get());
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
        // Counts only accepted stages, so skipped nodes leave no gaps and firstOfName_ lines up
        // with tutorials_.
        const int index = static_cast<int>(tutorials_.size());
        firstOfName_.push_back(AddName(stage->Name(), index));
        // The stored pointer shares ownership of the node while pointing at its stage type.
        tutorials_.emplace_back(std::move(node), stage);
    }
    loaded_ = true;
    // A branch left half done starts again from its root.
    ForEachUncompletedRoot([](const Stage& root, std::span<const int> children) {
        // Finished branches are not visited and keep their flags; in an open one, completed
        // children are cleared too and become due again. No completion event goes out.
        root->Complete = false;
        for (int c : children) tutorials_[c]->Complete = false;
    });
}

const std::vector<TutorialController::Stage>& TutorialController::Tutorials() {
    // Stages of a game state that was replaced are never answered, also when nothing called Dispose.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    // source_ is held weakly: a destroyed state yields null here and forces a reload. Without a
    // game, each call reloads and answers an empty list.
    if (!state || !loaded_ || state != source_.lock()) Load(state);
    return tutorials_;
}

TutorialController::Stage TutorialController::FindByName(const std::string& name) {
    Tutorials();
    const int found = FindName(name);
    return found < 0 ? nullptr : tutorials_[static_cast<std::size_t>(found)];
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
    // Only the last stage in data order is asked; an empty list counts as complete.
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
    Tutorials();
    std::vector<Branch> branches;
    ForEachUncompletedRoot([&branches](const Stage& root, std::span<const int> children) {
        // Root first, then all its children, including ones already complete.
        Branch branch{root};
        branch.reserve(children.size() + 1);
        for (int c : children) branch.push_back(tutorials_[c]);
        branches.push_back(std::move(branch));
    });
    return branches;
}

TutorialController::Stage TutorialController::FirstUncompleted() {
    Tutorials();
    if (!branchesBuilt_) BuildBranches();
    for (int r : roots_) {
        if (!Unfinished(r)) continue;
        // The root comes before its children: with the root and first child complete, the second
        // child is answered.
        if (!tutorials_[r]->Complete) return tutorials_[r];
        for (int c : ChildrenOf(r))
            if (!tutorials_[c]->Complete) return tutorials_[c];
    }
    return nullptr;
}

void TutorialController::ReUncompletedBranch(const Stage& root) {
    if (!root) return;
    root->Complete = false;
    // Flags only; names without a stage are passed over and nothing is announced.
    for (const auto& name : root->Children)
        if (const auto child = FindByName(name)) child->Complete = false;
}

// ---- steps

void TutorialController::AddTarget(TutorialTarget* step) {
    if (!step || std::find(targets_.begin(), targets_.end(), step) != targets_.end()) return;
    targets_.push_back(step);
    // Filed under the name it has now; the pointers are not owned, so a target must be removed
    // before it is destroyed.
    targetsByName_[step->Name].push_back(step);
}

void TutorialController::RemoveTarget(TutorialTarget* step) {
    if (std::erase(targets_, step) == 0) return;
    targets_.shrink_to_fit();
    // Under its registered name, which a template field may since have changed.
    if (auto it = targetsByName_.find(step->Name); it != targetsByName_.end() && std::erase(it->second, step)) {
        if (it->second.empty()) targetsByName_.erase(it);
        return;
    }
    for (auto it = targetsByName_.begin(); it != targetsByName_.end(); ++it)
        if (std::erase(it->second, step)) {
            if (it->second.empty()) targetsByName_.erase(it);
            return;
        }
}

TutorialTarget* TutorialController::GetActive() {
    for (auto* step : targets_)
        if (step->Active) return step;
    return nullptr;
}

TutorialTarget* TutorialController::FirstTargetNamed(const std::string& name) {
    if (const auto it = targetsByName_.find(name); it != targetsByName_.end())
        for (auto* t : it->second)
            if (t->Name == name) return t;
    // A step renamed after its registration is found by a plain scan.
    const auto it = std::find_if(targets_.begin(), targets_.end(), [&](TutorialTarget* t) { return t->Name == name; });
    return it == targets_.end() ? nullptr : *it;
}

void TutorialController::ExecuteCurrent() {
    const auto current = FirstUncompleted();
    if (!current) return;
    // When no target of that name is registered, nothing starts and no later stage is tried in its
    // place.
    auto* step = FirstTargetNamed(current->Name());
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
    // A stage completed within its own launch must not be marked active afterwards, or GetActive
    // would go on reporting a running tutorial.
    if (auto* s = alive.Get(); s && stage && !stage->Complete) s->Active = true;
}

void TutorialController::Finish(const std::string& name) {
    if (auto* step = FirstTargetNamed(name)) {
        // A registered target handles its own ending; the direct route below serves stages that
        // have none.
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
    // Set before any listener runs, so one that asks for the next stage no longer gets this one.
    stage->Complete = true;
    using engine::services::Analytics;
    ResourceAnalytics::NewCustomEvent(CompletedEvent, {{"Name", stage->Name()}});
    Analytics::TutorialStep(Analytics::TutorialFinish);
    CompleteTutorial.Raise(stage);
    PlayerHooks::TutorialCompleted.Raise(stage->Name());  // for the features below the tutorials
}

// ---- arrow and message

TutorialArrowWindow* TutorialController::ShowArrow(engine::GameObject* target, const TutorialStageModel& stage) {
    // Null when the stage uses no arrow or there is no target, so callers must check the result.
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
    // Callers without a stage pass the look themselves; the false makes this arrow a blocking one.
    return TutorialArrow::ShowObject(target, direction, false, useDarkHole, holeSizeCoeff, kTweenTime, kTweenDistance);
}

void TutorialController::HideObject(engine::GameObject* target) { TutorialArrow::HideObject(target); }

// ---- maintenance

void TutorialController::ResolveAll() {
    // Sets the flags without the events and analytics of MakeComplete.
    for (const auto& stage : Tutorials()) stage->Complete = true;
}

void TutorialController::Dispose() {
    tutorials_.clear();
    tutorials_.shrink_to_fit();
    nameSlots_.clear();
    firstOfName_.clear();
    branchesBuilt_ = false;
    source_.reset();
    loaded_ = false;
    // Targets are forgotten too and have to register again, whereas stages come back on the next
    // Tutorials() call.
    targets_.clear();
    targetsByName_.clear();
}

namespace {
// The player code asks for stages through its hooks; the town launches the current stage after its
// start-up windows.
[[maybe_unused]] const bool tutorialControllerInstalled = [] {
    // An empty optional tells an unknown stage from one that is not complete.
    PlayerHooks::tutorialStageComplete = [](const std::string& name) {
        const auto stage = TutorialController::FindByName(name);
        return stage ? std::optional<bool>(stage->Complete) : std::nullopt;
    };
    PlayerHooks::setTutorialStageComplete = [](const std::string& name, bool complete) {
        // Bare flag change: CompleteTutorial and TutorialCompleted are not raised.
        if (const auto stage = TutorialController::FindByName(name)) stage->Complete = complete;
    };
    PlayerHooks::appendTutorialChildren = [](const std::string& name, const std::vector<std::string>& children) {
        if (const auto stage = TutorialController::FindByName(name)) {
            stage->Children.insert(stage->Children.end(), children.begin(), children.end());
            // The branch index was built from the old Children, so it has to learn of the added
            // names.
            TutorialController::ChildrenChanged();
        }
    };
    PlayerHooks::tutorialRunning = [] { return TutorialController::GetActive() != nullptr; };
    TownInterfaceHooks::executeTutorial = [] { TutorialController::ExecuteCurrent(); };
    return true;
}();
}  // namespace
