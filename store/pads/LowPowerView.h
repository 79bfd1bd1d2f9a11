#pragma once
// The window that opens when the energy does not cover what the player asked for. From the level
// `EnergyReplenishStartLevel` on, while a video is available and the day's videos are not used up, a rewarded
// video pays the cost: over a location's preview the scene starts, over the monster window the battle starts.
// The energy button leads to the energy tab of the shop. Group "LowPower", name "LowPower".
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Ref.h"

class LowPowerView : public QMViewController {
public:
    static inline const std::string VideoLocation = "LowEnergy";
    static inline const std::string CreatedLine = "Low energy window created.";

    engine::ui::ObjectRef<engine::GameObject> VideoButton;  // hidden unless a video may pay the cost
    engine::ui::ObjectRef<engine::GameObject> EnergyButton;
    std::string mediationName = "Appodeal";  // told to the attribution service with a watched video

    void Init() override;
    // Without a video available the cost is paid at once; else one of the day's videos is spent and shown.
    void OnAdsButton();
    // Closes this window and those under it and opens the shop on the energy tab, at an owned item.
    void OnEnergyButton();
    // The video's end: a success pays by the parent window (the preview, the monster window) and closes.
    void AdsManager_OnInterstitialAdEnded(bool result);
    // Whether the video button is shown now: a video is ready, the level is high enough, videos are left.
    static bool VideoOffered();

    static void Describe(engine::Schema<LowPowerView>& s);

private:
    bool buttonsHooked_ = false;
    bool videoPending_ = false;
};

class LowPowerStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "LowPower"; }
    std::string GetName() const override { return "LowPower"; }
    void SetupModels(ViewController*) override {}
};
