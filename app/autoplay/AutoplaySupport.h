#pragma once
// What every player of the host's autoplay shares: where the game is, the avatar choice a new player's town
// opens with, the start of a location from the town as the preview's start button does it, the end window
// the launcher opens, and a finger that taps through the touch feed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/ViewController.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class LocationModel;
namespace engine {
class GameObject;
}
struct HOCompleteWindowData;

namespace autoplay {

// The level is current and none is loading.
bool InLevel(const std::string& name);
bool InTown();
// A new player's town opens with the avatar choice, which keeps the town's drops waiting: the autoplay
// picks as a player would. True while the choice is still on screen.
bool ChooseAvatarWhenAsked();
// Mounts the location, takes its energy and launches its level, as the preview's start button does; the
// hidden-object scenes' bundle is checked first. `started` gets whether the level change began.
// A `seed` other than 0 seeds the game's draws just before the launch.
void StartLocation(const std::string& location, bool checkBundle, int seed, std::function<void(bool started)> started);

// Every window the window manager holds; none before the core exists.
std::vector<ViewController*> AllWindows();
// The first window of class T that is fully shown; null when none is.
template <class T>
T* VisibleWindow() {
    for (auto* w : AllWindows())
        if (auto* t = dynamic_cast<T*>(w); t && t->State() == ViewController::WindowState::Visible) return t;
    return nullptr;
}

// Catches the complete window the launcher opens, for as long as it lives.
class CompleteWindowWatch {
public:
    CompleteWindowWatch();
    ~CompleteWindowWatch();
    CompleteWindowWatch(const CompleteWindowWatch&) = delete;
    CompleteWindowWatch& operator=(const CompleteWindowWatch&) = delete;
    // The window once it is fully shown; null before.
    ViewController* Visible() const;

private:
    std::shared_ptr<engine::Ref<ViewController>> window_ = std::make_shared<engine::Ref<ViewController>>();
    std::function<ViewController*(const HOCompleteWindowData&)> previous_;
};

// The screen point of an interface object; false without the object or the interface camera.
bool InterfacePoint(engine::GameObject* obj, engine::Vector2& at);

// One finger: a tap goes down in one frame and up in the next.
class Finger {
public:
    bool Down() const { return down_; }
    void Press(engine::Vector2 at);
    // Lifts a pressed finger; false when none was down.
    bool Release();

private:
    bool down_ = false;
    engine::Vector2 at_{};
};

// Touches the button of the tutorial message on screen and logs "closed the tutorial message <id>"; false
// when none is fully shown.
bool CloseTutorialMessage(Finger& finger);

}  // namespace autoplay
