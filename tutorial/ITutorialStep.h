#pragma once
// A tutorial step as the registry sees it: the stage it belongs to, whether it runs now, and its launch.
// A step registers itself with TutorialController while its target exists and unregisters before it goes.
#include <string>

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    // The name of its stage under "Tutorials".
    virtual const std::string& Name() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Launch() = 0;
};
