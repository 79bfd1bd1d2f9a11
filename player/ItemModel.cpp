#include "ItemModel.h"
