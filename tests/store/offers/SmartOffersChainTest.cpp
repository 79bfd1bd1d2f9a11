// The chain of smart offers over a container of the test's own: its timers, counters and saved record on the
// container, the skip walk past exhausted offers, a restart after a long absence, purchases of the packs, and
// names that match no offer.
#include "store/offers/SmartOffersTestSupport.h"

namespace {

using namespace offertest;

// Drives the offer chain through hours of a manual clock and checks which offer is current, in
// what state, and what the saved record holds. A test sets up a small list of offers with Start,
// moves on with Pass, Restart or Buy, and reads the outcome through Current, Data, the log and the
// sent events. An offer whose life runs out takes its negative way and a bought one its positive
// way, after the delay of that way. Restart saves, reloads and boots anew, so the container and
// record have to be fetched again after it.
TEST_F(SmartOffersChain, AStartedOfferKeepsItsTimersCounterAndStartTimeOnTheContainer) {
    // A is on show from hour 0 to 2, waits in its negative delay until hour 5 and then hands over
    // to B, so Pass(2) and Pass(3) below land exactly on the two changes.
    Start({{.name = "A", .life = 2, .neg = "B", .negDelay = 3, .maxShow = 5}, {.name = "B"}});
    EXPECT_EQ(Current(), "A visible");
    const auto a = Container()->GetOffer("A");
    EXPECT_EQ(a->LifeTimeTimerName(), "SmartOffer_A");
    EXPECT_EQ(a->DelayTimerName(), "SmartOffer_A_Delay");
    EXPECT_EQ(Container()->GetLinkedTimer("SmartOffer_A"), a->LifeTimer());
    ASSERT_TRUE(Data()->StartTimes.Find("A"));
    // Exact equality can be asked for because Init is the last step of Start: no frame is stepped
    // and the clock is not advanced between the start and this read.
    EXPECT_EQ(*Data()->StartTimes.Find("A"), Timer::CurSystemTime()) << "local ms of this frame";
    EXPECT_EQ(a->NameID(), "ID_Text_Shop.ChinaSmartOffersContainer.A");
    EXPECT_EQ(SmartOffersModel::SmartOffer().CounterName(), "Shop.ChinaSmartOffersContainerNewOfferCounter");
    EXPECT_TRUE(log_.Contains("Offer started: A"));
    EXPECT_TRUE(Sent("SmartOffers:Started:A"));
    EXPECT_EQ(Text("SmartOffers:Started", "OfferName"), "A");
    EXPECT_EQ(Text("SmartOffers:Started", "CurrentLevel"),
              std::to_string(static_cast<double>(PlayerController::Instance()->PlayerInfo()->Level())));

    Pass(2);
    EXPECT_EQ(ended_, std::vector<std::string>{"A"});
    EXPECT_TRUE(Sent("SmartOffers:Finished:A"));
    EXPECT_EQ(Current(), "A delayed");
    EXPECT_EQ(Container()->GetLinkedTimer("SmartOffer_A_Delay"), a->DelayTimer());
    EXPECT_EQ(Data()->NextOffer, "B");
    // The count is kept as a dynamic datum on the container under the offer's own counter name. A
    // has a show limit, so its first showing is written there as 1.
    const auto counter = Container()->GetDynamicModelData<GenericData<int>>("Shop.ChinaSmartOffersContainerACounter");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Data, 1);
    Pass(3);
    EXPECT_EQ(Current(), "B visible");
    EXPECT_TRUE(log_.Contains("Offer started: B"));
}

// The life of A (1 hour) ran out 10 hours before the restart.
class SmartOffersAbsence : public SmartOffersChain, public ::testing::WithParamInterface<float> {};

TEST_P(SmartOffersAbsence, ARestartSubtractsTheTimeAfterTheLifeFromTheDelay) {
    const float delay = GetParam();
    Start({{.name = "A", .life = 1, .neg = "B", .negDelay = delay}, {.name = "B"}});
    // Away for 11 hours with a life of 1 leaves 10 hours to take off the delay: 24 becomes 14 and
    // A still waits, while 8 is used up and B is shown.
    Restart(11);
    if (delay > 10) {
        EXPECT_EQ(Current(), "A delayed");
        EXPECT_NEAR(DelayHours(), delay - 10, 1e-3);
        EXPECT_EQ(Data()->NextOffer, "B");
    } else {
        EXPECT_EQ(Current(), "B visible") << "the whole delay passed while away";
    }
    // Restart empties ended_ and the sent events before it boots, and Boot adds the listeners
    // before Init, so an end raised while the chain resumes would be seen here.
    EXPECT_TRUE(ended_.empty()) << "an end while away raises no event";
    EXPECT_FALSE(Sent("SmartOffers:Finished:A"));
}

INSTANTIATE_TEST_SUITE_P(Delays, SmartOffersAbsence, ::testing::Values(24.f, 8.f));

TEST_F(SmartOffersChain, TheSkipWalkPassesExhaustedOffersAndEndsOnACircle) {
    // B has different ways for a purchase and for an end, which tells the two skip directions
    // apart. E and F point at each other and are not reachable from A, so they serve the circle
    // check alone.
    Start({{.name = "A", .life = 1, .neg = "B", .negDelay = 2},
           {.name = "B", .pos = "C", .neg = "D", .maxShow = 2},
           {.name = "C"},
           {.name = "D"},
           {.name = "E", .pos = "F", .maxShow = 1},
           {.name = "F", .pos = "E", .maxShow = 1}});
    const auto b = Container()->GetOffer("B");
    struct Case {
        int counter;
        bool autoPositive;
        std::string next;
    };
    // The show limit of B is 2. At a count of 1 the walk stays on B; at 2 it passes on, to C by
    // the positive way when AutoPositiveWay is set and to D by the negative way when it is not.
    for (const Case& c : {Case{1, true, "B"}, Case{2, true, "C"}, Case{2, false, "D"}}) {
        b->SetCounter(c.counter);
        b->AutoPositiveWay = c.autoPositive;
        const auto next = Container()->FollowWay("B");
        EXPECT_EQ(next ? next->Name : "", c.next) << c.counter << " " << c.autoPositive;
    }
    Container()->RemoveDynamicModelData(b->CounterName());
    EXPECT_EQ(b->Counter(), 0) << "a counter whose datum went reads afresh";
    // B has to be at its limit again for the walk from A at the end of the test. AutoPositiveWay
    // is still false from the last case, so that walk goes to D and not to C.
    b->SetCounter(2);
    Container()->GetOffer("E")->SetCounter(1);
    Container()->GetOffer("F")->SetCounter(1);
    EXPECT_EQ(Container()->FollowWay("E"), nullptr) << "a circle of exhausted offers leads nowhere";
    EXPECT_EQ(Container()->FollowWay("Nobody"), nullptr);

    // Through the chain: B is exhausted, so A's end leads to D after A's own delay.
    Pass(1);
    EXPECT_EQ(Current(), "A delayed");
    EXPECT_EQ(Data()->NextOffer, "D");
    // The wait is the 2 hours of A, the offer that closed, even though the next offer is found by
    // way of B.
    EXPECT_NEAR(DelayHours(), 2, 1e-3);
    EXPECT_FALSE(Container()->GetDynamicModelData<GenericData<int>>(Container()->GetOffer("A")->CounterName()))
        << "an offer without a show limit never writes its counter";
}

// A's way ends the chain: an empty way, or a delay of 0.
class SmartOffersEnd : public SmartOffersChain, public ::testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(SmartOffersEnd, AWayWithoutDelayOrOfferEndsTheChainUntilTheNextStart) {
    Start({{.name = "A", .life = 1, .neg = GetParam().first, .negDelay = GetParam().second}, {.name = "B"}});
    Pass(1);
    EXPECT_EQ(Current(), "");
    // The saved names are emptied too, so the restart has no offer to resume and begins with the
    // first one, A.
    EXPECT_EQ(Data()->CurrentOffer, "");
    EXPECT_EQ(Data()->NextOffer, "");
    Restart(0.5);
    EXPECT_EQ(Current(), "A visible");
}

// The third pair has a delay but names no offer: a positive delay alone does not keep the chain
// going.
INSTANTIATE_TEST_SUITE_P(Ways, SmartOffersEnd,
                         ::testing::Values(std::pair{"", 5.f}, std::pair{"B", 0.f}, std::pair{"Nobody", 5.f}));

TEST_F(SmartOffersChain, TheStartsWalkStopsAtAnOfferThatClosedIntoItsOwnDelay) {
    Start({{.name = "A", .life = 1, .neg = "B", .negDelay = 1},
           {.name = "B", .life = 1, .neg = "C", .negDelay = 100},
           {.name = "C"}});
    Pass(1);
    ASSERT_EQ(Current(), "A delayed");
    // B was on show in an earlier run, and its life ran out while the game was closed too.
    Container()->AddDynamicModel(TimerLinkData::DataTypeName + "SmartOffer_B",
                                 engine::serial::Any(std::make_shared<TimerLinkData>("SmartOffer_B")));
    // Start times are in milliseconds, hence the factor of 1000. A start 2 hours back puts the end
    // of B's 1 hour of life one hour ago.
    Data()->StartTimes.insert_or_assign("B", Timer::CurSystemTime() - static_cast<std::int64_t>(2 * Hour * 1000));
    // After 2 more hours A's delay of 1 hour is over, and B started 4 hours ago: 1 hour of life,
    // then 3 of its 100 hours of delay, which leaves 97.
    Restart(2);
    EXPECT_EQ(Current(), "B delayed") << "the walk waits for B's delay instead of passing it by";
    EXPECT_NEAR(DelayHours(), 97, 1e-3) << "100 hours less the 3 hours after B's life";
    EXPECT_EQ(Data()->NextOffer, "C");
}

TEST_F(SmartOffersChain, OnlyThePackOfTheVisibleCurrentOfferMovesTheChain) {
    // Both packs cost the same, so the later purchase replaces the first as the dearest.
    Start({{.name = "A", .pos = "B", .posDelay = 2}, {.name = "B", .pack = Low}}, [](nlohmann::json& w) {
        for (auto& p : w["nestedData"]["Shop"]["nestedData"]["ChinaProductsShop"]["items"])
            if (p["SKU"] == "offer.low" || p["SKU"] == "offer.welcome") p["Price"] = 12.0;
    });
    Buy(Low);
    EXPECT_EQ(Current(), "A visible") << "the pack of an offer that is not current";
    EXPECT_TRUE(completed_.empty());
    // A is current and visible, so its pack completes it and starts the 2 hours of its positive
    // way. This counts as a completion and not as an end, so ended_ stays empty.
    Buy(Welcome);
    EXPECT_EQ(completed_, std::vector<std::string>{"A"});
    EXPECT_EQ(Data()->LastExpensivePurchase, "A");
    EXPECT_FLOAT_EQ(Data()->LastExpensivePurchasePrice, 12.f);
    EXPECT_EQ(Current(), "A delayed");
    EXPECT_TRUE(Sent("SmartOffers:Completed:A")) << "a delay follows";
    EXPECT_TRUE(log_.Contains("Offer completed: A"));
    EXPECT_TRUE(ended_.empty());
    Buy(Welcome);
    EXPECT_EQ(completed_.size(), 1u) << "the pack of a delayed offer";
    EXPECT_EQ(Current(), "A delayed");

    Pass(2);
    EXPECT_EQ(Current(), "B visible");
    Buy(Low);
    EXPECT_EQ(Data()->LastExpensivePurchase, "B") << "an equal price replaces";
    EXPECT_EQ(Current(), "") << "no way after B";
    EXPECT_FALSE(Sent("SmartOffers:Completed:B")) << "no delay follows";
}

TEST_F(SmartOffersChain, AnOffersPackVerifiedBeforeTheTownStartsTheChainFirst) {
    Start({{.name = "A", .pos = "B", .posDelay = 2}, {.name = "B", .pack = Low}});
    // Without Init the controllers run and the listeners are attached, but the chain has not
    // begun.
    Restart(0.5, false);
    ASSERT_FALSE(Offers()->WasStarted());
    // As a kept order's completion comes at the next start: verified, then granted.
    const auto product = ProductsManager::Current()->GetProduct("offer.welcome");
    ASSERT_TRUE(product);
    // The verification has to start the chain before the grant arrives: a pack moves the chain
    // only while its offer is current and visible, so otherwise the purchase below would complete
    // nothing.
    ProductsManager::OnPurchaseVerified.Raise(product, "CNY", "ord-1", "", "");
    EXPECT_TRUE(Offers()->WasStarted());
    Buy(Welcome);
    EXPECT_EQ(completed_, std::vector<std::string>{"A"});
    EXPECT_EQ(Current(), "A delayed");
}

TEST_F(SmartOffersChain, NamesOfNoOfferAndNegativeTimesFallBackSafely) {
    qmtest::QuietLog quiet;
    Start({{.name = "A", .life = -3, .pos = "B", .posDelay = -1, .neg = "B", .negDelay = 2}, {.name = "B"}});
    EXPECT_TRUE(log_.Contains("Smart offer A has a negative LifeTime"));
    EXPECT_TRUE(log_.Contains("Smart offer A has a negative PositiveWayDelay"));
    EXPECT_EQ(Current(), "A delayed") << "no life: it closes at once into its delay";
    EXPECT_NEAR(DelayHours(), 2, 1e-3);

    // Restart writes the record to disk and loads it back, so the name set here reaches the chain
    // as saved data.
    Data()->CurrentOffer = "Gone";
    Restart(0);
    EXPECT_TRUE(log_.Contains("The saved smart offer Gone names no offer"));
    EXPECT_EQ(Current(), "A delayed") << "the chain starts again with the first offer, which finds its delay";
    Data()->NextOffer = "Gone";
    // Two hours end A's delay. The unknown name leads back to A, which has no life and closes into
    // a new delay, so Current reads the same although the chain has moved.
    Pass(2);
    EXPECT_EQ(Current(), "A delayed") << "a next offer of no name: the first offer starts (and closes again)";
}

}  // namespace
