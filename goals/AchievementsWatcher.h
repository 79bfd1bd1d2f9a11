#pragma once
// Turns game facts into achievement counters; saved as generic data. The counters come with the
// achievements feature.
#include <string>

#include "platform/serial/Serial.h"

class AchievementsWatcher {
public:
    static inline const std::string DataTypeName = "AchievementsWatcher";
    void StartWatch() { watching_ = true; }
    bool Watching() const { return watching_; }
    static void Describe(engine::Schema<AchievementsWatcher>&) {}

private:
    bool watching_ = false;
};
