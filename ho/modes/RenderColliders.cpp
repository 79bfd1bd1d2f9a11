/*
 * Registers the component under its name; it has no code of its own.
 */
#include "RenderColliders.h"

#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(RenderColliders, "RenderColliders");
