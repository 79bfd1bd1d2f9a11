/*
 * Keeps a friend's walker in the map controller's friendCitizens list from its creation until it
 * wakes or is destroyed. Waking stamps the saved record, leaves the list and then removes the
 * figure.
 */
#include "town/npc/FriendCitizen.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "town/map/MapController.h"

void FriendCitizen::OnCreate() {
    Citizen::OnCreate();
    if (MapController::IsExist()) MapController::Instance()->friendCitizens.emplace_back(this);
}

void FriendCitizen::OnDestroyed() {
    Citizen::OnDestroyed();
    LeaveControllerList();
}

// Also sweeps out entries whose object is gone. Erasing an absent entry changes nothing, so the
// call on waking and the later one on destruction do not clash.
void FriendCitizen::LeaveControllerList() {
    if (!MapController::IsExist()) return;
    std::erase_if(MapController::Instance()->friendCitizens, [this](const auto& c) { return !c || c == this; });
}

void FriendCitizen::OnWakeup(bool withNotification) {
    if (friendData) friendData->LastWakeup = engine::DateTime::UtcNowMs();
    engine::Debug::Log("FriendCitizen " + gameObject()->name() + " wakes up" +
                       (withNotification ? "" : " (no confirmation)"));
    WithZZZ = false;
    LeaveControllerList();
    // Hidden right away, because the destruction itself is deferred to the frame's end.
    gameObject()->SetActive(false);
    engine::GameObject::Destroy(gameObject());
}

QM_COMPONENT(FriendCitizen, "FriendCitizen");

QM_SERIALIZABLE(FriendDataForCitizen, "FriendsController+FriendDataForCitizen, Quillmere");

void FriendDataForCitizen::Describe(engine::Schema<FriendDataForCitizen>& s) {
    s.Field("FriendID", &FriendDataForCitizen::FriendID)
        .Field("LastHello", &FriendDataForCitizen::LastHello)
        .Field("LastWakeup", &FriendDataForCitizen::LastWakeup)
        .Field("Friend", &FriendDataForCitizen::Friend);
}

void FriendCitizen::Describe(engine::Schema<FriendCitizen>& s) { s.Base<Citizen>(); }
