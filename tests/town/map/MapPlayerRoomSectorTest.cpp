// The player's house on the town map: a tap opens the room menu without a level check, with the room a quest
// pointed at while the arrow shows and without it after; the hint object shows the house.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"
#include "town/map/MapPlayerRoomSector.h"

namespace {

// Builds the player's house from a JSON template, taps it through OnUp and reads back which room
// each tap asked the menu to point at. The fixture swaps the static openRoomMenu callback for one
// that appends to opened, so a tap leaves a record instead of a menu. The old callback is put back
// in the destructor, because the static outlives the fixture whose this pointer the recorder
// holds. The controllers are created before a house is made.
class MapPlayerRoomSectorTest : public qmtest::LocationWorld {
protected:
    MapPlayerRoomSectorTest() : saved_(MapPlayerRoomSector::openRoomMenu) {
        BaseGameController::Create();
        PlayerController::Instance();
        MapController::Instance();
        MapPlayerRoomSector::openRoomMenu = [this](const std::string& hinted) { opened.push_back(hinted); };
    }
    ~MapPlayerRoomSectorTest() override { MapPlayerRoomSector::openRoomMenu = saved_; }
    MapPlayerRoomSector* MakeHouse() {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": "PlayerHouse", "components": [{"type": "BoxCollider", "size": [80, 60, 1]},
                {"type": "MapPlayerRoomSector", "SectorName": "PlayerHouse", "selectionSprite": "Selection"}],
                "children": [{"name": "Selection", "active": false, "components": [{"type": "AtlasSprite",
                "collection": "TownMap", "spriteName": "Waterfront_Selection"}]}]})",
            "test");
        auto* go = engine::Resources::Instantiate(*tpl);
        Frames(1);
        return go->GetComponent<MapPlayerRoomSector>();
    }

    std::vector<std::string> opened;

private:
    decltype(MapPlayerRoomSector::openRoomMenu) saved_;
};

TEST_F(MapPlayerRoomSectorTest, ATapOpensTheRoomMenuWithTheHintedRoomOnlyWhileTheArrowShows) {
    Location("PlayerHouse")->neededLevel = 50;  // never asked for
    auto* house = MakeHouse();
    ASSERT_EQ(MapPlayerRoomSector::Inst(), house);
    house->OnUp(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{""}) << "a plain tap: the menu without a hint";

    house->ShowSelection("Locations.PlayerHouse");
    Frames(2);
    EXPECT_TRUE(house->arrow) << "the house always gets the arrow";
    EXPECT_FALSE(house->LocationMenu());
    Frames(60);
    // About 62 frames, roughly one second, have passed since the hint, so the arrow still shows
    // and this tap carries the path.
    house->OnUp(nullptr);
    EXPECT_EQ(opened.back(), "Locations.PlayerHouse") << "tapped within 3 s";
    house->OnUp(nullptr);
    EXPECT_EQ(opened.back(), "") << "the hint is used once";

    house->ShowSelection("Locations.PlayerHouse");
    // 220 frames are about 3.7 s: the 3 s the arrow stays, plus 40 frames for it to go.
    Frames(60 * 3 + 40);
    EXPECT_FALSE(house->arrow);
    house->OnUp(nullptr);
    EXPECT_EQ(opened.back(), "") << "tapped after the arrow went";
    // Four taps give four entries; showing the hint does not open the menu by itself.
    EXPECT_EQ(opened.size(), 4u);
}

TEST_F(MapPlayerRoomSectorTest, TheHintShowsTheHouseAndDoesNothingWithoutOne) {
    // The hint is made before the house, so it has to look the house up at each click and cannot
    // keep an earlier answer.
    auto* hint = engine::GameObject::Create("HouseHint")->AddComponent<MapPlayerRoomHint>();
    EXPECT_FALSE(hint->OnClick()) << "no house on the map";
    auto* house = MakeHouse();
    EXPECT_TRUE(hint->OnClick());
    Frames(2);
    EXPECT_TRUE(house->arrow);
    EXPECT_EQ(house->curHintedLocation, MapSector::ArrowHint);
    // No frame runs after this, so Inst() must be cleared during the destruction itself, or the
    // next click would reach a destroyed house.
    engine::GameObject::DestroyImmediate(house->gameObject());
    EXPECT_EQ(MapPlayerRoomSector::Inst(), nullptr);
    EXPECT_FALSE(hint->OnClick());
}

}  // namespace
