/*
 * Checks the quest conditions that act as gates: purchases, another quest's state, time, player
 * values, an opened web link and the language, along with a picture condition. The tests load
 * quests under Root with these gates as their complete conditions, start the quest runtime and
 * read the condition objects it registered. Init judges a gate afresh from the present state, as a
 * registration does, while Completed holds the result reached in this run, so the two may
 * disagree. Several checks rest on that difference. Time gates are mostly built and called
 * directly, without a quest around them.
 */
#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/InvariantDate.h"
#include "player/products/TransactionsHistoryData.h"
#include "quests/BlockByTimeCondition.h"
#include "quests/QuestTaskHooks.h"
#include "quests/conditions/GateConditions.h"
#include "quests/conditions/PictureConditions.h"
#include "quests/conditions/PlayerParameterCondition.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;

const std::string kGateRoot = Record("Root", R"({"name":"Root"})");
// Placed beside a gate to keep its quest unfinished after the gate itself is met; no test here
// hands out a slingshot.
const std::string kGateOpen = questtest::Find("Items.Weapons.Slingshot", 1);

// The conditions are one or more JSON objects joined by commas, and their order gives the index
// that ConditionOf takes.
std::string GateDef(const std::string& name, const std::string& conditions) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + conditions + "]}");
}
// The fields are JSON members without a leading comma, which is added here only when there are
// some. A gate without fields becomes an object holding nothing but its type.
std::string Gate(const std::string& type, const std::string& fields = "") {
    return R"({"$type":")" + type + R"(, Quillmere")" + (fields.empty() ? "" : "," + fields) + "}";
}

class GateConditionsTest : public questtest::QuestWorld {
protected:
    // The simulation hook is shared by the whole process. It is saved here and put back in the
    // destructor, or a test that turns the simulation on would open the gates of the tests after
    // it.
    GateConditionsTest() : simulation_(QuestTaskHooks::isSimulation) {}
    ~GateConditionsTest() override { QuestTaskHooks::isSimulation = simulation_; }

    // Returns the live condition of a loaded quest, not a copy. The result is null when the
    // condition has another type, and an index past the end throws. The quest itself must exist.
    template <class C>
    std::shared_ptr<C> ConditionOf(const std::string& quest, std::size_t index = 0) {
        return std::dynamic_pointer_cast<C>(Quest(quest)->SourceModel()->CompleteConditions.at(index));
    }
    // Writes to the stored history without raising an event, so a registered gate learns of the
    // purchase only through a later Notify or Init.
    void AddPurchase() {
        auto history = state_->GenericDataStorage()->GetSafeData<TransactionsHistoryData>(
            TransactionsHistoryData::DataTypeName, [] { return std::make_shared<TransactionsHistoryData>(); });
        history->AddTransaction(
            std::make_shared<TransactionsHistoryData::Transaction>("p1", "completed", "sku", true, false, nullptr));
    }

    decltype(QuestTaskHooks::isSimulation) simulation_;
};

}  // namespace

TEST_F(GateConditionsTest, PurchaseGatesHoldByTheHistoryAndTheInvertedOneOpensWithTheFirstPurchase) {
    // Inverted has the gate as its only condition, so meeting the gate completes the quest. Plain
    // also waits for the slingshot and stays open.
    Load(kGateRoot + GateDef("Plain", Gate("BlockByPurchaseCondition") + "," + kGateOpen) +
         GateDef("Inverted", Gate("BlockByPurchaseCondition", R"("Inverted":true)")));
    Start();
    EXPECT_TRUE(ConditionOf<BlockByPurchaseCondition>("Plain")->Completed) << "no purchase yet";
    EXPECT_FALSE(ConditionOf<BlockByPurchaseCondition>("Inverted")->Completed);
    EXPECT_EQ(Quest("Inverted")->State, State::New);

    AddPurchase();
    // The event carries an empty value, so the gate has to find the purchase in the history.
    GC()->Notify(engine::serial::Any(), GameEventType::Purchase);
    EXPECT_TRUE(ConditionOf<BlockByPurchaseCondition>("Inverted")->Completed);
    EXPECT_EQ(Quest("Inverted")->State, State::Completed);
    EXPECT_TRUE(ConditionOf<BlockByPurchaseCondition>("Plain")->Completed) << "met conditions hear no events";
    EXPECT_FALSE(ConditionOf<BlockByPurchaseCondition>("Plain")->Init()) << "the next registration sees the purchase";

    // The history is unchanged since the line above, where the same call gave false; only the hook
    // makes the difference.
    QuestTaskHooks::isSimulation = [] { return true; };
    EXPECT_TRUE(ConditionOf<BlockByPurchaseCondition>("Plain")->Init()) << "the simulation passes every purchase gate";
}

TEST_F(GateConditionsTest, QuestGatesJudgeTheOtherQuestAtRegistration) {
    // Other waits for a slingshot, so it is unfinished at registration: that meets
    // BlockByQuestCondition and leaves CompleteQuestCondition unmet.
    Load(kGateRoot + GateDef("Other", kGateOpen) +
         GateDef("WhileOpen", Gate("BlockByQuestCondition", R"("QuestName":"Other")") + "," + kGateOpen) +
         GateDef("AfterIt", Gate("CompleteQuestCondition", R"("QuestName":"Other")")) +
         GateDef("Missing", Gate("BlockByQuestCondition", R"("QuestName":"Nobody")") + "," +
                                Gate("CompleteQuestCondition", R"("QuestName":"Nobody")")));
    Start();
    const auto whileOpen = ConditionOf<BlockByQuestCondition>("WhileOpen");
    const auto afterIt = ConditionOf<CompleteQuestCondition>("AfterIt");
    EXPECT_TRUE(whileOpen->Completed);
    EXPECT_FALSE(afterIt->Completed);
    // A quest name that is not in the data meets neither gate: an unknown quest counts neither as
    // still open nor as finished.
    EXPECT_FALSE(ConditionOf<BlockByQuestCondition>("Missing", 0)->Completed);
    EXPECT_FALSE(ConditionOf<CompleteQuestCondition>("Missing", 1)->Completed);

    // The other quest runs out of time: dismissed without completion.
    Quest("Other")->Dismiss(false);
    // The dismissal reaches this gate without a new registration, while the opposite gate keeps
    // its earlier result until Init judges it again.
    EXPECT_TRUE(afterIt->Completed) << "a timed-out quest's dismissal meets it";
    EXPECT_TRUE(whileOpen->Completed) << "stands for this run";
    EXPECT_FALSE(whileOpen->Init()) << "the next registration finds the quest finished";
    EXPECT_TRUE(afterIt->Init());
}

TEST_F(GateConditionsTest, TimeGateWindowsAndDays) {
    Load(kGateRoot);
    Start();
    const std::int64_t now = Timer::CurSystemTime();
    // Dates are in milliseconds, so a day is 86,400,000 of them.
    constexpr std::int64_t day = 24 * 3600 * 1000LL;
    struct Case {
        const char* label;
        std::int64_t start, end;
        bool holds;
    };
    // Zero means that a bound is not set. Both ends belong to the window: it holds from now to now
    // + 1 and also from now - 1 to now. Equal dates switch the window off, which is why a start
    // and end both one day in the past still hold.
    for (const Case& c :
         {Case{"only an end, ahead", 0, now + day, true}, Case{"only an end, past", 0, now - 1, false},
          Case{"only a start, past", now - day, 0, true}, Case{"only a start, ahead", now + 1, 0, false},
          Case{"both, around now", now - day, now + day, true}, Case{"both, start now", now, now + 1, true},
          Case{"both, end now", now - 1, now, true}, Case{"both, ahead", now + 1, now + day, false},
          Case{"equal dates: no window", now - day, now - day, true}, Case{"neither", 0, 0, true}}) {
        BlockByTimeCondition gate;
        gate.StartDateDeserialized = c.start;
        gate.EndDateDeserialized = c.end;
        gate.CheckComplete({});
        EXPECT_EQ(gate.Completed, c.holds) << c.label;
    }

    BlockByTimeCondition playing;
    playing.DaysPlaying = 3;
    int a = 0, p = 0, s = 0;
    // One day of the three needed is reached, so the result is false and p receives 3 - 1 = 2.
    EXPECT_FALSE(playing.GetDiffToComplete({0, 1, 1}, a, p, s));
    EXPECT_EQ(p, 2) << "two days still missing on the first";
    playing.CheckComplete({0, 3, 5});
    EXPECT_TRUE(playing.Completed);

    BlockByTimeCondition sinceFirst;
    sinceFirst.DaysSinceFirstStartNeeded = 7;
    // Only the third number differs between the two calls, so it is the one measured against the
    // seven days; reaching 7 is enough.
    sinceFirst.CheckComplete({0, 1, 6});
    EXPECT_FALSE(sinceFirst.Completed);
    sinceFirst.CheckComplete({0, 1, 7});
    EXPECT_TRUE(sinceFirst.Completed);

    BlockByTimeCondition dated;
    // Here the date is given as text, and Init parses it into StartDateDeserialized. The cases
    // above set the parsed fields themselves and went straight to CheckComplete.
    dated.StartDate = "2099-01-01";
    EXPECT_FALSE(dated.Init()) << "the window opens in 2099";
    EXPECT_EQ(dated.StartDateDeserialized, *engine::ParseInvariantDateTime("2099-01-01"));
    QuestTaskHooks::isSimulation = [] { return true; };
    EXPECT_TRUE(dated.Init()) << "the simulation passes every time gate";
    // A clone has to carry both the text and the parsed date.
    const auto clone = std::dynamic_pointer_cast<BlockByTimeCondition>(dated.Clone());
    EXPECT_EQ(clone->StartDate, "2099-01-01");
    EXPECT_EQ(clone->StartDateDeserialized, dated.StartDateDeserialized);
}

TEST_F(GateConditionsTest, PlayerValuesMeetAtRegistrationOrOnTheChangeThatReachesThem) {
    // As the checks below show, Parameter 2 follows the level and 5 the coins. Unknown leaves the
    // parameter out altogether.
    Load(kGateRoot +
         GateDef("Level", Gate("PlayerParameterCondition", R"("Parameter":2,"Value":10,"IsMoreOrEqual":true)")) +
         GateDef("Poor", Gate("PlayerParameterCondition", R"("Parameter":5,"Value":100,"IsMoreOrEqual":false)") + "," +
                             kGateOpen) +
         GateDef("Unknown", Gate("PlayerParameterCondition", R"("Value":-5,"IsMoreOrEqual":true)")));
    // Coins and level are set before Start because the gates are first judged at registration.
    // Experience grows in steps of 25 so that the player stops at level 9, one short of the gate.
    const auto info = PlayerController::Instance()->PlayerInfo();
    info->SetCoins(40);
    while (info->Level() < 9) info->SetExperience(info->Experience() + 25);
    ASSERT_EQ(info->Level(), 9);
    Start();
    const auto level = ConditionOf<PlayerParameterCondition>("Level");
    EXPECT_FALSE(level->Completed);
    while (info->Level() < 10) info->SetExperience(info->Experience() + 25);
    // Raising the experience is enough; the test sends no event of its own.
    EXPECT_TRUE(level->Completed) << "the change that reaches level 10";
    EXPECT_EQ(Quest("Level")->State, State::Completed);
    EXPECT_TRUE(level->Init()) << "a level-10 player meets it at registration";

    const auto poor = ConditionOf<PlayerParameterCondition>("Poor");
    EXPECT_TRUE(poor->Completed) << "40 coins are below 100";
    info->SetCoins(500);
    EXPECT_TRUE(poor->Completed) << "stays met in this run";
    // If a missing parameter were read as 0, the gate would hold, since 0 is at least -5. It stays
    // unmet both at registration and on a fresh Init.
    EXPECT_FALSE(ConditionOf<PlayerParameterCondition>("Unknown")->Completed);
    EXPECT_FALSE(ConditionOf<PlayerParameterCondition>("Unknown")->Init());
}

TEST_F(GateConditionsTest, AWebLinkIsMetByItsOwnAddressAndRemembersItAcrossRuns) {
    const std::string link = "https://example.org/quillmere";
    Load(kGateRoot + GateDef("Link", Gate("OpenWebLinkCondition", R"("Link":")" + link + "\"")) +
         GateDef("Pictures",
                 Gate("ShowImageCondition", R"("SpriteCollectionName":"GUI_QuestsIcons","SpriteName":"x")")));
    Start();
    // Completion of the picture quest is looked for after two frames, not directly after Start.
    Step(2);
    EXPECT_EQ(Quest("Pictures")->State, State::Completed) << "a quest of pictures completes right after registration";
    const auto web = ConditionOf<OpenWebLinkCondition>("Link");
    // The flag's key begins with the quest's name, so each quest with a link has its own saved
    // flag.
    const auto flag = state_->GenericDataStorage()->GetData<SaveFlag>("Link_WebLinkCondition");
    ASSERT_TRUE(flag) << "made at registration";
    EXPECT_FALSE(flag->Flag);

    // The other address has the same host and differs only in its path, yet it neither meets the
    // gate nor sets the flag.
    GC()->Notify(engine::serial::Any::Box(std::string("https://example.org/other")), GameEventType::WebLinkOpened);
    EXPECT_FALSE(web->Completed);
    EXPECT_FALSE(flag->Flag);
    GC()->Notify(engine::serial::Any::Box(link), GameEventType::WebLinkOpened);
    EXPECT_TRUE(web->Completed);
    EXPECT_TRUE(flag->Flag);

    // Reload saves and loads the state but does not start the quests again, so the flag can be
    // read here just as it was saved.
    Reload();
    const auto saved = state_->GenericDataStorage()->GetData<SaveFlag>("Link_WebLinkCondition");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Flag);
    // This new condition has no Link and has heard no event. Linked to the old condition's host,
    // it can only be met through the saved flag.
    OpenWebLinkCondition again;
    again.LinkWithHost(web->Host());
    EXPECT_TRUE(again.Init()) << "met from the saved flag";

    // A link needs an http or https scheme, in either letter case, with something after it. The
    // last two entries fail because one has nothing behind the scheme and the other has no scheme.
    for (const auto& [address, ok] : std::vector<std::pair<std::string, bool>>{{link, true},
                                                                               {"HTTP://example.org", true},
                                                                               {"javascript:alert(1)", false},
                                                                               {"file:///etc/passwd", false},
                                                                               {"https://", false},
                                                                               {"example.org", false}})
        EXPECT_EQ(OpenWebLinkCondition::IsOpenableLink(address), ok) << address;
}

TEST_F(GateConditionsTest, ALocaleGateWithChineseOffNeverHoldsInChinese) {
    for (const char* f : {"Localized/English/localization.xml", "Localized/Chinese/localization.xml"}) Copy(f);
    Load(kGateRoot + GateDef("NotInChinese", Gate("BlockByLocaleCondition", R"("availableLocales":{"Chinese":false})") +
                                                 "," + kGateOpen));
    // The manager is made by hand so that the language override is in place before Init chooses
    // the localization. All this comes before Start, since the gate reads the language at
    // registration.
    auto* localization = engine::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    localization->overridenLanguage = LocalizationManager::Locale::Chinese;
    localization->Init();
    ASSERT_TRUE(localization->CurLocalization());
    ASSERT_EQ(localization->CurLocalization()->Language(), LocalizationManager::Locale::Chinese);
    Start();
    const auto gate = ConditionOf<BlockByLocaleCondition>("NotInChinese");
    EXPECT_FALSE(gate->Completed);
    EXPECT_TRUE(gate->ContainsText("CHINESE")) << "a locale's name, allowed or not";
    // The search ignores letter case and accepts part of a name. It covers locales that the data
    // does not mention, as availableLocales lists only Chinese.
    EXPECT_TRUE(gate->ContainsText("turk"));

    ASSERT_TRUE(localization->SetLocalization(LocalizationManager::Locale::English, true));
    EXPECT_FALSE(gate->Completed) << "a switch counts at the next registration";
    // English has no entry in availableLocales, and the gate holds: a locale is shut out by an
    // explicit false, not by being absent.
    EXPECT_TRUE(gate->Init());
    const auto copy = std::dynamic_pointer_cast<BlockByLocaleCondition>(gate->Clone());
    // Presence is asserted first because the next line reads through the result. The entry must
    // survive cloning with its false value, as losing it would let Chinese through.
    ASSERT_TRUE(copy->availableLocales.Find("Chinese"));
    EXPECT_FALSE(*copy->availableLocales.Find("Chinese"));
}
