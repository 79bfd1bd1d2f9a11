/*
 * Drives a button's scale as a chain of tweens in which a finished stage starts the next through
 * the member pointer given to Scale. A press and release run OnPress, OnSqueezed, OnSprung and
 * Settle; the pulse runs StartRubber, OnFirstStartStage and then a loop between ContinueRubber and
 * OnFirstStage. Both share one tween slot, curTweenID, so starting a stage cancels whichever was
 * running. SetIsEnabled works apart from the chain and swaps the colours recorded in OnCreate.
 */
#include "gui/buttons/ButtonAnimation.h"

#include "content/audio/AudioManager.h"
#include "core/startup/InstancesManager.h"
#include "platform/tween/TweenEngine.h"

namespace {
constexpr engine::Vector3 kOne{1, 1, 1};
}

void ButtonAnimation::OnCreate() {
    SceneBehaviourEx::OnCreate();
    auto* box = GetComponent<engine::BoxCollider>();
    // Without a box collider the component removes itself before it hooks the update, so the code
    // below can rely on the box.
    if (!box) {
        engine::GameObject::Destroy(this);
        return;
    }
    if (!externalSprite.Get(this)) externalSprite.Set(GetComponent<engine::ui::UIBasicSprite>());
    if (!externalLabel.Get(this)) externalLabel.Set(gameObject()->GetComponentInChildren<engine::ui::UILabel>(true));
    cachedCollider = box;
    orgSize = box->size();
    // SetIsEnabled(true) restores these colours, so they have to be read before the first greying.
    // Label colours are recorded only if applyColorToLabel is set, the same condition under which
    // they are used later.
    if (auto* sprite = externalSprite.Get(this)) normalColor = sprite->color();
    if (auto* label = externalLabel.Get(this); label && applyColorToLabel) {
        normalLabelColor = label->color();
        normalShadowColor = label->shadowColor;
        normalOutlineColor = label->outlineColor;
    }
    update_ = InstancesManager::OnUpdate.Add([self = engine::Ref<ButtonAnimation>(this)] {
        if (auto* b = self.Get()) b->CompensateCollider();
    });
}

void ButtonAnimation::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    InstancesManager::OnUpdate.Remove(update_);
}

// Divides the original size by the current scale, axis by axis: a width of 90 at scale 0.9 becomes
// 100, which is 90 again once scaled. A zero scale keeps the original size instead of dividing by
// zero.
void ButtonAnimation::CompensateCollider() {
    auto* box = cachedCollider.Get();
    if (!animating || !box) return;
    const engine::Vector3 s = transform()->localScale();
    box->SetSize({s.x != 0 ? orgSize.x / s.x : orgSize.x, s.y != 0 ? orgSize.y / s.y : orgSize.y,
                  s.z != 0 ? orgSize.z / s.z : orgSize.z});
}

void ButtonAnimation::SetIsEnabled(bool value) {
    isEnabled = value;
    auto* main = externalSprite.Get(this);
    // Without a main sprite only the flag changes; colours and collider stay as they are.
    if (!main) return;
    auto* label = externalLabel.Get(this);
    auto sprites = gameObject()->GetComponentsInChildren<engine::ui::UIBasicSprite>();
    auto labels = gameObject()->GetComponentsInChildren<engine::ui::UILabel>();
    if (value) {
        main->SetColor(normalColor);
        for (auto* s : sprites)
            if (s->gameObject() != gameObject()) s->SetColor(normalColor);
        if (applyColorToLabel) {
            if (label) label->SetColor(normalLabelColor);
            for (auto* l : labels)
                if (l->gameObject() != gameObject()) {
                    l->SetColor(normalLabelColor);
                    l->shadowColor = normalShadowColor;
                    l->outlineColor = normalOutlineColor;
                }
        }
    } else {
        main->SetColor(disabledColor);
        for (auto* s : sprites) s->SetColor(disabledColor);
        if (applyColorToLabel) {
            if (label) label->SetColor(disabledLabelColor);
            for (auto* l : labels) {
                l->SetColor(disabledLabelColor);
                l->shadowColor = disabledLabelColor;
                l->outlineColor = disabledLabelColor;
            }
        }
    }
    // With sendEventsWhileDisabled the collider is left alone, but OnPress still ignores presses
    // because it checks isEnabled.
    if (!sendEventsWhileDisabled)
        if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(value);
}

// ---- press and release

void ButtonAnimation::CancelCurrent() {
    if (curTweenID != -1) engine::TweenEngine::cancel(curTweenID);
    curTweenID = -1;
}

// Cancels first so that two tweens never compete for the scale. A zero overshoot leaves the
// tween's own setting, and a null next ends the chain at this stage.
void ButtonAnimation::Scale(engine::Vector3 to, float time, engine::EaseType ease, float overshoot,
                            void (ButtonAnimation::*next)()) {
    CancelCurrent();
    auto tween = engine::TweenEngine::scale(gameObject(), to, time).setEase(ease);
    if (overshoot != 0) tween.setOvershoot(overshoot);
    if (next)
        tween.setOnComplete([self = engine::Ref<ButtonAnimation>(this), next] {
            if (auto* b = self.Get()) (b->*next)();
        });
    curTweenID = tween.uniqueId();
}

void ButtonAnimation::OnPress(bool isPressed) {
    // Recorded before the early return: a release during the squeeze starts nothing here, and
    // OnSqueezed reads this flag to start the spring then. A quick tap therefore still plays the
    // full 0.1 s squeeze and 0.15 s spring.
    pressed = isPressed;
    if (!isEnabled || downAnimating || upAnimating) return;
    if (isPressed) {
        downAnimating = animating = true;
        Scale({PressScale, PressScale, PressScale}, PressSeconds, engine::EaseType::easeOutCubic, 0,
              &ButtonAnimation::OnSqueezed);
        if (!clickSoundGroup.empty() && !clickSoundName.empty())
            if (auto* audio = AudioManager::Instance())
                audio->PlaySoundInGroupNextFrame(clickSoundGroup, clickSoundName);
    } else {
        upAnimating = true;
        Scale({SpringScale, SpringScale, SpringScale}, SpringSeconds, engine::EaseType::linear, 0,
              &ButtonAnimation::OnSprung);
    }
}

void ButtonAnimation::OnSqueezed() {
    downAnimating = false;
    curTweenID = -1;
    if (!pressed) {
        upAnimating = true;
        Scale({SpringScale, SpringScale, SpringScale}, SpringSeconds, engine::EaseType::linear, 0,
              &ButtonAnimation::OnSprung);
    }
}

void ButtonAnimation::OnSprung() {
    curTweenID = -1;
    // Cleared before the settle, so a new press is accepted during those last 0.25 s and its Scale
    // call replaces the settle.
    upAnimating = animating = false;
    StopRubber(true);
}

void ButtonAnimation::Settle() {
    transform()->SetLocalScale(kOne);
    curTweenID = -1;
}

// ---- rubber pulse

void ButtonAnimation::StartRubber() {
    // The two entry stages take 0.2 s and 0.5 s; the loop then alternates 0.3 s and 0.5 s, 0.8 s a
    // round, until another Scale call cancels its tween.
    animating = true;
    Scale({0.8f, 1.2f, 1}, 0.2f, engine::EaseType::easeOutBack, 3, &ButtonAnimation::OnFirstStartStage);
}

void ButtonAnimation::OnFirstStartStage() {
    if (!animating) return;
    // The one place where shouldStop is read. It is cleared here so that the next pulse is not cut
    // short as well.
    if (shouldStop) {
        shouldStop = false;
        Scale(kOne, 0.5f, engine::EaseType::easeOutElastic, 3, nullptr);
        return;
    }
    Scale({1.05f, 1, 1}, 0.5f, engine::EaseType::easeOutElastic, 3, &ButtonAnimation::ContinueRubber);
}

void ButtonAnimation::ContinueRubber() {
    if (!animating) return;
    Scale({0.9f, 1.05f, 1}, 0.3f, engine::EaseType::easeOutBack, 3, &ButtonAnimation::OnFirstStage);
}

void ButtonAnimation::OnFirstStage() {
    if (!animating) return;
    Scale(kOne, 0.5f, engine::EaseType::easeOutElastic, 3, &ButtonAnimation::ContinueRubber);
}

void ButtonAnimation::StopPulseAnimation(bool forceStop) {
    // Unforced, it leaves a request for OnFirstStartStage; set after that stage, the flag waits
    // for the next StartRubber.
    if (forceStop)
        StopRubber(false);
    else
        shouldStop = true;
}

void ButtonAnimation::StopRubber(bool forceStop) {
    // A hovered button keeps its pulse unless forced.
    if (!forceStop && hovered) return;
    Scale(kOne, SettleSeconds, engine::EaseType::easeOutExpo, 0, &ButtonAnimation::Settle);
}

QM_COMPONENT(ButtonAnimation, "ButtonAnimation");

void ButtonAnimation::Describe(engine::Schema<ButtonAnimation>& s) {
    s.Field("disabledColor", &ButtonAnimation::disabledColor)
        .Field("disabledLabelColor", &ButtonAnimation::disabledLabelColor)
        .Field("applyColorToLabel", &ButtonAnimation::applyColorToLabel)
        .Field("sendEventsWhileDisabled", &ButtonAnimation::sendEventsWhileDisabled)
        .Field("externalSprite", &ButtonAnimation::externalSprite)
        .Field("externalLabel", &ButtonAnimation::externalLabel)
        .Field("clickSoundGroup", &ButtonAnimation::clickSoundGroup)
        .Field("clickSoundName", &ButtonAnimation::clickSoundName)
        .Field("hovered", &ButtonAnimation::hovered)
        .Field("isEnabled", &ButtonAnimation::isEnabled);
}
