/*
 * Works out the platform, device class and art density once and keeps them in static fields. The
 * first getter that goes through EnsureInit runs Init, and later ones return the stored values.
 * ScreenAspect instead reads the engine's device on each call, so it follows a changed screen.
 */
#include "core/startup/Platformer.h"

#include <cmath>

#include "platform/engine/scenes/Application.h"

namespace {
// The physical screen size in inches as the device reports it; derived from pixels and density when unknown.
void PhysicalSize(const engine::DeviceInfo& d, float& w, float& h) {
    w = d.physicalWidthInches;
    h = d.physicalHeightInches;
    // One missing side replaces both. For example, 1080 by 1920 pixels at 480 dpi give 2.25 by 4
    // inches, a diagonal of about 4.6 and so "Phone".
    if ((w <= 0 || h <= 0) && d.dpi > 0) {
        w = static_cast<float>(d.screenWidth) / d.dpi;
        h = static_cast<float>(d.screenHeight) / d.dpi;
    }
}
}  // namespace

const std::string& Platformer::CurRetinaType() {
    EnsureInit();
    return curRetinaType;
}
float Platformer::CurRetinaScale() {
    EnsureInit();
    return curRetinaScale;
}
// Before detection the density is still "1x", so the suffix is empty.
std::string Platformer::CurRetinaSuffix() { return curRetinaType == "1x" ? std::string() : "@" + curRetinaType; }
const std::string& Platformer::CurBuildPlatform() {
    EnsureInit();
    return curBuildPlatform;
}
const std::string& Platformer::CurBuildSubPlatform() {
    EnsureInit();
    return curBuildSubPlatform;
}
bool Platformer::IsTablet() {
    EnsureInit();
    return isTablet;
}
bool Platformer::IsPC() {
    EnsureInit();
    return isPC;
}
bool Platformer::IsWeb() {
    EnsureInit();
    return isWeb;
}
const std::string& Platformer::DeviceType() {
    EnsureInit();
    return deviceType;
}

float Platformer::ScreenAspect() {
    auto* app = engine::Application::Current();
    if (!app || app->device().screenHeight == 0) return 0;
    return static_cast<float>(app->device().screenWidth) / static_cast<float>(app->device().screenHeight);
}

void Platformer::Init() {
    isTablet = true;
    curBuildPlatform = "Android";
    curBuildSubPlatform = "Google";
    auto* app = engine::Application::Current();
    const engine::DeviceInfo device = app ? app->device() : engine::DeviceInfo{};
    float w = 0, h = 0;
    PhysicalSize(device, w, h);
    // Sizes are reported in float inches: a diagonal within rounding of 7 counts as 7.
    deviceType = std::sqrt(w * w + h * h) < 7.f - 1e-4f ? "Phone" : "Tablet";
    // Pixels decide here, not inches: 1400 on either side gives "2x", while 1399 on both leaves
    // the density as it was.
    if (isTablet && (device.screenWidth > 1399 || device.screenHeight > 1399)) {
        curRetinaType = "2x";
        curRetinaScale = 2;
    }
    // Set even without an Application, so that result is kept too.
    init = true;
}

// Init never writes "1x", isPC or isWeb, so their starting values have to be restored here.
void Platformer::ResetForTests() {
    init = isTablet = isPC = isWeb = false;
    curRetinaType = "1x";
    curRetinaScale = 1;
    curBuildPlatform = "_PC_";
    curBuildSubPlatform.clear();
    deviceType.clear();
}
