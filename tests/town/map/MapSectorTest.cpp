// A sector of the town map: a tap opens its menu beside its highlight, a hinted location starts 2 s after the
// menu opens, the whole-sector hint shows an arrow that goes 3 s after, and a low level never starts a location.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "gui/widgets/RadialMenu.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerController.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace {

// Records the locations it is asked to start instead of starting them.
class RecordingSector : public MapSector {
public:
    std::vector<std::string> started;
    void StartLocation(const std::shared_ptr<LocationModel>& location) override {
        started.push_back(location ? location->Name() : "(null)");
        if (auto* menu = LocationMenu()) menu->Close();
    }
    static void Describe(engine::Schema<RecordingSector>& s) { s.Base<MapSector>(); }
};
QM_COMPONENT(RecordingSector, "RecordingSector");

class MapSectorTest : public qmtest::LocationWorld {
protected:
    MapSectorTest() {
        BaseGameController::Create();
        PlayerController::Instance();
        MapController::Instance();
    }
    RecordingSector* Make(const std::string& name) {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider", "size": [100, 60, 1]},
                {"type": "RecordingSector", "SectorName": ")" +
                name + R"(", "selectionSprite": "Selection"}],
                "children": [{"name": "Selection", "active": false, "position": [10, 20, 0],
                "components": [{"type": "AtlasSprite", "collection": "TownMap",
                                "spriteName": "Waterfront_Selection"}]}]})",
            "test");
        auto* go = engine::Resources::Instantiate(*tpl);
        Frames(1);
        return go->GetComponent<RecordingSector>();
    }
    static bool MenuOpen(MapSector* s) {
        auto* menu = s->LocationMenu();
        return menu && menu->Ring(0) && menu->Ring(0)->IsOpen();
    }
};

TEST_F(MapSectorTest, ATapOpensTheMenuBesideTheHighlightAndASecondTapClosesIt) {
    auto* sector = Make("Waterfront");
    int opened = 0, closed = 0;
    sector->OnOpenMenu.Add([&] { ++opened; });
    sector->OnCloseMenu.Add([&] { ++closed; });
    sector->OnUp(nullptr);
    Frames(30);
    ASSERT_TRUE(MenuOpen(sector));
    EXPECT_EQ(opened, 1);
    // The highlight is 176 x 104 at (10, 20): right by 88 - 55, up by 10.4.
    const auto at = sector->LocationMenu()->transform()->position();
    EXPECT_NEAR(at.x, 10 + 88 - 55, 0.01f);
    EXPECT_NEAR(at.y, 20 + 10.4f, 0.01f);
    EXPECT_EQ(at.z, LocationMenuView::Depth);
    EXPECT_EQ(sector->GetLocationMenuPosition().x, 10 + 88 - 55);
    sector->OnUp(nullptr);
    Frames(30);
    EXPECT_FALSE(sector->LocationMenu());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(sector->started.empty());
}

TEST_F(MapSectorTest, AHintedLocationStartsTwoSecondsAfterTheMenuOpens) {
    auto* sector = Make("Waterfront");
    sector->ShowSelection("Locations.Orchard");
    Frames(60);
    ASSERT_TRUE(MenuOpen(sector));
    EXPECT_TRUE(sector->started.empty()) << "not before 2 s";
    Frames(70);
    EXPECT_EQ(sector->started, std::vector<std::string>{"Orchard"}) << "started without a level check";
    Frames(150);
    EXPECT_EQ(sector->started.size(), 1u);
}

TEST_F(MapSectorTest, TheWholeSectorHintShowsAnArrowThatGoesThreeSecondsAfter) {
    auto* sector = Make("Waterfront");
    sector->ShowSelection(MapSector::SectorHint);
    Frames(2);
    ASSERT_TRUE(sector->arrow);
    EXPECT_FALSE(sector->LocationMenu()) << "no menu for the whole-sector hint";
    engine::Ref<engine::GameObject> arrow = sector->arrow;
    Frames(60 * 3 + 40);
    EXPECT_FALSE(arrow) << "the arrow fades out and goes";
    EXPECT_EQ(sector->curHintedLocation, MapSector::NoHint);
}

TEST_F(MapSectorTest, ALocationAboveThePlayersLevelIsNotStarted) {
    qmtest::QuietLog quiet;
    auto* sector = Make("Waterfront");
    sector->locationMenu_OnClick(Location("Orchard"));  // level 5
    sector->locationMenu_OnClick(Location("Greenhouse"));
    EXPECT_EQ(sector->started, std::vector<std::string>{"Greenhouse"});
}

}  // namespace
