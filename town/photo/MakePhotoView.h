#pragma once
// The photo window "HO"/"MakePhotoWindow": a white flash twice the screen's size fades out, and its end
// completes the show; the photo maker then shows the picture, which appears over a short animation. Two
// seconds of real time after that the window may close and, unless a share button already did, the picture
// goes to the share dialog with the product's name. Close does nothing before then.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UITexture;
class UIWidget;
struct Texture;
}  // namespace engine::ui

class MakePhotoStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "MakePhotoWindow"; }
    // The window's picture is the photo maker's file.
    void SetupModels(ViewController* window) override;
};

class MakePhotoView : public QMViewController {
public:
    static constexpr float ShareDelaySeconds = 2.f;  // real time after the picture has appeared

    engine::ui::ObjectRef<engine::ui::UITexture> photo;
    engine::ui::ObjectRef<engine::ui::UIWidget> flash;
    engine::ui::ObjectRef<engine::GameObject> shareButton;
    float flashSeconds = 0.4f;   // the flash's fade; its end calls OnShowFlashComplete
    float appearSeconds = 0.5f;  // the picture's appearance; its end calls OnTweenComplete
    std::string imagePath;
    bool canClose = false;
    bool sended = false;                                 // the picture was handed to the share dialog
    std::shared_ptr<const engine::ui::Texture> texture;  // the loaded picture, owned by the window

    void Init() override;
    // The flash; the show completes when it ends.
    void ShowAnimation() override;
    void Close() override;

    // Loads the picture and shows it at its pixel size over the retina scale, then plays its appearance.
    void ShowPhoto();
    void OnShowFlashComplete();
    void OnTweenComplete();
    void ShowPhotoComplete();
    void OnShareButtonClicked();
    void SendPhoto();
    // Times the picture went to the share dialog.
    int Shares() const { return shares_; }

    static void Describe(engine::Schema<MakePhotoView>& s);

protected:
    void OnDestroyed() override;

private:
    bool hooked_ = false;
    int shares_ = 0;
};
