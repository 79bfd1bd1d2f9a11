#pragma once
// The scene script of a mahjong tile object: it places one Tile of the layout by its half-tile position and
// layer, shows its picture, forwards touches to it, and draws the selection frame, the red frame of a wrong
// click, the blinking of a hint, the removal of a matched pair and the butterfly's shine.
//
// Index: ---- fields, ---- set-up and picture, ---- selection and wrong click, ---- hints, ---- removal,
// ---- looks and life.
#include <memory>
#include <string>
#include <vector>

#include "TilePieces.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenPath.h"
#include "platform/ui/UIFields.h"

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

    engine::Event<> OnStopWrongClick;                  // once, when the touch of a wrong click ends
    engine::ui::ObjectRef<engine::Collider> Collider;  // off while the tile flies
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

    // ---- removal
    // Scene units and seconds of the removal animations.
    static constexpr float matchHeight = -7;  // local z of a tile in flight
    static constexpr float timeUp = 0.2f, timeFly = 0.7f, timePunch = 0.1f, timeSqueeze = 0.7f, timeDissapear = 0.8f,
                           flyKoef = 0.9f;
    // Removals started and not yet ended, over every view; OnMatchEnd is raised when the last one ends.
    static inline int curMatchAnimNum = 0;
    static inline engine::Event<> OnMatchEnd;
    static bool IsMatchAnim() { return curMatchAnimNum > 0; }
    // A new board or a left game: no removal runs any more, and nobody listens for one.
    static void ResetMatchAnimations();

    // Lift, flight, punch and squeeze of a matched pair; the left tile ends the removal.
    static void ShowMatchAnimation(TileVision* vision1, TileVision* vision2);
    // Lift, flight and fade.
    static void ShowMatchAnimation2(TileVision* vision1, TileVision* vision2);
    // Particles on the panel and the tiles hidden at once; vision2 may be null (the single-tile removal).
    static void ShowBombMatchAnimation(TileVision* vision1, TileVision* vision2);
    // Three Bezier segments from p: a slide outward, a swing to the centre's height, the approach to
    // half a tile beside the centre (s = -1 for the left tile).
    static std::shared_ptr<const engine::TweenPath> GenerateLTBezierPath(engine::Vector3 p, engine::Vector2 center,
                                                                         bool left);
    // Two turning shine sprites and a lift of the tile, 1.1 s.
    void ShineEffect();
    void SqueezeRight(float v);
    void SqueezeLeft(float v);
    void SqueezeFrontRight(float v);
    void SqueezeFrontLeft(float v);
    void FullSqueeze();
    void SqL() { SqueezeLeft(0.5f); }
    void SqR() { SqueezeRight(0.5f); }
    void Dissapear(float alpha);
    // The end of this view's removal: hidden, and the left view counts the removal down.
    void MatchAnimEnd();

    // ---- looks and life
    void SetGrey();
    void UnSetGrey();
    // Unsubscribes, gives the pooled pieces back, cancels the object's tweens and destroys it.
    void Delete();
    void Revive();
    void ReviveTest(engine::Vector3 localPosition);
    void Hide();

    static void Describe(engine::Schema<TileVision>& s);

private:
    InputSink* Sink();
    // The Collider field, else the collider on the tile object.
    engine::Collider* GetCollider();
    void Place(engine::Vector3 local, bool roundHalfToEven);
    void OnStopWrongClickCallback(engine::GameObject* sender);
    void SubscribeWrongClick(bool on);
    void GiveBackSelection();
    std::vector<engine::AtlasSprite*> Sprites() const;
    static void StartPairRemoval(TileVision* vision1, TileVision* vision2, int kind);
    void StartRemoval(engine::Vector2 center, bool left, int kind);
    void MatchAnimationEnd(engine::Vector2 center, bool left);
    void MatchAnimationEnd2(engine::Vector2 center, bool left);
    void ShowTrail();
    void HideTrail();
    void ShowEffect(const std::string& path, engine::Ref<TileEffect>& into);
    static void HideEffect(engine::Ref<TileEffect>& effect);
    void After(float seconds, void (*step)(TileVision*));

    std::shared_ptr<Tile> tile_;  // kept while the view lives: a tile taken off the board may come back
    engine::Ref<TileSelection> selection_;
    engine::Ref<TileEffect> tileEffect, tileEffect2, tileTrail;
    bool subscribed_ = false;
};
