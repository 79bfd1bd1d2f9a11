/*
 * Checks how many objects a play has to find and how many are listed at once, and what the
 * controller answers with and without a mounted location. The counts come from the skill level,
 * the scene and GUI mode and, where there is a scene, the objects in it. A count is fixed when a
 * play resets it, so each case sets up skill, mode and scene before it asks for the reset.
 */
#include <gtest/gtest.h>

#include "LaunchTestSupport.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOSceneSupport.h"
#include "ho/launch/HOController.h"
#include "platform/engine/objects/GameObject.h"

namespace {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

class HOControllerTest : public qmtest::LaunchWorld {
protected:
    // One skill level for every point count.
    void Skill(int itemsCount, int stars) {
        auto settings = std::make_shared<HOSettingsModel>();
        HOSettingsModel::HOSkillLevel level;
        level.ItemsCount = itemsCount;
        level.Stars = stars;
        settings->SkillLevels = {level};
        launcher->SetHOSettings(settings);
    }
    // The table is read with the star count as a zero-based index: 2 stars give the entry 5.
    static void OneWordCounts() {
        CurrentGameState::Instance()
            ->GetModel<TextOneWordSettings>(TextOneWordSettings::Path)
            ->ItemsCountForOneWordPerStarsNum = {3, 4, 5};
    }
    static std::shared_ptr<SceneAndGUIModifier> Mode(SM scene, GM gui) {
        auto mode = std::make_shared<SceneAndGUIModifier>(scene);
        mode->Add(gui);
        return mode;
    }
};

}  // namespace

TEST_F(HOControllerTest, ObjectsToFindAndListedAtOnce) {
    Mount("Harbour", 0);
    auto* ho = HOController::Instance();
    struct Case {
        const char* what;
        std::shared_ptr<SceneAndGUIModifier> mode;
        int itemsCount, stars, visuals;  // visuals 0: no scene
        int playing, active;
    };
    // One word takes 5 from the star table instead of the 10 of the skill level, and lists one.
    // The classic play wants 12 but is held to the 9 objects of its scene. Morph turns 7 into the
    // even number 6 and lists two, while differences lists its whole count of 5.
    const Case cases[] = {
        {"one word", Mode(SM::HOClassicGame, GM::TextOneWord), 10, 2, 0, 5, 1},
        {"classic in a small scene", Mode(SM::HOClassicGame, GM::TextMode), 12, 3, 9, 9, 4},
        {"morph", Mode(SM::HOMorphGame, GM::TextMorphMode), 7, 3, 0, 6, 2},
        {"differences", Mode(SM::HODiffGame, GM::TextDiffMode), 5, 3, 0, 5, 5},
    };
    for (const Case& c : cases) {
        Skill(c.itemsCount, c.stars);
        OneWordCounts();
        launcher->SetHOSceneAndGUIModifier(c.mode);
        HOGameActivator* scene = c.visuals > 0 ? qmtest::MakeScene("Harbour", qmtest::GridObjects(c.visuals)) : nullptr;
        // The scene is handed over before the reset so that its object count can limit the result;
        // null leaves the count without that limit.
        ho->SetHOActivator(scene);
        ho->ResetHowMuchObjectsArePlaying();
        EXPECT_EQ(ho->HowMuchObjectsArePlaying(), c.playing) << c.what;
        EXPECT_EQ(ho->HowMuchObjectsAreActive(), c.active) << c.what;
        // The controller lets go of the activator before the scene object is destroyed, so the
        // next case starts without the old scene.
        ho->DeInitGameActivator();
        if (scene) engine::GameObject::DestroyImmediate(scene->gameObject());
    }

    // The count of a play stays until the next play resets it, whatever the mode does meanwhile.
    Skill(12, 2);
    launcher->SetHOSceneAndGUIModifier(Mode(SM::HOClassicGame, GM::TextMode));
    ho->ResetHowMuchObjectsArePlaying();
    EXPECT_EQ(ho->HowMuchObjectsArePlaying(), 12);
    launcher->SetHOSceneAndGUIModifier(Mode(SM::HOClassicGame, GM::TextOneWord));
    EXPECT_EQ(ho->HowMuchObjectsArePlaying(), 12);
    // Starting the next play, even without an activator, drops the kept 12, and the one word mode
    // now gives 5.
    ho->InitGameActivator(nullptr);
    OneWordCounts();
    EXPECT_EQ(ho->HowMuchObjectsArePlaying(), 5);
}

TEST_F(HOControllerTest, LaunchNeedsAMountedLocation) {
    qmtest::QuietLog quiet;
    auto* ho = HOController::Instance();
    EXPECT_FALSE(ho->LaunchScene(false));
    EXPECT_TRUE(log_.Contains("CurrentLocationModel is null"));
    EXPECT_EQ(ho->GetLaunchSceneName(), "");
    // The way names depend on the argument alone and are available before a location is mounted.
    EXPECT_EQ(HOController::GetWayName(false), "Map_To_HO");
    EXPECT_EQ(HOController::GetWayName(true), "Map_To_Tutorial");
    Mount("Harbour", 0);
    EXPECT_EQ(ho->GetLaunchSceneName(), "HO");
}
