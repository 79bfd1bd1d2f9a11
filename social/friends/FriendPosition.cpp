/*
 * Fills a row from a person's record and turns clicks on its buttons into calls on the tab that
 * owns it. Awake hooks the buttons, the tab then sets itself with SetList and calls Init, and the
 * click handlers pass the row back to FriendsList or InviteFriends, which talk to the backend. The
 * derived rows call the base Awake and Init first and then add their own buttons and labels. A
 * call into the tab may destroy the row, so handlers that go on afterwards check a Ref to
 * themselves.
 */
#include "social/friends/FriendPosition.h"

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/ui/input/UIEventListener.h"
#include "social/friends/FriendsList.h"
#include "social/friends/InviteFriends.h"
#include "social/friends/ProfileWindow.h"
#include "town/avatar/AvatarsController.h"

// ---- every row

void FriendPosition::Awake() {
    SceneBehaviourEx::Awake();
    // OnRemoveClick is virtual and the call through the member pointer keeps that: on a waiting
    // row the same button ends in OnDeclineInviteClick, which asks first.
    Bind(refuseButton.Get(this), &FriendPosition::OnRemoveClick);
}

void FriendPosition::Bind(engine::GameObject* button, void (FriendPosition::*handler)()) {
    if (!button) return;
    // The listener holds a Ref instead of a raw pointer, so a click that arrives after the row is
    // destroyed does nothing.
    engine::Ref<FriendPosition> self(this);
    engine::ui::UIEventListener::Get(button)->onClick.Add([self, handler](engine::GameObject*) {
        if (auto* row = self.Get()) (row->*handler)();
    });
}

void FriendPosition::Init(const FriendPtr& person) {
    friendData = person;
    gameObject()->SetActive(true);
    if (auto* name = nameLabel.Get(this)) {
        // Display names are players' own text: shown as typed, never as markup.
        name->SetSupportEncoding(false);
        name->SetText(person ? person->NameToShow() : std::string());
    }
    if (person) UpdateLevel(*person);
    // UpdateLevel has just set this flag, but the level in the record may be old. Clearing it lets
    // FriendsList::UpdateLevels still ask for this row once it is visible.
    levelWasSet = false;
    auto* texture = avaTexture.Get(this);
    if (!texture || !person) return;
    // The avatar can arrive after the row is gone, so the callback reaches the texture through a
    // Ref. A picture that is there at once is returned and set below.
    engine::Ref<engine::ui::UITexture> target(texture);
    bool found = false;
    const auto& now = AvatarsController::Instance()->GetAvatar(
        person->ID, person->FBID, texture,
        [target](AvatarsController::TexturePtr t) {
            if (auto* tex = target.Get()) tex->SetMainTexture(std::move(t));
        },
        found);
    if (now) texture->SetMainTexture(now);
}

void FriendPosition::UpdateLevel(const FriendsController::Friend& person) {
    // Levels may come in another record for the same person, so the value is copied into the row's
    // own one. When both are the same object there is nothing to copy.
    if (friendData && friendData.get() != &person) friendData->Level = person.Level;
    levelWasSet = true;
    auto* label = lvlLabel.Get(this);
    if (!label) return;
    // The label's parent is switched, so whatever decorates the number goes with it; a label
    // without a parent switches itself. Level 7 shows the holder with "7", level 0 hides it and
    // leaves the old text unseen.
    auto* holder = label->transform()->parent() ? label->transform()->parent()->gameObject() : label->gameObject();
    holder->SetActive(person.Level != 0);
    if (person.Level != 0) label->SetText(std::to_string(person.Level));
}

FriendsList* FriendPosition::List() const { return friendsList.Get(this); }

void FriendPosition::SetList(FriendsList* list) { friendsList.Set(list); }

bool FriendPosition::IsVisible() const {
    const auto* widget = mainWidget.Get(this);
    return widget && widget->isVisible();
}

void FriendPosition::OnRemoveClick() {
    if (auto* list = List()) list->OnRemoveFriendClick(this);
}

void FriendPosition::OnProfileClick() {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm || !friendData) return;
    const auto* texture = avaTexture.Get(this);
    // The profile gets the picture the row shows now, or none if the row has no texture.
    auto starter = std::make_shared<ProfileWindowStarter>(friendData, texture ? texture->mainTexture() : nullptr, this);
    auto ref = wm->CreateWindow(starter);
    if (auto* view = ref ? ref->View() : nullptr)
        view->Show();
    else
        engine::Debug::LogError("The profile window could not be opened");
}

QM_COMPONENT(FriendPosition, "FriendPosition");

void FriendPosition::Describe(engine::Schema<FriendPosition>& s) {
    s.Field("mainWidget", &FriendPosition::mainWidget)
        .Field("nameLabel", &FriendPosition::nameLabel)
        .Field("lvlLabel", &FriendPosition::lvlLabel)
        .Field("avaTexture", &FriendPosition::avaTexture)
        .Field("refuseButton", &FriendPosition::refuseButton)
        .Field("refusedLabel", &FriendPosition::refusedLabel)
        .Field("friendsList", &FriendPosition::friendsList);
}

// ---- an invitation waiting for the player

void WaitingFriendPosition::Awake() {
    FriendPosition::Awake();
    // The inner cast names the handler's own type, the outer one turns it into a pointer to a base
    // member, which Bind takes. That is valid only because Bind calls it on this same object,
    // which really is a WaitingFriendPosition.
    Bind(acceptButton.Get(this), static_cast<void (FriendPosition::*)()>(static_cast<void (WaitingFriendPosition::*)()>(
                                     &WaitingFriendPosition::OnAcceptClick)));
}

void WaitingFriendPosition::Init(const FriendPtr& person) {
    FriendPosition::Init(person);
    SetShown(acceptedLabel.Get(this), false);
    // An invitation the player sent can only be waited for, so it shows the waiting label; one the
    // player received shows the accept button.
    const bool mine = person && person->IsInvited();
    SetShown(waitingLabel.Get(this), mine);
    SetShown(acceptButton.Get(this), !mine);
}

void WaitingFriendPosition::OnAcceptClick() {
    // The row shows the accepted state without waiting for the backend. If the backend refuses,
    // FriendsList calls AcceptRefused to bring the buttons back.
    if (auto* list = List()) list->OnAcceptWaitingFriendClick(this);
    SetShown(acceptButton.Get(this), false);
    SetShown(acceptedLabel.Get(this), true);
    SetShown(refuseButton.Get(this), false);
    SetShown(waitingLabel.Get(this), false);
}

void WaitingFriendPosition::AcceptRefused() {
    SetShown(acceptButton.Get(this), true);
    SetShown(acceptedLabel.Get(this), false);
    SetShown(refuseButton.Get(this), true);
}

void WaitingFriendPosition::OnDeclineInviteClick() {
    // The box may stay open longer than the row lives: yes then declines nothing but still closes
    // the box.
    engine::Ref<WaitingFriendPosition> self(this);
    auto* window = gameObject()->GetComponentInParent<ViewController>();
    auto info = std::make_shared<MessageBox::Info>(
        "ID_Text_FriendsWindow_AreYouSure",
        [self](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* row = self.Get()) row->ConfirmDecline();
            if (auto* box = bag.MessageBox.Get()) box->Close();
        },
        "ID_Text_Yes",
        [](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
        },
        "ID_Text_No", false, true);
    MessageBox::ShowMessageBox(window, info);
}

void WaitingFriendPosition::ConfirmDecline() {
    engine::Ref<WaitingFriendPosition> self(this);
    if (auto* list = List()) list->OnDeclineInviteFriendClick(this);
    // If the backend answers inside the call above, RemoveRow has already destroyed this row, and
    // touching its fields would be an access to a dead object.
    if (!self) return;
    SetShown(refuseButton.Get(this), false);
    SetShown(refusedLabel.Get(this), true);
    SetShown(acceptButton.Get(this), false);
    SetShown(waitingLabel.Get(this), false);
}

QM_COMPONENT(WaitingFriendPosition, "WaitingFriendPosition");

void WaitingFriendPosition::Describe(engine::Schema<WaitingFriendPosition>& s) {
    s.Base<FriendPosition>()
        .Field("acceptButton", &WaitingFriendPosition::acceptButton)
        .Field("acceptedLabel", &WaitingFriendPosition::acceptedLabel)
        .Field("waitingLabel", &WaitingFriendPosition::waitingLabel);
}

// ---- a person to invite

void InviteFriendPosition::Awake() {
    FriendPosition::Awake();
    // The same two casts as in WaitingFriendPosition::Awake, for the same reason.
    Bind(inviteButton.Get(this), static_cast<void (FriendPosition::*)()>(static_cast<void (InviteFriendPosition::*)()>(
                                     &InviteFriendPosition::OnInviteClick)));
}

void InviteFriendPosition::Init(const FriendPtr& person) {
    FriendPosition::Init(person);
    SetShown(inviteSent.Get(this), false);
    SetShown(inviteButton.Get(this), true);
}

void InviteFriendPosition::OnInviteClick() {
    engine::Ref<InviteFriendPosition> self(this);
    if (auto* tab = inviteFriends.Get(this)) tab->OnInviteFriendClick(this);
    // The tab's handler may have destroyed the row, so the switch to the sent mark happens only
    // while it is alive.
    if (!self) return;
    SetShown(inviteSent.Get(this), true);
    SetShown(inviteButton.Get(this), false);
}

QM_COMPONENT(InviteFriendPosition, "InviteFriendPosition");

void InviteFriendPosition::Describe(engine::Schema<InviteFriendPosition>& s) {
    s.Base<FriendPosition>()
        .Field("inviteButton", &InviteFriendPosition::inviteButton)
        .Field("inviteSent", &InviteFriendPosition::inviteSent)
        .Field("inviteFriends", &InviteFriendPosition::inviteFriends);
}
