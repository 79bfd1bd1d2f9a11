#pragma once
// One picture on the pairs table. Its twin has the same sprite; its polygons say where it lies and what
// covers it. A tap goes to the game; the select hop, the match flight and the blocked shake are its own.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

namespace engine {
class AtlasSprite;
class Collider;
class TweenSequence;
}  // namespace engine
namespace Geometry::Poligon {
class MeshColliderToPolygonsAdapter;
}

namespace MiniGames::Pairs {

class PairsGame;

class Item : public SceneBehaviourEx {
public:
    static constexpr float HopHeight = 20;         // world units above the resting place
    static constexpr float FlyHeight = 1000;       // world units the matched pair rises before it goes
    static constexpr float MatchMoveTime = 0.33f;  // seconds to meet the twin
    static constexpr float RiseTime = 2.f;         // seconds

    engine::Ref<Item> PairItem;

    Geometry::Poligon::MeshColliderToPolygonsAdapter* Polygons() const { return polygons.Get(); }
    engine::AtlasSprite* Sprite() const { return sprite.Get(); }
    engine::Vector3 Position() const { return position; }
    bool IsSelected() const { return isSelected; }
    bool IsSelectionAnimation() const { return isSelectionAnimation; }
    bool IsBlockedAnimation() const { return isBlockedAnimation; }
    bool IsMatched() const { return matched_; }
    // The sprite's name (twins share it); empty without a sprite.
    std::string SpriteId() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnUp(engine::GameObject* sender);
    void SetSelection(bool selected);
    void SelectAnimation();
    void StopSelectAnimation();
    void Match(engine::Vector3 m);
    void MatchAnimation();
    void Mismatch() {}
    void BlockedAnimation();
    void SetLocalPositionZ(float z);
    // The resting place, taken at the end of the first frame; set by the game after it places the item.
    void SetPosition(engine::Vector3 world) { position = world; }

    static void Describe(engine::Schema<Item>&) {}

private:
    void Boost(bool on);
    engine::Ref<Geometry::Poligon::MeshColliderToPolygonsAdapter> polygons;
    engine::Ref<engine::AtlasSprite> sprite;
    engine::Ref<engine::Collider> itemCollider;
    engine::Vector3 position, matchPosition;
    bool isSelected = false, isSelectionAnimation = false, isBlockedAnimation = false;
    bool matched_ = false;
    int boosts_ = 0;  // battery boosts held by running animations, released when the item goes
    std::shared_ptr<engine::TweenSequence> selectAnimationSeq;
    bool subscribed_ = false;
};

}  // namespace MiniGames::Pairs
