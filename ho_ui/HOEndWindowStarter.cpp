#include "HOEndWindowStarter.h"

#include "HOCompleteWindowStarter.h"
#include "HOFailWindowStarter.h"
#include "ho/launch/LaunchHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    LaunchHooks::createCompleteWindow = [](const HOCompleteWindowData& data) -> ViewController* {
        return HOCompleteWindowStarter::Create(data);
    };
    LaunchHooks::createFailWindow = [](const HOFailWindowData& data) -> ViewController* {
        return HOFailWindowStarter::Create(data);
    };
    return true;
}();
}  // namespace
