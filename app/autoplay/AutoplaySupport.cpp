/*
 * Carries out the steps the autoplay players share, from choosing an avatar and starting a
 * location to closing the windows that follow. StartLocation either drives the town map by taps,
 * through a single SectorStart run by the frame event, or launches directly; both report through
 * the `started` callback. PlayRun uses that callback to move from the town into the play, and
 * later waits for the complete window that CompleteWindowWatch catches through a launcher hook.
 * Both hook owners put the earlier function back when destroyed. Taps span two frames, so whoever
 * presses has to come back on the next frame for the lift.
 */
#include "AutoplaySupport.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "TownMapAutoplay.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/game/BaseGame.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "player/PlayerInfoModel.h"
#include "scene/SceneLayersManager.h"
#include "town/avatar/AvatarSelectorViewController.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"

namespace autoplay {

std::vector<ViewController*> AllWindows() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    return windows ? windows->GetAllWindows() : std::vector<ViewController*>{};
}

bool InLevel(const std::string& name) {
    auto* levels = InstancesManager::LevelsManager();
    const auto level = levels ? levels->CurLevel() : nullptr;
    return level && !LevelsManager::IsLoading() && level->GetName() == name;
}

bool InTown() { return InLevel(UniversalController::MapLevel); }

namespace {
// The selector's touch in flight: pressed on one frame, lifted on the next.
bool avatarTouchDown = false;
engine::Vector2 avatarTouchAt;
}  // namespace

bool TapAvatarLook(AvatarSelectorViewController& selector, const std::string& path) {
    // The lift uses the stored point and neither argument, so it works even if the button has
    // moved or gone since the press.
    if (avatarTouchDown) {
        engine::Input::InjectTouch(0, avatarTouchAt, engine::TouchPhase::Ended);
        avatarTouchDown = false;
        engine::Debug::Log("Autoplay: avatar chosen");
        return true;
    }
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    auto* button = selector.transform()->Find(path);
    if (!cam || !button) return false;
    const auto p = cam->WorldToScreenPoint(button->position());
    avatarTouchAt = engine::Vector2(p.x, p.y);
    engine::Input::InjectTouch(0, avatarTouchAt, engine::TouchPhase::Began);
    avatarTouchDown = true;
    return true;
}

bool ChooseAvatarWhenAsked() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!windows) return false;
    for (auto* w : windows->GetAllWindows())
        if (auto* selector = dynamic_cast<AvatarSelectorViewController*>(w)) {
            // The window closes by itself once the pictures of the choice are made.
            if (selector->State() != ViewController::WindowState::Visible || selector->MakingPictures()) return true;
            // False means nothing could be pressed, so the choice is made on the selector itself
            // rather than tried again on each frame.
            if (!TapAvatarLook(*selector, "Body/Female/" + AvatarSelectorViewController::LookKeywords[1])) {
                engine::Debug::LogError("Autoplay: the selector has no second female look; chosen directly");
                selector->ChooseAvatar(static_cast<int>(PlayerInfoModel::AvatarType::Female));
            }
            return true;
        }
    return false;
}

namespace {

// Mounts the location, takes its energy and launches it at once, as the preview's start button does.
void StartDirectly(const std::string& name, bool checkBundle, int seed, std::function<void(bool)> started) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state ? state->GetModel<LocationModel>(name) : nullptr;
    if (!location) {
        engine::Debug::LogError("Autoplay: no location " + name);
        started(false);
        return;
    }
    UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
    // Holds copies of all it needs, because the bundle check answers through a callback that may
    // run after this function has returned.
    auto start = [name, location, seed, started](bool cached) {
        const auto profile = location->Profile();
        const int cost = UniversalController::GetLocationEnergyCost(location);
        // Energy equal to the cost is enough: at a cost of 20, a profile with 20 launches and
        // keeps 0, while 19 is refused. Nothing is taken until the checks have passed.
        if (!cached || !profile || profile->Energy() < cost) {
            engine::Debug::LogError("Autoplay: " + name + (cached ? " needs more energy" : " is not downloaded"));
            started(false);
            return;
        }
        profile->SetEnergy(profile->Energy() - cost);
        // However long the start-up and the town took, the play draws from here on the same.
        if (seed) Randomizer::InitState(seed);
        started(UniversalController::Instance()->LaunchScene(false));
    };
    if (!checkBundle) {
        // On this path `started` is called before StartDirectly returns, so a caller has to have
        // its own state ready beforehand.
        start(true);
        return;
    }
    AssetBundlesManager::Instance().IsCached(location->AssetName(),
                                             [start](const std::string&, bool cached) { start(cached); });
}

// One start through the town map: the taps run a step every frame until the preview's Start is pressed, then the
// start waits for the level change. Taps that find nothing to tap fall back to the direct start.
class SectorStart {
public:
    static constexpr int LaunchWaitFrames = 600;  // ten seconds for the preview to spend the energy and launch

    // spend_ copies the current energy hook in the initializer list, before the body replaces that
    // hook with a wrapper around it.
    SectorStart(const std::string& name, bool checkBundle, int seed, std::function<void(bool)> started)
        : name_(name),
          checkBundle_(checkBundle),
          seed_(seed),
          started_(std::move(started)),
          taps_(name, false),
          spend_(PreviewHooks::showEnergyConsuming) {
        taps_.Start();
        // Looks the object up through Running instead of capturing this, so a call after the reset
        // finds null and does nothing.
        frame_ = InstancesManager::OnUpdate.Add(std::function<void()>([] {
            if (auto& s = Running()) s->Tick();
        }));
        // However long the town and the taps took, the play draws from the launch on as a direct start's does.
        PreviewHooks::showEnergyConsuming = [spend = spend_, seed](ViewController* pad, int price,
                                                                   std::function<void()> done) {
            // The seeding is put in front of the preview's own continuation, so draws made while
            // the energy is being spent do not shift the play's. The wrapper holds copies and not
            // this, so it does not depend on the SectorStart still being alive when the spend
            // finishes.
            auto seeded = [seed, done = std::move(done)] {
                if (seed) Randomizer::InitState(seed);
                if (done) done();
            };
            if (spend)
                spend(pad, price, seeded);
            else
                seeded();
        };
    }
    // Undoes both registrations of the constructor; the direct start after failed taps relies on
    // this to find the original energy hook again.
    ~SectorStart() {
        InstancesManager::OnUpdate.Remove(frame_);
        PreviewHooks::showEnergyConsuming = spend_;
    }
    SectorStart(const SectorStart&) = delete;
    SectorStart& operator=(const SectorStart&) = delete;

    static std::unique_ptr<SectorStart>& Running() {
        static std::unique_ptr<SectorStart> running;
        return running;
    }

private:
    void Tick() {
        if (!taps_.Done()) {
            taps_.Tick();
            return;
        }
        if (taps_.Failed()) {
            engine::Debug::LogWarning("Autoplay: " + name_ + " starts without the town map's taps");
            // The members are moved or copied to locals first, since the reset destroys this
            // object and the direct start still needs them.
            auto name = name_;
            auto started = std::move(started_);
            const bool checkBundle = checkBundle_;
            const int seed = seed_;
            Running().reset();  // this object is gone from here on
            StartDirectly(name, checkBundle, seed, std::move(started));
            return;
        }
        const bool loading = LevelsManager::IsLoading();
        // Counts only frames after the taps are done: 599 of them return here, and the 600th
        // without a level change gives up and reports false. A change that has begun skips the
        // count and reports true.
        if (!loading && ++waited_ < LaunchWaitFrames) return;
        if (!loading) engine::Debug::LogError("Autoplay: the preview of " + name_ + " did not launch it");
        auto started = std::move(started_);
        // The slot is emptied before the callback, so the callback may itself start another
        // location.
        Running().reset();
        started(loading);
    }

    std::string name_;
    bool checkBundle_;
    int seed_;
    std::function<void(bool)> started_;
    TownMapAutoplay taps_;
    engine::Connection frame_{};
    int waited_ = 0;
    std::function<void(ViewController*, int, std::function<void()>)> spend_;  // the preview's own energy spend
};

// A player could start the location from its sector: one holds it and the player's level reaches the location's.
bool StartsFromTheMap(const std::string& name) {
    if (!startFromTheMap) return false;
    auto* sector = MapController::IsExist() ? MapController::FindMapSectorContainingLocation(name) : nullptr;
    if (!sector || !sector->Sector()) return false;
    // The menu has a button for the first locations only.
    const auto& listed = sector->Sector()->Locations;
    // The position counts from zero, and a name not found gives the list's size. If the menu had 3
    // buttons, position 2 would still have one and position 3 would be refused. A sector with a
    // single location skips the test.
    const auto at = std::find(listed.begin(), listed.end(), name) - listed.begin();
    if (listed.size() > 1 && at >= LocationMenuView::MaxButtons) {
        engine::Debug::Log("Autoplay: the menu of " + sector->SectorName + " has no room for " + name +
                           ": started without the town map");
        return false;
    }
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state ? state->GetModel<LocationModel>(name) : nullptr;
    if (!location) return false;  // the direct start reports it
    // A level equal to the needed one passes; without a profile the level is not tested.
    if (const auto profile = location->Profile(); profile && profile->Level() < location->NeededLevel()) {
        engine::Debug::Log("Autoplay: " + name + " is above the player's level: started without the town map");
        return false;
    }
    // A window over the town would take the taps; the direct start leaves it as it is.
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (windows && windows->IsNonInitialWindowsExist()) {
        engine::Debug::Log("Autoplay: a window covers the town: " + name + " started without the town map");
        return false;
    }
    return true;
}

}  // namespace

void StartLocation(const std::string& name, bool checkBundle, int seed, std::function<void(bool)> started) {
    if (!StartsFromTheMap(name)) {
        StartDirectly(name, checkBundle, seed, std::move(started));
        return;
    }
    // Assigning over a running start would build the new one first and destroy the old one after,
    // whose destructor would then put its saved energy hook over the new wrapper.
    if (SectorStart::Running()) {
        engine::Debug::LogError("Autoplay: " + name + " asked to start while another start runs");
        started(false);
        return;
    }
    SectorStart::Running() = std::make_unique<SectorStart>(name, checkBundle, seed, std::move(started));
}

CompleteWindowWatch::CompleteWindowWatch() : previous_(LaunchHooks::createCompleteWindow) {
    // The hook shares ownership of the window reference instead of capturing this, and hands the
    // launcher's window on unchanged. With no earlier hook it returns null.
    LaunchHooks::createCompleteWindow = [window = window_, make = previous_](const HOCompleteWindowData& data) {
        ViewController* opened = make ? make(data) : nullptr;
        *window = opened;
        return opened;
    };
}

// Puts back the hook found at construction, so watches that overlap have to be destroyed in the
// reverse order of their making.
CompleteWindowWatch::~CompleteWindowWatch() { LaunchHooks::createCompleteWindow = previous_; }

ViewController* CompleteWindowWatch::Visible() {
    auto* w = window_->Get();
    if (!w || w->State() != ViewController::WindowState::Visible) {
        shownFrames_ = 0;
        return nullptr;
    }
    // Each call counts as one frame: the first 89 calls on a shown window return null and the 90th
    // returns it. Any call that finds it not fully visible starts the count again.
    return ++shownFrames_ >= LookFrames ? w : nullptr;
}

bool InterfacePoint(engine::GameObject* obj, engine::Vector2& at) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!obj || !cam) return false;
    const auto p = cam->WorldToScreenPoint(obj->transform()->position());
    at = {p.x, p.y};
    return true;
}

int HeldTools(BaseGame& game, const std::string& path) {
    const auto counters = game.HintLayer();
    const auto tools = game.HintManager();
    // The -1 means no count can be given now, as opposed to 0 for none held. Without a hint
    // manager no tool is taken to be running.
    if (!game.MainPanelViewController.Get() || !counters || (tools && tools->IsProcess())) return -1;
    return counters->GetHintCount(path);
}

bool PressToolButton(BaseGame& game, const std::string& path, Finger& finger) {
    const int held = HeldTools(game, path);
    // A positive count also proves that the panel exists, as HeldTools gives -1 without it, so the
    // panel is used here without a check of its own.
    auto* button = held > 0 ? game.MainPanelViewController.Get()->GetHitElement(path) : nullptr;
    engine::Vector2 at;
    if (!button || !InterfacePoint(button->gameObject(), at)) return false;
    finger.Press(at);
    engine::Debug::Log("Autoplay: pressed " + path + ", " + std::to_string(held) + " held");
    return true;
}

PlayRun::PlayRun(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

void PlayRun::Go(Step step) {
    step_ = step;
    frames_ = 0;
}

std::string MixTime() {
    char text[48];
    std::snprintf(text, sizeof text, " (mix %.4f s)",
                  static_cast<double>(engine::AudioMixer::Instance().FramesMixed()) / engine::AudioMixer::kSampleRate);
    return text;
}

PlayRun::Step PlayRun::Tick() {
    ++frames_;
    // The play's own scene has loaded: its music begins.
    if (step_ == Step::Play && !playingSaid_ && !LevelsManager::IsLoading() && !InTown()) {
        // Play is entered as soon as the level change begins, when the town may still be current,
        // so the line waits for the change to end. The flag keeps it to one line per run.
        playingSaid_ = true;
        engine::Debug::Log("Autoplay: playing " + location_ + MixTime());
    }
    switch (step_) {
        case Step::Town:
            // The town settles for a second before the location is chosen.
            if (InTown() && !ChooseAvatarWhenAsked() && ++townFrames_ > 60) {
                // Starting is set before the call because a direct start can answer inside it; set
                // afterwards, it would overwrite the Play or Done from the callback.
                Go(Step::Starting);
                // The callback captures this, so the run has to stay alive until the start has
                // answered.
                StartLocation(location_, false, seed_, [this](bool started) { Go(started ? Step::Play : Step::Done); });
            }
            break;
        case Step::Complete:
            if (auto* window = complete_.Visible()) {
                engine::Debug::Log("Autoplay: won " + location_ + ", score " + std::to_string(score_) + wonSuffix_ +
                                   MixTime());
                window->Close();
                Go(Step::Back);
            } else if (InTown() && frames_ > 600) {
                // The frames count from Ended, so this is reached on the 601st at the earliest,
                // and only once the town is current again.
                engine::Debug::LogError("Autoplay: no complete window came after " + location_);
                Go(Step::Done);
            }
            break;
        case Step::Back:
            if (InTown()) Go(Step::Done);
            break;
        // Nothing to do here: the start's callback ends Starting, and the player ends Play through
        // Ended, Leave or Stop.
        case Step::Starting:
        case Step::Play:
        case Step::Done:
            break;
    }
    return step_;
}

void PlayRun::Ended(int score, std::string wonSuffix) {
    score_ = score;
    wonSuffix_ = std::move(wonSuffix);
    Go(Step::Complete);
}

bool WindowCloser::Tick(ViewController* window, engine::GameObject* closeButton) {
    // The lift takes a frame of its own and comes first, so it happens even when the window has
    // already gone.
    if (finger_.Release()) return true;
    if (!window) {
        // closed_ holds for one windowless Tick only: the next copies the cleared pressed_ and
        // makes it false. Closed has to be asked between the two.
        closed_ = pressed_;
        pressed_ = false;
        return false;
    }
    if (window->State() != ViewController::WindowState::Visible) return true;
    // After a press the next Tick lifts, the following 59 wait, and the one that counts 60 acts
    // again. A window that is showing or hiding does not advance the count.
    if (pressed_ && ++waited_ < 60) return true;
    engine::Vector2 at;
    const bool canPress = InterfacePoint(closeButton, at);
    if (!canPress || (pressed_ && closeWhenMissed_)) {
        if (!canPress) engine::Debug::LogWarning("Autoplay: the window has no button to press; closed directly");
        window->Close();
    } else {
        finger_.Press(at);
    }
    // Set for a direct close too, so that Closed reports it and the same wait applies before
    // another try.
    pressed_ = true;
    waited_ = 0;
    return true;
}

bool WindowCloser::Closed() { return std::exchange(closed_, false); }

// Only presses; the caller lifts the finger on the next frame with Release, before asking here
// again, as the message may still be visible then.
bool CloseTutorialMessage(Finger& finger) {
    auto* window = TutorialMessage::Current();
    if (!window || window->State() != ViewController::WindowState::Visible) return false;
    engine::Vector2 at;
    if (!InterfacePoint(window->closeButton.Get(window), at)) return false;
    finger.Press(at);
    engine::Debug::Log("Autoplay: closed the tutorial message " + window->StringID());
    return true;
}

void Finger::Press(engine::Vector2 at) {
    at_ = at;
    engine::Input::InjectTouch(0, at_, engine::TouchPhase::Began);
    down_ = true;
}

// Lifts at the stored point, so the press and the lift land on the same spot even if the target
// has moved.
bool Finger::Release() {
    if (!down_) return false;
    engine::Input::InjectTouch(0, at_, engine::TouchPhase::Ended);
    down_ = false;
    return true;
}

}  // namespace autoplay
