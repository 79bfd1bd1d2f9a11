#pragma once
// The model of a play's find panel: the objects it lists, in slot order. Once the panel window has been
// shown it starts the play (HOGame::Init) and lists the play's first objects; a found object's entry is
// erased, the play told, and the object that takes its place fills the freed slot.
#include <memory>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOGame;
class HOObject;

class HOPanelLayer {
public:
    std::vector<engine::Ref<HOObject>> hoPlayableObjects;
    engine::Event<> OnListChanged;

    explicit HOPanelLayer(std::weak_ptr<HOGame> game) : game_(std::move(game)) {}
    ~HOPanelLayer();
    HOPanelLayer(const HOPanelLayer&) = delete;
    HOPanelLayer& operator=(const HOPanelLayer&) = delete;

    // Starts the play once and fills the list from its play order.
    void Init();
    bool Initialized() const { return initialized_; }
    const std::weak_ptr<HOGame>& Game() const { return game_; }
    std::vector<HOObject*> Objects() const;
    // The slot of the object; -1 when it is not listed.
    int IndexOf(const HOObject* object) const;
    void Dispose();

private:
    void OnObjectEndAction(HOObject* found);
    void OnObjectChangedObject(HOObject* found, HOObject* next);

    std::weak_ptr<HOGame> game_;
    int freedSlot_ = -1;
    bool initialized_ = false;
    bool subscribed_ = false;
};
