#pragma once
// The flow game's play record: ItemsCount counts the scored cables.
#include "ho/launch/MiniGameInfo.h"

namespace MiniGames::Flow {

class FlowGameInfo : public MiniGameInfo {
public:
    static void Describe(engine::Schema<FlowGameInfo>& s);
};

}  // namespace MiniGames::Flow
