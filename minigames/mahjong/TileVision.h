#pragma once
// The scene script of a mahjong tile object: it places one Tile of the layout by its half-tile position and
// layer, shows its picture, forwards touches to it, and draws the selection frame, the red frame of a wrong
// click and the blinking of a hint. The removal animations come with the play.
//
// Index: ---- fields, ---- set-up and picture, ---- selection and wrong click, ---- hints, ---- looks and
// life.
#include <memory>
#include <string>
#include <vector>

#include "TilePieces.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/UIFields.h"

class BoxCollider;
class InputSink;
class Tile;

class TileVision : public SceneBehaviourEx {
public:
    // ---- fields
    static constexpr float BodyWidth = 61;  // scene units
    static constexpr float BodyHeight = 75;
    static constexpr float LayerHeight = -1;
    static constexpr float DeltaOrderHeight = 0.001f;
    static inline const engine::Color GreyColor{0.6796875f, 0.6796875f, 0.6796875f, 1};
    // Added once per layer: upper layers show the tiles below as a stepped edge.
    static inline engine::Vector3 Snap{-11, 11, 0};

    engine::Event<> OnStopWrongClick;  // once, when the touch of a wrong click ends
    engine::ui::ObjectRef<engine::AtlasClippedSprite> FrontSprite;
    engine::ui::ObjectRef<engine::AtlasClippedSprite> BodySprite;  // parent of the selection frame
    engine::ui::ObjectRef<engine::AtlasClippedSprite> ShadowSprite;
    std::string SelectionTemplate;  // resource path of a TileSelection template
    engine::ui::ObjectRef<engine::AtlasSprite> GreySprite;
    std::string TileEffectTemplate, TileEffect2Template, TileTrailTemplate;  // used by the removal animations
    std::string shineEffect;
    bool isLeftInAnim = true;
    engine::Color blinkColor{1, 95.f / 255, 95.f / 255, 1};

    // Shared by every tile: the hint and the blinking frame now running.
    static inline std::vector<int> showHintAnimationTweens;
    static inline engine::Ref<TileVision> hintAnimationVision1, hintAnimationVision2;
    static inline bool isSingleAnimation = false, isMultipleAnimation = false;
    static inline int wrongClickAnimationTween = -1;
    static inline engine::Ref<TileVision> wrongClickAnimatedVision;

    // ---- set-up and picture
    // Links view and tile both ways, routes the touches and places the object.
    void Init(Tile& tile);
    Tile* GetTile() const { return tile_.get(); }
    // Shows the tile's picture: "00" and false without one, else the id in two digits or more.
    bool ApplySprite();
    // Local position from the tile: half-tile units, order and layer depth, and the per-layer snap.
    static engine::Vector3 LocalPositionOf(const Tile& tile);
    // The face sprite's name for a picture id.
    static std::string SpriteNameOf(int id);

    // ---- selection and wrong click
    void OnUp(engine::GameObject* sender);
    void OnDown(engine::GameObject* sender);
    void Select() { Selection(); }
    void Selection();
    void Deselect();
    TileSelection* CurrentSelection() const { return selection_.Get(); }
    // A red frame until the touch ends: its click, exit or release, whichever comes first.
    void WrongClick();
    void StartWrongClickAnimation();
    void StopWrongClickAnimation();

    // ---- hints
    void StartSingleHintAnimation();
    void StartMultipleHintAnimation(TileVision* vision2);
    static void CheckAndStopHintAnimations();
    void StopHintAnimation();

    // ---- looks and life
    void SetGrey();
    void UnSetGrey();
    // Unsubscribes, gives the pooled pieces back, cancels the object's tweens and destroys it.
    void Delete();
    void Revive();
    void ReviveTest(engine::Vector3 localPosition);
    void Hide();

    static void Describe(engine::Schema<TileVision>& s) {
        s.Field("FrontSprite", &TileVision::FrontSprite)
            .Field("BodySprite", &TileVision::BodySprite)
            .Field("ShadowSprite", &TileVision::ShadowSprite)
            .Field("SelectionTemplate", &TileVision::SelectionTemplate)
            .Field("GreySprite", &TileVision::GreySprite)
            .Field("TileEffectTemplate", &TileVision::TileEffectTemplate)
            .Field("TileEffect2Template", &TileVision::TileEffect2Template)
            .Field("TileTrailTemplate", &TileVision::TileTrailTemplate)
            .Field("shineEffect", &TileVision::shineEffect)
            .Field("blinkColor", &TileVision::blinkColor);
    }

private:
    InputSink* Sink();
    void Place(engine::Vector3 local, bool roundHalfToEven);
    void OnStopWrongClickCallback(engine::GameObject* sender);
    void SubscribeWrongClick(bool on);
    void GiveBackSelection();
    std::vector<engine::AtlasSprite*> Sprites() const;

    std::shared_ptr<Tile> tile_;  // kept while the view lives: a tile taken off the board may come back
    engine::Ref<TileSelection> selection_;
    engine::Ref<TileEffect> tileEffect, tileEffect2, tileTrail;
    bool subscribed_ = false;
};
