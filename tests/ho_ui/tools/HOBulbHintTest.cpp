/*
 * Checks the bulb hint by pressing it in a small play and stepping frames by hand. A press reuses
 * the kept target or draws one, moves the camera if that target is off screen, flies a spark to it
 * and ends in a particle burst that holds the target in front. Presses go through hm, so the tool,
 * the zoomer and the played sounds are checked together. Each stage is reached by ticking through
 * the ones before it, and a burst outlives the tool's own run.
 */
#include <gtest/gtest.h>

#include <map>

#include "ToolsSupport.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/ui/panels/UIPanel.h"

namespace {

using modestest::SM;
using toolstest::Vector2;
using toolstest::Vector3;

// Frames are a twentieth of a second: the 0.5 s moves and the 3 s burst end on whole frames.
class HOBulbHintTest : public toolstest::ToolsWorld {
protected:
    HOBulbHint* Bulb() { return Tool<HOBulbHint>(HOBulbHint::Path); }
    // Presses the bulb with its target preset, as a tutorial presets it.
    void Press(HOVisualObject* target = nullptr) {
        // A null target leaves the tool's present one alone, so a bare Press() shows what the tool
        // keeps or draws by itself.
        if (target) Bulb()->SetSelectObject(target);
        hm->StartHint(HOBulbHint::Path);
    }
    // Effects of that name on the two layers.
    int Count(const std::string& name) { return static_cast<int>(Effects(name).size()); }
    std::vector<engine::GameObject*> Effects(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto* layer : {scene, gui})
            for (auto* p : layer->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
                if (p->gameObject()->name() == name) out.push_back(p->gameObject());
        return out;
    }
    int Bursts() { return Count("HOBulbParticlesBoom(Clone)"); }
    float Z(HOVisualObject* v) { return v->transform()->position().z; }
    // Ten units along z from the scene camera, the depth at which a burst holds its target.
    float Front() { return SceneCam()->transform()->position().z + 10; }
};

}  // namespace

TEST_F(HOBulbHintTest, WithNoObjectLeftTheToolFinishesAtOnce) {
    Play({{100, 100}});
    for (auto* o : hoa->HOObjectsLive()) engine::GameObject::DestroyImmediate(o->gameObject());
    played.clear();
    Press();
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Played("lamp_fly")) << "nothing else happens";
}

TEST_F(HOBulbHintTest, TheTargetIsKeptUntilFoundAndDrawnAnewInMorphPlays) {
    Play({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    std::vector<HOVisualObject*> shot;
    Bulb()->StartShoot.Add([&](HOVisualObject* v) { shot.push_back(v); });
    Press();
    // One second covers the half-second flight, so the second press starts from a finished tool.
    Tick(20);
    ASSERT_FALSE(hm->IsProcess());
    Press();
    Tick(20);
    ASSERT_EQ(shot.size(), 2u);
    EXPECT_EQ(shot[0], shot[1]) << "a bulb in a row points at the same object";

    shot[0]->StartAction();  // the player starts finding it
    EXPECT_EQ(Bulb()->SelectObject(), nullptr);
    Tick(20);

    Mode({SM::HOMorphGame});
    Press();
    Tick(20);
    EXPECT_EQ(Bulb()->SelectObject(), nullptr) << "a morph play forgets every target";
}

TEST_F(HOBulbHintTest, TheTargetIsDrawnUniformlyAmongTheListedObjects) {
    Play({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    std::map<HOVisualObject*, int> drawn;
    Bulb()->StartShoot.Add([&](HOVisualObject* v) { ++drawn[v]; });
    for (int i = 0; i < 400; ++i) {
        // Without this reset the kept target would come back on every pass. Starting the tool
        // directly skips hm, and no frame is ticked between draws.
        Bulb()->SetSelectObject(nullptr);
        Bulb()->StartHint(nullptr);
    }
    ASSERT_EQ(drawn.size(), 4u);
    // An even draw gives 400 / 4 = 100 each with a standard deviation of about 8.7, so 35 is some
    // four deviations: chance rarely fails it, a strongly skewed draw does.
    for (const auto& [v, n] : drawn) EXPECT_NEAR(n, 100, 35) << v->name();
}

TEST_F(HOBulbHintTest, AnOnScreenTargetGetsTheFlightAtOnce) {
    Play({{300, 100}});
    auto* target = Visual(0);
    int flights = 0;
    Bulb()->FinishShoot.Add([&](HOVisualObject* v) { flights += v == target; });
    Press(target);
    EXPECT_TRUE(Played("lamp_fly"));
    EXPECT_EQ(flights, 1) << "the flight starts with the press";
    EXPECT_EQ(CamPos().xy(), Vector2(0, 0)) << "no camera move";
    EXPECT_FALSE(zoomer->IsEnabled()) << "no pan or zoom while the bulb runs";
    auto* spark = Bulb()->ps.Get();
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->transform()->parent(), panel->FlyingPanel()->transform());
    EXPECT_EQ(Count("BulbStartParticles(Clone)"), 1);

    // Where the GUI camera shows the screen point at which the scene camera shows the target.
    const auto onScreen = SceneCam()->WorldToScreenPoint(target->transform()->position());
    const auto end = Cam(gui)->ScreenToWorldPoint({onScreen.x, onScreen.y, 0}).xy();
    Tick(5);
    // The spark starts at (-400, 300) on the GUI layer; after 5 of its 10 frames it is at the mean
    // of start and end.
    EXPECT_NEAR(spark->transform()->position().x, (-400 + end.x) / 2, 1) << "half way at 0.25 s, linear";
    EXPECT_NEAR(spark->transform()->position().y, (300 + end.y) / 2, 1);
    Tick(5);
    EXPECT_EQ(Count("BulbStartParticles(Clone)"), 0) << "the flash lives 0.5 s";
    EXPECT_NEAR(spark->transform()->position().x, end.x, 0.01f) << "the target's point on the GUI camera";
    EXPECT_NEAR(spark->transform()->position().y, end.y, 0.01f);
    EXPECT_EQ(spark->transform()->position().z, panel->FlyingPanel()->transform()->position().z + 1);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_TRUE(zoomer->IsEnabled());
    EXPECT_TRUE(Played("lamp_end"));
}

TEST_F(HOBulbHintTest, AnOffScreenTargetFirstBringsTheCameraOverHalfASecond) {
    Play({{900, 100}});
    auto* target = Visual(0);
    int flights = 0;
    Bulb()->FinishShoot.Add([&](HOVisualObject*) { ++flights; });
    Press(target);
    EXPECT_EQ(flights, 0);
    Tick(5);
    // Half of 900, the target's own x: the move aims at the target itself, and the limit of the
    // zoomer's area shows at its end.
    EXPECT_NEAR(CamPos().x, 450, 1) << "linear";
    EXPECT_NEAR(CamPos().y, 50, 1);
    Tick(5);
    EXPECT_EQ(CamPos().xy(), Vector2(zoomer->MoveArea().xMax(), 100)) << "clamped to the zoomer's area";
    EXPECT_EQ(flights, 1);
    EXPECT_TRUE(hm->IsProcess());
    Tick(10);
    EXPECT_FALSE(hm->IsProcess());
}

TEST_F(HOBulbHintTest, TheBurstHoldsTheTargetInFrontUntilTheLastBurstIsGone) {
    Play({{300, 100}});
    auto* target = Visual(0);
    Press(target);
    Tick(10);  // the flight lands
    ASSERT_EQ(Bursts(), 1);
    auto* boom = Effects("HOBulbParticlesBoom(Clone)").front();
    // One unit farther along z than the target, so the two do not share a depth.
    EXPECT_EQ(boom->transform()->position(), Vector3(300, 100, Front() + 1));
    EXPECT_EQ(boom->layer(), target->gameObject()->layer());
    EXPECT_EQ(Z(target), Front());

    Tick(20);  // a second bulb one second later
    Press();
    Tick(10);
    EXPECT_EQ(Bursts(), 2);
    // The first burst starts at 0.5 s and the second at 2 s. This tick reaches 3.6 s, past the
    // first's end at 3.5 s; the next reaches 5.2 s, past the second's at 5 s.
    Tick(32);  // the first burst is gone
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(Z(target), Front()) << "the later burst keeps it in front";
    Tick(32);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(Z(target), OrgZ);
}

TEST_F(HOBulbHintTest, FoundDuringTheBurstTheTargetsDepthIsLeftToItsFlight) {
    Play({{300, 100}});
    auto* target = Visual(0);
    Press(target);
    Tick(10);
    const auto listeners = target->VisualObjectStartAction.Count();
    target->StartAction();
    EXPECT_LT(target->VisualObjectStartAction.Count(), listeners) << "the tool's subscription is removed";
    target->transform()->SetPosition({300, 100, -3});  // where the found flight puts it
    // Sixty frames last the burst's full 3 s, so its end has come; restoring the old depth then
    // would pull the object out of its found flight.
    Tick(60);
    EXPECT_EQ(Z(target), -3);
}

TEST_F(HOBulbHintTest, FoundDuringTheCameraMoveNothingFliesNorBursts) {
    Play({{900, 100}});
    auto* target = Visual(0);
    int flights = 0;
    Bulb()->FinishShoot.Add([&](HOVisualObject*) { ++flights; });
    Press(target);
    Tick(4);
    played.clear();
    target->StartAction();
    // Completes the 0.5 s the camera move would have taken, the moment at which a flight would
    // start.
    Tick(6);
    EXPECT_EQ(flights, 0);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_TRUE(zoomer->IsEnabled());
    EXPECT_TRUE(Played("lamp_end"));
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(finished, 1);
}

TEST_F(HOBulbHintTest, MissingContentIsLoggedAndTheToolStillEnds) {
    Play({{300, 100}});
    engine::GameObject::DestroyImmediate(bulbWidget);
    Press(Visual(0));
    Tick(10);
    EXPECT_FALSE(hm->IsProcess());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log_.Count("\"LightBulb\" widget"), 1);
    // The two presses are 0.5 s apart, less than a burst's 3 s, so both bursts are alive when they
    // are counted.
    Press(Visual(0));
    Tick(10);
    EXPECT_EQ(log_.Count("\"LightBulb\" widget"), 1) << "named once";
    EXPECT_EQ(Bursts(), 2) << "the bursts need no flight";
}

TEST_F(HOBulbHintTest, APlayEndingMidFlightLeavesNoBurstAndTheCameraHandlingOn) {
    Play({{900, 100}});
    Press(Visual(0));
    Tick(3);
    ASSERT_FALSE(zoomer->IsEnabled());
    hm->Dispose();
    EXPECT_TRUE(zoomer->IsEnabled());
    // These 1.5 s outlast the rest of the camera move and a flight, so a surviving step would have
    // shown its burst by now.
    Tick(30);
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(Bulb()->SelectObject(), nullptr);
}
