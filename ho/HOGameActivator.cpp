/*
 * Takes a hidden-object scene from creation to a running play and ends that play with the scene.
 * Start hands the activator to HOController, at once or when the level load is over, or leaves for
 * the map if nothing can be found. CreateGame then settles the object group, creates the HOGame
 * and opens its panels before additions, hints and drops are set up. HOObjects and the two caches
 * are shared state: choosing a group refills the object list and drops the visual cache, which is
 * filled again on demand.
 */
#include "HOGameActivator.h"

#include <algorithm>

#include "HOGame.h"
#include "HOGroup.h"
#include "HOObject.h"
#include "HOSelections.h"
#include "HOVisualObject.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "launch/HOController.h"
#include "launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Routine.h"
#include "player/drops/DropController.h"
#include "scene/InputSink.h"

QM_COMPONENT(HOGameActivator, "HOGameActivator");

HOGameActivator::HOGameActivator() = default;
HOGameActivator::~HOGameActivator() = default;

void HOGameActivator::OnCreate() {
    SceneBehaviourEx::OnCreate();
    HOObjects.clear();
    // Authored references that do not resolve are dropped here, so the emptiness test in StartPlay
    // counts objects that exist, not entries in the scene file.
    for (const auto& r : authoredObjects)
        if (auto* o = r.Get(this)) HOObjects.emplace_back(o);
    if (auto* battery = InstancesManager::BatteryManager())
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Economy);
}

void HOGameActivator::Start() {
    // A scene built while its level still loads waits for the load's end: the windows of the level before
    // are closed when it ends, and the play's own must not go with them.
    if (LevelsManager::IsLoading()) {
        StartRoutine(StartPlayWhenLoaded());
        return;
    }
    StartPlay();
}

engine::Routine HOGameActivator::StartPlayWhenLoaded() {
    co_await engine::WaitWhile{[] { return LevelsManager::IsLoading(); }};
    StartPlay();
}

void HOGameActivator::StartPlay() {
    auto* levels = InstancesManager::LevelsManager();
    // Without a previous level neither branch runs: no play is requested, yet the drops below are
    // still shown.
    if (levels && levels->PrevLevel()) {
        if (HOObjects.empty()) {
            // Nothing to find: a content fault; the player goes back with the energy spent on it.
            engine::Debug::LogError("Location " + LocationName + ": the scene has no findable object");
            UniversalController::Instance()->ExitToMap(true);
        } else {
            // The controller takes this activator, counts anew and builds the play of the launcher's mode.
            HOController::Instance()->InitGameActivator(this);
        }
    }
    DropController::Instance()->ShowDropsWithInit();
}

void HOGameActivator::OnDestroyed() {
    // The play ends with its scene at the latest; the launcher's disposal of it, when it came first, stays.
    if (hoGame_) hoGame_->Dispose();
    hoGame_.reset();
    // The controller is released only while it still holds this activator; if another activator
    // has been registered meanwhile, its play is left alone.
    if (!InstancesManager::Exited && HOController::IsExists() && HOController::Instance()->HOActivator() == this)
        HOController::Instance()->DeInitGameActivator();
    SceneBehaviourEx::OnDestroyed();
}

HOGameActivator* HOGameActivator::Current() {
    return HOController::IsExists() ? HOController::Instance()->HOActivator() : nullptr;
}

std::shared_ptr<IWindowStarter> HOGameActivator::ReturnConcreatePanelHOStarter(HOGame* hoGame,
                                                                               SceneAndGUIModifier::GUIModifier mode) {
    // Null while no maker is installed; CreateGame then skips the mode without opening a window.
    return panelStarters ? panelStarters(hoGame, mode) : nullptr;
}

const std::vector<engine::Ref<HOVisualObject>>& HOGameActivator::HOVisualObjects() {
    // An empty cache means "not collected yet", so a scene without visual objects is searched
    // again on each call. Entries can outlive their objects, which is why HOVisualObjectsLive
    // filters them.
    if (hoVisualObjects.empty())
        for (auto* v : gameObject()->GetComponentsInChildren<HOVisualObject>()) hoVisualObjects.emplace_back(v);
    return hoVisualObjects;
}

std::vector<HOVisualObject*> HOGameActivator::HOVisualObjectsLive() {
    std::vector<HOVisualObject*> out;
    for (const auto& v : HOVisualObjects())
        if (auto* p = v.Get()) out.push_back(p);
    return out;
}

const std::vector<HOGameActivator::VisualPair>& HOGameActivator::DeprecatedPairs() {
    // Measured once, on the visual objects alive at the first call, and kept if at least one pair
    // was found. The 0.5 means that an overlap covering half of either object's box makes a pair.
    if (deprecatedPairs.empty())
        deprecatedPairs = HOSelections::Instance()->GetIntersectionsPairs(HOVisualObjectsLive(), 0.5f);
    return deprecatedPairs;
}

InputSink* HOGameActivator::BackgroundInputSink() {
    if (auto* s = backgroundInputSink.Get()) return s;
    // The sink is looked up on first use and again if the cached one has gone; the result is null
    // when the background does not resolve or carries no sink.
    if (auto* bg = background.Get(this)) backgroundInputSink = bg->GetComponent<InputSink>();
    return backgroundInputSink.Get();
}

std::vector<HOGroup*> HOGameActivator::Groups() const {
    std::vector<HOGroup*> out;
    for (const auto& r : HOGroups)
        if (auto* g = r.Get(this)) out.push_back(g);
    return out;
}

bool HOGameActivator::RemoveHOObject(const HOObject* obj) {
    // Only the list entry goes, and only the first match; the object itself stays in the scene.
    auto it = std::find_if(HOObjects.begin(), HOObjects.end(), [obj](const auto& r) { return r.Get() == obj; });
    if (it == HOObjects.end()) return false;
    HOObjects.erase(it);
    return true;
}

std::vector<HOObject*> HOGameActivator::HOObjectsLive() const {
    std::vector<HOObject*> out;
    for (const auto& r : HOObjects)
        if (auto* o = r.Get()) out.push_back(o);
    return out;
}

// Group 0 is used while the launcher has installed no index source.
void HOGameActivator::InitHOGroup() { InitHOGroup(currentGroupIndex ? currentGroupIndex() : 0); }

void HOGameActivator::InitHOGroup(int index) {
    const auto groups = Groups();
    if (groups.empty()) return;
    // With index -2 the draw is from 0, 1 and 2. The result is still checked against the group
    // count, so with two groups a drawn 2 is logged and becomes group 0.
    int i = index < 0 ? Randomizer::GetRandValue(0, -index + 1) : index;
    if (i >= static_cast<int>(groups.size())) {
        engine::Debug::LogError("Location " + LocationName + ": group index " + std::to_string(i) + " outside its " +
                                std::to_string(groups.size()) + " groups; group 0 is played");
        i = 0;
    }
    // Stored after the correction above, so it names the group really played. It stays at -1 in a
    // scene without groups.
    activeGroupIndex = i;
    // The group's objects replace the authored list instead of adding to it.
    HOObjects.clear();
    for (auto* o : groups[static_cast<std::size_t>(i)]->Objects()) HOObjects.emplace_back(o);
    // Groups switch themselves off when created, so the chosen one must be activated before its
    // variants can be collected. The cache is cleared after that, which makes the next
    // HOVisualObjects call see them.
    groups[static_cast<std::size_t>(i)]->Activate();
    ClearVisualObjectsCache();
}

void HOGameActivator::CreateGame(const std::shared_ptr<SceneAndGUIModifier>& game) {
    // The group is settled first, so HOObjects already holds its objects when HOGame::Create
    // receives this activator.
    if (!Groups().empty()) InitHOGroup();
    auto play = HOGame::Create(this);
    // A given mode object is shared, not copied: the text mode added below for an empty one is
    // visible to the caller as well.
    auto mode = game ? game : std::make_shared<SceneAndGUIModifier>();
    if (mode->GUIModifiers().empty()) {
        engine::Debug::LogError("GUIModifiers are not specified.");
        mode->Add(SceneAndGUIModifier::GUIModifier::TextMode);
    }
    auto* windows = InstancesManager::WindowsManager();
    for (auto m : mode->GUIModifiers()) {
        auto starter = ReturnConcreatePanelHOStarter(play.get(), m);
        if (!starter || !windows) continue;
        auto ref = windows->CreateWindow(starter);
        auto* view = ref ? ref->View() : nullptr;
        // This window accompanies the main panel. It is kept in its own field, skips the
        // BoundPanel test and has no replacement when missing.
        if (m == SceneAndGUIModifier::GUIModifier::RedReward) {
            if (!view) engine::Debug::LogError("Play mode RedReward: no window " + PanelPath(*starter));
            play->HOPanelViewControllerAdditional = view;
            if (view) view->Show();
            continue;
        }
        if (!BoundPanel(view, play.get())) view = FallbackPanel(play.get(), m, *starter, view);
        if (view) view->Show();
        // Each mode other than RedReward writes this field, so with two of them the later view
        // remains. It is null when the fallback failed too.
        play->HOPanelViewController = view;
    }
    play->ApplyAdditions(mode);
    play->HintManager();
    if (HOGame::initHints) HOGame::initHints(play.get());
    CreateTutorials();
    // Called after the loop, when the play's own windows have been created.
    if (windows) windows->CaptureInitialWindowsCount();
    DropController::Instance()->Init(gameObject());
}

std::string HOGameActivator::PanelPath(const IWindowStarter& starter) {
    return "GUI/" + starter.GetGroup() + "/" + starter.GetName();
}

bool HOGameActivator::BoundPanel(ViewController* view, const HOGame* play) {
    // The cast gives null both for a missing view and for a window of another kind, so one test
    // covers them; a find panel tied to a different play fails as well.
    const auto* panel = dynamic_cast<const HOFindPanel*>(view);
    return panel && panel->BoundTo(play);
}

// Without a panel the play would never begin: a mode whose window is missing or of another kind plays with
// the plain text panel.
ViewController* HOGameActivator::FallbackPanel(HOGame* play, SceneAndGUIModifier::GUIModifier mode,
                                               const IWindowStarter& starter, ViewController* wrong) {
    engine::Debug::LogError(std::string("Play mode ") + SceneAndGUIModifier::Name(mode) + ": " + PanelPath(starter) +
                            (wrong ? " holds no find panel of its kind" : " is missing") +
                            "; the plain text panel is shown");
    // The unsuitable window is destroyed before its replacement is created, so the caller must go
    // on with the returned view only.
    if (wrong) wrong->DestroyWindow(false);
    auto* windows = InstancesManager::WindowsManager();
    // If the text mode itself failed there is no second attempt: text stays null and the method
    // ends with the error and a null result.
    auto text = mode == SceneAndGUIModifier::GUIModifier::TextMode
                    ? nullptr
                    : ReturnConcreatePanelHOStarter(play, SceneAndGUIModifier::GUIModifier::TextMode);
    auto ref = text && windows ? windows->CreateWindow(text) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (BoundPanel(view, play)) return view;
    engine::Debug::LogError("The plain text panel " + (text ? PanelPath(*text) : PanelPath(starter)) +
                            " cannot be shown either: the play does not start");
    if (view) view->DestroyWindow(false);
    return nullptr;
}

// The tutorial steps of a scene come with the tutorials.
void HOGameActivator::CreateTutorials() {}

void HOGameActivator::InitForPSDImporter() {
    HOObjects.clear();
    // Works from the hierarchy instead of the authored references, and Init fills each object's
    // variant list on the way.
    for (auto* o : gameObject()->GetComponentsInChildren<HOObject>()) {
        o->Init();
        HOObjects.emplace_back(o);
    }
}

void HOGameActivator::Describe(engine::Schema<HOGameActivator>& s) {
    // The scene-file name "HOObjects" maps to authoredObjects; the run-time list of the same name
    // is not described. Changing one of these strings cuts existing scene files off from the
    // field.
    s.Field("LocationName", &HOGameActivator::LocationName)
        .Field("background", &HOGameActivator::background)
        .Field("HOGroups", &HOGameActivator::HOGroups)
        .Field("HOObjects", &HOGameActivator::authoredObjects);
}
