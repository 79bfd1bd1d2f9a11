#pragma once
// The record of one mahjong play: its time control, the match animation of the player's matches, the layout
// to load and the night flag. ItemsCount counts the matched pairs.
#include <cstdint>
#include <string>

#include "MahjongGameSettings.h"
#include "ho/launch/MiniGameInfo.h"

class MahjongInfo : public MiniGameInfo {
public:
    MahjongGameSettings::TimeControl TimeControl = MahjongGameSettings::TimeControl::NoTimeControl;
    std::int64_t TotalTime = 0;
    int TimePerMove = 30;   // seconds
    int TimePerGame = 600;  // seconds
    int CurMoveTime = 0;
    bool EasyMode = false;
    int CurrentEffect = 0;  // 0 the ordinary match animation, 1 the second, 2 the bomb's
    std::string LayoutName = "Canyon";
    bool IsMahjongNightMode = false;

    static void Describe(engine::Schema<MahjongInfo>& s);
};
