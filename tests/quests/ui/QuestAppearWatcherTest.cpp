/*
 * Puts a QuestAppearWatcher through the events that start, restart, hold back or cancel its
 * five-second count towards an arrow beside a quest pad. Loaded raises the level event, Press
 * raises the camera's press event and Seconds runs frames, after which the tests read the
 * watcher's timer and IsLaunchArrow. SetUp joins a quest column cut from the shipped main
 * interface to a hand-made hint, arrow and visible area. The player and quest hint hooks are
 * global, so the fixture swaps in lambdas that read its own flags and puts the old hooks back at
 * the end.
 */
#include "quests/ui/QuestAppearWatcher.h"

#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "core/startup/LevelsManager.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/tutorial/TutorialMessage.h"
#include "platform/base/Files.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerHooks.h"
#include "quests/ui/QuestHintHooks.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestsList.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

std::string Def(const std::string& name) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"SpriteName":"seeds","CompleteConditions":[)" +
                            Find("Items.Keys.BrassKey", 5) + "]}");
}

// A quest column of three pads (C, B, A from the top: each new pad goes on top), a main interface holding it, and a
// watcher whose visible area covers the top two pads only.
class QuestAppearWatcherTest : public questtest::QuestWorld {
protected:
    QuestAppearWatcherTest() {
        savedComplete_ = PlayerHooks::tutorialStageComplete;
        savedRunning_ = PlayerHooks::tutorialRunning;
        savedMenu_ = QuestHintHooks::locationMenuOpen;
        savedMonster_ = QuestHintHooks::monsterArrowShown;
        // These lambdas capture the fixture, so they must not outlive it, which is why the
        // destructor restores the saved hooks. A stage other than GateStage gets nullopt, no
        // answer at all, and not false.
        PlayerHooks::tutorialStageComplete = [this](const std::string& name) {
            return name == QuestAppearWatcher::GateStage ? std::optional<bool>(gateDone_) : std::nullopt;
        };
        PlayerHooks::tutorialRunning = [] { return false; };
        QuestHintHooks::locationMenuOpen = [this] { return menuOpen_; };
        QuestHintHooks::monsterArrowShown = [this] { return monsterArrow_; };
    }
    ~QuestAppearWatcherTest() override {
        PlayerHooks::tutorialStageComplete = savedComplete_;
        PlayerHooks::tutorialRunning = savedRunning_;
        QuestHintHooks::locationMenuOpen = savedMenu_;
        QuestHintHooks::monsterArrowShown = savedMonster_;
    }

    void SetUp() override {
        const auto text = engine::files::ReadAll(shipped_ + "/GUI/MainInterface/MainInterfaceWindow.json");
        const auto main = nlohmann::json::parse(text.value_or("{}"));
        // Only the child named Quests becomes a template, so the column has its shipped layout
        // without the rest of the main interface.
        for (const auto& child : main["children"])
            if (child["name"] == "Quests") WriteTemplate("Test/QuestColumn", child);
        Copy("GUI/Quests/QuestWindow.json");
        Load(Record("Root", R"({"name":"Root"})") + Def("A") + Def("B") + Def("C"));
        Start();
        Step(2);
        auto tpl = engine::Resources::LoadTemplate("Test/QuestColumn");
        ASSERT_TRUE(tpl);
        column_ = engine::Resources::Instantiate(*tpl)->GetComponent<QuestsList>();
        ASSERT_TRUE(column_);
        column_->gameObject()->transform()->SetLocalPosition({0, 0, 0});
        column_->Init();
        column_->Show();
        Step(2);
        ASSERT_EQ(column_->QuestAliases().size(), 3u);
        // No pad counts as new from here on, so a test that needs new ones marks them itself.
        for (const auto& pad : column_->QuestAliases()) pad->Data->State = State::InProgress;

        auto* mainObject = engine::GameObject::Create("Main");
        main_ = mainObject->AddComponent<MainInterfaceViewController>();
        main_->questsList.Set(column_->gameObject());
        column_->gameObject()->transform()->SetParent(mainObject->transform(), false);

        // The watcher sits on the hint and moves it to the height of the target pad, while the
        // arrow below it bobs along its own local x from a rest at 86.
        auto* hint = engine::GameObject::Create("QuestHint");
        hint->transform()->SetParent(mainObject->transform(), false);
        arrow_ = engine::GameObject::Create("Arrow")->AddComponent<engine::ui::UISprite>();
        arrow_->transform()->SetParent(hint->transform(), false);
        arrow_->transform()->SetLocalPosition({86, 0, 0});
        auto* area = engine::GameObject::Create("Area")->AddComponent<engine::ui::UIWidget>();
        area->transform()->SetParent(column_->transform(), false);
        // With a height of 100 around y 154 the area spans 104 to 204, which takes in 200 and 108
        // but not 16.
        area->transform()->SetLocalPosition({0, 154, 0});  // pads at y 200, 108, 16: the top two inside
        area->SetDimensions(140, 100);
        area_ = area;
        watcher_ = hint->AddComponent<QuestAppearWatcher>();
        // All three parts must be set before a test calls Loaded: with the arrow missing by then,
        // the watcher goes inactive and does not listen for presses.
        watcher_->MainInterface.Set(main_);
        watcher_->Arrow.Set(arrow_);
        watcher_->visibleArea.Set(area);
    }

    void Loaded() { LevelsManager::OnLevelLoadedAndFadeWasHidden.Raise(); }
    // Takes 60 frames as one second. The added half rounds to the nearest frame: 2.1 s gives 126,
    // where a bare cast could cut a product just below 126 to 125.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    QuestItem* PadOf(const std::string& quest) { return column_->GetQuestItem(quest); }
    // Looks the timer up by name, so a test can tell whether the watcher's own timer is also the
    // registered one.
    std::shared_ptr<Timer> Registered() {
        return BaseGameController::Instance()->GetTimer(QuestAppearWatcher::TimerName);
    }
    static void Press(bool down) { engine::ui::UICamera::onPress.Raise(nullptr, down); }

    bool gateDone_ = true, menuOpen_ = false, monsterArrow_ = false;
    QuestsList* column_ = nullptr;
    MainInterfaceViewController* main_ = nullptr;
    engine::ui::UISprite* arrow_ = nullptr;
    engine::ui::UIWidget* area_ = nullptr;
    QuestAppearWatcher* watcher_ = nullptr;
    qmtest::LogCapture log_;

private:
    decltype(PlayerHooks::tutorialStageComplete) savedComplete_;
    decltype(PlayerHooks::tutorialRunning) savedRunning_;
    decltype(QuestHintHooks::locationMenuOpen) savedMenu_, savedMonster_;
};

TEST_F(QuestAppearWatcherTest, NothingBeforeTheGateStageAndTheCountStartsRightAfterIt) {
    gateDone_ = false;
    Loaded();
    Seconds(7);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    EXPECT_FALSE(watcher_->timer);
    Press(true);
    Seconds(6);
    EXPECT_FALSE(watcher_->IsLaunchArrow) << "presses are not heard before the gate";

    // The end of another stage must not open the gate. For the right stage gateDone_ is still
    // false, so the watcher has to go by the name in the event and not by the hook's answer.
    PlayerHooks::TutorialCompleted.Raise("Tutorial10");
    EXPECT_FALSE(watcher_->timer);
    PlayerHooks::TutorialCompleted.Raise(QuestAppearWatcher::GateStage);
    ASSERT_TRUE(watcher_->timer);
    EXPECT_EQ(Registered(), watcher_->timer);
    EXPECT_TRUE(watcher_->timer->DontSave());
    EXPECT_EQ(watcher_->timer->TickInterval(), 0);
    // The two steps bracket five seconds: no arrow after 294 frames, and an arrow after 306.
    Seconds(4.9f);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    Seconds(0.2f);
    EXPECT_TRUE(watcher_->IsLaunchArrow);
    // No pad is new, so the first visible one, C at the top, is chosen.
    EXPECT_EQ(watcher_->Target(), PadOf("C"));
    EXPECT_TRUE(log_.Contains("Quest hint arrow shown at " + PadOf("C")->gameObject()->name()));
}

TEST_F(QuestAppearWatcherTest, ThePressRestartsTheCountAndTheReleaseHidesTheArrowWithItsTweens) {
    Loaded();
    // This is 50 to the right of the arrow's resting x of 86, the side it bobs towards below.
    EXPECT_EQ(watcher_->DestinationLocalArrowPosition.x, 136.f);
    // By the next check six seconds have passed since the load but only three since the press, so
    // an arrow there would mean the count had not restarted. Another 2.1 s brings the time since
    // the press to 5.1.
    Seconds(3);
    Press(true);  // held: the count starts afresh
    Seconds(3);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    Seconds(2.1f);
    ASSERT_TRUE(watcher_->IsLaunchArrow) << "a press held for the whole time shows it";
    EXPECT_NEAR(watcher_->transform()->position().y, PadOf("C")->transform()->position().y, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(arrow_->alpha(), 1.f, 0.01f);
    EXPECT_GT(arrow_->transform()->localPosition().x, 86.f) << "bobbing";

    // The flag, the timer and its registration go at once, while the fade and the way back to x 86
    // need the frames run below.
    Press(false);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    EXPECT_FALSE(watcher_->timer);
    EXPECT_FALSE(Registered());
    Seconds(0.3f);
    EXPECT_NEAR(arrow_->alpha(), 0.f, 0.01f);
    EXPECT_NEAR(arrow_->transform()->localPosition().x, 86.f, 0.01f);
    Seconds(6);
    EXPECT_FALSE(watcher_->IsLaunchArrow) << "nothing restarts the count after a release";
}

TEST_F(QuestAppearWatcherTest, TheTargetIsTheLastVisibleNewPadElseTheFirstVisible) {
    // Pads lie at y 200 (C), 108 (B) and 16 (A), and the area is 100 high. At 154 it shows C and
    // B, and with both new the later one, B, wins. At 16 it spans -34 to 66 and shows A alone. At
    // -400 it shows none, so the target is null, compared here as an empty name.
    struct Case {
        std::vector<std::string> fresh;
        float areaY;  // where the visible area lies
        std::string target;
    } cases[] = {
        {{}, 154, "C"},   {{"B"}, 154, "B"}, {{"C", "B"}, 154, "B"}, {{"A"}, 154, "C"},  // the new pad is out of sight
        {{"A"}, 16, "A"}, {{}, -400, ""},
    };
    for (const auto& c : cases) {
        // Clears the New marks left by the case before.
        for (const auto& pad : column_->QuestAliases()) pad->Data->State = State::InProgress;
        for (const auto& q : c.fresh) PadOf(q)->Data->State = State::New;
        area_->transform()->SetLocalPosition({0, c.areaY, 0});
        auto* target = watcher_->ChooseTarget();
        EXPECT_EQ(target ? target->QuestName() : "", c.target) << c.areaY;
    }
}

TEST_F(QuestAppearWatcherTest, AMenuOrAMonsterArrowKeepsTheCountFromStarting) {
    Loaded();
    for (int i = 0; i < 2; ++i) {
        // Each pass sets one of the two flags, so each is shown to be enough by itself. Loaded
        // alone would bring the arrow after five seconds, so the press must also drop that count,
        // not just fail to start another.
        menuOpen_ = i == 0;
        monsterArrow_ = i == 1;
        Press(true);
        EXPECT_FALSE(watcher_->timer) << i;
        Seconds(6);
        EXPECT_FALSE(watcher_->IsLaunchArrow) << i;
    }
    menuOpen_ = monsterArrow_ = false;
    Press(true);
    EXPECT_TRUE(watcher_->timer);
}

TEST_F(QuestAppearWatcherTest, AnAnimatedWindowOpenHoldsTheCountUntilItCloses) {
    auto* window = OpenQuestWindow("B");
    ASSERT_TRUE(window && window->AnimatedShow && window->AnimatedClose);
    Loaded();
    EXPECT_FALSE(watcher_->timer) << "waits for the window";
    Seconds(6);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    window->Close();
    // The window closes over some frames, so the 5.1 s are measured from the moment the timer
    // appears and not from the call to Close.
    StepUntil([&] { return watcher_->timer != nullptr; });
    Seconds(5.1f);
    EXPECT_TRUE(watcher_->IsLaunchArrow);
}

TEST_F(QuestAppearWatcherTest, ATutorialMessageShownHidesTheArrow) {
    Loaded();
    Seconds(5.1f);
    ASSERT_TRUE(watcher_->IsLaunchArrow);
    auto* message = engine::GameObject::Create("Message")->AddComponent<TutorialMessageWindow>();
    // Raised by hand in place of a real window creation. The watcher only remembers the message
    // here, and the arrow goes once the message reports that it was shown.
    WindowsManager::OnWindowCreated.Raise(message);
    EXPECT_EQ(watcher_->waitingForShow.Get(), message);
    EXPECT_TRUE(watcher_->IsLaunchArrow) << "not before it is shown";
    message->OnWindowWasShown.Raise(message);
    EXPECT_FALSE(watcher_->IsLaunchArrow);
    EXPECT_FALSE(watcher_->waitingForShow.Get());
    EXPECT_FALSE(watcher_->timer);
}

TEST_F(QuestAppearWatcherTest, AWatcherWithoutAPartLogsOnceAndStaysInactive) {
    watcher_->Arrow.Set(nullptr);
    // Taken after the arrow is removed and before the load, so an equal count afterwards means the
    // watcher never subscribed to presses.
    const auto presses = engine::ui::UICamera::onPress.Count();
    Loaded();
    // The second load is what tests that the missing part is logged once and not on each load.
    Loaded();
    EXPECT_TRUE(watcher_->Inactive());
    EXPECT_EQ(log_.Count("is inactive: no arrow"), 1);
    EXPECT_EQ(engine::ui::UICamera::onPress.Count(), presses);
    Seconds(6);
    EXPECT_FALSE(watcher_->timer);
}

}  // namespace
