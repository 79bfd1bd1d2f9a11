#pragma once
// A friend's profile window ("FriendsWindow"/"ProfileWindow"), in its least form: the person's name, level
// and avatar, and a remove action that goes back to the row it was opened from (a friend's remove, or an
// invitation's decline) and closes the window.
#include <memory>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "online/friends/FriendsController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UITexture.h"

class FriendPosition;

class ProfileWindowStarter : public IWindowStarter {
public:
    using TexturePtr = std::shared_ptr<const engine::ui::Texture>;
    ProfileWindowStarter(FriendsController::FriendPtr friendData, TexturePtr avatar, FriendPosition* row);
    std::string GetGroup() const override { return "FriendsWindow"; }
    std::string GetName() const override { return "ProfileWindow"; }
    void SetupModels(ViewController* window) override;

private:
    FriendsController::FriendPtr friendData_;
    TexturePtr avatar_;
    engine::Ref<FriendPosition> row_;
};

class ProfileViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> nameLabel, levelLabel;
    engine::ui::ObjectRef<engine::ui::UITexture> avatarTexture;
    engine::ui::ObjectRef<engine::GameObject> removeButton;

    void Setup(FriendsController::FriendPtr person, ProfileWindowStarter::TexturePtr avatar, FriendPosition* row);
    void Init() override;
    // The row's remove (or decline); the window closes. Nothing when the row has gone.
    void OnRemoveClick();
    const FriendsController::FriendPtr& Person() const { return person_; }

    static void Describe(engine::Schema<ProfileViewController>& s);

private:
    FriendsController::FriendPtr person_;
    ProfileWindowStarter::TexturePtr avatar_;
    engine::Ref<FriendPosition> row_;
    bool hooked_ = false;
};
