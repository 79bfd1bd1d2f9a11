#pragma once
// The orientation a window layout is built for; WindowsManager::DeviceScreenOrientation names it.
enum class DeviceScreenOrientation { Unknown = 0, Landscape = 1, Portrait = 2 };

// The device's rotation permissions and requested screen orientation. The headless engine has no screen
// to rotate, so the window manager's locks are recorded here, where tests and the host can read them.
struct ScreenRotation {
    enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline Orientation orientation = Orientation::AutoRotation;
    static void ResetForTests() {
        autorotateToLandscapeLeft = autorotateToLandscapeRight = autorotateToPortrait = autorotateToPortraitUpsideDown = true;
        orientation = Orientation::AutoRotation;
    }
};
