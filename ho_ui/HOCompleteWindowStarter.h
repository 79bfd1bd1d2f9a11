/*
 * Ties the shared end-window starter to the window of a won play: the constructor fixes the
 * window's name, and Create wraps the moved data in a starter.
 */
#pragma once
#include "HOCompleteWindowViewController.h"
#include "HOEndWindowStarter.h"

// "HOCompleteWindow" of group "HO".
class HOCompleteWindowStarter : public HOEndWindowStarter<HOCompleteWindowViewController> {
public:
    static inline const std::string Name = "HOCompleteWindow";
    explicit HOCompleteWindowStarter(DataModel data) : HOEndWindowStarter(Name, std::move(data)) {}
    static HOCompleteWindowViewController* Create(DataModel data) {
        return HOEndWindowStarter::Create(std::make_shared<HOCompleteWindowStarter>(std::move(data)));
    }
};
