#pragma once
// The achievements' counters by kind ("LocationUnlocked"), as far as the player-side features raise them.
// The stars, settings and reports come with the achievements feature; until then the counts are kept for
// the run only.
#include <map>
#include <string>

class AchievementsController {
public:
    static AchievementsController& Instance();

    // Adds `n` to the kind's counter.
    void AddValue(const std::string& kind, int n) { counters_[kind] += n; }
    // 0 for a kind never raised.
    int Counter(const std::string& kind) const;
    void Reset() { counters_.clear(); }

private:
    std::map<std::string, int> counters_;
};
