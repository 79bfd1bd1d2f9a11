// The boomerang in a play: whom it visits, how long its legs take, its bounces off the border while the camera
// pans, its drop when a target is found, and what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolsSupport.h"
#include "core/startup/Platformer.h"
#include "ho/HOObject.h"
#include "ho_ui/tools/GUIBoomerangDetector.h"
#include "ho_ui/tools/HOBoomerangHint.h"
#include "ho_ui/tools/steering/DetectorMover.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "scene/InputManager.h"

namespace {

using toolstest::Vector2;
using toolstest::Vector3;

// One frame is 0.05 s here, so the tick counts below read as times: 10 ticks are half a second, 20
// a full one.
class HOBoomerangHintTest : public toolstest::ToolsWorld {
protected:
    // The retina scale of this 1024 x 768 screen (1), not one an earlier test detected.
    HOBoomerangHintTest() { Platformer::ResetForTests(); }
    ~HOBoomerangHintTest() override {
        // The template path is static and one case replaces it, so it is put back after each case,
        // even a failed one.
        HOBoomerangHint::TemplatePath = "GUI/HO/Hint/Boomerang";
        Platformer::ResetForTests();
    }
    HOBoomerangHint* Boomerang() { return Tool<HOBoomerangHint>(HOBoomerangHint::Path); }
    void Press() { hm->StartHint(HOBoomerangHint::Path); }
    // The boomerang's centre on the screen (pixels).
    Vector2 OnScreen() {
        auto* b = Boomerang()->boomerang.Get();
        return Cam(gui)->WorldToScreenPoint(b->transform()->position()).xy();
    }
    std::vector<std::string> MarkerNames() {
        std::vector<std::string> out;
        for (const auto& m : Boomerang()->markers)
            if (m) out.push_back(m->gameObject()->name());
        return out;
    }
    // Frames until the registry has finished the tool, at most `limit`; the marker names seen last.
    std::vector<std::string> RunToEnd(int limit = 400) {
        std::vector<std::string> names;
        for (int i = 0; i < limit && finished == 0; ++i) {
            // Names are read before the tick, because the frame that finishes the tool may also
            // clear its markers. If the tool has already finished, the result is empty.
            names = MarkerNames();
            Tick(1);
        }
        return names;
    }
    // Counts flights by their bounce sound.
    int Ricos() const { return static_cast<int>(std::count(played.begin(), played.end(), "boomerang_rico")); }
};

// A screen past 1399 pixels is a retina-scale-2 device.
class HOBoomerangRetinaTest : public zoomtest::ZoomerFixture {
protected:
    // The reset makes the scale be detected anew from this 2560-pixel screen; the one in the
    // destructor keeps later cases from inheriting 2.
    HOBoomerangRetinaTest() : ZoomerFixture(2560, 1920) { Platformer::ResetForTests(); }
    ~HOBoomerangRetinaTest() override { Platformer::ResetForTests(); }
};

}  // namespace

TEST_F(HOBoomerangRetinaTest, HalfADiagonalAtRetinaScaleTwoTakesTwoSeconds) {
    ASSERT_EQ(Platformer::CurRetinaScale(), 2);
    // Half the diagonal in 2 s at scale 2 and a quarter in 0.5 s at scale 1, used further down,
    // both fit distance / diagonal x 2 x scale.
    EXPECT_FLOAT_EQ(HOBoomerangHint::GetTimeFromDistance(1600), 2.f) << "the diagonal is 3200 pixels";
    EXPECT_FLOAT_EQ(HOBoomerangHint::GetTimeFromDistance(0), 0.f);
}

struct BoomerangTargets {
    const char* name;
    std::vector<Vector2> at;
    // How many of the objects get a visit: all of them up to three, then three.
    std::size_t visits;
};

class HOBoomerangTargetsTest : public HOBoomerangHintTest, public ::testing::WithParamInterface<BoomerangTargets> {};

TEST_P(HOBoomerangTargetsTest, ItVisitsTheFirstOneToThreeListedObjectsAndMarksEach) {
    const auto& c = GetParam();
    Play(c.at);
    std::vector<std::string> expected;
    // The expected names are taken from the game's own list before the press. Vectors compare in
    // order, so the boomerang must follow the list and not, say, the shortest route.
    for (auto* o : game->GetHOActiveObjectsToTargetAmount(static_cast<int>(c.visits)))
        expected.push_back(o->VisualObject->name() + "_Marker");
    ASSERT_GE(game->HOActiveObjects().size(), c.visits);
    Press();
    ASSERT_TRUE(Boomerang()->boomerang) << "made from its template";
    EXPECT_TRUE(Played("boomerang_start"));
    EXPECT_TRUE(Played("boomerang_loop"));
    EXPECT_EQ(RunToEnd(), expected);
    EXPECT_EQ(Ricos(), static_cast<int>(c.visits)) << "one leg each, all on screen";
    EXPECT_EQ(finished, 1);
    // The tool outlives its run; what disappears is the object it made from the template.
    EXPECT_FALSE(Boomerang()->boomerang) << "gone with the end";
}

// The two rows lie on either side of the limit of three. GoogleTest builds the case names from
// these strings, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Listed, HOBoomerangTargetsTest,
                         ::testing::Values(BoomerangTargets{"OneListedOneVisit", {{200, 100}}, 1},
                                           BoomerangTargets{
                                               "FiveTheFirstThreeListed",
                                               {{-300, 200}, {-100, -200}, {100, 150}, {300, -100}, {-250, -250}},
                                               3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HOBoomerangHintTest, AVisibleObjectIsReachedEasedInAndOutAndMarkedInFrontOfItsCamera) {
    // 320 pixels above mid-screen, where the boomerang leaves from without a tool button: 320 pixels of a
    // 1280-pixel diagonal at retina scale 1 take 0.5 s.
    Play({{0, 0}});
    const Vector3 at = SceneCam()->ScreenToWorldPoint({512, 384 + 320, 0});
    // The target is chosen in screen pixels, but only x and y are taken from the conversion; the
    // object keeps its original depth.
    Visual(0)->transform()->SetPosition({at.x, at.y, OrgZ});
    Press();
    ASSERT_EQ(OnScreen(), Vector2(512, 384));
    Tick(5);
    // Five ticks are 0.25 s of the 0.5 s flight. Easing in and out is symmetric, so half the time
    // gives half the way, 160 of 320 pixels.
    EXPECT_NEAR(OnScreen().y, 384 + 160, 0.5f) << "half way at half time";
    EXPECT_TRUE(Boomerang()->markers.empty());
    Tick(5);
    ASSERT_EQ(Boomerang()->markers.size(), 1u);
    auto* marker = Boomerang()->markers[0].Get();
    auto* visual = Visual(0);
    EXPECT_EQ(marker->gameObject()->name(), visual->name() + "_Marker");
    EXPECT_TRUE(marker->isEmitting());
    EXPECT_EQ(marker->gameObject()->layer(), visual->gameObject()->layer());
    // A marked object is pulled to a fixed depth from the camera, with its marker one unit further
    // along z. The object has to return to its old depth when the tool ends.
    EXPECT_EQ(visual->transform()->position().z, CamPos().z + HOBoomerangHint::FrontDepth);
    EXPECT_EQ(marker->transform()->position(), visual->transform()->position() + Vector3(0, 0, 1));
    // Then it drops 100 pixels below the screen over 1 s, ease-in cubic, keeping its x.
    Tick(10);
    EXPECT_NEAR(OnScreen().x, 512, 0.5f);
    // The drop runs from y 704 to -100, 804 pixels. Half the time cubed is 0.125, so it has fallen
    // 100.5 and stands near 603.5.
    EXPECT_NEAR(OnScreen().y, 704 - (704 + 100) * 0.125f, 0.5f) << "an eighth of the way at half time";
    EXPECT_EQ(finished, 0);
    Tick(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(HOBoomerangHintTest, AnOffScreenObjectSendsItToTheBorderWhileTheCameraPans) {
    Play({{900, 600}});
    std::vector<Vector2> turns;  // where each leg starts
    // The handler captures locals by reference, so the handle is kept to remove it before they go
    // out of scope.
    const auto at = HOSounds::OnPlayed.Add([&](const std::string& name) {
        if (name == "boomerang_rico") turns.push_back(OnScreen());
    });
    Press();
    auto* d = Boomerang()->detector.Get();
    ASSERT_TRUE(d);
    // The scene's view on the screen, shrunk by half the boomerang's 96 x 72 widget.
    const engine::Rect view = zoomer->SensitiveAreaRect;
    // The margins are half the widget, 48 and 36, so the picture stays inside while its centre
    // touches the bound. The lower bound is measured from the screen's zero.
    const float left = view.xMin() + 48, right = view.xMax() - 48, top = view.yMax() - 36, bottom = 36;
    EXPECT_EQ(d->MOVE_AREAS.at(WorldSide::Left).x, left);
    EXPECT_EQ(d->MOVE_AREAS.at(WorldSide::Right).x, right);
    EXPECT_EQ(d->MOVE_AREAS.at(WorldSide::Top).y, top);
    EXPECT_EQ(d->MOVE_AREAS.at(WorldSide::Bottom).y, bottom);
    EXPECT_TRUE(Boomerang()->movingCamera);
    Tick(15);
    // Fifteen ticks are 0.75 s. Half way is 450, 300, so the pan aims at the object itself, at
    // 900, 600, and the move area merely cuts its end short.
    EXPECT_NEAR(CamPos().x, 450, 1) << "half of the 1.5 s pan, linear";
    EXPECT_NEAR(CamPos().y, 300, 1);
    Tick(16);
    EXPECT_EQ(CamPos().xy(), Vector2(zoomer->MoveArea().xMax(), zoomer->MoveArea().yMax())) << "clamped";
    EXPECT_FALSE(Boomerang()->movingCamera);
    std::vector<std::string> names;
    // The boomerang keeps bouncing until the panned view shows the object, so the number of legs
    // is not fixed; the loop stops at the first marker or after 200 frames.
    for (int i = 0; i < 200 && names.empty(); ++i) {
        Tick(1);
        names = MarkerNames();
    }
    EXPECT_EQ(names, std::vector<std::string>{Visual(0)->name() + "_Marker"}) << "reached once the pan shows it";
    ASSERT_GE(turns.size(), 3u) << "the start, at least one border point, the object";
    // The first turn is the start and the last belongs to the object, so only those between must
    // lie on a side of the area, within half a pixel.
    for (std::size_t i = 1; i + 1 < turns.size(); ++i) {
        const Vector2 p = turns[i];
        const bool onBorder = std::abs(p.x - left) < 0.5f || std::abs(p.x - right) < 0.5f ||
                              std::abs(p.y - top) < 0.5f || std::abs(p.y - bottom) < 0.5f;
        EXPECT_TRUE(onBorder) << "turn " << i << " at " << p.x << ", " << p.y;
    }
    HOSounds::OnPlayed.Remove(at);
}

TEST_F(HOBoomerangHintTest, FindingAMarkedTargetDropsItAtOnceAndTheRestGoUnvisited) {
    Play({{-300, 0}, {300, 0}, {300, 300}});
    Press();
    auto* tool = Boomerang();
    for (int i = 0; i < 40 && tool->markers.empty(); ++i) Tick(1);
    ASSERT_EQ(tool->markers.size(), 1u);
    auto* first = tool->markers[0].Get();
    auto* marked = game->HOActiveObjects()[0];
    ASSERT_EQ(first->gameObject()->name(), marked->VisualObject->name() + "_Marker");
    // Two more frames put the boomerang on its way to the second object when the first is found.
    Tick(2);
    // The checks that follow run without a tick in between, so the tool must react within this
    // call.
    marked->ForcedStart();
    EXPECT_FALSE(first->isEmitting()) << "its marker stops";
    EXPECT_FALSE(tool->mover) << "dropping out";
    EXPECT_FALSE(tool->IsProcess()) << "the rest are dropped";
    EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer)) << "gestures back with the drop";
    // The drop lasts 20 frames: at 19 the tool is still running, at 21 it has finished.
    Tick(19);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tool->markers.size(), 1u) << "the second object is not marked";
    Tick(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(HOBoomerangHintTest, FindingATargetNotYetReachedDropsItToo) {
    Play({{-300, 0}, {300, 0}});
    Press();
    Tick(2);
    // Two frames into the flight to the first object, the second one is found. Losing a target
    // further down the list also ends the whole trip, so no marker is ever made.
    game->HOActiveObjects()[1]->ForcedStart();
    EXPECT_FALSE(Boomerang()->mover);
    Tick(21);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Boomerang()->markers.empty());
}

TEST_F(HOBoomerangHintTest, ItZoomsOutAndHoldsGesturesOffUntilTheDrop) {
    Play({{-200, 0}});
    zoomer->SetCurrentZoom(150);
    Press();
    // The press takes the zoomer out of the input manager; the drop puts it back.
    EXPECT_FALSE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
    // The zoom back takes 10 frames, and one more lets it settle.
    Tick(11);
    EXPECT_FALSE(zoomer->IsZoom()) << "back to 100 in 0.5 s";
    RunToEnd();
    EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
    EXPECT_TRUE(zoomer->CanMove());
}

TEST_F(HOBoomerangHintTest, MarkersStopAtTheEndAndGoASecondLaterWhileMarkedObjectsGoBack) {
    Play({{-200, 0}, {200, 100}});
    Press();
    std::vector<engine::Ref<engine::ParticleSystem>> seen;
    // Also stops if the tool ends early, and the size check below then reports the missing marker.
    while (finished == 0 && seen.size() < 2) {
        Tick(1);
        // A copy of the references is kept, so the markers can still be followed after the tool
        // has let go of its own list.
        seen = Boomerang()->markers;
    }
    ASSERT_EQ(seen.size(), 2u);
    RunToEnd();
    ASSERT_EQ(finished, 1);
    for (int i : {0, 1}) EXPECT_EQ(Visual(i)->transform()->position().z, OrgZ) << i;
    for (const auto& m : seen) {
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->isEmitting());
    }
    // 21 frames are 1.05 s, just past the second that the markers are left to fade.
    Tick(21);
    for (const auto& m : seen) EXPECT_FALSE(m) << "destroyed a second after the end";
}

TEST_F(HOBoomerangHintTest, WithoutAListedObjectOrItsDetectorItEndsAtOnceAndLeavesThePlayAsItWas) {
    struct Case {
        const char* name;
        std::string templatePath;
        bool noneListed;
    };
    Play({{-200, 0}, {200, 0}});
    // Three ways to have nothing to fly: no target, no template, and a template that loads but
    // carries the wrong detector.
    for (const Case& c : {Case{"no listed object", "GUI/HO/Hint/Boomerang", true},
                          Case{"a template that is not there", "GUI/HO/Hint/NoBoomerang", false},
                          Case{"another tool's detector on its mover", "GUI/HO/Hint/Pendant", false}}) {
        SCOPED_TRACE(c.name);
        HOBoomerangHint::TemplatePath = c.templatePath;
        if (c.noneListed)
            for (int i : {0, 1}) Visual(i)->MyHOObject()->DisconnectInputSink();
        // Cleared in each pass, so the 1 expected below counts this press alone. No tick lies
        // between, so the tool must finish inside the press.
        finished = 0;
        Press();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(hm->IsProcess());
        EXPECT_FALSE(Boomerang()->boomerang);
        EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
        EXPECT_EQ(Visual(0)->transform()->position().z, OrgZ);
        if (c.noneListed)
            for (int i : {0, 1}) Visual(i)->MyHOObject()->ConnectInputSink();
        // Checked after the input sinks are connected again, since the first case had taken both
        // objects off the list.
        EXPECT_EQ(game->HOActiveObjects().size(), 2u);
        Tick(1);
    }
}
