#pragma once
// Everything of the serialisation layer: Schema and registration (Schema.h), the codec and its public
// operations (Codec.h), the written forms of the engine's math types (MathTypes.h).
#include "platform/serial/Schema.h"
