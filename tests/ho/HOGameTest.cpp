#include <gtest/gtest.h>

#include "HOGameSupport.h"
#include "core/timers/Timer.h"
#include "scene/ColliderWorker.h"
#include "scene/InputSink.h"

using namespace qmtest;

namespace {

class HOGameTest : public HOGameWorld {
protected:
    static bool Tappable(HOVisualObject* v) {
        auto* c = ColliderWorker::GetCollider(v->gameObject());
        return c && c->enabled();
    }
    void Tap(HOVisualObject* v) { v->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM(); }
    void TapBackground(int times) {
        for (int i = 0; i < times; ++i) hoa->BackgroundInputSink()->OnMouseUpAsButtonFromIM();
    }
};

TEST_F(HOGameTest, InitSortsTheSceneIntoPlayDecorationAndRest) {
    Completions(2);
    int initialized = 0;
    Start(GridObjects(12), false);
    game->OnInitialized.Add([&] { ++initialized; });
    EXPECT_FALSE(game->Playable());
    game->Init();

    EXPECT_TRUE(log_.Contains("Location Locations.Harbour"));
    EXPECT_TRUE(log_.Contains("Location Play Count = 3"));
    EXPECT_EQ(game->HOObjects().size(), 6u);
    ASSERT_EQ(game->HOVisualObjects().size(), 6u);
    // Decorations stay as plain sprites under the activator, without a collider; the other four are gone.
    int scenery = 0, left = 0;
    for (int i = 0; i < 12; ++i) {
        auto* t = hoa->transform()->Find(GridName(i));
        if (t && !t->gameObject()->GetComponent<HOObject>()) {
            ++scenery;
            EXPECT_EQ(t->gameObject()->GetComponent<HOVisualObject>(), nullptr);
            EXPECT_EQ(ColliderWorker::GetCollider(t->gameObject()), nullptr);
        }
    }
    for (auto* o : game->HOObjects()) left += o->VisualObject ? 1 : 0;
    EXPECT_EQ(scenery, 2);
    EXPECT_EQ(left, 6);
    // The four objects left without a variant go at the end of the frame.
    Frames(1);
    EXPECT_EQ(hoa->transform()->childCount(), 6 + 2 + 1);  // the background besides

    // The first four of the play order take taps; the rest wait.
    ASSERT_EQ(game->HOVisualObjectsWithOrder.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Tappable(game->HOVisualObjectsWithOrder[i].Get()), i < 4) << i;
    EXPECT_EQ(game->HOActiveObjects().size(), 4u);
    EXPECT_TRUE(game->Playable());
    EXPECT_TRUE(Played("ho_start"));
    EXPECT_EQ(initialized, 1);
}

}  // namespace
