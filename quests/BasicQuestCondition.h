#pragma once
// The base of quest completion conditions: each watches game events and says from OnNotify whether it is
// now met. Kinds derive from it and override Execute (already met), Init and OnNotify.
#include "player/IObserver.h"

class QuestModel;

class BasicQuestCondition : public IObserver {
public:
    // The completion of the condition was shown to the player.
    bool CompleteWasShown = false;

    virtual void LinkWithHost(QuestModel* host) {}
    // Starts listening; once, at the quest's first registration.
    virtual void Register() {}
    // Re-evaluates; whether already met.
    virtual bool Init() { return Execute(); }
    // Already met.
    virtual bool Execute() { return false; }
    bool OnNotify(const engine::serial::Any& source, GameEventType etype) override { return false; }
    // The quest was dismissed (completed or not).
    virtual void OnQuestCompleted(bool completed) {}

    static void Describe(engine::Schema<BasicQuestCondition>& s) {
        s.Field("CompleteWasShown", &BasicQuestCondition::CompleteWasShown);
    }
};

QM_SERIALIZABLE(BasicQuestCondition, "BasicQuestCondition, Quillmere");
