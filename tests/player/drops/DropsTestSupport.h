#pragma once
// A stepped application with a window manager, the shipped audio and drop templates, and a game state over
// the small item world in tests/fixtures/drops. Quarter-second frames make every drop timing land on a frame.
#include <memory>
#include <string>

#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/text/Randomizer.h"
#include "core/timers/BaseGameController.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/services/Analytics.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"
#include "player/drops/DropGUIItem.h"
#include "player/drops/DropHooks.h"

namespace droptest {

constexpr float kFrame = 0.25f;

class DropsWorld : public guitest::WindowsFixture {
protected:
    DropsWorld() {
        audio_ = UseShippedAudio();
        for (const char* f : {"GUI/Drop/DropTemplate.json", "GUI/Drop/DropsPanel.json",
                              "GUI/BoughtWindow/BoughtWindow.json", "Audio/drop_loot.wav", "Audio/resourses_take_1.wav",
                              "Audio/reward_entered_counter.wav", "Audio/reward_entered_inventory.wav"})
            CopyShipped(f);
        auto world = engine::files::ReadAll(qmtest::FixturePath("drops") + "/CGS/StaticWorldData.json");
        WriteFile("CGS/StaticWorldData.json", world.value_or(""));
        UseTestResources();
        engine::services::Analytics::ClearSent();
        Randomizer::InitState(7);
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        wm_ = Manager(false);
    }
    ~DropsWorld() override {
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::services::Analytics::ClearSent();
        DropHooks::destination = [](DropHooks::Destination) { return static_cast<engine::ui::UIWidget*>(nullptr); };
        engine::Debug::SetConsoleEcho(true);
    }

    // The errors a test provokes stay out of the run's output; the capture still sees them.
    static void ExpectErrors() { engine::Debug::SetConsoleEcho(false); }

    void CopyShipped(const std::string& relative) {
        auto text = engine::files::ReadAll(shipped_ + "/" + relative);
        ASSERT_TRUE(text) << relative;
        WriteFile(relative, *text);
    }

    DropController* Controller() { return DropController::Instance(); }
    PlayerController* Player() { return PlayerController::Instance(); }
    std::shared_ptr<ItemModel> Item(const std::string& path) { return state_->GetModel<ItemModel>(path); }
    int InventoryCount(const std::string& path) {
        auto e = Player()->Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }

    // Binds the drops to a scene anchor and starts showing them.
    void BindScene() {
        anchor_ = engine::GameObject::Create("DropsCenter");
        Controller()->Init(anchor_);
        Controller()->ShowDropsWithInit();
    }
    // A widget every drop flies to.
    engine::ui::UIWidget* GiveDestinations() {
        auto* go = engine::GameObject::Create("Counter");
        go->transform()->SetPosition({300, 400, 0});
        auto* w = go->AddComponent<engine::ui::UIWidget>();
        dest_ = w;
        DropHooks::destination = [this](DropHooks::Destination) { return dest_.Get(); };
        return w;
    }
    void Step(int frames = 1) { Frames(frames, kFrame); }

    std::shared_ptr<QuillmereCGS> state_;
    WindowsManager* wm_ = nullptr;
    AudioManager* audio_ = nullptr;
    engine::GameObject* anchor_ = nullptr;
    engine::Ref<engine::ui::UIWidget> dest_;
};

}  // namespace droptest
