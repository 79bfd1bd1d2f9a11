/*
 * Registers PlainTextMesh as a component under its own name.
 */
#include "PlainTextMesh.h"

#include "ComponentRegistry.h"

namespace engine {
QM_COMPONENT(PlainTextMesh, "PlainTextMesh");
}
