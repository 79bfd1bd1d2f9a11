#pragma once
// The base of quest completion conditions: each watches game events and says from OnNotify whether it is
// now met. Kinds derive from it, override Execute, Init, OnNotify and GetGUIType, and copy their own data
// fields in Clone.
#include <memory>
#include <string>

#include "IQuestCondition.h"

class QuestModel;

class BasicQuestCondition : public IQuestCondition {
public:
    QuestModel* host = nullptr;  // the definition holding it; never read from or written to the data
    bool Completed = false;      // runtime only: a condition always starts unmet
    std::string TextID;          // localisation id of its line in the quest window
    // Initial value of the record's flag that the completion was shown.
    bool CompleteWasShown = false;

    QuestModel* Host() const { return host; }

    void LinkWithHost(QuestModel* quest) override { host = quest; }
    void Register() override {}
    bool Init() override { return Execute(); }
    std::string GetGUIType() const override { return {}; }
    bool Execute() override { return Completed; }
    // A copy of the kind with its data fields, host, Completed and TextID; null for the base.
    virtual std::shared_ptr<BasicQuestCondition> Clone() const { return nullptr; }
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override { return false; }
    // Copies host, Completed and TextID into `clone` (not CompleteWasShown); returns it.
    virtual std::shared_ptr<BasicQuestCondition> InitClone(std::shared_ptr<BasicQuestCondition> clone) const;
    // Authoring: TextID := the text id of `path` + "_" + the class name + "_" + index, added as a new text.
    virtual void CreateLocalization(const std::string& path, int index);
    virtual void RemoveLocalization();
    virtual void OnQuestNameChanged(const std::string& oldPath, const std::string& newPath, int index);
    void Reset() override { Completed = false; }
    bool ContainsText(const std::string& text) const override;
    void OnQuestCompleted(bool completed) override {}
    // The kinds without an action of their own: as it stands.
    bool Simulate(SimulationContext&) override { return Execute(); }

    // The kind's class name, as the quest data tags it ("FindItemCondition").
    virtual std::string ClassName() const { return "BasicQuestCondition"; }
    // The id CreateLocalization gives for `path` and `index`.
    std::string LocalizationID(const std::string& path, int index) const;

    static void Describe(engine::Schema<BasicQuestCondition>& s);

protected:
    // `text` in the localised string of `id`, both lower-cased; false for an empty id.
    static bool TextOfIdContains(const std::string& id, const std::string& text);
};
