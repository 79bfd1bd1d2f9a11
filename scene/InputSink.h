#pragma once
// Per-object touch receiver: the input manager delivers a finger's press, drag and release here.
#include "core/SceneBehaviourEx.h"
#include "platform/base/Event.h"

class InputSink : public SceneBehaviourEx {
public:
    engine::Event<engine::GameObject*> OnDown;
    engine::Event<engine::GameObject*> OnDrag;
    // Every release of the pressed object, after the click and also when the finger ends elsewhere.
    engine::Event<engine::GameObject*> OnUpOutside;
};
