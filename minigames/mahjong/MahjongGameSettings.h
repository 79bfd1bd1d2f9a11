#pragma once
// A default mahjong game: its time control, times and layout, and the background it is shown on.
#include <string>
#include <vector>

class MahjongGameSettings {
public:
    enum class TimeControl { NoTimeControl = 0, TimePerMove = 1, TimePerGame = 2 };

    static inline const std::vector<std::string> layouts{"Canyon",  "London", "Montezuma", "Paris",  "Pyramid",
                                                         "YinYang", "Tokya",  "SeaStar",   "Default"};

    TimeControl time = TimeControl::NoTimeControl;
    int timePerMove = 30;   // seconds
    int timePerGame = 600;  // seconds
    std::string layout;
    std::string backgroundName;

    // `layoutIndex` into `layouts`; an index outside it gives the first.
    MahjongGameSettings(TimeControl time, int layoutIndex, int timePerMove, int timePerGame, std::string background);
    // No time control, "Canyon", 30 s, 600 s, on the mounted location's name.
    static MahjongGameSettings Default();
};
