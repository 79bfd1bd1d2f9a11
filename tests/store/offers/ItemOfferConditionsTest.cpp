// The pre-scene offers' conditions over the shipped world: each condition against the player's balances and
// the mounted location's modes, the list read by class names with its faults failing one condition only, and
// the offers that make it to the strip.
#include <gtest/gtest.h>

#include "core/timers/Timer.h"
#include "ho/SceneAndGUIModifier.h"
#include "ho/launch/UniversalController.h"
#include "player/PlayerController.h"
#include "quests/QuestTestSupport.h"
#include "store/offers/ItemOfferSettingsModel.h"

namespace {

using Scene = SceneAndGUIModifier::SceneModifier;
using Gui = SceneAndGUIModifier::GUIModifier;
using Offer = ItemOfferSettingsModel::ItemOffer;

// Puts a hand-made offer list into the shipped world before it loads and mounts a hidden-object
// scene, so a test need only set balances or mount something else. The conditions read the player
// and the launcher through their singletons, which is why the helpers write there instead of
// passing values in.
class ItemOfferConditionsTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        // The order of the seven entries matters: tests pick offers by index (1 for the unknown
        // class, 2 for the bad comparison, 6 for the amulet with two conditions), and one expected
        // log line names ItemOffers[4]. Put new entries at the end and raise the expected size.
        PatchWorld([](nlohmann::json& world) {
            // The assignment replaces the whole settings node, so none of the shipped offers can
            // slip into the expected lists.
            world["nestedData"]["Settings"]["nestedData"]["ItemOfferSettingsModel"] = nlohmann::json::parse(R"({
                "$type": "ItemOfferSettingsModel, Quillmere", "name": "ItemOfferSettingsModel", "nestedData": {},
                "ItemOffers": [
                    {"ItemPath": "Items.Amulets.TwinMirror",
                     "Conditions": [{"$type": "HOModeCondition, Quillmere", "hoGameMode": 0}]},
                    {"ItemPath": "Items.Amulets.GoldenCoin",
                     "Conditions": [{"$type": "NoSuchCondition, Quillmere", "x": 1}]},
                    {"ItemPath": "Items.Amulets.Silhouette",
                     "Conditions": [{"$type": "MoneyCondition, Quillmere", "comparison": 7, "value": 1}]},
                    {"ItemPath": "Items.Amulets.Bargain", "Conditions": []},
                    {"ItemPath": "Items.Nowhere.Nothing",
                     "Conditions": [{"$type": "LevelCondition, Quillmere", "minLevel": 0}]},
                    {"ItemPath": "Items.Keys.SpareKey",
                     "Conditions": [{"$type": "LevelCondition, Quillmere", "minLevel": 0}]},
                    {"ItemPath": "Items.Amulets.Patron",
                     "Conditions": [{"$type": "LevelCondition, Quillmere", "minLevel": 0},
                                    {"$type": "EnergyCondition, Quillmere"}]}
                ]})");
        });
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        settings_ = state_->GetModel<ItemOfferSettingsModel>(ItemOfferSettingsModel::Path);
        // A default mount: tests that call Cost() or Shown() without mounting anything themselves
        // rely on this location and game type.
        Mount("Locations.Harbour", GameType::HO, SceneAndGUIModifier(Gui::TextMode));
    }

    // Writes the launcher's location, game type and modes directly, without opening a window. The
    // modes are copied into a new shared object, so a later change to the launcher's modes cannot
    // reach the caller's constant or another table row.
    void Mount(const std::string& location, GameType type, const SceneAndGUIModifier& modes) {
        auto* uc = UniversalController::Instance();
        uc->SetCurrentLocationModel(state_->GetModel<LocationModel>(location));
        uc->GameType = type;
        uc->SetHOSceneAndGUIModifier(std::make_shared<SceneAndGUIModifier>(modes));
    }
    PlayerInfoModel* Player() { return PlayerController::Instance()->PlayerInfo().get(); }
    // Reads the cost of whatever is mounted now, so it is only meaningful after Mount().
    int Cost() {
        return UniversalController::GetLocationEnergyCost(UniversalController::Instance()->CurrentLocationModel());
    }
    // Wraps a single condition in an offer, so that the same condition can be asked directly and
    // through CheckConditions().
    static Offer With(std::shared_ptr<ItemOfferCondition> c) {
        Offer o;
        o.ItemPath = "Items.Amulets.TwinMirror";
        o.Conditions.push_back(std::move(c));
        return o;
    }
    // C has to be named by the caller, since it cannot be deduced from a lambda. The setter is
    // optional and tested before the call, because calling an empty std::function throws.
    template <class C>
    static std::shared_ptr<C> Make(std::function<void(C&)> set = {}) {
        auto c = std::make_shared<C>();
        if (set) set(*c);
        return c;
    }
    // Keeps the order in which OffersToShow() gives the offers, so comparisons with it check the
    // order as well as the choice.
    std::vector<std::string> Shown() {
        std::vector<std::string> paths;
        for (const auto& [offer, item] : settings_->OffersToShow()) paths.push_back(offer->ItemPath);
        return paths;
    }

    // Looked up once in SetUp. One test asserts that it is not null; the others use it directly.
    std::shared_ptr<ItemOfferSettingsModel> settings_;
};

}  // namespace

TEST_F(ItemOfferConditionsTest, EachConditionAgainstThePlayerAndTheMountedPlay) {
    using Mode = HOModeCondition::HOGameMode;
    using Cmp = MoneyCondition::ComparisonEnum;
    using Money = MoneyCondition::MoneyConditionEnum;
    auto mode = [](Mode m) { return Make<HOModeCondition>([m](HOModeCondition& c) { c.hoGameMode = m; }); };
    auto money = [](Cmp cmp, Money kind, int v) {
        return Make<MoneyCondition>([=](MoneyCondition& c) {
            c.comparison = cmp;
            c.moneyCondition = kind;
            c.value = v;
        });
    };
    auto scene = [](bool with) { return Make<SceneAnomaliesCondition>([with](auto& c) { c.withAnomalies = with; }); };
    auto text = [](bool with) { return Make<TextAnomaliesCondition>([with](auto& c) { c.withAnomalies = with; }); };
    // One row is a mounted play, a condition and the expected answer. The condition is held by a
    // shared pointer because the loop uses the same object twice, alone and inside an offer.
    struct Case {
        const char* label;
        GameType type;
        SceneAndGUIModifier modes;
        std::shared_ptr<ItemOfferCondition> condition;
        bool holds;
    };
    const SceneAndGUIModifier textMode(Gui::TextMode), pictureMode(Gui::PictureMode);
    // A scene modifier comes from the constructor and the list's mode is added below, so diff and
    // night each carry two modifiers, while mixed has only its list mode.
    SceneAndGUIModifier diff(Scene::HODiffGame), night(Scene::HONightGame), mixed(Gui::TextMixMode);
    diff.Add(Gui::PictureMode);
    night.Add(Gui::TextMode);
    // Three rules show only when rows are compared. A difference scene does not count as a scene
    // anomaly, but a night scene does. A mini-game fails both All and the anomaly condition, even
    // with the night modes mounted. Both money comparisons include the limit: with 100 coins, at
    // most 100 and at least 100 hold, while at most 99 fails.
    const std::vector<Case> cases{
        {"All before a hidden-object scene", GameType::HO, textMode, mode(Mode::All), true},
        {"All before a mini-game", GameType::MiniGame, textMode, mode(Mode::All), false},
        {"Text in text mode", GameType::HO, textMode, mode(Mode::Text), true},
        {"Text in picture mode", GameType::HO, pictureMode, mode(Mode::Text), false},
        {"Picture in picture mode", GameType::HO, pictureMode, mode(Mode::Picture), true},
        {"Diff in a difference scene", GameType::HO, diff, mode(Mode::Diff), true},
        {"Diff in a plain scene", GameType::HO, textMode, mode(Mode::Diff), false},
        {"no scene anomalies, plain scene", GameType::HO, textMode, scene(false), true},
        {"no scene anomalies, difference scene", GameType::HO, diff, scene(false), true},
        {"no scene anomalies, night scene", GameType::HO, night, scene(false), false},
        {"scene anomalies, night scene", GameType::HO, night, scene(true), true},
        {"scene anomalies before a mini-game", GameType::MiniGame, night, scene(true), false},
        {"text anomalies, mixed list", GameType::HO, mixed, text(true), true},
        {"no text anomalies, mixed list", GameType::HO, mixed, text(false), false},
        {"no text anomalies, plain list", GameType::HO, textMode, text(false), true},
        {"coins at most 100, at 100", GameType::HO, textMode, money(Cmp::LessOrEqual, Money::Coins, 100), true},
        {"coins at most 99, at 100", GameType::HO, textMode, money(Cmp::LessOrEqual, Money::Coins, 99), false},
        {"coins at least 100, at 100", GameType::HO, textMode, money(Cmp::MoreOrEqual, Money::Coins, 100), true},
        {"crystals at least 8, at 7", GameType::HO, textMode, money(Cmp::MoreOrEqual, Money::Crystals, 8), false},
        {"crystals at most 7, at 7", GameType::HO, textMode, money(Cmp::LessOrEqual, Money::Crystals, 7), true},
        {"level 1 at level 1", GameType::HO, textMode, Make<LevelCondition>([](auto& c) { c.minLevel = 1; }), true},
        {"level 2 at level 1", GameType::HO, textMode, Make<LevelCondition>([](auto& c) { c.minLevel = 2; }), false},
    };
    // The money and level rows are written for exactly these balances: 100 coins, 7 crystals and
    // no experience.
    Player()->SetCoins(100);
    Player()->SetCrystals(7);
    Player()->SetExperience(0);
    // Asserted rather than assumed: if zero experience gave another level, the two level rows
    // would fail for a misleading reason.
    ASSERT_EQ(Player()->Level(), 1);
    for (const Case& c : cases) {
        // Mounted anew for each row, because the conditions were all built before the loop and
        // must take the play from the launcher at the moment of the check.
        Mount("Locations.Harbour", c.type, c.modes);
        EXPECT_EQ(c.condition->Check(), c.holds) << c.label;
        // An offer with one condition must answer just as that condition does.
        EXPECT_EQ(With(c.condition).CheckConditions(), c.holds) << c.label;
    }
}

TEST_F(ItemOfferConditionsTest, EnergyHoldsBelowCoefTimesTheScenesCostOnly) {
    const int cost = Cost();
    // With a cost of zero the rows would fall apart: 2 * cost - 1 would ask for an energy of -1
    // and there would be no room below the limit.
    ASSERT_GT(cost, 0);
    struct Case {
        float coef;
        int energy;
        bool holds;
    };
    // The comparison is strict. For a cost of 10 and a coef of 2 the limit is 20: energy 19 holds,
    // 20 and 21 do not. A coef of 0 gives a limit of 0, so even an empty energy bar is not below
    // it.
    for (const Case& c : {Case{2, 2 * cost - 1, true}, Case{2, 2 * cost, false}, Case{2, 2 * cost + 1, false},
                          Case{1, cost - 1, true}, Case{1, cost, false}, Case{0, 0, false}}) {
        Player()->SetEnergy(c.energy);
        EnergyCondition e;
        e.coef = c.coef;
        EXPECT_EQ(e.Check(), c.holds) << "coef " << c.coef << ", energy " << c.energy << ", cost " << cost;
    }
}

TEST_F(ItemOfferConditionsTest, AnOfferHoldsWhenItHasConditionsAndAllHoldStoppingAtTheFirstThatFails) {
    // A condition that counts its checks.
    struct Counting : ItemOfferCondition {
        bool answer;
        // Points at the test's own counter, because the offer sees the condition only through its
        // base class. The counter must outlive the offers that hold it.
        int* checks;
        Counting(bool a, int* n) : answer(a), checks(n) {}
        // Check() is const, so the count goes through the pointer. The comma counts first and then
        // yields the answer.
        bool Check() const override { return ++*checks, answer; }
    };
    int checks = 0;
    Offer empty;
    // An empty list would pass a plain test that all conditions hold, so the offer needs a rule of
    // its own for it.
    EXPECT_FALSE(empty.CheckConditions()) << "no condition: never shown";
    Offer two;
    two.Conditions = {std::make_shared<Counting>(true, &checks), std::make_shared<Counting>(true, &checks)};
    EXPECT_TRUE(two.CheckConditions());
    EXPECT_EQ(checks, 2);
    // Zeroed so that the next count covers only the second list.
    checks = 0;
    // The failing condition has to come first: in the other order both would be checked and the
    // count would be 2 with or without an early stop.
    two.Conditions = {std::make_shared<Counting>(false, &checks), std::make_shared<Counting>(true, &checks)};
    EXPECT_FALSE(two.CheckConditions());
    EXPECT_EQ(checks, 1) << "the rest is not checked";
    two.Conditions = {nullptr};
    EXPECT_FALSE(two.CheckConditions()) << "a null condition fails";
}

TEST_F(ItemOfferConditionsTest, TheListIsReadByClassNamesAndAFaultyConditionIsLoggedWithItsOfferAndFails) {
    ASSERT_NE(settings_, nullptr);
    // Entries with an unknown class, a bad comparison or a missing item still count; they are
    // dropped later, when the strip is filled.
    ASSERT_EQ(settings_->ItemOffers.size(), 7u);
    const auto& offers = settings_->ItemOffers;
    ASSERT_EQ(offers[0]->Conditions.size(), 1u);
    EXPECT_NE(dynamic_cast<HOModeCondition*>(offers[0]->Conditions[0].get()), nullptr);
    ASSERT_EQ(offers[6]->Conditions.size(), 2u);
    auto* energy = dynamic_cast<EnergyCondition*>(offers[6]->Conditions[1].get());
    ASSERT_NE(energy, nullptr);
    // The entry gives only its class name, so the value comes from the class and not from the
    // data.
    EXPECT_EQ(energy->coef, 2.f) << "the default";

    ASSERT_EQ(offers[1]->Conditions.size(), 1u) << "an unknown class is kept in its place";
    EXPECT_FALSE(offers[1]->Conditions[0]->Check());
    // Cleared after the direct Check() above, so that the line found next can only come from
    // CheckConditions().
    log_.Clear();
    EXPECT_FALSE(offers[1]->CheckConditions("here"));
    // The line is made of the caller's label, the offer's item path, the index of the condition
    // and the fault, which is enough to find the entry in the data.
    EXPECT_TRUE(log_.Contains("here (Items.Amulets.GoldenCoin), condition 0: class NoSuchCondition"));
    // The balance goes well above the entry's value of 1, and the log line below then names the
    // comparison, not the money, as the cause.
    Player()->SetCrystals(100);
    log_.Clear();
    EXPECT_FALSE(offers[2]->CheckConditions("here")) << "comparison 7 is no comparison";
    EXPECT_TRUE(log_.Contains("here (Items.Amulets.Silhouette), condition 0: comparison 7"));

    // Written and read back, the unknown condition keeps its data.
    const auto copy = engine::serial::FromJson<Offer>(engine::serial::ToJson(*offers[1]));
    ASSERT_EQ(copy->Conditions.size(), 1u);
    auto* unread = dynamic_cast<UnreadItemOfferCondition*>(copy->Conditions[0].get());
    ASSERT_NE(unread, nullptr);
    // The fallback 0 differs from the stored 1, so losing the data on the way would show here.
    EXPECT_EQ(unread->Data().value("x", 0), 1);
    // The same round trip for known classes: the list holds base pointers, so the written data
    // must name the class for EnergyCondition to come back as itself.
    const auto patron = engine::serial::FromJson<Offer>(engine::serial::ToJson(*offers[6]));
    ASSERT_EQ(patron->Conditions.size(), 2u);
    EXPECT_NE(dynamic_cast<EnergyCondition*>(patron->Conditions[1].get()), nullptr);
}

TEST_F(ItemOfferConditionsTest, TheStripGetsTheOffersWhoseItemIsUsableWithoutARunningBuyLimit) {
    Player()->SetEnergy(0);  // the energy condition holds
    log_.Clear();
    // The two offers stand in list order, entries 0 and 6. The key, entry 5, fails although its
    // level condition holds, so passing the conditions is not enough: the item must be usable too.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Items.Amulets.TwinMirror", "Items.Amulets.Patron"}))
        << "an unknown class, a bad enum, no conditions, no item and a key that cannot be used are left out";
    EXPECT_TRUE(
        log_.Contains("Settings.ItemOfferSettingsModel.ItemOffers[4] names no item (\"Items.Nowhere.Nothing\")"));

    auto patron = state_->GetModel<ItemModel>("Items.Amulets.Patron");
    // The timer bears the name the item gives for its buy limit, and it is started before it is
    // linked. The offer's conditions still hold here, so only the timer can remove it.
    auto timer = std::make_shared<Timer>(patron->BuyLimitTimerName(), std::int64_t{3'600'000});
    patron->AddLinkedTimer(timer->Start());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Items.Amulets.TwinMirror"}) << "its buy limit runs";

    // The other amulet is still under its buy limit, so losing the one under All leaves the strip
    // empty.
    Mount("Locations.Harbour", GameType::MiniGame, SceneAndGUIModifier(Gui::TextMode));
    EXPECT_TRUE(Shown().empty()) << "the amulet under All is not offered before a mini-game";
}
