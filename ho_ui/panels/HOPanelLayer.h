#pragma once
// The model between one play and its find panel: which object each slot shows, and the per-slot events that
// turn the play's found sequence into panel animations and back into the report that the panel is done with
// a found object. A tap raises OnStartChangeOneItem(slot), the end of the flight OnEndChangeOneItem(slot);
// the panel animates and calls CallChangeObject(slot), which tells the play (OnObjectChangedFromGUI); the
// play retires the object and names the next, which OnChangeOneItem(slot, next or null) hands to the panel.
// Listeners run in the order they were added; raising an event nobody listens to does nothing.
#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOGame;
class HOObject;
class HOPanelViewController;

class HOPanelLayer {
public:
    engine::Event<int, HOObject*> OnChangeOneItem;    // slot, the object it shows now (null: emptied)
    engine::Event<int> OnStartChangeOneItem;          // the slot's object started its found sequence
    engine::Event<int> OnEndChangeOneItem;            // the slot's object has arrived at the panel
    engine::Event<HOObject*> OnObjectChangedFromGUI;  // the panel is done with this found object

    HOPanelLayer() = default;
    ~HOPanelLayer();
    HOPanelLayer(const HOPanelLayer&) = delete;
    HOPanelLayer& operator=(const HOPanelLayer&) = delete;

    // Binds the play and its panel; the starter calls it.
    void Init(std::weak_ptr<HOGame> game, HOPanelViewController* controller);
    // Starts the play once (HOGame::Init), lists its first objects and relays its found sequence. The panel
    // calls it once it is on screen; later calls do nothing.
    void Init();
    void InitPlayableObjects();
    void InitEvents();
    // Raises OnChangeOneItem for slots 0 .. count - 1: the first listed objects, null for the rest.
    void SetFirstInformation(int count);
    // The object's slot; -1 when it is not listed.
    int GetIndex(const HOObject* object) const;
    // The panel has finished its animation of the slot; a slot out of range is refused with a log line.
    void CallChangeObject(int slot);
    // Drops every listener and the list; unhooks from the play.
    void Dispose();

    // Slot i shows element i; an emptied slot holds null.
    std::vector<engine::Ref<HOObject>>& HOPlayableObjects() { return hoPlayableObjects; }
    // The object of a slot; null for an emptied slot or one out of range.
    HOObject* At(int slot) const;
    // The listed objects, emptied slots left out.
    std::vector<HOObject*> Objects() const;
    std::shared_ptr<HOGame> Game() const { return hoGame.lock(); }
    HOPanelViewController* ViewController() const { return viewController.Get(); }
    bool Initialized() const { return initialized_; }

private:
    void HandleOnObjectStartAction(HOObject* object);
    void HandleOnObjectEndAction(HOObject* object);
    void HandleOnObjectChangedObject(HOObject* found, HOObject* next);
    void Unhook();

    engine::Ref<HOPanelViewController> viewController;
    std::weak_ptr<HOGame> hoGame;
    std::vector<engine::Ref<HOObject>> hoPlayableObjects;
    bool initialized_ = false;
    bool hooked_ = false;
};
