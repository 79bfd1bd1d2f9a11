/*
 * Checks which hidden objects are removed because the interface covers them or the view does not
 * reach them. The first tests feed rectangles straight into the share calculation, with no game
 * running. The later fixture starts a whole game on a small scene, where the cleanup runs during
 * Init and only if the tutorial hook answers true. That hook is static, so the fixture puts it
 * back after each test.
 */
#include <gtest/gtest.h>

#include "HOSceneSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOGame.h"
#include "ho/launch/UniversalController.h"
#include "scene/ZoomerTestSupport.h"

using namespace qmtest;

namespace {

using Rect = HOGame::ScreenRect;

class HOGameGuiCleanupShares : public AppTest {};

// Shares of one 100 x 100 object rectangle at (0, 0) covered by interface rectangles.
TEST_F(HOGameGuiCleanupShares, EachListIsTestedOnItsOwn) {
    struct Case {
        const char* label;
        std::vector<Rect> gui;
        bool removed;
    };
    // A rectangle is its centre and its size, so half spans y -50 to 0. It covers 5000 of the
    // object's 10000 units, a share of exactly 0.5, and the object goes: the limit is inclusive.
    const Rect half{0, -25, 100, 50}, quarter{-25, -25, 50, 50};
    for (const Case& c : std::vector<Case>{{"half under one sprite", {half}, true},
                                           {"a quarter", {quarter}, false},
                                           {"two sprites over one quarter count twice", {quarter, quarter}, true},
                                           {"no sprite", {}, false}}) {
        std::vector<HOGame::HOBoundsInfo> infos(1);
        auto* go = engine::GameObject::Create("O");
        infos[0].VisualObject = go->AddComponent<HOVisualObject>();
        std::vector<HOVisualObject*> marked;
        // Shares are added up without regard to overlap. Two sprites on the same quarter give 0.25
        // + 0.25 = 0.5 and mark the object, though only a quarter of it is covered.
        HOGame::selectIntersectionBounds(infos, c.gui, {{0, 0, 100, 100}}, 0.5f, marked);
        EXPECT_EQ(!marked.empty(), c.removed) << c.label;
        engine::GameObject::DestroyImmediate(go);
    }
}

// The quarter below and the quarter above are two tests of a quarter each: the object stays.
TEST_F(HOGameGuiCleanupShares, QuarterBelowAndQuarterAboveKeep) {
    std::vector<HOGame::HOBoundsInfo> infos(1);
    auto* go = engine::GameObject::Create("O");
    infos[0].VisualObject = go->AddComponent<HOVisualObject>();
    std::vector<HOVisualObject*> marked;
    HOGame::selectIntersectionBounds(infos, {{-25, -25, 50, 50}}, {{0, 0, 100, 100}}, 0.5f, marked);
    // Both calls write to the same marked list, but the sum starts anew in each, so neither gets
    // past 0.25. One call with both rectangles would reach 0.5.
    HOGame::selectIntersectionBounds(infos, {{25, 25, 50, 50}}, {{0, 0, 100, 100}}, 0.5f, marked);
    EXPECT_TRUE(marked.empty());
    engine::GameObject::DestroyImmediate(go);
}

class HOGameGuiCleanupTest : public zoomtest::ZoomerFixture {
protected:
    HOGameGuiCleanupTest() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        BaseGameController::Create();
        auto* launcher = UniversalController::Instance();
        launcher->SetCurrentLocationModel(state_->GetModel<LocationModel>("Locations.Harbour"));
        launcher->SetHOSceneAndGUIModifier(
            std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::GUIModifier::TextMode));
        MakeZoomer({1024, 768});
    }
    ~HOGameGuiCleanupTest() override {
        // The game goes first, while the state and controllers it was started with still exist. It
        // is null when a test ends before Play has created it.
        if (game) game->Dispose();
        game.reset();
        HOGame::tutorialStageComplete = [](const std::string&) { return false; };
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    // World units are pixels from the screen's middle: x 700 and y 600 lie outside the 1024 x 768 view.
    void Play() {
        hoa = MakeScene(
            "Harbour",
            {{"Apple", {}, 700, 0, 50}, {"Bell", {}, 0, 600, 50}, {"Comb", {}, 0, 0, 50}, {"Drum", {}, 100, 100, 50}});
        ASSERT_NE(hoa, nullptr);
        hoa->transform()->SetParent(scene->transform());
        game = HOGame::Create(hoa);
        game->Init();
    }
    std::shared_ptr<QuillmereCGS> state_;
    HOGameActivator* hoa = nullptr;
    std::shared_ptr<HOGame> game;
};

TEST_F(HOGameGuiCleanupTest, OutOfViewObjectsLeaveOnlyAfterTheTutorialStage) {
    Play();
    EXPECT_FALSE(log_.Contains("Destroy items (intersect GUI)"));
    EXPECT_NE(hoa->transform()->Find("Apple"), nullptr);

    // The first game and its scene are gone before the second Play, so the later lookups cannot
    // meet objects left from the first.
    game->Dispose();
    engine::GameObject::DestroyImmediate(hoa->gameObject());
    std::string asked;
    HOGame::tutorialStageComplete = [&](const std::string& stage) {
        asked = stage;
        return true;
    };
    const auto camera = SceneCam()->transform()->position();
    Play();
    EXPECT_EQ(asked, "Tutorial8");
    // The names come in scene order with a space after each, the last one included.
    EXPECT_TRUE(log_.Contains("Destroy items (intersect GUI): Apple Bell "));
    std::vector<std::string> left;
    for (auto* v : hoa->HOVisualObjectsLive()) left.push_back(v->name());
    EXPECT_EQ(left, (std::vector<std::string>{"Comb", "Drum"}));
    // The camera must stand where it did before the second Play, so starting a game with the
    // cleanup does not leave it moved.
    EXPECT_EQ(SceneCam()->transform()->position(), camera);
}

}  // namespace
