/*
 * Whole storylines are driven through the quest runtime, from loading and activation through
 * completion, rewards and dismissal to a restart on saved records. Quests are given as storage
 * text; finding items, dismissing and stepping frames move them on, and the results are read from
 * the records, the hub's lists, the analytics sent and the drops. Dismissing a quest is what opens
 * its children, so many tests finish a parent to see what follows. The last tests leave the
 * runtime out and feed text straight to a QuestsStorage, to see what bad records cost.
 */
#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "core/startup/GameSettingsModel.h"
#include "gui/common/MessageBox.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "player/AdditionalAnalyticsData.h"
#include "quests/QuestsStorage.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

class QuestRuntimeTest : public questtest::QuestWorld {};

const std::string kRuntimeRoot = Record("Root", R"({"name":"Root"})");
// Parents are pasted in as JSON, quotes included, so several are written as "Root","C" in one
// string. The extra members must begin with a comma.
std::string RuntimeDef(const std::string& name, const std::string& parents, const std::string& condition,
                       const std::string& extra = "") {
    return Record(name, R"({"name":")" + name + R"(","Parents":[)" + parents + R"(],"CompleteConditions":[)" +
                            condition + "]" + extra + "}");
}

}  // namespace

TEST_F(QuestRuntimeTest, ActivationAnnouncesNewQuestsOnceAndAMetVisibleQuestCompletesAFrameLater) {
    // Q1 and Q2 want the same key but 5 and 6 of it, so five keys finish Q1 alone. "Met" asks for
    // 0 coins and is satisfied from the outset, but it has to wait for its parent Q1.
    Load(kRuntimeRoot + RuntimeDef("Q1", R"("Root")", Find("Items.Keys.BrassKey", 5)) +
         RuntimeDef("Q2", R"("Root")", Find("Items.Keys.BrassKey", 6)) +
         RuntimeDef("Met", R"("Q1")", Find("Items.Resources.Coins", 0)));
    std::vector<std::string> heard;
    // Subscribed before Start, because the announcements are raised while it runs.
    GC()->OnNewQuestInProgress.Add([&](std::shared_ptr<IQuestRecord> q) { heard.push_back(q->QuestName()); });
    Start();

    EXPECT_EQ(InProgress(), (std::vector<std::string>{"Q1", "Q2"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Q1", "Q2"}));
    ASSERT_FALSE(userData_.empty());
    // Each name is followed by a comma, the last one too.
    EXPECT_EQ(userData_.back(), "QuestsInProgress=Q1,Q2,");
    const auto sent = SentNames();
    for (const char* name : {"Quests", "QuestStarted", "ProgressionStart"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), name), sent.end()) << name;
    EXPECT_EQ(Text("ProgressionStart", "Name"), "Quests:Q1");
    EXPECT_EQ(Text("QuestStarted", "State"), "Started");

    // In progress already: nothing is sent, nothing raised.
    engine::services::Analytics::ClearSent();
    // The count is taken before the repeated activation, so that any further write would show.
    const auto userWrites = userData_.size();
    Runtime()->OnQuestActivated(Quest("Q1"), false);
    EXPECT_TRUE(SentNames().empty());
    EXPECT_EQ(userData_.size(), userWrites);
    EXPECT_EQ(heard.size(), 2u);

    // Q1 done: its child is already met and visible; it completes through the hub one frame later.
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>("Items.Keys.BrassKey"), 5,
                                                                false);
    // The test sends the find event itself and passes the inventory's own entry, which now holds
    // the five keys.
    GC()->Notify(
        engine::serial::Any(PlayerController::Instance()->Inventory()->GetInventoryItem("Items.Keys.BrassKey")),
        GameEventType::ItemWasFound);
    ASSERT_EQ(Quest("Q1")->State, State::Completed);
    // Until Q1 is dismissed, its child does not start; completion alone is not enough.
    GC()->DissmissQuest(Quest("Q1"));
    const auto met = Quest("Met");
    // Its condition is already met, yet it starts as New and is listed in progress. A visible
    // quest is thus seen to start before it completes.
    ASSERT_EQ(met->State, State::New);
    const auto inProgress = InProgress();
    EXPECT_NE(std::find(inProgress.begin(), inProgress.end(), "Met"), inProgress.end());
    // Lets the postponed completion run; nothing else happens between the two checks of the state.
    Step(2);
    EXPECT_EQ(met->State, State::Completed);
    ASSERT_FALSE(GC()->questsCompleted.empty());
    EXPECT_EQ(GC()->questsCompleted.back()->QuestName(), "Met");
}

TEST_F(QuestRuntimeTest, ACompletedQuestsLeadTimeIsTheHoursSinceItStarted) {
    Load(kRuntimeRoot + RuntimeDef("Q1", R"("Root")", Find("Items.Keys.BrassKey", 5)));
    // The timers read the clock once per tick; no core object ticks them here.
    BaseGameController::Instance()->OnUpdate();
    Start();
    ASSERT_EQ(InProgress(), std::vector<std::string>{"Q1"});
    // 5400 seconds divided by 3600 is the 1.5 hours expected as the lead time.
    Frames(1, 5400.f);  // an hour and a half
    // Without this second tick the clock would still show the time of the start, and the lead time
    // would come out near 0.
    BaseGameController::Instance()->OnUpdate();
    PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>("Items.Keys.BrassKey"), 5,
                                                                false);
    GC()->Notify(
        engine::serial::Any(PlayerController::Instance()->Inventory()->GetInventoryItem("Items.Keys.BrassKey")),
        GameEventType::ItemWasFound);
    Step(2);
    ASSERT_EQ(Quest("Q1")->State, State::Completed);
    EXPECT_NEAR(std::stod(Text("QuestCompleted", "LeadTime")), 1.5, 0.01);
    EXPECT_EQ(AdditionalAnalyticsData::Get()->CurrentQuestStarts.Find("Q1"), nullptr) << "the start is let go";
}

TEST_F(QuestRuntimeTest, RewardsUseTheModifierAndTheLastQuestShowsTheAllDoneMessageAfterThem) {
    const std::string rewards = R"(,"ExperienceReward":15)";
    // Both conditions are met at 0 coins, so the quests complete without any play. They differ in
    // the condition's kind: the purchase condition is what makes "Offer" a special offer.
    Load(kRuntimeRoot + RuntimeDef("Reward", R"("Root")", Find("Items.Resources.Coins", 0), rewards) +
         RuntimeDef("Offer", R"("Root")", Find("Items.Resources.Coins", 0, "BuyItemCondition"), rewards));
    // Names the quest whose dismissal brings up the closing message; the other quest serves as the
    // counter-example.
    state_->GetModel<GameSettingsModel>(GameSettingsModel::Path)->LastQuestName = "Reward";
    Start();
    // Changed after the start but before any reward is given, so the rewards must read the
    // modifier when they are handed out.
    PlayerController::Instance()->Modifiers()->QuestXPReward = 1.5f;
    Step(2);
    ASSERT_EQ(Quest("Reward")->State, State::Completed);
    ASSERT_EQ(Quest("Offer")->State, State::Completed);
    const double leadTime = std::stod(Text("QuestCompleted", "LeadTime"));
    // Hardly any time passes here, so only the sign is certain; the lead time test checks the
    // amount.
    EXPECT_GE(leadTime, 0.0);

    // Dismissed first to show that an ordinary quest brings up no message.
    GC()->DissmissQuest(Quest("Offer"));
    EXPECT_EQ(MessageBox::ActiveMessages(), 0);
    GC()->DissmissQuest(Quest("Reward"));

    EXPECT_EQ(Quest("Reward")->State, State::Dismissed);
    // The special offer keeps its origin although the record has let its definition go.
    const std::vector<std::tuple<std::string, int, ResourceAnalytics::ItemType>> expected{
        {"Offer", 22, ResourceAnalytics::ItemType::SpecialOfferQuest},
        {"Reward", 22, ResourceAnalytics::ItemType::Quest}};
    std::vector<std::tuple<std::string, int, ResourceAnalytics::ItemType>> drops;
    for (const auto& d : DropController::Instance()->DropItems()) {
        EXPECT_EQ(d->Name, "Items.Resources.XP");
        drops.emplace_back(d->ResourceOriginID, d->Count, d->ResourceOrigin);
    }
    EXPECT_EQ(drops, expected);
    const auto boxes = wm_->GetAllWindows(WindowsManager::GetFullWindowTypeName(MessageBoxWindowStarter()), true);
    ASSERT_EQ(boxes.size(), 1u);
    // The windows were looked up by the message box's own type name, which is what makes this cast
    // valid.
    const auto info = static_cast<MessageBoxViewController*>(boxes[0])->MessageInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->idMessageText, "ID_Text_AllQuestsCompleted");
    EXPECT_EQ(info->idFirstButtonText, "ID_Text_SendButton");
    const auto sent = SentNames();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "QuestDismissed"), sent.end());
}

TEST_F(QuestRuntimeTest, ATimedOutQuestIsDismissedUncompletedWithoutRewardAndReportedCompleted) {
    // "After" is the child that shows whether running out of time opens the way as a normal
    // dismissal does.
    Load(kRuntimeRoot +
         RuntimeDef("Timed", R"("Root")", Find("Items.Keys.BrassKey", 1), R"(,"Lifetime":2,"ExperienceReward":15)") +
         RuntimeDef("After", R"("Timed")", Find("Items.Keys.BrassKey", 9)));
    Start();
    // The lifetime timer is registered under the quest's name.
    const auto timer = BaseGameController::Instance()->GetTimer("Timed");
    ASSERT_TRUE(timer);
    // A lifetime of 2 hours is 2 * 3600 * 1000 = 7,200,000 milliseconds.
    EXPECT_EQ(timer->DurationMs(), 2 * 3600 * 1000);

    std::vector<std::string> order;
    GC()->OnQuestDismissed.Add(
        [&](std::shared_ptr<IQuestRecord> q) { order.push_back("dismissed " + q->QuestName()); });
    GC()->OnQuestDismissedUncompleted.Add(
        [&](std::shared_ptr<IQuestRecord> q) { order.push_back("uncompleted " + q->QuestName()); });
    GC()->OnNotify.Add([&](engine::serial::Any, GameEventType t) {
        if (t == GameEventType::QuestCompleted) order.push_back("reported");
    });
    // Drops the events sent at the start, so the search below sees only what the timeout sends.
    engine::services::Analytics::ClearSent();
    timer->Stop(true);  // the lifetime runs out

    // Subscribers hear of the dismissal first, then that the quest was not completed, and last
    // comes the general QuestCompleted event, although the condition was never met.
    EXPECT_EQ(order, (std::vector<std::string>{"dismissed Timed", "uncompleted Timed", "reported"}));
    EXPECT_EQ(Quest("Timed")->State, State::Dismissed);
    // The definition promises 15 experience, but a quest that ran out of time pays nothing.
    EXPECT_TRUE(DropController::Instance()->DropItems().empty());
    const auto sent = SentNames();
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "QuestDismissed"), sent.end());
    // The child opens all the same, so a missed quest does not block the storyline.
    EXPECT_EQ(InProgress(), std::vector<std::string>{"After"});
}

TEST_F(QuestRuntimeTest, ACountChangeRebuildsHistoriesAndLocationsFromTheWholeStorylineKeepingStates) {
    // Only the later quest places the pendant in the library, through its start task. Finding the
    // pendant there while that quest has not begun shows that the rebuild reads the whole
    // storyline.
    const std::string addToLibrary =
        R"(,"StartTasks":[{"$type":"AddItemTask, Quillmere","Destination":"Locations.Library","InvItem":{"ItemName":"Items.HOTools.Pendant","Count":1}}])";
    const std::string data = kRuntimeRoot + RuntimeDef("First", R"("Root")", Find("Items.Keys.BrassKey", 1)) +
                             RuntimeDef("Later", R"("First")", Find("Items.HOTools.Hammer", 1), addToLibrary);
    Load(data);
    Start();
    auto* runtime = Runtime();
    // The root is counted too: Root, First and Later.
    EXPECT_EQ(runtime->Storyline()->PrevQuestsCount, 3);
    EXPECT_TRUE(runtime->Storyline()->LocationsPrepared);
    Quest("First")->State = State::Completed;   // the player's progress
    // 7 differs from the 3 quests in the data, and this mismatch is what sets off the rebuild.
    runtime->Storyline()->PrevQuestsCount = 7;  // written by an older build
    const auto library = state_->GetModel<LocationModel>("Locations.Library");
    // The location and the history are both emptied, so whatever they hold afterwards can only
    // come from the rebuild.
    library->LocationData()->ContainingItems.clear();
    GC()->ClearQuestItemsHistory();
    Reload();

    // Called directly instead of Start, so the checks see the storyline right after the rebuild,
    // before any quest is activated.
    GameController::Instance()->InitStoryline();

    // Fetched again, because the pointer taken before the reload belongs to the earlier run.
    runtime = Runtime();
    EXPECT_EQ(runtime->Storyline()->PrevQuestsCount, 3);
    // It was true after the first start; the rebuild takes it back, so the locations count as not
    // prepared again.
    EXPECT_FALSE(runtime->Storyline()->LocationsPrepared);
    EXPECT_EQ(Quest("First")->State, State::Completed);
    // Its parent is completed but not dismissed, and nothing has been activated yet, so the quest
    // has not begun.
    EXPECT_EQ(Quest("Later")->State, State::Unknown);
    const auto rebuilt = state_->GetModel<LocationModel>("Locations.Library")->LocationData();
    ASSERT_TRUE(rebuilt->ContainsItem("Items.HOTools.Pendant"));
    // The slots are rebuilt together with the items, one for each.
    EXPECT_EQ(rebuilt->PossibleSlots.size(), rebuilt->ContainingItems.size());
    InventoryModel::Item key("Items.Keys.BrassKey", 1);
    EXPECT_TRUE(GC()->ContainsItemsHistory(key));  // First's condition, rebuilt from the records
    // The saved state also puts "First" back on the hub's list of completed quests.
    EXPECT_EQ(GC()->questsCompleted.size(), 1u);
}

TEST_F(QuestRuntimeTest, ChainsSortTheirQuestsInStorylineOrderWithQuestsInProgressLastAndFinishedChainsFirst) {
    // The chains are added to the world's data before it is loaded. "Open" names its quests as A,
    // B, C, an order that must not survive the sorting.
    PatchWorld([](nlohmann::json& world) {
        world["nestedData"]["QuestsChains"] = {
            {"name", "QuestsChains"},
            {"nestedData",
             {{"Open", {{"$type", "QuestsChainModel, Quillmere"}, {"name", "Open"}, {"QuestsNames", {"A", "B", "C"}}}},
              {"Done", {{"$type", "QuestsChainModel, Quillmere"}, {"name", "Done"}, {"QuestsNames", {"D"}}}}}}};
    });
    const std::string hidden = R"(,"Visible":false)";
    // The storyline order is B, C, A, D. Hidden quests asking for 0 coins finish by themselves,
    // while the visible B waits for a key.
    Load(kRuntimeRoot + RuntimeDef("B", R"("Root")", Find("Items.Keys.BrassKey", 1)) +
         RuntimeDef("C", R"("Root")", Find("Items.Resources.Coins", 0), hidden) +
         RuntimeDef("A", R"("Root")", Find("Items.Resources.Coins", 0), hidden) +
         RuntimeDef("D", R"("Root")", Find("Items.Resources.Coins", 0), hidden));
    Start();
    // The expected order rests on B still being open, so this is made sure of first.
    ASSERT_EQ(Quest("B")->State, State::New);

    const auto chains = Runtime()->GetQuestChainsInOrder();

    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0]->Name(), "Done");
    EXPECT_EQ(chains[1]->Name(), "Open");
    // C and A are finished and keep their storyline order; B comes last because it is in progress,
    // although it stands first in the data.
    EXPECT_EQ(chains[1]->SortedQuestsNames, (std::vector<std::string>{"C", "A", "B"}));
}

// A parent cycle in the quest data is said and cut at the link into its earliest quest, which then waits only
// for its parents outside the cycle (the root when it has none); the saved records keep their parents and
// states, and the next start plays on from them.
struct ParentCycle {
    const char* name;
    std::string parents[3];  // of the quests A, B, C ("" for no such quest)
    // The text expected after the fixed start of the log message: the quests of the cycle, then
    // the link that was cut.
    const char* said;
    std::vector<std::string> open;        // the quests in progress at the start
    std::vector<std::string> openAfterA;  // and once A is finished, after a reload
};
// Each case runs in a fresh quest world, as the parameter is added to the ordinary runtime
// fixture.
class ParentCycles : public QuestRuntimeTest, public ::testing::WithParamInterface<ParentCycle> {};

TEST_P(ParentCycles, AreSaidAndCutSoThatNoQuestWaitsForEver) {
    const ParentCycle& c = GetParam();
    engine::Debug::SetConsoleEcho(false);
    std::string data = kRuntimeRoot;
    const char* names[] = {"A", "B", "C"};
    // The quests are written in the order A, B, C, which decides which one counts as the earliest
    // in a cycle. No case gives out the nine keys, so a quest ends only where the test sets its
    // state.
    for (int i = 0; i < 3; ++i)
        if (!c.parents[i].empty()) data += RuntimeDef(names[i], c.parents[i], Find("Items.Keys.BrassKey", 9));
    Load(data);
    Start();
    EXPECT_EQ(InProgress(), c.open);
    // Exactly one message is expected from the first start, whatever the number of quests in the
    // cycle.
    EXPECT_EQ(log_.Count(std::string("A parent cycle in the storyline: ") + c.said), 1);

    // Written straight into the record, as a save would hold it, so the next start must open the
    // children of A from the saved state.
    Quest("A")->State = State::Dismissed;  // the player's progress
    // Copied before the reload to show that the cut is not written into the record: the parent
    // that closes the cycle is still listed there.
    const auto savedParents = Quest("A")->ParentNames;
    Reload();
    Start();
    EXPECT_EQ(Quest("A")->State, State::Dismissed);
    EXPECT_EQ(Quest("A")->ParentNames, savedParents);
    EXPECT_EQ(InProgress(), c.openAfterA);
    EXPECT_TRUE(Runtime()->Storyline()->KeptProgress.empty());
}

// In "TwoQuests", A and B wait for each other; cutting A's link to B opens A, and B follows once A
// is done. "ItsOwnParent" is a cycle of one, with B merely a child of it. "ThreeUnderTheRoot"
// leaves A with the root as its parent. In "AfterAQuest" the cycle is B and C alone, so A opens
// first, and B keeps waiting for A but no longer for C.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentCycles,
    ::testing::Values(
        ParentCycle{"TwoQuests", {R"("B")", R"("A")", ""}, "A, B; A no longer waits for B", {"A"}, {"B"}},
        ParentCycle{"ItsOwnParent", {R"("A")", R"("A")", ""}, "A; A no longer waits for A", {"A"}, {"B"}},
        ParentCycle{"ThreeUnderTheRoot",
                    {R"("Root","C")", R"("A")", R"("B")"},
                    "A, B, C; A no longer waits for C",
                    {"A"},
                    {"B"}},
        ParentCycle{
            "AfterAQuest", {R"("Root")", R"("A","C")", R"("B")"}, "B, C; B no longer waits for C", {"A"}, {"B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestsStorageTest, RecordsAreReadInFileOrderAndBadOnesAreLoggedWithTheirNamesAndSkipped) {
    qmtest::LogCapture log;
    // The bad records are meant to log errors, so the console is kept quiet; the capture still
    // gets them.
    engine::Debug::SetConsoleEcho(false);
    QuestsStorage storage(nullptr);
    // Five kinds of trouble and sound records are mixed: a line without "@", a body cut short, an
    // unknown task kind, and a last piece with no line break after it.
    storage.Parse(Record("Root", R"({"name":"Root"})") + "NoName" + "\r\n" + Record("Broken", R"({"name":)") +
                  Record("Odd", R"({"name":"Odd","StartTasks":[{"$type":"NoSuchTask, Quillmere"}]})") +
                  Record("Q1", R"({"name":"Q1","Parents":["Root"]})") + "Tail@{}");
    // "Broken" is listed, since names are taken from the record's head before its body is read.
    // "NoName" has no head to take one from, and the unterminated "Tail" yields no name either.
    EXPECT_EQ(storage.GetNames(), (std::vector<std::string>{"Root", "Broken", "Odd", "Q1"}));
    // With false the storage holds on to the model it has read. The call with true below returns
    // the same object and lets it go, which is why the quest no longer counts as loaded.
    const auto kept = storage.GetQuest("Q1", false);
    ASSERT_TRUE(kept);
    EXPECT_EQ(storage.GetQuest("Q1", true), kept);
    EXPECT_FALSE(storage.IsQuestLoaded("Q1"));
    EXPECT_FALSE(storage.GetQuest("Broken", false));
    const auto odd = storage.GetQuest("Odd", false);
    ASSERT_TRUE(odd) << "an unknown task kind costs only that task";
    // The unknown task is dropped, which leaves the list empty, but the quest itself stays usable.
    EXPECT_TRUE(odd->StartTasks.empty());
    // Looks for a part of a line, so the rest of each message may differ.
    const auto logged = [&](const std::string& part) {
        const auto lines = log.Messages();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("A quest record of CGS/StaticQuestData without \"@\" is skipped: NoName"));
    EXPECT_TRUE(logged("The quest Broken in CGS/StaticQuestData cannot be read"));
    EXPECT_TRUE(
        logged("The quest Odd in CGS/StaticQuestData names an unknown task kind NoSuchTask, Quillmere in StartTasks"));
    engine::Debug::SetConsoleEcho(true);
}

// A member that cannot be read costs that member only, however deep it sits; each is said once with the file
// and the quest, and a body that cannot be read at all is said once however often it is asked for.
TEST(QuestsStorageTest, AnUnreadableMemberIsSkippedAndTheQuestKept) {
    qmtest::LogCapture log;
    engine::Debug::SetConsoleEcho(false);
    QuestsStorage storage(nullptr);
    // "Partly" has wrong types at two depths, "Deep" nests 2000 arrays where a list of names
    // belongs, "Cut" ends in the middle of a string, and "Huge" holds numbers beyond a double's
    // largest value of about 1.8e308. In the readable ones good members follow the bad, to show
    // that reading goes on.
    storage.Parse(Record("Partly",
                         R"({"name":"Partly","Parents":["Root"],"CoinsReward":"many","ExperienceReward":5,)"
                         R"("ItemsReward":[{"ItemName":"Items.A","Count":1},{"ItemName":"Items.B","Count":"x"}]})") +
                  Record("Deep", R"({"name":"Deep","Parents":)" + std::string(2000, '[') + std::string(2000, ']') +
                                     R"(,"CoinsReward":7})") +
                  Record("Cut", R"({"name":"Cut","Parents":["Ro)") +
                  Record("Huge", R"({"name":"Huge","CoinsReward":1e400,"CouponsReward":3,)"
                                 R"("ItemsReward":[{"ItemName":"Items.A","Count":-1E+999}],"ExperienceReward":6})"));
    const auto partly = storage.GetQuest("Partly", true);
    ASSERT_TRUE(partly);
    // A member that is skipped keeps its default, here 0.
    EXPECT_EQ(partly->CoinsReward, 0);
    EXPECT_EQ(partly->ExperienceReward, 5);
    ASSERT_EQ(partly->ItemsReward.size(), 2u);
    EXPECT_EQ(partly->ItemsReward[1]->ItemName, "Items.B") << "the innermost member goes, its holder stays";
    // The default count is 1, so the item counts as one piece although "x" could not be read.
    EXPECT_EQ(partly->ItemsReward[1]->Count, 1);
    EXPECT_EQ(partly->Parents, (std::vector<std::string>{"Root"}));
    const auto deep = storage.GetQuest("Deep", true);
    ASSERT_TRUE(deep);
    // Stands after the 4000 brackets in the data, so it is read only if the nested value is
    // stepped over as a whole.
    EXPECT_EQ(deep->CoinsReward, 7);
    EXPECT_TRUE(deep->Parents.empty());
    EXPECT_FALSE(storage.GetQuest("Cut", true));
    // Asked for a second time on purpose; the log count below must still be 1.
    EXPECT_FALSE(storage.GetQuest("Cut", true));
    // A number no double holds is one member that cannot be read, not a body.
    const auto huge = storage.GetQuest("Huge", true);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->CoinsReward, 0);
    EXPECT_EQ(huge->CouponsReward, 3);
    EXPECT_EQ(huge->ExperienceReward, 6);
    ASSERT_EQ(huge->ItemsReward.size(), 1u);
    EXPECT_EQ(huge->ItemsReward[0]->ItemName, "Items.A");
    EXPECT_EQ(huge->ItemsReward[0]->Count, 1);
    EXPECT_EQ(log.Count("The quest Partly in CGS/StaticQuestData: CoinsReward cannot be read"), 1);
    // The message gives the full way to the member, with the index counted from 0: [1] is the
    // second item.
    EXPECT_EQ(log.Count("The quest Partly in CGS/StaticQuestData: ItemsReward[1].Count cannot be read"), 1);
    EXPECT_EQ(log.Count("The quest Cut in CGS/StaticQuestData cannot be read and is skipped"), 1);
    EXPECT_EQ(log.Count("The quest Huge in CGS/StaticQuestData: CoinsReward cannot be read"), 1);
    EXPECT_EQ(log.Count("The quest Huge in CGS/StaticQuestData: ItemsReward[0].Count cannot be read"), 1);
    // The message for a whole unreadable body must be absent, as only two members of "Huge" were
    // lost.
    EXPECT_EQ(log.Count("The quest Huge in CGS/StaticQuestData cannot be read"), 0);
    engine::Debug::SetConsoleEcho(true);
}
