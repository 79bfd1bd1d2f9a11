// Monster summoning over the shipped world: the summoning place's level gate and its saved flag, the summon
// window's rows, focus and arrow, the refusals (a summon running, the monster limit), the speed-up purchase,
// and the item guide's absence box opening the window once summoning is enabled.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerSettingsModel.h"
#include "town/npc/NPCAbsenceMessageBox.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/summon/MonsterItem.h"
#include "town/npc/summon/MonsterSummonViewController.h"
#include "town/npc/summon/MonstersSummoner.h"

namespace {

// The tests drive the summoning place, the summon window and the absence box, and read the results
// from timers, the monster count, message boxes and the log. Window tests go through Open, which
// first records the grumbler in the monster history that the fixture has cleared, so they count on
// exactly one row. They then call that row's click handlers directly. The flag for a running
// summon is static, so the destructor resets it for the next test.
constexpr const char* kGrumbler = "NPC.Enemies.Grumbler";

class MonsterSummonTest : public qmtest::LocationWorld {
protected:
    MonsterSummonTest() {
        GameController::Instance();
        // Models are fetched through state_, so it is replaced when it is not the current state.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        PlayerController::Instance();
        // Entries left in the history could add rows, and the tests take the first row to be the
        // grumbler's.
        GameController::Instance()->ClearQuestMonstersHistory();
    }
    ~MonsterSummonTest() override { MonsterItem::summoningInProgress = false; }
    std::shared_ptr<NPCModel> Grumbler() { return state_->GetModel<NPCModel>(kGrumbler); }
    PlayerInfoModel& Info() { return *PlayerController::Instance()->PlayerInfo(); }
    // The level is reached through experience, as worked out by the settings, and it can go down
    // as well as up. A failed ASSERT here leaves only this helper, not the test that called it.
    void ReachLevel(int level) {
        const auto settings = state_->GetModel<PlayerSettingsModel>(PlayerSettingsModel::Path);
        ASSERT_NE(settings, nullptr);
        Info().SetExperience(settings->GetXPForLevel(level));
        ASSERT_EQ(Info().Level(), level);
    }
    MonstersSummoner* MakePlace() {
        nlohmann::json tpl = {
            {"name", "MonstersSummoner"},
            {"components", {{{"type", "BoxCollider"}}, {{"type", "InputSink"}}, {{"type", "MonstersSummoner"}}}}};
        const auto parsed = engine::Resources::ParseTemplate(tpl.dump(), "MonstersSummoner");
        return engine::Resources::Instantiate(*parsed)->GetComponent<MonstersSummoner>();
    }
    void Pass(float seconds) {
        app().Step(seconds);
        BaseGameController::Instance()->OnUpdate();
    }
    MonsterSummonViewController* Open(std::shared_ptr<NPCModel> target) {
        // The history entry comes before the window is made. A test that opens a second window
        // adds the same monster again and still expects one row.
        GameController::Instance()->AddMonsterToHistory(kGrumbler);
        auto* w = MonsterSummonWindowStarter::ShowSummonWindow(nullptr, std::move(target));
        Frames(30);
        return w;
    }
    // The box is found among all windows by its text id, so the check doesn't depend on the words
    // displayed.
    static bool MessageShown(const std::string& id) {
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* box = dynamic_cast<MessageBoxViewController*>(w); box && box->MessageTextId() == id) return true;
        return false;
    }
};

TEST_F(MonsterSummonTest, ThePlaceShowsFromLevelNineAndStaysShownAfterARestart) {
    ReachLevel(8);
    auto* place = MakePlace();
    Frames(2);
    EXPECT_FALSE(place->gameObject()->activeSelf()) << "hidden at level 8";
    EXPECT_FALSE(Info().SummoningEnabled);
    int raised = 0;
    place->OnSummoningEnabled.Add([&raised] { ++raised; });
    // No frame runs between this and the checks, so the place must react to the level change
    // itself, and raise its event just once.
    ReachLevel(9);
    EXPECT_TRUE(place->gameObject()->activeSelf());
    EXPECT_TRUE(Info().SummoningEnabled);
    EXPECT_EQ(raised, 1);
    // The first place is gone before the level drops, so what follows concerns only the new one.
    engine::GameObject::Destroy(place->gameObject());
    Frames(1);

    // A later start: the flag alone keeps it shown, whatever the level.
    ReachLevel(1);
    auto* again = MakePlace();
    Frames(2);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(MonsterSummonTest, OpenedForAMonsterItFocusesItsRowAndPointsAtItForFiveSeconds) {
    auto* window = Open(Grumbler());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Items().size(), 1u);
    auto* row = window->Items()[0].Get();
    EXPECT_EQ(window->FocusRow(), row);
    EXPECT_EQ(row->gameObject()->name(), "Grumbler");
    window->Focus();
    EXPECT_TRUE(row->ArrowShown());
    // At 60 frames a second this is 6 s, one more than the arrow's time.
    Frames(6 * 60);
    EXPECT_FALSE(row->ArrowShown()) << "the arrow goes after 5 s";
}

TEST_F(MonsterSummonTest, TheWindowShowsItsCharacterFromTheShippedBundlesAndStaysUsableWithoutIt) {
    // The character loads on a worker: each window waits for its read, then a frame delivers the result.
    auto shipped = std::make_shared<engine::BundleAssetStore>(engine::Paths::ResourcesPath() + "/Bundles");
    engine::Addressables::SetStore(shipped);
    // The manager is reset along with the store, so that the window's character is loaded afresh
    // through the new store.
    AssetBundlesManager::ResetForTests();
    auto* window = Open(nullptr);
    ASSERT_NE(window, nullptr);
    shipped->WaitForPendingReads();
    Frames(2);
    auto* root = window->indigoRoot.Get(window);
    ASSERT_NE(root, nullptr);
    // One child under the root means the character was both loaded and put in place.
    ASSERT_EQ(root->transform()->childCount(), 1);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "MonsterSummonCharacter(Clone)");
    window->Close();
    Frames(60);

    // Bundles that lack it: logged, the root stays empty, the rows are there.
    auto none = std::make_shared<engine::BundleAssetStore>(::testing::TempDir() + "/none");
    engine::Addressables::SetStore(none);
    AssetBundlesManager::ResetForTests();
    auto* bare = Open(nullptr);
    ASSERT_NE(bare, nullptr);
    none->WaitForPendingReads();
    Frames(2);
    EXPECT_EQ(bare->indigoRoot.Get(bare)->transform()->childCount(), 0);
    EXPECT_EQ(bare->Items().size(), 1u);
    EXPECT_TRUE(log_.Contains("The summon window's character MonsterSummonCharacter did not load"));
    // The store and the manager are shared beyond this test, so both are put back; otherwise later
    // tests would go on reading from the empty folder.
    AssetBundlesManager::ResetForTests();
    engine::Addressables::SetStore(nullptr);
}

TEST_F(MonsterSummonTest, ASummonRunsItsTimeASecondIsRefusedAndTheLimitStartsNone) {
    auto* window = Open(nullptr);
    ASSERT_NE(window, nullptr);
    auto* row = window->Items()[0].Get();
    EXPECT_EQ(window->FocusRow(), nullptr) << "no target and no summon running";
    row->OnSummonClick();
    ASSERT_TRUE(row->IsSummonInProgress());
    // The shipped grumbler takes 300 s, or 5 minutes, to summon.
    EXPECT_FLOAT_EQ(row->SummonTimer()->DurationSec(), 300);
    EXPECT_TRUE(log_.Contains("Monsters:Summon Grumbler Started"));
    EXPECT_TRUE(MonsterItem::summoningInProgress);

    // The second click comes while the timer runs, so it must bring up the message and start
    // nothing new.
    row->OnSummonClick();
    Frames(2);
    EXPECT_TRUE(MessageShown("ID_Text_Message_SummonInProgress"));

    // Opened later without a target: the running row is the focus, and it shows no arrow.
    window->Close();
    Frames(60);
    auto* later = Open(nullptr);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(later->FocusRow(), nullptr);
    EXPECT_TRUE(later->FocusRow()->IsSummonInProgress());
    later->Focus();
    // Being the focus isn't enough for an arrow: Focus points at a row that was asked for as the
    // target, not at one that is merely running.
    EXPECT_FALSE(later->FocusRow()->ArrowShown());
}

TEST_F(MonsterSummonTest, AtTheLimitNoTimerStartsAndNoStartIsReported) {
    auto* generator = NPCGenerator::Instance();
    // A limit of 1 and one monster made here fill the town before the row is clicked.
    generator->MaxMonstersCount = 1;
    generator->CreateNewState(Grumbler(), "");
    auto* window = Open(nullptr);
    ASSERT_NE(window, nullptr);
    auto* row = window->Items()[0].Get();
    row->OnSummonClick();
    Frames(2);
    EXPECT_FALSE(row->IsSummonInProgress());
    // The timer's name is the monster's name with "_Summon" after it. That none exists shows the
    // limit is checked before a timer is started.
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("Grumbler_Summon"), nullptr);
    EXPECT_TRUE(MessageShown("ID_Text_Message_MaxMonsters"));
    EXPECT_FALSE(log_.Contains("Monsters:Summon Grumbler Started"));
}

TEST_F(MonsterSummonTest, BuyingTheSpeedUpEndsTheSummonMakesTheMonsterAndClosesTheWindow) {
    auto* window = Open(nullptr);
    ASSERT_NE(window, nullptr);
    auto* row = window->Items()[0].Get();
    row->OnSummonClick();
    ASSERT_TRUE(row->IsSummonInProgress());
    // The count is taken with the summon already running, so the later + 1 can come only from the
    // purchase.
    const int alive = NPCGenerator::Instance()->GetAliveMonstersCount();

    // With no crystals the click must leave the summon running and make no monster.
    Info().SetCrystals(0);
    row->OnSpeedUpClicked();
    EXPECT_TRUE(row->IsSummonInProgress()) << "not paid: nothing changes";
    EXPECT_EQ(NPCGenerator::Instance()->GetAliveMonstersCount(), alive);

    Info().SetCrystals(10);
    // The window is destroyed during the test, so it is watched through a Ref, which gives null
    // once its object is gone, where the raw pointer would dangle.
    engine::Ref<MonsterSummonViewController> ref(window);
    row->OnSpeedUpClicked();
    // The price is taken once: a price of 3, for instance, would leave 7. The 10 crystals must
    // cover the shipped price for this step to work.
    EXPECT_EQ(Info().Crystals(), 10 - Grumbler()->SummonSpeedUpPrice);
    EXPECT_EQ(NPCGenerator::Instance()->GetAliveMonstersCount(), alive + 1);
    EXPECT_TRUE(log_.Contains("Monsters:Summon Grumbler SpeedUp"));
    Frames(60);
    EXPECT_EQ(ref.Get(), nullptr) << "the window closed";
    // The purchase must remove the timer too, and not just close the window.
    EXPECT_EQ(BaseGameController::Instance()->GetTimer("Grumbler_Summon"), nullptr);
}

TEST_F(MonsterSummonTest, TheAbsenceBoxOpensTheSummonWindowOnlyOnceSummoningIsEnabled) {
    GameController::Instance()->AddMonsterToHistory(kGrumbler);
    // The same call can return either kind of window, so the casts tell which one came. While the
    // flag is unset it is a plain message box.
    auto* box = NPCAbsenceMessageBox::ShowMessageBox(Grumbler(), nullptr);
    EXPECT_NE(dynamic_cast<MessageBoxViewController*>(box), nullptr);
    Info().SummoningEnabled = true;
    auto* summon =
        dynamic_cast<MonsterSummonViewController*>(NPCAbsenceMessageBox::ShowMessageBox(Grumbler(), nullptr));
    ASSERT_NE(summon, nullptr);
    // The monster that was asked about is handed on as the summon window's target.
    EXPECT_EQ(summon->focusedNPC, Grumbler());
}

}  // namespace
