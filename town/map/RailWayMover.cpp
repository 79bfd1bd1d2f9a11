/*
 * Alternates two clips by chaining delayed calls: Play starts one clip and schedules the
 * completion method, which calls Play for the other. Start sets the chain going with the down
 * clip, and a clip that cannot be played schedules nothing, so the chain ends there.
 */
#include "town/map/RailWayMover.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

QM_COMPONENT(RailWayMover, "RailWayMover");

void RailWayMover::Awake() {
    for (auto* animator : {DownAnimation.Get(this), UpAnimation.Get(this)})
        if (animator) animator->Stop();
}

void RailWayMover::Start() { PlayDownAnimation(); }

// The pending step of the chain is tied to this object, so cancelling its tweens ends the
// alternation.
void RailWayMover::OnDestroy() { engine::TweenEngine::cancel(gameObject()); }

void RailWayMover::PlayDownAnimation() {
    Play(DownAnimation.Get(this), UpAnimation.Get(this), "down", &RailWayMover::CompletePlayDown);
}

void RailWayMover::PlayUpAnimation() {
    Play(UpAnimation.Get(this), DownAnimation.Get(this), "up", &RailWayMover::CompletePlayUp);
}

bool RailWayMover::Play(engine::ClipAnimator* on, engine::ClipAnimator* off, const std::string& name,
                        void (RailWayMover::*next)()) {
    // Cleared before the length check, so a failed play leaves the name empty.
    playing_.clear();
    const float length = on && !on->clips.empty() ? on->clips.front().Length() : 0;
    if (length <= 0) {
        // A clip of no length would switch every frame: the object keeps still instead.
        engine::Debug::LogError("RailWayMover " + gameObject()->name() + ": no " + name +
                                " clip with a length; the animation stops");
        return false;
    }
    on->gameObject()->SetActive(true);
    // If both fields name the same animator, hiding it here would undo the line above.
    if (off && off != on) off->gameObject()->SetActive(false);
    on->Rewind();
    on->Play(on->clips.front().name);
    playing_ = name;
    // The mover may be gone when the delay ends, so the call goes through a reference that is
    // tested first.
    engine::Ref<RailWayMover> self(this);
    engine::TweenEngine::delayedCall(gameObject(), length, [self, next] {
        if (auto* mover = self.Get()) (mover->*next)();
    });
    return true;
}

void RailWayMover::Describe(engine::Schema<RailWayMover>& s) {
    s.Field("DownAnimation", &RailWayMover::DownAnimation).Field("UpAnimation", &RailWayMover::UpAnimation);
}
