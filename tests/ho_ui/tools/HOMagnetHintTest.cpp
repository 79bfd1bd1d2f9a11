// The magnet in a play: its staggered pulls and their timing, what the pulled objects do meanwhile, where the
// copies end, the held-back win, the frame-rate boosts it returns, and a start it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ToolsSupport.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "ho/HOObject.h"
#include "ho_ui/tools/GUIMagnetDetector.h"
#include "ho_ui/tools/HOMagnetHint.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/InputManager.h"

namespace {

using toolstest::Vector2;
using toolstest::Vector3;

// Time here is a count of frames: Now() multiplies frames_ by Frame and only Step() raises
// frames_. A test that calls Tick() directly moves the play on but not this clock, so after
// Press() the timed tests advance through Step() or Run().
class HOMagnetHintTest : public toolstest::ToolsWorld {
protected:
    HOMagnetHintTest() { Platformer::ResetForTests(); }
    ~HOMagnetHintTest() override {
        // TemplatePath is static and one test points it elsewhere, so it is put back here, or the
        // next test in the process would start from the wrong template.
        HOMagnetHint::TemplatePath = "GUI/HO/Hint/Magnet";
        Platformer::ResetForTests();
    }
    HOMagnetHint* Magnet() { return Tool<HOMagnetHint>(HOMagnetHint::Path); }
    void Press() { hm->StartHint(HOMagnetHint::Path); }
    // Null once the magnet object is gone, which lets Run() go on asking in the frame that ends
    // the tool.
    engine::ClipAnimator* Animator() {
        auto* m = Magnet()->magnet.Get();
        return m ? m->GetComponentInChildren<engine::ClipAnimator>() : nullptr;
    }
    // Quarter-second frames: every time of the tool's schedule but its end is a whole frame, and the sums are
    // exact.
    static constexpr float Frame = 0.25f;
    // Seconds since the press, in whole frames.
    float Now() const { return static_cast<float>(frames_) * Frame; }
    void Step() {
        ++frames_;
        Tick(1, Frame);
    }
    // Frames of the play from the press to the registry's end (at most 10 s), with the times at which the
    // pulls started and the copies arrived, the "Out" switch was set and the tool ended.
    struct Timeline {
        // Both lists are filled by the game's own start and end events, in the order they are
        // raised.
        std::vector<float> pulls, arrivals;
        // -1 means not seen. ExpectTimes() then fails, as -1 is below the expected time.
        float out = -1, end = -1;
    };
    // Goes on from the present Now(), so steps taken earlier are not recorded again. It stops at
    // the first finish, or after 10 s with end left at -1 so that a tool that never finishes fails
    // instead of hanging.
    Timeline Run() {
        Timeline t;
        const auto started = game->OnObjectStartAction.Add([&](HOObject*) { t.pulls.push_back(Now()); });
        const auto ended = game->OnObjectEndAction.Add([&](HOObject*) { t.arrivals.push_back(Now()); });
        while (finished == 0 && Now() < 10) {
            Step();
            // The animator is looked up anew each frame because the magnet can be destroyed during
            // the step; only the first frame with the switch set is kept.
            if (auto* a = Animator(); a && t.out < 0 && a->GetBool("Out")) t.out = Now();
        }
        t.end = finished ? Now() : -1;
        // Both listeners hold a reference to the local timeline, so they must be gone before it is
        // returned.
        game->OnObjectStartAction.Remove(started);
        game->OnObjectEndAction.Remove(ended);
        return t;
    }
    // A time fits when it lies from the expected value up to, but not including, one frame later.
    // An end due at 6.8 may be seen up to 7.05, so the quarter-second frame at 7.0 passes and the
    // one at 7.25 fails.
    static void ExpectTimes(const std::vector<float>& seen, const std::vector<float>& expected, const char* what) {
        // A count that differs leaves this helper before the loop, which would otherwise index
        // past the shorter list.
        ASSERT_EQ(seen.size(), expected.size()) << what;
        // Each is seen at the end of the frame it falls in.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_GE(seen[i], expected[i]) << what << " " << i;
            EXPECT_LT(seen[i], expected[i] + Frame) << what << " " << i;
        }
    }
    int frames_ = 0;
};

}  // namespace

TEST_F(HOMagnetHintTest, ThreeTargetsStopTakingTapsAtOnceAndArePulledInTurn) {
    Play({{-300, 100}, {0, -200}, {250, 150}});
    ASSERT_TRUE(Magnet()) << "the registry makes the tools' library's magnet";
    EXPECT_TRUE(Magnet()->IsLockWin());
    // Asked for before the press, since afterwards no object is active and the list would come
    // back empty.
    const auto targets = game->GetHOActiveObjectsToTargetAmount(3);
    ASSERT_EQ(targets.size(), 3u);
    // Sounds from the play's start are dropped, so the one found next belongs to the press.
    played.clear();
    Press();
    EXPECT_TRUE(Played("magnet"));
    EXPECT_FALSE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
    EXPECT_EQ(panel->shown, targets) << "their panel entries shown normally";
    for (auto* o : targets) {
        auto* v = o->VisualObject.Get();
        EXPECT_FALSE(v->gameObject()->GetComponent<engine::Collider>()->enabled()) << v->name();
        EXPECT_TRUE(v->objectInPickupProcess);
        // The object is brought to a fixed depth from the camera, away from the OrgZ it was placed
        // at.
        EXPECT_EQ(v->transform()->position().z, CamPos().z + HOMagnetHint::FrontDepth);
    }
    EXPECT_TRUE(game->HOActiveObjects().empty()) << "none is left for the player to tap";
    const Timeline t = Run();
    // Pulls start 0.75 s apart from the first second on, and each copy arrives 2 s after its pull:
    // 1 to 3, 1.75 to 3.75, 2.5 to 4.5.
    ExpectTimes(t.pulls, {1, 1.75f, 2.5f}, "pulls");
    ExpectTimes(t.arrivals, {3, 3.75f, 4.5f}, "arrivals");
    // Leaving starts 1.5 s after the last arrival (4.5 + 1.5 = 6), and the end follows 0.8 s
    // later.
    ExpectTimes({t.out}, {6}, "out");
    ExpectTimes({t.end}, {6.8f}, "end");
    EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
    EXPECT_FALSE(Magnet()->magnet) << "gone with the end";
}

TEST_F(HOMagnetHintTest, OneWordModePullsOneObjectAndEndsAfterFiveAndAHalfSeconds) {
    Mode({});
    mode->Add(SceneAndGUIModifier::GUIModifier::TextOneWord);
    Play({{-300, 100}, {0, -200}});
    Press();
    const Timeline t = Run();
    // Two objects are listed, yet a single pull is expected in this mode.
    ExpectTimes(t.pulls, {1}, "pulls");
    // The same steps with one pull: 1 + 2 s of flight + 1.5 + 0.8 = 5.3, which is seen at the 5.5
    // s frame.
    ExpectTimes({t.end}, {5.3f}, "end");
}

TEST_F(HOMagnetHintTest, EachCopyFliesWithItsTrailAndSticksWithinTenUnitsOfAStickingPoint) {
    Play({{-300, 100}, {0, -200}, {250, 150}});
    Press();
    auto* d = Magnet()->magnetDetector.Get();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->magnetPoints.size(), 3u);
    while (Now() < 1.1f) Step();
    // The clock stands at 1.25 s here: the first pull has begun at 1 and the second waits until
    // 1.75, but all three entries exist already.
    ASSERT_EQ(Magnet()->MagnetObjects.size(), 3u);
    auto* flying = Magnet()->MagnetObjects[0].Get();
    ASSERT_TRUE(flying);
    auto* first = flying->RemovableObject.Get();
    ASSERT_TRUE(first) << "the first copy is on its way";
    auto* trail = first->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(trail) << "its trail rides on it";
    EXPECT_TRUE(trail->isEmitting());
    while (Now() < 4.6f) Step();
    // The loop stops at 4.75 s, after the last arrival at 4.5 and before the magnet starts to
    // leave at 6, so all three copies must be on it.
    ASSERT_EQ(Magnet()->effects.size(), 3u);
    for (const auto& ref : Magnet()->effects) {
        auto* copy = ref.Get();
        ASSERT_TRUE(copy) << "kept on the magnet until it leaves";
        // A copy may hang on whichever of the detector's points; which one it took is left open.
        const bool onPoint = std::any_of(d->magnetPoints.begin(), d->magnetPoints.end(),
                                         [&](const auto& p) { return p.Get(d) == copy->transform()->parent(); });
        EXPECT_TRUE(onPoint) << copy->name();
        const Vector3 local = copy->transform()->localPosition();
        // The limits are uneven on purpose of the check: -10 is allowed, while the upper bound is
        // 9.
        EXPECT_GE(local.x, -10);
        EXPECT_LE(local.x, 9);
        EXPECT_GE(local.y, -10);
        EXPECT_LE(local.y, 9);
        EXPECT_EQ(copy->GetComponent<engine::ui::UISprite>()->depth(), HOMagnetHint::CopyDepth);
    }
    // The references are copied before the tool ends, so the check below does not depend on what
    // the tool keeps in its own list; each reads false once its object is destroyed.
    std::vector<engine::Ref<engine::GameObject>> copies = Magnet()->effects;
    Run();
    for (const auto& c : copies) EXPECT_FALSE(c) << "destroyed with the magnet";
}

TEST_F(HOMagnetHintTest, TheLastObjectsPulledWinOnlyOnceTheToolHasEnded) {
    Play({{-300, 100}, {0, -200}, {250, 150}});
    // The find panel's part: an arrival retires the object.
    game->OnObjectEndAction.Add([this](HOObject* o) { game->OnObjectChangedFromGUI(o); });
    float wonAt = -1;
    // The callback is static and refers to a local variable, hence the reset after the loop,
    // before that variable goes out of scope.
    HOGame::onWin = [&] { wonAt = Now(); };
    Press();
    float emptyAt = -1;
    // The loop ends with the frame that raises the finish. A win that came any later would leave
    // wonAt at -1 and fail.
    while (finished == 0 && Now() < 10) {
        Step();
        if (emptyAt < 0 && game->HOObjects().empty()) emptyAt = Now();
    }
    HOGame::onWin = nullptr;
    ExpectTimes({emptyAt}, {4.5f}, "the last retired");
    // The board is empty at 4.5 s but the win waits 2.3 s more, for as long as the magnet holds it
    // back.
    ExpectTimes({wonAt}, {6.8f}, "won with the tool's end");
}

TEST_F(HOMagnetHintTest, EveryBoostItTakesComesBack) {
    Play({{-300, 100}, {0, -200}, {250, 150}});
    auto* battery = InstancesManager::BatteryManager();
    battery->AcquireResources();  // held by something else all along: a surplus release would drop it
    const int before = Boosts();
    ASSERT_EQ(before, 1);
    Press();
    while (Now() < 2.6f) Step();
    // At 2.75 s the pulls of 1, 1.75 and 2.5 have all started and the first arrival, at 3, is
    // still to come.
    EXPECT_EQ(Magnet()->HeldBoosts(), 3) << "three pulls on their way";
    // That makes 5 in all: 1 from outside, 1 from the registry and 3 from the pulls.
    EXPECT_EQ(Boosts(), before + 1 + 3) << "the registry's and the pulls'";
    while (Now() < 3.8f) Step();
    // At 4 s the copies due at 3 and 3.75 are in and the third is due at 4.5, so the count is down
    // to 3.
    EXPECT_EQ(Boosts(), before + 1 + 1) << "two pulls have arrived and given theirs back";
    Run();
    EXPECT_EQ(Boosts(), before);
    battery->ReleaseResources();
}

TEST_F(HOMagnetHintTest, AnEndMidPullGivesBackTheBoostsAndTheCopiesInFlight) {
    Play({{-300, 100}, {0, -200}});
    const int before = Boosts();
    Press();
    while (Now() < 2.f) Step();
    // At 2 s the pulls of 1 and 1.75 are in flight and neither copy has arrived.
    ASSERT_EQ(Magnet()->HeldBoosts(), 2);
    // No frame runs between this call and the checks, so the boosts, the magnet and the zoomer's
    // input must all be given back within it.
    hm->Dispose();
    EXPECT_EQ(Boosts(), before);
    EXPECT_FALSE(Magnet()->magnet);
    EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
}

TEST_F(HOMagnetHintTest, WithoutAListedObjectOrItsDetectorItEndsAtOnceAndLeavesThePlayAsItWas) {
    struct Case {
        const char* name;
        std::string templatePath;
        bool noneListed;
    };
    Play({{-200, 0}, {200, 0}});
    for (const Case& c : {Case{"no listed object", "GUI/HO/Hint/Magnet", true},
                          Case{"a template that is not there", "GUI/HO/Hint/NoMagnet", false},
                          Case{"another tool's detector on its mover", "GUI/HO/Hint/Pendant", false}}) {
        SCOPED_TRACE(c.name);
        // Set for each case, the first included, so no case inherits the path of the one before.
        HOMagnetHint::TemplatePath = c.templatePath;
        if (c.noneListed)
            for (int i : {0, 1}) Visual(i)->MyHOObject()->DisconnectInputSink();
        // Reset so that the count of 1 below is this case's own finish, raised during the press
        // without a frame passing.
        finished = 0;
        Press();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(hm->IsProcess());
        EXPECT_FALSE(Magnet()->magnet);
        EXPECT_TRUE(panel->shown.empty());
        EXPECT_TRUE(InstancesManager::InputManager()->ZoomObjectIsContains(zoomer));
        // Connected again before the count of active objects below, and for the cases that follow,
        // which need both listed.
        if (c.noneListed)
            for (int i : {0, 1}) Visual(i)->MyHOObject()->ConnectInputSink();
        for (int i : {0, 1}) {
            EXPECT_FALSE(Visual(i)->objectInPickupProcess);
            // A start that goes through moves its targets in front of the camera, so an unchanged
            // z shows that this one never touched them.
            EXPECT_EQ(Visual(i)->transform()->position().z, OrgZ);
        }
        EXPECT_EQ(game->HOActiveObjects().size(), 2u);
        Tick(1);
    }
}
