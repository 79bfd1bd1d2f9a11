/*
 * Fills the level-up window and reacts to its being shown. The starter hands over the level, Init
 * then sets up the picture, the level number, the rewards and the opened locations, and OnShown
 * plays the sound and starts a save. Each of the four parts copes with its own missing widgets, so
 * one absent label does not stop the others. The location part may run again on the same window
 * and first undoes what it did before.
 */
#include "player/windows/CongratulationViewController.h"

#include "content/audio/AudioManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/image/Png.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

void CongratulationWindowStarter::SetupModels(ViewController* window) {
    // Has to happen before Init, which reads Level for the label and for the opened locations.
    if (auto* c = dynamic_cast<CongratulationViewController*>(window)) c->Level = Level;
}

// Null, with one log line, when there is no container or window manager, when creation fails or
// when the view is of another type.
CongratulationViewController* CongratulationViewController::CreateWindow(int level) {
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    auto ref = wm ? wm->CreateWindow(std::make_shared<CongratulationWindowStarter>(level)) : nullptr;
    auto* view = ref ? dynamic_cast<CongratulationViewController*>(ref->View()) : nullptr;
    if (!view) engine::Debug::LogError("No congratulation window for level " + std::to_string(level));
    return view;
}

// Redraws the number only; the location list stays as SetUpOpenLocations last built it.
void CongratulationViewController::SetLevel(int value) {
    Level = value;
    SetUpLevels();
}

void CongratulationViewController::Init() {
    QMViewController::Init();
    DestroyOnLevelEnd = true;
    AnimatedShow = AnimatedClose = true;
    // Must precede SetUpReward, which reads it. Without a player controller it is null and the
    // reward rows are hidden.
    playerInfo = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
    SetUpCharacter();
    SetUpLevels();
    SetUpReward();
    SetUpOpenLocations();
}

void CongratulationViewController::OnShown() {
    QMViewController::OnShown();
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "win_ho", true, 1.0f);
    // The container is tested first, so the window can also be shown without the core; nothing is
    // saved then.
    if (auto* players = InstancesManager::Container() ? InstancesManager::PlayersManager() : nullptr)
        players->SaveAsync();
}

// Three outcomes: no path hides the picture, an empty path keeps the template's, and a path loads
// the file. A file that fails a check is logged and also leaves the template's picture, because
// the widget is touched only after the last check.
void CongratulationViewController::SetUpCharacter() {
    auto* character = Character.Get(this);
    if (!character) return;
    const auto path = PlayerHooks::levelUpPicturePath();
    if (!path) {
        character->gameObject()->SetActive(false);
        return;
    }
    if (path->empty()) return;  // the record names no usable file: the template's picture stays
    // The file lies in the player's data folder: it is read only within bounds, and its size is the
    // decoded one, never the saved one.
    const std::int64_t bytes = engine::files::Size(*path);
    // Tested before ReadAll, so a file over the limit is never loaded into memory.
    if (bytes <= 0 || bytes > MaxPictureBytes) {
        engine::Debug::LogError("The level-up picture " + *path + " is empty or larger than 4 MiB; not shown");
        return;
    }
    // When the file cannot be read the decoder is not run and `error` stays empty, so the message
    // below ends after its colon.
    const auto data = engine::files::ReadAll(*path);
    std::string error;
    const auto image = data ? engine::image::DecodePng(
                                  std::span(reinterpret_cast<const std::uint8_t*>(data->data()), data->size()), &error)
                            : std::nullopt;
    if (!image) {
        engine::Debug::LogError("The level-up picture " + *path + " could not be read: " + error);
        return;
    }
    // The file limit says little about the picture's dimensions, since PNG compresses. Each side
    // is tested alone: 2048 x 2048 passes, 2049 x 10 does not.
    if (image->width > MaxPictureSide || image->height > MaxPictureSide) {
        engine::Debug::LogError("The level-up picture " + *path + " is larger than 2048 x 2048; not shown");
        return;
    }
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->name = TextureName;
    texture->width = image->width;
    texture->height = image->height;
    texture->rgba = image->rgba;
    character->SetMainTexture(std::move(texture));
    // The widget gets this fixed size whatever the picture's own, so a 512 x 512 picture is not
    // shown at 512 x 512.
    character->SetDimensions(200, 217);
}

void CongratulationViewController::SetUpLevels() {
    if (auto* label = LevelLabel.Get(this)) label->SetText(std::to_string(Level));
}

// Missing settings count as rewards of 0. An amount of 5 shows "+ 5"; 0 or less hides the row.
void CongratulationViewController::SetUpReward() {
    const auto settings = playerInfo ? playerInfo->Settings() : nullptr;
    const std::pair<engine::ui::ObjectRef<engine::ui::UILabel>*, int> rows[] = {
        {&EnergyLabel, settings ? settings->LevelCompleteRewardEnergy() : 0},
        {&CoinsLabel, settings ? settings->LevelCompleteRewardCoins() : 0},
        {&CrystallsLabel, settings ? settings->LevelCompleteRewardCrystalls() : 0},
    };
    for (const auto& [ref, amount] : rows) {
        auto* label = ref->Get(this);
        if (!label) continue;
        // The row is the label's parent, so whatever sits beside the number disappears with it. A
        // label without a parent is switched itself.
        auto* row = label->transform()->parent() ? label->transform()->parent()->gameObject() : label->gameObject();
        row->SetActive(amount >= 1);
        if (amount >= 1) label->SetText("+ " + std::to_string(amount));
    }
    // Runs after the rows are switched, so the layout reflects the ones left visible.
    if (auto* table = RewardTable.Get(this)) table->Reposition();
}

// Rebuilds the list of locations opened at Level and shifts the whole window when there are none.
// May be called repeatedly on one window.
void CongratulationViewController::SetUpOpenLocations() {
    // A reused window starts from its template state.
    for (auto* entry : entries_) engine::GameObject::Destroy(entry);
    // The list holds plain pointers, which must not be kept once their objects are destroyed.
    entries_.clear();
    auto* root = gameObject();
    // The resting height is taken once, before the first shift. With a rest of 40 and a drop of 30
    // an empty list puts the window at 10, and a second run again at 10; reading the height anew
    // would give -20.
    if (!placed_) {
        restY_ = root->transform()->localPosition().y;
        placed_ = true;
    }
    auto names = PlayerHooks::locationsOpenedAt(Level);
    // The limit comes from the window's data and may be negative, hence the signed comparison and
    // the max: passed to resize, -1 would turn into a huge size. Five names with a limit of 3 keep
    // the first three; a limit of -1 keeps none.
    if (static_cast<int>(names.size()) > HowMuchUnlockLocationsVisible)
        names.resize(std::max(HowMuchUnlockLocationsVisible, 0));
    auto position = root->transform()->localPosition();
    // Set on both paths, so a window shifted earlier returns to its resting height once there are
    // names.
    position.y = names.empty() ? restY_ - NoLocationsDrop : restY_;
    root->transform()->SetLocalPosition(position);
    if (auto* caption = UnlcokLabel.Get(this)) caption->gameObject()->SetActive(!names.empty());
    if (names.empty()) return;
    // The hook is optional and is tested before the call. It runs before the template check, so
    // the counter rises even when the list cannot be drawn.
    if (PlayerHooks::addAchievementCounter)
        PlayerHooks::addAchievementCounter("LocationUnlocked", static_cast<int>(names.size()));
    auto* tpl = TemplateUnclock.Get(this);
    auto* grid = UnlockGrid.Get(this);
    if (!tpl || !grid) {
        engine::Debug::LogError(
            "The congratulation window has no location template or grid; the locations are not listed");
        return;
    }
    // Switched on while it is copied, so that the copies start active.
    tpl->SetActive(true);
    for (const auto& name : names) {
        auto* entry = engine::GameObject::Instantiate(tpl, grid->transform());
        entry->transform()->SetLocalPosition({0, 0, 0});
        entry->transform()->SetLocalScale({1, 1, 1});
        if (auto* sprite = entry->GetComponent<engine::ui::UISprite>()) sprite->SetDepth(1);
        // The first child, where there is one, carries the icon. The location name serves both as
        // its sprite name and as the end of the text key below.
        if (entry->transform()->childCount() > 0) {
            if (auto* icon = entry->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::UISprite>()) {
                icon->SetSpriteName(name);
                icon->MakePixelPerfect();
            }
        }
        if (auto* label = entry->GetComponentInChildren<engine::ui::UILabel>(true))
            label->SetText(LocalizationManager::GetLocalizedString("ID_Text_Locations." + name, false));
        // Remembered so that the next run can destroy it.
        entries_.push_back(entry);
    }
    // Off again before the layout, so the template itself is not shown among the locations.
    tpl->SetActive(false);
    grid->Reposition();
    if (auto* table = Table.Get(this)) table->Reposition();
}

QM_COMPONENT(CongratulationViewController, "CongratulationViewController");

// The keys must match the window's data exactly as they are spelled here; a corrected spelling
// would no longer find its field.
void CongratulationViewController::Describe(engine::Schema<CongratulationViewController>& s) {
    s.RoundsNumbers()
        .Base<QMViewController>()
        .Field("LevelLabel", &CongratulationViewController::LevelLabel)
        .Field("Character", &CongratulationViewController::Character)
        .Field("RewardTable", &CongratulationViewController::RewardTable)
        .Field("EnergyLabel", &CongratulationViewController::EnergyLabel)
        .Field("CrystallsLabel", &CongratulationViewController::CrystallsLabel)
        .Field("CoinsLabel", &CongratulationViewController::CoinsLabel)
        .Field("HowMuchUnlockLocationsVisible", &CongratulationViewController::HowMuchUnlockLocationsVisible)
        .Field("UnlockGrid", &CongratulationViewController::UnlockGrid)
        .Field("UnlcokLabel", &CongratulationViewController::UnlcokLabel)
        .Field("TemplateUnclock", &CongratulationViewController::TemplateUnclock)
        .Field("Table", &CongratulationViewController::Table);
}
