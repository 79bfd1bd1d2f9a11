#pragma once
// The per-location leaderboards: a location's mastery points go to the backend statistic named after it
// with "_Leaderboard". The calls are kept so that the diagnostics and tests can see what was sent.
#include <string>
#include <vector>

class LocationLeaderboard {
public:
    struct Call {
        std::string statistic;
        int value = 0;
    };
    static inline const std::string Suffix = "_Leaderboard";

    // Sent only while logged in to the backend; recorded in any case.
    static void Update(const std::string& locationName, int points);
    static const std::vector<Call>& Calls() { return calls_; }
    static void ClearCalls() { calls_.clear(); }

private:
    static inline std::vector<Call> calls_;
};
