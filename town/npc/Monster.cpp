#include "town/npc/Monster.h"

#include <algorithm>

#include "core/timers/Timer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "scene/CameraZoomer.h"
#include "town/map/MapArrow.h"
#include "town/map/MapController.h"
#include "town/npc/NPCModel.h"

void Monster::OnCreate() {
    SceneBehaviourEx::OnCreate();
    MapController::Instance()->npcs.emplace_back(this);
}

void Monster::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (lifeTimer_) lifeTimer_->OnTimerFinished.Remove(lifeEnd_);
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->npcs, [this](const auto& m) { return !m || m == this; });
}

void Monster::Init(std::shared_ptr<NPCModel> kind, std::shared_ptr<NPCData::NPCState> record) {
    model = std::move(kind);
    state = std::move(record);
    if (state && !state->NPCName.empty()) npcName = state->NPCName;
}

void Monster::InitLifeTimer() {
    if (!state || !state->LifeTimerLink || !model) return;
    if (lifeTimer_) lifeTimer_->OnTimerFinished.Remove(lifeEnd_);
    lifeTimer_ = model->GetLinkedTimer(state->LifeTimerLink->TimerName());
    if (!lifeTimer_) return;
    lifeEnd_ = lifeTimer_->OnTimerFinished.Add([this](Timer*) {
        lifeTimer_ = nullptr;
        HideMonster();
    });
}

void Monster::HideMonster() {
    if (state) {
        state->MonsterState = State::ShouldBeRemoved;
        state->LifeTimerLink = nullptr;
    }
    engine::Debug::Log("Monster " + npcName + " leaves the map");
    engine::GameObject::Destroy(gameObject());
}

bool Monster::ScrollCameraToShow() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return false;
    zoomer->MoveToPoint(transform()->position(), 0.5f);
    if (auto* a = arrow.Get(this)) a->Show(true);
    return true;
}

void Monster::HideArrow() {
    if (auto* a = arrow.Get(this)) a->Hide(false);
}

QM_COMPONENT(Monster, "Monster");
