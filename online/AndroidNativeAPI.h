#pragma once
// Calls into the Android side: static methods of the maker's plugin class (NativeSettings::nativePluginClass),
// the engine player's current activity and the display metrics. Each operation makes its calls across the
// Java boundary and returns the result. A Java-side error (engine::services::JavaError) reaches the caller,
// after every Java object the operation took has been released; an answer of the wrong type is logged
// with the method's name and read as 0 or "".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"

class AndroidNativeAPI {
public:
    static std::string getCurrentLanguage();
    static void showProgressCircle();
    static void hideProgressCircle();
    static std::int32_t getAPILevel();
    // The activity's package name.
    static std::string getBundleID();
    // Pixels.
    static std::int32_t getScreenWidth();
    static std::int32_t getScreenHeight();
    // Inches: pixels over dots per inch on each axis.
    static engine::Vector2 getPhysicalScreenSize();
    static void shareImage(const std::string& path, const std::string& title);
    static void shareText(const std::string& title, const std::string& message);
    static void SendMail(const std::vector<std::string>& recipients, const std::string& title,
                         const std::string& message, const std::string& attachmentPath);
    // Starts the store's expansion-file downloader with the store's public key and the salt of the settings;
    // the plugin reports to the bridge object, which is made first when the scene has none.
    static void StartObbDownload(const std::string& publicKey);

    // Offered by the plugin; nothing in the game calls them.
    static void showRateDialog(const std::string& title, const std::string& text, const std::string& positiveButton,
                               const std::string& laterButton, const std::string& cancelButton,
                               const std::string& callbackObject, const std::string& callback);
    static void showMessageBox(const std::string& title, const std::string& text, const std::string& button);
    static void showKeyboard();
    static std::int32_t getScreenOffTimeout();
    static void ShowVideo(const std::string& fileName, const std::string& subsfile, const std::string& skipText,
                          const std::string& callback, float volume);
    // True only when the plugin answers 1.
    static bool IsStoragePermissionGranted();
    static void ShowStoragePermissionRequest();
    static void hideSplash();
    static std::string getPublicKey();
    static std::string getUDID();
};
