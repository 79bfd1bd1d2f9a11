#pragma once
// The Java-side names and fixed values the native bridges pass: settings with these defaults, which a build
// for another package (or a test) replaces before the first call.
#include <array>
#include <cstdint>
#include <string>

struct NativeSettings {
    // The maker's plugin with static methods (sharing, mail, screen facts, the expansion-file download).
    static inline std::string nativePluginClass = "com.brightfen.androidnative.NativeAPI";
    // The engine's Android player, whose static field "currentActivity" is the running activity.
    static inline std::string playerClass = "com.quillmere.engine.PlayerActivity";
    // The local-notification plugin's manager class, and the activity a notification opens.
    static inline std::string notificationManagerClass = "com.brightfen.localnotification.NotificationManager";
    static inline std::string activityClass = "com.brightfen.androidnative.BFMainGameActivity";
    // The expansion-file downloader's service class, holding the static text "BASE64_PUBLIC_KEY".
    static inline std::string downloaderServiceClass = "com.brightfen.androidnative.ObbDownloaderService";
    // The salt the expansion-file downloader obfuscates its licence data with: 20 bytes.
    static inline std::array<std::uint8_t, 20> obbSalt = {0x51, 0x4d, 0x11, 0xa7, 0x03, 0xc2, 0x5e, 0x90, 0xf1, 0x28,
                                                          0x6b, 0xd4, 0x37, 0x82, 0x0e, 0xb9, 0xe5, 0x44, 0x7a, 0xfd};
};
