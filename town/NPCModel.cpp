#include "town/NPCModel.h"
