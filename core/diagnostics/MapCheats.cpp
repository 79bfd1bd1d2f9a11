/*
 * Destroys the panel's object at its start step and registers the component.
 */
#include "MapCheats.h"

#include "platform/engine/objects/ComponentRegistry.h"

void MapCheats::Start() { engine::GameObject::Destroy(gameObject()); }

QM_COMPONENT(MapCheats, "MapCheats");
