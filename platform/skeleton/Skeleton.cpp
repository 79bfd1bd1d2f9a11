#include "Skeleton.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {
QM_COMPONENT(SkeletonRenderer, "SkeletonRenderer");
}
