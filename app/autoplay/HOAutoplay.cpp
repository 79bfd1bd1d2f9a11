#include "app/autoplay/HOAutoplay.h"

#include <cstdio>
#include "app/autoplay/AutoplaySupport.h"

#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "ho/modes/HOGameDiffAddition.h"
#include "ho/modes/HOVisualObjectGhost.h"
#include "ho/modes/HOVisualObjectMorph.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "ho_ui/hud/HOHintDisabler.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/panels/HOPanelViewController.h"
#include "ho_ui/panels/HORedRewardPanelWindowViewController.h"
#include "ho_ui/panels/HOTextCrazyLetterPanelViewController.h"
#include "ho_ui/tools/GUIPendantDetector.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "ho_ui/tools/HOPendantHint.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/scenes/Time.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/PlayerInfoModel.h"
#include "player/StartUpWindows.h"
#include "scene/CameraZoomer.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayersManager.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"
#include "town/photo/MakePhotoView.h"

namespace {

// Where in the sound mix a milestone falls: what --audio-out has written up to this frame, which is where
// a sound started now begins in it.
std::string AtMix() {
    char text[48];
    std::snprintf(text, sizeof text, " (mix %.4f s)",
                  static_cast<double>(engine::AudioMixer::Instance().FramesMixed()) / engine::AudioMixer::kSampleRate);
    return text;
}

}  // namespace

bool HOAutoplay::InTown() { return autoplay::InTown(); }

HOAutoplay::~HOAutoplay() {
    HOCompleteWindowViewController::OnRewardVideoEnded.Remove(videoEnded_);
    if (auto game = game_.lock()) game->OnObjectStartAction.Remove(found_);
    // The hook captured this autoplay: a later one (the screens tour plays several) wraps the original.
    LaunchHooks::createCompleteWindow = madeCompleteWindow_;
}

ViewController* HOAutoplay::ShownCompleteWindow() const {
    auto* window = complete_.Get();
    if (state_ != State::WaitComplete || !window || window->State() != ViewController::WindowState::Visible)
        return nullptr;
    // The window is done once its progress has counted over and the new stars have filled.
    auto* complete = dynamic_cast<HOCompleteWindowViewController*>(window);
    return !complete || complete->StarsFilled() ? window : nullptr;
}

void HOAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown:
            // The town settles for a second before the location is chosen.
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && ++waitFrames_ > 60) StartFromTown();
            break;
        case State::CheckingBundle:
            break;
        case State::WaitPlay: {
            auto* launcher = UniversalController::Instance();
            auto game = std::dynamic_pointer_cast<HOGame>(launcher->Game);
            if (game && game->Initialized()) {
                const auto mode = launcher->HOSceneAndGUIModifier();
                engine::Debug::Log("Autoplay: mode " + (mode ? mode->ToString() : std::string("none")) + AtMix());
                game_ = game;
                found_ = game->OnObjectStartAction.Add([this](HOObject* o) { OnFound(o); });
                if (auto* bulb = dynamic_cast<HOBulbHint*>(game->HintManager()->GetHint(HOBulbHint::Path)))
                    bulb->FinishShoot.Add([](HOVisualObject* target) { OnBulbShot(target); });
                // A tool that holds back the win (the magnet) ends before the won line.
                game->HintManager()->OnHintFinished.Add(
                    [] { engine::Debug::Log("Autoplay: the tool ended" + AtMix()); });
                state_ = State::Playing;
            }
            break;
        }
        case State::Playing: {
            auto game = game_.lock();
            if (!game || game->IsComplete()) {
                // A touch still held (the tool found the last object under it) is lifted first.
                if (touching_) {
                    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
                    touching_ = false;
                    holdLeft_ = 0;
                }
                if (game && game->GetScoreLayer()) score_ = static_cast<int>(game->GetScoreLayer()->Score());
                state_ = State::WaitComplete;
                break;
            }
            if (!touching_ && message_.Tick()) break;
            WatchFallenLetters(*game);
            // A tool is tried in a plain play only: the modes keep their own input (pans, fades, hidden buttons).
            if (!touching_ && !toolPressed_ && PlainPlay() && PressTool(*game)) break;
            TapNext(*game);
            break;
        }
        case State::WaitComplete: {
            auto* window = complete_.Get();
            if (auto* shown = ShownCompleteWindow()) {
                if (TryPhoto(*shown)) break;
                if (auto* complete = dynamic_cast<HOCompleteWindowViewController*>(shown)) {
                    const auto* launcher = UniversalController::Instance();
                    const int before = complete->Data.CopyHOData
                                           ? launcher->GetSkillLevel(complete->Data.CopyHOData->Points).Stars
                                           : 0;
                    engine::Debug::Log("Autoplay: stars " + std::to_string(before) + " -> " +
                                       std::to_string(complete->Data.Level) + ", time " + complete->Data.TimeStr);
                    videoEnded_ = HOCompleteWindowViewController::OnRewardVideoEnded.Add(
                        [coins = complete->Data.Coins, xp = complete->Data.XP] {
                            engine::Debug::Log("Autoplay: double reward, coins +" + std::to_string(coins) +
                                               ", experience +" + std::to_string(xp));
                        });
                }
                shown->Close();
                state_ = State::WaitBack;
            } else if (!window && autoplay::InTown()) {
                // The end window could not be opened: the play went back to the town on its own.
                engine::Debug::Log("Autoplay: won " + location_ + ", score " + std::to_string(score_) +
                                   "; back in the town without the end window");
                state_ = State::Done;
            }
            break;
        }
        case State::Photo:
            PhotoTick();
            break;
        case State::WaitBack:
            if (autoplay::InTown()) {
                HOCompleteWindowViewController::OnRewardVideoEnded.Remove(videoEnded_);
                state_ = State::Done;
            } else if (auto* complete = dynamic_cast<HOCompleteWindowViewController*>(complete_.Get());
                       complete && complete->adShown && complete->State() == ViewController::WindowState::Visible) {
                // The first close played the double-reward video; once it has ended, close again.
                complete->Close();
            }
            break;
        case State::Done:
            break;
    }
}

HOAutoplay::HOAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {
    // The complete window is the one the launcher asks for; the autoplay closes it like the player.
    madeCompleteWindow_ = LaunchHooks::createCompleteWindow;
    LaunchHooks::createCompleteWindow = [this, make = madeCompleteWindow_](const HOCompleteWindowData& data) {
        ViewController* window = make ? make(data) : nullptr;
        complete_ = window;
        // Told as the window opens, before its jingle takes the music's place.
        if (window)
            engine::Debug::Log("Autoplay: won " + location_ + ", score " + std::to_string(data.Points) + AtMix());
        return window;
    };
}

bool HOAutoplay::TryPhoto(ViewController& shown) {
    auto* complete = dynamic_cast<HOCompleteWindowViewController*>(&shown);
    if (photoTried_ || !complete || !ScreenshotMaker::IsEnabled()) return false;
    auto* button = complete->photoButton.Get(complete);
    auto* maker = button ? button->GetComponent<MakePhotoController>() : nullptr;
    if (!button || !button->activeInHierarchy() || !maker) return false;
    // The button fades in after its frame's animation; it is pressed once it is fully there.
    auto* sprite = maker->makePhotoButton.Get(maker);
    engine::Vector2 at;
    if (sprite && sprite->alpha() < 1 && ++photoFrames_ < 300) return true;  // five seconds at most
    photoTried_ = true;
    if (!autoplay::InterfacePoint(button, at)) {
        engine::Debug::LogWarning("Autoplay: the photo button is not on screen; no photo");
        return false;
    }
    photoFinger_.Press(at);
    photoFrames_ = 0;
    state_ = State::Photo;
    return true;
}

void HOAutoplay::PhotoTick() {
    if (photoFinger_.Release()) return;
    ++photoFrames_;
    auto* view = autoplay::OnScreenWindow<MakePhotoView>();
    if (view && view->canClose && view->State() == ViewController::WindowState::Visible) {
        const auto* photo = view->photo.Get(view);
        const auto texture = photo ? photo->mainTexture() : nullptr;
        engine::Debug::Log("Autoplay: photo " + std::to_string(texture ? texture->width : 0) + " x " +
                           std::to_string(texture ? texture->height : 0) + AtMix());
        view->Close();
        return;
    }
    // Back to the complete window once the photo window has gone (or never came within ten seconds).
    if ((!view && photoFrames_ > 2) || photoFrames_ > 600) {
        if (photoFrames_ > 600) engine::Debug::LogWarning("Autoplay: the photo window did not end; going on");
        state_ = State::WaitComplete;
    }
}

void HOAutoplay::StartFromTown() {
    if (townStarter_) {
        // Seeded here too: from the map's menu the location starts a few frames later, always the same ones.
        if (seed_) Randomizer::InitState(seed_);
        townStarter_();
        state_ = State::WaitPlay;
        return;
    }
    state_ = State::CheckingBundle;
    autoplay::StartLocation(location_, true, seed_,
                            [this](bool started) { state_ = started ? State::WaitPlay : State::Done; });
}

namespace {

// The copy camera of a split view that draws `layer`; none without a split.
engine::Camera* CameraDrawing(int layer) {
    auto* zoomer = CameraZoomer::Instance();
    if (!zoomer) return nullptr;
    for (const auto& cam : zoomer->copyToCameras)
        if (cam && (cam->cullingMask() & (1 << layer))) return cam.Get();
    return nullptr;
}

// A morph object counts as shown once it is fully faded in; any other listed object always.
bool Shown(HOVisualObject* visual) {
    auto* morph = visual->gameObject()->GetComponent<HOVisualObjectMorph>();
    return !morph || morph->Alpha() >= 0.99f;
}

}  // namespace

void HOAutoplay::TapNext(HOGame& game) {
    if (touching_ && holdLeft_ > 0) {
        holdLeft_ -= engine::Time::deltaTime();
        if (holdLeft_ > 0) return;
        engine::Debug::Log("Autoplay: lifted the touch held on " + held_ + AtMix());
    }
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        holdLeft_ = 0;
        return;
    }
    // The opening zoom and the differences pan hold input: a touch now would only cut them short.
    if (InputHelper::State() == InputHelper::StateOfInput::OFF) return;
    const auto active = game.HOActiveObjects();
    if (game.InAnimation()) return;
    HOObject* obj = nullptr;
    // The held touch goes to an object the hand-steered tool's detector can reach.
    const auto* reach = holdNext_ ? DetectorReach(game) : nullptr;
    for (auto* o : active) {
        if (!o->VisualObject || !Shown(o->VisualObject.Get())) continue;
        if (engine::Vector2 s; reach && (!ScreenPoint(*o, s) || !InReach(*reach, s)) && o != active.back()) continue;
        // An object under the HUD is left for later: the touch would press the interface.
        if (auto* c = o->SuitableCamera()) {
            const auto s = c->WorldToScreenPoint(o->VisualObject->transform()->position());
            if (engine::ui::UICamera::RaycastAll({s.x, s.y}) && o != active.back()) continue;
        }
        obj = o;
        break;
    }
    if (!obj) return;
    auto* visual = obj->VisualObject.Get();
    auto* cam = obj->SuitableCamera();
    engine::Vector3 at = visual->transform()->position();
    // In differences every other find taps the empty place on the other side.
    auto* ghost = visual->transform()->Find(HOVisualObjectGhost::GhostName);
    if (ghost && ghost->gameObject()->GetComponent<HOVisualObjectGhost>() && (taps_++ % 2 == 1)) {
        if (auto* other = CameraDrawing(ghost->gameObject()->layer())) {
            cam = other;
            at = ghost->position();
        }
    }
    if (!cam) {
        if (++waitFrames_ % 300 == 0) engine::Debug::LogWarning("Autoplay: no camera shows " + obj->name());
        return;
    }
    const auto p = cam->WorldToScreenPoint(at);
    // A split view shows half the picture, and a screen wider or narrower than the picture crops it: the
    // player pans to the place first.
    auto* zoomer = CameraZoomer::Instance();
    if (zoomer && !cam->pixelRect().Contains({p.x, p.y}) && !panned_) {
        zoomer->MoveToPoint(engine::Vector3{at.x, at.y, 0});
        panned_ = true;
        return;
    }
    panned_ = false;
    last_ = {p.x, p.y};
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    if (holdNext_) {
        holdNext_ = false;
        holdLeft_ = HoldSeconds;
        held_ = visual->name();
        engine::Debug::Log("Autoplay: holding the touch on " + held_ + " at frame " +
                           std::to_string(engine::Time::frameCount()) + ", screen (" +
                           std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")" +
                           AtMix());
    }
}

const std::map<WorldSide, engine::Vector2>* HOAutoplay::DetectorReach(HOGame& game) {
    const auto manager = game.HintManager();
    auto* pendant = manager ? dynamic_cast<HOPendantHint*>(manager->CurrentHint()) : nullptr;
    auto* detector = pendant ? pendant->Detector() : nullptr;
    return detector && !detector->MOVE_AREAS.empty() ? &detector->MOVE_AREAS : nullptr;
}

bool HOAutoplay::InReach(const std::map<WorldSide, engine::Vector2>& areas, engine::Vector2 at) {
    const auto side = [&](WorldSide s) { return areas.count(s) ? areas.at(s) : engine::Vector2{}; };
    return at.x > side(WorldSide::Left).x && at.x < side(WorldSide::Right).x && at.y > side(WorldSide::Bottom).y &&
           at.y < side(WorldSide::Top).y;
}

bool HOAutoplay::ScreenPoint(const HOObject& obj, engine::Vector2& at) {
    auto* visual = obj.VisualObject.Get();
    auto* cam = obj.SuitableCamera();
    if (!visual || !cam) return false;
    const auto p = cam->WorldToScreenPoint(visual->transform()->position());
    at = {p.x, p.y};
    return true;
}

void HOAutoplay::OnFound(HOObject* obj) {
    auto* v = obj ? obj->VisualObject.Get() : nullptr;
    engine::Debug::Log("Autoplay: found " + (v ? v->name() : std::string("?")) + AtMix());
    // A find whose name the red-reward tab shows in red drops the event item.
    auto game = game_.lock();
    auto* red = game ? dynamic_cast<HORedRewardPanelWindowViewController*>(game->HOPanelViewControllerAdditional.Get())
                     : nullptr;
    auto* text = game ? dynamic_cast<HOPanelViewController*>(game->HOPanelViewController.Get()) : nullptr;
    if (red && text && red->CurrentRed() >= 0 && text->PanelLayer()->GetIndex(obj) == red->CurrentRed())
        engine::Debug::Log("Autoplay: red find " + (v ? v->name() : std::string("?")));
}

void HOAutoplay::OnBulbShot(HOVisualObject* target) {
    auto* owner = target ? target->MyHOObject() : nullptr;
    engine::Vector2 at;
    if (!owner || !ScreenPoint(*owner, at)) return;
    char where[64];
    std::snprintf(where, sizeof where, ", screen (%.0f, %.0f)", static_cast<double>(at.x), static_cast<double>(at.y));
    engine::Debug::Log("Autoplay: the bulb points at " + target->name() + where + AtMix());
}

bool HOAutoplay::PlainPlay() {
    const auto mode = UniversalController::Instance()->HOSceneAndGUIModifier();
    if (!mode) return true;
    // The night keeps its flashlight on the GUI layer: tool buttons still take their presses.
    for (auto m : mode->SceneModifiers())
        if (m != SceneAndGUIModifier::SceneModifier::HOClassicGame &&
            m != SceneAndGUIModifier::SceneModifier::HONightGame)
            return false;
    return true;
}

bool HOAutoplay::PressTool(HOGame& game) {
    auto* hud = game.MainPanelViewController.Get();
    const auto counters = game.HintLayer();
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!hud || !counters || !cam || game.InAnimation() || !game.Playable()) return false;
    for (const auto& e : hud->HintElements) {
        auto* button = e.Get();
        if (!button) continue;
        const std::string path = button->gameObject()->name();
        const int count = counters->GetHintCount(path);
        if (count < 1) continue;
        // A button off in this mode answers with a message, not the tool.
        if (auto* off = button->gameObject()->GetComponent<HOHintDisabler>(); off && off->Disabled()) continue;
        toolPressed_ = true;
        const auto manager = game.HintManager();
        const auto* tool = manager ? manager->GetHint(path) : nullptr;
        holdNext_ = tool && tool->IsHandSteered();
        const auto p = cam->WorldToScreenPoint(button->transform()->position());
        last_ = {p.x, p.y};
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
        touching_ = true;
        engine::Debug::Log("Autoplay: pressed " + path + ", " + std::to_string(count) + " held" + AtMix());
        return true;
    }
    return false;
}

void HOAutoplay::WatchFallenLetters(HOGame& game) {
    auto* panel = dynamic_cast<HOTextCrazyLetterPanelViewController*>(game.HOPanelViewController.Get());
    if (!panel) return;
    for (const auto& [slot, ref] : panel->CrazyLetters) {
        auto* table = ref.Get();
        if (!table || !table->gameObject()->activeInHierarchy()) continue;
        std::string word;
        int dashes = 0;
        for (auto* cell : table->gameObject()->GetComponentsInChildren<engine::ui::UILabel>()) {
            word += cell->text();
            dashes += cell->text() == "-" && cell->finalAlpha() > 0.5f;
        }
        // A dash shown that was not there before (a new name starts without).
        const int seen = std::exchange(dashes_[slot], dashes);
        if (dashes > seen) engine::Debug::Log("Autoplay: a letter fell from " + word + AtMix());
    }
}
