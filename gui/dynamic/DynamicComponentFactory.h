#pragma once
// Maps a scene component to a new empty record of its kind: texture widgets, labels, box colliders and
// button animations (subclasses count as their kind); null for anything else, which is not recorded.
#include <memory>

#include "DynamicGUIItemComponent.h"

class DynamicComponentFactory {
public:
    virtual ~DynamicComponentFactory() = default;
    virtual std::shared_ptr<DynamicGUIItemComponent> Create(engine::Component* component);
};
