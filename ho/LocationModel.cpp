#include "LocationModel.h"
