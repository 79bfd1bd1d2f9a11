// A sector of the town map: a tap opens its menu beside its highlight, a hinted location starts 2 s after the
// menu opens, the whole-sector hint shows an arrow that goes 3 s after, and a low level never starts a location.
#include <gtest/gtest.h>

#include "core/timers/BaseGameController.h"
#include "gui/widgets/RadialMenu.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerController.h"
#include "player/PlayerSettingsModel.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace {

// Records the locations it is asked to start instead of starting them.
class RecordingSector : public MapSector {
public:
    std::vector<std::string> started;
    // Takes the place of the real start. A null location is recorded as text, so it shows up in a
    // comparison instead of crashing. The menu is closed when there is one; tests that call
    // locationMenu_OnClick directly have not opened any.
    void StartLocation(const std::shared_ptr<LocationModel>& location) override {
        started.push_back(location ? location->Name() : "(null)");
        if (auto* menu = LocationMenu()) menu->Close();
    }
    // Takes over MapSector's described fields, so a template can set SectorName and the rest on a
    // RecordingSector as well.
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
    // Uses one name for both the object and its SectorName, which picks the locations. The name is
    // pasted into the JSON without escaping, so it must not contain quotes or backslashes.
    RecordingSector* Make(const std::string& name) {
        const auto tpl = engine::Resources::ParseTemplate(
            R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider", "size": [100, 60, 1]},
                {"type": "RecordingSector", "SectorName": ")" +
                name + R"(", "selectionSprite": "Selection", "lockAllLevelsIcon": "Lock"}],
                "children": [{"name": "Lock", "active": false},
                {"name": "Selection", "active": false, "position": [10, 20, 0],
                "components": [{"type": "AtlasSprite", "collection": "TownMap",
                                "spriteName": "Waterfront_Selection"}]}]})",
            "test");
        auto* go = engine::Resources::Instantiate(*tpl);
        Frames(1);
        return go->GetComponent<RecordingSector>();
    }
    // True only when the menu exists, has a first ring and that ring is open. A missing menu or
    // ring gives false, so it can be asked at any moment.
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
    // That makes 43 across and 30.4 up. The sum is written out so that each part can be traced to
    // the template's position and the sprite's size.
    EXPECT_NEAR(at.x, 10 + 88 - 55, 0.01f);
    EXPECT_NEAR(at.y, 20 + 10.4f, 0.01f);
    EXPECT_EQ(at.z, LocationMenuView::Depth);
    // The query has to agree with where the menu really stands, so its x is the same 43.
    EXPECT_EQ(sector->GetLocationMenuPosition().x, 10 + 88 - 55);
    // The same handler closes an open menu. The close notice comes once, and no location starts
    // from taps on the sector itself.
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
    // 60 + 70 = 130 frames, about 2.2 s after the request, which is just past the delay. The check
    // at 60 frames falls well before it.
    Frames(70);
    EXPECT_EQ(sector->started, std::vector<std::string>{"Orchard"}) << "started without a level check";
    // Another 2.5 s is longer than the whole delay, so a start that repeated itself would be
    // counted here.
    Frames(150);
    EXPECT_EQ(sector->started.size(), 1u);
}

TEST_F(MapSectorTest, TheWholeSectorHintShowsAnArrowThatGoesThreeSecondsAfter) {
    auto* sector = Make("Waterfront");
    sector->ShowSelection(MapSector::SectorHint);
    Frames(2);
    ASSERT_TRUE(sector->arrow);
    EXPECT_FALSE(sector->LocationMenu()) << "no menu for the whole-sector hint";
    // A second reference to the same object. It turns false when the object is destroyed, so the
    // check below sees the arrow itself go and not merely the sector's field being cleared.
    engine::Ref<engine::GameObject> arrow = sector->arrow;
    Frames(60 * 3 + 40);
    EXPECT_FALSE(arrow) << "the arrow fades out and goes";
    EXPECT_EQ(sector->curHintedLocation, MapSector::NoHint);
}

TEST_F(MapSectorTest, ALocationAboveThePlayersLevelIsNotStarted) {
    qmtest::QuietLog quiet;
    auto* sector = Make("Waterfront");
    // Both clicks go through the handler that compares levels. A refused location leaves no entry,
    // so the list ends with the Greenhouse alone.
    sector->locationMenu_OnClick(Location("Orchard"));  // level 5
    sector->locationMenu_OnClick(Location("Greenhouse"));
    EXPECT_EQ(sector->started, std::vector<std::string>{"Greenhouse"});
}

TEST_F(MapSectorTest, TheLockIconShowsWhenEveryLocationNeedsAHigherLevelAndFollowsLevelUps) {
    struct Case {
        const char* label;
        std::vector<int> levels;  // Greenhouse, Orchard, Lighthouse
        bool locked;
    };
    // One reachable location is enough to hide the lock: in the second row the Orchard needs level
    // 1 while the others stay at 4 and 6.
    for (const Case& c : {Case{"all above", {4, 5, 6}, true}, Case{"one at the player's level", {4, 1, 6}, false},
                          Case{"none above", {1, 1, 1}, false}}) {
        for (std::size_t i = 0; i < 3; ++i)
            Location(std::vector<const char*>{"Greenhouse", "Orchard", "Lighthouse"}[i])->neededLevel = c.levels[i];
        // Left at its own level, the station could decide the result. With 6, 6 and 1 it agrees
        // with each row's expected answer.
        Location("AirshipStation")->neededLevel = c.levels[2];  // the sector's fourth, as high as the third
        auto* sector = Make("Waterfront");
        EXPECT_EQ(sector->lockAllLevelsIcon.Get(sector)->activeSelf(), c.locked) << c.label;
        // Each row makes its sector after setting the levels and removes it at once, so the icon
        // read belongs to that row.
        engine::GameObject::DestroyImmediate(sector->gameObject());
    }
    // All four need level 4, so the lock shows at first. Reaching exactly level 4 must then hide
    // it: an equal level is enough.
    for (const char* name : {"Greenhouse", "Orchard", "Lighthouse", "AirshipStation"}) Location(name)->neededLevel = 4;
    auto* sector = Make("Waterfront");
    ASSERT_TRUE(sector->lockAllLevelsIcon.Get(sector)->activeSelf());
    auto& info = *PlayerController::Instance()->PlayerInfo();
    const auto settings = state_->GetModel<PlayerSettingsModel>(PlayerSettingsModel::Path);
    ASSERT_TRUE(settings);
    // The amount is asked from the settings, so the test holds when the experience table changes.
    // The level is asserted next, since the lock check means nothing if the level-up did not
    // happen.
    info.SetExperience(settings->GetXPForLevel(4));
    ASSERT_EQ(info.Level(), 4);
    EXPECT_FALSE(sector->lockAllLevelsIcon.Get(sector)->activeSelf()) << "a level-up re-evaluates the lock";

    qmtest::QuietLog quiet;
    // No node matches this name, so the sector has no locations. An empty list must not pass for
    // "all of them are too high", and a tap must do nothing.
    auto* empty = Make("NoSuchSector");
    EXPECT_FALSE(empty->lockAllLevelsIcon.Get(empty)->activeSelf()) << "no locations: no lock";
    empty->OnUp(nullptr);
    Frames(30);
    EXPECT_FALSE(empty->LocationMenu());
    EXPECT_TRUE(empty->started.empty()) << "a sector without its node stays inert";
}

TEST_F(MapSectorTest, ASecondShowDuringTheZoomOnlyChangesTheHintAndHidingFirstCancelsTheStart) {
    auto* sector = Make("Waterfront");
    // While this flag is set, ShowSelection stores the hint but leaves the menu closed. The end of
    // the zoom is what opens it, so the test calls OnZoomOutInPointFinished by hand below.
    sector->zooming = true;  // a zoom towards the sector is running (the test map has no zoomer)
    sector->ShowSelection("Locations.Orchard");
    sector->ShowSelection("Locations.Lighthouse");
    sector->ShowSelection("Locations.Nowhere");  // not listed: the hint stays
    EXPECT_FALSE(sector->LocationMenu()) << "no menu before the zoom ends";
    // The index counts from zero in the sector's own list: station 0, Greenhouse 1, Orchard 2,
    // Lighthouse 3. The unknown name left it at 3 instead of setting it back to NoHint.
    EXPECT_EQ(sector->curHintedLocation, 3) << "the Lighthouse, after the station, the Greenhouse and the Orchard";
    sector->OnZoomOutInPointFinished();
    Frames(60);
    ASSERT_TRUE(MenuOpen(sector));
    EXPECT_EQ(sector->LocationMenu()->HintedLocation, 3) << "the later hint holds";
    // 190 frames in all are over 3 s, so a start left over from the Orchard's request would also
    // have arrived by now.
    Frames(130);
    EXPECT_EQ(sector->started, std::vector<std::string>{"Lighthouse"}) << "one start, of the changed hint";

    auto* other = Make("OldTown");
    other->ShowSelection("Locations.Harbour");
    Frames(60);
    ASSERT_TRUE(MenuOpen(other));
    // Hidden after about 1 s, inside the 2 s delay. The 150 frames that follow run to 210, well
    // past frame 120 where the start would have come.
    other->HideSelection();
    Frames(150);
    EXPECT_TRUE(other->started.empty()) << "hidden before the 2 s: no start";
}

}  // namespace
