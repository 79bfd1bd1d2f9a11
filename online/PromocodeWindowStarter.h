#pragma once
// The promo-code window ("Options"/"PromocodeWindow"): a plain window of its template, passed nothing.
#include "gui/windows/IWindowStarter.h"

class PromocodeWindowStarter : public SimpleWindowStarter {
public:
    PromocodeWindowStarter() : SimpleWindowStarter("Options", "PromocodeWindow") {}
};
