/*
 * Runs one photo at a time from the button click to the closing of the photo window. The steps are
 * chained by callbacks: the window's shown event starts the two renderers, the overlay's event
 * leads to the picture, and the closed event resets the state. makingPhoto spans the whole chain,
 * while locked_ covers just the part with input switched off. Callbacks hold the controller
 * through a checked reference, and the failure and destruction paths also go through Unlock so
 * that input comes back.
 */
#include "MakePhotoController.h"

#include "content/audio/AudioManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UIButtonColor.h"
#include "platform/ui/widgets/UIWidget.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoView.h"

QM_COMPONENT(MakePhotoController, "MakePhotoController");

void MakePhotoController::Init(const std::string& firstPath, const std::string& secondPath) {
    if (auto* frame = makePhoto.Get(this)) frame->SetActive(false);
    pathToFirstScreenShotMaker = firstPath;
    pathToSecondScreenShotMaker = secondPath;
}

// Both directions start by making the button transparent and cancelling a pending fade. Switching
// on then fades it in; switching off stops there, with the frame inactive.
void MakePhotoController::TurnOnOffShareButton(bool active) {
    if (auto* frame = makePhoto.Get(this)) frame->SetActive(active);
    auto* button = makePhotoButton.Get(this);
    if (button) button->SetAlpha(0);
    // fadeTween_ holds first the id of the frame delay and then that of the fade, so this cancel
    // reaches whichever stage is running. Without it an old fade could bring back a button that
    // has just been hidden.
    engine::TweenEngine::cancel(fadeTween_);
    fadeTween_ = -1;
    if (!active || !button) return;
    engine::Ref<MakePhotoController> self(this);
    fadeTween_ = engine::TweenEngine::delayedCall(
                     gameObject(),
                     [self] {
                         auto* c = self.Get();
                         auto* b = c ? c->makePhotoButton.Get(c) : nullptr;
                         if (!b) return;
                         // The fade waits for the animation the frame is playing now.
                         float delay = 0;
                         // The delay is the end time of the entry on track 0. An end of 1.2
                         // seconds plus the 0.5 second fade makes the button opaque 1.7 seconds
                         // after this callback. Without a skeleton or a playing entry the delay
                         // stays 0 and the fade starts straight away.
                         if (auto* frame = c->makePhoto.Get(c))
                             if (auto* skeleton = frame->GetComponentInChildren<UISkeletonWidget>())
                                 if (auto* state = skeleton->AnimationState())
                                     if (auto* entry = state->GetCurrent(0)) delay = entry->animationEnd;
                         c->fadeTween_ =
                             engine::TweenEngine::alphaWidget(b, 1, ButtonFadeSeconds)
                                 .setDelay(delay)
                                 .setOnComplete([self] {
                                     auto* c2 = self.Get();
                                     auto* b2 = c2 ? c2->makePhotoButton.Get(c2) : nullptr;
                                     if (!b2) return;
                                     c2->fadeTween_ = -1;
                                     // UIButtonColor returns the widget to its default colour
                                     // after hover or press. A default picked up while the alpha
                                     // was 0 would make the button vanish again, so opaque white
                                     // is set once the fade is done.
                                     if (auto* colour = b2->gameObject()->GetComponent<engine::ui::UIButtonColor>())
                                         colour->SetDefaultColor(engine::Color::White());
                                 })
                                 .uniqueId();
                     },
                     ButtonFadeFrames)
                     .uniqueId();
}

void MakePhotoController::OnMakePhotoClick() {
    // The flag is cleared when the photo window closes or fails to open, so clicks in between fall
    // through here.
    if (makingPhoto) return;
    makingPhoto = true;
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup(SoundGroup, SoundName);
    InputHelper::SwitchOFF();
    // Remembers that this controller switched input off, so that Unlock gives back exactly this
    // one lock.
    locked_ = true;
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(host.Get(), std::make_shared<MakePhotoStarter>()) : nullptr;
    auto* view = ref ? dynamic_cast<MakePhotoView*>(ref->View()) : nullptr;
    // Without a window neither the shown nor the closed event would come, so the flag and the
    // input lock are undone right here.
    if (!view) {
        engine::Debug::LogError("Photo: the photo window could not be opened; no photo is taken");
        makingPhoto = false;
        Unlock();
        return;
    }
    photoWnd = view;
    engine::Ref<MakePhotoController> self(this);
    // Both listeners are attached before Show, so an event raised during that call is not missed.
    // Each removes itself when it runs, which ties it to this one photo.
    shownConn_ = view->OnWindowWasShown.Add([self](ViewController* w) {
        auto* c = self.Get();
        if (!c) return;
        w->OnWindowWasShown.Remove(c->shownConn_);
        c->shownConn_ = {};
        c->MakePhoto();
    });
    closedConn_ = view->OnWindowClosed.Add([self](ViewController* w) {
        auto* c = self.Get();
        if (!c) return;
        w->OnWindowClosed.Remove(c->closedConn_);
        c->closedConn_ = {};
        c->OnPhotoWindowClosed();
    });
    view->Show();
}

// Instantiates a template under the scene layer and returns the ScreenshotMaker inside it, or null
// after logging which step failed. The caller stores the result in a member, through which
// DestroyMakers later finds the whole instance.
ScreenshotMaker* MakePhotoController::MakeRenderer(const std::string& path, bool atOrigin) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* layer = layers ? layers->GetLayer(SceneLayer::LayerType::Scene) : nullptr;
    if (!layer) {
        engine::Debug::LogError("Photo: no scene layer to render " + path + " under");
        return nullptr;
    }
    const auto tpl = engine::Resources::LoadTemplate(path);
    auto* made = tpl ? engine::Resources::Instantiate(*tpl, layer->transform()) : nullptr;
    if (!made) {
        engine::Debug::LogError("Photo: no screenshot template " + path);
        return nullptr;
    }
    if (atOrigin) made->transform()->SetLocalPosition({0, 0, 0});
    // The search includes inactive children, so a maker that is switched off in its template is
    // found too.
    auto* maker = made->GetComponentInChildren<ScreenshotMaker>(true);
    if (!maker) {
        engine::Debug::LogError("Photo: the template " + path + " holds no ScreenshotMaker");
        // Without a maker there is no reference for DestroyMakers to follow, so the instance has
        // to be removed here.
        engine::GameObject::Destroy(made);
    }
    return maker;
}

void MakePhotoController::MakePhoto() {
    // The scene is started before the overlay, whose completion ends the photo. If the scene's
    // renderer cannot be made, the overlay is still attempted.
    if (auto* scene = MakeRenderer(pathToFirstScreenShotMaker, false)) {
        screenshotMaker = scene;
        scene->MakeScreenshot();
    }
    auto* info = MakeRenderer(pathToSecondScreenShotMaker, true);
    if (info) {
        screenshotMakerAdditionalInfo = info;
        engine::Ref<MakePhotoController> self(this);
        // Connected before MakeScreenshot, so a maker that raises its event within that call is
        // still heard.
        overlayConn_ = info->OnMakeScreenshot.Add([self](ScreenshotMaker* maker) {
            if (auto* c = self.Get()) c->OnOverlayMade(maker);
        });
        info->MakeScreenshot();
    }
    TurnOnOffShareButton(false);
    // A missing overlay renderer takes the same path as a finished one; otherwise nothing but
    // closing the window would switch input back on.
    if (!info) OnOverlayMade(nullptr);  // the window still shows what the file holds
}

void MakePhotoController::OnOverlayMade(ScreenshotMaker* maker) {
    // Null stands for an overlay that could not be made, in which case no connection was opened
    // and there is none to remove.
    if (maker) maker->OnMakeScreenshot.Remove(overlayConn_);
    overlayConn_ = {};
    engine::Ref<MakePhotoController> self(this);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [self] {
            auto* c = self.Get();
            if (!c) return;
            // If the window was closed during the one-frame wait, photoWnd is empty and no picture
            // is shown. Unlock then finds the lock already released.
            if (auto* view = c->photoWnd.Get()) view->ShowPhoto();
            c->Unlock();
        },
        1, true);
}

// Several ends of a photo call this, and more than one can occur for the same photo. The flag lets
// the first call switch input on and makes the later ones do nothing.
void MakePhotoController::Unlock() {
    if (!locked_) return;
    locked_ = false;
    InputHelper::SwitchON();
}

void MakePhotoController::OnPhotoWindowClosed() {
    TurnOnOffShareButton(true);
    makingPhoto = false;
    photoWnd.Reset();
    DestroyMakers(true);
    Unlock();  // a window closed before its picture came must not leave the game locked
}

void MakePhotoController::DestroyMakers(bool immediate) {
    for (auto* ref : {&screenshotMaker, &screenshotMakerAdditionalInfo}) {
        if (auto* maker = ref->Get()) {
            // The template's root: the topmost object below the scene layer.
            engine::GameObject* root = maker->gameObject();
            // Climbs until the parent carries a SceneLayer or there is no parent. For layer,
            // template root, camera and maker, nested in that order, it stops at the template
            // root, so the whole instance goes and the layer stays.
            while (root->transform()->parent() &&
                   !root->transform()->parent()->gameObject()->GetComponent<SceneLayer>())
                root = root->transform()->parent()->gameObject();
            immediate ? engine::GameObject::DestroyImmediate(root) : engine::GameObject::Destroy(root);
        }
        ref->Reset();
    }
}

// The move is relative to the current local position and does nothing for an inactive frame. With
// a screen height of 1080, a frame at y 40 ends at y -1040.
void MakePhotoController::HideAnimation(float showTime) {
    auto* frame = makePhoto.Get(this);
    auto* app = engine::Application::Current();
    if (!frame || !frame->activeSelf() || !app) return;
    const engine::Vector3 p = frame->transform()->localPosition();
    engine::TweenEngine::moveLocal(frame, {p.x, p.y - float(app->device().screenHeight), p.z}, showTime);
}

void MakePhotoController::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The photo window may outlive this controller, so the listeners still on it are detached.
    if (auto* view = photoWnd.Get()) {
        view->OnWindowWasShown.Remove(shownConn_);
        view->OnWindowClosed.Remove(closedConn_);
    }
    // The overlay's listener is removed before DestroyMakers, which clears the reference needed to
    // reach it.
    if (auto* info = screenshotMakerAdditionalInfo.Get()) info->OnMakeScreenshot.Remove(overlayConn_);
    DestroyMakers(false);  // other objects may be going in the same sweep
    // A controller destroyed in the middle of a photo would otherwise leave input switched off, as
    // its pending callbacks find an empty reference and return.
    Unlock();
}

void MakePhotoController::Describe(engine::Schema<MakePhotoController>& s) {
    s.Field("makePhoto", &MakePhotoController::makePhoto)
        .Field("makePhotoButton", &MakePhotoController::makePhotoButton)
        .Field("pathToFirstScreenShotMaker", &MakePhotoController::pathToFirstScreenShotMaker)
        .Field("pathToSecondScreenShotMaker", &MakePhotoController::pathToSecondScreenShotMaker);
}
