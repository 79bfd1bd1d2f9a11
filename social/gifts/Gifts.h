#pragma once
// The friends window's gifts tab, in its least form: it holds the friends list the friends tab hands it and
// the inner tab it was last asked for; its lists of gifts and asks come with the gifts features.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/friends/FriendsController.h"
#include "social/friends/IInitable.h"

class Gifts : public SceneBehaviourEx, public IInitable {
public:
    std::shared_ptr<FriendsController::FriendList> Friends;  // as the friends tab last loaded it; may be null

    void Init() override {}
    // The inner tab to show (1: the requests list).
    virtual void Init(int innerTab) { lastInnerTab_ = innerTab; }
    void DeInit() override {}
    int LastInnerTab() const { return lastInnerTab_; }

    static void Describe(engine::Schema<Gifts>&) {}

private:
    int lastInnerTab_ = 0;
};
