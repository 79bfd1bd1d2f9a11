#pragma once
// Screenshots: a request takes the next frame the renderer draws. Headless, frames are drawn only while
// someone asks for pixels (a request here, a screenshot flag or the desktop window of the host).
#include <functional>
#include <string>

#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"

namespace engine {

class ScreenCapture {
public:
    // The next rendered frame written as a PNG file (replaced atomically); a failure is logged and, when
    // `failed` is given, handed to it with the reason.
    static void CaptureScreenshot(const std::string& path,
                                  std::function<void(const std::string& error)> failed = nullptr);
    // The next rendered frame handed to `onFrame` once.
    static void CaptureNextFrame(std::function<void(const render::RenderTexture& frame)> onFrame);
    // Requests waiting for a frame.
    static bool pending();
    // The renderer's finished screen frame: every waiting request takes it.
    static void FrameRendered(const render::RenderTexture& frame);
    // Drops the waiting requests.
    static void Clear();
};

namespace render {

// The screen's frame and the renderer that fills it.
class FrameRenderer {
public:
    // Draws the frame when `wanted` or a capture waits for one; true when it drew.
    bool RenderIfWanted(bool wanted);
    // Draws the frame now.
    void Render();
    const RenderTexture& screen() const { return screen_; }
    SceneRenderer& scene() { return scene_; }
    int framesDrawn() const { return framesDrawn_; }

private:
    RenderTexture screen_;
    SceneRenderer scene_;
    int framesDrawn_ = 0;
};

}  // namespace render
}  // namespace engine
