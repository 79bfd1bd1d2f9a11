/*
 * Registers the flying-objects window, which describes no fields beyond its base.
 */
#include "HOFlyingHOViewController.h"

QM_COMPONENT(HOFlyingHOViewController, "HOFlyingHOViewController");

void HOFlyingHOViewController::Describe(engine::Schema<HOFlyingHOViewController>& s) { s.Base<QMViewController>(); }
