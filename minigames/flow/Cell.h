#pragma once
// One cell of the flow board: its place, its owning tube, the piece of cable it shows (tube, glow and wire
// sprites), the jack of a connector, its effects and the tutorial arrow. It raises OnDown, OnOver and OnUp
// from its input sink; the game does the rest.
#include <functional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class TemplateLoader;
namespace engine {
class AtlasSprite;
}

namespace MiniGames::Flow {

class Tube;

class Cell : public SceneBehaviourEx {
public:
    using Callback = std::function<void(Cell*)>;
    Callback OnDown, OnOver, OnUp;

    // ---- from the template
    engine::ui::ObjectRef<engine::AtlasSprite> frameSprite, tubeSprite, glowSprite, wireSprite, jackSprite,
        jackBackSprite;
    engine::Vector2 startTileSize{200.f, 200.f};
    engine::ui::ObjectRef<TemplateLoader> connectEffect, disconnectEffect, blockEffect, hintAnimation;
    std::string tutorialArrowTemplate;  // resource path

    int x = 0, y = 0;
    Tube* tube = nullptr;  // the owner; the board's tubes outlive the play's cells' use of them
    int TimeStamp = 0;     // the path finder's visit mark
    bool isJack = false;
    int blockPlays = 0;  // how often the block effect played (a locked cable was dragged onto)

    ::MiniGames::Flow::Tube* GetTube() const { return tube; }

    // The pieces in view ("" hidden), kept beside the sprites so that what a cell shows can be read without
    // a renderer.
    const std::string& TubePiece() const { return tubePiece; }
    const std::string& WirePiece() const { return wirePiece; }
    const std::string& GlowPiece() const { return glowPiece; }
    bool JackShown() const { return jackShown; }
    bool ArrowShown() const { return tutorialArrow.Get() != nullptr; }

    static bool HasWireVariant(const std::string& name);

    void Init(int x, int y, int tilesX, int tilesY, float boardSizeX, float boardSizeY);
    void SetSprite(const std::string& name);
    void SetTube(Tube* owner);
    void ClearPath();
    void Clear();
    void ShowJack();
    void ShowGlow();
    void ShowWired();
    void PlayConnectEffect();
    void PlayDisconnectEffect();
    void PlayBlockEffect();
    void PlayHintAnimation();
    void ShowTutorialArrow();
    void HideTutorialArrow();

    static void Describe(engine::Schema<Cell>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void ShowTubeSprite(bool on, const std::string& name = {});
    void ShowWire(bool on, const std::string& name = {});
    void ShowGlowSprite(bool on, const std::string& name = {});
    void ShowJackSprite(bool on);
    void PlayEffect(engine::ui::ObjectRef<TemplateLoader>& loader, bool withChildren);
    void OnSinkDown(engine::GameObject*);
    void OnSinkOver(engine::GameObject*);
    void OnSinkUp(engine::GameObject*);

    std::string tubePiece, wirePiece, glowPiece;
    bool jackShown = false;
    bool subscribed = false;
    int glowTween = -1, arrowTween = -1;
    engine::Ref<engine::GameObject> tutorialArrow;
};

}  // namespace MiniGames::Flow
