/*
 * Read returns a value-initialised struct, so all three values are 0.
 */
#include "PlayerProfileValues.h"

PlayerProfileValues PlayerProfileValues::Read() { return {}; }
