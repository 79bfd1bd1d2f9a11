/*
 * Finds tags by exact, case-sensitive comparison, on which the record's invited, requested, friend
 * and removable checks rest, and describes the record's five fields for serialization.
 */
#include "town/friends/FriendRecord.h"

#include <algorithm>

bool FriendRecord::HasTag(const std::string& tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

QM_SERIALIZABLE(FriendRecord, "FriendsController+Friend, Quillmere");

void FriendRecord::Describe(engine::Schema<FriendRecord>& s) {
    s.Field("ID", &FriendRecord::ID)
        .Field("FBID", &FriendRecord::FBID)
        .Field("DisplayName", &FriendRecord::DisplayName)
        .Field("Level", &FriendRecord::Level)
        .Field("Tags", &FriendRecord::Tags);
}
