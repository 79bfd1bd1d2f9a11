/*
 * Registers the Gifts component under the name "Gifts".
 */
#include "social/gifts/Gifts.h"

QM_COMPONENT(Gifts, "Gifts");
