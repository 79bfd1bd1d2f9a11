#pragma once
// Conditions on the town's locations. CompleteHOCondition wants a location's hidden-object scene completed
// Count times after its quest began: it keeps a counter named after the quest in the location's completion
// statistics, which every completion raises, from the quest's first registration to its dismissal.
// LocationSkillLevelCondition wants a number of mastery stars there, UnlockLocationCondition the location
// unlocked; both show on the "CompleteHO" pad.
#include <memory>
#include <optional>
#include <string>

#include "BasicQuestCondition.h"
#include "core/state/IModelLink.h"
#include "player/InventoryModel.h"

class KillStat;
class LocationData;
class LocationModel;

class CompleteHOCondition : public BasicQuestCondition {
public:
    std::string LocationPath;  // "Locations." + the location's node name
    int Count = 1;             // completions needed

    void Register() override;
    bool Init() override;
    // Adds the quest's counter when the record lacks it (an older save), then compares it with Count.
    virtual void Check();
    std::string GetGUIType() const override { return "CompleteHO"; }
    std::string ClassName() const override { return "CompleteHOCondition"; }
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    // Drops the quest's counter, so a replay counts from 0.
    void OnQuestCompleted(bool completed) override;
    // Also the location's path.
    bool ContainsText(const std::string& text) const override;
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    std::shared_ptr<BasicQuestCondition> InitClone(std::shared_ptr<BasicQuestCondition> clone) const override;

    // The name of the quest's counter: its node name; "" without a host.
    std::string CounterName() const;
    // The statistics record of LocationPath, made when missing; null without a launcher's statistics.
    std::shared_ptr<KillStat> Record() const;
    // The quest's counter, or none when the record lacks it.
    std::optional<int> Counter() const;

    // One simulated completion of the location, whatever Count.
    bool Simulate(SimulationContext& context) override;
    // A game of the location without the scene: its energy spent, its keys checked (the game fails while one
    // is missing) and used, the outcome drawn; the items won are appended to `result` when given.
    static bool SimulateCompleteHO(const std::shared_ptr<LocationModel>& location,
                                   std::vector<std::shared_ptr<InventoryModel::Item>>* result,
                                   SimulationContext& context);

    static void Describe(engine::Schema<CompleteHOCondition>& s);
};

class LocationSkillLevelCondition : public CompleteHOCondition {
public:
    int SkillLevel = 1;  // mastery stars needed

    void Check() override;
    std::string ClassName() const override { return "LocationSkillLevelCondition"; }
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    // The location's mastery points; 0 (logged once) when the path names no location.
    int GetCurSkillPoints() const;
    // The stars the points reach in the hidden-object settings; 0 without them.
    int GetCurSkillLevel() const;

    static void Describe(engine::Schema<LocationSkillLevelCondition>& s);

private:
    mutable bool missingLogged_ = false;
};

class UnlockLocationCondition : public CompleteHOCondition, public IModelLink {
public:
    std::shared_ptr<::LocationData> locationData;  // the live saved record; bound through the model link

    bool Init() override;
    std::string ClassName() const override { return "UnlockLocationCondition"; }
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override;
    std::shared_ptr<BasicQuestCondition> Clone() const override;
    std::string GetLinkPath() const override { return LocationPath; }
    void SetLinkedModel(const std::shared_ptr<DataNode>& model) override;
    // Finds every key of the location; all found, they are used and the key list stays.
    bool Simulate(SimulationContext& context) override;

    static void Describe(engine::Schema<UnlockLocationCondition>& s);
};
