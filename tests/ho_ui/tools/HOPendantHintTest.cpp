// The pendant in a play: its start, the one-second rest that finds an object, its end and its clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include "PendantSupport.h"

#include "core/startup/LevelsManager.h"
#include "core/timers/Timer.h"
#include "ho/HOGameActivator.h"
#include "ho/tools/HOHintLayer.h"
#include "ho_ui/hud/HOHintOverlays.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/resources/Resources.h"
#include "scene/InputSink.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

// The objects stand well apart, so a finger resting on the cup at (100, 0) reaches neither of the
// others, and finding one leaves two with which the play goes on.
class PendantPlay : public PendantWorld {
protected:
    PendantPlay() {
        MakeZoomer({1024, 768});
        Play({{"Cup", {}, 100, 0, 40}, {"Key", {}, 300, 250, 40}, {"Hat", {}, 250, -250, 40}});
    }
};

}  // namespace

TEST_F(PendantPlay, StartsWithItsSoundsCopiesLensAndTimer) {
    StartPendant();
    auto* d = Detector();
    ASSERT_TRUE(d) << "made from its template";
    // The registry's current tool and the one looked up by path must be the same object, or the
    // rest of these tests would watch the wrong one.
    EXPECT_EQ(hm->CurrentHint(), Pendant());
    EXPECT_TRUE(Played("amulet_take"));
    EXPECT_TRUE(Played("amulet_loop"));
    ASSERT_EQ(d->FakeObjects().size(), 3u);
    const float camZ = SceneCam()->transform()->position().z;
    for (const auto& copy : d->FakeObjects()) {
        // Checked before the first frame runs; the same copies are checked again as active after
        // Tick(1).
        EXPECT_FALSE(copy->activeSelf()) << "activated a frame later";
        EXPECT_FLOAT_EQ(copy->transform()->position().z, camZ + d->fakeObjectsDepth);
        // A copy without atlas sprites passes as well. The empty test comes first because front()
        // must not be called on an empty list.
        EXPECT_TRUE(copy->GetComponentsInChildren<engine::AtlasSprite>(true).empty() ||
                    copy->GetComponentsInChildren<engine::AtlasSprite>(true).front()->masked);
    }
    EXPECT_EQ(d->FakeObjects()[0]->name(), "Cup");
    Tick(1);
    for (const auto& copy : d->FakeObjects()) EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(d->Lens()->transform()->position().z, camZ + d->lensDepth);
    // The mask lies at the depth of the copies it works on, while the lens has a depth of its own.
    EXPECT_FLOAT_EQ(d->Mask()->transform()->position().z, camZ + d->fakeObjectsDepth);
    ASSERT_TRUE(d->timer);
    EXPECT_EQ(d->timer->Name(), "GUIPendantDetector");
    EXPECT_EQ(d->timer->TickInterval(), 33);
    EXPECT_FLOAT_EQ(d->timer->DurationSec(), d->timerDelay);
    // Every end has to undo this, which EveryEndLeavesNothingBehind checks.
    EXPECT_FALSE(SceneCam()->GetComponent<CameraZoomer>()->CanMove()) << "no panning by touch while it is out";
}

TEST_F(PendantPlay, RestingOneSecondOverAnObjectFindsIt) {
    StartPendant();
    Tick(1);
    Finger({100, 0}, TouchPhase::Began);
    Tick(1);
    EXPECT_NEAR(DetectorWorld().x, 100, 1);
    // 0.9 s, away, and back: the wait starts again.
    Tick(17);
    // A frame is 0.05 s, so the frame after the touch and these 17 make 0.9 s, just short of the
    // second that is needed.
    EXPECT_TRUE(found.empty());
    // The origin is 100 units from the cup's centre, far enough to break off the wait.
    Finger({0, 0}, TouchPhase::Moved);
    Tick(1);
    // Back inside, past the dead zone around where the drag began.
    Finger({112, 0}, TouchPhase::Moved);
    Tick(19);
    // Had the earlier 0.9 s been kept, the cup would have been found within the first few of these
    // 19 frames.
    EXPECT_TRUE(found.empty()) << "0.95 s since it came back";
    Tick(2);
    // 21 frames, or 1.05 s, after the return the second is over and the cup is found once.
    EXPECT_EQ(found, (std::vector<std::string>{"Cup"}));
    EXPECT_FALSE(Detector()->Mover()->enabled()) << "still for half a second after a pick-up";
    // 11 frames are 0.55 s, just past the half second for which the mover is held.
    Tick(11);
    EXPECT_TRUE(Detector()->Mover()->enabled());
}

TEST_F(PendantPlay, AFindByTapCancelsThePendingPickUpAndTheWaitStartsAgain) {
    StartPendant();
    Tick(1);
    Finger({100, 0}, TouchPhase::Began);
    Tick(10);
    // Half a second into the rest: the pick-up is under way but not yet due.
    ASSERT_TRUE(Detector()->PickUpPending());
    // Another object found by the player: the pick-up waits again from here.
    HOObject* other = nullptr;
    for (auto* o : game->HOActiveObjects())
        if (o->name() == "Key") other = o;
    ASSERT_TRUE(other);
    // Starts the key without the pendant, as a find by the player would. The listener in Play()
    // records it in found, and the pending pick-up must be dropped during this call, with no frame
    // between.
    other->ForcedStart();
    EXPECT_FALSE(Detector()->PickUpPending());
    Tick(1);
    EXPECT_TRUE(Detector()->PickUpPending()) << "still resting over the cup";
    Tick(18);
    // 19 frames (0.95 s) after the other find the cup is still waiting. Counted from the first
    // touch it would be 29 frames, or 1.45 s, so a wait that had not restarted would show here.
    EXPECT_EQ(found, (std::vector<std::string>{"Key"}));
    Tick(3);
    // Three more frames make 1.1 s since the restart.
    EXPECT_EQ(found, (std::vector<std::string>{"Key", "Cup"}));
}

TEST_F(PendantPlay, TheLensKeepsItsScreenSizeWhenTheSceneIsZoomed) {
    StartPendant();
    Tick(1);
    auto* d = Detector();
    const float before = d->Lens()->transform()->localScale().x;
    auto* zoomer = SceneCam()->GetComponent<CameraZoomer>();
    zoomer->SetCurrentZoom(200);
    // The zoom reached may differ from the one asked for, so the expected scale is worked out from
    // CurrentZoom(); at 200 the lens would have half its former scale.
    ASSERT_GT(zoomer->CurrentZoom(), 100.f);
    // No frame has run since the zoom was set, so the lens must follow the change at once.
    EXPECT_NEAR(d->Lens()->transform()->localScale().x, before * 100 / zoomer->CurrentZoom(), 1e-4);
    EXPECT_FLOAT_EQ(d->Lens()->transform()->localScale().z, 1);
}

// The ends: the time, the last object, another tool's button, the scene. Each leaves the registry idle, the
// pendant's objects gone and panning by touch allowed again.
TEST_F(PendantPlay, EveryEndLeavesNothingBehind) {
    // The cases share one play, so each must leave it fit for the next start. Finding the last
    // object uses the play up and therefore has to come last.
    struct Case {
        const char* label;
        std::function<void()> end;
        // 0 for the scene's end, where the registry raises no finish and its state is not checked.
        int finishes;  // raised by the registry
    };
    const Case cases[] = {
        {"the time runs out", [this] { Tick(int(Detector()->timerDelay / kFrame) + 25); }, 1},
        {"another tool pressed",
         [this] {
             EXPECT_EQ(game->HintLayer()->OnHintPress("Items.HOTools.Hammer"),
                       HOHintLayer::ReturnType::NeedToPressAgain);
             EXPECT_FALSE(hm->IsProcess()) << "ended at once, the hammer not started";
             Tick(2);
         },
         1},
        {"the scene ends",
         [this] {
             LevelsManager::OnLevelEnding.Raise();
             Tick(2);
         },
         0},
        {"the last object found",
         [this] {
             for (auto* o : game->HOActiveObjects()) o->ForcedStart();
             Tick(40);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Counted per case, as the registry and its listener are the same throughout.
        finished = 0;
        StartPendant();
        Tick(2);
        // References are taken while the pendant is out, since Pendant() and Detector() cannot be
        // relied on to lead to the old objects afterwards. A reference turns false when its object
        // is destroyed.
        engine::Ref<engine::GameObject> pendant = Pendant()->SelfObject();
        engine::Ref<engine::GameObject> lens = Detector()->Lens()->gameObject();
        std::vector<engine::Ref<engine::GameObject>> copies = Detector()->FakeObjects();
        ASSERT_TRUE(pendant);
        c.end();
        if (c.finishes) {
            EXPECT_EQ(finished, c.finishes);
            EXPECT_FALSE(hm->IsProcess());
            EXPECT_TRUE(Pendant()->Bounds().empty()) << "boxes go with their panels";
        }
        EXPECT_FALSE(pendant);
        EXPECT_FALSE(lens);
        for (auto& copy : copies) EXPECT_FALSE(copy);
        EXPECT_TRUE(SceneCam()->GetComponent<CameraZoomer>()->CanMove());
        // After the scene's end the registry may still hold the pendant as running; finishing it
        // here lets the next case start it afresh.
        if (hm->IsProcess()) hm->FinishHint();
        Tick(1);
    }
    EXPECT_TRUE(game->HOActiveObjects().empty()) << "the last case ran";
}

// A pendant that cannot work ends through its finish at once, logged, instead of running without cameras.
TEST_F(PendantPlay, APendantThatCannotStartEndsAtOnce) {
    qmtest::QuietLog quiet;
    // Each case spoils one thing the start needs and names the message it should log; mend undoes
    // the damage.
    struct Case {
        const char* label;
        std::function<void()> breakIt, mend;
        const char* logged;
    };
    // A copy of the static path, captured by value, so that mending restores it whatever the
    // template case has set.
    const std::string shipped = HOPendantHint::TemplatePath;
    const Case cases[] = {
        {"a template without its detector", [] { HOPendantHint::TemplatePath = "GUI/HO/HintAreas/HintAreaOnePanel"; },
         [shipped] { HOPendantHint::TemplatePath = shipped; }, "has no pendant detector on its mover"},
        {"no scene layer", [this] { scene->style = SceneLayer::LayerType::Normal; },
         [this] { scene->style = SceneLayer::LayerType::Scene; }, "Please, load scene with CameraZoomer!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so a message logged by the previous one cannot satisfy this
        // one.
        qmtest::LogCapture log;
        finished = 0;
        c.breakIt();
        StartPendant();
        // Mended before the checks, because all the start's work is over by then and the next case
        // needs a sound play.
        c.mend();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(hm->IsProcess());
        // A refused start still reports its finish, exactly once, so whoever waits for the tool's
        // end is not left waiting.
        EXPECT_EQ(finished, 1);
        Tick(1);
        EXPECT_EQ(engine::GameObject::Find(HOPendantHint::Path), nullptr) << "its object is gone";
    }
}

// The pendant's HUD button counts its seconds down on its badge, rounded up; the badge goes with the pendant.
TEST_F(PendantPlay, TheButtonsBadgeCountsTheSecondsLeftRoundedUp) {
    auto* hudObject = engine::GameObject::Create("Hud", gui->transform());
    auto* hud = hudObject->AddComponent<HOMainPanelViewController>();
    const auto tpl = engine::Resources::LoadTemplate(HOMainPanelViewController::HintTemplatePath + HOPendantHint::Path);
    ASSERT_TRUE(tpl);
    auto* button = engine::Resources::Instantiate(*tpl, hudObject->transform());
    button->SetName(HOPendantHint::Path);  // as the HUD names its buttons
    hud->HintElements.emplace_back(button->GetComponent<HOHintVisualElement>());
    // Connected before the pendant starts, since the badge is expected to show right after the
    // start, without a frame between.
    game->MainPanelViewController = hud;
    auto* badge = button->GetComponent<HOHintVisualElementTimer>();
    ASSERT_TRUE(badge);
    auto* mount = badge->timerMount.Get(badge);
    auto* seconds = badge->timerLabel.Get(badge);
    ASSERT_TRUE(mount && seconds);
    EXPECT_FALSE(mount->gameObject()->activeSelf());
    StartPendant();
    const float total = Detector()->timerDelay;
    EXPECT_TRUE(mount->gameObject()->activeSelf());
    // Taken from the detector's own delay, so the check holds if the template's time changes.
    EXPECT_EQ(seconds->text(), std::to_string(int(std::ceil(total))));
    Tick(2);
    EXPECT_EQ(seconds->text(), std::to_string(int(std::ceil(total)))) << "0.1 s gone: still rounded up";
    Tick(20);
    // 22 frames are 1.1 s. With a total of 20 s, 18.9 would be left, shown as 19.
    EXPECT_EQ(seconds->text(), std::to_string(int(std::ceil(total)) - 1));
    hm->FinishHint();
    Tick(1);  // the pendant goes at the frame's end
    EXPECT_FALSE(mount->gameObject()->activeSelf());
}

TEST_F(PendantPlay, WrongTapsAreNotCountedWhileItIsOut) {
    StartPendant();
    Tick(1);
    // These taps fall on the background, where no object is hit, and would otherwise raise the
    // failure counter.
    for (int i = 0; i < 3; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 0);
    hm->FinishHint();
    // Tapped straight after the finish, so the counting must be back at once and not a frame
    // later.
    hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    EXPECT_EQ(game->failureTapCounter, 1) << "counted again once it has ended";
}

// In a night play the flashlight lives on; the pendant's end takes its own object and leaves the night's.
class PendantAtNight : public PendantWorld {
protected:
    PendantAtNight() {
        Mode({modestest::SM::HONightGame});
        MakeZoomer({1024, 768});
        // Two objects, so that the key remains after the cup is found and the pendant is ended by
        // FinishHint() below, not by the last find.
        Play({{"Cup", {}, 100, 0, 40}, {"Key", {}, 300, 250, 40}});
    }
};

TEST_F(PendantAtNight, ItWorksAndEndsBesideTheFlashlight) {
    auto* light = HOFlashLightHint::Instance();
    ASSERT_TRUE(light && light->Running());
    StartPendant();
    Tick(1);
    engine::Ref<engine::GameObject> pendant = Pendant()->SelfObject();
    ASSERT_TRUE(pendant);
    Finger({100, 0}, TouchPhase::Began);
    // 22 frames are 1.1 s, enough for the one-second rest.
    Tick(22);
    EXPECT_EQ(found, (std::vector<std::string>{"Cup"}));
    Finger({100, 0}, TouchPhase::Ended);
    hm->FinishHint();
    Tick(1);
    EXPECT_FALSE(pendant);
    // Comparing the instance with the earlier pointer shows that the flashlight was kept, not
    // replaced by a new one.
    EXPECT_EQ(HOFlashLightHint::Instance(), light);
    EXPECT_TRUE(light->Running());
}
