/*
 * Decides whether the summoning place is visible and opens the summon window on a tap. Start
 * either leaves the place as it is, enables it at once, or hides it and waits on the profile's
 * level event. Both ways of unlocking meet in Enable, which stores the flag that later starts
 * read. listening_ records whether the level connection has still to be removed.
 */
#include "town/npc/summon/MonstersSummoner.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputSink.h"
#include "town/npc/summon/MonsterSummonViewController.h"

namespace {
PlayerInfoModel* Profile() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo().get() : nullptr;
}
}  // namespace

void MonstersSummoner::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* sink = InputSinkSafe()) tap_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnUp(sender); });
}

void MonstersSummoner::Start() {
    auto* info = Profile();
    // A place unlocked earlier skips Enable, so OnSummoningEnabled is not raised again at this
    // start.
    if (info && info->SummoningEnabled) return;
    // Hiding comes before the profile test, so a missing profile and a level that is too low both
    // leave the place hidden. Enable switches it on again.
    gameObject()->SetActive(false);
    if (!info) {
        engine::Debug::LogError("The summoning place finds no player profile; it stays hidden");
        return;
    }
    if (info->Level() >= MinLevel) return Enable();
    // Held by a reference: the place may go with the map while the profile lives on.
    engine::Ref<MonstersSummoner> self(this);
    level_ = info->OnLevelChanged.Add([self] {
        if (auto* s = self.Get()) s->OnLevelChanged();
    });
    listening_ = true;
}

void MonstersSummoner::OnLevelChanged() {
    auto* info = Profile();
    // Level changes below MinLevel leave the listener in place. With MinLevel 9, reaching 8 does
    // nothing, while a jump from 8 to 10 still unlocks.
    if (!info || info->Level() < MinLevel) return;
    if (listening_) info->OnLevelChanged.Remove(level_);
    listening_ = false;
    Enable();
}

void MonstersSummoner::Enable() {
    gameObject()->SetActive(true);
    if (auto* info = Profile()) info->SummoningEnabled = true;
    engine::Debug::Log("Summoning enabled");
    OnSummoningEnabled.Raise();
}

void MonstersSummoner::OnUp(engine::GameObject*) {
    if (!MonsterSummonWindowStarter::ShowSummonWindow(nullptr, nullptr))
        engine::Debug::LogError("The summon window could not be opened");
}

void MonstersSummoner::OnDestroyed() {
    // During shutdown the profile is not touched, since the player objects may be going down as
    // well.
    if (!InstancesManager::Exited && listening_)
        if (auto* info = Profile()) info->OnLevelChanged.Remove(level_);
    listening_ = false;
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(MonstersSummoner, "MonstersSummoner");

void MonstersSummoner::Describe(engine::Schema<MonstersSummoner>& s) {
    s.Field("MinLevel", &MonstersSummoner::MinLevel);
}
