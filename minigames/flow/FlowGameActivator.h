#pragma once
// The activator of the flow scene: the cell template, one colour per cable in cable order, whether the
// generated solution is drawn; it builds the FlowGame.
#include <string>
#include <vector>

#include "minigames/frame/MiniGameActivator.h"
#include "platform/base/Math.h"

namespace MiniGames::Flow {

class FlowGame;

class FlowGameActivator : public MiniGameActivator<FlowGame> {
public:
    std::string CellTemplate;  // resource path
    std::vector<engine::Color> Colors;
    bool ShowPathes = false;

    // The running flow scene's activator; null outside one.
    static FlowGameActivator* Current();

    static void Describe(engine::Schema<FlowGameActivator>& s);

protected:
    void CreateGame() override;
};

}  // namespace MiniGames::Flow
