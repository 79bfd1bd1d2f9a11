#pragma once
// Opens the bingo HUD "MiniGames/Bingo" / "MainPanel" exactly as the frame's starter does.
#include "minigames/frame/MGMainWindowStarter.h"

namespace MiniGames::Bingo {

class BingoWindowStarter : public MGMainWindowStarter {
public:
    using MGMainWindowStarter::MGMainWindowStarter;
};

}  // namespace MiniGames::Bingo
