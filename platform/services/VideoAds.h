#pragma once
// The local rewarded-video provider. Whether a video is ready and whether the player watches a shown one to
// the end are facts the host or a test sets; a shown video ends on a later frame than the one that showed
// it, and its end is taken once.
#include <optional>
#include <string>

namespace engine::services {

class VideoAds {
public:
    static bool IsAvailable();
    static void SetAvailable(bool available);
    // Whether the next videos shown are watched to the end (true) or skipped.
    static void SetWatchedToEnd(bool watched);
    // False (nothing shown) while no video is ready or one is showing.
    static bool Show(bool incentivized, const std::string& location);
    static bool IsShowing();
    // The end of the video shown in an earlier frame: whether it was watched; none while nothing ended.
    static std::optional<bool> TakeEnded();
    // What was last shown: its location and whether it was incentivised.
    static std::string LastLocation();
    static bool LastIncentivized();
    // Back to the start: no video ready, watched to the end, nothing showing.
    static void Reset();
};

}  // namespace engine::services
