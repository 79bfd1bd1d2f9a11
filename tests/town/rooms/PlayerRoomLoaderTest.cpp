// Entering a room through the scene manager: the room scene asks for the current room's own content, which the
// house's shipped bundle holds for each room; the HUD's exit and the coupons explanation's find lead to the map; a
// content that cannot be loaded is reported and leads back to the map without the energy a location start would give
// back.
#include <gtest/gtest.h>

#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/Settings.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/PlayerRoomSlot.h"
#include "town/rooms/hud/PlayerRoomResourcesView.h"
#include "town/rooms/hud/PlayerRoomView.h"
#include "town/rooms/scene/PlayerRoom.h"

namespace room_loader_test {

class PlayerRoomLoaderTest : public qmtest::LaunchWorld {
protected:
    PlayerRoomLoaderTest() {
        store_ = std::make_shared<qmtest::ManualAssetStore>();
        engine::Addressables::SetStore(store_);
        AssetBundlesManager::ResetForTests();
        InstancesManager::Container()->settings = std::make_shared<qmtest::CoverSettings>();
        levels_ = InstancesManager::LevelsManager();
        engine::GameObject::DontDestroyOnLoad(levels_->gameObject());
        levels_->SetCurLevel(levels_->GetLevel("Map"));
    }
    ~PlayerRoomLoaderTest() override {
        LevelsManager::ResetForTests();
        AssetBundlesManager::ResetForTests();
        engine::Addressables::SetStore(nullptr);
    }
    std::string Scene() { return app().activeScene() ? app().activeScene()->name() : std::string(); }
    template <typename P>
    int FramesUntil(P done, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    // Launches the room and waits for the loader's request; the asset asked for.
    std::string Enter(const std::string& roomPath) {
        auto* rooms = PlayerRoomController::Instance();
        store_->ops.clear();
        EXPECT_TRUE(rooms->LaunchRoom(rooms->GetRoom(roomPath))) << roomPath;
        EXPECT_GE(FramesUntil([&] { return !store_->ops.empty(); }), 0) << roomPath;
        return store_->ops.empty() ? std::string() : store_->ops[0]->DebugName();
    }

    std::shared_ptr<qmtest::ManualAssetStore> store_;
    LevelsManager* levels_ = nullptr;
};

TEST_F(PlayerRoomLoaderTest, EachRoomLoadsItsOwnContentAndTheExitAndTheCouponsFindLeadToTheMap) {
    engine::BundleAssetStore shipped(engine::Paths::ResourcesPath() + "/Bundles");
    // One room is left by the exit button, the other by the coupons explanation's find action.
    for (const auto& [name, byFind] : {std::pair{"Bedroom", false}, {"LivingRoom", true}}) {
        const std::string path = std::string("PlayerRooms.") + name;
        ASSERT_EQ(Enter(path), std::string(name) + "_scene");
        engine::AssetLoadError error;
        const auto text = shipped.Read(std::string(name) + "_scene", error);
        ASSERT_TRUE(text) << name << ": " << error.message;
        store_->ops[0]->Succeed(engine::Resources::ParseTemplate(*text, name), "");
        ASSERT_GE(FramesUntil([] { return !LevelsManager::IsLoading(); }), 0) << name;
        Frames(2);
        auto* room = PlayerRoom::PlayerRoom::Inst();
        ASSERT_TRUE(room) << name;
        EXPECT_EQ(room->Path, path) << name << ": its own content, not another room's";
        ASSERT_TRUE(room->View()) << name;
        for (const auto& slot : room->Slots()) EXPECT_TRUE(slot->Model()) << name << ": every slot is bound";
        EXPECT_FALSE(log_.Contains("is not found in scene")) << name;
        if (byFind) {
            room->View()->ShowResourcesPanel();
            Frames(40);
            auto* panel =
                dynamic_cast<PlayerRoom::PlayerRoomResourcesView*>(room->View()->playerRoomResourcesView.Get());
            ASSERT_TRUE(panel);
            panel->FindItem(
                std::make_shared<InventoryModel::Item>(PlayerRoom::PlayerRoomResourcesView::CouponsItem, 1));
        } else {
            room->View()->Exit();
        }
        ASSERT_GE(FramesUntil([&] { return !LevelsManager::IsLoading() && Scene() == "Map"; }), 0) << name;
        EXPECT_FALSE(PlayerRoom::PlayerRoom::Inst()) << name;
    }
}

TEST_F(PlayerRoomLoaderTest, AContentThatCannotBeLoadedIsReportedAndLeadsBackWithoutEnergy) {
    Mount("Harbour", 0);  // a location mounted earlier must not pay back its start
    auto profile = PlayerController::Instance()->PlayerInfo();
    const int energy = profile->Energy();
    ASSERT_EQ(Enter("PlayerRooms.LivingRoom"), "LivingRoom_scene");
    store_->ops[0]->Fail(engine::AssetLoadError{"missing"});
    EXPECT_TRUE(log_.Contains("\"LivingRoom_scene\" cannot be loaded: missing"));
    ASSERT_GE(FramesUntil([] { return !LevelsManager::IsLoading(); }), 0);
    int boxes = 0;
    for (auto* box : InstancesManager::WindowsManager()->GetAllWindows())
        if (dynamic_cast<MessageBoxViewController*>(box)) {
            ++boxes;
            box->Close();
        }
    EXPECT_EQ(boxes, 1) << "the player is told";
    ASSERT_GE(FramesUntil([&] { return !LevelsManager::IsLoading() && Scene() == "Map"; }), 0);
    Frames(30);
    EXPECT_EQ(profile->Energy(), energy);
}

}  // namespace room_loader_test
