#pragma once
// The tutorial's registry: the stages under "Tutorials" grouped into branches (a root and the stages its
// Children names), the restart of a branch left half done, the current stage, the steps present in the loaded
// scenes, and the launch and completion of stages with their analytics. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TutorialStageModel.h"
#include "platform/base/Event.h"

class CurrentGameState;
class TutorialTarget;
class TutorialArrowWindow;
namespace engine {
class GameObject;
}

class TutorialController {
public:
    using Stage = std::shared_ptr<TutorialStageModel>;
    using Branch = std::vector<Stage>;

    static inline const std::string StartedEvent = "Tutorial:Started";
    static inline const std::string CompletedEvent = "Tutorial:Completed";

    // ---- stages
    // Every stage under "Tutorials" in data order, read once per game state (the restart rule applied) until
    // Dispose; empty, and asked again next time, while no game state exists. Nodes of another type and stages whose
    // direction is not one of the enumeration are logged by path and left out.
    static const std::vector<Stage>& Tutorials();
    // The first stage of that node name, or null.
    static Stage FindByName(const std::string& name);
    static Stage GetChild(const std::string& name) { return FindByName(name); }
    // Null for an empty list.
    static Stage First();
    static Stage Last();
    // The last stage is complete; true without stages (no tutorial to play).
    static bool IsAllComplete();
    // False for a name that has no stage.
    static bool IsComplete(const std::string& name);
    static bool HasParent(const TutorialStageModel& stage);
    static Stage GetParent(const TutorialStageModel& stage);
    static bool HasChild(const TutorialStageModel& stage) { return !stage.Children.empty(); }
    // The branches still holding unfinished work, root first, in the order of their roots.
    static std::vector<Branch> GetUncompletedTutorials();
    // The current stage: the first stage not complete of those branches; null when there is none.
    static Stage FirstUncompleted();
    // Sets the root and every stage its Children names back to not complete.
    static void ReUncompletedBranch(const Stage& root);
    // A stage's Children were changed (the player start-up appends names): the branches are grouped again.
    static void ChildrenChanged() { branchesBuilt_ = false; }

    // ---- steps
    // A step added twice is kept once; removing an unknown step does nothing.
    static void AddTarget(TutorialTarget* step);
    static void RemoveTarget(TutorialTarget* step);
    static const std::vector<TutorialTarget*>& Targets() { return targets_; }
    // The first registered step that is active, or null.
    static TutorialTarget* GetActive();
    // Launches the first registered step of the current stage; nothing (and no analytics) without one.
    static void ExecuteCurrent();
    // Finishes the stage through its first registered step, else marks it complete.
    static void Finish(const std::string& name);
    static void Finish(const TutorialStageModel& stage) { Finish(stage.Name()); }
    // Marks the stage complete, sends "Tutorial:Completed" and the finish step, and raises CompleteTutorial.
    static void MakeComplete(const std::string& name);
    static void MakeComplete(const Stage& stage);
    static inline engine::Event<const Stage&> CompleteTutorial;

    // ---- arrow and message of a stage (tween of 1 second over 50 pixels)
    // The arrow window at `target` when the stage uses an arrow and the target exists; else null.
    static TutorialArrowWindow* ShowArrow(engine::GameObject* target, const TutorialStageModel& stage);
    static void HideArrow(engine::GameObject* target, const TutorialStageModel& stage);
    static void ShowMessageWindow(const TutorialStageModel& stage);
    static void HideMessageWindow(const TutorialStageModel& stage);
    static TutorialArrowWindow* ShowObject(
        engine::GameObject* target, TutorialArrow::TypeOfDirection direction = TutorialArrow::TypeOfDirection::ToBottom,
        bool useDarkHole = false, float holeSizeCoeff = 1.4f);
    static void HideObject(engine::GameObject* target);

    // ---- maintenance
    // Marks every stage complete; no analytics, no event.
    static void ResolveAll();
    static void ResolveAllForSimulate() { ResolveAll(); }
    // Forgets the stage list (the next use reads it afresh) and the registered steps.
    static void Dispose();

private:
    static void Load(const std::shared_ptr<CurrentGameState>& state);
    // The branches: each stage's children (indices in tutorials_, in the order its Children names them) and
    // the roots (stages no stage names as a child), built on first need after a load or a change of Children.
    static void BuildBranches();
    static std::span<const int> ChildrenOf(int stage);
    // The branch of this root still holds unfinished work.
    static bool Unfinished(int root);
    // Calls visit(root, children) for each root, in data order, whose branch still holds unfinished work.
    template <class F>
    static void ForEachUncompletedRoot(F&& visit);
    static inline std::vector<Stage> tutorials_;
    static inline bool loaded_ = false;
    static inline std::weak_ptr<CurrentGameState> source_;  // the game state the list was read from
    // The index of the first stage of each name: an open-addressed table of indices + 1 (0: free), at least twice
    // as large as the stages' count, probed by the names' hash. Read once per load, never erased from.
    static inline std::vector<int> nameSlots_;
    static int FindName(std::string_view name);
    // The first stage of the name, which is `index` when no earlier stage has the name (then recorded).
    static int AddName(std::string_view name, int index);
    static inline std::vector<int> firstOfName_;  // for each stage, the index of the first stage of its name
    static inline std::vector<int> childIndex_, childStart_, roots_;
    static inline bool branchesBuilt_ = false;
    static inline std::vector<TutorialTarget*> targets_;
    // The registered steps by the name they had when registered, each list in registration order.
    static inline std::unordered_map<std::string, std::vector<TutorialTarget*>> targetsByName_;
    static TutorialTarget* FirstTargetNamed(const std::string& name);
};
