/*
 * Simulates one video ad at a time without playing anything. Show marks an ad as running and
 * remembers the frame; in a later frame TakeEnded closes it and tells whether it was watched to
 * the end. Until TakeEnded does so the ad counts as showing, so IsAvailable is false and Show
 * refuses another.
 */
#include "platform/services/VideoAds.h"

#include <mutex>

#include "platform/base/NoDestructor.h"
#include "platform/engine/scenes/Time.h"

namespace engine::services {
namespace {
struct State {
    std::mutex mutex;
    bool available = false;
    bool watched = true;
    bool showing = false;
    int shownFrame = 0;
    bool lastIncentivized = false;
    std::string lastLocation;
};
State& S() {
    static NoDestructor<State> s;
    return *s;
}
}  // namespace

bool VideoAds::IsAvailable() {
    std::lock_guard lock(S().mutex);
    return S().available && !S().showing;
}

void VideoAds::SetAvailable(bool available) {
    std::lock_guard lock(S().mutex);
    S().available = available;
}

void VideoAds::SetWatchedToEnd(bool watched) {
    std::lock_guard lock(S().mutex);
    S().watched = watched;
}

bool VideoAds::Show(bool incentivized, const std::string& location) {
    std::lock_guard lock(S().mutex);
    // A refused call leaves the last location and the incentivized flag of the previous ad as they
    // were.
    if (!S().available || S().showing) return false;
    S().showing = true;
    S().shownFrame = Time::frameCount();
    S().lastIncentivized = incentivized;
    S().lastLocation = location;
    return true;
}

bool VideoAds::IsShowing() {
    std::lock_guard lock(S().mutex);
    return S().showing;
}

std::optional<bool> VideoAds::TakeEnded() {
    std::lock_guard lock(S().mutex);
    // An ad shown in frame 5 can end in frame 6 at the earliest. An empty result means no ad has
    // ended, while false means one ended unwatched.
    if (!S().showing || Time::frameCount() <= S().shownFrame) return std::nullopt;
    S().showing = false;
    // Read only now, so SetWatchedToEnd still counts while the ad is showing.
    return S().watched;
}

std::string VideoAds::LastLocation() {
    std::lock_guard lock(S().mutex);
    return S().lastLocation;
}

bool VideoAds::LastIncentivized() {
    std::lock_guard lock(S().mutex);
    return S().lastIncentivized;
}

void VideoAds::Reset() {
    std::lock_guard lock(S().mutex);
    S().available = false;
    S().watched = true;
    S().showing = false;
    S().shownFrame = 0;
    S().lastIncentivized = false;
    S().lastLocation.clear();
}

}  // namespace engine::services
