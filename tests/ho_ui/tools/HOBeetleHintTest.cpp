// The beetle, bound by a registry to its item: its poses and turning while it seeks, the flight onto an object
// that finds it, its lifetime and its end through the registry's finish, and templates that cannot start it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "PendantSupport.h"
#include "core/timers/Timer.h"
#include "ho_ui/tools/GUIBeetleDetector.h"
#include "ho_ui/tools/HOBeetleHint.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestSupport.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

// The registry this play builds binds the beetle to its item (the game's binds the flare).
class BeetlePlay : public PendantWorld {
protected:
    BeetlePlay() : flare_(HOHintManager::GetMaker(HOBeetleHint::Path)) {
        HOHintManager::RegisterTools<HOBeetleHint>();
        MakeZoomer({1024, 768});
    }
    ~BeetlePlay() override { HOHintManager::RegisterTool(HOBeetleHint::Path, flare_); }
    void PlayWith(const std::vector<qmtest::SceneObjectSpec>& objects) { Play(objects); }
    HOBeetleHint* Beetle() { return dynamic_cast<HOBeetleHint*>(hm->GetHint(HOBeetleHint::Path)); }
    GUIBeetleDetector* Detector() {
        auto* b = Beetle();
        return b ? b->Detector() : nullptr;
    }
    void StartBeetle() { hm->StartHint(HOBeetleHint::Path); }
    // Puts the beetle's point over the world point (the detector stands off the finger by its lift).
    void PointAt(Vector2 world) {
        auto* d = Detector();
        auto* mover = d->Mover();
        const Vector3 want = Cam(gui)->ScreenToWorldPoint(SceneCam()->WorldToScreenPoint({world.x, world.y, 0}));
        const Vector3 now = d->transform()->position(), m = mover->transform()->position();
        mover->transform()->SetPosition({m.x + want.x - now.x, m.y + want.y - now.y, m.z});
    }
    float HeadAngle() { return Detector()->transform()->localEulerAngles().z; }

private:
    HOHintManager::Maker flare_;
};

// An angle in (-180, 180].
float BeetleTurn(float degrees) {
    const float d = std::fmod(degrees, 360.f);
    return d > 180 ? d - 360 : (d <= -180 ? d + 360 : d);
}

}  // namespace

TEST_F(BeetlePlay, TheNearerTheObjectTheWiderTheWingsAndTheFasterTheGlow) {
    PlayWith({{"Cup", {}, 300, 0, 40}});
    StartBeetle();
    auto* d = Detector();
    ASSERT_TRUE(d) << "made from its template";
    EXPECT_TRUE(Played("bug_take"));
    EXPECT_TRUE(Played("bug_loop"));
    ASSERT_TRUE(d->timer);
    EXPECT_EQ(d->timer->Name(), "GUIBeetleDetector");
    EXPECT_EQ(d->timer->TickInterval(), 33);
    Tick(1);
    struct Case {
        float x;  // world x of the beetle's point; the cup's left edge is at 280
        float wings, glow;
    };
    for (const Case& c : {Case{230, 0.5f, 3.5f}, Case{-100, 0, 1}, Case{180, 0, 1}, Case{255, 0.75f, 4.75f}}) {
        d->Mover()->SetEnabled(false);  // held where the test puts it
        PointAt({c.x, 0});
        Tick(1);
        EXPECT_NEAR(d->CurrentFindWingsState(), c.wings, 1e-3) << c.x;
        EXPECT_NEAR(d->CurrentFindLightState(), std::min(c.glow, 5.f), 1e-3) << c.x;
        EXPECT_EQ(d->Wings()->State(), GUIBeetleDetector::FindClip) << c.x;
        EXPECT_FLOAT_EQ(d->Wings()->Speed(), 0) << "a pose, not a play";
    }
}

TEST_F(BeetlePlay, ItTurnsItsHeadTowardsTheNearestObjectAtSixHundredDegreesASecond) {
    for (const auto& [v, angle] :
         {std::pair{Vector2{0, 1}, 0.f}, std::pair{Vector2{1, 1}, 315.f}, std::pair{Vector2{-1, 1}, 45.f},
          std::pair{Vector2{-1, 0}, 90.f}, std::pair{Vector2{0, -1}, 180.f}, std::pair{Vector2{0, 0}, 0.f}})
        EXPECT_NEAR(GUIBeetleDetector::TargetAngle(v), angle, 1e-3) << v.x << ", " << v.y;
    PlayWith({{"Cup", {}, 50, 0, 40}});
    StartBeetle();
    auto* d = Detector();
    d->Mover()->SetEnabled(false);
    PointAt({300, 0});
    Tick(1);  // 30 degrees of a 0.05 s frame
    EXPECT_NEAR(HeadAngle(), 30, 0.5f);
    Tick(2);
    EXPECT_NEAR(HeadAngle(), 90, 0.5f) << "the cup lies to the left";
    Tick(1);
    EXPECT_NEAR(HeadAngle(), 90, 0.5f) << "arrived: no overshoot";
}

TEST_F(BeetlePlay, RestingASecondOverAnObjectFliesOntoItCirclesItAndFindsIt) {
    PlayWith({{"Cup", {}, 200, 0, 40}, {"Key", {}, -300, 200, 40}});
    StartBeetle();
    auto* d = Detector();
    auto* mover = d->Mover();
    PointAt({200, 0});  // no finger down: the mover leaves it there
    Tick(19);
    EXPECT_EQ(d->Wings()->State(), GUIBeetleDetector::FindClip) << "0.95 s: still seeking";
    Tick(2);
    EXPECT_EQ(d->Wings()->State(), GUIBeetleDetector::FlyClip);
    EXPECT_FALSE(mover->enabled());
    EXPECT_TRUE(d->DetectedObjects.empty());
    EXPECT_TRUE(Played("bug_circle"));
    Tick(5);  // the flight's 0.25 s
    EXPECT_NEAR(d->transform()->localEulerAngles().z, 90, 1e-3);
    const Vector3 cupOnGui = Cam(gui)->ScreenToWorldPoint(SceneCam()->WorldToScreenPoint({200, 0, 0}));
    EXPECT_NEAR(mover->transform()->position().x, cupOnGui.x, 0.5f) << "onto the object";
    EXPECT_NEAR(mover->transform()->position().y, cupOnGui.y, 0.5f);
    EXPECT_TRUE(found.empty());
    Tick(30);  // 1.5 s of circling
    EXPECT_EQ(found, (std::vector<std::string>{"Cup"}));
    EXPECT_GT(mover->transform()->localEulerAngles().z, 10) << "circling";
    Tick(30);  // 3 s of circling: it comes back
    Tick(5);
    EXPECT_NEAR(std::fmod(mover->transform()->localEulerAngles().z, 360.f), 0, 1e-3) << "upright again";
    // The head turned back to zero and seeks the key again from there, a frame's turn at most.
    EXPECT_LE(std::fabs(BeetleTurn(d->transform()->localEulerAngles().z)), 30.5f);
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(d->Wings()->State(), GUIBeetleDetector::FindClip);
    EXPECT_EQ(d->DetectedObjects.size(), 1u) << "the key is left to seek";
}

TEST_F(BeetlePlay, ItLivesItsTimeThenFadesAndItsDestructionFinishesTheTool) {
    PlayWith({{"Cup", {}, 300, 0, 40}});
    StartBeetle();
    auto* d = Detector();
    d->timerDelay = 15;
    engine::Ref<engine::GameObject> beetle = Beetle()->SelfObject();
    engine::Ref<GUIBeetleDetector> detector = d;
    game->HOActiveObjects().front()->ForcedStart();  // nothing left to find
    Tick(60);
    EXPECT_TRUE(beetle) << "with no object left it keeps running";
    EXPECT_TRUE(hm->IsProcess());
    Tick(int(std::ceil((d->timerDelay - 3.f) / kFrame)) + 1);  // the lifetime's end
    ASSERT_TRUE(beetle);
    EXPECT_FALSE(d->timer);
    EXPECT_LT(d->Widget.Get(d)->alpha(), 1.f) << "fading";
    Tick(8);  // 0.4 s
    EXPECT_FALSE(beetle);
    EXPECT_FALSE(detector);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(finished, 1);
}

TEST_F(BeetlePlay, ARegistryThatFinishedItFirstToleratesTheFinishOfItsDestruction) {
    PlayWith({{"Cup", {}, 300, 0, 40}});
    StartBeetle();
    engine::Ref<engine::GameObject> beetle = Beetle()->SelfObject();
    Tick(2);
    hm->FinishHint();  // a press on another tool button
    Tick(1);
    EXPECT_FALSE(beetle);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(hm->IsProcess());
    for (int i = 0; i < 2; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 2) << "wrong taps count again";
}

TEST_F(BeetlePlay, ATemplateWithoutItsDetectorOrClipsEndsTheToolThroughItsFinish) {
    PlayWith({{"Cup", {}, 300, 0, 40}});
    const std::string path = HOBeetleHint::TemplatePath;
    int run = 0;
    for (const char* tpl : {"GUI/HO/Hint/Nothing", "GUI/HO/Hint/Pendant", "GUI/HO/FlashLight/FlashLight"}) {
        qmtest::QuietLog quiet;
        qmtest::LogCapture log;
        HOBeetleHint::TemplatePath = tpl;
        StartBeetle();
        HOBeetleHint::TemplatePath = path;
        EXPECT_TRUE(log.Contains("The beetle cannot start")) << tpl;
        EXPECT_FALSE(hm->IsProcess()) << tpl;
        EXPECT_EQ(finished, ++run) << tpl;
    }
    // A beetle whose wings lost their fly clip.
    const auto tpl = engine::Resources::LoadTemplate(path);
    ASSERT_TRUE(tpl);
    auto* object = engine::Resources::Instantiate(*tpl);
    auto* detector = object->GetComponentInChildren<GUIBeetleDetector>();
    ASSERT_TRUE(detector);
    std::string why;
    EXPECT_TRUE(detector->HasItsClips(&why)) << why;
    auto& clips = detector->Wings()->clips;
    std::erase_if(clips, [](const engine::AnimationClip& c) { return c.name == GUIBeetleDetector::FlyClip; });
    EXPECT_FALSE(detector->HasItsClips(&why));
    EXPECT_EQ(why, " " + GUIBeetleDetector::FlyClip);
    engine::GameObject::Destroy(object);
}
