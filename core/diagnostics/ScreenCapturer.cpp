/*
 * Captures a frame when waitingForScreenShot is set and shows it on the screenShot widget.
 * LateUpdate clears the flag and requests the capture; the callback copies the pixels into a new
 * texture, which CleanUp takes off the widget again.
 */
#include "ScreenCapturer.h"

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/widgets/UITexture.h"

void ScreenCapturer::LateUpdate() {
    if (!waitingForScreenShot) return;
    waitingForScreenShot = false;
    // The component may be gone when the callback runs; the reference then gives null and the
    // frame is ignored.
    engine::Ref<ScreenCapturer> self(this);
    engine::ScreenCapture::CaptureNextFrame([self](const engine::render::RenderTexture& frame) {
        auto* capturer = self.Get();
        if (!capturer) return;
        ++capturer->captures_;
        engine::image::Image image = frame.ReadPixels();
        auto tex = std::make_shared<engine::ui::Texture>();
        tex->name = "ScreenShot";
        tex->width = image.width;
        tex->height = image.height;
        tex->rgba = std::move(image.rgba);
        if (auto* target = capturer->screenShot.Get()) target->SetMainTexture(std::move(tex));
    });
}

void ScreenCapturer::CleanUp() {
    if (auto* target = screenShot.Get(); target && target->mainTexture()) target->SetMainTexture(nullptr);
}

QM_COMPONENT(ScreenCapturer, "ScreenCapturer");
