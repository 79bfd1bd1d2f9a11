/*
 * Starts a quest world with timed quests and checks the controller that opens a window for quests
 * whose time ran out. The tests end timers with TimeOut or pass a record to OnQuestDismissed, then
 * compare what the controller still holds (Listed) with the windows created so far (opened).
 * ProcessQuestTimeEndWindows returns an action that opens windows for the listed quests one after
 * another and then runs the given continuation. Once that request has been made, the current level
 * decides whether a quest timing out opens its window at once. A record leaves the list when its
 * window closes, not when it opens.
 */
#include "quests/QuestsTimeEndController.h"

#include <gtest/gtest.h>

#include "QuestTestSupport.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "platform/base/Strings.h"
#include "platform/ui/text/UILabel.h"
#include "quests/ui/QuestEndViewController.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

const char* const kTexts = "Localized/English/Strings/localization.xml";

// The nine-key condition stays unmet, so only the timer or a direct state change ends such a
// quest. The extra text is pasted after the closing bracket of the conditions, so it must be empty
// or begin with a comma, as the Lifetime fields below do.
std::string TimeEndDef(const std::string& name, const std::string& extra) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" +
                            Find("Items.Keys.BrassKey", 9) + "]" + extra + "}");
}

// Two visible timed quests, a hidden timed one and an untimed one.
const std::string kData = Record("Root", R"({"name":"Root"})") + TimeEndDef("TimedA", R"(,"Lifetime":2)") +
                          TimeEndDef("TimedB", R"(,"Lifetime":3)") +
                          TimeEndDef("Hidden", R"(,"Lifetime":2,"Visible":false)") + TimeEndDef("Plain", "");

class QuestsTimeEndControllerTest : public questtest::QuestWorld {
protected:
    // The shipped time-out window unless `withWindow` is false, the English texts, the quests started.
    void Begin(bool withWindow = true) {
        // Leaving this file out is how Begin(false) makes the creation of the window fail.
        if (withWindow) Copy("GUI/Quests/QuestEndWindow.json");
        for (const char* f : {kTexts, "CoreManagers/LocalizationManager.json", "CoreManagers/LevelsManager.json"})
            Copy(f);
        Load(kData);
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        Start();
        // Added after Start, so opened holds only time-out windows created from here on, in the
        // order of their creation.
        WindowsManager::OnWindowCreated.Add([this](ViewController* v) {
            if (auto* end = dynamic_cast<QuestEndViewController*>(v)) opened.push_back(end->QuestData->Name);
        });
    }
    QuestsTimeEndController* Controller() { return QuestsTimeEndController::Instance(); }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& e : Controller()->dismissedQuests) names.push_back(e.record->Name);
        return names;
    }
    // Ends the timer by hand instead of waiting out the Lifetime. Timers are found by quest name,
    // so the quest must be a started one with a Lifetime. A failed assert leaves only this helper,
    // and the calling test runs on.
    void TimeOut(const std::string& quest) {
        auto timer = BaseGameController::Instance()->GetTimer(quest);
        ASSERT_TRUE(timer) << quest;
        timer->Stop(true);
    }
    void OnScene(const std::string& level) {
        InstancesManager::LevelsManager()->SetCurLevel(InstancesManager::LevelsManager()->GetLevel(level));
    }
    // The open time-out window, shown to its end; null when none is open.
    QuestEndViewController* Open() {
        auto* end = Find();
        if (end) StepUntil([&] { return end->State() == ViewController::WindowState::Visible; });
        return end;
    }
    QuestEndViewController* Find() {
        for (auto* v : wm_->GetAllWindows())
            if (auto* end = dynamic_cast<QuestEndViewController*>(v)) return end;
        return nullptr;
    }
    // Close needs frames to finish, so the helper steps on before the caller looks at the list
    // again.
    void CloseOpen() {
        auto* end = Open();
        ASSERT_NE(end, nullptr);
        end->Close();
        StepUntil([&] { return Find() == nullptr; });
    }
    std::vector<std::string> opened;
};

TEST_F(QuestsTimeEndControllerTest, QuestsTimedOutBeforeStartUpAreChainedOneWindowAfterTheOtherThenTheSequenceGoesOn) {
    Begin();
    TimeOut("TimedA");
    TimeOut("TimedB");
    ASSERT_EQ(Listed(), (std::vector<std::string>{"TimedA", "TimedB"}));
    EXPECT_TRUE(opened.empty()) << "the start-up chain shows them";

    int continued = 0;
    // Asking for the chain opens nothing yet; the returned action does, in the order the quests
    // were listed.
    auto link = Controller()->ProcessQuestTimeEndWindows([&] { ++continued; });
    ASSERT_TRUE(link);
    link();
    for (const char* quest : {"TimedA", "TimedB"}) {
        auto* end = Open();
        ASSERT_NE(end, nullptr) << quest;
        EXPECT_EQ(end->QuestData->Name, quest);
        // The window's Name is a text id, ID_Text_Storyline.TimedA for the first quest, and its
        // localized form fills the placeholder of the message.
        EXPECT_EQ(end->Name, std::string("ID_Text_Storyline.") + quest);
        const auto message = LocalizationManager::GetLocalizedString(QuestEndViewController::MessageId);
        EXPECT_EQ(end->messageLabel.Get(end)->text(),
                  engine::str::FormatIndexed(message, {LocalizationManager::GetLocalizedString(end->Name)}));
        // Checked while the window is still open: the continuation has to wait for the last close.
        EXPECT_EQ(continued, 0) << quest;
        CloseOpen();
        const auto left = Listed();
        EXPECT_EQ(std::find(left.begin(), left.end(), quest), left.end()) << "forgotten on close";
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"TimedA", "TimedB"}));
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(QuestsTimeEndControllerTest, AfterStartUpAQuestTimingOutOnTheMapOpensAtOnceAndElsewhereWaitsForTheNextChain) {
    Begin();
    int continued = 0;
    // With an empty list the action runs the continuation directly. The request also puts start-up
    // behind the controller for the steps that follow.
    auto same = Controller()->ProcessQuestTimeEndWindows([&] { ++continued; });
    same();
    EXPECT_EQ(continued, 1) << "nothing listed: the given action itself";
    EXPECT_TRUE(opened.empty());

    OnScene("Map");
    // No frame is stepped before the check, so the window is created while the timer is being
    // stopped.
    TimeOut("TimedA");
    EXPECT_EQ(opened, std::vector<std::string>{"TimedA"});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Listed(), std::vector<std::string>{"TimedA"}) << "listed until closed";
    CloseOpen();
    EXPECT_TRUE(Listed().empty());

    OnScene("HO");
    TimeOut("TimedB");
    EXPECT_EQ(opened.size(), 1u) << "inside a play it is only listed";
    EXPECT_EQ(Listed(), std::vector<std::string>{"TimedB"});
    OnScene("Map");
    Controller()->ProcessQuestTimeEndWindows([&] { ++continued; })();
    EXPECT_EQ(opened.back(), "TimedB") << "shown by the next start-up chain";
}

// The level is the map and start-up has passed, so a visible quest would open its window at once
// here. That makes the empty lists at the end meaningful for all three cases.
TEST_F(QuestsTimeEndControllerTest, HiddenQuestsRecordsNoLongerDismissedAndUnreadableDefinitionsOpenNothing) {
    Begin();
    Controller()->ProcessQuestTimeEndWindows(nullptr);
    OnScene("Map");
    TimeOut("Hidden");

    // The record is judged by its present state: one that is in progress again is neither listed
    // nor shown.
    auto replayed = Quest("TimedA");
    replayed->State = State::InProgress;
    Controller()->OnQuestDismissed(replayed);

    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    auto ghost = std::make_shared<QuestModel::QuestData>();
    ghost->Name = "Ghost";
    // Dismissed gets Ghost past the state check, so the definition that no quest data holds is
    // what stops it, with one log line.
    ghost->State = State::Dismissed;
    Controller()->OnQuestDismissed(ghost);

    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(log.Count("Quest Ghost timed out but its definition cannot be read"), 1);
}

TEST_F(QuestsTimeEndControllerTest, AWindowThatCannotBeMadeLetsTheChainGoOnAndKeepsItsRecordListed) {
    qmtest::QuietLog quiet;
    Begin(false);
    TimeOut("TimedA");
    TimeOut("TimedB");
    int continued = 0;
    // No frame is stepped, so the continuation runs within this call even though both windows
    // fail. Neither record is dropped, as no window was there to close.
    Controller()->ProcessQuestTimeEndWindows([&] { ++continued; })();
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"TimedA", "TimedB"})) << "kept for the next start-up";
}

TEST_F(QuestsTimeEndControllerTest, ThreeListedQuestsAllGetTheirWindowAsEachCloseShortensTheList) {
    Begin();
    TimeOut("TimedA");
    TimeOut("TimedB");
    // Plain has no Lifetime and so no timer to stop; its record is dismissed by hand.
    auto extra = Quest("Plain");
    extra->State = State::Dismissed;
    Controller()->OnQuestDismissed(extra);
    ASSERT_EQ(Listed().size(), 3u);
    int continued = 0;
    Controller()->ProcessQuestTimeEndWindows([&] { ++continued; })();
    // Each close removes the shown record, so a position kept across closes would skip one: after
    // TimedA leaves, index 1 is Plain, not TimedB. The loop also ends early when no window is
    // open, leaving the failure to the checks below.
    for (int i = 0; i < 3 && Open(); ++i) CloseOpen();
    EXPECT_EQ(opened, (std::vector<std::string>{"TimedA", "TimedB", "Plain"}));
    EXPECT_EQ(continued, 1);
}

}  // namespace
