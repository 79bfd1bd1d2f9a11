/*
 * Ties a miracle's object on the town map to its model: its look, its production run, its windows
 * and its reward. The model is looked up by name whenever it is needed, and BindProduction is the
 * central step. It finds or starts the run, attaches the finish handler and refreshes the look, so
 * start, build, upgrade and reward collection lead back to it. A run's finish marks the reward on
 * the model and then refreshes the map objects of that name. Which run carries the handler is kept
 * in a static table by miracle name, so it outlives the map objects. Windows report back through
 * handlers that hold a weak reference to the object.
 */
#include "town/map/MapMiracle.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/timers/BaseGameController.h"
#include "gui/helpers/ParticlesMonitor.h"
#include "gui/windows/WindowsManager.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/drops/DropController.h"
#include "player/drops/DropHooks.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "town/map/MapController.h"
#include "town/miracles/BuildMiracleViewController.h"
#include "town/miracles/MiracleProduction.h"
#include "town/miracles/MiracleViewController.h"

void MapMiracle::OnCreate() {
    SceneBehaviourEx::OnCreate();
    MapController::Instance()->mapMiracles.emplace_back(this);
    // An object without an InputSink still shows its state but takes no taps.
    if (auto* sink = gameObject()->GetComponent<InputSink>())
        tap_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnClick(sender); });
}

void MapMiracle::Start() {
    SceneBehaviourEx::Start();
    BindProduction();
}

void MapMiracle::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The run's finish handler is static and stays on the timer: the reward is still marked while no map
    // object shows the miracle.
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->mapMiracles, [this](const auto& m) { return !m || m == this; });
}

// Null when the controller is gone or no model bears miracleName, so callers must check. With a
// name that matches nothing the object stays inert: no look change, no window, no run.
std::shared_ptr<MiracleOfTheWorldModel> MapMiracle::Model() const {
    if (!MapController::IsExists()) return nullptr;
    for (const auto& m : MapController::Instance()->Miracles())
        if (m && m->Name() == miracleName) return m;
    return nullptr;
}

bool MapMiracle::ScrollCameraToShow() {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return false;
    zoomer->MoveToPoint(transform()->position(), 0.5f);
    return true;
}

// Attaches the finish handler at most once per run, however often BindProduction is called. A
// different timer under the same name takes over the table entry, and that alone silences the
// handler left on the earlier one.
void MapMiracle::Listen(const std::string& name, const std::shared_ptr<Timer>& timer) {
    if (!timer) return;
    auto& held = subscribed[name];
    if (held.lock() == timer) return;  // this run already carries the handler
    held = timer;
    // The handler is stored inside the timer, so a shared pointer here would make the timer keep
    // itself alive.
    std::weak_ptr<Timer> weak = timer;
    timer->OnTimerFinished.Add([name, weak](Timer*) {
        const auto it = subscribed.find(name);
        // A handler left on a run that was replaced (an upgrade stops one without its finish) stays quiet.
        if (it == subscribed.end() || it->second.lock() != weak.lock()) return;
        // The entry goes before the finish is handled, so the next run starts with a clean slot.
        // The name passed on is the handler's own copy and not the erased key.
        subscribed.erase(it);
        OnProductionFinished(name);
    });
}

void MapMiracle::OnProductionFinished(const std::string& name) {
    if (!MapController::IsExists()) return;
    std::shared_ptr<MiracleOfTheWorldModel> model;
    for (const auto& m : MapController::Instance()->Miracles())
        if (m && m->Name() == name) model = m;
    if (!model) return;
    // The production is finished before the refresh, because ShowState reads RewardReady from the
    // model.
    MiracleProduction::FinishProduction(*model);
    for (const auto& ref : MapController::Instance()->mapMiracles)
        if (auto* m = ref.Get(); m && m->miracleName == name) m->ShowState();
}

// Can be called repeatedly: a run in progress is found again and not restarted. An unbuilt miracle
// only gets its look refreshed.
void MapMiracle::BindProduction() {
    const auto model = Model();
    if (!model || !model->WasBuild()) {
        ShowState();
        return;
    }
    // Writes the clamped level back, so a stored level outside the range is corrected before a run
    // is looked up or started.
    model->Data()->CurrentLevel = model->ClampedLevel();
    auto timer = MiracleProduction::RunningTimer(*model);
    // A built miracle with no run and no reward lost its run between the build and its start (or while the
    // map was away): a new run starts, so no reward is ever given twice.
    if (!timer && !model->Data()->RewardReady) timer = MiracleProduction::StartProduction(*model);
    Listen(model->Name(), timer);
    ShowState();
}

namespace {
void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void PlayAll(engine::GameObject* obj) {
    if (!obj) return;
    for (auto* p : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) p->Play(false);
}
}  // namespace

void MapMiracle::ShowState() {
    const auto model = Model();
    if (!model) return;
    const bool built = model->WasBuild();
    SetActive(vision.Get(this), built);
    SetActive(effect.Get(this), !built);
    auto* reward = rewardReadyEffect.Get(this);
    const bool waits = built && model->Data()->RewardReady;
    // Acts only on a change, so a repeated refresh does not restart particles that are already
    // playing.
    if (reward && reward->activeSelf() != waits) {
        reward->SetActive(waits);
        if (waits) PlayAll(reward);
    }
}

// Plays the appearance effect once and switches it off when its particles stop. While it is still
// active a second call does nothing, so handlers do not pile up on the monitor.
void MapMiracle::ShowAppearance() {
    auto* appearance = appearanceEffect.Get(this);
    if (!appearance || appearance->activeSelf()) return;
    appearance->SetActive(true);
    PlayAll(appearance);
    auto* monitor = appearance->GetComponent<ParticlesMonitor>();
    if (!monitor) {
        monitor = appearance->AddComponent<ParticlesMonitor>();
        // The effect object is used again at the next upgrade, so the monitor must not destroy it
        // when the particles end.
        monitor->destroyOnClear = false;
    }
    if (monitor->systems.empty()) {
        appearance->SetActive(false);  // nothing to play
        return;
    }
    engine::Ref<engine::GameObject> target(appearance);
    // The handler needs its own connection to remove itself, but that is known only after Add
    // returns; the shared holder is filled then and read later.
    auto once = std::make_shared<engine::Connection>();
    *once = monitor->OnStopped.Add([target, once](ParticlesMonitor* m) {
        if (m) m->OnStopped.Remove(*once);
        if (auto* obj = target.Get()) obj->SetActive(false);
    });
    monitor->StartMonitor();
}

void MapMiracle::FadeIn() {
    auto* building = vision.Get(this);
    auto* sprite = building ? building->GetComponent<engine::AtlasSprite>() : nullptr;
    if (!sprite) return;
    auto c = sprite->color();
    // Alpha drops to zero first, so the tween has the whole way to 1 to go.
    sprite->SetColor({c.r, c.g, c.b, 0.f});
    engine::TweenEngine::alphaSprite(sprite, 1.f, FadeInSeconds);
}

// Building without a window: nothing has to close first, so the run is bound at once.
bool MapMiracle::Build() {
    if (!OnBuild(nullptr)) return false;
    BindProduction();
    return true;
}

// With a window, success means only that the build was made; the run, the fade and the effect
// follow on closing. The object is held by reference because it may be destroyed while the window
// is open.
bool MapMiracle::OnBuild(BuildMiracleViewController* window) {
    const auto model = Model();
    const auto& inventory = PlayerController::Instance()->Inventory();
    if (!model || !inventory || !MiracleProduction::Build(*model, *inventory)) return false;
    engine::Debug::Log("Miracle built: " + model->Name());
    ScrollCameraToShow();
    if (!window) {
        ShowAppearance();
        return true;
    }
    // The run starts and the building fades in once the window is gone; a run lost to a stop before that
    // starts at the next map start.
    engine::Ref<MapMiracle> self(this);
    auto closed = std::make_shared<engine::Connection>();
    *closed = window->OnWindowClosed.Add([self, closed](ViewController* w) {
        if (w) w->OnWindowClosed.Remove(*closed);
        auto* m = self.Get();
        if (!m) return;
        m->BindProduction();
        m->FadeIn();
        m->ShowAppearance();
    });
    return true;
}

bool MapMiracle::OnUpgraded() {
    const auto model = Model();
    const auto& inventory = PlayerController::Instance()->Inventory();
    if (!model || !inventory) return false;
    // Levels count from 0: with 4 entries, level 3 gives 3 + 1 >= 4 and is refused, while level 2
    // may still go up.
    if (model->WasBuild() && model->ClampedLevel() + 1 >= static_cast<int>(model->UpgradeLevels.size())) {
        engine::Debug::LogWarning("Miracle " + model->Name() + " is at its last level; it stays there");
        return false;
    }
    if (!MiracleProduction::Upgrade(*model, *inventory)) return false;
    engine::Debug::Log("Miracle upgraded: " + model->Name() + " to level " + std::to_string(model->ClampedLevel()));
    // The upgrade may have ended the old run, so the current one is looked up or started and gets
    // the handler.
    BindProduction();
    ShowAppearance();
    return true;
}

namespace {
// Creates the window without showing it, so callers can attach their handlers before Show. Null,
// with an error logged, when there is no window manager or the view is of another type.
template <typename T>
T* OpenWindow(std::shared_ptr<IWindowStarter> starter) {
    auto* windows = InstancesManager::WindowsManager();
    // Taken before the starter is moved away, since the error message needs it afterwards.
    const std::string kind = starter->GetGroup() + "/" + starter->GetName();
    auto ref = windows ? windows->CreateWindow(nullptr, std::move(starter)) : nullptr;
    auto* view = ref ? dynamic_cast<T*>(ref->View()) : nullptr;
    if (!view) engine::Debug::LogError(kind + " could not be opened");
    return view;
}
}  // namespace

BuildMiracleViewController* MapMiracle::ShowBuildWindow() {
    const auto model = Model();
    if (!model) return nullptr;
    auto* view = OpenWindow<BuildMiracleViewController>(std::make_shared<BuildMiracleWindowStarter>(model));
    if (!view) return nullptr;
    engine::Ref<MapMiracle> self(this);
    view->OnBuild.Add([self](BuildMiracleViewController* w) {
        if (auto* m = self.Get()) m->OnBuild(w);
    });
    view->Show();
    return view;
}

MiracleViewController* MapMiracle::ShowMiracleWindow(bool openUpgrade, std::shared_ptr<ItemModel> item) {
    const auto model = Model();
    if (!model) return nullptr;
    auto* view =
        OpenWindow<MiracleViewController>(std::make_shared<MiracleWindowStarter>(model, openUpgrade, std::move(item)));
    if (!view) return nullptr;
    engine::Ref<MapMiracle> self(this);
    view->OnUpgraded.Add([self](MiracleViewController*) {
        if (auto* m = self.Get()) m->OnUpgraded();
    });
    view->Show();
    return view;
}

namespace {
// The item is one the miracle's next step takes: its build while unbuilt, else its next level.
bool Needs(const MiracleOfTheWorldModel& miracle, const std::string& path) {
    const auto listed = [&](const std::vector<MiracleOfTheWorldModel::ItemPtr>& items) {
        return std::any_of(items.begin(), items.end(), [&](const auto& i) { return i && i->ItemName == path; });
    };
    if (!miracle.WasBuild()) return listed(miracle.ItemsNeeded);
    // At level 0 the parts looked at are those of UpgradeLevels[1]; at the last level nothing is
    // needed any more.
    const auto next = static_cast<std::size_t>(miracle.ClampedLevel() + 1);
    return next < miracle.UpgradeLevels.size() && listed(miracle.UpgradeLevels[next].ItemsNeeded);
}

// A part dropped onto the counters while no window is open turns the map to the miracle that needs it.
[[maybe_unused]] const bool mapMiracleInstalled = [] {
    DropHooks::focusMiracleFor = [](const std::string& path) {
        if (!MapController::IsExists() || !CurrentGameState::IsExist()) return false;
        // The first miracle in the live list that needs the part decides the answer; later ones
        // are not tried, even if its window fails to open.
        for (const auto& ref : MapController::Instance()->mapMiracles) {
            auto* mapMiracle = ref.Get();
            const auto model = mapMiracle ? mapMiracle->Model() : nullptr;
            if (!model || !Needs(*model, path)) continue;
            mapMiracle->ScrollCameraToShow();
            return mapMiracle->ShowCurStateWindow(CurrentGameState::Instance()->GetModel<ItemModel>(path));
        }
        return false;
    };
    return true;
}();
}  // namespace

// Opens the window for the next step. False at the last level, where no step is left; the item
// matters only for the upgrade window.
bool MapMiracle::ShowCurStateWindow(std::shared_ptr<ItemModel> item) {
    const auto model = Model();
    if (!model) return false;
    if (!model->WasBuild()) return ShowBuildWindow() != nullptr;
    if (model->ClampedLevel() + 1 >= static_cast<int>(model->UpgradeLevels.size())) return false;
    return ShowMiracleWindow(true, std::move(item)) != nullptr;
}

bool MapMiracle::CollectReward() {
    const auto model = Model();
    const auto reward = model ? MiracleProduction::TakeReward(*model) : nullptr;
    if (!reward) return false;
    ResourceAnalytics::NewDesignEvent("Miracles", {{"CurrentLevel", static_cast<float>(model->ClampedLevel())}},
                                      {{"Name", model->Name()}, {"Event", "RewardCollected"}});
    // A reward without an item name still counts as collected: no drop appears, but the next run
    // is bound all the same.
    if (!reward->ItemName.empty())
        DropController::Instance()->AddAndShowDrop(reward->ItemName, reward->Count, transform()->position(),
                                                   ResourceAnalytics::ItemType::MiracleReward, "RewardCollected");
    engine::Debug::Log("Miracle reward collected: " + model->Name());
    // Must follow TakeReward, because BindProduction starts no new run while RewardReady is set.
    BindProduction();
    return true;
}

void MapMiracle::OnClick(engine::GameObject*) {
    const auto model = Model();
    if (!model) return;
    // A waiting reward takes the tap, and no window opens. If nothing could be taken, the tap goes
    // on to the window.
    if (model->WasBuild() && model->Data()->RewardReady && CollectReward()) return;
    engine::Debug::Log("Miracle tapped: " + model->Name());
    // When set, openWindow replaces both default windows, whether the miracle is built or not.
    if (openWindow) {
        openWindow(*this);
    } else if (model->WasBuild()) {
        ShowMiracleWindow(false, nullptr);
    } else {
        ShowBuildWindow();
    }
}

QM_COMPONENT(MapMiracle, "MapMiracle");

// miracleName has to equal the Name() of one of the controller's miracles, as it is the object's
// only link to its model.
void MapMiracle::Describe(engine::Schema<MapMiracle>& s) {
    s.Field("miracleName", &MapMiracle::miracleName)
        .Field("vision", &MapMiracle::vision)
        .Field("effect", &MapMiracle::effect)
        .Field("appearanceEffect", &MapMiracle::appearanceEffect)
        .Field("rewardReadyEffect", &MapMiracle::rewardReadyEffect);
}
