#pragma once
// What the device's system offers a game beyond its own screen: opening a web page in the browser, the
// mail composer, the Android API level and the system settings page of a notification channel. This
// platform has none of them: each call is recorded so that tools and tests see what the game asked, and the
// API level is a setting (0: not an Android device).
#include <string>
#include <vector>

namespace engine::services {

class SystemServices {
public:
    struct Mail {
        std::vector<std::string> recipients;
        std::string title;
        std::string message;
        std::string attachmentPath;  // "" for none
    };

    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();

    static void SendMail(Mail mail);
    static std::vector<Mail> SentMails();

    static int APILevel();
    static void SetAPILevel(int level);

    static void OpenNotificationChannelSettings(const std::string& channelId);
    static std::vector<std::string> OpenedNotificationSettings();

    // Forgets the recorded calls and puts the API level back to 0.
    static void Reset();
};

}  // namespace engine::services
