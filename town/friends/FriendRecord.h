#pragma once
// One person of the player's backend friend list, as the friends features pass it around. Records are shared:
// the lists handed out are new, the records in them the same objects everywhere, matched by `ID`.
#include <string>
#include <vector>

#include "platform/serial/Serial.h"

struct FriendRecord {
    std::string ID;                 // backend player id; "" for the tutorial friend or a social-network-only friend
    std::string FBID;               // social-network id or ""
    std::string DisplayName;        // "" when unknown
    int Level = 0;                  // player level; 0 = not known yet
    std::vector<std::string> Tags;  // "Invite": the player invited them; "Request": they invited the player;
                                    // "Removable": the friendship may be ended

    const std::string& NameToShow() const { return DisplayName.empty() ? ID : DisplayName; }
    bool HasTag(const std::string& tag) const;
    bool IsInvited() const { return HasTag("Invite"); }
    bool IsRequested() const { return HasTag("Request"); }
    bool IsFriend() const { return !IsInvited() && !IsRequested(); }
    bool CanBeRemoved() const { return HasTag("Removable"); }
    std::string ToString() const { return NameToShow(); }

    static void Describe(engine::Schema<FriendRecord>& s);
};
