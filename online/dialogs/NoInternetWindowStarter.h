#pragma once
// The no-internet message ("Common"/"NoInternetMessage"): a plain window of its template, passed nothing.
#include "gui/windows/IWindowStarter.h"

class NoInternetWindowStarter : public SimpleWindowStarter {
public:
    NoInternetWindowStarter() : SimpleWindowStarter("Common", "NoInternetMessage") {}
};
