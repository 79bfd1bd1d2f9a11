#pragma once
// The first choice of a new player: six buttons, three looks (skin tones) per gender, each named by its look.
// A press gives the profile the avatar type, the look's gender item and its default hair, reports the choice,
// renders the four avatar pictures with input locked, then closes the window. A studio that ends without
// pictures (no body came) closes the window just the same.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/QMViewController.h"
#include "platform/base/Ref.h"
#include "player/PlayerInfoModel.h"

class AvatarCameraShot;

class AvatarSelectorViewController : public QMViewController {
public:
    // The looks in button order; the same three for both genders.
    static inline const std::array<std::string, 3> LookKeywords{"Light", "Tan", "Dark"};
    static inline const std::string GenderItemRoot = "Items.Clothes.Genders.";

    std::vector<engine::ui::ObjectRef<engine::GameObject>> femaleButtons, maleButtons;
    std::shared_ptr<PlayerInfoModel> Model;  // handed over by the starter

    void Init() override;
    void OnFemaleClick(engine::GameObject* button);
    void OnMaleClick(engine::GameObject* button);
    // The profile's part of a choice: type, gender item, and for a known look its default hair (one more in
    // the inventory, and worn).
    static void SelectAvatar(PlayerInfoModel& model, PlayerInfoModel::AvatarType type, const std::string& keyword);
    // The default hair of a gender's look; "" for an unknown type or look.
    static std::string DefaultHair(PlayerInfoModel::AvatarType type, const std::string& keyword);
    // A press of the look's button of that type (1 female, 2 male; other numbers are refused).
    void ChooseAvatar(int avatar, const std::string& keyword = LookKeywords[1]);
    // Whether the pictures of a choice are being made.
    bool MakingPictures() const { return static_cast<bool>(avatarMaker); }

    static void Describe(engine::Schema<AvatarSelectorViewController>& s);

private:
    void Choose(PlayerInfoModel::AvatarType type, const std::string& keyword);
    void MakeAvatars();
    void AvatarMaker_OnAvatarMade(AvatarCameraShot* maker);
    PlayerInfoModel* Profile() const;

    engine::Ref<AvatarCameraShot> avatarMaker;
    bool hooked_ = false;
    bool chosen_ = false;
};
