// The town's walkers. Targets, pairs measured in the same run:
//  - BM_WalkersFrame (60 townsfolk: walk step, depth, pixel snap through the map camera, frame window) within 1.5x
//    of BM_PlainMoves (60 objects at the scene root moved by the same distances with plain position writes);
//  - BM_FindNearestPoint over 1,000 points within 1.2x of BM_PlainNearest, a plain loop over 2D points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "town/npc/WalkerRandom.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteAnimator.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Application.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPC.h"
#include "town/npc/NPCModel.h"
#include "town/npc/WayPointsGraph.h"

namespace {

constexpr int kWalkers = 60;
constexpr int kGrid = 10;  // the walkers' streets: a 10 x 10 grid of points 40 units apart

// A townsfolk walker that snaps through the bench's camera (the map's layer gives it in the game).
class BenchCitizen : public Citizen {
public:
    // Sets the inherited viewCamera, which outside code can't reach without this subclass.
    void UseCamera(engine::Camera* c) { viewCamera = c; }
};

// Holds both sides of the comparison: plain[i] moves by plainStep[i], so the two vectors must stay
// the same length and order.
struct Town {
    std::unique_ptr<engine::Application> app;
    std::vector<BenchCitizen*> walkers;
    std::vector<engine::Transform*> plain;
    std::vector<engine::Vector3> plainStep;
    Town() {
        engine::Debug::SetConsoleEcho(false, false);
        app = std::make_unique<engine::Application>(engine::AppOptions{});
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(120);
        cam->transform()->SetPosition({0, 0, -10});
        auto* map = engine::GameObject::Create("Map");
        auto* graphObj = engine::GameObject::Create("WayPoints", map->transform());
        auto* graph = graphObj->AddComponent<WayPointsGraph>();
        for (int i = 0; i < kGrid * kGrid; ++i) {
            WayPointData p;
            // Column is i % 10 and row is i / 10 in whole numbers. Point 23 is column 3, row 2,
            // which gives x = -60, y = -100 and a depth of 50 - 20 = 30.
            const float x = (i % kGrid) * 40.f - 180, y = (i / kGrid) * 40.f - 180;
            p.position = {x, y, 50 + 0.2f * y};
            // The index equals the point's place in WayPoints, and the next lists name neighbours
            // by that same number.
            p.index = i;
            // Links each point to its left, right, lower and upper neighbours where they exist: 23
            // gets 22, 24, 13 and 33, corner 0 only 1 and 10. Without the column tests, 9 and 10
            // would be joined across the whole grid.
            if (i % kGrid > 0) p.next.push_back(i - 1);
            if (i % kGrid < kGrid - 1) p.next.push_back(i + 1);
            if (i >= kGrid) p.next.push_back(i - kGrid);
            if (i < kGrid * (kGrid - 1)) p.next.push_back(i + kGrid);
            graph->WayPoints.push_back(p);
        }
        auto* controller = map->AddComponent<IsometricController>();
        // The same 50 and 0.2 that gave the points their depth above; change them together.
        controller->ZOffset = 50;
        controller->ZScale = 0.2f;
        controller->wayPoints.Set(graph);
        // A fixed seed, set before any walker is initialised, so that runs start from the same
        // random state.
        WalkerRandom::InitState(7);
        for (int i = 0; i < kWalkers; ++i) {
            auto* go = engine::GameObject::Create("Walker", map->transform());
            auto* sprite = go->AddComponent<engine::AtlasSprite>();
            sprite->collection = "Townsfolk";
            sprite->spriteName = "Man01_00";
            go->AddComponent<engine::AtlasSpriteAnimator>()->playAutomatically = false;
            auto* w = go->AddComponent<BenchCitizen>();
            // The camera is given before Init and before the first frames run.
            w->UseCamera(cam);
            w->Init(std::make_shared<NPCModel>("Man01"), nullptr);
            walkers.push_back(w);
            // Created without a parent, unlike the walkers, which hang under the map.
            auto* other = engine::GameObject::Create("Plain");
            plain.push_back(other->transform());
            // Each object gets its own direction, 0.37 radians on from the last, and a step of 20
            // / 60, a third of a unit. Object 0 moves by (0.333, 0, 0).
            const float a = static_cast<float>(i) * 0.37f;
            plainStep.push_back(engine::Vector3{std::cos(a), std::sin(a), 0} * (20.f / 60));
        }
        app->RunFrames(2, 1.f / 60);  // started and walking
    }
};

Town& Shared() {
    static Town town;
    return town;
}

void BM_WalkersFrame(benchmark::State& st) {
    auto& town = Shared();
    for (auto _ : st) {
        // Raises the two events directly rather than stepping the application, so the rest of a
        // frame's work stays out of the time. Late update follows update, as the names require.
        InstancesManager::OnUpdate.Raise();
        InstancesManager::OnLateUpdate.Raise();
    }
    st.counters["walkers"] = static_cast<double>(town.walkers.size());
}
BENCHMARK(BM_WalkersFrame);

void BM_PlainMoves(benchmark::State& st) {
    auto& town = Shared();
    for (auto _ : st)
        for (std::size_t i = 0; i < town.plain.size(); ++i) {
            auto* t = town.plain[i];
            // Reads and writes the position through the transform. The objects drift on in
            // straight lines and are never put back.
            t->SetPosition(t->position() + town.plainStep[i]);
        }
}
BENCHMARK(BM_PlainMoves);

struct Points {
    WayPointsGraph graph;
    std::vector<engine::Vector2> plain;
    std::vector<engine::Vector2> queries;
    Points() {
        Randomizer::InitState(3);
        for (int i = 0; i < 1000; ++i) {
            WayPointData p;
            // Values in braces are evaluated left to right, so x is drawn before y and a given
            // seed yields the same points.
            p.position = {Randomizer::GetRandValue(-500.f, 500.f), Randomizer::GetRandValue(-300.f, 300.f), 0};
            p.index = i;
            graph.WayPoints.push_back(p);
            // Both lists receive the point in the same order, so an index means the same point in
            // either.
            plain.push_back(p.position.xy());
        }
        for (int i = 0; i < 64; ++i)
            queries.push_back({Randomizer::GetRandValue(-500.f, 500.f), Randomizer::GetRandValue(-300.f, 300.f)});
    }
};

Points& SharedPoints() {
    static Points points;
    return points;
}

void BM_FindNearestPoint(benchmark::State& st) {
    auto& pts = SharedPoints();
    std::size_t q = 0;
    for (auto _ : st) {
        // Wraps after 64 queries. The plain loop below starts at 0 and wraps alike, so both answer
        // the same questions in the same order.
        const auto* p = pts.graph.FindNearestPoint(pts.queries[q++ % pts.queries.size()]);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FindNearestPoint);

void BM_PlainNearest(benchmark::State& st) {
    auto& pts = SharedPoints();
    std::size_t q = 0;
    for (auto _ : st) {
        const engine::Vector2 at = pts.queries[q++ % pts.queries.size()];
        int best = -1;
        float bestDistance = 3.4e38f;
        for (std::size_t i = 0; i < pts.plain.size(); ++i) {
            const float dx = pts.plain[i].x - at.x, dy = pts.plain[i].y - at.y;
            // Squared distances order points as real ones do and save the square root. The strict
            // comparison below keeps the first of equally near points, and best would stay -1 for
            // an empty list.
            const float d = dx * dx + dy * dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_PlainNearest);

}  // namespace
