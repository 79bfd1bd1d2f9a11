/*
 * Opens the low-energy window and pays out its rewarded video. The hooks at the end create it
 * through a LowPowerStarter, which carries either the location preview or the amount of energy
 * missing; SetupModels copies that into the window. Init wires the buttons, and OnVideoClick uses
 * the copied values only once a video has ended.
 */
#include "store/LowPowerWindowController.h"

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/ResourcePads.h"
#include "town/npc/NPCWindowView.h"

QM_COMPONENT(LowPowerWindowController, "LowPowerWindowController");

void LowPowerStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<LowPowerWindowController*>(window)) {
        w->preview = preview_;
        w->missingEnergy = missing_;
    } else
        engine::Debug::LogError("Shop/LowPowerWindow: the window is of another kind");
}

void LowPowerWindowController::Init() {
    QMViewController::Init();
    // The handlers keep a Ref and test it at each click instead of holding the raw pointer,
    // because they may outlive the window.
    engine::Ref<LowPowerWindowController> self(this);
    if (auto* go = closeButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->Close();
        });
    if (auto* video = videoButton.Get(this)) {
        // Visibility is set once, here; OnVideoClick asks again because readiness can change while
        // the window is open.
        video->SetActive(StoreHooks::videoAdsAvailable());
        engine::ui::UIEventListener::Get(video)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->OnVideoClick();
        });
    }
}

void LowPowerWindowController::OnVideoClick() {
    if (!StoreHooks::videoAdsAvailable()) return;
    engine::Ref<LowPowerWindowController> self(this);
    StoreHooks::showRewardedVideo("LowEnergy", [self](bool watched) {
        auto* w = self.Get();
        // A video that was not watched to its end grants nothing and leaves the window open.
        if (!w || !watched) return;
        // Both values are taken out before Close, and the window is not touched after it.
        auto* preview = w->preview.Get();
        const int missing = w->missingEnergy;
        w->Close();
        // With energy 3 and 5 missing, the player ends at 8. A window opened for a preview that
        // has since gone also comes here, but its missingEnergy is 0, so nothing is added.
        if (!preview) {
            if (const auto& info = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo() : nullptr;
                info && missing > 0)
                info->SetEnergy(info->Energy() + missing);
            return;
        }
        if (!preview->PlayerInfoModel) return;
        // The whole cost is added, not just the gap: energy 4 and a cost of 10 give 14. This comes
        // before StartScene so that the new start finds the energy there.
        preview->PlayerInfoModel->SetEnergy(preview->PlayerInfoModel->Energy() + preview->GetEnergyCost());
        preview->StartScene();
    });
}

namespace {
[[maybe_unused]] const bool lowPowerWindowControllerInstalled = [] {
    PreviewHooks::createEnergyPad = [](ViewController* parent) -> ViewController* {
        auto* windows = InstancesManager::WindowsManager();
        auto ref = windows ? windows->CreateWindow(parent, std::make_shared<EnergyPadWindowStarter>(true)) : nullptr;
        return ref ? ref->View() : nullptr;
    };
    PreviewHooks::showEnergyConsuming = [](ViewController* pad, int price, std::function<void()> done) {
        // A pad of another kind, or none, has no animation to play, so done runs at once and the
        // caller's sequence still goes on.
        if (auto* energy = dynamic_cast<EnergyPadViewController*>(pad))
            energy->ShowHOEnergyConsuming(price, std::move(done));
        else if (done)
            done();
    };
    PreviewHooks::showLowEnergy = [](HOPreviewWindowController* preview) {
        auto* windows = InstancesManager::WindowsManager();
        auto ref = windows ? windows->CreateWindow(preview, std::make_shared<LowPowerStarter>(preview)) : nullptr;
        auto* window = ref ? ref->View() : nullptr;
        if (window) window->Show();
        // Tells the preview whether a window really came up; false covers both a missing windows
        // manager and a failed creation.
        return window != nullptr;
    };
    NPCWindowView::openLowEnergy = [](ViewController* parent, int missing) {
        auto* windows = InstancesManager::WindowsManager();
        auto ref = windows ? windows->CreateWindow(parent, std::make_shared<LowPowerStarter>(missing)) : nullptr;
        if (auto* window = ref ? ref->View() : nullptr) window->Show();
    };
    // No pre-play offers are built yet: the panel hides.
    PreviewHooks::initItemOffers = [](HOPreviewWindowController*, engine::GameObject*) { return false; };
    return true;
}();
}  // namespace

// Only the button is serialized here; preview and missingEnergy are filled by the starter at run
// time.
void LowPowerWindowController::Describe(engine::Schema<LowPowerWindowController>& s) {
    s.Base<QMViewController>().Field("videoButton", &LowPowerWindowController::videoButton);
}
