/*
 * Conditions about locations are run in a full quest world: completing a location a number of
 * times, reaching a skill level there, and unlocking it. Completion counts live in the shared
 * HOStatisticsData, in a counter per location and quest name, while points and key items belong to
 * the location's model. Complete() plays the part of a finished round by updating the statistics
 * and then notifying the hub. Values that should count at registration are therefore set between
 * Load and Start, later ones after it.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "quests/CompleteHOCondition.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;

const std::string kLocationRoot = Record("Root", R"({"name":"Root"})");
const std::string kGreenhouse = "Locations.Greenhouse";
const std::string kOrchard = "Locations.Orchard";

std::string LocationDef(const std::string& name, const std::string& condition) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + condition + "]}");
}
// The extra text follows directly after the path's closing quote, so it must be empty or begin
// with a comma, as in ,"Count":3 for a condition that asks for three completions.
std::string Location(const std::string& type, const std::string& path, const std::string& extra = "") {
    return R"({"$type":")" + type + R"(, Quillmere","LocationPath":")" + path + "\"" + extra + "}";
}

class LocationConditionsTest : public questtest::QuestWorld {
protected:
    std::shared_ptr<HOStatisticsData> Stats() { return UniversalController::Instance()->HOStatistics(); }
    std::shared_ptr<LocationModel> Model(const std::string& path) { return state_->GetModel<LocationModel>(path); }
    // The launcher's end of a play: the statistics first, then the hub.
    void Complete(const std::string& path) {
        // A condition that looks at the count while the hub delivers the event must already find
        // this play in it; the other way round it would be one behind.
        Stats()->CompleteHO(path);
        GC()->Notify(engine::serial::Any(Model(path)), GameEventType::HOCompleted);
    }
    template <class C>
    std::shared_ptr<C> ConditionOf(const std::string& quest) {
        return std::dynamic_pointer_cast<C>(Quest(quest)->SourceModel()->CompleteConditions.at(0));
    }
    // Null means that the quest has no counter at this location, which is different from a counter
    // at 0.
    const int* Counter(const std::string& path, const std::string& quest) {
        return Stats()->GetHOCompletionCount(path)->CustomCounters.Find(quest);
    }
};

}  // namespace

TEST_F(LocationConditionsTest, CompletionsCountFromTheQuestsStartUntilItsDismissal) {
    Load(kLocationRoot + LocationDef("Q", Location("CompleteHOCondition", kGreenhouse, R"(,"Count":3)")));
    // Five earlier plays would be more than the three asked for, so a condition that read the
    // totals would be met at once.
    Stats()->GetHOCompletionCount(kGreenhouse)->Total = 5;
    Stats()->GetHOCompletionCount(kGreenhouse)->Relative = 5;
    Start();
    const auto condition = ConditionOf<CompleteHOCondition>("Q");
    ASSERT_TRUE(condition);
    ASSERT_NE(Counter(kGreenhouse, "Q"), nullptr);
    // The quest's own counter starts at 0 whatever the location's totals are.
    EXPECT_EQ(*Counter(kGreenhouse, "Q"), 0) << "completions before the quest do not count";
    EXPECT_FALSE(condition->Completed);

    Complete(kOrchard);
    EXPECT_EQ(*Counter(kGreenhouse, "Q"), 0) << "another location";
    Complete(kGreenhouse);
    Complete(kGreenhouse);
    EXPECT_FALSE(condition->Completed);
    // Two of three plays are counted, and the record has not moved on from New.
    EXPECT_EQ(Quest("Q")->State, State::New);
    Complete(kGreenhouse);
    EXPECT_TRUE(condition->Completed);
    EXPECT_EQ(Quest("Q")->State, State::Completed);

    // Completion alone leaves the counter in place; it is the dismissal that removes it.
    GC()->DissmissQuest(Quest("Q"));
    EXPECT_EQ(Counter(kGreenhouse, "Q"), nullptr) << "dismissal drops the counter, so a replay registers it anew at 0";
}

TEST_F(LocationConditionsTest, ASaveLackingTheCounterGetsItAtZeroAtTheNextCheck) {
    Load(kLocationRoot + LocationDef("Q", Location("CompleteHOCondition", kGreenhouse, R"(,"Count":2)")));
    Start();
    const auto condition = ConditionOf<CompleteHOCondition>("Q");
    // Puts the statistics in the state of a save that knows the quest but has no counter for it.
    Stats()->GetHOCompletionCount(kGreenhouse)->CustomCounters.erase("Q");
    // Check has to cope with the missing counter: it creates one at 0 and, as 0 is less than 2,
    // leaves the condition unmet.
    condition->Check();
    ASSERT_NE(Counter(kGreenhouse, "Q"), nullptr);
    EXPECT_EQ(*Counter(kGreenhouse, "Q"), 0);
    EXPECT_FALSE(condition->Completed);
}

TEST_F(LocationConditionsTest, SkillLevelIsMetByThePointsAtRegistrationOrByTheCompletionThatReachesThem) {
    // 450 points are the first three-star level of the shipped settings.
    for (const auto& c : {std::pair{450, true}, std::pair{300, false}}) {
        SCOPED_TRACE(c.first);
        Load(kLocationRoot +
             LocationDef("Q", Location("LocationSkillLevelCondition", kGreenhouse, R"(,"SkillLevel":3)")));
        // Registration compares the points, so they must be in place before Start.
        Model(kGreenhouse)->HOData()->Points = c.first;
        Start();
        const auto condition = ConditionOf<LocationSkillLevelCondition>("Q");
        ASSERT_TRUE(condition);
        EXPECT_EQ(condition->Completed, c.second);
        EXPECT_NE(Counter(kGreenhouse, "Q"), nullptr) << "the counter is kept as for any completion condition";
        if (!c.second) {
            // 460 is past the 450 needed. The completion sent next is what makes the condition
            // look at the points again.
            Model(kGreenhouse)->HOData()->Points = 460;
            Complete(kGreenhouse);
            EXPECT_TRUE(condition->Completed);
        }
        // Each pass needs a world of its own, so everything built by this one is disposed of
        // before the next Load.
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(LocationConditionsTest, ASkillLevelOfNoLocationCountsNoPointsAndLogsOnce) {
    Load(kLocationRoot +
         LocationDef("Q", Location("LocationSkillLevelCondition", "Locations.Nowhere", R"(,"SkillLevel":2)")));
    int errors = 0;
    // Only messages that name the missing location are counted, so unrelated log lines cannot
    // disturb the result.
    const int id = engine::Debug::AddListener([&](const std::string& text, const std::string&, engine::LogType) {
        if (text.find("Locations.Nowhere") != std::string::npos) ++errors;
    });
    Start();
    const auto condition = ConditionOf<LocationSkillLevelCondition>("Q");
    // With no location to ask, the points are 0 rather than a failure, which keeps a level of 2
    // out of reach.
    EXPECT_EQ(condition->GetCurSkillPoints(), 0);
    // Asks once more on purpose: the single error expected below covers registration, the direct
    // query and this check together.
    condition->Check();
    // The listener refers to a local variable, so it must be removed before the test returns.
    engine::Debug::RemoveListener(id);
    EXPECT_FALSE(condition->Completed);
    EXPECT_EQ(errors, 1);
}

TEST_F(LocationConditionsTest, UnlockIsMetWithoutKeyItemsOrByTheUnlockOfItsOwnLocation) {
    // Three quests for three outcomes: a location that needs no key items, one that needs a key,
    // and a path that leads to no location.
    Load(kLocationRoot + LocationDef("Open", Location("UnlockLocationCondition", kOrchard)) +
         LocationDef("Locked", Location("UnlockLocationCondition", kGreenhouse)) +
         LocationDef("Lost", Location("UnlockLocationCondition", "Locations.Nowhere")));
    // Done before Start, so the Orchard already needs nothing when its condition is registered,
    // and that alone meets it.
    Model(kOrchard)->LocationData()->ItemsNeeded.clear();
    Model(kGreenhouse)
        ->LocationData()
        ->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>("Items.Keys.BrassKey", 1));
    Start();
    EXPECT_TRUE(ConditionOf<UnlockLocationCondition>("Open")->Completed);
    const auto locked = ConditionOf<UnlockLocationCondition>("Locked");
    EXPECT_FALSE(locked->Completed);
    const auto lost = ConditionOf<UnlockLocationCondition>("Lost");
    EXPECT_FALSE(lost->locationData) << "an unresolved link";
    // Init reports the condition's state, and without a location there is nothing that could
    // change it from unmet.
    EXPECT_FALSE(lost->Init()) << "keeps Completed";

    // An unlock event reaches the conditions of other locations too, so each has to compare the
    // event's location with its own.
    GC()->Notify(engine::serial::Any(Model(kOrchard)), GameEventType::LocationUnlocked);
    EXPECT_FALSE(locked->Completed) << "another location";
    // The needed items are emptied before the event goes out, so the location is already open when
    // its condition hears of it.
    Model(kGreenhouse)->LocationData()->ItemsNeeded.clear();
    GC()->Notify(engine::serial::Any(Model(kGreenhouse)), GameEventType::LocationUnlocked);
    EXPECT_TRUE(locked->Completed);
}

// A skill level condition is also a completion condition, so its clone must carry the fields of
// both: path and count as well as the level. It also keeps the same host and shows itself as
// "CompleteHO".
TEST_F(LocationConditionsTest, ClonesCarryTheirDataAndTextSearchesThePath) {
    Load(kLocationRoot +
         LocationDef("Q", Location("LocationSkillLevelCondition", kGreenhouse, R"(,"SkillLevel":4,"Count":2)")));
    Start();
    const auto condition = ConditionOf<LocationSkillLevelCondition>("Q");
    const auto clone = std::dynamic_pointer_cast<LocationSkillLevelCondition>(condition->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->LocationPath, kGreenhouse);
    EXPECT_EQ(clone->Count, 2);
    EXPECT_EQ(clone->SkillLevel, 4);
    EXPECT_EQ(clone->Host(), condition->Host());
    EXPECT_EQ(clone->GetGUIType(), "CompleteHO");
    // Upper-case text finds the mixed-case path, so case does not matter.
    EXPECT_TRUE(condition->ContainsText("GREENHOUSE"));
    EXPECT_FALSE(condition->ContainsText("orchard"));
    // Built by hand with nothing but a path, so cloning must work without a resolved location.
    const auto unlock = std::make_shared<UnlockLocationCondition>();
    unlock->LocationPath = kOrchard;
    const auto unlockClone = std::dynamic_pointer_cast<UnlockLocationCondition>(unlock->Clone());
    ASSERT_TRUE(unlockClone);
    EXPECT_EQ(unlockClone->LocationPath, kOrchard);
}
