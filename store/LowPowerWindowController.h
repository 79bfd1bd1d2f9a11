#pragma once
// The window that opens over a location's preview when the energy does not cover the start: a rewarded video
// (shown while one is ready) refills the start's cost and starts the location again; the energy packs of the
// shop come later. "Shop"/"LowPowerWindow".
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Ref.h"

class HOPreviewWindowController;

class LowPowerWindowController : public QMViewController {
public:
    static inline const std::string VideoLocation = "LowEnergy";

    engine::ui::ObjectRef<engine::GameObject> videoButton;  // hidden while no video is ready
    engine::Ref<HOPreviewWindowController> preview;

    void Init() override;
    // The video button: on a watched video the preview's cost is added to the energy and its start runs again.
    void OnVideoClick();

    static void Describe(engine::Schema<LowPowerWindowController>& s) {
        s.Base<QMViewController>().Field("videoButton", &LowPowerWindowController::videoButton);
    }
};

class LowPowerStarter : public IWindowStarter {
public:
    explicit LowPowerStarter(HOPreviewWindowController* preview) : preview_(preview) {}
    std::string GetGroup() const override { return "Shop"; }
    std::string GetName() const override { return "LowPowerWindow"; }
    void SetupModels(ViewController* window) override;

private:
    engine::Ref<HOPreviewWindowController> preview_;
};
