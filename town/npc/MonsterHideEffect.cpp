/*
 * Plays the death effect as two delayed calls started together: one opens the portal, the other
 * hides the effect and reports back. Each call clears its stored tween id when it runs, so
 * StopTween later meets either a waiting call or -1. Playing again or destroying the object stops
 * both.
 */
#include "town/npc/MonsterHideEffect.h"

#include "content/audio/AudioManager.h"
#include "content/skeleton/UISkeletonWidget.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"

void MonsterHideEffect::Play(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    gameObject()->SetActive(true);
    // Held by the facility's holder: the effect's own object goes inactive before the last call.
    engine::Ref<MonsterHideEffect> self(this);
    // A second Play starts both delays afresh, and the callback of the first is dropped, having
    // been replaced above.
    StopTween(portalTween_, false);
    StopTween(completeTween_, false);
    portalTween_ = engine::TweenEngine::delayedCall(portalDelay, [self] {
                       auto* e = self.Get();
                       if (!e) return;
                       e->portalTween_ = -1;
                       if (auto* p = e->portal.Get(e)) {
                           p->SetActive(true);
                           // The skeleton is optional: a portal without one is just shown. The
                           // animation runs once, without looping.
                           if (auto* w = p->GetComponent<UISkeletonWidget>(); w && w->AnimationState())
                               w->AnimationState()->SetAnimation(0, "animation", false);
                       }
                       if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", Sound);
                       engine::Debug::Log("Monster death effect: the portal opens");
                   }).uniqueId();
    completeTween_ = engine::TweenEngine::delayedCall(completeDelay, [self] {
                         auto* e = self.Get();
                         if (!e) return;
                         e->completeTween_ = -1;
                         e->gameObject()->SetActive(false);
                         // Moved out before it is called, because the callback may destroy this
                         // object: Monster passes its Kill here.
                         auto done = std::move(e->onComplete_);
                         e->onComplete_ = nullptr;
                         if (done) done();
                     }).uniqueId();
}

void MonsterHideEffect::OnDestroyed() {
    StopTween(portalTween_, false);
    StopTween(completeTween_, false);
    onComplete_ = nullptr;
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(MonsterHideEffect, "MonsterHideEffect");

void MonsterHideEffect::Describe(engine::Schema<MonsterHideEffect>& s) {
    s.Field("portal", &MonsterHideEffect::portal)
        .Field("portalDelay", &MonsterHideEffect::portalDelay)
        .Field("completeDelay", &MonsterHideEffect::completeDelay);
}
