#pragma once
// Timed tools standing in for the boomerang and the magnet (whose real tools live in the tools' library and
// need its templates and a GUI layer): each runs for HOTimedHint::RunSeconds, the magnet holding back the win,
// so the registry's and the counters' rules are tried on their own.
#include <memory>
#include <string>

#include "ho/tools/HOHintManager.h"
#include "ho/tools/HOTimedHint.h"

namespace qmtest {

class TimedBoomerang : public HOTimedHint {
public:
    static inline const std::string Path = "Items.HOTools.Boomerang";
    using HOTimedHint::HOTimedHint;
};

class TimedMagnet : public HOTimedHint {
public:
    static inline const std::string Path = "Items.HOTools.Magnet";
    using HOTimedHint::HOTimedHint;
    bool IsLockWin() const override { return true; }
};

// While it lives, registries made afterwards hold the timed stand-ins under the two paths.
class TimedToolsInstalled {
public:
    TimedToolsInstalled()
        : boomerang_(HOHintManager::GetMaker(TimedBoomerang::Path)),
          magnet_(HOHintManager::GetMaker(TimedMagnet::Path)) {
        HOHintManager::RegisterTools<TimedBoomerang, TimedMagnet>();
    }
    ~TimedToolsInstalled() {
        HOHintManager::RegisterTool(TimedBoomerang::Path, boomerang_);
        HOHintManager::RegisterTool(TimedMagnet::Path, magnet_);
    }
    TimedToolsInstalled(const TimedToolsInstalled&) = delete;
    TimedToolsInstalled& operator=(const TimedToolsInstalled&) = delete;

private:
    HOHintManager::Maker boomerang_, magnet_;
};

}  // namespace qmtest
