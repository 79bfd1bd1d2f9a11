#pragma once
// A friend of the player walking the town as a citizen. Only what the map controller needs is here: the friend's
// saved walker record (compared by identity), the sleep mark, and the wake-up that stamps the record and takes
// the figure off the map.
#include <cstdint>
#include <memory>
#include <string>

#include "town/friends/FriendRecord.h"
#include "town/npc/NPC.h"

// The saved record of one friend's walker.
struct FriendDataForCitizen {
    std::string FriendID;
    std::int64_t LastHello = 0;            // UTC milliseconds; 0 = never
    std::int64_t LastWakeup = 0;           // UTC milliseconds; 0 = never
    std::shared_ptr<FriendRecord> Friend;  // as last known; null until the generator adds the friend
    static void Describe(engine::Schema<FriendDataForCitizen>& s);
};

class FriendCitizen : public Citizen {
public:
    std::shared_ptr<FriendDataForCitizen> friendData;
    bool WithZZZ = false;  // the friend was not seen for at least the settings' sleep hours

    // Stamps the wake-up time and leaves the map (out of the map controller's list at once). The push to the
    // friend goes through the backend, which is not reached from here; `withNotification` is kept for it.
    void OnWakeup(bool withNotification);

    static void Describe(engine::Schema<FriendCitizen>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void LeaveControllerList();
};
