#include "town/map/MapMiracle.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/drops/DropController.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "town/map/MapController.h"
#include "town/miracles/MiracleProduction.h"

void MapMiracle::OnCreate() {
    SceneBehaviourEx::OnCreate();
    MapController::Instance()->mapMiracles.emplace_back(this);
    if (auto* sink = gameObject()->GetComponent<InputSink>())
        tap_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnClick(sender); });
}

void MapMiracle::Start() {
    SceneBehaviourEx::Start();
    BindProduction();
}

void MapMiracle::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (auto timer = timer_.lock()) timer->OnTimerFinished.Remove(finished_);
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->mapMiracles, [this](const auto& m) { return !m || m == this; });
}

std::shared_ptr<MiracleOfTheWorldModel> MapMiracle::Model() const {
    if (!MapController::IsExists()) return nullptr;
    for (const auto& m : MapController::Instance()->Miracles())
        if (m && m->Name() == miracleName) return m;
    return nullptr;
}

bool MapMiracle::ScrollCameraToShow() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return false;
    zoomer->MoveToPoint(transform()->position(), 0.5f);
    return true;
}

void MapMiracle::Listen(const std::shared_ptr<Timer>& timer) {
    if (auto old = timer_.lock()) old->OnTimerFinished.Remove(finished_);
    timer_ = timer;
    if (!timer) return;
    finished_ = timer->OnTimerFinished.Add([this](Timer*) {
        if (auto model = Model()) MiracleProduction::FinishProduction(*model);
        timer_.reset();
    });
}

void MapMiracle::BindProduction() {
    const auto model = Model();
    if (!model || !model->WasBuild()) return;
    auto timer = MiracleProduction::RunningTimer(*model);
    // A built miracle with no run and no reward lost its run between the build and its start (or while the
    // map was away): a new run starts, so no reward is ever given twice.
    if (!timer && !model->Data()->RewardReady) timer = MiracleProduction::StartProduction(*model);
    Listen(timer);
}

bool MapMiracle::Build() {
    const auto model = Model();
    const auto& inventory = PlayerController::Instance()->Inventory();
    if (!model || !inventory || !MiracleProduction::Build(*model, *inventory)) return false;
    engine::Debug::Log("Miracle built: " + model->Name());
    BindProduction();
    return true;
}

bool MapMiracle::CollectReward() {
    const auto model = Model();
    const auto reward = model ? MiracleProduction::TakeReward(*model) : nullptr;
    if (!reward) return false;
    if (!reward->ItemName.empty())
        DropController::Instance()->AddAndShowDrop(reward->ItemName, reward->Count, transform()->position(),
                                                   ResourceAnalytics::ItemType::MiracleReward, "RewardCollected");
    engine::Debug::Log("Miracle reward collected: " + model->Name());
    BindProduction();
    return true;
}

void MapMiracle::OnClick(engine::GameObject*) {
    const auto model = Model();
    if (!model) return;
    if (model->WasBuild() && model->Data()->RewardReady && CollectReward()) return;
    if (!openWindow || !openWindow(*this)) engine::Debug::Log("Miracle tapped: " + model->Name());
}

QM_COMPONENT(MapMiracle, "MapMiracle");
