/*
 * Sets the target frame rate and physics step from an energy profile, with counted boosts laid
 * over it. While the counter is above zero, SetProfile only records the profile. The last release,
 * SetCurProfile or the end of login brings the counter to zero and applies a profile again.
 */
#include "core/startup/BatteryManager.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/engine/scenes/Time.h"

BatteryManager::BatteryManager(Basalt::Settings* settings)
    : fpsProfiles{{EnergyProfiles::Economy, 26}, {EnergyProfiles::Normal, 30}, {EnergyProfiles::Performance, 60}}, settings_(settings) {}

BatteryManager::~BatteryManager() = default;

bool BatteryManager::UseBatteryOptimization() const {
    auto* settings = settings_ ? settings_ : InstancesManager::Settings();
    // With no settings at all, optimization counts as on.
    return !settings || settings->useBatteryOptimization;
}

bool BatteryManager::Init() {
    SetProfile(UseBatteryOptimization() ? EnergyProfiles::Normal : EnergyProfiles::Performance);
    return true;
}

int BatteryManager::FpsOf(EnergyProfiles profile) const {
    auto it = fpsProfiles.find(profile);
    return it != fpsProfiles.end() ? it->second : 60;
}

void BatteryManager::Apply(int fps) {
    engine::Time::SetTargetFrameRate(fps);
    if (fps <= 0) return;
    // Physics never steps faster than the frames; the step is only ever raised here.
    const float step = 1.f / static_cast<float>(fps);
    // At 30 fps a step of 0.02 s is raised to about 0.033 s, while one of 0.05 s stays.
    if (engine::Time::fixedDeltaTime() < step) engine::Time::SetFixedDeltaTime(step);
}

void BatteryManager::SetCurProfile(EnergyProfiles profile) {
    performanceRefCounter = 0;
    SetProfile(profile);
}

void BatteryManager::SetProfile(EnergyProfiles profile) {
    curProfile = profile;
    if (performanceRefCounter <= 0) Apply(FpsOf(profile));
}

void BatteryManager::AcquireResources() {
    if (!UseBatteryOptimization()) return;
    ++performanceRefCounter;
    BoostPerformance();
}

void BatteryManager::ReleaseResources() {
    if (!UseBatteryOptimization()) return;
    // Two acquires and one release leave 1, so the boost stays; a release without an acquire gives
    // -1, which is put back to 0.
    if (--performanceRefCounter <= 0) {
        performanceRefCounter = 0;
        SetProfile(curProfile);
    }
}

void BatteryManager::BoostPerformance() {
    const int fps = FpsOf(EnergyProfiles::Performance);
    engine::Time::SetTargetFrameRate(fps);
    if (fps > 0) engine::Time::SetFixedDeltaTime(1.f / static_cast<float>(fps));
}

void BatteryManager::OnLoginFinished() {
    performanceRefCounter = 0;
    SetProfile(curProfile);
}
