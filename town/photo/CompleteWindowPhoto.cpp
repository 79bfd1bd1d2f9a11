// The complete window's photo button: offered while screenshots are, it gets a photo maker of the
// hidden-object scene with the location's overlay.
#include "content/bundles/LoadableResources.h"
#include "gui/windows/ViewController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIWidget.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"

namespace {
// The constant exists for its initialiser, which installs both hooks during static initialisation,
// before main code asks for them.
[[maybe_unused]] const bool completeWindowPhotoInstalled = [] {
    PreviewHooks::screenshotsEnabled = &ScreenshotMaker::IsEnabled;
    PreviewHooks::activatePhotoButton = [](ViewController* window, engine::GameObject* button) {
        if (!button) return;
        auto* maker = button->GetComponent<MakePhotoController>();
        // The controller and its click listener are added together, once per button. A second
        // activation reuses them, so one click does not start the handler twice.
        if (!maker) {
            maker = button->AddComponent<MakePhotoController>();
            engine::Ref<MakePhotoController> ref(maker);
            engine::ui::UIEventListener::Get(button)->onClick.Add([ref](engine::GameObject*) {
                if (auto* m = ref.Get()) m->OnMakePhotoClick();
            });
        }
        // One object serves as both frame and button. These references come before Init and
        // Activate, which hide and show the button through them. The host is set again on each
        // activation, so the photo window opens over the current window.
        maker->makePhoto.Set(button);
        maker->makePhotoButton.Set(button->GetComponent<engine::ui::UIWidget>());
        maker->host = window;
        maker->Init(LoadableResources::ScreenshotMaker_, LoadableResources::AdditionalInfoScreenshotMaker);
        maker->Activate();
    };
    return true;
}();
}  // namespace
