/*
 * Carries one play of a location from mounting to rewards. Mounting settles the game type, then
 * either creates the mini-game controller or works out the modified HO mode; launching, mastery,
 * reward slots and the end windows all read what was mounted, so it has to come first. A launch
 * waits for the level-loaded event, which in turn arms the handler for the level's end, where the
 * game is disposed and the progress saved. Winning or failing ends the game once and shows a
 * window; hiding that window sends the player to the map. Simulated completion grants rewards
 * without launching a level.
 */
#include "UniversalController.h"

// Index: ---- creation, ---- mount, ---- mastery, ---- reward slots, ---- launch and level handlers, ---- win,
// ---- failure and leaving, ---- simulated completion.

#include <algorithm>

#include "HOController.h"
#include "IMiniGameController.h"
#include "LocationLeaderboard.h"
#include "MiniGameInfo.h"
#include "core/save/PlayersManager.h"
#include "core/startup/GameSettingsModel.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/ViewController.h"
#include "ho/HOConstructor.h"
#include "ho/HOSlotItemsFilling.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationHooks.h"
#include "ho/game/BaseGame.h"
#include "ho/game/ScoreLayer.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/drops/DropController.h"

namespace {

using engine::services::Analytics;
using engine::services::AnalyticsParameter;
using engine::services::ProgressionStatus;
using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

// Default settings for when no game state was there at construction. The object is static because
// GetSkillLevels hands out a reference into it.
const HOSettingsModel& FallbackSettings() {
    static const HOSettingsModel settings;
    return settings;
}

// Gives callers something to read in every case: without a player controller or modifiers they get
// the shared empty set, so none of them tests for null.
const PlayerInfoModifiers& Modifiers() {
    if (PlayerController::IsExists() && PlayerController::Instance()->Modifiers())
        return *PlayerController::Instance()->Modifiers();
    return PlayerInfoModifiers::empty();
}

// Null until the player controller exists, so each caller tests the result before reading or
// changing the profile.
std::shared_ptr<PlayerInfoModel> Profile() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
}

// These strings go out as analytics values, so renaming one splits the recorded data. The return
// after the switch covers a value outside the enumeration.
const char* GameTypeName(GameType type) {
    switch (type) {
        case GameType::MiniGame:
            return "MiniGame";
        case GameType::HO:
            return "HO";
        case GameType::None:
            return "None";
        case GameType::PlayerRoom:
            return "PlayerRoom";
    }
    return "None";
}

// Each name followed by one blank.
std::string Joined(const std::vector<std::string>& names) {
    // For example, "A" and "B" give "A B ". An empty list gives an empty string, which
    // SendCompleteEvent uses to leave the parameter out.
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
}

}  // namespace

// ---- creation

UniversalController::UniversalController() {
    // Returning early leaves hoSettings, gameSettings and hoStatistics null. The mastery methods
    // then read FallbackSettings, and both completion paths skip the statistics.
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (!state) {
        engine::Debug::LogError("UniversalController: no game state; the launcher starts without settings");
        return;
    }
    hoSettings = state->GetModel<HOSettingsModel>(HOSettingsModel::Path);
    gameSettings = state->GetModel<GameSettingsModel>(GameSettingsModel::Path);
    if (auto storage = state->GenericDataStorage())
        hoStatistics = storage->GetSafeData<HOStatisticsData>(HOStatisticsData::DataTypeName,
                                                              [] { return std::make_shared<HOStatisticsData>(); });
}

void UniversalController::InternalDispose() {
    // Handlers go first, so that no level or window event reaches this object while its game and
    // controller are being taken down.
    Unhook();
    // A play still running at quit ends here, while the application runs: the retired controller would
    // otherwise keep it until the program's static teardown, where ending its tools has nothing to act on.
    if (const auto game = Game) game->Dispose();
    Game.reset();
    endedGame_.reset();
    if (miniGameController) DisposeMiniGameController();
    // Stays last, because the steps above still work on this object's members.
    DropInstance();
}

// Removes the handlers whatever the two flags say, then clears the flags to match.
// OnLevelStartEnding is subscribed to two events and has to be taken off both.
void UniversalController::Unhook() {
    LevelsManager::OnLevelLoaded.Remove(this, &UniversalController::OnLevelLoaded);
    LevelsManager::OnLevelStartEnding.Remove(this, &UniversalController::OnLevelStartEnding);
    LevelsManager::OnLevelEnding.Remove(this, &UniversalController::OnLevelStartEnding);
    loadedHooked_ = endingHooked_ = false;
    if (auto* window = CompleteWindow.Get()) window->OnHideWindow.Remove(windowHidden_);
}

std::shared_ptr<::LocationData> UniversalController::CurrentLocationData() const {
    return currentLocationModel ? currentLocationModel->LocationData() : nullptr;
}

// True when the current level has a time limit and the player's EndlessTime modifier is off. A
// limit of 0 counts as no limit.
bool UniversalController::IsTimeRemaining() const {
    return !Modifiers().EndlessTime && currentLocationModel && currentLocationModel->GetTimeForCurrentLevel() > 0.f;
}

int UniversalController::MiniGameItemsCount() const {
    const auto info = miniGameController ? miniGameController->BaseInfo() : nullptr;
    return info ? info->ItemsCount : 0;
}

// ---- mount

void UniversalController::MountLocationModel(const std::shared_ptr<LocationModel>& location) {
    // Set before anything else, because InitLocation and GetSceneMode below read this member and
    // not the parameter. Mounting null clears the location and leaves the game type as it was.
    currentLocationModel = location;
    if (!location) return;
    GameType = location->GameType;
    MiniGameType = location->MiniGameType;
    const auto data = location->HOData();
    // Has to run before GetSceneMode, since it may replace data->CurrentMode, from which the
    // scene's mode is built.
    if (data && data->IsInitializationNeeded(*location)) InitLocation();
    if (GameType == ::GameType::MiniGame) {
        miniGameController = LaunchHooks::createMiniGameController(MiniGameType);
        if (miniGameController)
            miniGameController->MountLocation(location);
        else
            engine::Debug::LogError(std::string("UniversalController: no mini-game controller for ") +
                                    MiniGameTypeName(MiniGameType) + " (" + location->Name() + ")");
        // Drops the HO mode of an earlier mount; otherwise its icons' source and its RedReward
        // check would still apply to this mini-game.
        hoSceneAndGUIModifier.reset();
    } else if (GameType == ::GameType::HO && data) {
        // The location's stored mode is the starting point; the result is kept in
        // hoSceneAndGUIModifier. If the mode parses as a composition, the composition's own
        // modifiers replace it.
        auto mode = GetSceneMode(data->CurrentMode);
        if (const auto composition = HOConstructor::Parse(mode)) {
            composition->Validate();
            mode = composition->SceneAndGUIModifiers();
        }
        hoSceneAndGUIModifier = mode;
    }
    // Done for every game type. FillUpRewardSlots empties PossibleSlots after a full draw, and
    // this call is what fills them again for display.
    if (const auto locationData = location->LocationData()) locationData->FillUpPossibleSlots(false);
}

// Looks the sector's position up by the location's path. With a null location or no known position
// the zero vector is used, and rewards would drop there.
void UniversalController::MountLocationAndSectorModelByLocationModel(const std::shared_ptr<LocationModel>& location) {
    const auto position = location ? LaunchHooks::sectorPosition(location->GetFullPath()) : std::nullopt;
    MountLocationAndSectorModelByLocationModel(location, position.value_or(engine::Vector3{}));
}

void UniversalController::MountLocationAndSectorModelByLocationModel(const std::shared_ptr<LocationModel>& location,
                                                                     engine::Vector3 position) {
    // Sector and location change together here: a null location, or one without a sector, clears
    // the old sector, so no end window shows a stale sector name.
    currentSectorModel = location ? LaunchHooks::findSector(location->GetFullPath()) : std::nullopt;
    SectorPosition = position;
    MountLocationModel(location);
}

// Changes the sector and the drop position and leaves the mounted location alone.
void UniversalController::MountSectorModel(std::optional<LocationSector> sector, engine::Vector3 position) {
    currentSectorModel = std::move(sector);
    SectorPosition = position;
}

// Forgets the location and sector. GameType, MiniGameType, SectorPosition and the mini-game
// controller keep their values until something else replaces them.
void UniversalController::UnMountModels() {
    currentLocationModel.reset();
    currentSectorModel.reset();
}

// Moves the location on to its next play. Each call uses up one unit of ModeLifeTime, and a new
// mode or layout is drawn when the lifetime runs out; without HO data nothing happens.
void UniversalController::InitLocation() {
    const auto location = currentLocationModel;
    const auto data = location ? location->HOData() : nullptr;
    if (!data) return;
    data->ModeLifeTime -= 1;
    if (location->GameType == ::GameType::HO) {
        // A lifetime of 3 becomes 2 and the mode is kept. A lifetime of 1 becomes 0, so the code
        // goes on, puts it back to 1 and draws. With GenerateHO set, each call draws a new mode
        // even while lifetime remains; the flag is cleared when the lifetime falls below 1.
        if (data->ModeLifeTime > 0 && !data->GenerateHO) return;
        if (data->ModeLifeTime < 1) {
            data->ModeLifeTime = 1;
            data->GenerateHO = false;
        }
        // The draw depends on the skill level at this moment. Without constructor settings the
        // previous mode stays.
        if (const auto weights = location->GetModeConstructorSettings())
            data->CurrentMode = weights->GenerateHO(GetCurrentSkillLevel());
    } else if (location->GameType == ::GameType::MiniGame && location->MiniGameType == ::MiniGameType::Mahjong) {
        // An empty layout is filled at once, whatever lifetime remains. After a draw the lifetime
        // is 1, so the following call draws again.
        if (data->ModeLifeTime > 0 && !data->Layout.empty()) return;
        data->ModeLifeTime = 1;
        data->Layout = LocationHooks::mahjongRandomLayoutName();
    }
}

// Adapts a stored mode to the player's modifiers, the settings and the skill level. Without
// constructor settings the mode comes back unchanged, null included.
std::shared_ptr<SceneAndGUIModifier> UniversalController::GetSceneMode(
    const std::shared_ptr<SceneAndGUIModifier>& mode) const {
    const auto weights = currentLocationModel ? currentLocationModel->GetModeConstructorSettings() : nullptr;
    if (!weights) return mode;
    return weights->ModifyHO(mode, Modifiers(), hoSettings ? *hoSettings : FallbackSettings(), GetCurrentSkillLevel());
}

// ---- mastery

int UniversalController::GetCurrentSkillPoints() const {
    // A location without HO data counts as 0 points, which places it at the skill level for 0.
    const auto data = currentLocationModel ? currentLocationModel->HOData() : nullptr;
    return data ? data->Points : 0;
}

HOSettingsModel::HOSkillLevel UniversalController::GetSkillLevel(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetCurrentSkillLevel(points);
}

HOSettingsModel::HOSkillLevel UniversalController::GetCurrentSkillLevel() const {
    return GetSkillLevel(GetCurrentSkillPoints());
}

// The level is chosen by the stars of the current skill level, so adding points can change the
// answer. Empty without a location or level settings; callers then draw no slots and pay no coins
// or XP.
std::optional<HOSettingsModel::LocationLevel> UniversalController::GetCurrentLocationLevel() const {
    const auto levels = currentLocationModel ? currentLocationModel->GetLocationLevelsSettings() : nullptr;
    if (!levels) return std::nullopt;
    return levels->GetCurrentLocationLevel(GetCurrentSkillLevel().Stars);
}

// The reference points into hoSettings, or into the static fallback when there are no settings.
const std::vector<HOSettingsModel::HOSkillLevel>& UniversalController::GetSkillLevels() const {
    return (hoSettings ? *hoSettings : FallbackSettings()).SkillLevels;
}

int UniversalController::GetHighSkillPoints(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetHighSkillPoints(points);
}

int UniversalController::GetLowSkillPoints(int points) const {
    return (hoSettings ? *hoSettings : FallbackSettings()).GetLowSkillPoints(points);
}

int UniversalController::GetShuffleCoinsNeeded() const {
    return (hoSettings ? *hoSettings : FallbackSettings()).HowMuchShuffleCost;
}

// The location's energy scaled by the player's price modifier: 20 needed at a price of 0.75 costs
// 15. The result is rounded and cannot fall below 0. ExitToMap uses the same sum for the refund.
int UniversalController::GetLocationEnergyCost(const std::shared_ptr<LocationModel>& location) {
    if (!location) return 0;
    const float cost = static_cast<float>(location->NeededEnergy()) * Modifiers().EnergyPrice;
    return std::max(0, engine::mathf::RoundToInt(cost));
}

// Builds the icon names from the mounted location: one for the kind of mini-game, or one for each
// scene and GUI modifier of the HO mode. The names are looked up elsewhere as pictures, so their
// order here is the display order: scene modifiers, then GUI modifiers, then the time limit.
std::vector<std::string> UniversalController::GetCurrentModesIcons() const {
    std::vector<std::string> icons;
    const auto data = currentLocationModel ? currentLocationModel->HOData() : nullptr;
    if (currentLocationModel && currentLocationModel->GameType == ::GameType::MiniGame) {
        const auto kind = currentLocationModel->MiniGameType;
        // Mahjong's picture is its scene modifier's.
        icons.emplace_back(kind == ::MiniGameType::Mahjong ? "MahjongGame" : MiniGameTypeName(kind));
        if (data && data->IsMahjongNightMode) icons.emplace_back("HONightGame");
    } else if (currentLocationModel && currentLocationModel->GameType == ::GameType::HO && hoSceneAndGUIModifier) {
        for (const SM m : hoSceneAndGUIModifier->SceneModifiers()) icons.emplace_back(SceneAndGUIModifier::Name(m));
        for (const GM m : hoSceneAndGUIModifier->GUIModifiers()) icons.emplace_back(SceneAndGUIModifier::Name(m));
        // These describe the plain kinds of play: no icon of their own.
        for (const char* plain : {"MahjongGame", "HOClassicGame", "TextDiffMode", "TextMorphMode"})
            if (auto it = std::find(icons.begin(), icons.end(), plain); it != icons.end()) icons.erase(it);
    }
    // Applies to both kinds of play, so it stands outside the branches.
    if (IsTimeRemaining()) icons.emplace_back("TimeRemaining");
    return icons;
}

// ---- reward slots

namespace {
// Until the quest histories live in the game controller, the saved list of item path hashes answers.
bool InQuestItemsHistory(const InventoryModel::Item& item) {
    return GameController::Instance()->ContainsItemsHistory(item);
}
}  // namespace

// Keeps those of the location's items that the quest history contains, in their original order.
// Null entries are dropped, so the result may be shorter than ContainingItems.
std::vector<UniversalController::ItemPtr> UniversalController::GetPossibleSlots(
    const std::shared_ptr<::LocationData>& locationData) {
    std::vector<ItemPtr> out;
    if (!locationData) return out;
    for (const auto& item : locationData->ContainingItems)
        if (item && InQuestItemsHistory(*item)) out.push_back(item);
    return out;
}

std::vector<UniversalController::ItemPtr> UniversalController::GetPossibleRewards(
    const std::shared_ptr<LocationModel>& location) {
    return GetPossibleSlots(location ? location->LocationData() : nullptr);
}

// Without a location level the count is 0, so no reward items are read back.
int UniversalController::SlotsCount() const {
    const auto level = GetCurrentLocationLevel();
    return level ? level->SlotsCount : 0;
}

// Draws from the items GetPossibleSlots lets through. The result may hold fewer than count entries
// or null ones, which FillUpRewardSlots checks for.
std::vector<UniversalController::ItemPtr> UniversalController::GetRewardSlots(int count) {
    return HOSlotItemsFilling::GetSlotItems(GetPossibleSlots(CurrentLocationData()), count,
                                            GameType == ::GameType::MiniGame, false);
}

// Draws the rewards of the play and stores them in the location data. Both completion paths call
// it before FillUpCompleteWindow, which reads the slots back.
void UniversalController::FillUpRewardSlots() {
    const auto data = CurrentLocationData();
    const auto level = GetCurrentLocationLevel();
    if (!data || !level) {
        engine::Debug::LogError("UniversalController: no current location level" +
                                (currentLocationModel ? " of " + currentLocationModel->Name() : std::string()) +
                                "; no reward slots are drawn");
        return;
    }
    // Bounded by the storage: a level with 5 slots on a location with 3 cells fills 3.
    const int n = std::min<int>(level->SlotsCount, static_cast<int>(data->RewardsSlots.size()));
    const auto drawn = GetRewardSlots(n);
    data->ClearRewardSlots();
    bool filled = true;
    for (int i = 0; i < n; ++i) {
        // A short draw stops here. Slots already set keep their items, the rest stay cleared, and
        // filled = false keeps PossibleSlots from being emptied.
        if (i >= static_cast<int>(drawn.size()) || !drawn[i]) {
            filled = false;
            break;
        }
        const auto& candidates = data->ContainingItems;
        // A slot stores an index into ContainingItems, not the item itself. The match is by name,
        // so of two entries with the same name the first is taken.
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const ItemPtr& c) { return c && c->ItemName == drawn[i]->ItemName; });
        // A match at the third entry stores 2; no match stores -1. Reordering ContainingItems
        // would therefore change what a filled slot means.
        data->RewardsSlots[i] = it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
    }
    if (filled) data->PossibleSlots.clear();  // the next mount draws a new display order
}

// Reads the stored slots back without drawing again, so the window, the drops and the inventory
// show the same rewards.
std::vector<UniversalController::ItemPtr> UniversalController::GetRewardSlotItems() const {
    const auto data = CurrentLocationData();
    return data ? data->GetRewardSlotItems(SlotsCount()) : std::vector<ItemPtr>{};
}

// Has to follow FillUpRewardSlots, as it works on the stored slots; empty entries are skipped.
void UniversalController::UseRewardSlots() {
    for (const auto& item : GetRewardSlotItems())
        if (item) item->Use();
}

// Works from the same filtered items, slot count and mini-game flag as the real draw, and stores
// nothing.
std::vector<UniversalController::ItemPtr> UniversalController::CalcRewardSlotsProbs() const {
    return HOSlotItemsFilling::CalcSlotItemsProbs(GetPossibleSlots(CurrentLocationData()), SlotsCount(),
                                                  GameType == ::GameType::MiniGame);
}

// ---- launch and level handlers

void UniversalController::SendLaunchEvent(const char* event) const {
    // Also usable without a location; the name is then empty. The event is "Started", "Completed"
    // or "Failed".
    Analytics::NewDesignEvent("LaunchScene", {},
                              {{"GameType", GameTypeName(GameType)},
                               {"Name", currentLocationModel ? currentLocationModel->Name() : std::string()},
                               {"Event", event}});
}

// Starts the mounted play and returns whether a level is on its way. A location has to be mounted
// first, since GameType decides who does the launching.
bool UniversalController::LaunchScene(bool tutorial) {
    const auto location = currentLocationModel;
    // Sent before the launch is tried, so these events count attempts, refused ones included.
    if (location) {
        SendLaunchEvent("Started");
        ResourceAnalytics::NewProgressionEvent(ProgressionStatus::Start, GameTypeName(GameType), location->Name());
    }
    bool started = false;
    switch (GameType) {
        // A location without a game type cannot be played: the player gets a message naming it,
        // and no handler has been hooked yet.
        case ::GameType::None: {
            if (!location) {
                engine::Debug::LogWarning("CurrentLocationModel is null");
                return false;
            }
            const std::string text =
                "Sorry. " + MessageBoxViewController::LocalizedText(location->GetFullPath()) + " is broken. :(";
            engine::Debug::LogError("UniversalController: " + text);
            auto info = std::make_shared<MessageBox::Info>(std::string());
            info->messageText = text;
            MessageBox::ShowMessageBox(nullptr, info);
            return false;
        }
        case ::GameType::HO:
            // Subscribed before the launch, so that a level that loads within the call is not
            // missed.
            LevelsManager::OnLevelLoaded.Add(this, &UniversalController::OnLevelLoaded);
            loadedHooked_ = true;
            started = HOController::Instance()->LaunchScene(tutorial);
            break;
        case ::GameType::MiniGame:
            LevelsManager::OnLevelLoaded.Add(this, &UniversalController::OnLevelLoaded);
            loadedHooked_ = true;
            if (miniGameController) {
                started = miniGameController->LaunchScene();
            } else {
                engine::Debug::LogError(std::string("UniversalController: no mini-game controller for ") +
                                        MiniGameTypeName(MiniGameType) + "; the launch is refused");
            }
            break;
        case ::GameType::PlayerRoom:
            return false;
    }
    // A refused launch must not leave the handler waiting for some later level.
    if (!started && loadedHooked_) {
        LevelsManager::OnLevelLoaded.Remove(this, &UniversalController::OnLevelLoaded);
        loadedHooked_ = false;
    }
    return started;
}

// Starts a memory-card play for a monster, either through the usual launch or by reloading the
// current level. It does not mount a location; whatever is mounted stays.
bool UniversalController::LaunchBattle(const std::shared_ptr<DataNode>& monster, bool reload) {
    const std::string name = monster ? monster->GetFullPath() : std::string("(no monster)");
    // Created before any member changes, so a refused battle leaves the current game type and
    // controller as they were.
    auto controller = monster ? LaunchHooks::createMiniGameController(::MiniGameType::MemoryCards) : nullptr;
    if (!controller) {
        engine::Debug::LogError("UniversalController: no memory-card game in this build; the battle against " + name +
                                " is refused");
        return false;
    }
    // Ends the running play by hand before the reload. The handler drops whichever controller
    // miniGameController holds, so it has to run before the new one is stored below; it also takes
    // itself off the events, so the reload cannot run it again.
    if (reload && endingHooked_) OnLevelStartEnding();
    GameType = ::GameType::MiniGame;
    MiniGameType = ::MiniGameType::MemoryCards;
    miniGameController = std::move(controller);
    hoSceneAndGUIModifier.reset();
    if (!reload) return LaunchScene(false);
    auto* levels = InstancesManager::LevelsManager();
    if (!levels) return false;
    // The reload path bypasses LaunchScene, so it hooks the loaded event itself and sends no
    // launch events.
    LevelsManager::OnLevelLoaded.Add(this, &UniversalController::OnLevelLoaded);
    loadedHooked_ = true;
    return levels->ReloadLevel();
}

// Releases this object's reference first, then lets the launch hook dispose of its side.
void UniversalController::DisposeMiniGameController() {
    miniGameController.reset();
    LaunchHooks::disposeMiniGameController();
}

// Runs once per launch: it takes itself off the event, then arms the handler for the level's end.
void UniversalController::OnLevelLoaded() {
    LevelsManager::OnLevelLoaded.Remove(this, &UniversalController::OnLevelLoaded);
    loadedHooked_ = false;
    // Guards against subscribing the ending handler twice.
    if (endingHooked_) return;
    // Without a cover the scene manager only raises the level's end; the first of the two runs the handler.
    LevelsManager::OnLevelStartEnding.Add(this, &UniversalController::OnLevelStartEnding);
    LevelsManager::OnLevelEnding.Add(this, &UniversalController::OnLevelStartEnding);
    endingHooked_ = true;
}

// Cleans up after the play when the level ends. Removing both subscriptions first makes it run
// once, whichever of the two events comes first.
void UniversalController::OnLevelStartEnding() {
    LevelsManager::OnLevelStartEnding.Remove(this, &UniversalController::OnLevelStartEnding);
    LevelsManager::OnLevelEnding.Remove(this, &UniversalController::OnLevelStartEnding);
    endingHooked_ = false;
    // The local copy keeps the game alive through both calls, even if one of them clears the
    // member. A paused game is resumed before it is disposed.
    if (const auto game = Game) {
        game->ResumeGame();
        game->Dispose();
    }
    Game.reset();
    endedGame_.reset();
    DisposeMiniGameController();
    // Saved after the game is taken down and before the players are synchronised, so the sync
    // follows the newest save.
    InstancesManager::Save(false);
    if (auto* players = InstancesManager::PlayersManager()) players->Sync();
}

// ---- win

bool UniversalController::EndBlocked() const {
    // An open end window, or no game at all, means there is nothing left to end.
    if (CompleteWindow || !Game) return true;
    // The end window may have failed to open: the same game still ends only once.
    return endedGame_.lock() == Game;
}

// Collects what the win window shows. It expects the reward slots to be filled and the score not
// yet added to the stored points, since it adds the score itself.
HOCompleteWindowData UniversalController::FillUpCompleteWindow(int score) {
    HOCompleteWindowData data;
    const auto location = currentLocationModel;
    if (!location) return data;
    if (currentSectorModel) data.SectorName = currentSectorModel->FullPath;
    data.LocationName = location->GetFullPath();
    if (GameType == ::GameType::HO) {
        data.ObjCount = HOController::Instance()->HowMuchObjectsArePlaying();
        // A morph game counts two playing objects as one: 12 playing are shown as 6.
        if (hoSceneAndGUIModifier && hoSceneAndGUIModifier->Contains(SM::HOMorphGame)) data.ObjCount /= 2;
    } else if (GameType == ::GameType::MiniGame) {
        data.ObjCount = MiniGameItemsCount();
    } else {
        data.ObjCount = 1;
    }
    if (const auto timer = Game ? Game->GetTimer() : nullptr) data.TimeStr = timer->GetCurTimeString(false);
    if (Game) data.PicturePath = Game->WinPicture();
    const auto hoData = location->HOData();
    // A clone, because the caller goes on to change the location's points and mode while the
    // window still holds this data.
    if (hoData) data.CopyHOData = std::static_pointer_cast<::HOData>(hoData->Clone());
    // With 120 stored points and a score of 30, Skill is 150, and both the stars and the next
    // threshold are taken for 150.
    const int points = (hoData ? hoData->Points : 0) + score;
    data.Level = GetSkillLevel(points).Stars;
    data.Skill = points;
    data.NextSkill = GetHighSkillPoints(points);
    data.Points = score;
    // Coins and XP stay at their defaults for a location without a current level.
    if (GetCurrentLocationLevel()) {
        data.Coins = location->CoinsReward();
        data.XP = location->XPReward();
    }
    data.Rewards = GetRewardSlotItems();
    if (hoSceneAndGUIModifier && hoSceneAndGUIModifier->Contains(GM::RedReward))
        if (auto red = LaunchHooks::redReward()) data.AdditionalRewards.push_back(std::move(red));
    return data;
}

// Counts the win once for each modifier of the HO mode and once for the location itself.
void UniversalController::WinAchievements() const {
    if (GameType == ::GameType::HO && hoSceneAndGUIModifier) {
        for (const SM m : hoSceneAndGUIModifier->SceneModifiers())
            LaunchHooks::gainCounterAchievement(LocationCompletedSceneModifier, SceneAndGUIModifier::Name(m));
        for (const GM m : hoSceneAndGUIModifier->GUIModifiers())
            LaunchHooks::gainCounterAchievement(LocationCompletedGUIModifier, SceneAndGUIModifier::Name(m));
    }
    if (currentLocationModel) LaunchHooks::gainCounterAchievement(LocationCompleted, currentLocationModel->Name());
}

// Needs a mounted location, which it reads unchecked; CloseGameFromWin has returned by then if
// there is none. The score is already in the stored points, so Mastery reports the level after the
// win.
void UniversalController::SendCompleteEvent(const HOCompleteWindowData& data) const {
    const auto& location = currentLocationModel;
    std::vector<AnalyticsParameter> params;
    params.push_back({"Location", location->Name()});
    params.push_back({"Mastery", static_cast<double>(GetCurrentSkillLevel().Stars)});
    std::string anomalies;
    if (location->GameType != ::GameType::HO) {
        anomalies = "MiniGame";
    } else if (const auto data = location->HOData(); data && data->CurrentMode) {
        // Taken from the location's stored mode, not from hoSceneAndGUIModifier, so changes made
        // by GetSceneMode do not appear here.
        std::vector<std::string> names;
        for (const SM m : data->CurrentMode->SceneModifiers()) names.emplace_back(SceneAndGUIModifier::Name(m));
        for (const GM m : data->CurrentMode->GUIModifiers()) names.emplace_back(SceneAndGUIModifier::Name(m));
        anomalies = Joined(names);
    }
    if (!anomalies.empty()) params.push_back({"Anomalies", anomalies});
    if (const auto profile = Profile()) {
        params.push_back({"Level", static_cast<double>(profile->Level())});
        params.push_back({"Energy", static_cast<double>(profile->Energy())});
        params.push_back({"Coins", static_cast<double>(profile->Coins())});
        params.push_back({"Crystals", static_cast<double>(profile->Crystals())});
    }
    if (const auto quests = Joined(GameController::Instance()->VisibleQuestsInProgress()); !quests.empty())
        params.push_back({"Current Quests", quests});
    // Here data is the parameter again; the HO data of the same name ended with the if chain
    // above.
    params.push_back({"Objects Count", static_cast<double>(data.ObjCount)});
    const auto timer = Game ? Game->GetTimer() : nullptr;
    if (timer) params.push_back({"Game Time", static_cast<double>(timer->CurTimeSec())});
    Analytics::NewCustomEvent("HOComplete", std::move(params));

    std::vector<AnalyticsParameter> attribution;
    attribution.push_back({"PlayerId", LaunchHooks::backendPlayerId()});
    attribution.push_back({"Level", location->Name()});
    if (timer) attribution.push_back({"Duration", static_cast<double>(timer->CurTimeSec())});
    Analytics::NewAttributionEvent("LevelComplete", std::move(attribution));
}

// Takes over a window that its caller shows afterwards. A null window sends the player straight to
// the map, so the play cannot get stuck.
void UniversalController::ShowEndWindow(ViewController* window) {
    CompleteWindow = window;
    if (!window) {
        // The play still ends: back to the town as the window's close button would go, where the rewards land.
        engine::Debug::LogError(
            "UniversalController: the end window of the play could not be opened; back to the town without it");
        CloseGame();
        return;
    }
    // The token is kept so that OnEndWindowHidden and Unhook can remove exactly this subscription.
    windowHidden_ = window->OnHideWindow.Add([this](ViewController* w) { OnEndWindowHidden(w); });
}

void UniversalController::CloseGameFromWin() {
    // In an editor session the hook may take over the ending; nothing is then scored or rewarded.
    if (LaunchHooks::endToEditor && LaunchHooks::endToEditor()) return;
    if (EndBlocked()) return;
    const auto location = currentLocationModel;
    const auto game = Game;
    // Marked before EndGame, so a second call arriving while the game ends is stopped by
    // EndBlocked.
    endedGame_ = game;
    game->EndGame();
    FillUpRewardSlots();
    // The fraction is cut off: 149.9 scores 149. Without a score layer the play scores 0.
    const int score = game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0;
    const auto data = FillUpCompleteWindow(score);
    if (!location) return;
    const auto hoData = location->HOData();
    // Added after the window data was built, which already counts the score on top of the old
    // points; the other way round it would count twice.
    if (hoData) hoData->Points += score;
    auto* window = LaunchHooks::createCompleteWindow(data);
    // The hide handler is attached before Show is called below, so even a window that closes at
    // once leads back to the map.
    ShowEndWindow(window);
    SendLaunchEvent("Completed");
    ResourceAnalytics::NewProgressionEvent(ProgressionStatus::Complete, GameTypeName(GameType), location->Name(),
                                           hoData ? hoData->Points : 0);
    WinAchievements();
    // Read through CompleteWindow again, which is empty if the window failed to open.
    if (auto* w = CompleteWindow.Get()) w->Show();
    UseRewardSlots();

    // Rewards are handed out as drops at the sector's position, using the same data the window
    // shows.
    auto* drops = DropController::Instance();
    drops->AddDrop(PlayerController::XPResource, data.XP, SectorPosition);
    drops->AddDrop(PlayerController::CoinsResource, data.Coins, SectorPosition);
    for (const auto& reward : data.Rewards)
        if (reward) drops->AddDrop(reward->ItemName, 1, SectorPosition);
    for (const auto& reward : data.AdditionalRewards)
        if (reward) drops->AddDrop(reward->ItemName, reward->Count, SectorPosition);

    // Has to come before InitLocation, which may replace the stored mode the event reports.
    SendCompleteEvent(data);
    if (hoStatistics) hoStatistics->CompleteHO(location->GetFullPath());
    InitLocation();
    GameController::Instance()->Notify(engine::serial::Any(location), GameController::EventType::HOCompleted);
    // The leaderboard gets the location's total points, while the profile's rating below grows by
    // this play's score.
    LocationLeaderboard::Update(location->Name(), hoData ? hoData->Points : 0);
    if (const auto profile = Profile())
        profile->SetTotalRating(PlayerController::AddSaturated(profile->TotalRating(), score, "TotalRating"));
}

// ---- failure and leaving

HOFailWindowData UniversalController::FillUpFailWindow() const {
    HOFailWindowData data;
    const auto& location = currentLocationModel;
    if (!location) return data;
    if (currentSectorModel) data.SectorName = currentSectorModel->FullPath;
    data.LocationFullName = location->GetFullPath();
    data.LocationName = location->Name();
    if (GameType == ::GameType::HO) {
        auto* ho = HOController::Instance();
        // Objects found so far: 12 in play with 5 left gives 7. In a morph game that is halved and
        // rounded down to 3.
        int found = ho->HowMuchObjectsArePlaying() - ho->VisualObjectsLeft();
        if (hoSceneAndGUIModifier && hoSceneAndGUIModifier->Contains(SM::HOMorphGame)) found /= 2;
        data.ObjCount = found;
    } else if (GameType == ::GameType::MiniGame) {
        data.ObjCount = MiniGameItemsCount();
    } else {
        // Other game types keep the names and leave the count and skill fields at their defaults.
        return data;
    }
    // Stored points alone, since a failed play adds no score.
    data.Skill = GetCurrentSkillPoints();
    data.NextSkill = GetHighSkillPoints(data.Skill);
    return data;
}

// Follows the order of the win path: check, mark the game as ended, end it, report, then attach
// and show the window. No points, slots or drops are involved.
void UniversalController::CloseGameFromFail() {
    if (LaunchHooks::endToEditor && LaunchHooks::endToEditor()) return;
    if (EndBlocked()) return;
    const auto game = Game;
    endedGame_ = game;
    game->EndGame();
    SendLaunchEvent("Failed");
    ResourceAnalytics::NewProgressionEvent(ProgressionStatus::Fail, GameTypeName(GameType),
                                           currentLocationModel ? currentLocationModel->Name() : std::string());
    LaunchHooks::gainCounterAchievement(LocationFailed, "");
    ShowEndWindow(LaunchHooks::createFailWindow(FillUpFailWindow()));
    if (auto* w = CompleteWindow.Get()) w->Show();
}

void UniversalController::OnEndWindowHidden(ViewController* window) {
    if (window) window->OnHideWindow.Remove(windowHidden_);
    // Clearing the window does not allow a second ending: endedGame_ still marks this game until
    // the level ends.
    CompleteWindow.Reset();
    CloseGame();
}

// Leaves without an end window or rewards. With restoreEnergy the player gets back the mounted
// location's cost at the current price modifier, so the location must still be mounted.
void UniversalController::ExitToMap(bool restoreEnergy) {
    if (Game) Game->EndGame();
    CloseGame();
    if (!restoreEnergy) return;
    if (const auto profile = Profile())
        profile->SetEnergy(
            PlayerController::AddSaturated(profile->Energy(), GetLocationEnergyCost(currentLocationModel), "Energy"));
}

// Requests the map level and disposes of nothing itself; that happens in OnLevelStartEnding when
// the level ends. Without a levels manager nothing happens.
void UniversalController::CloseGame() {
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo(MapLevel);
}

// ---- simulated completion

std::vector<UniversalController::ItemPtr> UniversalController::SimulateGameComplete(
    const std::shared_ptr<LocationModel>& location, bool addResourcesRewards) {
    // Replaces whatever was mounted, and the location stays mounted afterwards. The zero position
    // does no harm, as no drops are made here.
    MountLocationAndSectorModelByLocationModel(location, {});
    if (!location) return {};
    FillUpRewardSlots();
    const auto hoData = location->HOData();
    const auto data = FillUpCompleteWindow(hoData ? hoData->Points : 0);
    if (location->GameType == ::GameType::HO && hoData) {
        const int each = (hoSettings ? *hoSettings : FallbackSettings()).HowMuchPointsAreGivenFromEachHO;
        // Each object earns the same fixed amount: 10 points and 12 objects in play add 120.
        hoData->Points += each * HOController::Instance()->HowMuchObjectsArePlaying();
    }
    UseRewardSlots();
    auto* player = PlayerController::IsExists() ? PlayerController::Instance() : nullptr;
    // Without a level there are no drops to collect, so resources go straight to the player, and
    // then only when the caller asks for them.
    if (addResourcesRewards && player) {
        player->AddResourceByItem(InventoryModel::Item(PlayerController::XPResource, data.XP));
        player->AddResourceByItem(InventoryModel::Item(PlayerController::CoinsResource, data.Coins));
    }
    // Item rewards do not depend on addResourcesRewards. An entry without a model is skipped.
    if (player && player->Inventory())
        for (const auto& reward : data.Rewards)
            if (reward && reward->Model) player->Inventory()->AddInventoryItem(reward->Model, 1, false);
    if (hoStatistics) hoStatistics->CompleteHO(location->GetFullPath());
    GameController::Instance()->Notify(engine::serial::Any(location), GameController::EventType::HOCompleted);
    // Comes after the notification, so its listeners still see the mode that was just completed.
    InitLocation();
    return data.Rewards;
}
