/*
 * Keeps one process-wide list of callbacks waiting for a frame and hands each the next finished
 * screen. A screenshot is such a callback, saving the frame as a PNG. Render draws first, then
 * counts the frame, then serves the list, so a callback sees finished pixels; RenderIfWanted also
 * draws unasked while the list is not empty.
 */
#include "platform/render/ScreenCapture.h"

#include <vector>

#include "platform/base/Log.h"

namespace engine {
namespace {
std::vector<std::function<void(const render::RenderTexture&)>>& Waiting() {
    static std::vector<std::function<void(const render::RenderTexture&)>> waiting;
    return waiting;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path, std::function<void(const std::string&)> failed) {
    CaptureNextFrame([path, failed = std::move(failed)](const render::RenderTexture& frame) {
        std::string error;
        if (image::SavePng(frame.ReadPixels(), path, &error)) return;
        Debug::LogError("Screenshot not written: " + path + ": " + error);
        if (failed) failed(error);
    });
}

void ScreenCapture::CaptureNextFrame(std::function<void(const render::RenderTexture&)> onFrame) {
    if (onFrame) Waiting().push_back(std::move(onFrame));
}

bool ScreenCapture::pending() { return !Waiting().empty(); }

void ScreenCapture::FrameRendered(const render::RenderTexture& frame) {
    // A request made while the others run waits for the frame after.
    auto taken = std::move(Waiting());
    // A moved-from vector has no guaranteed contents, so it is emptied before the callbacks can
    // add to it.
    Waiting().clear();
    for (auto& f : taken) f(frame);
}

void ScreenCapture::Clear() { Waiting().clear(); }

namespace render {

bool FrameRenderer::RenderIfWanted(bool wanted) {
    if (!wanted && !ScreenCapture::pending()) return false;
    Render();
    return true;
}

void FrameRenderer::Render() {
    scene_.Render(screen_);
    ++framesDrawn_;
    ScreenCapture::FrameRendered(screen_);
}

}  // namespace render
}  // namespace engine
