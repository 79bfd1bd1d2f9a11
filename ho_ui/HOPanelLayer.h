#pragma once
// The model of a play's find panel: the object each slot shows. Once the panel window has been shown it
// starts the play (HOGame::Init) and lists the play's first objects. A found object's arrival is handed to
// the panel (OnEndChangeOneItem) to erase its entry; when the panel is done with it (CallChangeObject) the
// play is told, and the object that takes its place fills the slot, or the slot is emptied.
#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOGame;
class HOObject;

class HOPanelLayer {
public:
    // Slot i shows element i; an emptied slot holds null.
    std::vector<engine::Ref<HOObject>> hoPlayableObjects;
    engine::Event<> OnListChanged;
    // A listed object has arrived in its slot; without a subscriber the play is told at once.
    engine::Event<int> OnEndChangeOneItem;

    explicit HOPanelLayer(std::weak_ptr<HOGame> game) : game_(std::move(game)) {}
    ~HOPanelLayer();
    HOPanelLayer(const HOPanelLayer&) = delete;
    HOPanelLayer& operator=(const HOPanelLayer&) = delete;

    // Starts the play once and fills the list from its play order.
    void Init();
    bool Initialized() const { return initialized_; }
    const std::weak_ptr<HOGame>& Game() const { return game_; }
    // The listed objects, emptied slots left out.
    std::vector<HOObject*> Objects() const;
    // The object of a slot; null for an emptied slot or one out of range.
    HOObject* At(int slot) const;
    // The slot of the object; -1 when it is not listed.
    int IndexOf(const HOObject* object) const;
    // The panel is done with the found object: the play retires it and the slot takes the next one.
    void CallChangeObject(HOObject* found);
    void Dispose();

private:
    void OnObjectEndAction(HOObject* found);
    void OnObjectChangedObject(HOObject* found, HOObject* next);

    std::weak_ptr<HOGame> game_;
    bool initialized_ = false;
    bool subscribed_ = false;
};
