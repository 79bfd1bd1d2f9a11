/*
 * Owns the running timers, advances them on each update event and stores camera views in the game
 * state's generic data. The single instance subscribes on construction and is unsubscribed by
 * Dispose. Timers sit in a saved list, shared with the game state, or in a run-time list, chosen
 * by dontSave; both go through the same update pass, which collects finished timers and stops them
 * afterwards. The camera functions are static and need no instance.
 */
#include "core/timers/BaseGameController.h"

#include <algorithm>

#include "core/cameras/CameraState.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/TimerModel.h"
#include "platform/base/Log.h"

namespace {
// Saved timers come back within their range at every load, those of the older list node too.
[[maybe_unused]] const bool savedTimersInRange = [] {
    // The check covers both places a saved list may be in. One reading of the clock serves all
    // timers, and the messages ClampToRange collects are returned to the caller.
    PlayersManager::AddRangeCheck([](CurrentGameState& state) {
        std::vector<std::string> said;
        const std::int64_t now = Timer::RealCurSystemTime();
        const auto clamp = [&](const std::shared_ptr<BaseGameController::TimerList>& list) {
            if (!list) return;
            for (const auto& t : *list)
                if (t) t->ClampToRange(now, said);
        };
        if (const auto storage = state.GenericDataStorage())
            clamp(storage->GetData<BaseGameController::TimerList>(TimerModel::ModelName));
        if (const auto old = std::dynamic_pointer_cast<TimerModel>(state.GetModel(TimerModel::ModelName)))
            clamp(old->Timers());
        return said;
    });
    return true;
}();
}  // namespace

BaseGameController* BaseGameController::Instance() {
    if (!instance_) Create();
    return instance_.get();
}

BaseGameController* BaseGameController::Create() {
    Dispose();
    instance_.reset(new BaseGameController());
    // The pass runs after instance_ is set and not in the constructor, so a timer handler that
    // calls Instance() reaches this object instead of creating another.
    instance_->OnUpdate();
    return instance_.get();
}

void BaseGameController::Dispose() {
    if (!instance_) return;
    instance_->InternalDispose();
    instance_.reset();
}

BaseGameController::BaseGameController() {
    InstancesManager::OnUpdate.Add(this, &BaseGameController::OnUpdate);
    // The saved list is the generic datum "TimersList" of the game state in use, the very same list object.
    timers_ = CurrentGameState::SavedTimersList();
    // timers_ is therefore never null, which the other methods rely on when they dereference it.
    if (!timers_) timers_ = std::make_shared<TimerList>();
}

// Dispose() takes the controller off the update event. The instance still held at exit is destroyed among the
// other statics, perhaps after the event itself: it must not touch it.
BaseGameController::~BaseGameController() = default;

void BaseGameController::InternalDispose() {
    InstancesManager::OnUpdate.Remove(this, &BaseGameController::OnUpdate);
    for (auto& t : *timers_) t->Dispose();
    for (auto& t : runtimeOnlyTimers_) t->Dispose();
    // This empties the list object itself, so whoever shares it through TimersShared() sees it
    // empty too.
    timers_->clear();
    runtimeOnlyTimers_.clear();
}

bool BaseGameController::AddTimer(const std::shared_ptr<Timer>& tmr) {
    if (!tmr) return false;
    TimerList& list = tmr->dontSave ? runtimeOnlyTimers_ : *timers_;
    // Names are unique per list only. If both lists hold the same name, GetTimer and RemoveTimer
    // pick the saved timer.
    for (auto& t : list)
        if (t->name == tmr->name) {
            engine::Debug::Log("Timer " + tmr->name + " already exists");
            return false;
        }
    // A timer that is already finished on its first Advance is not listed, and the caller gets
    // false as for a duplicate.
    if (tmr->Advance()) return false;
    list.push_back(tmr);
    return true;
}

std::shared_ptr<Timer> BaseGameController::GetTimer(const std::string& name) const {
    for (auto& t : *timers_)
        if (t->name == name) return t;
    for (auto& t : runtimeOnlyTimers_)
        if (t->name == name) return t;
    return nullptr;
}

void BaseGameController::RemoveTimer(const std::string& name) {
    auto t = GetTimer(name);
    if (!t) return;
    TimerList& list = t->dontSave ? runtimeOnlyTimers_ : *timers_;
    // The search is by pointer, so exactly the timer GetTimer returned is erased.
    auto it = std::find(list.begin(), list.end(), t);
    if (it != list.end()) list.erase(it);
}

void BaseGameController::OnUpdate() {
    // Must precede both passes, so that the two lists advance from the same clock sample.
    Timer::OnTimersUpdate();
    UpdateTimersList(*timers_);
    UpdateTimersList(runtimeOnlyTimers_);
}

void BaseGameController::UpdateTimersList(TimerList& list) {
    // An index with a fresh size check is used because a handler may add or remove timers during
    // Advance, which would invalidate iterators.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto t = list[i];  // keep it alive: a tick handler may stop and remove it
        if (t->Advance()) finished_.push_back(t);
    }
    // Stopping waits until the walk is over, so that it cannot change the list under the loop. The
    // finished timers move to a local first: if Stop leads to another pass, that pass fills an
    // empty finished_ and does not disturb this loop.
    auto done = std::move(finished_);
    finished_.clear();
    for (auto& t : done) t->Stop(true);
}

// ---- camera state

namespace {
std::shared_ptr<GenericDataStorageModel> GenericStorage() {
    auto state = CurrentGameState::Instance();
    return state ? state->GenericDataStorage() : nullptr;
}
}  // namespace

void BaseGameController::SaveCameraState(const ICameraStateOwner* zoomer) {
    auto storage = GenericStorage();
    if (!zoomer || !storage) return;
    const std::string key = CameraState::KeyPrefix + zoomer->StateID();
    const engine::serial::Any current = storage->GetData(key);
    // Gives null both for an empty entry and for one of another type; only the second is logged. A
    // state already stored is updated in place and needs no new Set.
    auto state = current.As<CameraState>();
    if (!state) {
        // Adding beside a foreign datum would do nothing, and the view would never be saved again.
        if (current) engine::Debug::LogError("SaveCameraState: " + key + " held another type; replaced");
        state = std::make_shared<CameraState>();
        storage->Set(key, engine::serial::Any(state));
    }
    state->SaveState(*zoomer);
}

bool BaseGameController::RestoreCameraState(ICameraStateOwner* zoomer) {
    auto storage = GenericStorage();
    if (!zoomer || !storage) return false;
    const std::string key = CameraState::KeyPrefix + zoomer->StateID();
    auto state = storage->GetData<CameraState>(key);
    if (!state) return false;
    // Checked before anything is applied, so a damaged state cannot leave the view half changed.
    if (!state->IsUsable()) {
        engine::Debug::LogError("RestoreCameraState: " + key + " is damaged (position (" +
                                std::to_string(state->position.x) + ", " + std::to_string(state->position.y) +
                                "), zoom " + std::to_string(state->currentZoom) + "); the view stays as fitted");
        return false;
    }
    state->RestoreState(*zoomer);
    return true;
}
