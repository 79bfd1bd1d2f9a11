#pragma once
#include <string>

#include "platform/base/Math.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsEditor };

// Facts about the device; the host and tests set them.
struct DeviceInfo {
    int screenWidth = 1920;
    int screenHeight = 1080;
    float dpi = 320;
    // Physical size in inches; 0 when unknown.
    float physicalWidthInches = 0;
    float physicalHeightInches = 0;
    int systemMemorySize = 4096;  // MB
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string deviceModel = "Headless";
    std::string deviceName = "Headless";
    std::string deviceUniqueIdentifier = "headless-device";
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string systemLanguage = "en";
    bool internetReachable = true;
    float batteryLevel = 1;
    bool charging = false;
    bool fullScreen = true;
    // The part of the screen clear of cut-outs and rounded corners, in pixels from the lower-left corner;
    // empty (the default) means the whole screen.
    Rect safeArea;
};

}  // namespace engine
