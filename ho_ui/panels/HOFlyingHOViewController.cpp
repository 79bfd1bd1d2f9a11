#include "HOFlyingHOViewController.h"

QM_COMPONENT(HOFlyingHOViewController, "HOFlyingHOViewController");
