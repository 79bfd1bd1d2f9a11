/*
 * Runs a hidden-object play from construction to its win. The constructor attaches score, tool
 * counters, HUD and timer; Init later picks the objects, shuffles them and connects the first few
 * to taps. A found object raises its start and end events, then OnObjectChangedFromGUI hands it to
 * ProcessObject, which retires it, connects the next one from the queue and tests for the win.
 * HOVisualObjectsWithOrder and vosQueue share one order and must advance together, because the
 * active objects are read from the front of the first while replacements come from the second.
 * Dispose takes down the windows and subscriptions.
 */
#include "HOGame.h"

#include <algorithm>
#include <cmath>

#include "HOGameActivator.h"
#include "HOObject.h"
#include "HOSelections.h"
#include "HOSounds.h"
#include "HOVisualObject.h"
#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "core/timers/Timer.h"
#include "game/HOScoreLayer.h"
#include "gui/windows/ViewController.h"
#include "launch/HOController.h"
#include "launch/UniversalController.h"
#include "modes/HOGameAmuletAddition.h"
#include "modes/HOGameDiffAddition.h"
#include "modes/HOGameMirrorAddition.h"
#include "modes/HOGameMorphAddition.h"
#include "modes/HOGameStandartSurveyAddition.h"
#include "modes/HOGameWanderingFogAddition.h"
#include "modes/NightAddition.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/tween/TweenEngine.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "tools/HOHintLayer.h"
#include "tools/HOHintManager.h"

namespace {

void PlayEffect(const std::string& name) { HOSounds::Play(name); }

template <typename T>
bool Holds(const std::vector<T*>& list, const T* v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// ---- construction

std::shared_ptr<HOGame> HOGame::Create(HOGameActivator* activator) {
    auto game = std::make_shared<HOGame>(activator);
    // The constructor has already run at this point. Code called from it, such as openMainPanel,
    // gets the play as an argument and cannot yet find it as the launcher's Game.
    UniversalController::Instance()->Game = game;
    if (activator) activator->SetHOGame(game);
    return game;
}

HOGame::HOGame(HOGameActivator* activator) {
    ResetEvents();
    hoGameActivator = activator;
    auto score = std::make_shared<HOScoreLayer>();
    if (activator) score->InitHolder(activator->gameObject());
    // The subscription is made with a raw pointer, so the layer has to stay alive as long as the
    // event can be raised; Dispose clears the event.
    OnObjectStartAction.Add(score.get(), &HOScoreLayer::HandleOnScoreChanged);
    SetScoreLayer(score);
    auto counters = std::make_shared<HOHintLayer>();
    counters->Init(this);
    SetHintLayer(std::move(counters));
    if (openMainPanel) openMainPanel(this);
    SubscribeZoomer();
    RunTimer();
}

std::shared_ptr<HOHintManager> HOGame::HintManager() {
    // After Dispose no manager is made any more, so the result can be null, while one made earlier
    // is still returned. The finish handler is attached together with the creation, so repeated
    // calls do not add it again.
    if (!hintManager && !disposed_) {
        SetHintManager(std::make_shared<HOHintManager>(this));
        hintManager->OnHintFinished.Add(this, &HOGame::HintManagerOnHintFinished);
    }
    return hintManager;
}

HOGame::~HOGame() {
    // A waiting zoomer callback captures this play, so it has to be removed before the object is
    // gone, even when Dispose never ran.
    UnsubscribeZoomer();
    // A play dropped without its dispose still takes its windows along.
    TakeDownWindows({HOPanelViewController, HOPanelViewControllerAdditional});
}

void HOGame::SubscribeZoomer() {
    auto* zoomer = CameraZoomer::Instance();
    if (zoomer && zoomer->initialized) {
        UpdateViewport();
        return;
    }
    // The zoomer of this scene finishes later; one run is enough, and a later scene's zoomer must not reach
    // this play.
    zoomerConnection_ = CameraZoomer::OnZoomInitializationComplete.Add([this](bool) {
        UnsubscribeZoomer();
        UpdateViewport();
    });
}

void HOGame::UnsubscribeZoomer() {
    if (zoomerConnection_) CameraZoomer::OnZoomInitializationComplete.Remove(zoomerConnection_);
    zoomerConnection_ = {};
}

// The HUD's right-hand strip is left to it; without a HUD the camera keeps its viewport. The width ends on a
// whole pixel so the scene is not resampled at its edge.
void HOGame::UpdateViewport() {
    auto* zoomer = CameraZoomer::Instance();
    auto* app = engine::Application::Current();
    const auto right = hudScreenAreaRight ? hudScreenAreaRight(this) : std::nullopt;
    if (!zoomer || !app || !right) return;
    const float W = static_cast<float>(app->device().screenWidth);
    if (W <= 0) return;
    zoomer->UpdateViewport({0, 0, FittedViewportWidth(W, *right), 1});
}

// `right` is normally negative. With W = 1000 and right = -155.5 the share is 0.8445, which is
// 844.5 pixels, floored to 844 and returned as 0.844. A positive offset is clamped to the full
// width. W must not be 0; UpdateViewport checks that before calling.
float HOGame::FittedViewportWidth(float W, float right) {
    const float w = std::clamp(1 + right / W, 0.0f, 1.0f);
    return std::floor(w * W) / W;
}

// ---- base overrides

bool HOGame::Playable() const { return !HOActiveObjects().empty(); }

bool HOGame::InAnimation() const {
    const auto visuals = HOVisualObjects();
    return std::any_of(visuals.begin(), visuals.end(),
                       [](const HOVisualObject* v) { return v->ObjectInPickUpProcess(); });
}

// Looks at the remaining objects only. CheckWin also waits for a running tool that locks the win.
bool HOGame::IsComplete() const { return HOObjects().empty(); }

float HOGame::TimeAmount() const {
    const auto mode = Mode();
    if (mode && mode->Contains(SceneAndGUIModifier::GUIModifier::TextOneWord)) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto settings = state ? state->GetModel<TextOneWordSettings>(TextOneWordSettings::Path) : nullptr;
        const auto level = UniversalController::Instance()->GetCurrentLocationLevel();
        // In the one-word mode a missing setting or level gives 0; the base's time is not used as
        // a fallback.
        return settings && level ? settings->GetTimeForLevel(level->Level) : 0.f;
    }
    return BaseGame::TimeAmount();
}

// A tool that locks the win can still be running when the last object goes, and the test in
// ProcessObject then fails. Testing again when the tool ends lets that win through.
void HOGame::HintManagerOnHintFinished() { ProcessWin(); }

void HOGame::ApplyAdditions(const std::shared_ptr<SceneAndGUIModifier>& mode) {
    using SM = SceneAndGUIModifier::SceneModifier;
    BaseGame::ApplyAdditions(mode);
    auto make = [this](std::shared_ptr<GameAddition> addition) {
        // This list keeps the additions made here, so that Dispose can pick out those the base
        // does not hold in GameAdditions.
        modeAdditions_.push_back(addition);
        addition->MakeAddition();
    };
    const auto modifiers = mode ? mode->SceneModifiers() : std::vector<SM>{};
    for (auto m : modifiers) {
        switch (m) {
            case SM::HOMirrorGame:
                make(std::make_shared<HOGameMirrorAddition>(this));
                break;
            case SM::HODiffGame:
                make(std::make_shared<HOGameDiffAddition>(this));
                break;
            case SM::HONightGame:
                make(std::make_shared<NightAddition>());
                break;
            case SM::HOWanderingFogGame:
                make(std::make_shared<HOGameWanderingFogAddition>());
                break;
            case SM::HOMorphGame:
                make(std::make_shared<HOGameMorphAddition>(this));
                break;
            default:
                break;
        }
    }
    // The standard survey is left out only in the differences mode. With a null mode the loop
    // above makes nothing, and the play still gets the survey and the amulet addition.
    if (!mode || !mode->Contains(SM::HODiffGame)) make(std::make_shared<HOGameStandartSurveyAddition>(this));
    make(std::make_shared<HOGameAmuletAddition>(this));
}

void HOGame::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The additions the base does not undo still hold subscriptions, locks or boosts: they end with the play.
    std::vector<std::shared_ptr<GameAddition>> own;
    // Collected before BaseGame::Dispose works on its own additions. One found in both lists is
    // left to the base, so it is not destroyed a second time below.
    for (auto& a : modeAdditions_)
        if (std::find(GameAdditions.begin(), GameAdditions.end(), a) == GameAdditions.end()) own.push_back(a);
    BaseGame::Dispose();
    for (auto& a : own) a->DestroyAddition();
    UnsubscribeZoomer();
    // The find panels and the HUD are the play's: they go with it, and so does every window opened under them.
    TakeDownWindows({HOPanelViewController, HOPanelViewControllerAdditional});
    HOPanelViewController.Reset();
    HOPanelViewControllerAdditional.Reset();
    for (auto* o : HOObjects()) o->Dispose();
    OnObjectChangedObject.Clear();
    OnObjectStartAction.Clear();
    OnObjectEndAction.Clear();
    OnInitialized.Clear();
    ResetEvents();
    // The sink belongs to the scene's background and not to the play; a handler left on it could
    // still be called after the play has ended.
    if (auto* sink = BackgroundSink()) sink->OnUp.Remove(this, &HOGame::Background_OnUp);
    if (hintManager) {
        hintManager->OnHintFinished.Remove(this, &HOGame::HintManagerOnHintFinished);
        hintManager->Dispose();
    }
}

// ---- initialisation

std::shared_ptr<SceneAndGUIModifier> HOGame::Mode() const {
    return UniversalController::IsExists() ? UniversalController::Instance()->HOSceneAndGUIModifier() : nullptr;
}

// The modifier comes as an int because the header only forward-declares SceneAndGUIModifier, and a
// nested enum cannot be named there.
bool HOGame::HasSceneModifier(int modifier) const {
    const auto mode = Mode();
    return mode && mode->Contains(static_cast<SceneAndGUIModifier::SceneModifier>(modifier));
}

InputSink* HOGame::BackgroundSink() const {
    auto* hoa = hoGameActivator.Get();
    return hoa ? hoa->BackgroundInputSink() : nullptr;
}

// Drops remembered names that no visual in the scene carries any more. With "lamp" and "key"
// remembered and only "key" present, "key" is left. The result follows the order of the scene's
// visuals, not the order in which they were found.
void HOGame::CleaningUsedObject() {
    auto data = HOData();
    if (!data || data->UsedObject.empty()) return;
    std::vector<std::string> kept;
    for (auto* v : HOVisualObjects())
        for (const auto& name : data->UsedObject)
            if (name == v->name()) kept.push_back(name);
    data->UsedObject = std::move(kept);
}

const std::vector<std::string>& HOGame::PreloadTemplates() {
    static const std::vector<std::string> paths{"GUI/HO/FlyingObject",
                                                "Particles/HiddenObject/HOParticlesRound",
                                                "Particles/HiddenObject/HOParticlesTailPlum",
                                                "Particles/HiddenObject/Bulb/BulbStartParticles",
                                                "Particles/HiddenObject/Bulb/BulbParticles",
                                                "Particles/HiddenObject/Bulb/HOBulbParticlesBoom",
                                                "Particles/HiddenObject/Magnet/Magnet_HO_Trail",
                                                "GUI/HO/Hint/Magnet",
                                                "GUI/HO/Hint/Boomerang",
                                                "Particles/HiddenObject/Boomerang/BoomerangMarker",
                                                "GUI/HO/Hint/Beetle",
                                                "GUI/HO/Hint/Pendant"};
    return paths;
}

void HOGame::Preload() {
    static std::vector<std::string> reportedMissing;  // a template absent from the build is named once
    auto instantiate = [](const std::string& path, bool keep) {
        auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
        if (!tpl) {
            if (std::find(reportedMissing.begin(), reportedMissing.end(), path) == reportedMissing.end()) {
                reportedMissing.push_back(path);
                engine::Debug::Log("Preload template missing, skipped: " + path);
            }
            return;
        }
        auto* obj = engine::Resources::Instantiate(*tpl);
        if (!obj || keep) return;
        // The instance may be destroyed with its scene before the delay of 2 has run out. The Ref
        // then yields null, where a raw pointer would dangle.
        engine::Ref<engine::GameObject> ref(obj);
        engine::TweenEngine::delayedCall(
            [ref] {
                if (auto* o = ref.Get()) engine::GameObject::Destroy(o);
            },
            2);
    };
    // The sound preloader is kept in the scene, while the effect templates below are made only to
    // load them and are destroyed again after the delay.
    instantiate("Audio/HOSoundPreloader", true);
    if (auto* audio = AudioManager::Instance()) audio->Preload();
    if (preloadWindows) preloadWindows();
    for (const auto& path : PreloadTemplates()) instantiate(path, false);
}

void HOGame::Init() {
    auto* hoa = hoGameActivator.Get();
    // Without an activator the flag stays unset, so a later call can still prepare the play. Once
    // it is set, a repeated call must not select objects or add handlers again.
    if (!hoa || initialized_) return;
    initialized_ = true;
    auto* controller = HOController::Instance();
    const auto location = CurrentLocation();
    const int completions = controller->GetHOCompletedCount();
    // 1.
    engine::Debug::Log("Location " + (location ? location->GetFullPath() : std::string()));
    engine::Debug::Log("Location Play Count = " + std::to_string(completions + 1));
    // 2.-4.
    CleaningUsedObject();
    // Read before ResetHowMuchObjectsArePlaying at the end of Init; the selection and the
    // decoration count both need this value.
    const int n = controller->HowMuchObjectsArePlaying();
    // Comes before the selection, so that objects removed here are neither picked nor counted.
    if (tutorialStageComplete("Tutorial8")) CleaningObjectsWhichIntersectGUI();
    // 5.
    Preload();
    // 6.-9.
    auto& sel = *HOSelections::Instance();
    const auto data = HOData();
    const auto previous = sel.GetHOVisualsFromStringList(hoa, data ? data->UsedObject : std::vector<std::string>{});
    const auto settings = controller->HOSettings();
    const float fromPrev = settings ? settings->HowMuchObjectsUsedFromPrevGames : 0.5f;
    const auto& pairs = hoa->DeprecatedPairs();
    const auto items = location ? location->ItemsSettings() : std::vector<LocationModel::HOItemSettings>{};
    const auto playable = sel.GeneratePlayableObjects(hoa, n, previous, fromPrev, pairs, items, completions + 1);
    // Decorations come from what the playable count leaves over. With 30 objects, n = 20 and 15
    // allowed, 10 are asked for; with 4 allowed, 4. If n exceeds the number of objects the result
    // is 0. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not permit.
    const int d = std::clamp(static_cast<int>(hoa->HOObjects.size()) - n, 0,
                             std::max(0, controller->HowMuchUnActiveObjectsAreUsedInGame()));
    const auto decoration = sel.GenerateUnActiveObjects(hoa, d, playable, pairs);
    // 10. the rest leaves the scene at once
    hoa->ClearVisualObjectsCache();
    // The later steps read the scene's visuals again, so the unchosen ones have to be gone before
    // that and not at some later moment.
    for (auto* v : hoa->HOVisualObjectsLive())
        if (!Holds(playable, v) && !Holds(decoration, v)) engine::GameObject::DestroyImmediate(v->gameObject());
    // 11. decorations become scenery
    for (auto* v : decoration) {
        // The owner is read before the visual is moved and its component destroyed. Moving the
        // node under the activator keeps the picture independent of the owner's node, which may be
        // destroyed below.
        auto* owner = v->MyHOObject();
        v->transform()->SetParent(hoa->transform());
        v->ClearCollider();
        if (auto* sink = v->gameObject()->GetComponent<InputSink>()) engine::GameObject::DestroyImmediate(sink);
        engine::GameObject::DestroyImmediate(v);
        // An owner can have another visual among the playable ones, and then it must stay. It is
        // removed only when none of the playable visuals belongs to it.
        const bool ownerPlays = owner && std::any_of(playable.begin(), playable.end(),
                                                     [owner](HOVisualObject* p) { return p->MyHOObject() == owner; });
        if (owner && !ownerPlays) {
            hoa->RemoveHOObject(owner);
            engine::GameObject::DestroyImmediate(owner->gameObject());
        }
    }
    // 12. the playable ones wait disconnected
    hoa->ClearVisualObjectsCache();
    for (auto* v : hoa->HOVisualObjectsLive()) {
        auto* owner = v->MyHOObject();
        if (!owner) continue;
        // Every visual with an owner is linked and disconnected here, also those listed first; the
        // loop over the queue below then connects just the first ones.
        owner->VisualObject = v;
        owner->ObjectStartAction.Add(this, &HOGame::HandleObjectStartAction);
        owner->ObjectEndAction.Add(this, &HOGame::HandleObjectEndAction);
        owner->DisconnectInputSink();
    }
    // 13.
    for (auto* o : hoa->HOObjectsLive())
        if (!o->VisualObject) {
            // An object without a visual cannot be found, and as long as it stayed in the list
            // CheckWin would not report a win.
            hoa->RemoveHOObject(o);
            engine::GameObject::Destroy(o->gameObject());
        }
    // 14. play order and the first listed
    const int a = controller->HowMuchObjectsAreActive();
    HOVisualObjectsWithOrder = hoa->HOVisualObjects();
    Randomizer::RandomizeList(HOVisualObjectsWithOrder);
    // The queue starts as a copy of the shuffled list, and the first `a` entries are taken off it
    // only. With 12 visuals A to L and a = 5, the list keeps all 12, A to E take taps and the
    // queue starts at F. When C is found it leaves the list, F moves up into the fifth place, and
    // F is also what the queue gives out next.
    vosQueue.assign(HOVisualObjectsWithOrder.begin(), HOVisualObjectsWithOrder.end());
    for (int i = 0; i < std::min<int>(a, static_cast<int>(HOVisualObjectsWithOrder.size())); ++i) {
        auto v = vosQueue.front();
        vosQueue.pop_front();
        if (auto* owner = v ? v->MyHOObject() : nullptr) owner->ConnectInputSink();
    }
    // 15.
    if (auto* sink = BackgroundSink()) {
        // In the night mode background taps are not counted as failures; ActivateTapFailureCounter
        // makes the same exception.
        if (!HasSceneModifier(static_cast<int>(SceneAndGUIModifier::SceneModifier::HONightGame)))
            sink->OnUp.Add(this, &HOGame::Background_OnUp);
    } else {
        engine::Debug::LogWarning("Background doesn't have InputSink");
    }
    // 16.-18.
    controller->ResetHowMuchObjectsArePlaying();
    PlayEffect("ho_start");
    // Replaces a check given to SetCheckWin earlier, so a custom check has to be set after this,
    // for example from OnInitialized. Until Init has run the delegate is empty unless it was set
    // from outside, and ProcessWin then does nothing.
    checkWin = [this] { return CheckWin(); };
    OnInitialized.Raise();
}

// ---- found objects

void HOGame::HandleObjectStartAction(HOObject* hoObject) {
    const auto objects = HOObjects();
    // The tapped object is still in the list here, since ProcessObject removes it later. A size of
    // 1 therefore means that the last one has just been tapped.
    if (objects.size() == 1 && objects[0] == hoObject && lastObjectStarting) lastObjectStarting();
    // Only wrong taps between two finds add up to a penalty.
    failureTapCounter = 0;
    OnObjectStartAction.Raise(hoObject);
}

void HOGame::HandleObjectEndAction(HOObject* hoObject) { OnObjectEndAction.Raise(hoObject); }

void HOGame::OnObjectChangedFromGUI(HOObject* hoObject) { ProcessObject(hoObject); }

void HOGame::ProcessObject(HOObject* hoObject) {
    auto* hoa = hoGameActivator.Get();
    if (!hoObject || !hoa) return;
    auto* visual = hoObject->VisualObject.Get();
    if (!visual) {
        engine::Debug::LogWarning(hoObject->name() + "VisualObject is null");
        return;
    }
    // The name is stored while the visual still exists. The search keeps a repeated find from
    // being added twice; later plays use this list to choose objects.
    if (auto data = HOData()) {
        auto& used = data->UsedObject;
        if (std::find(used.begin(), used.end(), visual->name()) == used.end()) used.push_back(visual->name());
    }
    hoObject->Dispose();
    hoa->RemoveHOObject(hoObject);
    // Removing the entry moves the following ones up, which brings the next waiting object into
    // the active range of HOActiveObjects. References whose visual is already gone are dropped in
    // the same pass.
    std::erase_if(HOVisualObjectsWithOrder, [visual](const auto& r) { return r.Get() == visual || !r; });
    HOObject* next = nullptr;
    const int active = HOController::Instance()->HowMuchObjectsAreActive();
    // A replacement is connected only while there are more visuals than active places and the
    // queue still holds something. Otherwise, or when the queued visual no longer exists, `next`
    // stays null and listeners learn that nothing takes the place.
    if (active < static_cast<int>(hoa->HOVisualObjects().size()) && !vosQueue.empty()) {
        auto v = vosQueue.front();
        vosQueue.pop_front();
        next = v ? v->MyHOObject() : nullptr;
        if (next) next->ConnectInputSink();
    }
    // Raised before the destruction below, so listeners can still use the found object and its
    // visual.
    OnObjectChangedObject.Raise(hoObject, next);
    engine::GameObject::DestroyImmediate(visual);
    hoa->ClearVisualObjectsCache();
    engine::GameObject::Destroy(hoObject);
    // Has to come last: the win depends on the found object having left the list.
    ProcessWin();
}

// An empty list is not enough while a tool that locks the win is running.
// HintManagerOnHintFinished repeats the test once it has ended.
bool HOGame::CheckWin() const {
    if (!HOObjects().empty()) return false;
    auto* running = hintManager ? hintManager->CurrentHint() : nullptr;
    return !running || !running->IsLockWin();
}

void HOGame::ProcessWin() {
    // A morph pair reports its second object after the win: the play is won once.
    if (won_ || !checkWin || !checkWin()) return;
    won_ = true;
    PauseTimer();
    if (onWin)
        onWin();
    else
        UniversalController::Instance()->CloseGameFromWin();
}

// ---- wrong taps

void HOGame::ActivateTapFailureCounter() {
    auto* sink = BackgroundSink();
    if (!sink || HasSceneModifier(static_cast<int>(SceneAndGUIModifier::SceneModifier::HONightGame))) return;
    // Removing first keeps the handler attached once however often this is called; attached twice,
    // one tap would count as two.
    sink->OnUp.Remove(this, &HOGame::Background_OnUp);
    sink->OnUp.Add(this, &HOGame::Background_OnUp);
}

// The count itself is kept, so taps made before the tool ran still add to those after it.
void HOGame::SuspendTapFailureCounter() {
    if (auto* sink = BackgroundSink()) sink->OnUp.Remove(this, &HOGame::Background_OnUp);
}

void HOGame::DeactivateTapFailureCounter() {
    if (auto* sink = BackgroundSink()) sink->OnUp.Remove(this, &HOGame::Background_OnUp);
    // Goes further than suspending: the tool manager is disposed too, and its end no longer
    // triggers a win test.
    if (hintManager) {
        hintManager->OnHintFinished.Remove(this, &HOGame::HintManagerOnHintFinished);
        hintManager->Dispose();
    }
}

void HOGame::Background_OnUp(engine::GameObject*) {
    ++failureTapCounter;
    PlayEffect("AcessDeniedBuzz");
    const auto settings = HOController::Instance()->HOSettings();
    const int limit = settings ? settings->FailureTapCounterValue : 10;
    // With a limit of 10 the first nine taps in a row only buzz; the tenth resets the count and
    // takes the penalty. The reset also happens when there is no timer to shorten.
    if (failureTapCounter < limit) return;
    failureTapCounter = 0;
    const auto t = GetTimer();
    if (!t) return;
    // The penalty comes off the time left; the length stays, so the time run grows by it.
    t->Shorten(static_cast<std::int64_t>(settings ? settings->PenaltyTime : 5) * 1000);
    TimerAlert();
}

// ---- views

std::shared_ptr<::HOData> HOGame::HOData() const {
    // Null without a current location, so callers test the result before using it.
    const auto location = CurrentLocation();
    return location ? location->HOData() : nullptr;
}

std::vector<HOObject*> HOGame::HOObjects() const {
    auto* hoa = hoGameActivator.Get();
    return hoa ? hoa->HOObjectsLive() : std::vector<HOObject*>{};
}

std::vector<HOVisualObject*> HOGame::HOVisualObjects() const {
    auto* hoa = hoGameActivator.Get();
    return hoa ? hoa->HOVisualObjectsLive() : std::vector<HOVisualObject*>{};
}

// Takes the first places of the shuffled order and skips entries whose visual, owner or enabled
// collider is missing. The result can therefore be shorter than the active count, and it is empty
// before Init.
std::vector<HOObject*> HOGame::HOActiveObjects() const {
    std::vector<HOObject*> out;
    if (!initialized_ || !HOController::IsExists()) return out;
    const int a = HOController::Instance()->HowMuchObjectsAreActive();
    for (int i = 0; i < std::min<int>(a, static_cast<int>(HOVisualObjectsWithOrder.size())); ++i) {
        auto* v = HOVisualObjectsWithOrder[static_cast<std::size_t>(i)].Get();
        auto* owner = v ? v->MyHOObject() : nullptr;
        auto* collider = v ? v->gameObject()->GetComponent<engine::Collider>() : nullptr;
        if (owner && collider && collider->enabled()) out.push_back(owner);
    }
    return out;
}

// A negative amount, or one not below the number of active objects, returns all of them; 0 returns
// none.
std::vector<HOObject*> HOGame::GetHOActiveObjectsToTargetAmount(int amount) const {
    auto active = HOActiveObjects();
    if (amount >= 0 && amount < static_cast<int>(active.size())) active.resize(static_cast<std::size_t>(amount));
    return active;
}

// The window is stored as a plain ViewController, so the cast gives null when none is open or when
// it does not implement HOFindPanel. The callers in this class check for that.
HOFindPanel* HOGame::FindPanel() const { return dynamic_cast<HOFindPanel*>(HOPanelViewController.Get()); }

HOObject* HOGame::GetTargetObject(int index) const {
    auto* panel = FindPanel();
    if (!panel) return nullptr;
    // The index counts in the panel's order, which need not be that of HOVisualObjectsWithOrder;
    // an index out of range gives null.
    const auto list = panel->PlayableObjects();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Searches all remaining objects, including those still waiting in the queue, and returns the
// first match when several share a name.
HOObject* HOGame::GetTargetObjectByLocalizationName(const std::string& name) const {
    for (auto* o : HOObjects())
        if (o->LocalizationName() == name) return o;
    return nullptr;
}

void HOGame::ToShowInGUI(HOObject* obj) {
    if (auto* panel = FindPanel()) panel->ToShow(obj);
}

void HOGame::ToShadowInGUI(HOObject* obj) {
    if (auto* panel = FindPanel()) panel->ToShadow(obj);
}
