// The miracle's build, miracle and upgrade windows over the shipped bell: the cells' counts, marks and tween,
// the build button only once every part is owned, the low-level message, the level cut, stars and product,
// the timer's pulse, the speed-up (hidden without a run) and the upgrade with its reported levels.
#include <gtest/gtest.h>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/services/Analytics.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "town/map/MapController.h"
#include "town/map/MapMiracle.h"
#include "town/miracles/BuildMiracleViewController.h"
#include "town/miracles/MiracleProduction.h"
#include "town/miracles/MiracleRequiredItem.h"
#include "town/miracles/MiracleViewController.h"
#include "town/miracles/UpgradeMiracleViewController.h"

namespace {

// The bell is built from two bronze and one rope, and one hammer takes it from level 0 to level 1,
// its last. The amounts given in the tests below rest on these needs.
const std::string kBronze = "Items.MiracleParts.BellBronze", kRope = "Items.MiracleParts.BellRope",
                  kHammer = "Items.MiracleParts.BellHammer";

// Shared ground for the window tests. A test places the bell's map object, opens windows through
// it, steps frames so that they can open, tween or close, and then compares what the window shows
// with the model in miracle, the inventory, the log and the sent analytics events.
class MiracleWindowsTest : public qmtest::LocationWorld {
protected:
    MiracleWindowsTest() {
        PlayerController::Instance();
        GameController::Instance();
        // The bell's model is taken from state_ below, so a state_ that is not the current game
        // state is replaced first. Otherwise a test could change one model while the game reads
        // another.
        if (CurrentGameState::Instance() != state_) {
            state_ = std::make_shared<QuillmereCGS>();
            state_->Init(false);
        }
        miracle = state_->GetModel<MiracleOfTheWorldModel>("Miracles.StoneBell");
        // Cleared here and again in the destructor, so LastMiracleEvent sees only events sent by
        // the running test.
        engine::services::Analytics::ClearSent();
        InstancesManager::LocalizationInit();
        // The tests compare whole English texts such as "Stone Bell", so the language is fixed
        // rather than left to the machine's setting.
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
    }
    ~MiracleWindowsTest() override { engine::services::Analytics::ClearSent(); }
    InventoryModel& Inventory() { return *PlayerController::Instance()->Inventory(); }
    // Adds to what is already owned and does not set a total: giving 2 and then 1 leaves 3.
    void Give(const std::string& path, int count) {
        Inventory().AddInventoryItem(state_->GetModel<ItemModel>(path), count, false);
    }
    // An item without an inventory entry counts as 0, so a spent part reads the same whether its
    // entry is gone or left at zero.
    int Owned(const std::string& path) {
        const auto entry = Inventory().GetInventoryItem(path);
        return entry ? entry->Count : 0;
    }
    // The miracle's name is set before the frame runs, because the component's start needs it to
    // find its model.
    MapMiracle* Place() {
        auto* obj = engine::GameObject::Create("StoneBell");
        auto* mapMiracle = obj->AddComponent<MapMiracle>();
        mapMiracle->miracleName = "StoneBell";
        Frames(1);
        return mapMiracle;
    }
    // A null object reads as inactive, so a true result shows both that the link resolved and that
    // the object is switched on.
    static bool Active(engine::GameObject* go) { return go && go->activeSelf(); }
    static std::string Text(engine::ui::UILabel* label) { return label ? label->text() : "<no label>"; }
    // Finds the first message box among the open windows, or null when there is none.
    static MessageBoxViewController* Message() {
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* box = dynamic_cast<MessageBoxViewController*>(w)) return box;
        return nullptr;
    }
    // The last "Miracles" event as "<Event> <CurrentLevel>"; "(none)" without one.
    static std::string LastMiracleEvent() {
        // Every later match overwrites the earlier one, so the last event wins. An event sent
        // without a level ends in "-", as "Build -" does, which keeps it apart from level 0,
        // written as "Build 0".
        std::string last = "(none)";
        for (const auto& e : engine::services::Analytics::Sent()) {
            if (e.name != "Miracles") continue;
            const auto* what = e.strings.Find("Event");
            const auto* level = e.floats.Find("CurrentLevel");
            last = (what ? *what : "?") + " " + (level ? std::to_string(static_cast<int>(*level)) : "-");
        }
        return last;
    }
    std::shared_ptr<MiracleOfTheWorldModel> miracle;
};

// Runs one cell over four owned counts against a need of 2. A surplus is shown as it is, "3/2",
// and the cell stays complete from the needed count upwards.
TEST_F(MiracleWindowsTest, CellsReadOwnedOverNeededAndCompleteAtTheNeededCount) {
    ASSERT_TRUE(miracle);
    struct Case {
        int owned;
        const char* text;
        bool completed;
    };
    auto* mapMiracle = Place();
    auto* window = mapMiracle->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    auto* cell = window->neededItems[0].Get(window);
    ASSERT_TRUE(cell);
    // The need is made by hand and handed to Init, so the cell is tested on its own and not on the
    // list the window gave it.
    const auto need = std::make_shared<InventoryModel::Item>(kBronze, 2);
    int given = 0;
    for (const Case& c : {Case{0, "0/2", false}, Case{1, "1/2", false}, Case{2, "2/2", true}, Case{3, "3/2", true}}) {
        // Give adds, so only the difference from the previous case is given: 0 for the first, then
        // 1 each time, for totals of 0, 1, 2 and 3.
        Give(kBronze, c.owned - given);
        given = c.owned;
        // The cell reads the inventory in Init, so it is initialised again after each change of
        // the owned count.
        cell->Init(window, need, false);
        EXPECT_EQ(Text(cell->count.Get(cell)), c.text) << c.owned;
        EXPECT_EQ(cell->IsCompleted(), c.completed) << c.owned;
        EXPECT_EQ(Active(cell->completed.Get(cell)), c.completed) << c.owned;
        EXPECT_FALSE(Active(cell->findButton.Get(cell))) << "no location holds the part: nothing to find";
    }
}

TEST_F(MiracleWindowsTest, ATweenedCellFirstReadsOneLessThenTheRealCount) {
    auto* window = Place()->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    auto* cell = window->neededItems[0].Get(window);
    ASSERT_TRUE(cell);
    Give(kBronze, 3);
    // The last argument asks for the tween. With 3 owned the label starts at "2/5" and changes to
    // "3/5" later, while the untweened cells of the test above show the real count at once.
    cell->Init(window, std::make_shared<InventoryModel::Item>(kBronze, 5), true);
    EXPECT_EQ(Text(cell->count.Get(cell)), "2/5");
    Frames(20);
    EXPECT_EQ(Text(cell->count.Get(cell)), "2/5") << "still growing";
    EXPECT_GT(cell->count.Get(cell)->gameObject()->transform()->localScale().x, 1.5f);
    // The count changes somewhere between the 20th and the 40th frame after Init, when the label
    // has already grown past one and a half times its size. The 80 frames after that leave room
    // for label and icon to shrink back.
    Frames(20);
    EXPECT_EQ(Text(cell->count.Get(cell)), "3/5");
    Frames(80);
    EXPECT_FLOAT_EQ(cell->count.Get(cell)->gameObject()->transform()->localScale().x, 1.f) << "back to size";
    EXPECT_FLOAT_EQ(cell->icon.Get(cell)->gameObject()->transform()->localScale().x, 1.f);
}

TEST_F(MiracleWindowsTest, TheBuildButtonShowsOnlyWithEveryPartOwnedAndItsBuildStartsTheRunOnClose) {
    auto* mapMiracle = Place();
    Give(kBronze, 2);
    auto* shortWindow = mapMiracle->ShowBuildWindow();
    ASSERT_TRUE(shortWindow);
    Frames(2);
    EXPECT_FALSE(Active(shortWindow->buildButton.Get(shortWindow))) << "the rope is missing";
    // The handler is called directly, past the hidden button: it must check the parts itself,
    // since hiding the button alone would not stop a build.
    shortWindow->OnBuildClicked();
    EXPECT_FALSE(miracle->WasBuild());
    // Closing takes some frames, so the first window is given time to go before the same map
    // object opens another.
    shortWindow->Close();
    Frames(60);

    Give(kRope, 1);
    auto* window = mapMiracle->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    EXPECT_EQ(Text(window->miracleName.Get(window)), "Stone Bell");
    ASSERT_TRUE(Active(window->buildButton.Get(window)));
    // The build takes the parts, logs and reports within this call, but the production run starts
    // only when the window has closed. No Close is needed here, because a successful build closes
    // the window itself.
    window->OnBuildClicked();
    ASSERT_TRUE(miracle->WasBuild());
    EXPECT_EQ(Owned(kBronze), 0);
    EXPECT_EQ(Owned(kRope), 0);
    EXPECT_TRUE(log_.Contains("Miracle built: StoneBell"));
    EXPECT_EQ(LastMiracleEvent(), "Build -");
    EXPECT_FALSE(MiracleProduction::RunningTimer(*miracle)) << "the run waits for the window to close";
    Frames(60);
    EXPECT_TRUE(MiracleProduction::RunningTimer(*miracle)) << "the window closed";
}

TEST_F(MiracleWindowsTest, CellsTooFewForTheItemsNeverLetABuildTakeMissingItems) {
    // A third part that the template has no cell for: the two cells are complete, the build is not.
    const auto saved = miracle->ItemsNeeded;
    // The extra need is added before the window opens, so the window meets three needed items with
    // only two cells to show them.
    miracle->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>(kHammer, 1));
    Give(kBronze, 2);
    Give(kRope, 1);
    auto* window = Place()->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    EXPECT_TRUE(window->neededItems[0].Get(window)->IsCompleted());
    EXPECT_TRUE(window->neededItems[1].Get(window)->IsCompleted());
    EXPECT_FALSE(Active(window->buildButton.Get(window)));
    // Both visible cells are complete, so a check that looked at cells alone would let this
    // through. The build has to compare the inventory with the model's full list, in which the
    // hammer is still missing.
    window->OnBuildClicked();
    EXPECT_FALSE(miracle->WasBuild());
    EXPECT_EQ(Owned(kBronze), 2) << "nothing taken";
    EXPECT_TRUE(log_.Contains("has 2 item cells for 3 needed items"));
    // The list belongs to the model in the game state and not to the window, so the test puts it
    // back when it is done.
    miracle->ItemsNeeded = saved;
}

TEST_F(MiracleWindowsTest, BelowTheMiraclesLevelAMessageNamesItOverTheWindowAndNoOtherMiracleIsOffered) {
    // The message depends on the player being below level 11, so the test stops here if the
    // starting player ever reaches it.
    ASSERT_LT(PlayerController::Instance()->PlayerInfo()->Level(), 11);
    auto* window = Place()->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(40);
    auto* box = Message();
    ASSERT_TRUE(box) << "the low-level message";
    EXPECT_EQ(Text(box->messageLabel.Get(box)), "Miracles can be built from level 11.");
    EXPECT_EQ(window->State(), ViewController::WindowState::Visible) << "the window stays under it";

    // The parts are held by no location and no other miracle can be built: nothing is offered.
    EXPECT_FALSE(window->previousMiracle);
    // With no other miracle to offer, the click only writes to the log and the window stays open.
    // The next test shows the opposite case, where the click closes it.
    window->OnFindAnotherMiracleClick();
    EXPECT_TRUE(log_.Contains("NO miracles for build"));
    EXPECT_NE(window->State(), ViewController::WindowState::Hiding);
}

TEST_F(MiracleWindowsTest, APartHeldNowhereNamesTheFirstMiracleThatCanBeBuilt) {
    // Two more miracles after the bell in tree order: one whose part is held nowhere, one needing nothing.
    for (const char* name : {"Lantern", "Anvil"}) {
        auto other = std::make_shared<MiracleOfTheWorldModel>();
        other->SetName(name);
        // The Lantern comes first but needs a hammer that no location holds, so it must be passed
        // over. The Anvil keeps an empty list of needs and can be built at once, which makes it
        // the one to name.
        if (std::string(name) == "Lantern") other->ItemsNeeded = {std::make_shared<InventoryModel::Item>(kHammer, 1)};
        state_->StaticDataRoot()->AddNode(MiracleOfTheWorldModel::MiraclesGroupName, other);
    }
    auto* window = Place()->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    ASSERT_TRUE(window->previousMiracle);
    EXPECT_EQ(window->previousMiracle->Name(), "Anvil");
    auto* label = window->notReadyForBuildLabel.Get(window);
    EXPECT_TRUE(Active(label ? label->gameObject() : nullptr));
    EXPECT_EQ(Text(label), "Some parts cannot be found yet. Build #ID_Text_Miracles.Anvil# first!")
        << "the demo has no text for the added miracle's name";
    // The parts grid gives way to the label and the button that leads to the other miracle.
    EXPECT_FALSE(Active(window->itemsGrid.Get(window)));
    EXPECT_TRUE(Active(window->findAnotherMiracleButton.Get(window)));
    window->OnFindAnotherMiracleClick();
    EXPECT_FALSE(log_.Contains("NO miracles for build"));
    EXPECT_EQ(window->State(), ViewController::WindowState::Hiding);
}

// Covers the first level, the last level and a stored level past the end. Level 1 is the bell's
// last, so the upgrade button shows only at level 0.
TEST_F(MiracleWindowsTest, TheMiracleWindowCutsTheLevelAndShowsStarsProductAndUpgrade) {
    struct Case {
        int stored, shown;
        const char* count;
        bool upgrade;
    };
    miracle->AttachData();
    auto* mapMiracle = Place();
    for (const Case& c : {Case{0, 0, "x40", true}, Case{1, 1, "x70", false}, Case{7, 1, "x70", false}}) {
        // The level is set after the map object has started, so the cut from 7 to 1 must happen on
        // the way to the window. It is written back to the data as well, not just shown.
        miracle->Data()->CurrentLevel = c.stored;
        auto* window = mapMiracle->ShowMiracleWindow(false, nullptr);
        ASSERT_TRUE(window) << c.stored;
        Frames(2);
        EXPECT_EQ(miracle->Data()->CurrentLevel, c.shown) << c.stored;
        EXPECT_EQ(Text(window->itemCount.Get(window)), c.count) << c.stored;
        EXPECT_EQ(Active(window->upgradeButton.Get(window)), c.upgrade) << c.stored;
        auto* stars = window->levels.Get(window);
        ASSERT_TRUE(stars);
        // Levels count from 0 but stars from 1, so a level fills one star more than its number:
        // level 0 fills the first, level 1 fills both.
        for (int star = 1; star <= 2; ++star)
            EXPECT_FLOAT_EQ(stars->StarFill(star), star <= c.shown + 1 ? 1.f : 0.f) << c.stored << " star " << star;
        window->Close();
        Frames(60);
    }
}

TEST_F(MiracleWindowsTest, TheTimerPulsesOnceShownAndTheSpeedUpHidesWithoutARun) {
    miracle->AttachData();
    auto* mapMiracle = Place();
    // A built bell gets its run when its map object starts, so no build window is needed to have a
    // running timer here.
    ASSERT_TRUE(MiracleProduction::RunningTimer(*miracle));
    auto* window = mapMiracle->ShowMiracleWindow(false, nullptr);
    ASSERT_TRUE(window);
    auto* label = window->timerLabel.Get(window);
    ASSERT_TRUE(label);
    EXPECT_TRUE(Active(window->speedUpButton.Get(window)));
    EXPECT_EQ(label->text().size(), 8u) << label->text() << " reads hh:mm:ss";
    float peak = 0;
    // Frames are stepped one by one to catch the largest scale on the way. A single look at the
    // end would find the label back at size 1 and miss the pulse to 1.5.
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        peak = std::max(peak, label->gameObject()->transform()->localScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(label->gameObject()->transform()->localScale().x, 1.f);
    window->Close();
    Frames(60);

    // Stop(true) ends the run as finished, which marks the reward as ready. No new run begins
    // until that reward is collected.
    MiracleProduction::RunningTimer(*miracle)->Stop(true);  // the reward waits: no run to speed up
    ASSERT_TRUE(miracle->Data()->RewardReady);
    auto* idle = mapMiracle->ShowMiracleWindow(false, nullptr);
    ASSERT_TRUE(idle);
    Frames(2);
    EXPECT_FALSE(Active(idle->speedUpButton.Get(idle)));
}

TEST_F(MiracleWindowsTest, ABoughtSpeedUpEndsTheRunClosesTheWindowAndReportsTheLevel) {
    miracle->AttachData();
    auto* mapMiracle = Place();
    auto* window = mapMiracle->ShowMiracleWindow(false, nullptr);
    ASSERT_TRUE(window);
    // The window gets time to open fully, so that a state other than Visible at the end means it
    // is closing and not still opening.
    Frames(40);
    auto& info = *PlayerController::Instance()->PlayerInfo();
    info.SetCrystals(3);  // the speed-up costs 5
    window->OnSpeedUpClicked();
    Frames(2);
    EXPECT_TRUE(MiracleProduction::RunningTimer(*miracle)) << "too few crystals: nothing changes";
    EXPECT_FALSE(log_.Contains("Miracles StoneBell SpeedUp"));

    // Exactly the price: 5 crystals are enough and leave 0, while the 3 before were refused
    // without being spent.
    info.SetCrystals(5);
    window->OnSpeedUpClicked();
    Frames(2);
    EXPECT_EQ(info.Crystals(), 0);
    EXPECT_TRUE(miracle->Data()->RewardReady);
    EXPECT_FALSE(MiracleProduction::RunningTimer(*miracle));
    EXPECT_TRUE(log_.Contains("Miracles StoneBell SpeedUp at level 0"));
    EXPECT_EQ(LastMiracleEvent(), "SpeedUp 0");
    EXPECT_NE(window->State(), ViewController::WindowState::Visible) << "closing";
}

TEST_F(MiracleWindowsTest, TheUpgradeWindowListsTheNextLevelAndItsUpgradeReportsTheLevelBefore) {
    miracle->AttachData();
    auto* mapMiracle = Place();
    // The first argument asks the miracle window to open its upgrade window too. That one appears
    // some frames later, so the test looks for it among all open windows instead of getting it
    // back from the call.
    auto* window = mapMiracle->ShowMiracleWindow(true, state_->GetModel<ItemModel>(kHammer));
    ASSERT_TRUE(window);
    Frames(3);
    UpgradeMiracleViewController* upgrade = nullptr;
    for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
        if (auto* u = dynamic_cast<UpgradeMiracleViewController*>(w)) upgrade = u;
    ASSERT_TRUE(upgrade) << "opened a frame after the window";
    auto* cell = upgrade->neededItems[0].Get(upgrade);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->Model()->ItemName, kHammer);
    EXPECT_FALSE(Active(upgrade->upgradeButton.Get(upgrade)));
    // As with the build, the handler is called past its hidden button and has to refuse by itself.
    upgrade->OnUpgradeClicked();
    EXPECT_EQ(miracle->Data()->CurrentLevel, 0) << "refused while the hammer is missing";
    upgrade->Close();
    Frames(60);

    Give(kHammer, 1);
    // The miracle window is still open under the closed upgrade window, and its own click returns
    // the new upgrade window directly.
    upgrade = window->OnUpgradeClicked();
    ASSERT_TRUE(upgrade);
    Frames(2);
    ASSERT_TRUE(Active(upgrade->upgradeButton.Get(upgrade)));
    upgrade->OnUpgradeClicked();
    // The second click finds the hammer spent and the last level reached. It must neither raise
    // the level again nor send a further event, which would replace "Upgrade 0" as the last one.
    upgrade->OnUpgradeClicked();  // reported once
    EXPECT_EQ(miracle->Data()->CurrentLevel, 1);
    EXPECT_EQ(Owned(kHammer), 0);
    // The log and the event carry level 0 although the data already holds 1, so the level must be
    // read before the upgrade raises it.
    EXPECT_TRUE(log_.Contains("Miracles StoneBell Upgrade at level 0"));
    EXPECT_EQ(LastMiracleEvent(), "Upgrade 0") << "the level before the upgrade";
    EXPECT_TRUE(MiracleProduction::RunningTimer(*miracle)) << "the next level's run";
}

TEST_F(MiracleWindowsTest, ADroppedPartOpensTheWindowOfTheMiraclesNextStep) {
    Place();
    struct Case {
        const char* what;
        int level;  // -1: unbuilt
        std::string part;
        bool opens;
    };
    // The order of the cases matters: the bell starts unbuilt and is never unbuilt again, so the
    // case with level -1 has to come first.
    for (const Case& c :
         {Case{"a build part of the unbuilt bell", -1, kBronze, true}, Case{"the next level's part", 0, kHammer, true},
          Case{"a spent build part", 0, kRope, false}, Case{"a part at the last level", 1, kHammer, false}}) {
        if (c.level >= 0) {
            if (!miracle->WasBuild()) miracle->AttachData();
            miracle->Data()->CurrentLevel = c.level;
        }
        EXPECT_EQ(DropHooks::focusMiracleFor(c.part), c.opens) << c.what;
        // For a built bell the miracle window opens first and its upgrade window a little later,
        // so a single frame might not be enough to see both.
        Frames(3);
        bool build = false, upgrade = false;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows()) {
            build = build || dynamic_cast<BuildMiracleViewController*>(w);
            upgrade = upgrade || dynamic_cast<UpgradeMiracleViewController*>(w);
        }
        EXPECT_EQ(build, c.opens && c.level < 0) << c.what;
        EXPECT_EQ(upgrade, c.opens && c.level >= 0) << c.what << ": the miracle window opens its upgrade";
        // All three kinds are closed, since an upgrade window comes with a miracle window under
        // it. One left open would set the flags of the next case.
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (dynamic_cast<BuildMiracleViewController*>(w) || dynamic_cast<MiracleViewController*>(w) ||
                dynamic_cast<UpgradeMiracleViewController*>(w))
                w->Close();
        Frames(60);
    }
}

}  // namespace

namespace {

// Adds child objects for the bell's looks, so that tests can follow which of them are shown as the
// miracle is built, produces, waits with a reward and is collected.
class MiracleLooksTest : public MiracleWindowsTest {
protected:
    // The bell with a building, a marker, a reward effect and an appearance effect, each a child.
    MapMiracle* PlaceWithLooks() {
        auto* obj = engine::GameObject::Create("StoneBell");
        // The names are the paths set on the map object further down, so a name changed here must
        // be changed there too.
        for (const char* name : {"Building", "Marker", "Reward", "Appearance"}) {
            auto* child = engine::GameObject::Create(name);
            child->transform()->SetParent(obj->transform());
            if (std::string(name) == "Building") child->AddComponent<engine::AtlasSprite>();
            if (std::string(name) == "Reward" || std::string(name) == "Appearance") {
                auto* particles = child->AddComponent<engine::ParticleSystem>();
                // The effects must not start by themselves; what plays is left to the map object.
                particles->playOnAwake = false;
            }
            if (std::string(name) == "Appearance") child->SetActive(false);
        }
        auto* mapMiracle = obj->AddComponent<MapMiracle>();
        mapMiracle->miracleName = "StoneBell";
        // The links are set before the frame in which the component starts, because that start
        // already shows or hides these children.
        mapMiracle->vision.SetPath("Building");
        mapMiracle->effect.SetPath("Marker");
        mapMiracle->rewardReadyEffect.SetPath("Reward");
        mapMiracle->appearanceEffect.SetPath("Appearance");
        Frames(1);
        return mapMiracle;
    }
    // Needs a map object from PlaceWithLooks, as neither the building nor its sprite is checked
    // for null.
    static float Alpha(MapMiracle* m) { return m->vision.Get(m)->GetComponent<engine::AtlasSprite>()->color().a; }
};

TEST_F(MiracleLooksTest, TheLooksFollowTheBuildTheRunAndTheCollection) {
    auto* mapMiracle = PlaceWithLooks();
    EXPECT_FALSE(Active(mapMiracle->vision.Get(mapMiracle)));
    EXPECT_TRUE(Active(mapMiracle->effect.Get(mapMiracle))) << "the marker while unbuilt";
    EXPECT_FALSE(Active(mapMiracle->rewardReadyEffect.Get(mapMiracle)));

    Give(kBronze, 2);
    Give(kRope, 1);
    auto* window = mapMiracle->ShowBuildWindow();
    ASSERT_TRUE(window);
    Frames(2);
    window->OnBuildClicked();
    // Heard after the miracle's own listener, which the build added.
    float alphaAtClose = -1;
    bool shownAtClose = false;
    [[maybe_unused]] auto closed = window->OnWindowClosed.Add([&](ViewController*) {
        alphaAtClose = Alpha(mapMiracle);
        shownAtClose = Active(mapMiracle->vision.Get(mapMiracle));
    });
    EXPECT_FALSE(Active(mapMiracle->vision.Get(mapMiracle))) << "the building waits for the window";
    // Long enough for the window to close and for the half-second fade after it. The listener
    // holds the values from the moment of closing, which would be lost by the time these frames
    // are over.
    Frames(60);
    EXPECT_TRUE(shownAtClose);
    EXPECT_FLOAT_EQ(alphaAtClose, 0.f) << "the building fades in from nothing";
    EXPECT_FLOAT_EQ(Alpha(mapMiracle), 1.f) << "after half a second";
    EXPECT_FALSE(Active(mapMiracle->effect.Get(mapMiracle)));

    auto timer = MiracleProduction::RunningTimer(*miracle);
    ASSERT_TRUE(timer);
    // The finish handlers run inside Stop, so the reward effect can be checked without another
    // frame.
    timer->Stop(true);
    EXPECT_TRUE(Active(mapMiracle->rewardReadyEffect.Get(mapMiracle))) << "a reward waits";
    // One click on the map object collects the reward: the effect goes, the collection is reported
    // with its level, and the next run starts.
    mapMiracle->OnClick(nullptr);
    EXPECT_FALSE(Active(mapMiracle->rewardReadyEffect.Get(mapMiracle)));
    EXPECT_EQ(LastMiracleEvent(), "RewardCollected 0");
    const auto next = MiracleProduction::RunningTimer(*miracle);
    ASSERT_TRUE(next) << "the next cycle starts at once";
    // ProductionTime is in seconds and the timer counts milliseconds. No frame has passed since
    // the click, so the remaining time is still the full time and can be compared exactly.
    EXPECT_EQ(next->RemainingTimeMs(), static_cast<std::int64_t>(miracle->UpgradeLevels[0].ProductionTime * 1000));
}

TEST_F(MiracleLooksTest, ARunThatEndedWhileClosedShowsTheRewardWithoutANewCycle) {
    miracle->AttachData();
    // The saved link of a run the registry no longer holds: it ran out while the game was closed.
    miracle->AddLinkedTimer(std::make_shared<TimerLinkData>(miracle->ProductionTimerName()));
    // The link was added before the object starts, so the start finds a saved run without a live
    // timer. It takes that run as finished and marks the reward ready instead of starting over.
    auto* mapMiracle = PlaceWithLooks();
    EXPECT_TRUE(miracle->Data()->RewardReady);
    EXPECT_FALSE(MiracleProduction::RunningTimer(*miracle)) << "no new cycle before the collection";
    EXPECT_TRUE(Active(mapMiracle->rewardReadyEffect.Get(mapMiracle)));
    EXPECT_TRUE(Active(mapMiracle->vision.Get(mapMiracle)));
}

TEST_F(MiracleLooksTest, TwoMapObjectsOfOneMiracleAttachOneFinishHandler) {
    miracle->AttachData();
    auto* first = PlaceWithLooks();
    auto timer = MiracleProduction::RunningTimer(*miracle);
    ASSERT_TRUE(timer);
    // Counted with one object on the map. Neither the start of the second object nor the repeated
    // binding of either may add a handler, or one finished run would be handled more than once.
    const auto before = timer->OnTimerFinished.Count();
    auto* second = PlaceWithLooks();
    second->BindProduction();
    first->BindProduction();
    EXPECT_EQ(timer->OnTimerFinished.Count(), before);
    timer->Stop(true);
    EXPECT_TRUE(miracle->Data()->RewardReady);
    EXPECT_TRUE(Active(first->rewardReadyEffect.Get(first)));
    EXPECT_TRUE(Active(second->rewardReadyEffect.Get(second))) << "both objects show the waiting reward";
}

TEST_F(MiracleLooksTest, AnUpgradeAtTheLastLevelIsRefusedAndLogged) {
    // The data is attached and damaged before the object is placed, so here the start makes the
    // cut, where the earlier test has the window make it.
    miracle->AttachData()->CurrentLevel = 9;  // past the last, as a damaged save may hold
    auto* mapMiracle = PlaceWithLooks();
    EXPECT_EQ(miracle->Data()->CurrentLevel, 1) << "cut to the last level at the start";
    // With the hammer owned, the refusal can only come from the level. The part must still be
    // there afterwards, so the level is checked before anything is taken.
    Give(kHammer, 1);
    EXPECT_FALSE(mapMiracle->OnUpgraded());
    EXPECT_EQ(miracle->Data()->CurrentLevel, 1);
    EXPECT_EQ(Owned(kHammer), 1);
    EXPECT_TRUE(log_.Contains("is at its last level"));
}

}  // namespace

namespace {

// The part's own drop, granted as it lands, opens the miracle window with its upgrade.
TEST_F(MiracleWindowsTest, AGrantedPartDropOpensTheUpgradeOfTheMiracleThatNeedsIt) {
    Place();
    if (!miracle->WasBuild()) miracle->AttachData();
    // At level 0 the hammer is the part for the next level, which is what makes its drop open a
    // window.
    miracle->Data()->CurrentLevel = 0;
    auto* drops = DropController::Instance();
    ASSERT_TRUE(drops);
    const auto record = drops->AddDrop(kHammer, 1);
    ASSERT_TRUE(record);
    // Goes through the drop controller and not straight to DropHooks, so it shows that granting
    // the item itself leads to the window.
    drops->ApplyDrop({record});
    EXPECT_EQ(Owned(kHammer), 1);
    Frames(3);
    bool upgrade = false;
    for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
        upgrade = upgrade || dynamic_cast<UpgradeMiracleViewController*>(w);
    EXPECT_TRUE(upgrade);
}

}  // namespace
