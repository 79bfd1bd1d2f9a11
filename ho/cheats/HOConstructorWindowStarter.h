#pragma once
// The developer window "HOConstructorWindow" of group "Cheats"; it takes no models.
#include "gui/windows/IWindowStarter.h"

class HOConstructorWindowStarter : public IWindowStarter {
public:
    static inline const std::string Group = "Cheats";
    static inline const std::string Name = "HOConstructorWindow";
    std::string GetGroup() const override { return Group; }
    std::string GetName() const override { return Name; }
    void SetupModels(ViewController*) override {}
};
