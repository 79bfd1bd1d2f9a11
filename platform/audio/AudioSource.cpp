#include "AudioSource.h"

#include "platform/engine/ComponentRegistry.h"

namespace engine {
QM_COMPONENT(AudioSource, "AudioSource");
}
