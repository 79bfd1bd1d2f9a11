#include "RenderColliders.h"

#include "platform/engine/ComponentRegistry.h"

QM_COMPONENT(RenderColliders, "RenderColliders");
