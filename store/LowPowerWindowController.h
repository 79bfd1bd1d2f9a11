#pragma once
// The window that opens when the energy does not cover what the player asked for: over a location's preview a
// rewarded video (shown while one is ready) refills the start's cost and starts the location again; over the
// monster window it adds the energy the attack lacks. The energy packs of the shop come later.
// "Shop"/"LowPowerWindow".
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
    int missingEnergy = 0;  // without a preview: what the video adds

    void Init() override;
    // The video button: on a watched video the preview's cost is added to the energy and its start runs again.
    void OnVideoClick();

    static void Describe(engine::Schema<LowPowerWindowController>& s);
};

class LowPowerStarter : public IWindowStarter {
public:
    explicit LowPowerStarter(HOPreviewWindowController* preview) : preview_(preview) {}
    explicit LowPowerStarter(int missingEnergy) : missing_(missingEnergy) {}
    std::string GetGroup() const override { return "Shop"; }
    std::string GetName() const override { return "LowPowerWindow"; }
    void SetupModels(ViewController* window) override;

private:
    engine::Ref<HOPreviewWindowController> preview_;
    int missing_ = 0;
};
