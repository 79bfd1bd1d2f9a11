/*
 * Hand-built quest records are put straight into the GameController singleton's list, and its
 * Notify is then checked for who hears an event and in what order. The conditions and the hub
 * listeners write to one shared trace_, so comparing a single vector settles the whole sequence.
 * An event goes to the conditions of the open quests first, then to the OnNotify subscribers, and
 * invisible quests that completed are dismissed last. The hub outlives a single test, so the
 * fixture disposes of the logic controllers at its end. The last test needs no hub and works on a
 * bare record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "player/GameController.h"
#include "quests/QuestModel.h"
#include "support/TestSupport.h"

namespace {

using EventType = GameController::EventType;
using State = QuestModel::QuestState;

// Met by the first event of its kind; records what it heard.
class MetByEvent : public BasicQuestCondition {
public:
    // The trace is borrowed, not owned, so the vector must outlive the condition; here it is the
    // fixture's trace_.
    MetByEvent(EventType kind, std::vector<std::string>* trace, std::string name)
        : kind_(kind), trace_(trace), name_(std::move(name)) {}
    bool Execute() override { return met_; }
    bool OnNotify(const engine::serial::Any&, GameEventType etype) override {
        trace_->push_back("offer " + name_);
        // Once met, the condition stays met: a later event of another kind cannot reset it.
        met_ = met_ || etype == kind_;
        return met_;
    }
    // Both outcomes leave the same entry, since the flag is ignored. The first test sees the entry
    // for the dismissed Q2 and none for Q1, which has only completed by then.
    void OnQuestCompleted(bool completed) override { trace_->push_back("dismissed " + name_); }

private:
    EventType kind_;
    std::vector<std::string>* trace_;
    std::string name_;
    bool met_ = false;
};

class Hub : public ::testing::Test {
protected:
    // A destructor body runs before the members go, so trace_ still exists while the controllers,
    // and the conditions they hold, are let go.
    ~Hub() override { LogicControllersList::DisposeAll(); }

    // Puts a record in progress without storage or registration, so no start events reach the
    // trace. The condition carries the quest's name, which ties each trace entry to its quest.
    std::shared_ptr<QuestModel::QuestData> Quest(const std::string& name, bool visible, EventType kind,
                                                 State state = State::InProgress) {
        auto model = std::make_shared<QuestModel>();
        model->SetName(name);
        model->Visible = visible;
        model->CompleteConditions.push_back(std::make_shared<MetByEvent>(kind, &trace_, name));
        auto record = std::make_shared<QuestModel::QuestData>(model);
        record->State = state;
        GameController::Instance()->questsInProgress.push_back(record);
        return record;
    }

    std::vector<std::string> trace_;
    qmtest::LogCapture log_;
};

}  // namespace

// One event meets both quests, which differ only in visibility. The visible one stops at Completed
// and waits to be dismissed; the invisible one goes on to Dismissed within the same Notify.
TEST_F(Hub, CompletionsComeBeforeSubscribersAndInvisibleQuestsAreDismissed) {
    auto* hub = GameController::Instance();
    const auto q1 = Quest("Q1", true, EventType::HOCompleted);
    const auto q2 = Quest("Q2", false, EventType::HOCompleted);
    hub->OnQuestCompleted.Add(
        [&](std::shared_ptr<IQuestRecord> q) { trace_.push_back("completed " + q->QuestName()); });
    hub->OnNotify.Add([&](engine::serial::Any, EventType) { trace_.push_back("subscriber"); });

    hub->Notify(nullptr, EventType::HOCompleted);

    // Q1 is offered the event and completed before Q2 is offered it, so the hub finishes one quest
    // at a time. The subscriber hears the event once, after both, and Q2's dismissal follows even
    // that.
    EXPECT_EQ(trace_, (std::vector<std::string>{"offer Q1", "completed Q1", "offer Q2", "completed Q2", "subscriber",
                                                "dismissed Q2"}));
    const auto messages = log_.Messages();
    const auto first = std::find(messages.begin(), messages.end(), "Quest completed:Q1");
    ASSERT_NE(first, messages.end());
    // The two log lines must be neighbours, so nothing else may be logged between the completions.
    EXPECT_EQ(*(first + 1), "Quest completed:Q2");
    EXPECT_TRUE(hub->questsInProgress.empty());
    // Q2 has left both lists, as its dismissal came in the same call; only Q1 is still waiting.
    ASSERT_EQ(hub->questsCompleted.size(), 1u);
    EXPECT_EQ(hub->questsCompleted[0], q1);
    EXPECT_EQ(q1->State, State::Completed);
    EXPECT_EQ(q2->State, State::Dismissed);

    hub->DissmissQuest(q1);
    EXPECT_EQ(q1->State, State::Dismissed);
}

// The missing "offer Done" is the point: a record's state decides whether it is offered an event,
// not its place in the list. "Open" waits for a purchase, so the None event leaves it in progress
// and visible.
TEST_F(Hub, ACompletedRecordStillListedIsNotOfferedAgain) {
    auto* hub = GameController::Instance();
    Quest("Done", true, EventType::HOCompleted, State::Completed);
    Quest("Open", true, EventType::Purchase);
    hub->Notify(nullptr, EventType::None);
    EXPECT_EQ(trace_, (std::vector<std::string>{"offer Open"}));
    EXPECT_EQ(hub->VisibleQuestsInProgress(), (std::vector<std::string>{"Open"}));
}

TEST_F(Hub, ListenersAddedDuringDeliveryHearTheNextEventAndNestedNotifiesRunFirst) {
    auto* hub = GameController::Instance();
    bool added = false;
    hub->OnNotify.Add([&](engine::serial::Any, EventType t) {
        trace_.push_back("outer " + std::to_string(static_cast<int>(t)));
        // The nested Notify below runs this same listener again; without the flag it would add
        // listeners and recurse without end.
        if (!added) {
            added = true;
            hub->OnNotify.Add([&](engine::serial::Any, EventType u) {
                trace_.push_back("late " + std::to_string(static_cast<int>(u)));
            });
            hub->Notify(nullptr, EventType::Dress);
            trace_.push_back("back");
        }
    });
    hub->Notify(nullptr, EventType::HOCompleted);
    // Event 1 starts the outer delivery and 18 is the nested one. The nested delivery hears both
    // listeners and ends before "back". There is no "late 1", because the outer delivery does not
    // take in a listener added while it runs.
    EXPECT_EQ(trace_, (std::vector<std::string>{"outer 1", "outer 18", "late 18", "back"}));
}

// An exception thrown by a subscriber is not swallowed by the hub; it leaves Notify and reaches
// the caller.
TEST_F(Hub, ErrorsReachTheReporter) {
    auto* hub = GameController::Instance();
    hub->OnNotify.Add([](engine::serial::Any, EventType) { throw std::runtime_error("listener broke"); });
    EXPECT_THROW(hub->Notify(nullptr, EventType::None), std::runtime_error);
}

TEST(QuestRecord, StatesAndText) {
    QuestModel::QuestData record;
    record.Name = "Q";
    record.State = State::Dismissed;
    EXPECT_TRUE(record.OnNotify(nullptr, EventType::None)) << "a finished record changes nothing and answers true";
    EXPECT_EQ(record.ToString(), "Q:Dismissed");
    EXPECT_FALSE(record.IsVisible());
    qmtest::LogCapture log;
    // The error is expected here, so it is kept off the console; the capture still receives it.
    engine::Debug::SetConsoleEcho(false);
    record.State = State::Completed;
    record.Dismiss();
    engine::Debug::SetConsoleEcho(true);
    // The missing model is logged, yet the state still moves from Completed to Dismissed.
    EXPECT_TRUE(log.Contains("Dismiss quest with null model: Q"));
    EXPECT_EQ(record.State, State::Dismissed);
}
