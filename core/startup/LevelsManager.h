#pragma once
// The scene manager: scenes are changed by following named ways of a scene table, optionally behind a
// loading cover, with static events for every phase of a change.
#include <memory>
#include <string>
#include <vector>

#include "core/startup/ICoreManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/Schema.h"

class LoadingCover;

class LevelsManager : public SceneBehaviourEx, public ICoreManager {
public:
    enum class LoadType { None = 0, LoadLevel = 1, AddLevel = 2 };
    enum class LoadingState { Idle = 0, LevelWillBeLoaded = 1, LevelPhysicallyLoading = 2, LevelPhysicallyLoaded = 3 };

    class EditorItem {
    public:
        std::string name;
        engine::Rect position{10, 10, 1, 1};  // table editor layout only
        // The part of `name` after its last "/"; scenes are loaded and found by it.
        std::string GetName() const;
        static void Describe(engine::Schema<EditorItem>& s);
    };
    class Way : public EditorItem {
    public:
        Way() { name = "EmptyWay"; }
        int id = -1;
        int levelID = -1;
        LoadType levelLoadType = LoadType::LoadLevel;
        static void Describe(engine::Schema<Way>& s);

    private:
        LoadType LoadTypeForWrite() const { return levelLoadType; }
        // Throws for a number that names no load type.
        void SetLoadTypeFromRead(LoadType type);
    };
    class Level : public EditorItem {
    public:
        int id = 0;  // index in the build's scene list
        std::vector<std::shared_ptr<Way>> Ways;
        static void Describe(engine::Schema<Level>& s);
    };
    class Group : public EditorItem {
    public:
        Group() { name = "Empty Group"; }
        int id = -1;
        std::vector<int> levels;
        std::vector<std::shared_ptr<Way>> ways;  // available from every scene of the group
        std::vector<std::shared_ptr<Level>> GetLevels(const LevelsManager* manager) const;
        static void Describe(engine::Schema<Group>& s);
    };
    using LevelPtr = std::shared_ptr<Level>;
    using WayPtr = std::shared_ptr<Way>;

    static inline const std::string PreviousLevelName = "#GoBack#";
    static inline const std::string ReloadLevelName = "#ReloadCurrent#";

    static inline bool isFading = false;
    static inline bool isLevelLoading = false;
    static inline LoadingState levelLoadingState = LoadingState::Idle;

    // In the order a covered change raises them. The level of OnLevelLoaded and OnLevelLoadedBlocking is CurLevel().
    static inline engine::Event<> OnLevelStartEnding;
    // Never raised as a notification: while it has a subscriber the load waits behind the shown cover. Once per
    // frame every subscriber may write its progress (0..1) into the argument; the cover's bar shows the result.
    static inline engine::Event<float&> OnPreloadLevelBlocking;
    static inline engine::Event<> OnLevelEnding;
    static inline engine::Event<> OnLevelLoaded;
    // Raised once, one frame after the load; while it has a subscriber the cover stays up.
    static inline engine::Event<> OnLevelLoadedBlocking;
    static inline engine::Event<> OnLevelLoadedAndFadeWasHidden;

    int curWayID = 0;
    int curGroupID = 0;
    int prevLevelID = -1;
    int curLevelID = -1;
    std::vector<LevelPtr> Levels;
    std::vector<std::shared_ptr<Group>> Groups;
    engine::Ref<LoadingCover> fadeCover;
    bool useFading = true;
    float fadingTime = 0.5f;  // seconds
    std::shared_ptr<engine::AsyncOperation> loadingOp;
    bool waitValue = false;
    float startProgress = 0;

    // ICoreManager.
    bool Init() override;
    // The scene table and the switches, from the manager's template; a bad list of scenes or groups is
    // refused whole (the old one stays).
    static void Describe(engine::Schema<LevelsManager>& s);

    // Ways and changes; false when the way cannot be taken now.
    bool GoByWay(const std::string& wayName);
    bool GoByWay(const LevelPtr& fromLevel, const std::string& wayName);
    bool GoByWay(const WayPtr& way);
    // After `seconds` of game time; the outcome lands in waitValue.
    void GoByWay(const std::string& wayName, float seconds);
    bool GoTo(const std::string& sceneName);
    bool ReloadLevel();
    // Loads the scene with id 0 directly: no way, no cover.
    void StartGame();
    void LoadLevel(const LevelPtr& level);
    void AddLevel(const LevelPtr& level);
    // Takes the engine's active scene as the current one.
    void SyncCurLevel();

    // Look-ups; none when not found.
    LevelPtr CurLevel() const { return GetLevel(curLevelID); }
    void SetCurLevel(const LevelPtr& level);
    LevelPtr PrevLevel() const { return GetLevel(prevLevelID); }
    void SetPrevLevel(const LevelPtr& level);
    LevelPtr GetLevel(int id) const;
    LevelPtr GetLevel(const std::string& shortName) const;
    LevelPtr GetLevelByWay(const std::string& wayName) const;
    WayPtr GetWay(const LevelPtr& fromLevel, const std::string& wayName) const;
    WayPtr GetWayFromCurrentLevel(const std::string& wayName) const;
    WayPtr GetWay(int id) const;
    WayPtr GetWayGlobal(const std::string& wayName) const;

    // Editing of the scene table (the table editor; nothing at run time calls these).
    void Clear();
    int GenerateWayID() { return curWayID++; }
    int GenerateGroupID() { return curGroupID++; }
    void RemoveLevel(int id);
    void RemoveWay(int id);
    void GetLevelsNames(bool addEmpty, std::vector<std::string>& names, std::vector<int>& ids) const;
    LevelPtr GetLevelForEditor(const std::string& nameFromList) const;

    // True while a scene change runs.
    static bool IsLoading() { return isLevelLoading; }
    // Returns the static change state to idle (test isolation within one process).
    static void ResetForTests();

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    void InitFade();
    void OnFadingStart();
    void OnFadingComplete(int levelId);
    void OnFadingWasHidden();
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void LevelWasFullyLoaded();
    void EndChange();
    void Unhook();
    void QueueLog(const std::string& line, const std::string& stack) const;
    engine::Routine PreloadAndLoad(LevelPtr level);
    engine::Routine HideAfterLoad();
    engine::Routine GoByWayDelayed(std::string wayName, float seconds);

    const std::vector<LevelPtr>& LevelsForWrite() const { return Levels; }
    void SetLevelsFromRead(std::vector<LevelPtr> levels) { Levels = std::move(levels); }
    const std::vector<std::shared_ptr<Group>>& GroupsForWrite() const { return Groups; }
    void SetGroupsFromRead(std::vector<std::shared_ptr<Group>> groups) { Groups = std::move(groups); }

    bool sceneHooked_ = false;
    bool ownsChange_ = false;  // this instance started the running change
};

QM_ENUM_NAMES(LevelsManager::LoadType, {LevelsManager::LoadType::None, "None"},
              {LevelsManager::LoadType::LoadLevel, "LoadLevel"}, {LevelsManager::LoadType::AddLevel, "AddLevel"});
