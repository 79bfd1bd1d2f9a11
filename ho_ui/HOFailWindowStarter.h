/*
 * Opens the window of a lost play through the shared starter, which copies the given data into the
 * window and returns null on failure.
 */
#pragma once
#include "HOEndWindowStarter.h"
#include "HOFailWindowViewController.h"

// "HOFailWindow" of group "HO".
class HOFailWindowStarter : public HOEndWindowStarter<HOFailWindowViewController> {
public:
    static inline const std::string Name = "HOFailWindow";
    explicit HOFailWindowStarter(DataModel data) : HOEndWindowStarter(Name, std::move(data)) {}
    static HOFailWindowViewController* Create(DataModel data) {
        return HOEndWindowStarter::Create(std::make_shared<HOFailWindowStarter>(std::move(data)));
    }
};
