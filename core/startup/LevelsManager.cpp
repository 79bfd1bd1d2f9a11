/*
 * Holds the table of levels, groups and ways between them, and carries out level changes. A
 * request ends in GoByWay(way), which accepts one change at a time. With fading, the cover's
 * reports drive the steps: OnFadingComplete starts PreloadAndLoad, LoadLevel asks the engine for
 * the scene, OnSceneLoaded leads to HideAfterLoad, and OnFadingWasHidden closes the change.
 * Without fading, LoadLevel runs at once and HideAfterLoad closes it. isLevelLoading, isFading and
 * ownsChange_ guard the sequence, so each way out has to clear them. The rest looks up, edits and
 * describes the table.
 */
#include "core/startup/LevelsManager.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "core/startup/ILevelMusic.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/LogThread.h"
#include "core/startup/Settings.h"
#include "platform/engine/objects/ComponentRegistry.h"

// ---- table records

std::string LevelsManager::EditorItem::GetName() const {
    // "World/Level1" gives "Level1"; a name without a slash is returned whole.
    const auto pos = name.rfind('/');
    return pos == std::string::npos ? name : name.substr(pos + 1);
}

// Keeps the order of the id list and skips ids that are not in the table. Without a manager the
// result is empty.
std::vector<LevelsManager::LevelPtr> LevelsManager::Group::GetLevels(const LevelsManager* manager) const {
    std::vector<LevelPtr> out;
    if (!manager) return out;
    for (int id : levels)
        if (auto l = manager->GetLevel(id)) out.push_back(std::move(l));
    return out;
}

// ---- template

void LevelsManager::Way::SetLoadTypeFromRead(LoadType type) {
    // Checks the raw number, since a cast from stored data can give an enum value with no
    // enumerator. For 3 it throws and levelLoadType keeps its old value.
    const int v = static_cast<int>(type);
    if (v < 0 || v > 2) throw std::invalid_argument("levelLoadType out of range: " + std::to_string(v));
    levelLoadType = type;
}

// ---- life

bool LevelsManager::Init() {
    isFading = false;
    return true;
}

void LevelsManager::ResetForTests() {
    isFading = false;
    isLevelLoading = false;
    levelLoadingState = LoadingState::Idle;
}

// May be called when nothing is hooked. If the cover is already gone, there are no listeners left
// to take off it.
void LevelsManager::Unhook() {
    if (sceneHooked_) engine::Application::sceneLoaded.Remove(this, &LevelsManager::OnSceneLoaded);
    sceneHooked_ = false;
    if (auto* cover = fadeCover.Get()) {
        cover->OnLoadingWasShown.Remove(this, &LevelsManager::OnFadingComplete);
        cover->OnLoadingStartShown.Remove(this, &LevelsManager::OnFadingStart);
        cover->OnLoadingWasHidden.Remove(this, &LevelsManager::OnFadingWasHidden);
    }
}

void LevelsManager::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    Unhook();
    // A change that this manager ran can no longer finish: do not leave the next manager locked out.
    if (ownsChange_) {
        isFading = false;
        EndChange();
    }
}

void LevelsManager::Update() {
    // The bar covers what preloading left over: with startProgress 0.4 and the operation at 0.5 it
    // shows 0.4 + 0.5 * 0.6 = 0.7. loadingOp is set for changes with fading only.
    if (levelLoadingState == LoadingState::LevelPhysicallyLoading && loadingOp) {
        if (auto* cover = fadeCover.Get())
            cover->SetLoadingProgress(startProgress + loadingOp->progress * (1 - startProgress));
    }
    // The cover went away in the middle of a covered change: nothing will report it hidden.
    if (isFading && ownsChange_ && !fadeCover && levelLoadingState != LoadingState::LevelPhysicallyLoading) {
        // During the physical load this is left alone: HideAfterLoad finds no cover then and ends
        // the change itself.
        isFading = false;
        EndChange();
    }
}

// ---- ways

bool LevelsManager::GoByWay(const std::string& wayName) {
    auto cur = CurLevel();
    if (!cur) return false;
    return GoByWay(cur, wayName);
}

// The two reserved names take precedence over ways in the table and build a temporary way to the
// remembered level. An id of -1 means there is no such level; then a table way of that name, if
// there is one, is used.
bool LevelsManager::GoByWay(const LevelPtr& fromLevel, const std::string& wayName) {
    WayPtr way = GetWay(fromLevel, wayName);
    if (wayName == PreviousLevelName && prevLevelID != -1) {
        way = std::make_shared<Way>();
        way->levelID = prevLevelID;
    }
    if (wayName == ReloadLevelName && curLevelID != -1) {
        way = std::make_shared<Way>();
        way->levelID = curLevelID;
    }
    if (!way) return false;
    return GoByWay(way);
}

// The result tells whether the request was accepted, not whether the scene has loaded.
bool LevelsManager::GoByWay(const WayPtr& way) {
    if (!way) return false;
    LevelPtr target = GetLevel(way->levelID);
    if (!target) return false;
    switch (way->levelLoadType) {
        // An additive load is no level change: it returns before the guards below, so it is
        // accepted even while a change is running, and it leaves the flags alone.
        case LoadType::AddLevel:
            AddLevel(target);
            return true;
        case LoadType::None:
            return false;
        case LoadType::LoadLevel:
            break;
    }
    if (isLevelLoading) return false;
    // The cover of the previous change is still fading out; a change accepted now would never start.
    if (useFading && isFading) return false;
    // Set before the cover or the load starts, so that a listener asking for another change from
    // within this one is refused by the test above.
    levelLoadingState = LoadingState::LevelWillBeLoaded;
    isLevelLoading = true;
    ownsChange_ = true;
    if (useFading) {
        if (!fadeCover) InitFade();
        if (!fadeCover) {
            // Without a cover the change goes ahead at once, and later ones skip the cover too.
            useFading = false;
            LoadLevel(target);
        } else {
            // Set before the cover is shown, as its reports lead on from here. The id passed along
            // comes back in OnFadingComplete, which looks the level up again.
            isFading = true;
            fadeCover->ShowLoading(target->id);
        }
    } else {
        LoadLevel(target);
    }
    if (auto* music = ILevelMusic::Current()) music->PreparePlaylistForNextLevel(target->id, useFading, fadingTime);
    return true;
}

void LevelsManager::GoByWay(const std::string& wayName, float seconds) {
    StartRoutine(GoByWayDelayed(wayName, seconds));
}

// The name is a copy because the routine outlives the caller's string. The way is looked up after
// the wait, from the level that is current by then; waitValue receives the result.
engine::Routine LevelsManager::GoByWayDelayed(std::string wayName, float seconds) {
    co_await engine::WaitSeconds{seconds};
    waitValue = GoByWay(wayName);
}

// Takes the short name, without the path. When the current level is not in the table, the active
// scene's name stands in for it. Asking for the scene already shown returns false; ReloadLevel
// serves that case.
bool LevelsManager::GoTo(const std::string& sceneName) {
    std::string current;
    if (auto cur = CurLevel())
        current = cur->GetName();
    else if (auto* app = engine::Application::Current(); app && app->activeScene())
        current = app->activeScene()->name();
    if (current == sceneName) return false;
    auto way = std::make_shared<Way>();
    // From "Menu" to "Level1" this gives "Menu_To_Level1". The way is used for this one change and
    // not added to the table.
    way->name = current + "_To_" + sceneName;
    way->id = curWayID++;
    way->levelLoadType = LoadType::LoadLevel;
    LevelPtr target = GetLevel(sceneName);
    if (!target) return false;
    way->levelID = target->id;
    return GoByWay(way);
}

bool LevelsManager::ReloadLevel() { return GoByWay(ReloadLevelName); }

// ---- the cover

void LevelsManager::InitFade() {
    auto* settings = InstancesManager::Settings();
    LoadingCover* cover = settings ? settings->GetLoadingScreen() : nullptr;
    fadeCover = engine::Ref<LoadingCover>(cover);
    if (!cover) return;
    cover->ShowTime = fadingTime;
    cover->OnLoadingWasShown.Add(this, &LevelsManager::OnFadingComplete);
    cover->OnLoadingStartShown.Add(this, &LevelsManager::OnFadingStart);
    cover->OnLoadingWasHidden.Add(this, &LevelsManager::OnFadingWasHidden);
}

// Marks the moment the cover starts to appear; OnLevelEnding follows later, from LoadLevel, right
// before the scene is requested.
void LevelsManager::OnFadingStart() { OnLevelStartEnding.Raise(); }

void LevelsManager::OnFadingComplete(int levelId) {
    LevelPtr level = GetLevel(levelId);
    if (!level) {
        engine::Debug::LogError("LevelsManager: the level " + std::to_string(levelId) + " to load is not in the table");
        // The change ends here, but isFading stays set until the cover reports itself hidden, so
        // no new covered change starts under a cover on its way out.
        EndChange();
        if (auto* cover = fadeCover.Get()) cover->HideLoading();
        return;
    }
    StartRoutine(PreloadAndLoad(std::move(level)));
}

engine::Routine LevelsManager::PreloadAndLoad(LevelPtr level) {
    startProgress = 0;
    co_await engine::WaitForEndOfFrame{};
    if (auto* cover = fadeCover.Get()) cover->SetLoadingProgress(0);
    // Listeners hold the load back until they have removed themselves from the event. They are
    // called again each frame, and the value left in progress goes to the cover.
    while (!OnPreloadLevelBlocking.Empty()) {
        if (auto* cover = fadeCover.Get()) {
            float progress = cover->LoadingProgress();
            OnPreloadLevelBlocking.Raise(progress);
            cover->SetLoadingProgress(progress);
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // Remembers where preloading left the bar, so that Update carries on from there instead of
    // jumping back to 0.
    if (auto* cover = fadeCover.Get()) startProgress = cover->LoadingProgress();
    LoadLevel(level);
}

// The last step of a covered change. The flags are cleared before the event, so a listener may
// already ask for the next change.
void LevelsManager::OnFadingWasHidden() {
    isFading = false;
    EndChange();
    OnLevelLoadedAndFadeWasHidden.Raise();
}

// Leaves isFading alone, because the cover may still be fading out; callers clear it where that is
// over.
void LevelsManager::EndChange() {
    isLevelLoading = false;
    levelLoadingState = LoadingState::Idle;
    ownsChange_ = false;
}

// ---- physical loads

void LevelsManager::QueueLog(const std::string& line, const std::string& stack) const {
    auto writer = LogThread::Instance();
    if (writer->IsLogging()) writer->AddLogItem(line, stack, engine::LogType::Log);
}

void LevelsManager::LoadLevel(const LevelPtr& level) {
    if (!level) return;
    isLevelLoading = true;
    ownsChange_ = true;
    QueueLog("Loading level: " + level->name, "LoadLevel");
    // Raised while the old scene still stands. InstancesManager listens here to clean up resources
    // and cancel tweens.
    OnLevelEnding.Raise();
    levelLoadingState = LoadingState::LevelPhysicallyLoading;
    // Hooked before the request so that the load cannot be missed; the flag avoids a second hook
    // if an earlier one is still waiting.
    if (!sceneHooked_) {
        engine::Application::sceneLoaded.Add(this, &LevelsManager::OnSceneLoaded);
        sceneHooked_ = true;
    }
    // The engine builds the scene at the start of the next frame either way; the operation feeds the cover's bar.
    auto* app = engine::Application::Current();
    auto op = app ? app->LoadSceneAsync(level->GetName(), engine::LoadSceneMode::Single) : nullptr;
    // The request was refused: everything set above is undone, and the current and previous ids
    // have not been touched yet.
    if (!op) {
        engine::Application::sceneLoaded.Remove(this, &LevelsManager::OnSceneLoaded);
        sceneHooked_ = false;
        isLevelLoading = false;
        levelLoadingState = LoadingState::Idle;
        ownsChange_ = false;
        if (auto* cover = fadeCover.Get()) {
            // Keeping ownership lets Update or OnDestroyed clear isFading if the cover disappears
            // before it reports.
            if (isFading) ownsChange_ = true;  // until the cover reports itself hidden
            cover->HideLoading();
        }
        return;
    }
    if (useFading) loadingOp = op;
    // A reload keeps the previous level: at 2 with previous 1, loading 2 leaves 1, while loading 5
    // makes 2 the previous. The id also has to be current before the scene arrives, as
    // OnSceneLoaded compares names with it.
    if (level->id != curLevelID) prevLevelID = curLevelID;
    curLevelID = level->id;
}

// The current level stays as it is, and OnSceneLoaded ignores additive scenes.
void LevelsManager::AddLevel(const LevelPtr& level) {
    if (!level) return;
    if (auto* app = engine::Application::Current())
        app->LoadSceneAsync(level->GetName(), engine::LoadSceneMode::Additive);
}

// Loads the level with id 0 directly, with no cover and without marking a change. The ids move
// only once the engine has accepted the request.
void LevelsManager::StartGame() {
    LevelPtr first = GetLevel(0);
    auto* app = engine::Application::Current();
    if (!first || !app) return;
    if (!app->LoadSceneAsync(first->GetName(), engine::LoadSceneMode::Single)) return;
    if (curLevelID != first->id) prevLevelID = curLevelID;
    curLevelID = first->id;
}

void LevelsManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) {
    if (mode == engine::LoadSceneMode::Additive || !scene) return;
    LevelPtr cur = CurLevel();
    // Some other scene was loaded; the hook stays in place for the one awaited.
    if (!cur || scene->name() != cur->GetName()) return;
    engine::Application::sceneLoaded.Remove(this, &LevelsManager::OnSceneLoaded);
    sceneHooked_ = false;
    if (auto* cover = fadeCover.Get()) cover->SetLoadingProgress(1);
    // Dropped so that Update no longer moves the bar, which has just been set to its end.
    loadingOp.reset();
    LevelWasFullyLoaded();
}

// OnLevelLoaded is raised during the engine's callback; the remaining steps wait for the end of
// the frame in a routine.
void LevelsManager::LevelWasFullyLoaded() {
    if (auto cur = CurLevel()) QueueLog("Finished loading level: " + cur->name, "LevelWasFullyLoaded");
    levelLoadingState = LoadingState::LevelPhysicallyLoaded;
    OnLevelLoaded.Raise();
    StartRoutine(HideAfterLoad());
}

engine::Routine LevelsManager::HideAfterLoad() {
    co_await engine::WaitForEndOfFrame{};
    if (auto* music = ILevelMusic::Current()) music->SwitchPlaylistToCurrentLevel(curLevelID, useFading, fadingTime);
    // Unlike the preload event, this one is raised once. The loop then waits until its last
    // listener has been removed, so a listener that stays holds the cover up.
    OnLevelLoadedBlocking.Raise();
    while (!OnLevelLoadedBlocking.Empty()) co_await engine::WaitForEndOfFrame{};
    LoadingCover* cover = fadeCover.Get();
    // A visible cover closes the change through OnFadingWasHidden, which also raises
    // OnLevelLoadedAndFadeWasHidden. Otherwise no report is to be expected, so the change ends
    // here without that event.
    if (useFading && isFading && cover && cover->IsVisible()) {
        cover->HideLoading();
    } else {
        isFading = false;
        EndChange();
    }
}

// Takes the current level from the active scene, for scenes loaded by other means. A scene outside
// the table gives -1; prevLevelID is not changed.
void LevelsManager::SyncCurLevel() {
    auto* app = engine::Application::Current();
    LevelPtr level = app && app->activeScene() ? GetLevel(app->activeScene()->name()) : nullptr;
    curLevelID = level ? level->id : -1;
    if (auto* music = ILevelMusic::Current()) music->PreparePlaylistForNextLevel(curLevelID, useFading, fadingTime);
}

// ---- look-ups

void LevelsManager::SetCurLevel(const LevelPtr& level) {
    // Compares pointers, so the level must be the table's own object; a copy with the same id is
    // ignored, as is null.
    if (level && std::find(Levels.begin(), Levels.end(), level) != Levels.end()) curLevelID = level->id;
}

void LevelsManager::SetPrevLevel(const LevelPtr& level) {
    if (level && std::find(Levels.begin(), Levels.end(), level) != Levels.end()) prevLevelID = level->id;
}

LevelsManager::LevelPtr LevelsManager::GetLevel(int id) const {
    for (auto& l : Levels)
        if (l && l->id == id) return l;
    return nullptr;
}

// Compares the part after the last slash. With "A/Boss" and "B/Boss" in the table, "Boss" finds
// whichever comes first.
LevelsManager::LevelPtr LevelsManager::GetLevel(const std::string& shortName) const {
    for (auto& l : Levels)
        if (l && l->GetName() == shortName) return l;
    return nullptr;
}

LevelsManager::LevelPtr LevelsManager::GetLevelByWay(const std::string& wayName) const {
    auto way = GetWayFromCurrentLevel(wayName);
    return way ? GetLevel(way->levelID) : nullptr;
}

// The level's own ways win over those of its groups. A group counts if its id list contains the
// level, and the first group with a matching name decides.
LevelsManager::WayPtr LevelsManager::GetWay(const LevelPtr& fromLevel, const std::string& wayName) const {
    if (!fromLevel) return nullptr;
    for (auto& w : fromLevel->Ways)
        if (w && w->name == wayName) return w;
    for (auto& g : Groups) {
        if (!g || std::find(g->levels.begin(), g->levels.end(), fromLevel->id) == g->levels.end()) continue;
        for (auto& w : g->ways)
            if (w && w->name == wayName) return w;
    }
    return nullptr;
}

LevelsManager::WayPtr LevelsManager::GetWayFromCurrentLevel(const std::string& wayName) const {
    return GetWay(CurLevel(), wayName);
}

LevelsManager::WayPtr LevelsManager::GetWay(int id) const {
    for (auto& l : Levels)
        for (auto& w : l->Ways)
            if (w && w->id == id) return w;
    for (auto& g : Groups)
        for (auto& w : g->ways)
            if (w && w->id == id) return w;
    return nullptr;
}

// Searches by name without regard to the level a way starts from; ways of levels come before ways
// of groups.
LevelsManager::WayPtr LevelsManager::GetWayGlobal(const std::string& wayName) const {
    for (auto& l : Levels)
        for (auto& w : l->Ways)
            if (w && w->name == wayName) return w;
    for (auto& g : Groups)
        for (auto& w : g->ways)
            if (w && w->name == wayName) return w;
    return nullptr;
}

// ---- table editing

void LevelsManager::Clear() {
    Levels.clear();
    Groups.clear();
    // The counters can restart because no way or group is left whose id could clash.
    curWayID = 0;
    curGroupID = 0;
}

// Level ids stay without gaps. Removing 1 from 0, 1, 2, 3 sends ways that led to 1 to -1, then
// turns 2 into 1 and 3 into 2, in the levels, the ways and the groups' lists alike.
void LevelsManager::RemoveLevel(int id) {
    auto retarget = [this](int from, int to) {
        for (auto& l : Levels)
            for (auto& w : l->Ways)
                if (w->levelID == from) w->levelID = to;
        for (auto& g : Groups)
            for (auto& w : g->ways)
                if (w->levelID == from) w->levelID = to;
    };
    // Has to come before the shift: afterwards id belongs to the next level, and the ways leading
    // there would be cut as well.
    retarget(id, -1);
    for (auto& g : Groups) std::erase(g->levels, id);
    std::erase_if(Levels, [id](const LevelPtr& l) { return l->id == id; });
    // Close the gap: every higher id moves one down, and whatever pointed at it follows (ascending, so no clash).
    std::vector<LevelPtr> higher;
    for (auto& l : Levels)
        if (l->id > id) higher.push_back(l);
    std::sort(higher.begin(), higher.end(), [](auto& a, auto& b) { return a->id < b->id; });
    // Taking 3 before 2 would go wrong: ways to 3 would become 2 and then be moved on to 1 with
    // the others.
    for (auto& l : higher) {
        const int old = l->id;
        l->id = old - 1;
        retarget(old, old - 1);
        for (auto& g : Groups)
            for (int& entry : g->levels)
                if (entry == old) entry = old - 1;
    }
}

// Removes the first way with this id, looking in levels before groups. The remaining ways keep
// their ids, unlike levels in RemoveLevel.
void LevelsManager::RemoveWay(int id) {
    for (auto& l : Levels) {
        auto it = std::find_if(l->Ways.begin(), l->Ways.end(), [id](const WayPtr& w) { return w->id == id; });
        if (it != l->Ways.end()) {
            l->Ways.erase(it);
            return;
        }
    }
    for (auto& g : Groups) {
        auto it = std::find_if(g->ways.begin(), g->ways.end(), [id](const WayPtr& w) { return w->id == id; });
        if (it != g->ways.end()) {
            g->ways.erase(it);
            return;
        }
    }
}

// Fills two parallel lists: names[i] belongs to ids[i]. The "Empty" entry carries -1, the id that
// stands for no level elsewhere too.
void LevelsManager::GetLevelsNames(bool addEmpty, std::vector<std::string>& names, std::vector<int>& ids) const {
    names.clear();
    ids.clear();
    if (addEmpty) {
        names.push_back("Empty");
        ids.push_back(-1);
    }
    for (auto& l : Levels) {
        names.push_back(l->name);
        ids.push_back(l->id);
    }
}

// Takes the last piece between spaces and slashes: "World/Level1" gives "Level1". Empty pieces do
// not overwrite last, so a trailing separator does no harm.
LevelsManager::LevelPtr LevelsManager::GetLevelForEditor(const std::string& nameFromList) const {
    std::string last, token;
    for (char c : nameFromList) {
        if (c == ' ' || c == '/') {
            if (!token.empty()) last = token;
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) last = token;
    return GetLevel(last);
}

QM_COMPONENT(LevelsManager, "LevelsManager");

void LevelsManager::EditorItem::Describe(engine::Schema<EditorItem>& s) { s.Field("name", &EditorItem::name); }

// levelLoadType is a property rather than a field so that a value read in passes the range check
// of SetLoadTypeFromRead.
void LevelsManager::Way::Describe(engine::Schema<Way>& s) {
    s.Base<EditorItem>()
        .Field("id", &Way::id)
        .Field("levelID", &Way::levelID)
        .Property("levelLoadType", &Way::LoadTypeForWrite, &Way::SetLoadTypeFromRead);
}

void LevelsManager::Level::Describe(engine::Schema<Level>& s) {
    s.Base<EditorItem>().Field("id", &Level::id).Field("Ways", &Level::Ways);
}

void LevelsManager::Group::Describe(engine::Schema<Group>& s) {
    s.Base<EditorItem>().Field("id", &Group::id).Field("levels", &Group::levels).Field("ways", &Group::ways);
}

// The id counters are described along with the table, so that ids handed out after a read carry on
// from the stored values.
void LevelsManager::Describe(engine::Schema<LevelsManager>& s) {
    s.Field("useFading", &LevelsManager::useFading)
        .Field("fadingTime", &LevelsManager::fadingTime)
        .Field("curWayID", &LevelsManager::curWayID)
        .Field("curGroupID", &LevelsManager::curGroupID)
        .Property("Levels", &LevelsManager::LevelsForWrite, &LevelsManager::SetLevelsFromRead)
        .Property("Groups", &LevelsManager::GroupsForWrite, &LevelsManager::SetGroupsFromRead);
}
