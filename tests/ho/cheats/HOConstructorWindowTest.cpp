/*
 * Drives the cheat window that composes and launches a hidden-object game, calling its handlers as
 * a click would and reading the outcome from the launcher, the player and the save. Open() shows
 * the window and runs frames until its controls respond. Toggles build a composition in
 * SConstructorGame, while a click on a list entry sets a pick that all entries share, and
 * launching needs that pick. The cheat hooks are global, so tests that replace them put the
 * earlier ones back.
 */
#include <gtest/gtest.h>

#include "core/save/PlayersManager.h"
#include "core/save/QuillmereSyncAlgorithm.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/cheats/CheatHooks.h"
#include "ho/cheats/HOCheats.h"
#include "ho/cheats/HOConstructorWindowStarter.h"
#include "ho/cheats/HOConstructorWindowViewController.h"
#include "ho/launch/LaunchTestSupport.h"
#include "platform/base/Files.h"
#include "tutorial/TutorialController.h"

namespace {

using Anomaly = HOConstructor::Anomaly;

class HOConstructorWindowTest : public qmtest::LaunchWorld {
protected:
    // Returns null after recording a failure, so callers must check the result before using it.
    HOConstructorWindowViewController* Open() {
        auto ref = InstancesManager::WindowsManager()->CreateWindow<HOConstructorWindowViewController>(
            nullptr, std::make_shared<HOConstructorWindowStarter>());
        auto* w = ref ? ref->View() : nullptr;
        EXPECT_TRUE(w) << "GUI/Cheats/HOConstructorWindow";
        if (!w) return nullptr;
        w->Show();
        Frames(2);  // shown: the toggles start
        EXPECT_TRUE(w->textMode.Get(w) && w->textMode.Get(w)->isActiveAndEnabled());
        return w;
    }
    static std::string Text(const engine::ui::UILabel* label) { return label ? label->text() : "<none>"; }
    // Finds an entry by the text it shows, sector and location joined by a dot, and gives null if
    // there is none.
    LocationsListItem* Entry(HOConstructorWindowViewController* w, const std::string& text) {
        for (auto& e : w->locations)
            if (e && Text(e->text.Get(e.Get())) == text) return e.Get();
        return nullptr;
    }
    void Toggle(const engine::ui::ObjectRef<engine::ui::UIToggle>& t, HOConstructorWindowViewController* w, bool on) {
        auto* toggle = t.Get(w);
        ASSERT_TRUE(toggle);
        toggle->Set(on);
    }
};

TEST_F(HOConstructorWindowTest, ListsTheSectorsLocationsAndTheMonstersAndPaintsThePick) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // With the airship station, the Lighthouse, the puzzle, flow, words, pairs and bingo locations, and the
    // player's house.
    ASSERT_EQ(w->locations.size(), 14u);
    EXPECT_EQ(Text(w->locations[0]->text.Get(w->locations[0].Get())), "Waterfront.AirshipStation");
    EXPECT_EQ(Text(w->locations[1]->text.Get(w->locations[1].Get())), "Waterfront.Greenhouse");
    EXPECT_EQ(Text(w->locations[4]->text.Get(w->locations[4].Get())), "OldTown.Harbour");
    ASSERT_EQ(w->npcs.size(), 1u);
    EXPECT_EQ(Text(w->npcs[0]->text.Get(w->npcs[0].Get())), "Grumbler");
    EXPECT_TRUE(w->locations[0]->gameObject()->activeSelf());

    LocationsListItem* first = w->locations[0].Get();
    LocationsListItem* second = w->locations[1].Get();
    // The pick is held by the entry class and not by the window, which is how a click on one entry
    // can repaint another.
    first->OnClick();
    EXPECT_EQ(first->text.Get(first)->color(), (engine::Color{1, 0, 0, 1}));
    second->OnClick();
    EXPECT_EQ(first->text.Get(first)->color(), engine::Color::White()) << "the previous pick goes white";
    EXPECT_EQ(second->text.Get(second)->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(LocationsListItem::selected().Get(), second);
}

TEST_F(HOConstructorWindowTest, LaunchesThePickedLocationWithTheComposedModeAndMatchingMastery) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // Half way along, the slider stands for 12 objects, the number that later decides the mastery
    // level.
    w->objectsCounter.Get(w)->SetValue(0.5f);
    EXPECT_EQ(w->ObjectsCount(), 12);
    EXPECT_EQ(Text(w->counter.Get(w)), "12");

    w->OnLauchClicked();
    EXPECT_FALSE(launcher->CurrentLocationModel()) << "nothing without a picked location";
    // The second way to launch refuses without a pick as well.
    w->OnLaunchGameClicked();
    EXPECT_FALSE(launcher->CurrentLocationModel());

    // Choosing a kind of list is what creates the composition; until then there is nothing to add
    // anomalies to.
    Toggle(w->textMode, w, true);
    ASSERT_TRUE(w->SConstructorGame);
    EXPECT_TRUE(w->textModeGroup.Get(w)->activeSelf()) << "the text options show for the text list";
    // The text options have only just been activated, so a frame passes to let their toggles start
    // before one is set.
    Frames(1);
    Toggle(w->textMix, w, true);
    EXPECT_TRUE(w->SConstructorGame->IsHereAnomaly(Anomaly::TextMix));
    // The label follows the composition on the next frame and not at the moment of the toggle.
    Frames(1);
    EXPECT_EQ(Text(w->curMode.Get(w)), w->SConstructorGame->SceneAndGUIModifiers()->ToString());

    LocationsListItem* harbour = Entry(w, "OldTown.Harbour");
    ASSERT_TRUE(harbour);
    harbour->OnClick();
    w->OnLauchClicked();
    // The level found is one with at least the 12 objects asked for. Launching writes its points
    // into the location's record, so the game starts at a mastery that fits the slider.
    const auto expected = launcher->HOSettings()->GetApproxSkillLevel(12);
    ASSERT_TRUE(expected);
    EXPECT_GE(expected->ItemsCount, 12);
    EXPECT_EQ(harbour->location->HOData()->Points, expected->Points);
    EXPECT_EQ(launcher->CurrentLocationModel(), harbour->location);
    EXPECT_EQ(launcher->CurrentSectorName(), "OldTown");
    EXPECT_EQ(launcher->HOSceneAndGUIModifier(), w->SConstructorGame->SceneAndGUIModifiers())
        << "launched with the composed mode";
}

TEST_F(HOConstructorWindowTest, AnomaliesNeedACompositionAndAnotherKindStartsAfresh) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // No kind has been chosen yet, so neither toggle may create a composition or change the time
    // setting.
    Toggle(w->night, w, true);
    Toggle(w->timeRemaining, w, true);
    EXPECT_FALSE(w->SConstructorGame);
    EXPECT_FALSE(w->isTimeRemaining) << "the time toggle does nothing without a composition";
    Frames(1);
    EXPECT_EQ(Text(w->curMode.Get(w)), "") << "nor is the mode label updated";

    Toggle(w->pictureMode, w, true);
    EXPECT_FALSE(w->textModeGroup.Get(w)->activeSelf());
    // Night is already on from before the composition existed, so it has to go off and on again
    // for a change to reach the new one. The time toggle below needs the same.
    Toggle(w->night, w, false);
    Toggle(w->night, w, true);
    Toggle(w->timeRemaining, w, false);
    Toggle(w->timeRemaining, w, true);
    EXPECT_TRUE(w->isTimeRemaining);
    EXPECT_TRUE(w->SConstructorGame->IsHereAnomaly(Anomaly::Night));
    Toggle(w->mirror, w, true);
    Toggle(w->mirror, w, false);
    EXPECT_FALSE(w->SConstructorGame->IsHereAnomaly(Anomaly::Mirror)) << "switched off, removed";
    // Kept for comparing identity: choosing another kind puts a new composition in place of the
    // old one, and the anomalies stay behind with the old.
    const auto before = w->SConstructorGame;
    Toggle(w->diffMode, w, true);
    ASSERT_TRUE(w->SConstructorGame);
    EXPECT_NE(w->SConstructorGame, before);
    EXPECT_FALSE(w->SConstructorGame->IsHereAnomaly(Anomaly::Night)) << "the anomalies chosen so far are gone";
    Toggle(w->diffMode, w, false);
    EXPECT_TRUE(w->SConstructorGame) << "a kind switched off changes nothing";
}

TEST_F(HOConstructorWindowTest, AReopenedWindowHasNoPickUntilOneIsMade) {
    auto* w = Open();
    ASSERT_TRUE(w);
    w->locations[0]->OnClick();
    // This reference turns false once the window is destroyed, while the plain pointer would not
    // show it.
    engine::Ref<HOConstructorWindowViewController> closing = w;
    w->Close();
    // Closing takes a number of frames; the loop ends as soon as the window is gone and gives up
    // after 240.
    for (int i = 0; i < 240 && closing; ++i) Frames(1);
    ASSERT_FALSE(closing) << "closed and destroyed";
    EXPECT_FALSE(LocationsListItem::selected()) << "the old pick went with its window";
    auto* again = Open();
    ASSERT_TRUE(again);
    // Nothing may launch here, although the earlier window had a pick when it closed.
    again->OnLauchClicked();
    EXPECT_FALSE(launcher->CurrentLocationModel());
    // A first pick in the new window must not try to whiten the earlier entry, which was destroyed
    // with its window.
    again->locations[1]->OnClick();
    EXPECT_EQ(again->locations[1]->text.Get(again->locations[1].Get())->color(), (engine::Color{1, 0, 0, 1}));
}

// The photos toggle shows the switch the town installs and sets it.
TEST_F(HOConstructorWindowTest, ThePhotosToggleShowsAndSetsTheSwitch) {
    const auto savedOn = CheatHooks::screenshotsEnabled;
    const auto savedSet = CheatHooks::setScreenshotsEnabled;
    bool on = true;
    std::vector<bool> set;
    // Both hooks work on the same variable, so the window reads back what it has set, and the list
    // records each call. They are installed before Open() because the toggle takes its first value
    // when the window shows.
    CheatHooks::screenshotsEnabled = [&on] { return on; };
    CheatHooks::setScreenshotsEnabled = [&](bool v) { set.push_back(v), on = v; };
    auto* w = Open();
    ASSERT_TRUE(w && w->screenshots.Get(w));
    EXPECT_TRUE(w->screenshots.Get(w)->value());
    EXPECT_TRUE(set.empty()) << "showing the switch sets nothing";
    // The switch starts on, so going off first makes both steps real changes, and each calls the
    // hook once.
    Toggle(w->screenshots, w, false);
    Toggle(w->screenshots, w, true);
    EXPECT_EQ(set, (std::vector<bool>{false, true}));
    CheatHooks::screenshotsEnabled = savedOn;
    CheatHooks::setScreenshotsEnabled = savedSet;
}

TEST_F(HOConstructorWindowTest, QuickActionsAddExperienceAndCouponsAndResolveTutorials) {
    auto* w = Open();
    ASSERT_TRUE(w);
    auto player = PlayerController::Instance()->PlayerInfo();
    ASSERT_TRUE(player);
    const int xp = player->Experience(), coupons = player->Coupons();
    engine::Transform* button = w->transform()->Find("Body/250");
    ASSERT_TRUE(button);
    // The handler takes the amount from the button it is given: the one named 250 adds 250.
    w->AddExperience(button->gameObject());
    EXPECT_EQ(player->Experience(), xp + 250);
    w->AddCoupon();
    EXPECT_EQ(player->Coupons(), coupons + 1);

    // One tutorial is set back first, so that resolving them has something to do whatever state
    // the world starts in.
    TutorialController::FindByName("Tutorial8")->Complete = false;
    ASSERT_FALSE(TutorialController::IsAllComplete());
    w->ResolveTutorials();
    EXPECT_TRUE(TutorialController::IsAllComplete());
    EXPECT_TRUE(TutorialController::IsComplete("Tutorial8"));
}

TEST_F(HOConstructorWindowTest, SaveBinaryAddsTheVersionRecordAndWritesBsonThatReadsBack) {
    auto* w = Open();
    ASSERT_TRUE(w);
    auto player = PlayerController::Instance()->PlayerInfo();
    // The version record written by the save takes its SyncVersion from the player's experience,
    // so this value must turn up again at the end.
    player->SetExperience(777);
    ASSERT_TRUE(w->SaveBinary());
    const std::string path = InstancesManager::PlayersManager()->SavePath() + ".bin";
    auto bytes = engine::files::ReadAll(path);
    ASSERT_TRUE(bytes);
    // The length prefix takes four bytes, which are read one by one below.
    ASSERT_GT(bytes->size(), 4u);
    // BSON, not JSON: a document opens with its own length, little-endian (a first byte of '{' may be one).
    const auto byte = [&](std::size_t i) {
        // Plain char may be signed: without the step through unsigned char, a byte of 0x90 would
        // widen to 0xFFFFFF90 and spoil the combined length.
        return static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[i]));
    };
    // The lowest byte comes first: a file of 300 bytes opens with 2C 01 00 00, and 44 + 256 gives
    // 300. The length counts the prefix itself, so it equals the whole file size.
    EXPECT_EQ(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24, bytes->size()) << "BSON, not JSON";
    // A separate state reads the file, so the values checked come from disk and not from memory.
    auto back = std::make_shared<QuillmereCGS>();
    ASSERT_TRUE(back->LoadFromFile(path, true));
    auto version = back->GenericDataStorage()->GetData<QuillmereSyncAlgorithm::VersionInfo>("SaveVersion");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->FormatVersion, QuillmereCGS::Version);
    EXPECT_EQ(version->SyncVersion, 777);
}

TEST_F(HOConstructorWindowTest, SaveBinaryKeepsAVersionRecordThatIsThere) {
    auto* w = Open();
    ASSERT_TRUE(w);
    // The record is put into the live state before saving. A save that finds one must leave it
    // alone and not derive a new SyncVersion from the experience.
    auto kept = std::make_shared<QuillmereSyncAlgorithm::VersionInfo>();
    kept->FormatVersion = 3;
    kept->SyncVersion = 41;
    state_->GenericDataStorage()->AddData("SaveVersion", engine::serial::Any(kept));
    ASSERT_TRUE(w->SaveBinary());
    auto version = state_->GenericDataStorage()->GetData<QuillmereSyncAlgorithm::VersionInfo>("SaveVersion");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->SyncVersion, 41);
}

TEST_F(HOConstructorWindowTest, HOCheatsRemovesItselfWhenItsSceneStarts) {
    auto* go = engine::GameObject::Create("Cheats");
    auto* cheats = go->AddComponent<HOCheats>();
    bool shown = false;
    auto saved = CheatHooks::showColliders;
    CheatHooks::showColliders = [&shown](bool on) { shown = on; };
    // Called before any frame runs, because the component is gone after the first one.
    cheats->CollidersOnOff();
    EXPECT_TRUE(shown);
    CheatHooks::showColliders = saved;
    // Watches the object through its destruction, after which the plain pointer must not be used.
    engine::Ref<engine::GameObject> ref = go;
    Frames(1);
    EXPECT_FALSE(ref) << "destroyed in its first frame";
}

}  // namespace
