#pragma once
// One renderer of a photo, made from a template under a scene layer. MakeScreenshot activates it; after the
// next frame it draws its cameras into a picture of the screen's size and writes it to Path() - a fresh
// picture, or with `overlay` laid over the picture already there - then deactivates itself and raises
// OnMakeScreenshot. The scene picture draws the cameras of the scene layer it stands under; an overlay draws
// its own cameras, kept disabled so that the screen never shows what they see.
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace engine::render {
class SceneRenderer;
}

class ScreenshotMaker : public SceneBehaviourEx {
public:
    static inline const std::string FileName = "photo.png";

    bool overlay = false;               // lay the picture over the file instead of a fresh one
    bool sceneLayerCameras = false;     // draw the scene layer's cameras instead of its own
    engine::Vector2 textureSize{0, 0};  // points of the picture; none: the screen's pixels

    // Raised after the picture was written, or after a failure to write it (logged).
    engine::Event<ScreenshotMaker*> OnMakeScreenshot;

    ScreenshotMaker();
    ~ScreenshotMaker() override;

    // Whether the game offers photos: never in the shipped game; a developer build's switch turns it on.
    static bool IsEnabled();
    // The developer build's switch; none in the shipped game.
    static inline std::function<bool()> developerSwitch;
    // The picture file: "photo.png" in the data folder.
    static std::string Path();

    // Pixels of the picture: textureSize times the retina scale, the fraction dropped (the screen's without a size).
    int width() const;
    int height() const;
    // Runs once, before the first rendering; the overlays fill their content here.
    virtual void Init() {}

    void MakeScreenshot();
    // A capture was asked for and has not run yet.
    bool Pending() const { return armedFrame_ >= 0; }
    // Pixels of the last picture written; 0 before.
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }

    static void Describe(engine::Schema<ScreenshotMaker>& s);

protected:
    void LateUpdate() override;

private:
    bool Render();
    int armedFrame_ = -1;
    bool initialized_ = false;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    std::unique_ptr<engine::render::SceneRenderer> painter_;
};
