#pragma once
// What the main interface asks of the pieces that other subsystems put into its template: the quest
// column, the parts of the timed column, the level locks of its buttons and the collection pads. Each
// piece is a component of its subsystem that also derives from one of these, found on its object by type.
#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace engine {
class GameObject;
}

class IQuestColumn {
public:
    virtual ~IQuestColumn() = default;
    virtual void Init() = 0;
    // Adds the pads of the quests in progress and of the completed ones, sorted.
    virtual void Show() = 0;
    virtual void ShowQuestWindows() = 0;
    // The quest names of the pads, in display order.
    virtual std::vector<std::string> QuestNames() const = 0;
    // True when the quest has a pad here and its window opened (or opens one frame later).
    virtual bool ShowQuestWindowImmediate(const std::string& questName) = 0;
    virtual bool ShowQuestWindowWaitOneFrame(const std::string& questName) = 0;
};

// The amulets, offers and event parts of the timed column.
class ITimedColumnPart {
public:
    virtual ~ITimedColumnPart() = default;
    virtual void Init() = 0;
    virtual void Show() = 0;
    // Asks the part's pads to open their windows at start; the amulets have none.
    virtual void ShowWindows() {}
};

// Hides a control until the player reaches MinLevel.
class ILevelLock {
public:
    virtual ~ILevelLock() = default;
    virtual void SetMinLevel(int level) = 0;
    virtual void Init() = 0;
};

// The pad of one collection in the main interface's collection column.
class ICollectionPad {
public:
    virtual ~ICollectionPad() = default;
    // Raised with the pad's object once a Hide has faded it out.
    engine::Event<engine::GameObject*> OnPadHidden;
    virtual void Init(const std::string& collectionName) = 0;
    // Seconds of the fade from alpha 1 to 0.
    virtual void Hide(float time) = 0;
    // The widget's object of the item's slot, the destination of a flying item; null when not there.
    virtual engine::GameObject* GetItemPlace(const std::string& itemName) = 0;
};
