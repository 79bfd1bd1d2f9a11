#pragma once
// What the build and the device are: platform, phone or tablet, and the art density with its scale and
// file-name suffix. Detected once per process from the engine's device facts, on the first query.
#include <array>
#include <string>

class Platformer {
public:
    static inline const std::array<std::string, 3> HardwarePlatformNames{"PC", "iOS", "Android"};
    static inline const std::array<std::string, 3> HardwareSubPlatformNames{"iOS", "Google", "Amazon"};

    static const std::string& CurRetinaType();
    static float CurRetinaScale();
    // "" for "1x", else "@" + the density ("@2x"); does not run the detection.
    static std::string CurRetinaSuffix();
    static const std::string& CurBuildPlatform();
    static const std::string& CurBuildSubPlatform();
    static bool IsTablet();
    static bool IsPC();
    static bool IsWeb();
    // "Phone" or "Tablet".
    static const std::string& DeviceType();
    // The current screen width divided by its height; does not run the detection.
    static float ScreenAspect();
    static bool IsOptimizationNeeded() { return false; }
    static bool IsLowMemoryDevice() { return false; }
    static bool IsInitialized() { return init; }

    // The detection; later changes of the screen size do not change the density.
    static void Init();
    // Forgets the detection (test isolation within one process).
    static void ResetForTests();

private:
    static void EnsureInit() {
        if (!init) Init();
    }
    static inline bool init = false;
    static inline bool isTablet = false;
    static inline bool isPC = false;
    static inline bool isWeb = false;
    static inline std::string curRetinaType = "1x";
    static inline float curRetinaScale = 1;
    static inline std::string curBuildPlatform = "_PC_";
    static inline std::string curBuildSubPlatform;
    static inline std::string deviceType;
};
