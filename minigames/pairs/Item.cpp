/*
 * Passes a tap on the picture to the running play, which answers by calling back for the hop, the
 * shake or the match flight. The hop and shake start from position, the resting place, and land
 * there again, so it must be right before they run. A running animation holds one battery boost,
 * given back when it ends or is stopped. Tween callbacks reach the item through a Ref and do
 * nothing once it is gone.
 */
#include "Item.h"

#include "PairsGame.h"
#include "PairsGameController.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenSequence.h"
#include "scene/InputSink.h"

QM_COMPONENT(MiniGames::Pairs::Item, "PairsItem");

namespace MiniGames::Pairs {

using engine::TweenEngine;
using engine::Vector3;

// boosts_ counts the boosts still open, so a release without one is ignored and OnDestroy can give
// back what cut-off animations still hold.
void Item::Boost(bool on) {
    auto* battery = InstancesManager::Container() ? InstancesManager::BatteryManager() : nullptr;
    if (on) {
        ++boosts_;
        if (battery) battery->AcquireResources();
    } else if (boosts_ > 0) {
        --boosts_;
        if (battery) battery->ReleaseResources();
    }
}

std::string Item::SpriteId() const {
    auto* s = sprite.Get();
    return s ? s->spriteName : std::string();
}

void Item::Awake() {
    polygons = GetComponent<Geometry::Poligon::MeshColliderToPolygonsAdapter>();
    sprite = GetComponent<engine::AtlasSprite>();
    itemCollider = GetComponent<engine::Collider>();
    position = transform()->position();
}

void Item::Start() {
    if (auto* sink = InputSinkSafe(); sink && !subscribed_) {
        sink->OnUp.Add(this, &Item::OnUp);
        subscribed_ = true;
    }
    // The game may have placed the item in this frame already; its place is read once the frame ends.
    TweenEngine::delayedCall(
        gameObject(),
        [self = engine::Ref<Item>(this)] {
            if (auto* i = self.Get()) i->position = i->transform()->position();
        },
        1);
}

void Item::OnDestroy() {
    if (auto* sink = GetInputSink(); sink && subscribed_) sink->OnUp.Remove(this, &Item::OnUp);
    while (boosts_ > 0) Boost(false);
}

void Item::OnUp(engine::GameObject*) {
    if (auto* game = PairsGame::Current()) game->OnItemTapped(this);
}

// Deselecting does not cut a hop short: the sequence lands first, then its last step finds
// isSelected false and stops. Selecting again in mid-hop starts no second sequence; the running
// one repeats.
void Item::SetSelection(bool selected) {
    isSelected = selected;
    if (selected && !isSelectionAnimation) SelectAnimation();
}

void Item::SelectAnimation() {
    isSelectionAnimation = true;
    Boost(true);
    auto* go = gameObject();
    // Taken from the resting height, not the current one, so repeated hops do not drift: from 100
    // the item goes to 120 and back in half a second.
    const float y0 = position.y;
    auto lift = [self = engine::Ref<Item>(this)](float y) {
        if (auto* i = self.Get()) {
            Vector3 p = i->transform()->position();
            i->transform()->SetPosition({p.x, y, p.z});
        }
    };
    selectAnimationSeq = TweenEngine::sequence();
    selectAnimationSeq->append(
        TweenEngine::value(go, y0, y0 + HopHeight, 0.25f).setEase(engine::EaseType::easeOutQuad).setOnUpdate(lift));
    selectAnimationSeq->append(
        TweenEngine::value(go, y0 + HopHeight, y0, 0.25f).setEase(engine::EaseType::easeInQuad).setOnUpdate(lift));
    selectAnimationSeq->append(go, [self = engine::Ref<Item>(this)] {
        auto* i = self.Get();
        if (!i) return;
        i->Boost(false);
        i->isSelectionAnimation = false;
        if (i->isSelected && !i->matched_) i->SelectAnimation();
    });
}

// The cancelled sequence does not reach its last step, so the flag and the boost are given back
// here. Height returns to rest; x and z stay as they are.
void Item::StopSelectAnimation() {
    if (!isSelectionAnimation) return;
    TweenEngine::cancel(gameObject());
    selectAnimationSeq.reset();
    isSelectionAnimation = false;
    Boost(false);
    isSelected = false;
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, position.y, p.z});
}

// matched_ is set before the flight starts: from then on the hop does not repeat, the shake is
// refused and the play ignores taps on the item.
void Item::Match(Vector3 m) {
    matched_ = true;
    matchPosition = m;
    if (auto* c = itemCollider.Get()) c->SetEnabled(false);
    MatchAnimation();
}

void Item::MatchAnimation() {
    StopSelectAnimation();
    if (isBlockedAnimation) {
        TweenEngine::cancel(gameObject());
        isBlockedAnimation = false;
        Boost(false);
    }
    // StopSelectAnimation returns early when no hop runs, leaving isSelected as it was.
    isSelected = false;
    Boost(true);
    auto* go = gameObject();
    // Comes before the move, whose target reuses the current z.
    SetLocalPositionZ(1);
    TweenEngine::move(go, Vector3{matchPosition.x, matchPosition.y, transform()->position().z}, MatchMoveTime)
        .setEase(engine::EaseType::easeOutQuad);
    TweenEngine::rotateZ(go, 0, MatchMoveTime).setEase(engine::EaseType::easeOutQuad);
    const float y0 = position.y;
    // The rise waits until the twins have met, then each climbs to its own resting height plus
    // 1000: twins at y 100 and 300 meet at 200 and end at 1100 and 1300. The boost is held through
    // all 2.33 seconds.
    TweenEngine::value(go, matchPosition.y, y0 + FlyHeight, RiseTime)
        .setDelay(MatchMoveTime)
        .setEase(engine::EaseType::easeOutQuart)
        .setOnUpdate([self = engine::Ref<Item>(this)](float y) {
            if (auto* i = self.Get()) {
                Vector3 p = i->transform()->position();
                i->transform()->SetPosition({p.x, y, p.z});
            }
        })
        .setOnComplete([self = engine::Ref<Item>(this)] {
            if (auto* i = self.Get()) {
                i->Boost(false);
                engine::GameObject::Destroy(i->gameObject());
            }
        });
}

// Taps during a hop or shake start nothing, so the two hops, 0.8 seconds together, hold a single
// boost.
void Item::BlockedAnimation() {
    if (isBlockedAnimation || isSelectionAnimation || matched_) return;
    isBlockedAnimation = true;
    Boost(true);
    auto* go = gameObject();
    const float y0 = position.y;
    auto lift = [self = engine::Ref<Item>(this)](float y) {
        if (auto* i = self.Get()) {
            Vector3 p = i->transform()->position();
            i->transform()->SetPosition({p.x, y, p.z});
        }
    };
    auto seq = TweenEngine::sequence();
    for (int hop = 0; hop < 2; ++hop) {
        seq->append(
            TweenEngine::value(go, y0, y0 + HopHeight, 0.2f).setEase(engine::EaseType::easeOutQuad).setOnUpdate(lift));
        seq->append(
            TweenEngine::value(go, y0 + HopHeight, y0, 0.2f).setEase(engine::EaseType::easeInQuad).setOnUpdate(lift));
    }
    seq->append(go, [self = engine::Ref<Item>(this)] {
        if (auto* i = self.Get()) {
            i->isBlockedAnimation = false;
            i->Boost(false);
        }
    });
}

void Item::SetLocalPositionZ(float z) {
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, z});
}

}  // namespace MiniGames::Pairs
