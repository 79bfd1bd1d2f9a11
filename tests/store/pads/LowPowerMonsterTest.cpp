// The low-energy window over the monster window: a watched video adds the monster's energy and the attack
// goes on, so the battle starts and the energy ends where it was.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/pads/LowPowerView.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCWindowView.h"

namespace {

// Plays one attack on a monster that the player cannot afford, from the click on it to the start
// of the battle. The constructor places a Monster with a registered record in the world and
// replaces the video hooks, so a video is on offer and succeeds as soon as it is asked for. The
// test then goes from the monster window to the low-energy window above it, presses the video
// button and checks the attacked record and the energy left.
class LowPowerMonsterTest : public qmtest::LocationWorld {
protected:
    LowPowerMonsterTest() {
        GameController::Instance();
        // The models and records below are read through state_, so it has to be the current state;
        // if it is not, a new one takes its place.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        PlayerController::Instance();
        kind_ = state_->GetModel<NPCModel>("NPC.Enemies.Grumbler");
        record_ = std::make_shared<NPCData::NPCState>();
        record_->NPCPath = "NPC.Enemies.Grumbler";
        record_->NPCName = "Grumbler";
        // The record that AddState returns is the one to keep, since the test compares it by
        // pointer with the attacked monster.
        record_ = NPCGenerator::Instance()->npcData()->AddState(record_);
        auto* go = engine::GameObject::Create("Grumbler");
        go->AddComponent<engine::BoxCollider>();
        monster_ = go->AddComponent<Monster>();
        monster_->Init(kind_, record_);
        StoreHooks::videoAdsAvailable = [] { return true; };
        StoreHooks::showRewardedVideo = [](const std::string&, std::function<void(bool)> done) { done(true); };
    }
    ~LowPowerMonsterTest() override {
        StoreHooks::videoAdsAvailable = savedAvailable_;
        StoreHooks::showRewardedVideo = savedVideo_;
    }

    std::shared_ptr<NPCModel> kind_;
    std::shared_ptr<NPCData::NPCState> record_;
    Monster* monster_ = nullptr;

private:
    // Member initialisers run before the constructor body, so these copies hold the hooks as they
    // were before the stubs went in.
    decltype(StoreHooks::videoAdsAvailable) savedAvailable_ = StoreHooks::videoAdsAvailable;
    decltype(StoreHooks::showRewardedVideo) savedVideo_ = StoreHooks::showRewardedVideo;
};

TEST_F(LowPowerMonsterTest, AWatchedVideoPaysTheMonstersEnergyAndStartsTheBattle) {
    monster_->OnClick(nullptr);
    Frames(200);  // past the zoom onto the monster
    auto* window = static_cast<NPCWindowView*>(static_cast<ViewController*>(monster_->window));
    ASSERT_NE(window, nullptr);
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>("Items.Weapons.Slingshot"),
                                                                1, false);
    auto& info = *PlayerController::Instance()->PlayerInfo();
    // One short of the price, so the attack is refused and the low-energy window opens instead.
    const int energy = window->neededEnergy - 1;
    ASSERT_EQ(window->neededEnergy, kind_->NeededEnergy()) << "no price modifier";
    info.SetEnergy(energy);
    EXPECT_FALSE(window->OnAttackManualButtonClick());
    Frames(30);
    LowPowerView* low = nullptr;
    for (auto* v : InstancesManager::WindowsManager()->VisibleViews())
        if (auto* w = dynamic_cast<LowPowerView*>(v)) low = w;
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->Parent.Get(), window);
    low->OnAdsButton();
    Frames(30);
    EXPECT_EQ(MapController::Instance()->attackedMonster, record_) << "the battle started";
    // With a price of 5, say, the energy goes from 4 to 9 by the video and back to 4 by the
    // attack.
    EXPECT_EQ(info.Energy(), energy);
}

}  // namespace
