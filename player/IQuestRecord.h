#pragma once
// What the event hub needs of a quest's saved runtime record. The quest model implements it above this
// layer; the hub holds its records through this interface.
#include <string>

#include "IObserver.h"

class IQuestRecord : public IObserver {
public:
    virtual const std::string& QuestName() const = 0;
    // WaitingForFirstRegistration, New or InProgress.
    virtual bool IsInProgress() const = 0;
    // Exactly Completed: met, waiting to be collected.
    virtual bool IsCompletedState() const = 0;
    // A visible definition and a state neither Unknown nor Dismissed.
    virtual bool IsVisible() = 0;
    virtual void Dismiss(bool completed) = 0;
};
