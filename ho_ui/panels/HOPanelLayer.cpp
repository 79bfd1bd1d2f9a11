/*
 * Keeps the objects a find panel shows, one per slot, and passes the play's found sequence to the
 * panel as slot numbers. The play and the panel must be bound first; the Init without arguments
 * then starts the play, fills the list and hooks the events. From there a start or end in the play
 * goes out with a slot index, the panel answers through CallChangeObject, and the play's change
 * event replaces the object in that slot. Dispose takes the hooks, listeners and list away, so the
 * layer can be bound again.
 */
#include "HOPanelLayer.h"

#include "HOPanelViewController.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "platform/base/Log.h"

HOPanelLayer::~HOPanelLayer() { Unhook(); }

void HOPanelLayer::Init(std::weak_ptr<HOGame> game, HOPanelViewController* controller) {
    // The window manager may hand a kept window the same play again: the running list stays.
    if (initialized_ && hoGame.lock() == game.lock()) return;
    // Must run before hoGame is replaced: Unhook removes the handlers from the play that hoGame
    // still names.
    Dispose();
    hoGame = std::move(game);
    viewController = controller;
}

void HOPanelLayer::Init() {
    auto game = hoGame.lock();
    if (!game || initialized_) return;
    // Set before the play starts, so that a call arriving here during game->Init() does nothing.
    initialized_ = true;
    game->Init();
    InitPlayableObjects();
    InitEvents();
}

void HOPanelLayer::InitPlayableObjects() {
    auto game = hoGame.lock();
    auto* panel = viewController.Get();
    if (!game || !panel) return;
    const int n = panel->HowMuchObjectsAreActive();
    const auto& order = game->HOVisualObjectsWithOrder;
    if (n < 1 || order.empty()) return;
    // With n = 5, three ordered objects give three slots and twelve give the first five. A null
    // entry still takes a slot, so slot i keeps matching order[i].
    for (std::size_t i = 0; i < order.size() && static_cast<int>(i) < n; ++i)
        hoPlayableObjects.emplace_back(order[i] ? order[i]->MyHOObject() : nullptr);
}

void HOPanelLayer::InitEvents() {
    auto game = hoGame.lock();
    if (!game || hooked_) return;
    hooked_ = true;
    // Weakly: the play may end before its panel window is gone.
    std::weak_ptr<HOGame> weak = game;
    OnObjectChangedFromGUI.Add([weak](HOObject* found) {
        if (auto g = weak.lock()) g->OnObjectChangedFromGUI(found);
    });
    game->OnObjectChangedObject.Add(this, &HOPanelLayer::HandleOnObjectChangedObject);
    game->OnObjectStartAction.Add(this, &HOPanelLayer::HandleOnObjectStartAction);
    game->OnObjectEndAction.Add(this, &HOPanelLayer::HandleOnObjectEndAction);
}

void HOPanelLayer::SetFirstInformation(int count) {
    // The panel's count may exceed the list. With count 6, a = 4 and three listed objects, slots 0
    // to 2 get objects, slot 3 gets null from At, and slots 4 and 5 get null directly.
    const int a = viewController ? viewController->HowMuchObjectsAreActive() : 0;
    for (int i = 0; i < count; ++i) OnChangeOneItem.Raise(i, i < a ? At(i) : nullptr);
}

HOObject* HOPanelLayer::At(int slot) const {
    return slot >= 0 && slot < static_cast<int>(hoPlayableObjects.size())
               ? hoPlayableObjects[static_cast<std::size_t>(slot)].Get()
               : nullptr;
}

std::vector<HOObject*> HOPanelLayer::Objects() const {
    std::vector<HOObject*> out;
    // Positions in the result are not slot numbers: slots {A, null, B} give {A, B}, with B at 1
    // although its slot is 2.
    for (const auto& r : hoPlayableObjects)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

int HOPanelLayer::GetIndex(const HOObject* object) const {
    // Without this check null would match the first emptied slot.
    if (!object) return -1;
    for (std::size_t i = 0; i < hoPlayableObjects.size(); ++i)
        if (hoPlayableObjects[i].Get() == object) return static_cast<int>(i);
    return -1;
}

void HOPanelLayer::HandleOnObjectStartAction(HOObject* object) { OnStartChangeOneItem.Raise(GetIndex(object)); }

void HOPanelLayer::HandleOnObjectEndAction(HOObject* object) { OnEndChangeOneItem.Raise(GetIndex(object)); }

void HOPanelLayer::CallChangeObject(int slot) {
    if (slot < 0 || slot >= static_cast<int>(hoPlayableObjects.size())) {
        engine::Debug::LogError("Find panel: no slot " + std::to_string(slot) + " to finish");
        return;
    }
    OnObjectChangedFromGUI.Raise(hoPlayableObjects[static_cast<std::size_t>(slot)].Get());
}

void HOPanelLayer::HandleOnObjectChangedObject(HOObject* found, HOObject* next) {
    const int slot = GetIndex(found);
    if (slot < 0) return;
    // Stored before the event goes out, so a listener that asks At(slot) already gets the new
    // object. A null `next` stays in the list as an empty slot, which keeps the later slot numbers
    // from shifting.
    hoPlayableObjects[static_cast<std::size_t>(slot)] = engine::Ref<HOObject>(next);
    OnChangeOneItem.Raise(slot, next);
}

void HOPanelLayer::Unhook() {
    if (!hooked_) return;
    hooked_ = false;
    if (auto game = hoGame.lock()) {
        game->OnObjectChangedObject.Remove(this, &HOPanelLayer::HandleOnObjectChangedObject);
        game->OnObjectStartAction.Remove(this, &HOPanelLayer::HandleOnObjectStartAction);
        game->OnObjectEndAction.Remove(this, &HOPanelLayer::HandleOnObjectEndAction);
    }
}

void HOPanelLayer::Dispose() {
    Unhook();
    OnChangeOneItem.Clear();
    OnStartChangeOneItem.Clear();
    OnEndChangeOneItem.Clear();
    // This also drops the relay added by InitEvents; left in place, it would go on reporting to
    // the former play after a new binding.
    OnObjectChangedFromGUI.Clear();
    hoPlayableObjects.clear();
    initialized_ = false;
}
