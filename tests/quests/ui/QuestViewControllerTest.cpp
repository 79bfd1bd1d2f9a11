/*
 * Opens quest windows on small JSON quests and checks their pages, rewards, pads, giver, chain bar
 * and motion. Begin loads the definitions beside a root quest, starts the world and runs two
 * frames, in which a quest whose conditions are already met completes. Open then shows the window
 * to its end, and the tests read its widgets or call its handlers directly. Labels are compared by
 * localization ID where the ID is what matters. The QuestConditions tests need no window and check
 * cloning and text IDs on bare conditions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "../QuestTestSupport.h"
#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationManager.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "inventory/widgets/ItemsList.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"
#include "player/PlayerInfoModifiers.h"
#include "quests/FindItemCondition.h"
#include "quests/KillMonsterCondition.h"
#include "quests/ui/ConditionGUI.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

const std::string kRoot = Record("Root", R"({"name":"Root"})");
// Five keys are more than a new player holds, so this condition stays open, while zero coins are
// held from the start, so kMet is fulfilled as soon as its quest runs. Tests pick a quest's state
// by choosing between the two.
const std::string kOpen = Find("Items.Keys.BrassKey", 5);
const std::string kMet = Find("Items.Resources.Coins", 0);
const std::string kNoPad = R"({"$type":"BlockByTimeCondition, Quillmere"})";

// The extra text is pasted right after the closing bracket of the conditions, so it must bring its
// own leading comma, as in ,"CoinsReward":5.
std::string ViewControllerDef(const std::string& name, const std::string& conditions, const std::string& extra = "") {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + conditions + "]" +
                            extra + "}");
}

class QuestViewControllerTest : public questtest::QuestWorld {
protected:
    QuestViewControllerTest() { Copy("GUI/Quests/QuestWindow.json"); }

    void Begin(const std::string& quests) {
        Load(kRoot + quests);
        Start();
        Step(2);
    }
    // The quest's window, shown to its end.
    QuestViewController* Open(const std::string& quest) { return OpenQuestWindow(quest); }
    // A missing label or localization gives a readable placeholder, so the comparison fails with a
    // message and does not crash.
    static std::string Id(engine::ui::UILabel* label) {
        auto* loc = label ? label->GetComponent<GUILocalization>() : nullptr;
        return loc ? loc->ID : std::string("(none)");
    }
    static std::string DoneId(QuestViewController* w) {
        auto* button = w->doneButton.Get(w);
        return Id(button ? button->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr);
    }
    static bool DoneShown(QuestViewController* w) { return w->doneButton.Get(w)->activeSelf(); }
    static std::string Message(QuestViewController* w) { return w->message.Get(w)->text(); }
    static std::vector<std::string> PadNames(QuestViewController* w) {
        std::vector<std::string> names;
        for (const auto& pad : w->conditionsInstances) names.push_back(pad->gameObject()->name());
        return names;
    }

    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(QuestViewControllerTest, AQuestMetBeforeItsWindowOpenedShowsItsStartThenItsEndThenCloses) {
    // The coin reward matters on the second page: with a reward the done button keeps the
    // template's label, without one it reads OK.
    Begin(ViewControllerDef("Met", kMet, R"(,"CoinsReward":5)"));
    ASSERT_EQ(Quest("Met")->State, State::Completed);
    auto* w = Open("Met");
    ASSERT_TRUE(w);
    EXPECT_EQ(Message(w), LocalizationManager::GetLocalizedString("ID_Text_Met_StartText"));
    EXPECT_TRUE(DoneShown(w));
    // The label is Next because the quest is met but its start text was not yet shown, so the
    // first click turns the page and leaves the window open.
    EXPECT_EQ(DoneId(w), "ID_Text_Next");
    EXPECT_TRUE(Quest("Met")->StartMessageWasShown);

    w->OnDoneClicked();
    EXPECT_EQ(Message(w), LocalizationManager::GetLocalizedString("ID_Text_Met_EndText"));
    EXPECT_EQ(DoneId(w), w->orgDoneButtonLocID) << "a rewarded quest keeps the template's label";
    EXPECT_TRUE(w->itemsRewardPanel.Get(w)->activeSelf());
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible);

    // With the end text on show there is no page left to turn, so the second click closes. The
    // state is read with no frame in between, while the window is still hiding.
    w->OnDoneClicked();
    EXPECT_EQ(w->State(), ViewController::WindowState::Hiding);
}

TEST_F(QuestViewControllerTest, TheFirstPageFollowsTheQuestsStateAndItsStartMessage) {
    struct Case {
        const char* label;
        std::string def;
        const char* text;  // which text shows
        bool done;         // the done button shows
    };
    for (const Case& c : {
             Case{"in progress", ViewControllerDef("Q", kOpen), "ID_Text_Q_StartText", false},
             Case{"met, start text ignored", ViewControllerDef("Q", kMet, R"(,"IgnoreStartMessage":true)"),
                  "ID_Text_Q_EndText", true},
         }) {
        SCOPED_TRACE(c.label);
        Begin(c.def);
        auto* w = Open("Q");
        ASSERT_TRUE(w);
        EXPECT_EQ(Message(w), LocalizationManager::GetLocalizedString(c.text));
        EXPECT_EQ(DoneShown(w), c.done);
        // Neither case has a second page: one quest has not ended yet, and the other went straight
        // to its end text.
        EXPECT_FALSE(w->DoneTurnsPage());
        w->Close();
        // The window has to be gone before the controllers and the game state behind it are
        // disposed. All of this is needed because the next case calls Begin again within the same
        // fixture.
        StepUntil([&] { return wm_->GetAllWindows().empty(); });
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(QuestViewControllerTest, RewardsPayTheModifiedCoinsAndAQuestWithoutRewardsHasNoArea) {
    // Halves go to the even neighbour and not always up: 1.5 x 15 = 22.5 pays 22, 1.5 x 13 = 19.5
    // pays 20, and 2.5 x 1 = 2.5 pays 2.
    for (const auto& [modifier, amount, paid] :
         {std::tuple{1.5f, 15, 22}, std::tuple{1.5f, 13, 20}, std::tuple{1.f, 7, 7}, std::tuple{2.5f, 1, 2}})
        EXPECT_EQ(QuestViewController::ModifiedReward(modifier, amount), paid) << modifier << " x " << amount;
    // The share is cut to whole percents, not rounded: 66.6 shows as 66%.
    EXPECT_EQ(QuestViewController::PercentText(0.666f), "66%");
    EXPECT_EQ(QuestViewController::PercentText(1.f), "100%");

    Begin(ViewControllerDef("Plain", kMet, R"(,"IgnoreStartMessage":true)"));
    auto* w = Open("Plain");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->itemsRewardPanel.Get(w)->activeSelf());
    EXPECT_EQ(w->bottomOffset.Get(w)->width(), 100);
    EXPECT_EQ(w->bottomOffset.Get(w)->height(), 50);
    EXPECT_EQ(DoneId(w), "ID_Text_MessageBox_OK");
}

TEST_F(QuestViewControllerTest, APackInTheRewardsShowsWhatItHolds) {
    Begin(ViewControllerDef("Packed", kMet,
                            R"(,"IgnoreStartMessage":true,"CoinsReward":5,)"
                            R"("ItemsReward":[{"ItemName":"Items.Packs.WelcomePack","Count":1}])"));
    auto* w = Open("Packed");
    ASSERT_TRUE(w);
    auto* link = w->itemsListLink.Get(w);
    auto* control = link ? link->LoadedControl() : nullptr;
    auto* strip = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
    ASSERT_TRUE(strip);
    Step(3);
    std::vector<std::pair<std::string, int>> shown;
    for (const auto& i : strip->Rewards()) shown.emplace_back(i->ItemName, i->Count);
    // The pack itself is not listed. Its 500 coins and 2 bulbs come first, then the quest's own 5
    // coins, as a separate entry that is not added to the 500.
    EXPECT_EQ(shown,
              (std::vector<std::pair<std::string, int>>{
                  {"Items.Resources.Coins", 500}, {"Items.HOTools.LightBulb", 2}, {"Items.Resources.Coins", 5}}));
}

TEST_F(QuestViewControllerTest, WithoutAnNPCThePanelIsOffAndTheBodyCentred) {
    // This ID matches no NPC, so the window gets no model and has to lay itself out without a
    // giver.
    Begin(ViewControllerDef("Q", kOpen, R"(,"SourceNPCID":"NPC.Nobody")"));
    auto* w = Open("Q");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->npcModel);
    EXPECT_FALSE(w->npcPanel.Get(w)->gameObject()->activeSelf());
    EXPECT_EQ(w->MainWindow()->transform()->localPosition().x, 0.f);
    EXPECT_EQ(w->CaptionLabel.Get(w)->alignment, engine::ui::UILabel::Alignment::Center) << "no chain: the title";
}

TEST_F(QuestViewControllerTest, AGiverWhosePortraitFailsToLoadKeepsTheSlotAndIsLogged) {
    Begin(ViewControllerDef("Q", kOpen, R"(,"SourceNPCID":"NPC.Friends.Marigold")"));
    auto* w = Open("Q");
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->npcModel);
    EXPECT_EQ(w->npcModel->AssetNameGUI, "Marigold");
    // The load fails on a worker thread, which a loaded machine slows: frames go on until it has answered.
    const std::string failed = "QuestWindow: the portrait Marigold of Q did not load";
    // Five frames run in any case, then more until the message is logged or 30 seconds of real
    // time are over. The limit keeps a missing message from hanging the test, and the check on the
    // log then fails.
    const auto start = std::chrono::steady_clock::now();
    Step(5);
    while (!log_.Contains(failed) && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) Step(1);
    EXPECT_FALSE(w->animationLink.Get(w)->activeSelf());
    EXPECT_TRUE(log_.Contains(failed));
    EXPECT_EQ(w->MonsterInfo.Get(w)->text(), LocalizationManager::GetLocalizedString("ID_Text_NPC_Marigold_Hello"));
}

TEST_F(QuestViewControllerTest, PadsAreNamedByIndexAndTemplateAndStampOncePerConditionInTheSave) {
    // The conditions are in order met, without a pad, open and open. A pad's name is B, the
    // condition's index and the template, so the skipped index 1 leaves a gap between B0 and B2.
    Begin(
        ViewControllerDef("Q", kMet + "," + kNoPad + "," + kOpen + R"(,{"$type":"KillMonsterCondition, Quillmere"})"));
    ASSERT_TRUE(Quest("Q")->IsInProgress());
    auto* w = Open("Q");
    ASSERT_TRUE(w);
    // The time gate has no pad; the others keep their index among the conditions.
    EXPECT_EQ(PadNames(w), (std::vector<std::string>{"B0_FindItem", "B2_FindItem", "B3_KillMonster"}));
    auto* met = w->conditionsInstances[0].Get();
    auto* open = w->conditionsInstances[1].Get();
    EXPECT_TRUE(met->completed.Get(met)->gameObject()->activeSelf());
    EXPECT_FALSE(open->completed.Get(open)->gameObject()->activeSelf());
    // Only a met condition whose completion was not shown before gets the animation.
    ASSERT_TRUE(met->markAnimation);
    EXPECT_FALSE(open->markAnimation);
    // One entry for each condition, the padless one included, so four flags stand against three
    // pads. The met one is already recorded here, before the stamp has played.
    EXPECT_EQ(Quest("Q")->ConditionCompleteWasShown, (std::vector<bool>{true, false, false, false}));

    // The stamp falls after the window's show time, then shakes the window.
    auto* mark = met->completedMark.Get(met);
    EXPECT_EQ(mark->alpha(), 0.f);
    // The mark must first be seen larger than its final size and only then at rest, fully opaque
    // at scale 1, which shows that it played and did not just appear.
    StepUntil([&] { return mark->transform()->localScale().x > 1.f; });
    StepUntil([&] { return mark->alpha() == 1.f && mark->transform()->localScale().x == 1.f; });

    // A refill shows the mark still.
    w->ReInit(false);
    // The pad is read again from the list, since pointers taken before a refill may no longer
    // belong to the window.
    auto* again = w->conditionsInstances[0].Get();
    EXPECT_TRUE(again->completed.Get(again)->gameObject()->activeSelf());
    EXPECT_FALSE(again->markAnimation);
}

TEST_F(QuestViewControllerTest, ACompletionRefillsOnlyTheShownQuestsWindowAndMarksEveryPad) {
    Begin(ViewControllerDef("Shown", kOpen) + ViewControllerDef("Other", kOpen));
    auto* w = Open("Shown");
    ASSERT_TRUE(w);
    // The window hears of a quest it does not show and must keep its own text.
    w->OnQuestCompleted(Quest("Other"));
    EXPECT_EQ(Message(w), LocalizationManager::GetLocalizedString("ID_Text_Shown_StartText"));

    // The quest is completed by hand, with its keys still not found. Its start message is marked
    // as shown too, because a met quest whose start text is still due would show that page first.
    Quest("Shown")->State = State::Completed;
    Quest("Shown")->StartMessageWasShown = true;
    w->OnQuestCompleted(Quest("Shown"));
    EXPECT_EQ(Message(w), LocalizationManager::GetLocalizedString("ID_Text_Shown_EndText"));
    auto* pad = w->conditionsInstances.at(0).Get();
    EXPECT_TRUE(pad->completed.Get(pad)->gameObject()->activeSelf()) << "a met quest marks its unmet conditions";
}

TEST(QuestConditions, CloneCopiesDataHostCompletedAndTextButNotTheShownFlag) {
    QuestModel host;
    FindItemCondition c;
    c.LinkWithHost(&host);
    c.Completed = true;
    c.TextID = "ID_Text_Q_FindItemCondition_0";
    c.CompleteWasShown = true;
    c.HideCounter = true;
    c.ItemToFind = std::make_shared<InventoryModel::Item>("Items.Keys.BrassKey", 3);
    // Clone hands back a general condition, so the cast also checks that the copy kept its class.
    const auto copy = std::dynamic_pointer_cast<FindItemCondition>(c.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Host(), &host);
    EXPECT_TRUE(copy->Completed);
    EXPECT_EQ(copy->TextID, c.TextID);
    EXPECT_FALSE(copy->CompleteWasShown);
    EXPECT_TRUE(copy->HideCounter);
    ASSERT_TRUE(copy->ItemToFind);
    // The pointers differ while the count is equal, so a later change to one item does not reach
    // the other.
    EXPECT_NE(copy->ItemToFind, c.ItemToFind) << "the item is copied, not shared";
    EXPECT_EQ(copy->ItemToFind->Count, 3);

    BuyItemCondition buy;
    EXPECT_TRUE(std::dynamic_pointer_cast<BuyItemCondition>(buy.Clone())) << "a kind clones as itself";
    EXPECT_EQ(buy.GetGUIType(), "BuyItem");
    KillMonsterCondition kill;
    kill.NPCPath = "NPC.Enemies.Grumbler";
    const auto killCopy = std::dynamic_pointer_cast<KillMonsterCondition>(kill.Clone());
    ASSERT_TRUE(killCopy);
    EXPECT_EQ(killCopy->NPCPath, kill.NPCPath);
    // The search ignores case: the lower-case word is found in the path that ends in Grumbler.
    EXPECT_TRUE(kill.ContainsText("grumbler"));
    EXPECT_FALSE(kill.ContainsText("harbour"));
}

TEST(QuestConditions, TheTextIdOfAConditionNamesThePathItsClassAndItsIndex) {
    // The prefix ID_Text_ is added only where the path lacks it, so both paths give the same ID,
    // followed by the class name and the index. LocalizationID just returns the text, while
    // CreateLocalization below stores it in TextID.
    FindItemCondition c;
    for (const auto& [path, id] : {std::pair{"Storyline.Q", "ID_Text_Storyline.Q_FindItemCondition_2"},
                                   std::pair{"ID_Text_Storyline.Q", "ID_Text_Storyline.Q_FindItemCondition_2"}})
        EXPECT_EQ(c.LocalizationID(path, 2), id) << path;
    c.CreateLocalization("Storyline.Q", 2);
    EXPECT_EQ(c.TextID, "ID_Text_Storyline.Q_FindItemCondition_2");
    KillMonsterCondition kill;
    EXPECT_EQ(kill.LocalizationID("Q", 0), "ID_Text_Q_KillMonsterCondition_0");
}

namespace {
// Records whether the window was already closing when its guidance ran.
class ProbePad : public ConditionGUI {
public:
    void Find() override {
        auto* w = hostView.Get();
        // A window already gone leaves this false, so the test passes only if the window still
        // exists and is hiding when the guidance runs.
        closingAtFind = w && w->State() == ViewController::WindowState::Hiding;
        ++finds;
    }
    bool closingAtFind = false;
    int finds = 0;
};
}  // namespace

TEST_F(QuestViewControllerTest, AFindButtonClosesTheWindowBeforeItsGuidanceRuns) {
    Begin(ViewControllerDef("Q", kOpen));
    auto* w = Open("Q");
    ASSERT_TRUE(w);
    // The probe is attached to the window's own object, so it needs no pad template, and SetupGUI
    // then ties it to a real condition, quest and window.
    auto* pad = w->gameObject()->AddComponent<ProbePad>();
    pad->SetupGUI(Quest("Q")->SourceModel()->CompleteConditions.at(0), Quest("Q"), w);
    // The index is not passed in: SetupGUI finds it from the condition's place in the quest, here
    // the first.
    EXPECT_EQ(pad->index, 0);
    pad->FindClick(nullptr);
    EXPECT_EQ(pad->finds, 1);
    EXPECT_TRUE(pad->closingAtFind);
}

namespace {
// The shipped chain "GreenhouseStory" names these three; all are met at once.
const std::string kChain = ViewControllerDef("GreenhouseSeeds", kMet) + ViewControllerDef("GreenhouseBloom", kMet) +
                           ViewControllerDef("GreenhouseTea", kMet);
}  // namespace

TEST_F(QuestViewControllerTest, TheChainsLastQuestRunsItsBarToTheFullAndOpensTheChainsRewardOnce) {
    Begin(kChain);
    auto* w = Open("GreenhouseTea");
    ASSERT_TRUE(w);
    auto* bar = w->chainProgress.Get(w);
    ASSERT_TRUE(bar && bar->gameObject()->activeSelf());
    EXPECT_EQ(w->CaptionLabel.Get(w)->alignment, engine::ui::UILabel::Alignment::Left);
    // Two of the three quests come before this one, so the bar starts at 2/3, which is cut to 66%,
    // and then runs to 1.
    EXPECT_FLOAT_EQ(bar->value(), 2.f / 3.f) << "from the previous share";
    EXPECT_EQ(w->chainProgressValue.Get(w)->text(), "66%");
    EXPECT_TRUE(w->inQuestChainCompleteAnimation);

    StepUntil([&] { return !w->inQuestChainCompleteAnimation; });
    EXPECT_EQ(bar->value(), 1.f);
    EXPECT_EQ(w->chainProgressValue.Get(w)->text(), "100%");
    EXPECT_TRUE(Quest("GreenhouseTea")->QuestChainRewardReceived);
    EXPECT_TRUE(w->chainResultItemEffect.Get(w)->activeSelf());
    // The quest's own window is among those counted, so two or more means that another one opened.
    const auto windows = wm_->GetAllWindows().size();
    EXPECT_GE(windows, 2u) << "the received-items window opened";

    // Received already: a refill shows the bar still, and closing opens nothing more.
    w->ReInit(false);
    EXPECT_FALSE(w->inQuestChainCompleteAnimation);
    EXPECT_EQ(bar->value(), 1.f);
    // The reward was received already, so Close goes straight to hiding, unlike a close while the
    // bar still runs.
    w->Close();
    EXPECT_EQ(w->State(), ViewController::WindowState::Hiding);
}

TEST_F(QuestViewControllerTest, ClosingBeforeTheChainsBarEndsJumpsToTheFullAndClosesAsTheRewardWindowHides) {
    Begin(kChain);
    auto* w = Open("GreenhouseTea");
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->inQuestChainCompleteAnimation);
    // Noted before Close, so that the reward window can be found below as the one not in this
    // list.
    const auto before = wm_->GetAllWindows();
    // Close does not hide the window yet. It ends the animation at once, grants the reward and
    // opens the reward window.
    w->Close();
    EXPECT_EQ(w->chainProgress.Get(w)->value(), 1.f);
    EXPECT_EQ(w->chainProgressValue.Get(w)->text(), "100%");
    EXPECT_TRUE(Quest("GreenhouseTea")->QuestChainRewardReceived);
    EXPECT_EQ(w->State(), ViewController::WindowState::Visible) << "it waits for the reward window";
    ViewController* reward = nullptr;
    for (auto* other : wm_->GetAllWindows())
        if (std::find(before.begin(), before.end(), other) == before.end()) reward = other;
    ASSERT_TRUE(reward);
    StepUntil([&] { return reward->State() == ViewController::WindowState::Visible; });
    // No frame is run after this, so the quest window must react as soon as the reward window
    // starts to hide, not when it is gone.
    reward->Close();
    EXPECT_EQ(w->State(), ViewController::WindowState::Hiding);
}

TEST_F(QuestViewControllerTest, TheWindowSlidesInFromBothSidesWithAnNPCAndFromAboveWithout) {
    Begin(ViewControllerDef("Told", kOpen, R"(,"SourceNPCID":"NPC.Friends.Marigold")") +
          ViewControllerDef("Plain", kOpen));
    for (const char* quest : {"Told", "Plain"}) {
        SCOPED_TRACE(quest);
        // Created through the manager and not by Open, which would run the show to its end and
        // miss the starting positions.
        auto ref = wm_->CreateWindow(std::make_shared<QuestWindowStarter>(Quest(quest)));
        auto* w = ref ? dynamic_cast<QuestViewController*>(ref->View()) : nullptr;
        ASSERT_TRUE(w);
        int refills = 0;
        w->OnBeforeReInit.Add([&](QuestViewController*) { ++refills; });
        w->ReInit(false);
        EXPECT_EQ(refills, 1);
        auto* main = w->MainWindow()->transform();
        // Read before ShowAnimation, which moves the window to its starting place.
        const auto rest = main->localPosition();
        const float sw = static_cast<float>(w->screenSize.Get(w)->width());
        const float sh = static_cast<float>(w->screenSize.Get(w)->height());
        const float mw = static_cast<float>(w->MainWindow()->width());
        const float mh = static_cast<float>(w->MainWindow()->height());
        w->ShowAnimation();
        // With a giver, the panel starts half a screen to the left and the body on the right: on a
        // screen 1000 wide, a body of 600 starts at x 800, so its left edge, 300 from its centre,
        // lies on the screen's edge at 500. Without one, the body starts above its rest by its own
        // height and half the screen's.
        if (w->npcModel) {
            EXPECT_EQ(w->npcPanel.Get(w)->transform()->localPosition().x, -(sw / 2));
            EXPECT_EQ(main->localPosition().x, mw / 2 + sw / 2);
        } else {
            EXPECT_EQ(main->localPosition().y, rest.y + mh + sh / 2);
        }
        StepUntil([&] { return w->State() == ViewController::WindowState::Visible; });
        // The comparison is exact, so the motion must end on the resting place itself and not
        // merely near it.
        EXPECT_EQ(main->localPosition(), rest);
        if (w->npcModel) {
            EXPECT_EQ(w->npcPanel.Get(w)->transform()->localPosition().x, 0.f);
        }
        // This reference turns false once the window is destroyed, so the first quest's window is
        // gone before the second one is created.
        engine::Ref<QuestViewController> alive(w);
        w->Close();
        StepUntil([&] { return !alive; });
    }
}
