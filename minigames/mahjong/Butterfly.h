#pragma once
// The light bulb's butterfly: it flaps through three sprites, turns, flies from the tool's button to a tile,
// makes the tile shine and leaves the screen below, left or above.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"

class TileVision;
namespace engine {
class Camera;
}

class Butterfly : public SceneBehaviourEx {
public:
    static constexpr float FlapSeconds = 1.f / 30;
    static constexpr float TurnDegrees = 1800, TurnSeconds = 2.5f;

    engine::Event<> OnEndFly;
    engine::ui::ObjectRef<engine::ui::UISprite> butterfly;
    engine::Vector3 endPos, startPos;
    engine::Ref<TileVision> tileVision;
    float phase1Time = 1, phase2Time = 1, phase3Time = 0.5f, phase4Time = 2;  // seconds
    int spriteNum = 0;

    void Fly(engine::Vector3 start, engine::Vector3 end, TileVision* vision);
    // A world point just outside the bottom, left or top edge of the GUI camera's view; never the right.
    static engine::Vector3 GenerateBorderPointWorld();
    // The same under `camera` (none: the viewport point itself).
    static engine::Vector3 GenerateBorderPointWorld(const engine::Camera* camera);
    void Phase1();

    static void Describe(engine::Schema<Butterfly>& s);

private:
    void ChangeSprite();
    float HeightOffset();
};
