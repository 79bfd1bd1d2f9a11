#pragma once
// The activator of the pairs scene: the table area in the items' parent coordinates and the table
// background's input sink. Its object also carries the PolygonsController and, below it, every item, twins
// next to each other in object order.
#include "minigames/frame/MiniGameActivator.h"
#include "platform/ui/UIFields.h"

class InputSink;

namespace MiniGames::Pairs {

class PairsGame;

class PairsGameActivator : public MiniGameActivator<PairsGame> {
public:
    float MinX = -400, MaxX = 400, MinY = -250, MaxY = 250;  // world units of the items' parent
    engine::ui::ObjectRef<InputSink> BackgroundInputSink;

    // The running pairs scene's activator; null outside one.
    static PairsGameActivator* Current();

    static void Describe(engine::Schema<PairsGameActivator>& s);

protected:
    void CreateGame() override;
};

}  // namespace MiniGames::Pairs
