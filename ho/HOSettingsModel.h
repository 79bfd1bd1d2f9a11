#pragma once
// The tuning of hidden-object play, the static node "Settings.HOSettingsModel": mastery levels, location
// levels, mode weights and star gates, penalties and timings. Read from the shipped data, never saved. Its
// mode weights draw a new play mode for a location (GenerateHO) and adjust a saved one before each play
// (ModifyHO).
//
// Index: ---- records, ---- mode weights, ---- the node.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HOConstructor.h"
#include "core/state/DataNode.h"

class PlayerInfoModifiers;

class HOSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.HOSettingsModel";

    // ---- records

    // A mastery level: from `Points` on, a play asks `ItemsCount` objects and shows `Stars`.
    struct HOSkillLevel {
        int Points = 0;
        int ItemsCount = 0;
        int Stars = 0;
        HOSkillLevel() = default;
        HOSkillLevel(int points, int itemsCount, int stars) : Points(points), ItemsCount(itemsCount), Stars(stars) {}
        static void Describe(engine::Schema<HOSkillLevel>& s);
    };

    // The rewards of a completion at a star count (`Level`).
    struct LocationLevel {
        static constexpr int MaxSlotsCount = 5;
        int Level = 0;
        int SlotsCount = 0;  // reward slots drawn per completion, at most MaxSlotsCount
        int Experience = 0;
        int Coins = 0;
        std::string LevelNameID;
        std::string LevelDescriptionID;
        static void Describe(engine::Schema<LocationLevel>& s);
    };

    struct LocationLevelsSettings {
        std::vector<LocationLevel> LocLevels;
        // The first entry for that star count; nullopt when there is none.
        std::optional<LocationLevel> GetCurrentLocationLevel(int stars) const;
        static void Describe(engine::Schema<LocationLevelsSettings>& s);

    private:
        // A level with more slots than a location has is used with all of them (logged).
        void Checked();
    };

    // ---- mode weights

    class HOModeConstructionSettings {
    public:
        // A uniform draw between the two bounds, both included.
        using Draw = std::function<float(float, float)>;

        // A candidate of a weighted draw; Value is its weight, then its running total.
        struct AnomalyRandomItem {
            std::vector<HOConstructor::Anomaly> anomalies;
            float Value = 0.f;
        };

        float Classic = 0.5f;
        float Diff = 0.1f;  // on top of Classic
        float Picture = 0.5f;
        float Anomalies = 0.5f;
        float Night = 0.5f, Mirror = 0.5f, NightMirror = 0.5f, Fog = 0.5f, MirrorFog = 0.5f;
        float Morph = 0.5f;  // read, not drawn
        float TextAnomaly = 0.5f;
        float TextMix = 0.5f, TextCrazy = 0.5f, TextRightLeft = 0.5f, TextUpDown = 0.5f, TextOneWord = 0.5f;

        // Whose star gates apply; not saved.
        std::weak_ptr<HOSettingsModel> settingsModel;

        // A new mode for a player at `level`, unvalidated. `draw` defaults to the shared Randomizer.
        std::shared_ptr<SceneAndGUIModifier> GenerateHO(const HOSkillLevel& level, const Draw& draw = {}) const;
        // The mode to play for a saved one. Where the composition wraps the saved mode it changes it in place;
        // the silhouette, difference, replaced-differences and unreadable cases return a new mode.
        std::shared_ptr<SceneAndGUIModifier> ModifyHO(const std::shared_ptr<SceneAndGUIModifier>& mode,
                                                      const PlayerInfoModifiers& modifiers,
                                                      const HOSettingsModel& settings, const HOSkillLevel& level) const;
        // Running totals, one draw, the first total above it; null for an empty list or a draw at the total.
        static const AnomalyRandomItem* WeightedPick(std::vector<AnomalyRandomItem>& items, const Draw& draw);

        static void Describe(engine::Schema<HOModeConstructionSettings>& s);

    private:
        // Stars needed for the anomaly by the back-referenced settings; 0 without them.
        int Gate(HOConstructor::Anomaly a) const;
        int DiffGate() const;
    };

    // ---- the node

    HOSettingsModel();

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int HowMuchPointsAreGivenFromEachHO = 5;
    float HowMuchTimeBonusPointsAreActive = 2.f;  // seconds
    int HowMuchShuffleCost = 25;                  // coins
    std::vector<HOSkillLevel> SkillLevels;        // ascending Points
    std::shared_ptr<LocationLevelsSettings> LocLevels = std::make_shared<LocationLevelsSettings>();
    float HowMuchObjectsUsedFromPrevGames = 0.5f;  // share, 0 to 1
    int HowMuchUnActiveObjectsAreUsedInGame = 0;
    int FailureTapCounterValue = 10;
    int FailureTapCounterPauseSec = 3;
    int MakeScreenshotMinPlayerLevel = 3;
    int TimeRemainingAlertSeconds = 10;
    std::shared_ptr<HOModeConstructionSettings> ModeConstructorSettings =
        std::make_shared<HOModeConstructionSettings>();
    int PictureModeMaxLevelInfo = 3;
    int TextMixModeMaxLevelInfo = 9;
    int CrazyLettersModeMaxLevelInfo = 6;
    int DiffModeMaxLevelInfo = 10;
    engine::OrderedMap<HOConstructor::Anomaly, int> AnomaliesRestrictions;  // stars needed; every anomaly keyed
    int DiffModeRestriction = 1;
    int PictureModeRestriction = 1;
    int MorphModeRestriction = 1;                // read, unused
    float InactivityTimeBeforeHintArrow = 13.f;  // seconds
    int PenaltyTime = 5;                         // seconds
    float MorphShowTime = 5.f;                   // seconds
    float MorphCrossfadeTime = 1.f;              // seconds
    float ItemIntersectGUIPercentToDestroy = 0.5f;

    // The level reached with `points`. An empty list, or points below the first level, log once and
    // answer the first level (0 points, 1 object, 1 star for an empty list).
    HOSkillLevel GetCurrentSkillLevel(int points) const;
    // Where the reached level's star began.
    int GetLowSkillPoints(int points) const;
    // Where the next star begins; the reached level's own points at the top star.
    int GetHighSkillPoints(int points) const;
    // The first level asking at least that many objects.
    std::optional<HOSkillLevel> GetApproxSkillLevel(int objectsCount) const;
    // 0 for an anomaly the data left out.
    int AnomalyRestriction(HOConstructor::Anomaly a) const;

    void OnClonedModelCreated() override;

    static void Describe(engine::Schema<HOSettingsModel>& s);

private:
    // The index of the reached level; -1 for an empty list.
    int ReachedIndex(int points) const;
    void CompleteRestrictions();

    mutable bool emptyLogged_ = false;
    mutable bool belowLogged_ = false;
};

// The one-name-at-a-time text mode: "Settings.TextOneWordSettings".
class TextOneWordSettings : public DataNode {
public:
    static inline const std::string Path = "Settings.TextOneWordSettings";
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    std::vector<int> ItemsCountForOneWordPerStarsNum;  // indexed by the current stars
    engine::OrderedMap<int, float> timeModeValues;     // seconds per location level

    // 0 (untimed) when the level has no entry.
    float GetTimeForLevel(int level) const;

    static void Describe(engine::Schema<TextOneWordSettings>& s);
};

// The wandering fog: "Settings.HOWanderingFogSettings". Speeds and distances in scene units, angles in degrees.
class HOWanderingFogSettings : public DataNode {
public:
    static inline const std::string Path = "Settings.HOWanderingFogSettings";
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    int Count() const { return count; }
    float MinSpeed() const { return minSpeed; }
    float MaxSpeed() const { return maxSpeed; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    float DeltaAngle() const { return deltaAngle; }
    void SetCount(int value) { count = value; }

    static void Describe(engine::Schema<HOWanderingFogSettings>& s);

private:
    int count = 3;
    float minSpeed = 40.f, maxSpeed = 60.f;
    float minDistance = 50.f, maxDistance = 150.f;
    float deltaAngle = 45.f;
};
