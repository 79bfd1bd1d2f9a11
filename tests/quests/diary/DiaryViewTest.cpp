/*
 * Drives the diary window through its daily, contents and chapter tabs, the page turns between
 * chapters and the way from an entry to its quest window. Begin builds the world and sets the
 * quest states, Open creates the window and steps frames until it is visible, and the tests then
 * call the click handlers directly. Results are read from the widget tree, from the page's own
 * fields and from the analytics events sent since Begin. Chapters come from the shared
 * DiaryContentProvider, so it has to be disposed before a new world is used. Turns and window
 * changes spread over frames, so the number of steps between a click and a check matters.
 */
#include "quests/diary/DiaryView.h"

#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "content/localization/LocalizationManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "quests/DiaryStarter.h"
#include "quests/diary/DiaryContentProvider.h"
#include "quests/diary/DiaryStageTab.h"
#include "quests/ui/QuestViewController.h"

namespace {

using questtest::Find;
using questtest::Record;
using State = QuestModel::QuestState;

const std::string kDiaryViewRoot = Record("Root", R"({"name":"Root"})");
// Gives each quest start and end text IDs built from its name, such as ID_Text_A_StartText. The
// condition asks for nine brass keys, which no test here supplies, so stepping frames does not
// finish a quest whose state was set by hand.
std::string DiaryViewDef(const std::string& name, const std::string& parents) {
    return Record(name, R"({"name":")" + name + R"(","Parents":[)" + parents + R"(],"StartTextID":"ID_Text_)" + name +
                            R"(_StartText","EndTextID":"ID_Text_)" + name + R"(_EndText","CompleteConditions":[)" +
                            Find("Items.Keys.BrassKey", 9) + "]}");
}

// Holds the world and window helpers. The window pointers it hands out are borrowed from the
// window manager and must not be used once the window has closed.
class DiaryViewTest : public questtest::QuestWorld {
protected:
    DiaryViewTest() {
        // The quest window is needed too, because the onward button leads to it; the skeleton
        // files carry the page-turn animation.
        for (const char* f : {"GUI/Diary/Diary.json", "GUI/Quests/QuestWindow.json", "Skeletons/DiaryPageTurn.json",
                              "Skeletons/DiaryPageTurn.skeleton.json"})
            Copy(f);
    }
    ~DiaryViewTest() override { DiaryContentProvider::Dispose(); }

    // Two chapters: One (A done, B in progress, C unknown, D in progress) and Two (E in progress).
    void Begin(bool withChapters = true) {
        PatchWorld([](nlohmann::json& world) {
            nlohmann::json nested = nlohmann::json::object();
            for (const auto& [name, quests] : {std::pair{"One", std::vector<std::string>{"A", "B", "C", "D"}},
                                               std::pair{"Two", std::vector<std::string>{"E"}}})
                nested[name] = {{"$type", "QuestsChainModel, Quillmere"}, {"name", name}, {"QuestsNames", quests}};
            world["nestedData"]["QuestsChains"] = {{"name", "QuestsChains"}, {"nestedData", nested}};
        });
        Load(kDiaryViewRoot + DiaryViewDef("A", R"("Root")") + DiaryViewDef("B", R"("Root")") +
             DiaryViewDef("C", R"("Root")") + DiaryViewDef("D", R"("Root")") + DiaryViewDef("E", R"("Root")"));
        Start();
        // Without chapters every quest is set to Unknown, so both chains still exist but neither
        // is under way and the diary has nothing to list.
        for (const auto& [name, state] :
             {std::pair{"A", State::Completed}, std::pair{"B", State::InProgress}, std::pair{"C", State::Unknown},
              std::pair{"D", State::New}, std::pair{"E", State::InProgress}})
            Quest(name)->State = withChapters ? state : State::Unknown;
        // Last step of the set-up, so that Sent counts only what the window itself reports.
        engine::services::Analytics::ClearSent();
    }
    // Gives null when no window was created or its view is not a diary, so callers must check
    // before use. Opening takes frames, hence the wait for Visible.
    DiaryView* Open(bool onDaily) {
        auto ref = wm_->CreateWindow(std::make_shared<DiaryStarter>(onDaily));
        auto* window = ref ? dynamic_cast<DiaryView*>(ref->View()) : nullptr;
        if (!window) return nullptr;
        window->Show();
        StepUntil([&] { return window->State() == ViewController::WindowState::Visible; });
        return window;
    }
    // Looks at the whole hierarchy: an active object under a hidden parent counts as not shown,
    // and so does a path that finds nothing.
    static bool Shown(DiaryView* w, const char* path) {
        auto* t = w->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static DiaryStageTab* Page(DiaryView* w) { return w->stageTab.Get(w); }
    // Names in page order; entries whose reference no longer resolves are skipped.
    static std::vector<std::string> Entries(DiaryView* w) {
        std::vector<std::string> names;
        for (auto& s : Page(w)->diaryStages)
            if (auto* stage = s.Get()) names.push_back(stage->questData->Name);
        return names;
    }
    // Counts matching parameters, not events, so an event that lacks the key adds nothing.
    int Sent(const std::string& event, const std::string& key = "Open") {
        int n = 0;
        for (const auto& e : engine::services::Analytics::Sent())
            if (e.name == event)
                for (const auto& p : e.parameters) n += p.key == key;
        return n;
    }
};

}  // namespace

TEST_F(DiaryViewTest, OpenedOnTheDailyTabItsButtonsSwitchTabsAndTheCurrentTabsButtonDoesNothing) {
    Begin();
    auto* w = Open(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentTab, DiaryView::Daily);
    EXPECT_TRUE(Shown(w, "Body/Daily"));
    EXPECT_TRUE(Shown(w, "Body/DiaryButton"));
    EXPECT_FALSE(Shown(w, "Body/Buttons"));
    EXPECT_FALSE(Shown(w, "Body/Page"));
    EXPECT_FALSE(Shown(w, "Body/Contents"));
    EXPECT_EQ(Sent("DailyTasks"), 1);

    w->OnDailyQuestsClick();
    EXPECT_EQ(Sent("DailyTasks"), 1) << "the current tab's button sends nothing";

    w->OpenLastHeading();  // the diary button
    EXPECT_EQ(Sent("Diary"), 1);
    EXPECT_EQ(w->CurrentTab, DiaryView::Chapter);
    EXPECT_EQ(Page(w)->currentHeadingNum, 0) << "One is the first chapter not complete";
    EXPECT_TRUE(Shown(w, "Body/Page"));
    EXPECT_FALSE(Shown(w, "Body/Daily"));
    EXPECT_TRUE(Shown(w, "Body/Buttons"));
    EXPECT_FALSE(Shown(w, "Body/DiaryButton"));

    // Chapter 1 exists, so it is the open chapter tab, not the index, that makes the call do
    // nothing.
    w->OpenHeading(1);
    EXPECT_EQ(Page(w)->currentHeadingNum, 0) << "ignored on the chapter page";

    w->OnTableOfContentsClick();
    EXPECT_EQ(w->CurrentTab, DiaryView::Contents);
    EXPECT_TRUE(Shown(w, "Body/Contents"));
    EXPECT_FALSE(Shown(w, "Body/Page"));
    EXPECT_TRUE(Page(w)->diaryStages.empty()) << "the page is torn down on leaving it";

    w->OnDailyQuestsClick();
    // Coming from the contents this is a real change of tab, so a second event is sent, unlike the
    // click on the daily tab above.
    EXPECT_EQ(Sent("DailyTasks"), 2);
    EXPECT_TRUE(Shown(w, "Body/Daily"));
    EXPECT_FALSE(Shown(w, "Body/Contents"));
}

TEST_F(DiaryViewTest, ContentsListTheChaptersOnceWithTheLockLastAndTheLockOpensTheEmptyPage) {
    for (const bool chapters : {true, false}) {
        SCOPED_TRACE(chapters ? "two chapters" : "none");
        // The provider keeps the chapters it read first, so the pass without chapters needs a new
        // one.
        DiaryContentProvider::Dispose();
        Begin(chapters);
        auto* w = Open(false);
        ASSERT_NE(w, nullptr);
        w->OnTableOfContentsClick();
        auto* contents = w->diaryTableOfContentsTab.Get(w);
        auto* table = contents->headingsTable.Get(contents)->transform();
        std::vector<std::string> shown;
        // Only active children are listed, which leaves out the hidden template that the headings
        // are made from.
        for (int i = 0; i < table->childCount(); ++i)
            if (auto* child = table->GetChild(i)->gameObject(); child->activeSelf()) shown.push_back(child->name());
        EXPECT_EQ(shown, chapters ? (std::vector<std::string>{"Heading0", "Heading1", "Lock"})
                                  : (std::vector<std::string>{"Lock"}));
        if (chapters) {
            // A heading shows its chain's first sorted quest's title: One reads A (finished) first.
            auto* label = table->Find("Heading0/Label")->gameObject()->template GetComponent<engine::ui::UILabel>();
            EXPECT_EQ(label->text(), LocalizationManager::GetLocalizedString("ID_Text_Storyline.A"));
        }
        // Back to the contents in the same window: the same headings, built once.
        w->OpenHeading(0);
        w->OnTableOfContentsClick();
        // Two headings, the lock and the template make 4, or 2 without chapters. A list built
        // again on each visit would have more.
        EXPECT_EQ(table->childCount(), static_cast<int>(shown.size()) + 1) << "the template stays beside them";

        contents->OnLockClick();
        // The lock opens the index just past the last chapter: 2 after chapters 0 and 1, and 0
        // when there are none.
        EXPECT_EQ(Page(w)->currentHeadingNum, chapters ? 2 : 0);
        EXPECT_TRUE(Shown(w, "Body/Page/Left/Empty"));
        EXPECT_TRUE(Shown(w, "Body/Page/Right/Empty"));
        EXPECT_FALSE(Shown(w, "Body/Page/RightArrow"));
        // The empty page has a left arrow only if there is a chapter before it to go back to.
        EXPECT_EQ(Shown(w, "Body/Page/LeftArrow"), chapters);
        w->Close();
        // Gives the closing window its frames before the controllers and the state under it are
        // disposed.
        Step(30);
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

// One chapter with all kinds of quest states shows which entries appear, how they alternate sides
// and what each offers.
TEST_F(DiaryViewTest, ChapterPageListsKnownQuestsWithOnwardForThoseInProgressAndOnwardOpensTheQuestWindow) {
    Begin();
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    auto* page = Page(w);
    EXPECT_EQ(page->currentHeadingNum, 0);
    EXPECT_FALSE(Shown(w, "Body/Page/LeftArrow"));
    EXPECT_TRUE(Shown(w, "Body/Page/RightArrow"));
    // C never became known: numbering counts A, B, D.
    EXPECT_EQ(Entries(w), (std::vector<std::string>{"A", "B", "D"}));
    auto* a = page->diaryStages[0].Get();
    auto* b = page->diaryStages[1].Get();
    // Entries are counted from 1, so A is odd and B is even. The part with sibling index 0 is the
    // one laid out first.
    EXPECT_EQ(a->messagesTable.Get(a)->transform()->GetSiblingIndex(), 0) << "odd: texts first";
    EXPECT_EQ(b->questGiverIcon.Get(b)->transform()->GetSiblingIndex(), 0) << "even: icon first";
    // A is completed, so it has its end text and no onward button; B is in progress and has the
    // reverse.
    EXPECT_FALSE(a->onwardButton.Get(a)->activeSelf());
    EXPECT_TRUE(a->endMessage.Get(a)->gameObject()->activeSelf());
    EXPECT_TRUE(b->onwardButton.Get(b)->activeSelf());
    EXPECT_FALSE(b->endMessage.Get(b)->gameObject()->activeSelf());
    // One of the chain's four quests is finished.
    auto* percent = page->progressValue.Get(page);
    // C is left off the page but still counts in the total: A alone of four is 1 / 4.
    EXPECT_EQ(percent->text(), "25%");
    EXPECT_FLOAT_EQ(page->progressBar.Get(page)->value(), 0.25f);
    // Without a picture location the default picture shows.
    auto* picture = page->titleTexture.Get(page);
    EXPECT_EQ(picture->mainTexture(), page->defaultTexture.Get(page)->mainTexture());

    b->OnWardClick();
    EXPECT_EQ(Sent("Diary", "Onward"), 1);
    EXPECT_EQ(Text("Diary", "Onward"), "B");
    // The diary by itself already makes one visible view, so the wait must also ask that the view
    // is a different one. The old pointer is only compared here, as the window behind it may be
    // gone.
    StepUntil([&] { return wm_->VisibleViews().size() == 1 && wm_->VisibleViews().front() != w; });
    ASSERT_EQ(wm_->VisibleViews().size(), 1u);
    auto* quest = dynamic_cast<QuestViewController*>(wm_->VisibleViews().front());
    ASSERT_NE(quest, nullptr) << "the diary closed and the quest window opened";
    EXPECT_EQ(quest->data, Quest("B"));
}

TEST_F(DiaryViewTest, TurnsRefillTheHalvesAroundTheAnimationAndIgnoreTapsMeanwhile) {
    Begin();
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    auto* page = Page(w);
    auto* skeleton = page->changePageSkeleton.Get(page);
    ASSERT_NE(skeleton, nullptr);
    // Lets the page run a few frames before positions are read from it.
    Step(3);
    // Gives the place of the first entry, or a point far outside the page when there is none, so
    // an empty page does not crash the test.
    const auto firstAt = [&] {
        auto* stage = page->diaryStages.empty() ? nullptr : page->diaryStages.front().Get();
        return stage ? stage->transform()->position() : engine::Vector3{-1e9f, -1e9f, -1e9f};
    };
    const auto before = firstAt();

    // Turning right clears the right half at once, but its new entries appear only after half the
    // turn.
    page->OnRightControlClick();
    ASSERT_TRUE(page->inPageAnimation);
    EXPECT_TRUE(skeleton->gameObject()->activeSelf());
    EXPECT_EQ(skeleton->AnimationState()->GetCurrent(0)->AnimationName(), "RightToLeft");
    EXPECT_TRUE(page->diaryStages.empty()) << "the right half goes at once";
    EXPECT_FALSE(Shown(w, "Body/Page/RightArrow"));
    page->OnRightControlClick();
    page->OnLeftControlClick();
    Step(36);  // past half a turn: the right half shows the next chapter
    EXPECT_EQ(Entries(w), (std::vector<std::string>{"E"}));
    EXPECT_EQ(page->currentHeadingNum, 1);
    // Waits for the end of the animation itself, so the check does not depend on its exact length.
    StepUntil([&] { return !page->inPageAnimation; });
    EXPECT_FALSE(skeleton->gameObject()->activeSelf());
    EXPECT_EQ(page->currentHeadingNum, 1) << "the taps during the turn did nothing";
    EXPECT_EQ(page->titleLabel.Get(page)->text(), LocalizationManager::GetLocalizedString("ID_Text_Storyline.E"));

    page->OnLeftControlClick();
    EXPECT_EQ(skeleton->AnimationState()->GetCurrent(0)->AnimationName(), "LeftToRight");
    // One frame more than the three after which the left half is refilled; the chapter number has
    // changed by then although the turn still runs.
    Step(4);
    EXPECT_EQ(page->currentHeadingNum, 0) << "the left half refills three frames on";
    StepUntil([&] { return !page->inPageAnimation; });
    EXPECT_EQ(Entries(w), (std::vector<std::string>{"A", "B", "D"}));
    // The same three frames as before the first measurement, so both positions are taken after
    // equal time.
    Step(3);
    const auto after = firstAt();
    EXPECT_NEAR(after.x, before.x, 0.01f) << "the entries come back where they were";
    EXPECT_NEAR(after.y, before.y, 0.01f);

    // Without the animation the turn ends at once, both halves refilled.
    skeleton->Clear();
    // Asset and path are both emptied, which leaves the skeleton nothing to play from.
    skeleton->skeletonDataAsset = nullptr;
    skeleton->skeletonDataAssetPath.clear();
    page->OnRightControlClick();
    // No frame is stepped after the click, so the turn has to finish inside the call.
    EXPECT_FALSE(page->inPageAnimation);
    EXPECT_EQ(page->currentHeadingNum, 1);
    EXPECT_EQ(Entries(w), (std::vector<std::string>{"E"}));
}

// The title normally comes from the first sorted quest; the chain's default ID is the fallback
// when that quest has no definition.
TEST_F(DiaryViewTest, AHeadingWhoseFirstQuestHasNoDefinitionShowsTheChainsOwnTitleLoggedOnce) {
    Begin();
    qmtest::LogCapture log;
    engine::Debug::SetConsoleEcho(false);
    auto chain = DiaryContentProvider::Instance().GetHeadingsList().at(0);
    EXPECT_EQ(DiaryHeading::TitleID(*chain), "ID_Text_Storyline.A");
    // The chain belongs to the shared provider, so its list is changed in place and must be put
    // back at the end.
    const auto kept = chain->SortedQuestsNames;
    chain->SortedQuestsNames = {"Gone"};
    // Asked twice, because the fallback must hold every time while the message is logged just
    // once.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(DiaryHeading::TitleID(*chain), chain->GetDefaultLocalizationID());
    EXPECT_EQ(log.Count("has no definition of its first quest"), 1);
    chain->SortedQuestsNames = kept;
}

TEST_F(DiaryViewTest, ClosingTheDiaryDuringATurnDropsTheTurnsRefills) {
    Begin();
    auto* w = Open(false);
    ASSERT_NE(w, nullptr);
    auto* page = Page(w);
    page->OnRightControlClick();
    ASSERT_TRUE(page->inPageAnimation);
    w->DeInit();  // what closing does to the page
    // Far more frames than the 36 that bring a turn past its middle, so a refill still waiting
    // would have run and left entries on the page.
    Step(90);
    EXPECT_FALSE(page->inPageAnimation);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(page->diaryStages.empty());
}
