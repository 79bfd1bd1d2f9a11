#pragma once
// A game state over the small item world in tests/fixtures/player, with the event hub and the analytics
// record reset around each test.
#include <memory>
#include <string>

#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "platform/base/Paths.h"
#include "platform/services/Analytics.h"
#include "player/GameController.h"
#include "player/InventoryModel.h"
#include "support/TestSupport.h"

namespace qmtest {

class PlayerWorld : public AppTest {
protected:
    explicit PlayerWorld(const std::string& fixture = "player") : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(FixturePath(fixture));
        engine::services::Analytics::ClearSent();
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
    }
    ~PlayerWorld() override {
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::services::Analytics::ClearSent();
        engine::Paths::SetResourcesPath(previousResources_);
        engine::Debug::SetConsoleEcho(true);
    }

    // The errors a test provokes stay out of the run's output; the capture still sees them.
    static void ExpectErrors() { engine::Debug::SetConsoleEcho(false); }

    template <class T = DataNode>
    std::shared_ptr<T> Model(const std::string& path) {
        return state_->GetModel<T>(path);
    }
    std::shared_ptr<ItemModel> Item(const std::string& path) { return Model<ItemModel>(path); }
    std::shared_ptr<InventoryModel> Inventory() { return Model<InventoryModel>(InventoryModel::Path); }

    // Saves, then loads the save into a fresh game state.
    void Reload() {
        const std::string path = data_ / "Saves/game.sav";
        ASSERT_TRUE(state_->SaveToFile(path));
        ASSERT_TRUE(LoadSave(path));
    }
    // Drops the controllers and the game state, then loads the file into a fresh one.
    bool LoadSave(const std::string& path) {
        CurrentGameState::WaitForAsyncSaves();
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        state_ = std::make_shared<QuillmereCGS>();
        return state_->LoadFromFile(path, false);
    }

    std::shared_ptr<QuillmereCGS> state_;

private:
    std::string previousResources_;
};

}  // namespace qmtest
