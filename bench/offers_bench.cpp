// Starting the chain of smart offers (SmartOffersController::Init) over a container of 1,000 offers: the first
// one's life ran out while the game was closed, and its way leads through 999 offers that have reached their
// show limit to the last one, which takes the delay. Beside it, in the same run, a plain walk of the same ways
// through a map of the offers by name. Target: BM_InitThroughExhaustedOffers at most 2x BM_PlainWalkOfTheWays.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "core/state/QuillmereCGS.h"
#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "store/offers/SmartOffersController.h"

namespace {

constexpr int kOffers = 1000;

std::string OfferName(int i) { return "Offer" + std::to_string(i); }

struct OfferWorld {
    std::shared_ptr<QuillmereCGS> state = std::make_shared<QuillmereCGS>();
    std::shared_ptr<SmartOffersModel> container;
    OfferWorld() {
        engine::Debug::SetConsoleEcho(false, false);
        state->Init(false);
        auto made = std::make_shared<SmartOffersModel>();
        made->SetName("ChinaSmartOffersContainer");
        made->StartLevel = 0;
        for (int i = 0; i < kOffers; ++i) {
            auto o = std::make_shared<SmartOffersModel::SmartOffer>();
            o->Name = OfferName(i);
            o->LifeTime = 24;
            o->MaxShowCount = i == 0 || i == kOffers - 1 ? 0 : 1;
            o->NegativeWay = i + 1 < kOffers ? OfferName(i + 1) : "";
            o->NegativeWayDelay = 48;
            o->PositiveWay = o->NegativeWay;
            made->SmartOffers.push_back(o);
        }
        made->AdoptOffers();
        state->StaticDataRoot()->Find("Shop")->SetNode(made);
        container = state->GetModel<SmartOffersModel>(SmartOffersModel::Path);
        for (int i = 1; i + 1 < kOffers; ++i) container->SmartOffers[static_cast<std::size_t>(i)]->SetCounter(1);
        PlayerController::Instance();
        BaseGameController::Instance();
    }
    // The first offer current, its life gone while the game was closed; no controller yet.
    void Reset() {
        LogicControllersList::DisposeAll();
        PlayerController::Instance();
        const auto first = container->SmartOffers.front();
        if (auto delay = container->GetLinkedTimer(first->DelayTimerName())) delay->Stop(false);
        container->AddDynamicModel(TimerLinkData::DataTypeName + first->LifeTimeTimerName(),
                                   engine::serial::Any(std::make_shared<TimerLinkData>(first->LifeTimeTimerName())));
        auto data = container->Data();
        data->CurrentOffer = first->Name;
        data->NextOffer.clear();
        data->StartTimes.insert_or_assign(first->Name, Timer::CurSystemTime() - 30LL * 3600 * 1000);
    }
};

OfferWorld& TheOfferWorld() {
    static OfferWorld world;
    return world;
}

void BM_InitThroughExhaustedOffers(benchmark::State& s) {
    auto& world = TheOfferWorld();
    for (auto _ : s) {
        s.PauseTiming();
        world.Reset();
        s.ResumeTiming();
        SmartOffersController::Instance()->Init();
        benchmark::DoNotOptimize(SmartOffersController::Instance()->CurrentOffer().get());
    }
    if (world.container->Data()->NextOffer != OfferName(kOffers - 1))
        s.SkipWithError("the walk did not reach the last offer");
}
BENCHMARK(BM_InitThroughExhaustedOffers)->Unit(benchmark::kMicrosecond);

// The skip walk alone, without the start's timers, log lines and analytics.
void BM_SkipWalkAlone(benchmark::State& s) {
    auto& world = TheOfferWorld();
    const auto& first = world.container->SmartOffers.front();
    for (auto _ : s) benchmark::DoNotOptimize(world.container->FollowWay(first->NegativeWay).get());
}
BENCHMARK(BM_SkipWalkAlone)->Unit(benchmark::kMicrosecond);

void BM_PlainWalkOfTheWays(benchmark::State& s) {
    auto& world = TheOfferWorld();
    std::unordered_map<std::string, const SmartOffersModel::SmartOffer*> byName;
    for (const auto& o : world.container->SmartOffers) byName.emplace(o->Name, o.get());
    for (auto _ : s) {
        const SmartOffersModel::SmartOffer* at = byName.at(world.container->SmartOffers.front()->NegativeWay);
        while (at && !at->NegativeWay.empty()) {
            const auto it = byName.find(at->NegativeWay);
            at = it == byName.end() ? nullptr : it->second;
        }
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_PlainWalkOfTheWays)->Unit(benchmark::kMicrosecond);

}  // namespace
