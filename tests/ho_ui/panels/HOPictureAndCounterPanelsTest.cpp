// The silhouette panel (which picture a numbered copy shows, whose collection it comes from, the short wipe,
// its placement) and the found counters of the differences and morph plays (what they read as the play
// goes, where the finds fly), with the first-use message of each, over real plays with the shipped templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOGroup.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/modes/HOSilhuettesPreloader.h"
#include "ho_ui/panels/HOFoundCounterPanelViewController.h"
#include "ho_ui/panels/HOPicturePanelViewController.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputSink.h"

namespace {

using GUIModifier = SceneAndGUIModifier::GUIModifier;
using SceneModifier = SceneAndGUIModifier::SceneModifier;

// Only the names are filled in, which is enough for these tests: they ask which picture name is
// chosen, never what it looks like. All collections made here share one collection name, so two of
// them differ by address and by their definitions.
std::shared_ptr<engine::AtlasSpriteCollectionData> Collection(std::initializer_list<const char*> names) {
    auto c = engine::AtlasSpriteCollectionData::Create();
    c->spriteCollectionName = "TestSilhouettes";
    for (const char* n : names) {
        engine::AtlasSpriteDefinition d;
        d.name = n;
        c->spriteDefinitions.push_back(d);
    }
    return c;
}

// The x expected for an offset of -240 is half of it less 3: -120 - 3 = -123.
TEST(HOPicturePanelPlacementTest, TheBodyIsMovedByHalfTheRightOffsetAndScaledOnlyOnWiderScreens) {
    EXPECT_FLOAT_EQ(HOPicturePanelViewController::PlacedX(-240), -123.f);
    struct Case {
        float screenW, screenH, scale;
    };
    // At 1920x1080 the height of 768 stands for a width of 1365.3, so the scale is (1365.3 - 240)
    // / 1024, about 1.099. The 1024x768 and 2048x1536 screens have the same 4:3 shape, yet the
    // first stays at 1 and the second gets (1024 - 240) / 1024, about 0.766. The choice therefore
    // hangs on the screen's size in pixels and not on its proportions.
    for (const Case& c : {Case{1920, 1080, (-240 + 1920.f / 1080 * 768) / 1024}, Case{1024, 768, 1}, Case{800, 600, 1},
                          Case{2048, 1536, (-240 + 2048.f / 1536 * 768) / 1024}})
        EXPECT_FLOAT_EQ(HOPicturePanelViewController::PlacedScale(-240, c.screenW, c.screenH, 1024, 768), c.scale)
            << c.screenW << "x" << c.screenH;
}

// Builds a play for whichever panel a test names, or just the scene's objects when no play is
// needed. The finds go through the objects' own input sinks, so the counters are driven by the
// same events as in a real play.
class HOFindPanelKindsTest : public qmtest::HOGameWorld {
protected:
    // Returns null when the scene can't be made or when the mode produced a panel of another type,
    // so callers assert on the result before using it. Asking for the base panel type accepts
    // every kind.
    template <typename Panel>
    Panel* Build(std::shared_ptr<SceneAndGUIModifier> mode, const std::vector<qmtest::SceneObjectSpec>& objects) {
        UniversalController::Instance()->SetHOSceneAndGUIModifier(mode);
        // One skill level sized to the spec list, with no inactive objects, puts all of them in
        // play: seven specs give a counter out of 7. These values are set before the reset and
        // before the scene is made.
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, static_cast<int>(objects.size()), 0)};
        location->HOData()->InActiveObjectsInScene = 0;
        HOController::Instance()->ResetHowMuchObjectsArePlaying();
        hoa = qmtest::MakeScene("Harbour", objects);
        if (!hoa) return nullptr;
        hoa->CreateGame(mode);
        game = hoa->HOGameShared();
        // Initialization takes some frames; the limit of 120 keeps a play that never gets there
        // from hanging the test.
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        return dynamic_cast<Panel*>(game->HOPanelViewController.Get());
    }
    // Finds the first object the play offers and waits for its found sequence to end.
    void FindOne() {
        const auto active = game->HOActiveObjects();
        ASSERT_FALSE(active.empty());
        // The play drops an object from its list when the found sequence is over, so a shorter
        // list is the sign that the find is complete.
        const auto left = game->HOObjects().size();
        active.front()->VisualObject.Get()->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM();
        for (int i = 0; i < 300 && game->HOObjects().size() == left; ++i) Frames(1);
        // A timeout fails here, but an ASSERT in a helper leaves only the helper: the calling test
        // goes on to its next line.
        ASSERT_LT(game->HOObjects().size(), left);
    }
    // The first tutorial window that is switched on, or null. Inactive windows may still be in the
    // manager's list, hence the activeSelf check.
    static TutorialMessageWindow* Message() {
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* m = dynamic_cast<TutorialMessageWindow*>(w); m && m->gameObject()->activeSelf()) return m;
        return nullptr;
    }
    // The scene's objects, each with its one variant chosen (copies that share a name never play together).
    std::vector<HOObject*> Objects(const std::vector<qmtest::SceneObjectSpec>& specs) {
        hoa = qmtest::MakeScene("Harbour", specs);
        std::vector<HOObject*> out;
        if (!hoa) return out;
        for (auto* o : hoa->gameObject()->GetComponentsInChildren<HOObject>()) {
            // No play is created on this path, so the variant is assigned by hand from the
            // object's children.
            o->VisualObject = o->gameObject()->GetComponentInChildren<HOVisualObject>();
            out.push_back(o);
        }
        return out;
    }
    static int Level() { return PlayerController::Instance()->PlayerInfo()->Level(); }
    // Exactly one entry is required, so a flag recorded twice fails just as a missing one does.
    static bool SceneFlagged(SceneModifier m) {
        const auto& f = PlayerController::Instance()->PlayerInfo()->SceneModifierInfoWasShown;
        return std::count(f.begin(), f.end(), static_cast<int>(m)) == 1;
    }
    static std::shared_ptr<SceneAndGUIModifier> Mode(SceneModifier s, GUIModifier g) {
        auto mode = std::make_shared<SceneAndGUIModifier>(s);
        mode->Add(g);
        return mode;
    }
};

// The names asked about are those of the variants (Cup1, Cup2), not of the objects that hold them
// (CupA, CupB).
TEST_F(HOFindPanelKindsTest, ANumberedCopyShowsItsOwnSilhouetteOnlyWhenTheCollectionHasOne) {
    const auto objects = Objects({{"CupA", {"Cup1"}}, {"CupB", {"Cup2"}}, {"Vase", {"Vase"}}});
    ASSERT_EQ(objects.size(), 3u);
    struct Case {
        std::shared_ptr<engine::AtlasSpriteCollectionData> collection;
        const char *cup1, *cup2;
    };
    // Cup2 is used when the collection lists it; otherwise the number is dropped and Cup is left.
    // Cup1 is in none of the collections and so reads Cup each time. Vase has no number and keeps
    // its name even where the collection lacks it, as in the second case, or where there is no
    // collection at all.
    for (const Case& c : {Case{Collection({"Cup", "Vase"}), "Cup", "Cup"},
                          Case{Collection({"Cup", "Cup2"}), "Cup", "Cup2"}, Case{nullptr, "Cup", "Cup"}}) {
        EXPECT_EQ(HOPicturePanelViewController::CalculateName(objects[0], c.collection.get()), c.cup1);
        EXPECT_EQ(HOPicturePanelViewController::CalculateName(objects[1], c.collection.get()), c.cup2);
        EXPECT_EQ(HOPicturePanelViewController::CalculateName(objects[2], c.collection.get()), "Vase");
    }
}

// The two collections differ in one entry, Cup2, which lets the last check tell which of them was
// consulted.
TEST_F(HOFindPanelKindsTest, AnObjectOfAGroupTakesItsGroupsSilhouettesAndTheRestTheScenes) {
    const auto objects = Objects({{"CupA", {"Cup1"}}, {"CupB", {"Cup2"}}});
    auto* sceneHolder = engine::GameObject::Create("SceneSilhouettes");
    sceneHolder->AddComponent<HOSilhuettesPreloader>()->spriteCollection = Collection({"Cup"});
    auto* groupHolder = engine::GameObject::Create("GroupSilhouettes");
    groupHolder->AddComponent<HOSilhuettesPreloader>()->spriteCollection = Collection({"Cup", "Cup2"});
    auto* group = engine::GameObject::Create("Group")->AddComponent<HOGroup>();
    // The group refers to the object that carries the preloader, not to the preloader component
    // itself.
    group->silhuettesPreloader.Set(groupHolder);
    // The scene's instance is the last preloader made: the group's must not be taken for it.
    HOSilhuettesPreloader::Instance = sceneHolder->GetComponent<HOSilhuettesPreloader>();
    objects[1]->Group = group;
    // The comparison is by identity, since both collections carry the same collection name. This
    // object has no group and falls back to the scene's instance.
    EXPECT_EQ(HOPicturePanelViewController::Silhouettes(objects[0]),
              sceneHolder->GetComponent<HOSilhuettesPreloader>()->SpriteCollection());
    EXPECT_EQ(HOPicturePanelViewController::Silhouettes(objects[1]),
              groupHolder->GetComponent<HOSilhuettesPreloader>()->SpriteCollection());
    // Both steps together: the scene's collection would have given Cup here, so Cup2 proves the
    // group's one was used.
    EXPECT_EQ(HOPicturePanelViewController::CalculateName(objects[1],
                                                          HOPicturePanelViewController::Silhouettes(objects[1]).get()),
              "Cup2");
}

TEST_F(HOFindPanelKindsTest, TheSilhouettePanelShowsEachPictureWipesAFindInAFifthOfASecondAndSpringsBack) {
    qmtest::QuietLog quiet;
    auto* holder = engine::GameObject::Create("Silhouettes");
    // Two pictures for four listed slots, so some slots show a silhouette and others have none.
    // The collection must be in place before Build, because the slots are already filled when
    // Build returns.
    holder->AddComponent<HOSilhuettesPreloader>()->spriteCollection = Collection({"Ia", "Ib"});
    HOSilhuettesPreloader::Instance = holder->GetComponent<HOSilhuettesPreloader>();
    auto* panel = Build<HOPicturePanelViewController>(std::make_shared<SceneAndGUIModifier>(GUIModifier::PictureMode),
                                                      qmtest::GridObjects(6));
    ASSERT_NE(panel, nullptr);
    for (int slot = 0; slot < 4; ++slot) {
        auto* sprite = dynamic_cast<engine::ui::UISprite*>(panel->FindControlByIndex(slot));
        ASSERT_NE(sprite, nullptr) << slot;
        // These names carry no number, so the sprite name equals the variant's name whether or not
        // the collection has a picture for it.
        EXPECT_EQ(sprite->spriteName(), panel->PanelLayer()->At(slot)->VisualObject->name()) << slot;
    }
    // The listed names without a silhouette are logged once each in the play, and shown by name.
    int without = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const std::string name = panel->PanelLayer()->At(slot)->VisualObject->name();
        without += name != "Ia" && name != "Ib";
    }
    const int missing = log_.Count("no silhouette");
    EXPECT_EQ(missing, without);
    // Showing slot 2 again must add no log line, whether its name has a silhouette or was already
    // reported as missing.
    panel->HandleOnChangeOnePicture(2, panel->PanelLayer()->At(2));
    EXPECT_EQ(log_.Count("no silhouette"), missing) << "once per play";

    // The wipe and the spring act on the slot's entry, the parent of the sprite, so the scale is
    // read there.
    auto* entry = panel->FindControlByIndex(0)->transform()->parent();
    // The name is copied before the change, because slot 0 may hold another object once the change
    // has been reported.
    const std::string found = panel->PanelLayer()->At(0)->name();
    std::vector<std::string> told;
    panel->PanelLayer()->OnObjectChangedFromGUI.Add([&](HOObject* o) { told.push_back(o ? o->name() : "(none)"); });
    // Raising the end event by hand starts the wipe without playing a find first, so the frames
    // counted below belong to the wipe alone.
    panel->PanelLayer()->OnEndChangeOneItem.Raise(0);
    int frames = 0;
    // The panel reports the change when the wipe is over. At 60 frames a second 0.2 s is 12
    // frames; the limit of 60 gives up after one second.
    while (told.empty() && frames < 60) {
        Frames(1, 1.f / 60);
        ++frames;
    }
    EXPECT_NEAR(frames, 12, 1) << "the wipe lasts 0.2 s";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), found);
    // Read in the frame in which the wipe ended, when the entry has just been set to its small
    // size; the tolerance leaves room for a first step of the spring.
    EXPECT_NEAR(entry->localScale().x, 0.75f, 0.05f) << "springing back from 0.75";
    Frames(70, 1.f / 60);
    EXPECT_NEAR(entry->localScale().x, 1.f, 0.01f);
}

TEST_F(HOFindPanelKindsTest, ASilhouetteSlotThatIsNoSpriteIsSkippedAndLoggedOnce) {
    qmtest::QuietLog quiet;
    auto* panel = Build<HOPicturePanelViewController>(std::make_shared<SceneAndGUIModifier>(GUIModifier::PictureMode),
                                                      qmtest::GridObjects(6));
    ASSERT_NE(panel, nullptr);
    auto* slot = panel->FindControlByIndex(1);
    // A label takes the place of a slot: it sits beside the real ones, is named after the number 9
    // passed below and is added to the panel's controls so that the lookup can meet it.
    auto* label = engine::GameObject::Create("Slot9", slot->transform()->parent())->AddComponent<engine::ui::UILabel>();
    panel->Controls.emplace_back();
    panel->Controls.back().Set(label);
    // Called twice with the same slot: both calls must return without touching the label as a
    // sprite, and the second must stay silent.
    panel->HandleOnChangeOnePicture(9, panel->PanelLayer()->At(1));
    panel->HandleOnChangeOnePicture(9, panel->PanelLayer()->At(1));
    EXPECT_EQ(log_.Count("is not a sprite"), 1);
}

TEST_F(HOFindPanelKindsTest, TheDifferencesCounterReadsNoneOfSevenAtTheStartAndSevenOfSevenAtTheEnd) {
    auto* panel = Build<HODiffTextPanelViewController>(std::make_shared<SceneAndGUIModifier>(GUIModifier::TextDiffMode),
                                                       qmtest::GridObjects(7));
    ASSERT_NE(panel, nullptr);
    // This panel has one label for all objects instead of a control per slot; it is the first of
    // its controls.
    auto* counter = dynamic_cast<engine::ui::UILabel*>(panel->Controls.front().Get(panel));
    ASSERT_NE(counter, nullptr);
    const std::string caption =
        LocalizationManager::Current()->GetLocalizedStringUseID("ID_Text_HODiffTextPanel_Found");
    EXPECT_EQ(counter->text(), caption + " 0/7");
    EXPECT_EQ(panel->SaveHowMuchPlaying, 7);
    EXPECT_EQ(panel->PanelLayer()->Objects().size(), 7u) << "every object is listed";
    // Looked up by object, every entry leads to the same label, which is why all finds fly to the
    // counter.
    for (auto* o : panel->PanelLayer()->Objects()) EXPECT_EQ(panel->FindControlByIndex(o), counter) << o->name();
    // A find that has reached the counter is done at once: no wipe.
    std::vector<std::string> told;
    panel->PanelLayer()->OnObjectChangedFromGUI.Add([&](HOObject* o) { told.push_back(o ? o->name() : "(none)"); });
    const std::string first = panel->PanelLayer()->At(0)->name();
    // No frame is run between this call and the checks, so the report and the new text must both
    // come from within the event itself.
    panel->PanelLayer()->OnEndChangeOneItem.Raise(0);
    EXPECT_EQ(told, std::vector<std::string>{first});
    EXPECT_EQ(counter->text(), caption + " 1/7");
    // The event raised above already counted as the first, so six real finds take the text from
    // 1/7 to 7/7.
    for (int find = 2; find <= 7; ++find) {
        FindOne();
        EXPECT_EQ(counter->text(), caption + " " + std::to_string(find) + "/7");
    }
}

TEST_F(HOFindPanelKindsTest, TheMorphCounterHalvesWhatIsLeftInWholeNumbers) {
    auto* panel = Build<HOMorphTextPanelViewController>(
        std::make_shared<SceneAndGUIModifier>(GUIModifier::TextMorphMode), qmtest::GridObjects(6));
    ASSERT_NE(panel, nullptr);
    // Objects are counted in pairs here: six objects make a total of 3.
    EXPECT_EQ(panel->TotalItemsCount, 3);
    const std::string caption =
        LocalizationManager::Current()->GetLocalizedStringUseID("ID_Text_HODiffTextPanel_Found");
    struct Case {
        int left;
        const char* reads;
    };
    // The found number is the total less half of what is left, rounded down: with 5 left, 5 / 2 =
    // 2 and 3 - 2 = 1; with 4 left it is 1 again; with 3 left, 3 / 2 = 1 and the text reads 2/3.
    // The first object of a pair moves the counter and the second does not.
    for (const Case& c : {Case{6, " 0/3"}, Case{5, " 1/3"}, Case{4, " 1/3"}, Case{3, " 2/3"}, Case{0, " 3/3"}})
        EXPECT_EQ(panel->CounterText(c.left), caption + c.reads) << c.left << " left";
    auto* counter = dynamic_cast<engine::ui::UILabel*>(panel->Controls.front().Get(panel));
    EXPECT_EQ(counter->text(), caption + " 0/3");
    // The same rule through the play: three finds leave 5, 4 and 3 objects.
    FindOne();
    EXPECT_EQ(counter->text(), caption + " 1/3") << "5 left";
    FindOne();
    EXPECT_EQ(counter->text(), caption + " 1/3") << "4 left";
    FindOne();
    EXPECT_EQ(counter->text(), caption + " 2/3") << "3 left";
}

TEST_F(HOFindPanelKindsTest, EachKindExplainsItselfByItsOwnRule) {
    // The cap is a pointer into the settings so that each round can change it, and the flag is a
    // function so that it is read after the play is built, not when the table is filled.
    struct Case {
        const char* id;
        std::shared_ptr<SceneAndGUIModifier> mode;
        int* cap;  // null: no cap
        std::function<bool()> flagged;
    };
    const auto guiFlagged = [](GUIModifier m) {
        // The modifier is captured by value, because the outer lambda's parameter is gone by the
        // time the inner one runs.
        return [m] {
            const auto& f = PlayerController::Instance()->PlayerInfo()->GUIModifierInfoWasShown;
            return std::count(f.begin(), f.end(), static_cast<int>(m)) == 1;
        };
    };
    // The silhouette play records its message under the GUI modifier, the differences and morph
    // plays under the scene modifier, although all three modes are built from GUI modifiers.
    const Case cases[] = {
        {"ID_Text_HOMode_InfoMessage_PicturePanel", std::make_shared<SceneAndGUIModifier>(GUIModifier::PictureMode),
         &settings->PictureModeMaxLevelInfo, guiFlagged(GUIModifier::PictureMode)},
        {"ID_Text_HOMode_InfoMessage_DiffTextPanel", std::make_shared<SceneAndGUIModifier>(GUIModifier::TextDiffMode),
         &settings->DiffModeMaxLevelInfo, [] { return SceneFlagged(SceneModifier::HODiffGame); }},
        {"ID_Text_HOMode_InfoMessage_MorphTextPanel", std::make_shared<SceneAndGUIModifier>(GUIModifier::TextMorphMode),
         nullptr, [] { return SceneFlagged(SceneModifier::HOMorphGame); }},
    };
    for (const bool belowCap : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (belowCap ? " below the cap" : " at the cap"));
            // The player outlives each round, and a flag left over from the one before would count
            // as already shown.
            PlayerController::Instance()->PlayerInfo()->GUIModifierInfoWasShown.clear();
            PlayerController::Instance()->PlayerInfo()->SceneModifierInfoWasShown.clear();
            // The level must be below the cap for the message to show: a player at level 3 sees it
            // with a cap of 4 and not with a cap of 3.
            if (c.cap) *c.cap = belowCap ? Level() + 1 : Level();
            ASSERT_NE(Build<HOPanelViewController>(c.mode, qmtest::GridObjects(6)), nullptr);
            auto* message = Message();
            // The flag is expected in both rounds, so reaching the cap skips the message but still
            // records it.
            EXPECT_TRUE(c.flagged());
            // The morph play has no cap and shows its message in both rounds.
            EXPECT_EQ(message != nullptr, belowCap || !c.cap);
            if (message) {
                EXPECT_EQ(message->StringID(), c.id);
                message->Close();
            }
            // Everything of this round goes before the next Build: the play first, then its scene,
            // then the windows. A window left open would be picked up by Message() as the next
            // case's.
            game->Dispose();
            game.reset();
            engine::GameObject::Destroy(hoa->gameObject());
            for (auto* w : InstancesManager::WindowsManager()->GetAllWindows()) w->DestroyWindow(true);
            Frames(2);
        }
    }
}

}  // namespace
