/*
 * Quest definitions are loaded into a quest world, and the models that come out are checked: end
 * dates turned into lifetimes, the text search, the links to NPCs, and the migration of state from
 * a definition into a record. The quests share a condition that stays unmet, so nothing completes
 * them by accident and their state depends on the feature under test.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "core/timers/Timer.h"
#include "platform/base/InvariantDate.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

const std::string kModelRoot = Record("Root", R"({"name":"Root"})");
// Nothing here hands out five keys, so a quest with this condition stays open until something else
// ends it.
const std::string kOpen = Find("Items.Keys.BrassKey", 5);

// The extra members follow the closing bracket of the conditions, so they must begin with a comma
// or be empty.
std::string ModelDef(const std::string& name, const std::string& extra) {
    return Record(name,
                  R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + kOpen + "]" + extra + "}");
}

class QuestModelTest : public questtest::QuestWorld {
protected:
    std::shared_ptr<QuestModel> Model(const std::string& name) { return Quest(name)->SourceModel(); }
    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(QuestModelTest, AnEndDateSetsTheLifetimeAtRegistrationAndABadOneDismissesTheQuest) {
    const std::int64_t now = Timer::CurSystemTime();
    const auto future = *engine::ParseInvariantDateTime("2030-03-15 18:00");
    ASSERT_GT(future, now) << "the test clock is before the date";
    // Two readable forms, one unreadable text and one date gone by; the last two should both end
    // in dismissal.
    Load(kModelRoot + ModelDef("Dated", R"(,"EndDate":"2030-03-15 18:00")") +
         ModelDef("Slash", R"(,"EndDate":"3/15/2030")") + ModelDef("Bad", R"(,"EndDate":"the fifteenth")") +
         ModelDef("Past", R"(,"EndDate":"1/2/2001")"));
    Start();
    Step(2);
    EXPECT_TRUE(log_.Contains("Failed to deserialize end date from quest: Bad"));
    for (const char* name : {"Dated", "Slash"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Quest(name)->IsInProgress());
        ASSERT_TRUE(Model(name)->LifeTimer());
    }
    const float hours = Model("Dated")->Lifetime;
    // Lifetime is in hours and the clock in milliseconds, hence the division by 3,600,000. The
    // tolerance of 0.01 hours leaves 36 seconds for time passing during the test.
    EXPECT_NEAR(hours, static_cast<double>(future - Timer::CurSystemTime()) / 3'600'000.0, 0.01);
    // A date without a time means midnight, so the same day at 18:00 lies 18 hours later.
    EXPECT_NEAR(Model("Dated")->Lifetime - Model("Slash")->Lifetime, 18.f, 0.01f);
    for (const char* name : {"Bad", "Past"}) EXPECT_EQ(Quest(name)->State, State::Dismissed) << name;
}

TEST_F(QuestModelTest, TheTextSearchLooksAtNPCsTextsAndPartsButNotDeathTasksOrTheRoot) {
    const std::string add = R"({"$type":"AddItemTask, Quillmere","Destination":"Locations.Harbour",)"
                            R"("InvItem":{"ItemName":"Items.Keys.SeedPacket","Count":1}})";
    const std::string monster = R"({"$type":"AddMonsterTask, Quillmere","NPCPath":"NPC.Enemies.Grumbler"})";
    // The item task is among the start tasks and the monster task among the death tasks, so the
    // two lists below show which of them the search enters.
    Load(kModelRoot + ModelDef("Q", R"(,"SourceNPCID":"NPC.Friends.Marigold","StartTasks":[)" + add +
                                        R"(],"DeathTasks":[)" + monster + "]"));
    Start();
    const auto q = Model("Q");
    ASSERT_TRUE(q);
    // Covers the giver, the start task's item, destination and type name, and the condition's item
    // and type name, partly in another case than in the data.
    for (const char* text :
         {"marigold", "GUI_QUESTS", "seedpacket", "locations.harbour", "additemtask", "BrassKey", "finditemcondition"})
        EXPECT_TRUE(q->ContainsText(text)) << text;
    for (const char* text : {"grumbler", "addmonstertask", "nothing like it"})
        EXPECT_FALSE(q->ContainsText(text)) << text;
    QuestModel root;
    // A model that bears the root's name is left out of the search, so even a single letter finds
    // nothing.
    root.SetName(QuestModel::RootName);
    EXPECT_FALSE(root.ContainsText("r"));
}

TEST_F(QuestModelTest, TheNPCsAreLinkedAndAnOlderDefinitionMigratesItsStateIntoARecord) {
    Load(kModelRoot + ModelDef("Q", R"(,"SourceNPCID":"NPC.Friends.Marigold","State":4,"StartMessageWasShown":true)") +
         ModelDef("Plain", ""));
    Start();
    const auto q = Model("Q");
    ASSERT_TRUE(q && q->SourceNPC && q->DestinationNPC);
    ASSERT_TRUE(q->SourceNPC->Model());
    EXPECT_EQ(q->SourceNPC->Model()->Name(), "Marigold");
    EXPECT_EQ(q->DestinationNPC->Path(), "NPC.Friends.Marigold") << "the giver receives when no one else is named";
    EXPECT_FALSE(Model("Plain")->SourceNPC);

    QuestModel stat;
    // The parents come from this second model, and the "Storyline." prefix is dropped on the way:
    // "Storyline.Root" becomes "Root", while "Other" stays as it is.
    stat.Parents = {"Storyline.Root", "Other"};
    const QuestModel::QuestData migrated(*q, stat);
    EXPECT_EQ(migrated.Name, "Q");
    EXPECT_EQ(migrated.ParentNames, (std::vector<std::string>{"Root", "Other"}));
    // The definition's State of 4 arrives as Completed.
    EXPECT_EQ(migrated.State, State::Completed);
    EXPECT_TRUE(migrated.StartMessageWasShown);
    // One entry for each condition, and the quest has one.
    EXPECT_EQ(migrated.ConditionCompleteWasShown, std::vector<bool>{false});
    // Migration copies the state but does not tie the record to the definition.
    EXPECT_FALSE(migrated.BoundModel());
}
