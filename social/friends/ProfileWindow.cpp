/*
 * Passes a friend from a list row to the profile window and a remove click back to that row. Setup
 * only stores the person, avatar and row, and Init draws from them, so Setup has to run first.
 */
#include "social/friends/ProfileWindow.h"

#include "platform/ui/input/UIEventListener.h"
#include "social/friends/FriendPosition.h"

ProfileWindowStarter::ProfileWindowStarter(FriendsController::FriendPtr friendData, TexturePtr avatar,
                                           FriendPosition* row)
    : friendData_(std::move(friendData)), avatar_(std::move(avatar)), row_(row) {}

void ProfileWindowStarter::SetupModels(ViewController* window) {
    // A window of another type is ignored. The row may have gone since the starter was made, and
    // is then passed as null.
    if (auto* profile = dynamic_cast<ProfileViewController*>(window)) profile->Setup(friendData_, avatar_, row_.Get());
}

void ProfileViewController::Setup(FriendsController::FriendPtr person, ProfileWindowStarter::TexturePtr avatar,
                                  FriendPosition* row) {
    person_ = std::move(person);
    avatar_ = std::move(avatar);
    row_ = engine::Ref<FriendPosition>(row);
}

void ProfileViewController::Init() {
    QMViewController::Init();
    if (auto* name = nameLabel.Get(this)) {
        // The name is the other player's own text, so it is shown without reading markup.
        name->SetSupportEncoding(false);
        name->SetText(person_ ? person_->NameToShow() : std::string());
    }
    if (auto* level = levelLabel.Get(this)) level->SetText(person_ ? std::to_string(person_->Level) : std::string());
    if (auto* texture = avatarTexture.Get(this); texture && avatar_) texture->SetMainTexture(avatar_);
    // Without a living row a remove would have no target, so the button is hidden.
    if (auto* remove = removeButton.Get(this)) remove->SetActive(static_cast<bool>(row_));
    // A repeated Init refills the fields but must not add a second listener, or one click would
    // remove twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<ProfileViewController> self(this);
    if (auto* remove = removeButton.Get(this))
        engine::ui::UIEventListener::Get(remove)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnRemoveClick();
        });
}

void ProfileViewController::OnRemoveClick() {
    engine::Ref<ProfileViewController> self(this);
    if (auto* row = row_.Get()) row->OnRemoveClick();
    // The row's handler may destroy this window, so it is resolved again before closing.
    if (auto* w = self.Get()) w->Close();
}

QM_COMPONENT(ProfileViewController, "ProfileViewController");

void ProfileViewController::Describe(engine::Schema<ProfileViewController>& s) {
    s.Base<QMViewController>()
        .Field("nameLabel", &ProfileViewController::nameLabel)
        .Field("levelLabel", &ProfileViewController::levelLabel)
        .Field("avatarTexture", &ProfileViewController::avatarTexture)
        .Field("removeButton", &ProfileViewController::removeButton);
}
