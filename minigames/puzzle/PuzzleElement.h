#pragma once
// One piece of the picture puzzle: its part of the picture (a clipped copy of the picture template), its
// current, previous and home cells, the selection glow and the thin frame of an unsolved piece, the drag
// controller that moves it, its moves into a cell and the deal moves, and the sepia-to-colour look of a
// piece put home. The board it lives on is the game's (PuzzleGame).
#include <functional>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "ho/game/BaseGame.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class DragAndDropController;
namespace engine {
class AtlasClippedSpriteCustom;
class AtlasSlicedSprite;
struct Material;
class Template;
}  // namespace engine

namespace MiniGames::Puzzle {

class PuzzleGame;

class PuzzleElement : public SceneBehaviourEx {
public:
    enum class StateType { Start = 0, Shuffle = 1, Idle = 2, Drag = 3, MoveToTile = 4, Hint = 5, Completed = 6 };
    using Callback = std::function<void(PuzzleElement*)>;

    static constexpr float ShuffleMoveTime = 0.2f;  // seconds of a deal move
    static constexpr float MoveToTileTime = 0.25f;  // seconds of a move into a cell
    static inline const std::string SepiaShader = "Quillmere/SpriteSepia";

    Callback OnClick, OnDragStart, OnCompleted;

    // Full colour and sepia, shared by all pieces; rebuilt at every deal.
    static inline std::shared_ptr<engine::Material> colorMaterial, sepiaMaterial;

    // ---- from the template
    engine::ui::ObjectRef<engine::AtlasSlicedSprite> selectionSprite, frameSprite;
    float selectionBorderSize = 20.f;  // pixels of glow beyond the piece on each side
    float frameBorderSize = 3.f;
    std::string shader = SepiaShader;

    PuzzleElement();
    ~PuzzleElement() override;

    // Cuts the piece of cell (x, y) out of a copy of the picture template and places it; false (logged) when
    // the template has no clipped sprite.
    bool Init(PuzzleGame* game, int x, int y, int tilesX, int tilesY, const engine::Template& pictureTemplate);

    StateType State() const { return state; }
    // Enables the drag controller exactly while Idle or dragged.
    void SetState(StateType value);
    int TileX() const { return tileX; }
    int TileY() const { return tileY; }
    int TargetTileX() const { return targetTileX; }
    int TargetTileY() const { return targetTileY; }
    engine::Vector2 TileSize() const { return tileSize; }
    engine::Vector2 SpriteSize() const { return spriteSize; }
    bool IsSelected() const { return isSelected; }
    float ZPosition() const { return zPosition; }
    engine::AtlasClippedSpriteCustom* Sprite() const { return sprite.Get(); }
    DragAndDropController* DragController() const { return dragAndDropController.Get(); }
    const std::shared_ptr<engine::Material>& CrossfadeMaterial() const { return crossfadeMaterial; }

    // ---- moves
    void Swap(PuzzleElement* other);
    // A deal move to the other piece's current position.
    void MoveTo(PuzzleElement* other);
    void MoveToTile();
    void SetTile(int x, int y);
    // Reads the cell back from the position after a drop or a deal move.
    void UpdateTilePosition();
    bool IsTargetPositoin() const { return tileX == targetTileX && tileY == targetTileY; }
    // The centre of the current cell, local to the picture.
    engine::Vector3 GetTilePosition() const;
    void Shuffle(PuzzleElement* other);
    void SetIdleState() { SetState(StateType::Idle); }
    void SetHintState() { SetState(StateType::Hint); }

    // ---- look
    void SetSelection(bool on);
    void ShowSelection();
    void HideSelection();
    void SetTopZPosition();
    void SetDefaultZPosition();
    void SetZPosition(float z);
    void InitMaterials();
    void UpdateSprite(const engine::Template& pictureTemplate);
    // Tweens the shared sepia's "_Saturate" from 1 to `toValue`; -1 without a sepia material.
    static int StartSepiaCrossfade(float toValue, float time);
    static void ClearMaterials();

    static void Describe(engine::Schema<PuzzleElement>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnPress();
    void OnClickUp();
    void OnDragBegin();
    void OnDrop();
    void CheckCompleted();
    void CompletedLook();
    PuzzleGame* Game() const;

    BaseGame::Link game;
    engine::Ref<DragAndDropController> dragAndDropController;
    engine::Ref<engine::AtlasClippedSpriteCustom> sprite;
    engine::Vector2 spriteSize, tileSize;
    int tileX = 0, tileY = 0, prevTileX = 0, prevTileY = 0, targetTileX = 0, targetTileY = 0;
    int tilesCountX = 1, tilesCountY = 1;
    engine::Ref<PuzzleElement> prevElem;
    int spriteAplhaTweenId = -1;
    float zPosition = 0.f;
    bool isSelected = false;
    std::shared_ptr<engine::Material> crossfadeMaterial;
    StateType state = StateType::Start;
    bool boosted_ = false;
};

}  // namespace MiniGames::Puzzle
