#pragma once
// A place on the town map that opens a game: a static node "Locations." + its name. Only its attached
// records ("LocationData", "HOData") are saved, never the node. It links the hidden-object settings and the
// player profile, in that order.
#include <memory>
#include <string>
#include <vector>

#include "HOData.h"
#include "HOSettingsModel.h"
#include "LocationData.h"
#include "core/state/DataNode.h"
#include "core/state/SimpleModelLink.h"
#include "player/PlayerInfoModel.h"

enum class GameType { MiniGame = 0, HO = 1, None = 2, PlayerRoom = 3 };
enum class MiniGameType {
    None = 0,
    Mahjong = 1,
    Words = 2,
    MemoryCards = 3,
    Pairs = 4,
    Bingo = 5,
    Puzzle = 6,
    Flow = 7
};
// The enumerator's name ("Mahjong", "MemoryCards", ...), the mini-game's name everywhere; "None" for a value
// without one.
const char* MiniGameTypeName(MiniGameType type);

class LocationModel : public DataNode {
public:
    static inline const std::string GroupPath = "Locations";

    // A scripted object of the scene: from play LocationPlayCount on it is put in, and for RepeatCount
    // plays it shows its variant Name + Variant.
    struct HOItemSettings {
        std::string Name;
        std::string Variant;
        int RepeatCount = 1;
        int LocationPlayCount = 1;
        HOItemSettings() = default;
        explicit HOItemSettings(std::string name) : Name(std::move(name)) {}
        static void Describe(engine::Schema<HOItemSettings>& s);
    };

    LocationModel();

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int neededLevel = 1;
    float NeededEnergyPortion = 0.15f;  // share of the current maximum energy one start costs
    std::shared_ptr<HOSettingsModel::HOModeConstructionSettings> ModeConstructor;  // null: the settings' weights
    std::shared_ptr<HOSettingsModel::LocationLevelsSettings> LocationLevels;       // null: the settings' table
    ::GameType GameType = ::GameType::HO;
    ::MiniGameType MiniGameType = ::MiniGameType::None;
    bool IgnoreHOItemsSettings = true;
    std::vector<HOItemSettings> itemsSettings;
    engine::OrderedMap<int, float> timeModeValues;  // seconds per location level; none: untimed
    engine::OrderedMap<int, int> hoGroupIndexes;    // scene object group per location level

    // ---- computed
    std::string AssetName() const { return Name() + "_scene"; }
    std::string LockTimerName() const { return Name() + "_LockTimer"; }
    // 1 while a level-ignore request holds; never makes the record.
    int NeededLevel() const;
    // The portion of the player's current maximum energy, rounded halves to even; 0 without a profile.
    int NeededEnergy() const;
    static int NeededEnergyFor(float portion, int maxEnergy);
    // The attached records, made with their defaults when missing; null without an attachment storage.
    std::shared_ptr<::HOData> HOData();
    std::shared_ptr<::LocationData> LocationData();
    const std::vector<HOItemSettings>& ItemsSettings() const;
    std::shared_ptr<HOSettingsModel> Settings() const { return settingsLink_ ? settingsLink_->Model() : nullptr; }
    std::shared_ptr<PlayerInfoModel> Profile() const { return profileLink_ ? profileLink_->Model() : nullptr; }

    // ---- operations
    // The location's own weights (pointed at the settings' star gates) or the settings'; null without both.
    std::shared_ptr<HOSettingsModel::HOModeConstructionSettings> GetModeConstructorSettings() const;
    std::shared_ptr<HOSettingsModel::LocationLevelsSettings> GetLocationLevelsSettings() const;
    // Seconds; 0 for an untimed play.
    float GetTimeForLevel(int level) const;
    // Seconds for the launcher's current location level; 0 when there is none.
    float GetTimeForCurrentLevel() const;
    // The launcher's current location level's coins and experience times the player's reward factors,
    // rounded halves to even; 0 without a current location level.
    int CoinsReward() const;
    int XPReward() const;
    int GetHOGroupIndex(int level) const;

    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;
    // The saved records are linked by now: candidates without an item leave, damaged values are repaired.
    void OnClonedModelCreated() override;

    static void Describe(engine::Schema<LocationModel>& s);

private:
    std::shared_ptr<SimpleModelLink<HOSettingsModel>> settingsLink_;
    std::shared_ptr<SimpleModelLink<PlayerInfoModel>> profileLink_;
};
