/*
 * Turns two of the player's modifiers into changes of the find panel when MakeAddition runs. One
 * puts an observer on the activator's object, and its events shade or restore panel entries
 * through the play for as long as both live. The other pixelates the panel's widgets once, so
 * widgets added to the panel later are not covered by it.
 */
#include "HOGameAmuletAddition.h"

#include "HOPixelization.h"
#include "HOVisualObjectPositionObserver.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "scene/SceneLayer.h"

void HOGameAmuletAddition::MakeAddition() {
    const auto modifiers = PlayerController::IsExists() ? PlayerController::Instance()->Modifiers() : nullptr;
    if (!modifiers) return;
    if (modifiers->HOInvisibleItemsHidingMode) ApplyInvisibleItemsHidingMode();
    if (modifiers->OracleMode) ApplyOracle();
}

HOVisualObjectPositionObserver* HOGameAmuletAddition::ApplyInvisibleItemsHidingMode() {
    auto* hoa = hoGame ? hoGame->hoGameActivator.Get() : nullptr;
    if (!hoa) return nullptr;
    auto* observer = hoa->gameObject()->AddComponent<HOVisualObjectPositionObserver>();
    observer->SetHOGame(hoGame);
    auto* layer = hoa->GetSceneLayer();
    observer->SetMainCamera(layer ? layer->GetMainCamera() : nullptr);
    // The observer lives with the scene, which may outlast the play.
    std::weak_ptr<GameAddition> weak = shared_from_this();
    // A failed lock means the addition is gone, and the event is dropped. The cast holds because
    // the pointer was taken from this very object.
    observer->CatchedObject.Add([weak](HOVisualObject* o) {
        if (auto self = weak.lock()) static_cast<HOGameAmuletAddition*>(self.get())->observer_CatchedObject(o);
    });
    observer->LostObject.Add([weak](HOVisualObject* o) {
        if (auto self = weak.lock()) static_cast<HOGameAmuletAddition*>(self.get())->observer_LostObject(o);
    });
    return observer;
}

// The panel works with the owning HOObject, so a visual without an owner changes nothing.
void HOGameAmuletAddition::observer_CatchedObject(HOVisualObject* object) {
    auto* owner = object ? object->MyHOObject() : nullptr;
    if (owner && hoGame) hoGame->ToShadowInGUI(owner);
}

void HOGameAmuletAddition::observer_LostObject(HOVisualObject* object) {
    auto* owner = object ? object->MyHOObject() : nullptr;
    if (owner && hoGame) hoGame->ToShowInGUI(owner);
}

void HOGameAmuletAddition::ApplyOracle() {
    const auto mode = UniversalController::Instance()->HOSceneAndGUIModifier();
    // A differences play gets no oracle pictures, even with the modifier on.
    if (mode && mode->Contains(SceneAndGUIModifier::SceneModifier::HODiffGame)) return;
    auto* panel = hoGame ? hoGame->FindPanel() : nullptr;
    if (!panel) return;
    for (auto* control : panel->ControlWidgets())
        if (control) HOPixelization::AddPixelization(control->gameObject());
}
