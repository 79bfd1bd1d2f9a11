#pragma once
// The photo maker of a host screen (the complete window, the room HUD, the avatar shop): its button, shown
// faded in after its frame's animation when screenshots are offered, takes a photo. A photo plays
// "make_photo", locks input, opens the photo window, and once the window's flash has shown it renders the
// scene and then the host's information overlay into the picture file through two screenshot makers made from
// the host's templates under the scene layer; one frame after the overlay is done the window shows the picture
// and input is free again. Closing the window brings the button back and destroys both makers. A second click
// meanwhile is ignored.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class MakePhotoView;
class ScreenshotMaker;
class ViewController;
namespace engine::ui {
class UIWidget;
}

class MakePhotoController : public SceneBehaviourEx {
public:
    static inline const std::string SoundGroup = "Effects";
    static inline const std::string SoundName = "make_photo";
    static constexpr float ButtonFadeSeconds = 0.5f;
    static constexpr int ButtonFadeFrames = 2;  // frames after the button is switched on

    engine::ui::ObjectRef<engine::GameObject> makePhoto;          // the button's animated frame
    engine::ui::ObjectRef<engine::ui::UIWidget> makePhotoButton;  // the button itself
    bool makingPhoto = false;
    engine::Ref<ScreenshotMaker> screenshotMaker;                // the scene's renderer of the current photo
    engine::Ref<ScreenshotMaker> screenshotMakerAdditionalInfo;  // the overlay's renderer
    engine::Ref<MakePhotoView> photoWnd;
    std::string pathToFirstScreenShotMaker;
    std::string pathToSecondScreenShotMaker;
    engine::Ref<ViewController> host;  // the window the photo window opens over; none: the window manager's root

    // Hides the button and keeps the two template paths.
    void Init(const std::string& firstPath, const std::string& secondPath);
    void Activate() { TurnOnOffShareButton(true); }
    void TurnOnOffShareButton(bool active);
    void OnMakePhotoClick();
    // Moves the button's frame down by the screen's height over `showTime` seconds (the host's hide).
    void HideAnimation(float showTime);

    static void Describe(engine::Schema<MakePhotoController>& s);

protected:
    void OnDestroyed() override;

private:
    void MakePhoto();
    void OnOverlayMade(ScreenshotMaker* maker);
    void OnPhotoWindowClosed();
    ScreenshotMaker* MakeRenderer(const std::string& path, bool atOrigin);
    void DestroyMakers(bool immediate);
    void Unlock();
    engine::Connection shownConn_{}, closedConn_{}, overlayConn_{};
    int fadeTween_ = -1;
    bool locked_ = false;
};
