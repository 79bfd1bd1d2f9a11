#pragma once
// The record of one mini-game play: how many things the play counted as done (for mahjong the matched
// pairs). Each mini-game keeps a subclass of its own; a monster of the town map carries one for its battle.
#include "platform/serial/Serial.h"

class MiniGameInfo {
public:
    int ItemsCount = 0;

    virtual ~MiniGameInfo() = default;
    static void Describe(engine::Schema<MiniGameInfo>& s);
};
