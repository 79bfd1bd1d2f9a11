#pragma once
// The daily tasks as far as the rest of the game reads them: the moment of the most recent daily reset.
// Tasks reset every day at StartHour local time; until Init runs there are no daily tasks.
#include <cstdint>
#include <string>

class DailyQuestController {
public:
    static DailyQuestController& Instance();

    // The item the daily tasks pay in ("Items.Others.Pearl"); the guide sends the player to the diary for it.
    static inline const std::string DailyQuestsItem = "Items.Others.Pearl";
    static bool IsDailyQuestsItem(const std::string& itemPath) { return itemPath == DailyQuestsItem; }

    // Hour of the day (0 to 23, local) at which the tasks reset.
    int StartHour = 0;

    void Init() { initialized_ = true; }
    bool Initialized() const { return initialized_; }
    // Game-clock milliseconds of the most recent reset at or before `nowMs`.
    std::int64_t PrevResetTime(std::int64_t nowMs) const;
    std::int64_t PrevResetTime() const;

    // Test isolation.
    void Reset() { *this = DailyQuestController(); }

private:
    bool initialized_ = false;
};
