/*
 * Registers PlainTextMesh with the component registry under its class name.
 */
#include "platform/engine/objects/PlainTextMesh.h"

#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {
QM_COMPONENT(PlainTextMesh, "PlainTextMesh");
}
