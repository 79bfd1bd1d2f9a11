// The location menu: ring layout by the number of locations, the buttons' locks, icons and costs, lock timers,
// taps, closing on touches elsewhere and the menu's end.
#include <gtest/gtest.h>

#include <cmath>

#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/widgets/RadialMenu.h"
#include "ho/LocationTestSupport.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/engine/resources/Resources.h"
#include "player/PlayerController.h"
#include "scene/InputManager.h"
#include "scene/InputSink.h"
#include "town/map/LocationMenuButton.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace {

constexpr float kPi = 3.14159265f;

// Opens the menu from its real template over the test locations, so changes to the template's
// rings or angles can fail these tests too.
class LocationMenuTest : public qmtest::LocationWorld {
protected:
    // The timer controller has to exist before a test uses Pass, which calls its update by hand.
    LocationMenuTest() {
        BaseGameController::Create();
        PlayerController::Instance();
        MapController::Instance();
    }
    // Stores the locations as names with their "Locations." prefix. Late linking turns these into
    // the location models, so the list must be complete before that call.
    std::shared_ptr<SectorModel> Sector(std::vector<std::string> names) {
        auto sector = std::make_shared<SectorModel>();
        sector->SetName("OldTown");
        for (const auto& n : names) sector->Locations.push_back("Locations." + n);
        sector->Deserialized();
        state_->PerformLateLinking(sector.get());
        return sector;
    }
    // Init fills the buttons from the sector before Show plays the opening, so locks, items and
    // timers must be prepared before calling this. The default of -1 hints at no location. Thirty
    // frames let the opening finish.
    LocationMenuView* Open(std::vector<std::string> names, int hinted = -1) {
        const auto tpl = engine::Resources::LoadTemplate(MapSector::MenuTemplate);
        EXPECT_TRUE(tpl);
        auto* menu = engine::Resources::Instantiate(*tpl)->GetComponent<LocationMenuView>();
        menu->Init(Sector(std::move(names)), hinted, {0, 0, 0});
        menu->Show();
        Frames(30);
        return menu;
    }
    // The button's direction on its ring, degrees clockwise from up.
    static float Direction(LocationMenuButton* b) {
        const auto p = b->Button.Get(b)->transform()->localPosition();
        // With x before y, atan2 measures from up and turns clockwise: (1, 0) gives 90. The left
        // half comes out negative and is brought into 0 to 360, so (-1, 0) gives 270 and not -90.
        float deg = std::atan2(p.x, p.y) * 180 / kPi;
        return deg < 0 ? deg + 360 : deg;
    }
    static bool Active(engine::GameObject* go) { return go && go->activeSelf(); }
    // Seconds of game time, then one pass of the timers.
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
};

TEST_F(LocationMenuTest, TheRingsSpreadTheButtonsByTheNumberOfLocations) {
    struct Case {
        std::vector<std::string> names;
        bool secondRing;
        std::vector<float> directions;  // of the buttons in use, in order
    };
    const std::vector<std::string> five = {"Harbour", "Library", "Orchard", "Greenhouse", "Attic"};
    // Two buttons stand 60 degrees apart and three stand 52.5 apart, both centred on 90. Five are
    // split into three on the first ring and two on the second, centred on 270: 240 and 300.
    for (const Case& c : {Case{{"Harbour", "Library"}, false, {60, 120}},
                          Case{{"Harbour", "Library", "Orchard"}, false, {37.5f, 90, 142.5f}},
                          Case{five, true, {37.5f, 90, 142.5f, 240, 300}}}) {
        auto* menu = Open(c.names);
        SCOPED_TRACE(testing::Message() << c.names.size() << " locations");
        EXPECT_EQ(menu->secondMenuActive, c.secondRing);
        EXPECT_EQ(Active(menu->Ring(1)->gameObject()), c.secondRing);
        // Goes over all buttons of the template, because the unused ones have to be hidden as
        // well.
        for (int i = 0; i < LocationMenuView::MaxButtons; ++i) {
            auto* b = menu->Button(i);
            ASSERT_TRUE(b);
            const bool used = static_cast<std::size_t>(i) < c.names.size();
            EXPECT_EQ(Active(b->gameObject()), used) << "button " << i;
            if (used) {
                EXPECT_NEAR(Direction(b), c.directions[std::size_t(i)], 0.01f) << "button " << i;
            }
        }
        if (c.secondRing) {
            // Counts the ring's own controls, because a leftover hidden one would still take a
            // share of the angles.
            EXPECT_EQ(menu->Ring(1)->Controls.size(), 2u) << "the second ring holds buttons 3 and 4";
        }
        engine::GameObject::Destroy(menu->gameObject());
        Frames(1);
    }
    auto* menu = Open({"Harbour", "Library", "Orchard", "Greenhouse", "Attic", "TeaPavilion", "Lighthouse"});
    for (int i = 0; i < LocationMenuView::MaxButtons; ++i) EXPECT_TRUE(Active(menu->Button(i)->gameObject()));
    // 217.5 is 52.5 before 270. It stays as the template has it, as the angles are recalculated
    // only for fewer locations.
    EXPECT_EQ(menu->Ring(1)->startAngle, 217.5f) << "more than six keep the template's angles";
}

TEST_F(LocationMenuTest, ButtonsShowCostLevelLockKeyLockOrTheOpenPad) {
    Location("Lighthouse")
        ->LocationData()
        ->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>("Items.Keys.BrassKey", 1));
    // The order of the names is the order of the buttons: an open location, one locked by level
    // and one locked by a key.
    auto* menu = Open({"Greenhouse", "Orchard", "Lighthouse"});
    auto* open = menu->Button(0);
    auto* level = menu->Button(1);
    auto* key = menu->Button(2);
    // The expected cost is asked of the controller, so a change in balance does not break the
    // test. The minus sign belongs to the label.
    EXPECT_EQ(open->EnergyNeededText.Get(open)->text,
              "-" + std::to_string(UniversalController::GetLocationEnergyCost(Location("Greenhouse"))));
    EXPECT_EQ(open->Button.Get(open)->spriteName, LocationMenuButton::OpenPad);
    EXPECT_EQ(open->Icon.Get(open)->spriteName, "Greenhouse");
    EXPECT_FALSE(Active(open->LockPanel.Get(open)));

    // A level lock shows the panel with the level needed and hides the key lock's icon. A key lock
    // does the reverse, so the two are never shown together here.
    EXPECT_TRUE(Active(level->LockPanel.Get(level)));
    EXPECT_EQ(level->LevelText.Get(level)->text, "5");
    EXPECT_EQ(level->Icon.Get(level)->spriteName, "Orchard_locked");
    EXPECT_EQ(level->Button.Get(level)->spriteName, LocationMenuButton::ClosedPad);
    EXPECT_FALSE(Active(level->Lock.Get(level)->gameObject()));

    EXPECT_FALSE(Active(key->LockPanel.Get(key)));
    EXPECT_TRUE(Active(key->Lock.Get(key)->gameObject())) << "key items needed: the lock icon";
    EXPECT_EQ(key->Icon.Get(key)->spriteName, "Lighthouse_locked");
}

TEST_F(LocationMenuTest, ALockTimerThatEndedWhileClosedClearsTheKeysAndOneThatEndsLaterRefreshes) {
    // Both locations need the same key. One has a link whose timer no longer exists, the other a
    // timer still running.
    auto lighthouse = Location("Lighthouse");
    auto harbour = Location("Harbour");
    for (const auto& l : {lighthouse, harbour})
        l->LocationData()->ItemsNeeded = {std::make_shared<InventoryModel::Item>("Items.Keys.BrassKey", 1)};
    // The lighthouse's timer ran out while the game was closed: its link remains, the timer is gone.
    lighthouse->AddDynamicModel(TimerLinkData::DataTypeName + lighthouse->LockTimerName(),
                                engine::serial::Any(std::make_shared<TimerLinkData>(lighthouse->LockTimerName())));
    // The timer has to carry the location's own lock timer name, the same name the link data above
    // is built from.
    auto timer = std::make_shared<Timer>(harbour->LockTimerName(), 2.f);
    harbour->AddLinkedTimer(timer->Start());
    auto* menu = Open({"Lighthouse", "Harbour"});
    // Opening the menu is enough: a link without its timer counts as a lock that has ended, so the
    // needed items are cleared before the button is drawn.
    EXPECT_TRUE(lighthouse->LocationData()->ItemsNeeded.empty());
    EXPECT_FALSE(Active(menu->Button(0)->Lock.Get(menu->Button(0))->gameObject()));
    auto* button = menu->Button(1);
    EXPECT_TRUE(Active(button->Lock.Get(button)->gameObject()));
    EXPECT_EQ(button->timer, timer);
    // Three seconds pass the timer's two. Its end clears the items and redraws the open button
    // without the menu being opened again.
    Pass(3);
    EXPECT_TRUE(harbour->LocationData()->ItemsNeeded.empty());
    EXPECT_FALSE(Active(button->Lock.Get(button)->gameObject())) << "the button shows the unlocked location";
    EXPECT_EQ(button->Button.Get(button)->spriteName, LocationMenuButton::OpenPad);
}

TEST_F(LocationMenuTest, AButtonGoneBeforeItsLockTimerEndsIsNotCalled) {
    auto harbour = Location("Harbour");
    harbour->LocationData()->ItemsNeeded = {std::make_shared<InventoryModel::Item>("Items.Keys.BrassKey", 1)};
    auto timer = std::make_shared<Timer>(harbour->LockTimerName(), 2.f);
    harbour->AddLinkedTimer(timer->Start());
    // Counts the listeners first, since the timer may have some of its own. The menu adds one, for
    // the harbour's button, as the library has no timer.
    const auto before = timer->OnTimerFinished.Count();
    auto* menu = Open({"Harbour", "Library"});
    EXPECT_EQ(timer->OnTimerFinished.Count(), before + 1);
    engine::GameObject::Destroy(menu->gameObject());
    Frames(1);
    // A destroyed button has to take its listener off the timer, or the timer's end would call
    // into an object that no longer exists.
    EXPECT_EQ(timer->OnTimerFinished.Count(), before);
    Pass(3);
    // The keys are cleared by the button's listener and not by the timer, so with the button gone
    // they stay.
    EXPECT_FALSE(harbour->LocationData()->ItemsNeeded.empty()) << "nobody cleared the keys";
}

TEST_F(LocationMenuTest, TapsReachTheMenuUnlessTheLocationPlaysNothing) {
    // Set before the menu opens, because the button decides at its set-up whether it is a stub.
    Location("TeaPavilion")->MiniGameType = MiniGameType::None;
    auto* menu = Open({"Harbour", "TeaPavilion"});
    std::vector<std::string> clicked;
    menu->OnClick.Add([&](std::shared_ptr<LocationModel> l) { clicked.push_back(l->Name()); });
    auto* stub = menu->Button(1);
    EXPECT_TRUE(stub->IsStub());
    EXPECT_FALSE(Active(stub->Icon.Get(stub)->gameObject()));
    EXPECT_EQ(stub->Button.Get(stub)->spriteName, LocationMenuButton::ClosedPad);
    for (auto* b : {menu->Button(0), stub}) {
        auto* sink = b->Button.Get(b)->gameObject()->GetComponent<InputSink>();
        // The stub comes second, when clicked already holds "Harbour", so the check on the press
        // would fail if it had a sink. It has none and is skipped here.
        if (!sink) continue;
        // A click needs the press and the release on the same button. The name is reported on the
        // release.
        sink->OnMouseDownFromIM();
        EXPECT_TRUE(clicked.empty()) << "nothing on the press";
        sink->OnMouseUpAsButtonFromIM();
    }
    EXPECT_EQ(clicked, std::vector<std::string>{"Harbour"});
}

TEST_F(LocationMenuTest, ATouchOnEmptyMapClosesOneOnAButtonKeepsAndTheMenuEndsWithItsFirstRing) {
    // Makes a map object that carries the sector component for the menu's own sector, so that a
    // touch on the sector can be told from a touch on nothing.
    const auto tpl = engine::Resources::ParseTemplate(
        R"({"name": "OldTown", "components": [{"type": "MapSector", "SectorName": "OldTown"}]})", "test");
    auto* sectorObject = engine::Resources::Instantiate(*tpl);
    auto* menu = Open({"Harbour", "Library"});
    // Becomes false once the menu is destroyed, which a plain pointer could not show.
    engine::Ref<LocationMenuView> held = menu;
    int closed = 0;
    menu->MenuClosed.Add([&] { ++closed; });
    auto* pad = menu->Button(0)->Button.Get(menu->Button(0));
    InputManager::OnTouchStarted.Raise(0, {1, 1}, pad->gameObject());
    InputManager::OnTouchStarted.Raise(0, {1, 1}, sectorObject);
    // The same 30 frames that let the menu close and vanish further down, so a closing wrongly
    // begun by either touch would be seen here.
    Frames(30);
    EXPECT_TRUE(held) << "a touch on a button or on the sector keeps the menu";
    // A null object means that the touch hit nothing.
    InputManager::OnTouchStarted.Raise(0, {1, 1}, nullptr);
    Frames(30);
    // The event is raised a single time for the whole closing, although the menu consists of more
    // than one ring.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(held) << "the menu destroys itself once its first ring has closed";
}

}  // namespace
