/*
 * Keeps what the game asked of the device in memory, in one list each for links, mails and
 * notification channels, next to a settable API level. Nothing is opened or sent. The query
 * methods return copies, so a caller's list does not change with later calls, and one mutex guards
 * all four values.
 */
#include "platform/services/SystemServices.h"

#include <mutex>

#include "platform/base/Log.h"

namespace engine::services {
namespace {
std::mutex mutex;
std::vector<std::string> urls;
std::vector<SystemServices::Mail> mails;
std::vector<std::string> channels;
int apiLevel = 0;
}  // namespace

void SystemServices::OpenURL(const std::string& url) {
    Debug::Log("Open URL: " + url);
    std::lock_guard lock(mutex);
    urls.push_back(url);
}

std::vector<std::string> SystemServices::OpenedURLs() {
    std::lock_guard lock(mutex);
    return urls;
}

void SystemServices::SendMail(Mail mail) {
    // Built before the move below, after which the mail's texts can no longer be relied on.
    Debug::Log("Mail composer: \"" + mail.title + "\" with " +
               (mail.attachmentPath.empty() ? std::string("no attachment") : mail.attachmentPath));
    std::lock_guard lock(mutex);
    mails.push_back(std::move(mail));
}

std::vector<SystemServices::Mail> SystemServices::SentMails() {
    std::lock_guard lock(mutex);
    return mails;
}

int SystemServices::APILevel() {
    std::lock_guard lock(mutex);
    return apiLevel;
}

void SystemServices::SetAPILevel(int level) {
    std::lock_guard lock(mutex);
    apiLevel = level;
}

void SystemServices::OpenNotificationChannelSettings(const std::string& channelId) {
    std::lock_guard lock(mutex);
    channels.push_back(channelId);
}

std::vector<std::string> SystemServices::OpenedNotificationSettings() {
    std::lock_guard lock(mutex);
    return channels;
}

void SystemServices::Reset() {
    std::lock_guard lock(mutex);
    urls.clear();
    mails.clear();
    channels.clear();
    apiLevel = 0;
}

}  // namespace engine::services
