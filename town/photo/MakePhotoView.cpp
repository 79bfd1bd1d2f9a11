/*
 * Runs the photo window as a chain of callbacks: the end of the flash completes the show, while
 * ShowPhoto, which nothing in this class calls, starts the picture's tween, then a delayed call,
 * then the automatic share. The callbacks hold an engine::Ref and look the window up again, so a
 * step whose window is gone does nothing. imagePath must be set before ShowPhoto, as
 * MakePhotoStarter does; canClose and sended carry the progress between the steps.
 */
#include "MakePhotoView.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/image/Png.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UITexture.h"
#include "platform/ui/widgets/UIWidget.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/PhotoHooks.h"

QM_COMPONENT(MakePhotoView, "MakePhotoView");

void MakePhotoStarter::SetupModels(ViewController* window) {
    // A window of another type is left untouched, without a log.
    if (auto* view = dynamic_cast<MakePhotoView*>(window)) view->imagePath = ScreenshotMaker::Path();
}

void MakePhotoView::Init() {
    QMViewController::Init();
    // A 1024 by 768 screen gives a flash of 2048 by 1536.
    if (auto* app = engine::Application::Current())
        if (auto* f = flash.Get(this)) f->SetDimensions(app->device().screenWidth * 2, app->device().screenHeight * 2);
    if (auto* p = photo.Get(this)) p->gameObject()->SetActive(false);
    // The lines above may run on each Init, but the listener is added once; a second one would
    // share twice per tap.
    if (hooked_) return;
    hooked_ = true;
    if (auto* share = shareButton.Get(this)) {
        engine::Ref<MakePhotoView> self(this);
        engine::ui::UIEventListener::Get(share)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnShareButtonClicked();
        });
    }
}

void MakePhotoView::ShowAnimation() {
    engine::Ref<MakePhotoView> self(this);
    auto* f = flash.Get(this);
    // Without a flash widget no tween would end the show, so it is completed here.
    if (!f) return OnShowFlashComplete();
    f->SetAlpha(1);
    engine::TweenEngine::alphaWidget(f, 0, flashSeconds).setIgnoreTimeScale(true).setOnComplete([self] {
        if (auto* w = self.Get()) w->OnShowFlashComplete();
    });
}

void MakePhotoView::OnShowFlashComplete() {
    // A fade that ends after the window has left Showing must not report it as shown.
    if (state == WindowState::Showing) OnShown();
}

void MakePhotoView::ShowPhoto() {
    auto* p = photo.Get(this);
    if (!p) return;
    // Only the photo maker's own file is read; a picture that is not there or does not decode leaves the
    // widget as it was.
    if (imagePath != ScreenshotMaker::Path()) {
        engine::Debug::LogError("Photo: refused to show " + imagePath + ", which is not the photo file");
    } else if (!engine::files::Exists(imagePath)) {
        engine::Debug::LogError("Photo: no picture at " + imagePath);
    } else {
        std::string why;
        if (auto image = engine::image::LoadPng(imagePath, &why)) {
            auto t = std::make_shared<engine::ui::Texture>();
            t->name = "Photo";
            t->width = image->width;
            t->height = image->height;
            t->rgba = std::move(image->rgba);
            texture = t;
            p->SetMainTexture(texture);
        } else {
            engine::Debug::LogError("Photo: the picture " + imagePath + " could not be read: " + why);
        }
    }
    p->gameObject()->SetActive(true);
    // This also runs after a failed load, with whatever texture the widget already had.
    if (const auto& t = p->mainTexture()) {
        // The cast drops the fraction and max keeps the divisor above zero: 0.5 becomes 0, then 1.
        // At scale 2 a picture 2048 pixels wide is laid out 1024 wide.
        const int scale = std::max(1, static_cast<int>(Platformer::CurRetinaScale()));
        p->SetDimensions(t->width / scale, t->height / scale);
    }
    engine::Ref<MakePhotoView> self(this);
    p->SetAlpha(0);
    p->transform()->SetLocalScale({0.8f, 0.8f, 1});
    engine::TweenEngine::scale(p->gameObject(), {1, 1, 1}, appearSeconds).setIgnoreTimeScale(true);
    // Both tweens last appearSeconds, and only this one has a completion, so OnTweenComplete runs
    // once per appearance.
    engine::TweenEngine::alphaWidget(p, 1, appearSeconds).setIgnoreTimeScale(true).setOnComplete([self] {
        if (auto* w = self.Get()) w->OnTweenComplete();
    });
}

void MakePhotoView::OnTweenComplete() {
    engine::Ref<MakePhotoView> self(this);
    engine::TweenEngine::delayedCall(gameObject(), ShareDelaySeconds, [self] {
        if (auto* w = self.Get()) w->ShowPhotoComplete();
    }).setIgnoreTimeScale(true);
}

void MakePhotoView::ShowPhotoComplete() {
    canClose = true;
    // A tap on the share button during the delay has already set sended, which stops a second,
    // unasked share.
    if (!sended) SendPhoto();
}

void MakePhotoView::OnShareButtonClicked() { SendPhoto(); }

void MakePhotoView::SendPhoto() {
    // There is no check here, so repeated taps share again and each one is counted.
    sended = true;
    ++shares_;
    auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
    PhotoHooks::shareImage(imagePath, settings ? settings->productName : std::string());
}

void MakePhotoView::Close() {
    if (!canClose) return;  // until the share was offered
    QMViewController::Close();
}

void MakePhotoView::OnDestroyed() {
    QMViewController::OnDestroyed();
    // The widget is emptied only while it still shows this window's own picture; a texture set by
    // other code stays.
    if (auto* p = photo.Get(this); p && texture && p->mainTexture() == texture) p->SetMainTexture(nullptr);
    texture.reset();
}

void MakePhotoView::Describe(engine::Schema<MakePhotoView>& s) {
    // The two durations are listed beside the widget references, while imagePath and the progress
    // flags are set by code alone.
    s.Base<QMViewController>()
        .Field("photo", &MakePhotoView::photo)
        .Field("flash", &MakePhotoView::flash)
        .Field("shareButton", &MakePhotoView::shareButton)
        .Field("flashSeconds", &MakePhotoView::flashSeconds)
        .Field("appearSeconds", &MakePhotoView::appearSeconds);
}
