/*
 * Builds small quest tables as text, loads them into the test world and checks how the quest
 * columns turn them into pads, windows and state changes. The normal and the timed column are cut
 * out of the shipped main interface layout, so their templates keep the real parts. A list test
 * calls Open first, which fills list_ and timedList_, and then Show, after which the pads can be
 * looked up. Opening and closing windows moves a quest through New, InProgress, Completed and
 * Dismissed, and game time passes only when a test steps it. The storage test at the end of the
 * plain data checks needs none of this and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../QuestTestSupport.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Files.h"
#include "player/drops/DropData.h"
#include "quests/QuestsChainModel.h"
#include "quests/QuestsStorage.h"
#include "quests/StorylineData.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestWindowStarter.h"
#include "quests/ui/QuestsList.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

// Goes first in each table, because ListDef hangs a quest under "Root" unless told otherwise.
const std::string kListRoot = Record("Root", R"({"name":"Root"})");
// The arguments are pasted into the JSON as they are: conditions are comma-separated objects
// without brackets, parents are already quoted, and extra has to bring its own leading comma. With
// extra `,"Lifetime":2` the record ends in `],"Lifetime":2}`. Extra may repeat a key written here,
// as the tea test does with SpriteName, and that test relies on the later value winning.
std::string ListDef(const std::string& name, const std::string& conditions, const std::string& extra = "",
                    const std::string& parents = R"("Root")") {
    return Record(name, R"({"name":")" + name + R"(","Parents":[)" + parents +
                            R"(],"SpriteName":"seeds","CompleteConditions":[)" + conditions + "]" + extra + "}");
}
// Never met, and met at once.
const std::string kListOpen = Find("Items.Keys.BrassKey", 5);
// A count of zero holds with no coins at all, so such a quest is already Completed when the list
// is shown.
const std::string kListMet = Find("Items.Resources.Coins", 0);

class QuestsListTest : public questtest::QuestWorld {
protected:
    QuestsListTest() {
        Copy("GUI/Quests/QuestWindow.json");
        // Both columns as the main interface carries them, each as a template of its own.
        const auto text = engine::files::ReadAll(shipped_ + "/GUI/MainInterface/MainInterfaceWindow.json");
        const auto main = nlohmann::json::parse(text.value_or("{}"));
        for (const auto& child : main["children"]) {
            // Two parts of the layout are named "Quests": the direct child is the normal column,
            // the one inside "Timed" is the timed column. One that is not found stays null, and
            // Open stops on it.
            if (child["name"] == "Quests") column_ = child;
            if (child["name"] == "Timed")
                for (const auto& part : child["children"])
                    if (part["name"] == "Quests") timed_ = part;
        }
    }

    // Loads the quest data, starts the quests and makes the lists from their templates (changed by `edit`).
    void Open(const std::string& quests, const std::function<void(nlohmann::json&)>& edit = {}) {
        Load(quests);
        // A failed ASSERT here leaves only Open, not the test that called it. The lists then stay
        // null, which is why tests check list_ before using it.
        ASSERT_FALSE(column_.is_null());
        ASSERT_FALSE(timed_.is_null());
        // The same edit runs on both columns, so it has to suit either layout.
        if (edit) {
            edit(column_);
            edit(timed_);
        }
        // The edited templates must be written before Make loads them by path. The quests are
        // started and stepped before the lists exist, so Show finds them with their states already
        // settled.
        WriteTemplate("Test/QuestColumn", column_);
        WriteTemplate("Test/TimedColumn", timed_);
        Start();
        Step(2);
        list_ = Make("Test/QuestColumn");
        timedList_ = Make("Test/TimedColumn");
    }
    // Gives null if the template, the instance or its QuestsList component is missing. Init is
    // called by hand here, so a list that is returned is ready for Show.
    QuestsList* Make(const std::string& path) {
        auto tpl = engine::Resources::LoadTemplate(path);
        auto* go = tpl ? engine::Resources::Instantiate(*tpl) : nullptr;
        auto* list = go ? go->GetComponent<QuestsList>() : nullptr;
        if (list) list->Init();
        return list;
    }
    // Gives the object names in list order. A name joins priority, position and quest: "1_02_B" is
    // quest B, priority 1, third from the top.
    static std::vector<std::string> Names(QuestsList* list) {
        std::vector<std::string> names;
        for (const auto& pad : list->QuestAliases()) names.push_back(pad->gameObject()->name());
        return names;
    }
    // The quest windows on screen and not hiding, by quest.
    std::vector<std::string> OpenWindows() {
        // Windows without a quest record are skipped. Leaving out a hiding window lets a test see
        // its successor alone while the old one is still on its way out.
        std::vector<std::string> names;
        for (auto* w : wm_->GetAllWindows())
            if (const auto r = QuestWindowStarter::RecordOf(w);
                r && (w->State() == ViewController::WindowState::Showing ||
                      w->State() == ViewController::WindowState::Visible))
                names.push_back(r->Name);
        return names;
    }
    // Unlike OpenWindows this ignores the window's state, so a hiding window is found too. Null
    // means no window of that quest, so callers first assert that it is open.
    ViewController* WindowOf(const std::string& quest) {
        for (auto* w : wm_->GetAllWindows())
            if (const auto r = QuestWindowStarter::RecordOf(w); r && r->Name == quest) return w;
        return nullptr;
    }
    // Waits until no quest window is still Showing, so that a following Close acts on a fully
    // shown one. It is also satisfied when there is no quest window at all, so it does not prove
    // that one opened.
    void ShowWindowFully() {
        StepUntil([&] {
            for (auto* w : wm_->GetAllWindows())
                if (QuestWindowStarter::RecordOf(w) && w->State() == ViewController::WindowState::Showing) return false;
            return true;
        });
    }

    nlohmann::json column_, timed_;
    QuestsList* list_ = nullptr;
    QuestsList* timedList_ = nullptr;
    // Captures from the fixture's construction on, so a message logged during Show can be looked
    // up afterwards.
    qmtest::LogCapture log_;
};

}  // namespace

TEST_F(QuestsListTest, PadsAreNamedByPriorityAndPositionWithTheCurrentQuestAddedLastInItsPass) {
    // A and B stay unmet, Done and Other are met, Hidden must get no pad, and the three with a
    // Lifetime belong to the timed list.
    Open(kListRoot + ListDef("A", kListOpen) + ListDef("B", kListOpen) + ListDef("Done", kListMet) +
         ListDef("Other", kListMet) + ListDef("Hidden", kListOpen, R"(,"Visible":false)") +
         ListDef("Short", kListOpen, R"(,"Lifetime":2)") + ListDef("Long", kListOpen, R"(,"Lifetime":30)") +
         ListDef("Equal", kListOpen, R"(,"Lifetime":30)"));
    ASSERT_TRUE(list_ && timedList_);
    // Has to be set before Show, because the order of adding depends on it. The first pass puts A
    // and then B on top, giving B, A. The completed pass would add Done before Other, but holds
    // the current quest back: Other goes on top, then Done, giving Done, Other, B, A.
    Runtime()->Storyline()->CurQuest = "Done";
    list_->Show();
    timedList_->Show();

    // In progress first (each new pad on top), then the completed ones, the current quest last of its pass.
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"1_00_Done", "1_01_Other", "1_02_B", "1_03_A"}));
    EXPECT_EQ(list_->QuestNames(), (std::vector<std::string>{"Done", "Other", "B", "A"}));
    // The timed list: the most time left first; of Long and Equal, the one first in the list (added later) wins.
    EXPECT_EQ(Names(timedList_), (std::vector<std::string>{"2_00_Equal", "2_01_Long", "2_02_Short"}));

    // A low pad cannot become current; a normal one moves to the top and all are renumbered.
    EXPECT_FALSE(timedList_->SetCurQuest(Quest("Long")));
    // Hidden has no pad, so there is nothing to move and the call refuses.
    EXPECT_FALSE(list_->SetCurQuest(Quest("Hidden")));
    ASSERT_TRUE(list_->SetCurQuest(Quest("A")));
    // A went from position 3 to 0. The others keep their relative order and each moves down by
    // one.
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"1_00_A", "1_01_Done", "1_02_Other", "1_03_B"}));
}

TEST_F(QuestsListTest, APadShowsBadgeCountdownAndTheFirstHintThatDiffersFromItsIcon) {
    // The seed packet looks like the quest's icon, so the tea is the hint.
    const std::string icon = R"(,"SpriteCollectionName":"GUI_QuestsIcons","SpriteName":"seed_packet")";
    // Both conditions of Tea are unmet, and the first one's item has the same picture as the
    // quest's icon, so the hint must skip it and take the second.
    Open(kListRoot +
         ListDef("Tea", Find("Items.Keys.SeedPacket", 1) + "," + Find("Items.Energetic.HerbalTea", 9), icon) +
         ListDef("Timed", Find("Items.Energetic.HerbalTea", 9), R"(,"Lifetime":30)"));
    ASSERT_TRUE(list_ && timedList_);
    list_->Show();
    timedList_->Show();
    auto* pad = list_->GetQuestItem("Tea");
    ASSERT_TRUE(pad);
    // No window of Tea has been opened yet, so the badge is on. Tea has no Lifetime, so its
    // countdown stays off.
    EXPECT_TRUE(pad->newIcon.Get(pad) && pad->newIcon.Get(pad)->activeSelf());
    EXPECT_FALSE(pad->timer.Get(pad)->activeSelf());
    auto* hint = pad->itemPad.Get(pad);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->gameObject()->activeSelf());
    EXPECT_EQ(hint->spriteName(), "herbal_tea");

    auto* timed = timedList_->GetQuestItem("Timed");
    ASSERT_TRUE(timed);
    // This is the text that leads the timed pads' names, as in "2_00_Equal".
    EXPECT_EQ(timed->Priority(), "2");
    EXPECT_TRUE(timed->timer.Get(timed)->activeSelf());
    EXPECT_FALSE(timed->timerLabel.Get(timed)->text().empty());
    EXPECT_FALSE(timed->itemPad.Get(timed)->gameObject()->activeSelf()) << "a timed pad shows no hint";

    // Once the tea is there, no hint is left: the packet still looks like the icon.
    PlayerController::Instance()->Inventory()->AddInventoryItem(
        state_->GetModel<ItemModel>("Items.Energetic.HerbalTea"), 9, false);
    // The hint is refreshed in answer to this event, which the test sends itself after filling the
    // inventory. Tea still lacks its seed packet, so the quest is unfinished and the pad stays.
    GC()->Notify(engine::serial::Any(), GameEventType::ItemWasFound);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
}

TEST_F(QuestsListTest, APadTemplateWithoutItsPartsStillShowsTheQuest) {
    Open(kListRoot + ListDef("A", kListOpen, R"(,"Lifetime":30)") + ListDef("B", kListOpen),
         [](nlohmann::json& column) {
             // Strips the pad template down to its "Back" part, so badge, countdown, hint and the
             // rest are absent in both columns.
             for (auto& child : column["children"])
                 if (child["name"] == "Pad") {
                     auto& parts = child["children"];
                     parts.erase(std::remove_if(parts.begin(), parts.end(),
                                                [](const nlohmann::json& p) { return p["name"] != "Back"; }),
                                 parts.end());
                 }
         });
    ASSERT_TRUE(list_ && timedList_);
    // A record whose definition cannot be fetched gets no pad and is named in the log.
    auto ghost = std::make_shared<QuestModel::QuestData>();
    // The ghost is put straight into the running quests and has no row in the table, so fetching
    // its definition fails. The pads of A and B must still be made.
    ghost->Name = "Ghost";
    ghost->State = State::InProgress;
    GC()->questsInProgress.push_back(ghost);
    list_->Show();
    timedList_->Show();
    EXPECT_TRUE(log_.Contains("The quest Ghost has no definition; it gets no pad"));
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"1_00_B"}));
    EXPECT_EQ(Names(timedList_), (std::vector<std::string>{"2_00_A"}));
    // Badge, countdown and hint calls find nothing to change.
    auto* pad = list_->GetQuestItem("B");
    pad->HideNewIcon(false);
    pad->UpdateItemPad();
    // The ghost was appended last, so this removes exactly it. It goes before the steps below,
    // which would otherwise run with a quest that has no definition.
    GC()->questsInProgress.pop_back();
    // Lets the pads run for a while, including the one with a Lifetime but no countdown label.
    Step(40);
}

TEST_F(QuestsListTest, ClosingACompletedQuestsWindowDismissesItAndOpensTheNextWhileTheFirstHides) {
    Open(kListRoot + ListDef("First", kListMet, R"(,"CoinsReward":7)") +
         ListDef("Second", kListMet, R"(,"CoinsReward":5)") + ListDef("Open", kListOpen));
    ASSERT_TRUE(list_);
    list_->Show();
    ASSERT_EQ(Quest("First")->State, State::Completed);
    // Read before any window closes, so both rewards are still to come.
    const int coins = PlayerController::Instance()->PlayerInfo()->Coins();
    list_->ShowQuestWindows();
    // The first completed pad in list order is the one added last.
    ASSERT_EQ(OpenWindows(), (std::vector<std::string>{"Second"}));
    ShowWindowFully();
    // A second request while the window is open is ignored.
    EXPECT_TRUE(list_->ShowQuestWindowImmediate("Open"));
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Second"}));

    auto* second = WindowOf("Second");
    // Closing is what dismisses a completed quest; opening its window leaves it Completed.
    second->Close();
    // As it starts hiding, its quest is dismissed with its reward and the next window opens at once.
    EXPECT_EQ(Quest("Second")->State, State::Dismissed);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"First"}));
    EXPECT_EQ(second->State(), ViewController::WindowState::Hiding);
    ShowWindowFully();
    WindowOf("First")->Close();
    // The pad may outlast the window, so both have to be gone before the names are compared.
    StepUntil([&] { return OpenWindows().empty() && !list_->GetQuestItem("First"); });
    EXPECT_EQ(Quest("First")->State, State::Dismissed);
    // Each reward once: in the profile, or as a drop waiting to land.
    int pending = 0;
    for (const auto& drop : DropController::Instance()->DropItems())
        if (drop && drop->Name == "Items.Resources.Coins") pending += drop->Count;
    // The rewards are 7 + 5 = 12. How much has landed and how much is still a drop depends on
    // timing, so only the sum is fixed.
    EXPECT_EQ(PlayerController::Instance()->PlayerInfo()->Coins() + pending, coins + 12);
    // The list began as Second, First, Open, so Open was at position 2. Removing the two above it
    // does not renumber it.
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"1_02_Open"})) << "the remaining pads keep their names";
    EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(QuestsListTest, AFollowUpWithItsWindowOnActivationOpensAsItAppearsAndBecomesInProgress) {
    // Start is the only parent of Next, so Next cannot begin until Start's window has been closed
    // and the quest dismissed.
    Open(kListRoot + ListDef("Start", kListMet) +
         ListDef("Next", kListOpen, R"(,"ShowWindowOnActivation":true)", R"("Start")"));
    ASSERT_TRUE(list_);
    list_->Show();
    list_->ShowQuestWindows();
    ShowWindowFully();
    WindowOf("Start")->Close();
    // The empty check must come first, as there may be a gap between the two windows.
    StepUntil([&] { return !OpenWindows().empty() && OpenWindows()[0] == "Next"; });
    ASSERT_EQ(OpenWindows(), (std::vector<std::string>{"Next"}));
    // Opening the window moves a new quest on, even when the list opens it without a tap.
    EXPECT_EQ(Quest("Next")->State, State::InProgress);
    ASSERT_TRUE(list_->GetQuestItem("Next"));
}

TEST_F(QuestsListTest, AQuestMetWhileAnotherWindowIsOpenWaitsForIt) {
    // Later needs a single tea, so the test decides when it completes.
    Open(kListRoot + ListDef("Shown", kListOpen) + ListDef("Later", Find("Items.Energetic.HerbalTea", 1)));
    ASSERT_TRUE(list_);
    list_->Show();
    ASSERT_TRUE(list_->ShowQuestWindowImmediate("Shown"));
    ShowWindowFully();
    PlayerController::Instance()->Inventory()->AddInventoryItem(
        state_->GetModel<ItemModel>("Items.Energetic.HerbalTea"), 1, false);
    GC()->Notify(engine::serial::Any(), GameEventType::ItemWasFound);
    Step(2);
    ASSERT_EQ(Quest("Later")->State, State::Completed);
    // The completed quest neither replaces the open window nor adds a second one.
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Shown"}));
    WindowOf("Shown")->Close();
    StepUntil([&] { return !OpenWindows().empty(); });
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Later"}));
    EXPECT_EQ(Quest("Shown")->State, State::InProgress) << "a quest not met is only read, not dismissed";
}

TEST_F(QuestsListTest, ATapOpensTheWindowOnceAndTheFirstOpenOfANewQuestSavesItInProgress) {
    Open(kListRoot + ListDef("A", kListOpen));
    ASSERT_TRUE(list_);
    list_->Show();
    auto* pad = list_->GetQuestItem("A");
    ASSERT_TRUE(pad);
    ASSERT_EQ(Quest("A")->State, State::New);
    std::vector<QuestItem*> heard;
    QuestsList::OnQuestItemClicked.Add([&](QuestItem* p) { heard.push_back(p); });
    pad->OnClick();
    // The second tap still reaches the listeners but finds the window open, so two taps are heard
    // and one window exists.
    pad->OnClick();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Quest("A")->State, State::InProgress);

    // Delayed by 0.3 s.
    ShowWindowFully();
    WindowOf("A")->Close();
    StepUntil([&] { return OpenWindows().empty(); });
    // True means the request was accepted, not that a window is open. The five steps below must
    // stay within the delay, and the limit of sixty must reach past it.
    ASSERT_TRUE(list_->ShowQuestWindowWaitOneFrame("A"));
    Step(5);
    EXPECT_TRUE(OpenWindows().empty());
    StepUntil([&] { return !OpenWindows().empty(); }, 60);
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"A"}));
    // A name without a quest is refused at once, with nothing left pending.
    EXPECT_FALSE(list_->ShowQuestWindowWaitOneFrame("Unknown"));
}

TEST_F(QuestsListTest, AFetchedDefinitionHangsUnderTheStorylineAndChainsCountEveryName) {
    Open(kListRoot + ListDef("Q1", kListOpen) + ListDef("Q2", kListMet) + ListDef("Q3", kListOpen));
    const auto q1 = Runtime()->Storage().GetQuest("Q1", true);
    ASSERT_TRUE(q1);
    EXPECT_EQ(q1->GetFullPath(), "Storyline.Q1");
    // The fetched definition knows its parent, which gives it the path, but it is not added to the
    // parent's own children.
    EXPECT_EQ(state_->StaticDataRoot()->GetNode("Storyline")->NestedData().size(), 0u);

    QuestsChainModel chain;
    chain.SetName("Chapter");
    // Four names, of which only three have a record.
    chain.QuestsNames = {"Q1", "Q2", "Q3", "NoRecord"};
    Quest("Q3")->State = State::Dismissed;
    Quest("Q2")->State = State::Completed;
    int dismissed = 0;
    // Completed Q2 and dismissed Q3 are two of the three quests with a record, hence 2/3. The
    // previous progress is the one dismissed quest over all four names, 1/4, so NoRecord counts
    // there and not here.
    EXPECT_FLOAT_EQ(chain.GetProgress(dismissed), 2.f / 3.f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FLOAT_EQ(chain.GetPrevProgress(), 0.25f);
    // An empty chain must give 0 and not divide by its zero length.
    chain.QuestsNames.clear();
    EXPECT_FLOAT_EQ(chain.GetPrevProgress(), 0.f);
    EXPECT_EQ(chain.DescriptionID(), "ID_Text_Chapter");
}

TEST(QuestsStorageSave, WritesATableThatReadsBackTheSame) {
    QuestsStorage storage(nullptr);
    // Rows end in \r\n, but Q2 holds a lone \r inside its value. That one must not split the row,
    // or the table read back would not have three entries.
    storage.Parse("Root@{\"name\":\"Root\"}\r\nQ1@{\"a\":1}\r\nQ2@{\"c\":\"x\ry\"}\r\n");
    qmtest::TempDir dir;
    ASSERT_TRUE(storage.Save(dir / "quests.txt"));
    QuestsStorage again(nullptr);
    again.Parse(engine::files::ReadAll(dir / "quests.txt").value_or(""));
    EXPECT_EQ(again.GetNames(), storage.GetNames());
    ASSERT_EQ(again.QuestsTable.size(), 3u);
    // Index 2 is Q2, the row with the lone \r; its definition is compared as raw text.
    EXPECT_EQ(again.QuestsTable[2].second, storage.QuestsTable[2].second);
    // Save reports a folder that does not exist by returning false.
    EXPECT_FALSE(storage.Save(dir / "missing/folder/quests.txt"));
}

TEST_F(QuestsListTest, AnAvatarGiversPadShowsThePlayersPictureAtNaturalSizeOverTheRetinaScale) {
    const auto previous = TownInterfaceHooks::loadMainAvatarTexture;
    // The hook is static and shared by the whole process, so the old one is kept and put back at
    // the end. It is replaced before Open so that the pads already find the fake picture.
    TownInterfaceHooks::loadMainAvatarTexture = [] {
        auto texture = std::make_shared<engine::ui::Texture>();
        // Odd sizes make the truncation visible: at a scale of 2 the picture would be 60 by 40,
        // not 60.5 by 40.5.
        texture->width = 121;
        texture->height = 81;
        return std::shared_ptr<const engine::ui::Texture>(texture);
    };
    Open(kListRoot + ListDef("Mine", kListOpen, R"(,"SourceNPCID":"NPC.Avatar")") + ListDef("Theirs", kListOpen));
    ASSERT_TRUE(list_);
    list_->Show();
    auto* mine = list_->GetQuestItem("Mine");
    auto* theirs = list_->GetQuestItem("Theirs");
    ASSERT_TRUE(mine && theirs);
    // The pad's own sprite becomes the avatar frame, and the quest's sprite "seeds" moves to the
    // decoration checked below.
    EXPECT_EQ(mine->GetComponent<engine::ui::UISprite>()->spriteName(), "AvatarsPad");
    auto* picture = mine->avatarTexture.Get(mine);
    ASSERT_TRUE(picture);
    const float scale = Platformer::CurRetinaScale();
    EXPECT_EQ(picture->width(), static_cast<int>(121 / scale));
    EXPECT_EQ(picture->height(), static_cast<int>(81 / scale));
    EXPECT_EQ(mine->avatarPanel.Get(mine)->depth(), 1) << "one above the column's panel (none here)";
    EXPECT_EQ(mine->avatarDecor.Get(mine)->spriteName(), "seeds");
    EXPECT_FALSE(theirs->avatarPanel.Get(theirs)->gameObject()->activeSelf());
    EXPECT_EQ(theirs->GetComponent<engine::ui::UISprite>()->spriteName(), "seeds");
    TownInterfaceHooks::loadMainAvatarTexture = previous;
}

TEST_F(QuestsListTest, ATapIsIgnoredWhileTheQuestsGivenItemFliesAsADrop) {
    // The quest gives one seed packet when it starts. That ties the pad to the drop made below,
    // which is of the same item.
    const std::string give = R"(,"StartTasks":[{"$type":"AddItemTask, Quillmere","Destination":"Locations.Greenhouse",)"
                             R"("InvItem":{"ItemName":"Items.Keys.SeedPacket","Count":1}}])";
    Open(kListRoot + ListDef("Seeds", Find("Items.Keys.SeedPacket", 1), give));
    ASSERT_TRUE(list_);
    list_->Show();
    auto* pad = list_->GetQuestItem("Seeds");
    ASSERT_TRUE(pad);
    // The drops need their anchor and have to be shown before one can be added.
    auto* anchor = engine::GameObject::Create("DropsCenter");
    DropController::Instance()->Init(anchor);
    DropController::Instance()->ShowDropsWithInit();
    ASSERT_TRUE(DropController::Instance()->AddAndShowDrop("Items.Keys.SeedPacket", 1, {},
                                                           ResourceAnalytics::ItemType::Unknown, "test"));
    // The tap only tests something while the drop is in flight, so no step may come between this
    // check and OnClick.
    ASSERT_TRUE(DropController::Instance()->IsHereDrop("Items.Keys.SeedPacket"));
    int heard = 0;
    QuestsList::OnQuestItemClicked.Add([&](QuestItem*) { ++heard; });
    pad->OnClick();
    EXPECT_EQ(heard, 1) << "the tutorial still hears the tap";
    EXPECT_TRUE(OpenWindows().empty());
    // No window opened, so the quest was not moved on to InProgress.
    EXPECT_EQ(Quest("Seeds")->State, State::New);
}
