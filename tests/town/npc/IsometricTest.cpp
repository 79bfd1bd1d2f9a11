// Depth on the town map: the formula, points and layers that keep it, their switch for play, and the controller
// as the test that the town map is loaded.
#include "TownNpcTest.h"

#include "player/PlayerHooks.h"
#include "town/npc/IsometricLayer.h"
#include "town/npc/IsometricPoint.h"

namespace {

// Builds single objects from small templates and places them before their first frame, so a test
// can compare the depth they were authored with to the one a frame gives them.
class IsometricTest : public qmtest::TownNpcTest {
protected:
    template <typename T>
    T* Make(const std::string& fields, engine::Vector3 at) {
        // The component's fields are pasted into a template as JSON; the type named there must be
        // T for the lookup at the end to find it.
        const auto tpl =
            engine::Resources::ParseTemplate(R"({"name": "Thing", "components": [)" + fields + "]}", "Thing");
        auto* go = engine::Resources::Instantiate(*tpl);
        go->transform()->SetPosition(at);
        return go->GetComponent<T>();
    }
    static float Z(engine::Component* c) { return c->transform()->position().z; }
};

TEST_F(IsometricTest, DepthIsTheOffsetPlusTheScaledHeight) {
    auto* map = MakeMap({});
    // Depth here is 1000 plus the height: 1000 - 250 = 750. A second argument replaces the height,
    // so -20 gives 980 and not 990. The scaled map gives 40 + 0.5 * 10 = 45.
    EXPECT_EQ(map->GetPosition({3, -250}), (engine::Vector3{3, -250, 750}));
    EXPECT_EQ(map->GetPosition({3, 10}), (engine::Vector3{3, 10, 1010}));
    EXPECT_EQ(map->GetPosition({3, 10}, -20), (engine::Vector3{3, 10, 980})) << "sorted by its own line";
    auto* scaled = MakeMap({}, 0.5f, 40);
    EXPECT_EQ(scaled->GetPosition({0, 10}).z, 45.f);
}

TEST_F(IsometricTest, APointFollowsItsHeightOnceItMoves) {
    MakeMap({});
    auto* point = Make<IsometricPoint>(R"({"type": "IsometricPoint", "EnableInPlayMode": true})", {0, -250, 5});
    Frame();
    EXPECT_EQ(Z(point), 750.f);
    point->transform()->SetPosition({0, 10, 5});
    Frame();
    EXPECT_EQ(Z(point), 1010.f);
}

TEST_F(IsometricTest, ALayerSortsByItsLineAndALineOfZeroKeepsTheAuthoredDepth) {
    MakeMap({});
    auto* layer = Make<IsometricLayer>(
        R"({"type": "IsometricLayer", "Low": -30, "Height": 10, "EnableInPlayMode": true})", {0, 20, 7});
    Frame();
    EXPECT_EQ(Z(layer), 7.f) << "20 - 30 + 10 is the line it starts with";
    // At height 40 the line is 40 - 30 + 10 = 20, no longer zero, so the depth becomes 1000 + 20.
    layer->transform()->SetPosition({0, 40, 7});
    Frame();
    EXPECT_EQ(Z(layer), 1020.f);
}

TEST_F(IsometricTest, SwitchedOffForPlayTheyKeepTheirAuthoredDepth) {
    MakeMap({});
    // Without EnableInPlayMode both components switch themselves off.
    auto* point = Make<IsometricPoint>(R"({"type": "IsometricPoint"})", {0, -250, 5});
    auto* layer = Make<IsometricLayer>(R"({"type": "IsometricLayer", "Low": 10})", {0, 0, 6});
    Frame(2);
    EXPECT_FALSE(point->enabled());
    EXPECT_FALSE(layer->enabled());
    EXPECT_EQ(Z(point), 5.f);
    EXPECT_EQ(Z(layer), 6.f);
}

TEST_F(IsometricTest, OnlyTheTownMapHasAController) {
    EXPECT_EQ(IsometricController::Instance(), nullptr);
    EXPECT_FALSE(PlayerHooks::townMapLoaded());
    auto* map = MakeMap({});
    EXPECT_EQ(IsometricController::Instance(), map);
    EXPECT_TRUE(PlayerHooks::townMapLoaded());
    // The frame after this lets the destruction take effect before the instance is read again.
    engine::GameObject::Destroy(map->gameObject());
    Frame();
    EXPECT_EQ(IsometricController::Instance(), nullptr);
    EXPECT_FALSE(PlayerHooks::townMapLoaded());
}

}  // namespace
