#pragma once
// What the quest runtime and the quest window ask of a completion condition; BasicQuestCondition is the one
// implementation every kind derives from.
#include <memory>
#include <string>

#include "player/IObserver.h"

class QuestModel;
class SimulationContext;

class IQuestCondition : public IObserver {
public:
    // Once, right after the definition is read.
    virtual void LinkWithHost(QuestModel* host) = 0;
    // Starts keeping per-quest state; once, at the quest's first registration.
    virtual void Register() = 0;
    // Re-evaluates from the current game state; whether met.
    virtual bool Init() = 0;
    // The name of the quest window's pad template that shows it; "" for no pad.
    virtual std::string GetGUIType() const = 0;
    // Already met.
    virtual bool Execute() = 0;
    // Forgets that it was met.
    virtual void Reset() = 0;
    // Its text (or, in the kinds, its paths) holds `text`, ignoring case.
    virtual bool ContainsText(const std::string& text) const = 0;
    // The quest was dismissed (completed or not).
    virtual void OnQuestCompleted(bool completed) = 0;
    // Plays what the player would do to meet it, on the live state, logging every step it cannot take into
    // the context; whether met.
    virtual bool Simulate(SimulationContext& context) = 0;
};
