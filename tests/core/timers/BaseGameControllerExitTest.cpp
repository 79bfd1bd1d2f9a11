#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/startup/InstancesManager.h"
#include "core/timers/BaseGameController.h"

namespace {

// The registry still held at exit is destroyed among the statics, and the update event may be gone by then:
// the event is destroyed first here, then the registry the way the exit destroys it (no Dispose). _Exit keeps
// the two statics from being destroyed a second time.
void DestroyTheRegistryAfterTheUpdateEvent() {
    BaseGameController::Create();
    std::destroy_at(&InstancesManager::OnUpdate);
    std::destroy_at(BaseGameController::Instance());
    std::_Exit(0);
}

TEST(BaseGameControllerExit, TheRegistryHeldAtExitLeavesAnUpdateEventDestroyedBeforeItAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DestroyTheRegistryAfterTheUpdateEvent(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
