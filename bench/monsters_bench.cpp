// The town's monsters over the shipped game in its town. Targets, pairs measured in the same run:
//  - BM_GeneratorOver1000States (reading an "NPCData" of 1,000 states and building the generator over it:
//    kinds resolved, rewards bound) within 2x of BM_ReadNPCData (reading that datum alone);
//  - BM_LoadState50 (the generator's LoadState of 50 saved monsters) within 1.5x of BM_PlainMonsterCopies50
//    (50 plain copies of the template "NPCs/Monster");
//  - BM_TownFrame30Monsters (a town frame, headless so nothing is drawn, with 30 monsters walking) within 1.5x
//    of BM_TownFrameNoMonsters (the same town frame with none).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/Codec.h"
#include "town/npc/IsometricController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"

namespace {

ShippedGame& Game() {
    static ShippedGame game{"qm-monsters-bench-"};
    return game;
}

std::string Datum(int states) {
    NPCData data;
    for (int i = 0; i < states; ++i) {
        auto s = std::make_shared<NPCData::NPCState>();
        s->NPCPath = "NPC.Enemies.Grumbler";
        s->NPCName = "Grumbler";
        s->IsRespawned = true;
        s->SetPosition({static_cast<float>(i % 40) * 5.f, static_cast<float>(i / 40) * 5.f, 0});
        s->ItemsReward.push_back(std::make_shared<InventoryModel::Item>("Items.HOTools.Magnet", 1));
        data.AddState(s);
    }
    return engine::serial::ToJson(data, false);
}

void BM_ReadNPCData(benchmark::State& st) {
    Game();
    const std::string text = Datum(1000);
    for (auto _ : st) benchmark::DoNotOptimize(engine::serial::FromJson<NPCData>(text));
}
BENCHMARK(BM_ReadNPCData);

void BM_GeneratorOver1000States(benchmark::State& st) {
    Game();
    const std::string text = Datum(1000);
    auto storage = CurrentGameState::Instance()->GenericDataStorage();
    for (auto _ : st) {
        storage->Set(NPCData::DataTypeName, engine::serial::Any(engine::serial::FromJson<NPCData>(text)));
        if (NPCGenerator::IsExists()) NPCGenerator::Instance()->Dispose();
        benchmark::DoNotOptimize(NPCGenerator::Instance());
    }
    storage->Set(NPCData::DataTypeName, engine::serial::Any(std::make_shared<NPCData>()));
}
BENCHMARK(BM_GeneratorOver1000States);

void Clear(std::vector<engine::GameObject*>& made) {
    for (auto* go : made) engine::GameObject::DestroyImmediate(go);
    made.clear();
}

void BM_LoadState50(benchmark::State& st) {
    Game();
    const std::string text = Datum(50);
    auto storage = CurrentGameState::Instance()->GenericDataStorage();
    std::vector<engine::GameObject*> made;
    for (auto _ : st) {
        st.PauseTiming();
        Clear(made);
        storage->Set(NPCData::DataTypeName, engine::serial::Any(engine::serial::FromJson<NPCData>(text)));
        st.ResumeTiming();
        NPCGenerator::Instance()->LoadState();
        st.PauseTiming();
        for (const auto& s : NPCGenerator::Instance()->npcData()->NPCList)
            if (auto* go = engine::GameObject::Find(s->NPCName + "_" + std::to_string(s->ID))) made.push_back(go);
        st.counters["made"] = static_cast<double>(made.size());
        st.ResumeTiming();
    }
    Clear(made);
}
BENCHMARK(BM_LoadState50);

void BM_PlainMonsterCopies50(benchmark::State& st) {
    Game();
    const auto tpl = engine::Resources::LoadTemplate(NPCGenerator::MonsterTemplate);
    auto* group = IsometricController::Instance() ? IsometricController::Instance()->Group() : nullptr;
    std::vector<engine::GameObject*> made;
    for (auto _ : st) {
        st.PauseTiming();
        Clear(made);
        st.ResumeTiming();
        for (int i = 0; i < 50; ++i)
            made.push_back(engine::Resources::Instantiate(*tpl, group ? group->transform() : nullptr));
    }
    Clear(made);
}
BENCHMARK(BM_PlainMonsterCopies50);

// The town with `monsters` saved monsters loaded and walking; the objects made are in `made`.
void TownWith(int monsters, std::vector<engine::GameObject*>& made) {
    Clear(made);
    auto storage = CurrentGameState::Instance()->GenericDataStorage();
    storage->Set(NPCData::DataTypeName, engine::serial::Any(engine::serial::FromJson<NPCData>(Datum(monsters))));
    NPCGenerator::Instance()->LoadState();
    for (const auto& s : NPCGenerator::Instance()->npcData()->NPCList)
        if (auto* go = engine::GameObject::Find(s->NPCName + "_" + std::to_string(s->ID))) made.push_back(go);
    Game().app->RunFrames(30, ShippedGame::kDt);  // started and walking
}

void TownFrame(benchmark::State& st, int monsters) {
    Game();
    std::vector<engine::GameObject*> made;
    TownWith(monsters, made);
    for (auto _ : st) Game().app->Step(ShippedGame::kDt);
    st.counters["monsters"] = static_cast<double>(made.size());
    if (static_cast<int>(made.size()) != monsters) st.SkipWithError("the monsters were not all made");
    Clear(made);
    CurrentGameState::Instance()->GenericDataStorage()->Set(NPCData::DataTypeName,
                                                            engine::serial::Any(std::make_shared<NPCData>()));
}

void BM_TownFrameNoMonsters(benchmark::State& st) { TownFrame(st, 0); }
BENCHMARK(BM_TownFrameNoMonsters);

void BM_TownFrame30Monsters(benchmark::State& st) { TownFrame(st, 30); }
BENCHMARK(BM_TownFrame30Monsters);

}  // namespace
