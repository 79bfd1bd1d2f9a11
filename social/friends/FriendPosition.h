#pragma once
// The rows that show one person in the friends features: a friend (remove), an invitation waiting for the
// player's answer (accept, decline) and a person to invite. Every row is filled by Init from its template
// and follows its widget's visibility for the late level fetch of the friends tab.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/friends/FriendsController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UITexture.h"
#include "platform/ui/widgets/UIWidget.h"

class FriendsList;
class InviteFriends;

class FriendPosition : public SceneBehaviourEx {
public:
    using FriendPtr = FriendsController::FriendPtr;

    engine::ui::ObjectRef<engine::ui::UIWidget> mainWidget;
    engine::ui::ObjectRef<engine::ui::UILabel> nameLabel;  // may be none
    engine::ui::ObjectRef<engine::ui::UILabel> lvlLabel;   // may be none; its parent hides while the level is 0
    engine::ui::ObjectRef<engine::ui::UITexture> avaTexture;
    engine::ui::ObjectRef<engine::GameObject> refuseButton, refusedLabel;
    engine::ui::ObjectRef<FriendsList> friendsList;

    virtual void Init(const FriendPtr& person);
    // Writes the person's level into the row (the record's own Level too).
    void UpdateLevel(const FriendsController::Friend& person);
    virtual void OnRemoveClick();
    // Opens the person's profile window over the row's window.
    void OnProfileClick();

    const FriendPtr& FriendData() const { return friendData; }
    // The row's widget is shown inside its panel's clip now.
    bool IsVisible() const;
    bool LevelWasSet() const { return levelWasSet; }
    FriendsList* List() const;
    void SetList(FriendsList* list);

    static void Describe(engine::Schema<FriendPosition>& s);

protected:
    void Awake() override;
    // Adds a click handler to a button object of the row, once.
    void Bind(engine::GameObject* button, void (FriendPosition::*handler)());
    static void SetShown(engine::GameObject* go, bool shown) {
        if (go) go->SetActive(shown);
    }

    FriendPtr friendData;
    bool levelWasSet = false;
};

class WaitingFriendPosition : public FriendPosition {
public:
    engine::ui::ObjectRef<engine::GameObject> acceptButton, acceptedLabel, waitingLabel;

    void Init(const FriendPtr& person) override;
    void OnAcceptClick();
    // Asks first; yes declines (or withdraws the player's own invitation).
    void OnDeclineInviteClick();
    // The decline after the player said yes.
    void ConfirmDecline();
    // The backend refused an accept: the accept button comes back.
    void AcceptRefused();
    void OnRemoveClick() override { OnDeclineInviteClick(); }

    static void Describe(engine::Schema<WaitingFriendPosition>& s);

protected:
    void Awake() override;
};

class InviteFriendPosition : public FriendPosition {
public:
    engine::ui::ObjectRef<engine::GameObject> inviteButton, inviteSent;
    engine::ui::ObjectRef<InviteFriends> inviteFriends;

    void Init(const FriendPtr& person) override;
    void OnInviteClick();

    static void Describe(engine::Schema<InviteFriendPosition>& s);

protected:
    void Awake() override;
};
