#pragma once
// Tasks on a location's access: UnlockLocationTask lifts a quest's key-item lock (and ends its lock timer);
// SetIgnoreLevelTask asks for, or gives back, one level-ignore request, so a location opens below its level.
#include <memory>
#include <string>

#include "core/state/IModelLink.h"
#include "quests/IQuestTask.h"

class LocationModel;

class UnlockLocationTask : public IQuestTask {
public:
    std::string Destination;  // the location's path

    bool Execute() override;
    bool ContainsText(const std::string& text) const override { return Mentions(Destination, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<UnlockLocationTask>(*this); }
    std::string ClassName() const override { return "UnlockLocationTask"; }
    void UnlockLockLocation(const std::shared_ptr<LocationModel>& location);

    static void Describe(engine::Schema<UnlockLocationTask>& s);
};

class SetIgnoreLevelTask : public IQuestTask, public IModelLink {
public:
    std::string Location;                     // the location's path
    bool Ignore = true;                       // true: one more request; false: one fewer (never below 0)
    std::shared_ptr<LocationModel> location;  // linked from Location; not data

    bool Execute() override;
    bool Simulate(SimulationContext& context) override;
    bool ContainsText(const std::string& text) const override { return Mentions(Location, text); }
    std::shared_ptr<IQuestTask> Clone() const override { return std::make_shared<SetIgnoreLevelTask>(*this); }
    std::string ClassName() const override { return "SetIgnoreLevelTask"; }
    std::string GetLinkPath() const override { return Location; }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override;

    static void Describe(engine::Schema<SetIgnoreLevelTask>& s);
};
