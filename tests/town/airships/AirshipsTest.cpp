// The town's airships: the flight order, one payment per flight within the reward bounds, the hidden ship
// still ending its flight on time; and the station relocked by its completed plays only.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ho/HOSettingsModel.h"
#include "ho/LocationData.h"
#include "ho/LocationTestSupport.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "scene/InputSink.h"
#include "town/airships/AirshipController.h"
#include "town/airships/AirshipDecoration.h"
#include "town/airships/AirshipStationLocker.h"
#include "town/airships/AirshipStationModel.h"
#include "town/airships/Airshiper.h"

namespace {

// The flight tests build airships from bare objects, hand them to an AirshipController and step
// time to see who flies and who pays. Ship makes the object tree, Controller lists the ships and
// subscribes to payments, and then Seconds and Tap drive the flights while `paid` collects the
// coins. Ships must exist before Controller is called, since it runs the first frame itself. The
// station tests use a second fixture on the shipped data and pass game events straight to a
// locker, then read the token it leaves among the location's needed items.
class AirshipsTest : public qmtest::LocationWorld {
protected:
    // The results are dropped; the calls only make sure that both singletons exist before a test
    // builds anything on them.
    AirshipsTest() {
        PlayerController::Instance();
        GameController::Instance();
    }
    // A ship of `time` seconds after `delay` seconds, along `points` points (a lamp decoration on it).
    Airshiper* Ship(const std::string& name, float time, float delay, int points = 3) {
        auto* obj = engine::GameObject::Create(name);
        auto* body = engine::GameObject::Create("Ship");
        body->transform()->SetParent(obj->transform());
        body->AddComponent<engine::AtlasSprite>();
        body->AddComponent<engine::BoxCollider>();
        body->AddComponent<InputSink>();
        auto* lamp = engine::GameObject::Create("Lamp");
        lamp->transform()->SetParent(body->transform());
        lamp->AddComponent<engine::AtlasSprite>();
        lamp->AddComponent<AirshipDecoration>();
        auto* path = engine::GameObject::Create("Path");
        path->transform()->SetParent(obj->transform());
        // With the default of 3 the path runs through (0, 0), (100, 10) and (200, 20). A count of
        // 1 gives a path that cannot be flown.
        for (int i = 0; i < points; ++i) {
            auto* p = engine::GameObject::Create("P" + std::to_string(i));
            p->transform()->SetParent(path->transform());
            p->transform()->SetLocalPosition({100.f * i, 10.f * i, 0});
        }
        auto* ship = obj->AddComponent<Airshiper>();
        // The paths are relative to the ship's own root object, so several ships can use the same
        // child names. They and the times are set before any frame runs.
        ship->ship.SetPath("Ship");
        ship->path.SetPath("Path");
        ship->airshipDecorations.resize(1);
        ship->airshipDecorations[0].SetPath("Ship/Lamp");
        ship->time = time;
        ship->timeDelay = delay;
        return ship;
    }
    AirshipController* Controller(std::vector<Airshiper*> ships) {
        auto* obj = engine::GameObject::Create("Airships");
        auto* controller = obj->AddComponent<AirshipController>();
        controller->Ships.resize(ships.size());
        for (std::size_t i = 0; i < ships.size(); ++i) controller->Ships[i].Set(ships[i]);
        // Subscribed before the first frame, so that no payment can be missed.
        paid_ = controller->OnPaid.Add([this](int coins) { paid.push_back(coins); });
        Frames(1);
        return controller;
    }
    // Calls the sink's handler directly, with no pointer position involved, so a tap lands on the
    // ship wherever it is on its path.
    static void Tap(Airshiper* ship) {
        ship->Ship()->GetComponent<InputSink>()->CallMethod(InputSink::InputMethod::OnMouseUpAsButtonFromIM);
    }
    static float Alpha(engine::GameObject* obj) { return obj->GetComponent<engine::AtlasSprite>()->color().a; }
    // Seconds of frames of a quarter second each, so that flight ends fall on frame edges.
    void Seconds(float s) { Frames(static_cast<int>(s * 4 + 0.5f), 0.25f); }

    std::vector<int> paid;
    engine::Connection paid_{};
};

using State = Airshiper::FlightState;

// A waits 1 s and flies 2 s, B flies 1 s at once. A therefore flies from 1 to 3, B from 3 to 4, A
// from 5 to 7 and B from 7 to 8. At 9.5 s, the time of the last check, A is on its third flight
// and four flights have ended.
TEST_F(AirshipsTest, ShipsFlyOneAtATimeInListOrderForEverSkippingOneWithoutAPath) {
    auto* a = Ship("A", 2, 1);
    auto* lost = Ship("Lost", 2, 0, 1);
    auto* b = Ship("B", 1, 0);
    Controller({a, lost, b});
    EXPECT_EQ(a->State(), State::Waiting);
    std::vector<std::string> order;
    // The lost ship is watched too, so a flight of it would show up in the order. Dropping the
    // returned connection does not end the subscription.
    for (auto* s : {a, lost, b})
        [[maybe_unused]] auto c = s->OnEndFly.Add([&order](Airshiper* e) { order.push_back(e->gameObject()->name()); });
    Seconds(1.5f);
    EXPECT_EQ(a->State(), State::Flying);
    EXPECT_EQ(b->State(), State::Idle) << "one at a time";
    Seconds(8);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_TRUE(log_.Contains("Airship Lost has no ship or fewer than two path points"));
}

TEST_F(AirshipsTest, ATapPaysOnceAndTheHiddenShipStillEndsItsFlightOnTime) {
    auto* a = Ship("A", 2, 0);
    auto* b = Ship("B", 2, 0);
    Controller({a, b});
    Seconds(0.25f);
    ASSERT_EQ(a->State(), State::Flying);
    // Both taps come within the same frame, so the ship must refuse the second one by its state
    // and not by a finished fade.
    Tap(a);
    Tap(a);
    ASSERT_EQ(paid.size(), 1u) << "one payment per flight";
    EXPECT_GE(paid[0], 1);
    EXPECT_LE(paid[0], 3);
    EXPECT_EQ(a->State(), State::Hidden);
    EXPECT_FALSE(a->Collider()->enabled());
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(Alpha(a->Ship()), 0.f) << "faded out";
    EXPECT_FLOAT_EQ(Alpha(a->Ship()->transform()->GetChild(0)->gameObject()), 0.f) << "the lamp too";
    EXPECT_EQ(b->State(), State::Idle) << "the next waits for the hidden flight's end";
    // This brings the clock to 2.25 s. A's two-second flight ended at 2 s although the ship was
    // hidden from 0.25 s on, and B has no delay.
    Seconds(1.25f);
    EXPECT_EQ(b->State(), State::Flying) << "started when the tapped one would have arrived";
    // The clock is now at 4.5 s: B flew from 2 to 4, and A has been flying again since.
    Seconds(2.25f);
    ASSERT_EQ(a->State(), State::Flying) << "its next flight";
    EXPECT_FLOAT_EQ(Alpha(a->Ship()), 1.f) << "the look restored";
    EXPECT_TRUE(a->Collider()->enabled());
    Tap(a);
    EXPECT_EQ(paid.size(), 2u) << "a new flight pays again";
}

// The ship waits until 2 s, flies until 3 s, waits until 5 s and flies again. The checks fall at
// 3.25 s and 5.25 s.
TEST_F(AirshipsTest, ASingleShipFliesAgainAfterItsDelay) {
    auto* a = Ship("A", 1, 2);
    Controller({a});
    Seconds(3.25f);
    EXPECT_EQ(a->State(), State::Waiting) << "flown once, waiting again";
    Seconds(2);
    EXPECT_EQ(a->State(), State::Flying);
}

TEST_F(AirshipsTest, EveryPaymentIsWithinTheBoundsAndEachIsPossible) {
    auto* a = Ship("A", 1000, 0);
    auto* controller = Controller({a});
    EXPECT_EQ(controller->minReward, 1) << "the player settings' bounds";
    EXPECT_EQ(controller->maxReward, 3);
    // Calling the handler directly pays without a tap or a new flight. Comparing the set of sums
    // with {1, 2, 3} proves two things at once: none lies outside the bounds, and both bounds can
    // be reached.
    for (int i = 0; i < 300; ++i) controller->OnAirshipHide(a);
    EXPECT_EQ(std::set<int>(paid.begin(), paid.end()), (std::set<int>{1, 2, 3}));
}

// Loads the station and its token table from the shipped state. Either pointer can be null when
// the resource is absent, so the test that uses them asserts on both first.
class AirshipStationTest : public qmtest::LocationWorld {
protected:
    AirshipStationTest() {
        PlayerController::Instance();
        GameController::Instance();
        station = state_->GetModel<LocationModel>(AirshipStationLocker::LocationPath);
        settings = state_->GetModel<AirshipStationModel>(AirshipStationModel::Path);
    }
    // Gives null when the location has no data or no token entry, which the tests read as "not
    // locked".
    std::shared_ptr<InventoryModel::Item> Token(const std::shared_ptr<LocationModel>& location) {
        const auto data = location->LocationData();
        return data ? data->ContainsItem(AirshipStationLocker::LockItemName, data->ItemsNeeded) : nullptr;
    }
    std::shared_ptr<LocationModel> station;
    std::shared_ptr<AirshipStationModel> settings;
};

TEST_F(AirshipStationTest, OnlyACompletedPlayOfTheStationRelocksItByItsStars) {
    ASSERT_TRUE(station) << "the shipped station";
    ASSERT_TRUE(settings) << "the shipped settings";
    const auto ho = state_->GetModel<HOSettingsModel>(HOSettingsModel::Path);
    ASSERT_TRUE(ho);
    AirshipStationLocker locker;
    const auto other = Location("Greenhouse");
    ASSERT_TRUE(other);
    // The return value tells whether the locker acted on the event, so a refusal is checked both
    // by it and by the missing token.
    EXPECT_FALSE(locker.OnNotify(engine::serial::Any(other), GameEventType::HOCompleted));
    EXPECT_FALSE(Token(other)) << "another location is untouched";
    EXPECT_FALSE(locker.OnNotify(engine::serial::Any(station), GameEventType::ItemWasFound));
    EXPECT_FALSE(Token(station)) << "another event is untouched";

    // The shipped table: one token up to one star, two at two stars.
    struct Case {
        const char* label;
        int points;
        int existing;  // the token entry's count before; -1: no entry
        int tokens;
    };
    // The size check keeps the index in range. The assertion after it stops the test if that row
    // no longer means two stars, before the cases could fail for a misleading reason.
    const int twoStars = ho->SkillLevels.size() > 2 ? ho->SkillLevels[2].Points : 0;
    ASSERT_EQ(ho->GetCurrentSkillLevel(twoStars).Stars, 2) << "the shipped mastery levels";
    // An existing entry is not added to: with two stars, a count of 0 becomes 2, but a count of 4
    // stays 4 rather than becoming 6.
    for (const Case& c : {Case{"no points", 0, -1, 1}, Case{"two stars", twoStars, -1, 2},
                          Case{"an entry of 0 gets the count", twoStars, 0, 2},
                          Case{"an entry with a count keeps it", twoStars, 4, 4}}) {
        auto data = station->LocationData();
        ASSERT_TRUE(data);
        data->ItemsNeeded.clear();
        if (c.existing >= 0)
            data->ItemsNeeded.push_back(
                std::make_shared<InventoryModel::Item>(AirshipStationLocker::LockItemName, c.existing));
        // The points must be set before the event, because the locker works out the stars while
        // handling it.
        station->HOData()->Points = c.points;
        EXPECT_TRUE(locker.OnNotify(engine::serial::Any(station), GameEventType::HOCompleted)) << c.label;
        const auto token = Token(station);
        ASSERT_TRUE(token) << c.label;
        EXPECT_EQ(token->Count, c.tokens) << c.label;
        EXPECT_EQ(data->ItemsNeeded.front(), token) << c.label << ": the first needed item";
    }
    // The locker above is a local object called by hand. This looks for the one registered with
    // the game controller, without which real events would not reach it.
    EXPECT_TRUE(std::any_of(GameController::Instance()->CustomObservers().begin(),
                            GameController::Instance()->CustomObservers().end(),
                            [](const auto& o) { return dynamic_cast<AirshipStationLocker*>(o.get()); }))
        << "the game controller hears the locker";
}

TEST_F(AirshipStationTest, AStarCountWithoutARowAsksOneToken) {
    AirshipStationModel table;
    // The doubled row for 3 stars shows that the first match wins, giving 5 and not 7. The row for
    // 0 shows that zero stars is looked up like any other count, while 1 and 9 have no row and
    // fall back to one token.
    table.starsTokensAliases = {{0, 2}, {3, 5}, {3, 7}};
    for (const auto& [stars, tokens] : std::vector<std::pair<int, int>>{{0, 2}, {3, 5}, {1, 1}, {9, 1}})
        EXPECT_EQ(table.GetAlias(stars).Tokens, tokens) << stars << " stars: the first row, else one";
}

}  // namespace
