// The pendant in a play: its start, the one-second rest that finds an object, its end and its clean-up.
#include <gtest/gtest.h>

#include "PendantSupport.h"
#include "core/timers/Timer.h"
#include "platform/atlas/AtlasSprite.h"

using namespace pendanttest;
using engine::TouchPhase;

namespace {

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
    EXPECT_EQ(hm->CurrentHint(), Pendant());
    EXPECT_TRUE(Played("amulet_take"));
    EXPECT_TRUE(Played("amulet_loop"));
    ASSERT_EQ(d->FakeObjects().size(), 3u);
    const float camZ = SceneCam()->transform()->position().z;
    for (const auto& copy : d->FakeObjects()) {
        EXPECT_FALSE(copy->activeSelf()) << "activated a frame later";
        EXPECT_FLOAT_EQ(copy->transform()->position().z, camZ + d->fakeObjectsDepth);
        EXPECT_TRUE(copy->GetComponentsInChildren<engine::AtlasSprite>(true).empty() ||
                    copy->GetComponentsInChildren<engine::AtlasSprite>(true).front()->masked);
    }
    EXPECT_EQ(d->FakeObjects()[0]->name(), "Cup");
    Tick(1);
    for (const auto& copy : d->FakeObjects()) EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(d->Lens()->transform()->position().z, camZ + d->lensDepth);
    EXPECT_FLOAT_EQ(d->Mask()->transform()->position().z, camZ + d->fakeObjectsDepth);
    ASSERT_TRUE(d->timer);
    EXPECT_EQ(d->timer->Name(), "GUIPendantDetector");
    EXPECT_EQ(d->timer->TickInterval(), 33);
    EXPECT_FLOAT_EQ(d->timer->DurationSec(), d->timerDelay);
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
    EXPECT_TRUE(found.empty());
    Finger({0, 0}, TouchPhase::Moved);
    Tick(1);
    // Back inside, past the dead zone around where the drag began.
    Finger({112, 0}, TouchPhase::Moved);
    Tick(19);
    EXPECT_TRUE(found.empty()) << "0.95 s since it came back";
    Tick(2);
    EXPECT_EQ(found, (std::vector<std::string>{"Cup"}));
    EXPECT_FALSE(Detector()->Mover()->enabled()) << "still for half a second after a pick-up";
    Tick(11);
    EXPECT_TRUE(Detector()->Mover()->enabled());
}
