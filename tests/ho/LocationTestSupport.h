/*
 * Gives location tests a game state of their own and clears the global controllers, timers and
 * caches after each test, so that nothing leaks into the next one. Reload replaces the state with
 * one read from disk; models fetched before it belong to the old state and must be looked up
 * again.
 */
#pragma once
// The shipped demo world, with a save written and read back on request.
#include <memory>
#include <string>

#include "core/startup/BaseLogicController.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "ho/LocationModel.h"
#include "support/TestSupport.h"

namespace qmtest {

class LocationWorld : public AppTest {
protected:
    LocationWorld() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
    }
    ~LocationWorld() override {
        // Controllers go first and running saves are waited for, so that neither can still be
        // using the state when it is disposed.
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::Debug::SetConsoleEcho(true);
    }
    std::shared_ptr<LocationModel> Location(const std::string& name) {
        return state_->GetModel<LocationModel>(LocationModel::GroupPath + "." + name);
    }
    void Reload() {
        const std::string path = data_ / "Saves/game.sav";
        ASSERT_TRUE(state_->SaveToFile(path));
        CurrentGameState::Dispose();
        state_ = std::make_shared<QuillmereCGS>();
        ASSERT_TRUE(state_->LoadFromFile(path, false));
    }
    static std::shared_ptr<InventoryModel::Item> Candidate(const std::string& name) {
        return std::make_shared<InventoryModel::Item>(name, 1);
    }

    std::shared_ptr<QuillmereCGS> state_;
};

}  // namespace qmtest
