/*
 * Turns the press of a look button into the new player's avatar and then closes the window. Init
 * connects the buttons, and each press ends in Choose, which dresses the profile, reports the
 * choice and starts an AvatarCameraShot studio. The window then waits for the studio's
 * OnAvatarMade, whose handler destroys the studio, closes the window and refreshes the main
 * interface. The flag chosen_ lets one choice through per window.
 */
#include "town/avatar/AvatarSelectorViewController.h"

#include <algorithm>

#include "core/state/CurrentGameState.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/services/Analytics.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/ClothingItemModel.h"
#include "player/PlayerController.h"
#include "player/StartUpWindows.h"
#include "scene/InputHelper.h"
#include "town/avatar/AvatarCameraShot.h"

namespace {
// These words become parts of item ids, such as "Items.Clothes.Genders.Female_Tan", and of the
// analytics events, so changing them changes both.
const char* SelectorGenderName(PlayerInfoModel::AvatarType type) {
    return type == PlayerInfoModel::AvatarType::Female ? "Female"
           : type == PlayerInfoModel::AvatarType::Male ? "Male"
                                                       : "None";
}
}  // namespace

void AvatarSelectorViewController::Init() {
    QMViewController::Init();
    if (hooked_) return;
    // Without the flag a second Init would give every button its handler again.
    hooked_ = true;
    // The handlers are kept by the buttons, so they hold a Ref and do nothing once the window is
    // gone.
    engine::Ref<AvatarSelectorViewController> self(this);
    auto hook = [&](const std::vector<engine::ui::ObjectRef<engine::GameObject>>& buttons, bool female) {
        for (const auto& b : buttons)
            if (auto* button = b.Get(this))
                engine::ui::UIEventListener::Get(button)->onClick.Add([self, female](engine::GameObject* pressed) {
                    auto* w = self.Get();
                    if (!w) return;
                    female ? w->OnFemaleClick(pressed) : w->OnMaleClick(pressed);
                });
    };
    hook(femaleButtons, true);
    hook(maleButtons, false);
}

PlayerInfoModel* AvatarSelectorViewController::Profile() const {
    // The model handed over comes first, and the current player's profile is the fallback. The
    // pointer is borrowed, not owned.
    if (Model) return Model.get();
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo().get() : nullptr;
}

void AvatarSelectorViewController::OnFemaleClick(engine::GameObject* button) {
    // The button's object name is the look keyword, so a button has to be named after an entry of
    // LookKeywords to bring a default hair.
    if (button) Choose(PlayerInfoModel::AvatarType::Female, button->name());
}

void AvatarSelectorViewController::OnMaleClick(engine::GameObject* button) {
    if (button) Choose(PlayerInfoModel::AvatarType::Male, button->name());
}

void AvatarSelectorViewController::ChooseAvatar(int avatar, const std::string& keyword) {
    if (avatar != static_cast<int>(PlayerInfoModel::AvatarType::Female) &&
        avatar != static_cast<int>(PlayerInfoModel::AvatarType::Male)) {
        engine::Debug::LogError("No avatar kind " + std::to_string(avatar));
        return;
    }
    Choose(static_cast<PlayerInfoModel::AvatarType>(avatar), keyword);
}

std::string AvatarSelectorViewController::DefaultHair(PlayerInfoModel::AvatarType type, const std::string& keyword) {
    static const std::array<const char*, 3> female{"Hair_001", "Hair_004", "Hair_010"};
    static const std::array<const char*, 3> male{"Hair_001", "Hair_002", "Hair_010"};
    const auto look = std::find(LookKeywords.begin(), LookKeywords.end(), keyword);
    if (look == LookKeywords.end()) return {};
    // The look's place in LookKeywords picks the hair, so both tables must keep that order and
    // length: "Tan" is place 1 and gives Hair_004 for Female and Hair_002 for Male.
    const auto i = static_cast<std::size_t>(look - LookKeywords.begin());
    if (type == PlayerInfoModel::AvatarType::Female) return std::string("Items.Clothes.Female.Hair.") + female[i];
    if (type == PlayerInfoModel::AvatarType::Male) return std::string("Items.Clothes.Male.Hair.") + male[i];
    return {};
}

void AvatarSelectorViewController::SelectAvatar(PlayerInfoModel& model, PlayerInfoModel::AvatarType type,
                                                const std::string& keyword) {
    model.SetAvatar(type);
    model.SetDressed(ItemModel::ItemType::AvatarGender, GenderItemRoot + SelectorGenderName(type) + "_" + keyword);
    const std::string hair = DefaultHair(type, keyword);
    // An unknown look still sets the type and the gender item and leaves the hair as it was.
    if (hair.empty()) return;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto item = state ? state->GetModel<ClothingItemModel>(hair) : nullptr;
    if (!item) {
        engine::Debug::LogError("Avatar selector: the static data has no hair " + hair + "; none is given");
        return;
    }
    if (PlayerController::IsExists()) PlayerController::Instance()->Inventory()->AddInventoryItem(item, 1, false);
    model.SetDressed(ItemModel::ItemType::AvatarHair, hair);
}

void AvatarSelectorViewController::Choose(PlayerInfoModel::AvatarType type, const std::string& keyword) {
    // One choice per window: taps during the pictures are refused (input is locked then anyway).
    if (chosen_) return;
    auto* model = Profile();
    if (!model) {
        engine::Debug::LogError("Avatar selector: no player profile to choose for");
        return;
    }
    // Set only once a profile is found, so a press that failed for lack of one can be repeated.
    chosen_ = true;
    // The profile is changed before the pictures are started, because the studio reads the avatar
    // type from the player's profile.
    SelectAvatar(*model, type, keyword);
    const std::string gender = SelectorGenderName(type);
    engine::services::Analytics::NewGameAnalyticsDesignEvent("Avatar:" + gender + ":" + keyword);
    engine::services::Analytics::NewCustomEvent("Avatar", {{"Gender", gender}, {"Race", keyword}});
    MakeAvatars();
}

void AvatarSelectorViewController::MakeAvatars() {
    auto* maker = AvatarCameraShot::InstanceCameraShot();
    avatarMaker = engine::Ref<AvatarCameraShot>(maker);
    // The handler is added before the routine starts, so the event cannot be missed. The Ref set
    // above makes MakingPictures true until the handler clears it, and the same handler undoes
    // ShowActivityView.
    maker->OnAvatarMade.Add(this, &AvatarSelectorViewController::AvatarMaker_OnAvatarMade);
    maker->MakeAvatars();
    InputHelper::ShowActivityView();
}

void AvatarSelectorViewController::AvatarMaker_OnAvatarMade(AvatarCameraShot* maker) {
    maker->OnAvatarMade.Remove(this, &AvatarSelectorViewController::AvatarMaker_OnAvatarMade);
    if (TownInterfaceHooks::reorderLayers) TownInterfaceHooks::reorderLayers();
    engine::GameObject::Destroy(maker->gameObject()->transform()->root()->gameObject());
    avatarMaker = {};
    // Close may destroy this window, so after it no member is used and the Ref tells whether the
    // window still exists.
    engine::Ref<AvatarSelectorViewController> self(this);
    Close();
    if (auto* main = MainInterfaceViewController::Instance()) main->OnModelAvatarChanged();
    InputHelper::HideActivityView();
    if (self) engine::Debug::Log("Avatar selector: the pictures are made; the window closes");
}

QM_COMPONENT(AvatarSelectorViewController, "AvatarSelectorViewController");

namespace {
[[maybe_unused]] const bool avatarSelectorInstalled = [] {
    AvatarSelectorWindowStarter::setupModels = [](ViewController* window, std::shared_ptr<PlayerInfoModel> player) {
        if (auto* selector = dynamic_cast<AvatarSelectorViewController*>(window)) selector->Model = std::move(player);
    };
    return true;
}();
}  // namespace

void AvatarSelectorViewController::Describe(engine::Schema<AvatarSelectorViewController>& s) {
    s.Base<QMViewController>()
        .Field("femaleButtons", &AvatarSelectorViewController::femaleButtons)
        .Field("maleButtons", &AvatarSelectorViewController::maleButtons);
}
