#pragma once
// Frame-rate profiles: a low target frame rate while nothing moves, raised to 60 while any motion holds a
// performance boost. Boosts are counted; the rate drops back only when the last one is released.
#include <map>

#include "core/startup/ICoreManager.h"

namespace Basalt {
class Settings;
}

class BatteryManager : public ICoreManager {
public:
    enum class EnergyProfiles { Economy = 0, Normal = 1, Performance = 2 };

    // settings: where useBatteryOptimization is read; none: the core object's settings.
    explicit BatteryManager(Basalt::Settings* settings = nullptr);
    ~BatteryManager() override;

    // Applies Normal with the settings' useBatteryOptimization, else Performance.
    bool Init() override;

    EnergyProfiles CurProfile() const { return curProfile; }
    // Drops every boost, then applies the profile.
    void SetCurProfile(EnergyProfiles profile);
    // Records the profile; applies its rate at once unless a boost is held.
    void SetProfile(EnergyProfiles profile);
    // Only with useBatteryOptimization.
    void AcquireResources();
    void ReleaseResources();
    void BoostPerformance();
    // The social manager's login succeeded or failed: drops every boost and applies the profile again.
    void OnLoginFinished();

    int PerformanceRefCounter() const { return performanceRefCounter; }
    int FpsOf(EnergyProfiles profile) const;

    std::map<EnergyProfiles, int> fpsProfiles;

private:
    bool UseBatteryOptimization() const;
    void Apply(int fps);

    EnergyProfiles curProfile = EnergyProfiles::Normal;
    int performanceRefCounter = 0;
    Basalt::Settings* settings_ = nullptr;
};
