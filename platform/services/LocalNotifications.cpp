/*
 * Carries out the calls of a notification plugin on in-memory lists of channels and pending
 * notifications. Call records what it was given, then picks the operation by method name, reads
 * the loosely typed arguments through Reader, and passes on to Schedule, Cancel, CreateChannel and
 * the like only when they all fit. Those operations can also be called directly, which leaves no
 * entry in the record of calls. One mutex guards the three lists, and the getters return copies.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

namespace engine::services {
namespace {
// Not recursive: Call must give it up before it dispatches, because the operations lock it
// themselves.
std::mutex mutex;
std::vector<NotificationChannel> channels;
std::vector<LocalNotification> pending;
std::vector<PluginCall> calls;

// 0xFF8000 gives red 255, green 128, blue 0. Bits above the low 24 are ignored and alpha is always
// 255.
NotificationColor FromRgb(std::int32_t rgb) { return {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255}; }

// Reads the arguments in their declared order; false (logged) on a missing one or a wrong type.
class Reader {
public:
    // Keeps references only, so the method name and the arguments must outlive the reader.
    Reader(const std::string& method, const std::vector<PluginArgument>& args) : method_(method), args_(args) {}
    // A mismatch yields an empty T and does not advance, but `ok_` stays false from then on.
    // Callers can therefore read everything first and check once with Done.
    template <class T>
    T Next() {
        if (i_ < args_.size())
            if (const auto* v = std::get_if<T>(&args_[i_])) {
                ++i_;
                return *v;
            }
        ok_ = false;
        return T{};
    }
    // Surplus arguments fail as well: `i_` must have reached the end. Each failing call logs, so
    // ask once, after the last read.
    bool Done() {
        if (!ok_ || i_ != args_.size())
            Debug::LogError("Notification plugin: arguments of \"" + method_ + "\" do not match its signature");
        return ok_ && i_ == args_.size();
    }

private:
    const std::string& method_;
    const std::vector<PluginArgument>& args_;
    std::size_t i_ = 0;
    bool ok_ = true;
};

// The order of the reads is the plugin's signature: 14 arguments, or 15 when repeating. Values
// that are not kept must still be read, or the later ones would be taken from the wrong position.
void Notify(const std::string& method, const std::vector<PluginArgument>& args, bool repeating) {
    Reader r(method, args);
    LocalNotification n;
    n.id = r.Next<std::int32_t>();
    n.channel = r.Next<std::string>();
    r.Next<std::string>();  // the activity to open
    // Milliseconds to whole seconds, cut toward zero: 1500 becomes 1 and -1500 becomes -1.
    n.delaySeconds = r.Next<std::int64_t>() / 1000;
    n.title = r.Next<std::string>();
    n.message = r.Next<std::string>();
    r.Next<std::string>();  // the ticker text
    // Only the repeating form has this extra long. It is checked but not kept, so a repeating
    // notification is stored as a single pending entry.
    if (repeating) r.Next<std::int64_t>();
    n.sound = r.Next<std::int32_t>() != 0;
    n.vibrate = r.Next<std::int32_t>() != 0;
    n.lights = r.Next<std::int32_t>() != 0;
    n.bigIcon = r.Next<std::string>();
    r.Next<std::string>();  // the small icon
    n.backgroundColor = FromRgb(r.Next<std::int32_t>());
    n.soundName = r.Next<std::string>();
    if (r.Done()) LocalNotifications::Schedule(std::move(n));
}
}  // namespace

void LocalNotifications::Call(const std::string& className, const std::string& method,
                              std::vector<PluginArgument> arguments) {
    {
        // Recorded before any check, so calls with unknown methods or wrong arguments appear in
        // Calls() too.
        std::lock_guard lock(mutex);
        calls.push_back({className, method, arguments});
    }
    if (method == "SetNotification" || method == "SetRepeatingNotification") {
        Notify(method, arguments, method == "SetRepeatingNotification");
    } else if (method == "CancelNotification") {
        Reader r(method, arguments);
        const auto id = r.Next<std::int32_t>();
        if (r.Done()) Cancel(id);
    } else if (method == "CancelAll") {
        // With no reads made, Done accepts only an empty argument list.
        if (Reader(method, arguments).Done()) CancelAll();
    } else if (method == "CreateNotificationChannel") {
        Reader r(method, arguments);
        NotificationChannel c;
        c.id = r.Next<std::string>();
        c.name = r.Next<std::string>();
        c.description = r.Next<std::string>();
        c.importance = r.Next<std::int32_t>();
        c.lights = r.Next<std::int32_t>() != 0;
        c.lightColor = FromRgb(r.Next<std::int32_t>());
        c.vibrate = r.Next<std::int32_t>() != 0;
        c.sound = r.Next<std::string>();
        if (r.Done()) CreateChannel(std::move(c));
    } else if (method == "DeleteNotificationChannel") {
        Reader r(method, arguments);
        const auto id = r.Next<std::string>();
        // Opening the settings has no effect beyond the record, and its arguments are not checked.
        if (r.Done()) DeleteChannel(id);
    } else if (method != "OpenNotificationChannelSettings") {
        Debug::LogError("Notification plugin: no method \"" + method + "\"");
    }
}

std::vector<PluginCall> LocalNotifications::Calls() {
    std::lock_guard lock(mutex);
    return calls;
}

void LocalNotifications::DeleteChannel(const std::string& id) {
    std::lock_guard lock(mutex);
    std::erase_if(channels, [&](const auto& c) { return c.id == id; });
}

void LocalNotifications::CreateChannel(NotificationChannel channel) {
    Debug::Log("Notification channel created: " + channel.id);
    std::lock_guard lock(mutex);
    // A replaced channel keeps its place in the list; a new one goes to the end.
    auto same = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = std::move(channel);
    else
        channels.push_back(std::move(channel));
}

void LocalNotifications::Schedule(LocalNotification notification) {
    // Overwrites any due time the caller set. A delay of 90 s is due 90000 ms from now.
    notification.dueUtcMs = DateTime::UtcNowMs() + notification.delaySeconds * 1000;
    Debug::Log("Notification scheduled: id " + std::to_string(notification.id) + " on \"" + notification.channel +
               "\" in " + std::to_string(notification.delaySeconds) + " s");
    std::lock_guard lock(mutex);
    // Erasing and appending, rather than replacing in place, moves a rescheduled id to the end and
    // keeps the list in scheduling order.
    std::erase_if(pending, [&](const auto& n) { return n.id == notification.id; });
    pending.push_back(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
    std::lock_guard lock(mutex);
    std::erase_if(pending, [&](const auto& n) { return n.id == id; });
}

void LocalNotifications::CancelAll() {
    std::lock_guard lock(mutex);
    pending.clear();
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::lock_guard lock(mutex);
    return channels;
}

// Entries do not leave by falling due: they stay until cancelled, replaced or reset.
std::vector<LocalNotification> LocalNotifications::Pending() {
    std::lock_guard lock(mutex);
    return pending;
}

void LocalNotifications::Reset() {
    std::lock_guard lock(mutex);
    channels.clear();
    pending.clear();
    calls.clear();
}

}  // namespace engine::services
