#pragma once
// The beetle's detector: the player drags a beetle over the scene; it turns its head towards the nearest
// object still to find (600 degrees a second), flaps and glows faster the closer it is, and after resting one
// second inside an object's bounds it flies onto it, circles it four times over six seconds, finds it half
// way through the first three and comes back upright. It lives timerDelay seconds (the button's badge counts
// down), then fades out and is destroyed; its destruction runs OnFinishEvent (the registry's finish).
//
// Index: fields · poses · start · frame step · flight and circling · lifetime · destruction.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/SoundObjectReference.h"
#include "ho_ui/tools/steering/GUIDetector.h"
#include "platform/base/Event.h"
#include "platform/engine/animation/ClipAnimator.h"

class HOHintVisualElementTimer;
class HOObject;
class Timer;

class GUIBeetleDetector : public GUIDetector {
public:
    static inline const char* const TimerName = "GUIBeetleDetector";
    static inline const std::string FindClip = "GUI_Beetle_FindAnimation";
    static inline const std::string FlyClip = "GUI_Beetle_FlyAnimation";
    static inline const std::string FindLightClip = "GUI_Beetle_FindLightAnimation";
    // The named delayed steps.
    static inline const std::string RunBeetleFlyStep = "RunBeetleFly";
    static inline const std::string StartAutomaticPickUpStep = "StartAutomaticPickUp";
    static inline const std::string DoRoundBeetleCompleteStep = "DoRoundBeetleComplete";
    static inline const std::string SynteticDestroyStep = "SynteticDestroy";
    static constexpr std::int64_t TickMs = 33;
    static constexpr float RestSeconds = 1;       // inside an object's bounds this long, it flies onto it
    static constexpr float TurnSpeed = 600;       // degrees a second
    static constexpr float CircleSeconds = 6;     // four turns around the object
    static constexpr float PickUpSeconds = 1.5f;  // into the circling, the object is found
    static constexpr float ReturnSeconds = 3;     // into the circling, it comes back
    static constexpr float FadeSeconds = 0.33f;

    // ---- fields (the template sets the first ones)
    engine::ui::ObjectRef<engine::ClipAnimator> WingsAnimation;  // clips FindClip (a pose) and FlyClip
    engine::ui::ObjectRef<engine::ClipAnimator> LightAnimation;  // clip FindLightClip
    float timerDelay = 15;                                       // seconds the beetle lives
    engine::Event<> OnFinishEvent;                               // at its destruction; the tool adds its finish
    std::string defaultClip;                                     // the wings' clip at start
    std::vector<engine::Ref<HOObject>> DetectedObjects;
    SoundObjectReference beetlSoundObject;  // the circling sound
    engine::Ref<HOHintVisualElementTimer> visualElementTimer;
    std::shared_ptr<Timer> timer;
    bool automaticPickup = false;

    GUIBeetleDetector() { RadiusInPixels = 100; }

    // ---- poses
    engine::ClipAnimator* Wings() { return WingsAnimation.Get(this); }
    engine::ClipAnimator* Light() { return LightAnimation.Get(this); }
    // The find pose's progress, 0 (folded) .. 1 (spread).
    float CurrentFindWingsState() const { return wingsPose_; }
    void SetCurrentFindWingsState(float value);
    // The glow clip's speed, 1 .. 5.
    float CurrentFindLightState() const;
    void SetCurrentFindLightState(float value);
    // The target angle of the head for an object at `v` from the beetle's point (degrees, 0 straight up,
    // counter-clockwise).
    static float TargetAngle(engine::Vector2 v);
    // The angle the head is turning to; none while nothing is near.
    std::optional<float> Target() const { return target_; }
    // Null when its wings or glow lack a clip (the names of the missing ones in `why`).
    bool HasItsClips(std::string* why = nullptr);

    // ---- start
    bool OnEnableManual() override;
    // ---- frame step
    void OnUpdate();
    // ---- flight and circling
    void RunBeetleFly();
    void StartAutomaticPickUp();
    void DoRoundBeetleComplete();
    bool Pending(const std::string& step) const;
    // ---- lifetime
    void EndOfLifetime();
    void SynteticDestroy();

    static void Describe(engine::Schema<GUIBeetleDetector>& s);

protected:
    void OnDestroyed() override;

private:
    void Schedule(const std::string& step, float seconds);
    void OnFoundStart(HOObject* o);
    void OnFoundEnd(HOObject* o);
    void RefreshDetected();
    void StopCircleSound();
    void ShowBadge(bool on);
    void SetMoverEnabled(bool on);

    float wingsPose_ = 0;
    std::optional<float> target_;
    engine::Vector3 restLocal_;  // where the finger-distance lift put the beetle
    engine::Connection update_{}, startEnding_{}, foundStart_{}, foundEnd_{};
    bool started_ = false;
    bool ending_ = false;
};
