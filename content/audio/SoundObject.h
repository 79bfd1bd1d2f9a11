#pragma once
// One pooled voice: a scene object with an audio source that plays one sound at a time, with fades as
// volume tweens and a scheduled stop at the end of a non-looping clip. The pool is made once and reused.
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/AudioManager.h"
#include "content/audio/SoundObjectReference.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Routine.h"

class SoundObject : public SceneBehaviourEx {
public:
    using SoundObjectReference = ::SoundObjectReference;
    using Sound = AudioManager::Sound;
    using SoundState = AudioManager::SoundState;

    // Raised when the voice is freed with callbacks, after every handle to it has become empty.
    engine::Event<SoundObject*, Sound*> OnSoundFinished;
    // Raised once when the voice is freed.
    engine::Event<SoundObject*> OnSoundDestroyed;

    SoundState curState = SoundState::None;
    SoundState nextState = SoundState::None;
    bool useFading = false;
    float fadeTime = 3;    // seconds
    float toVolume = 1;    // where a fade-in ends
    float delay = 0;       // seconds of play before a non-looping sound's fade-out
    float fTime = 0;       // seconds of that fade-out
    std::int32_t ID = -1;  // slot in the pool

    // Takes `sound`, puts its clip on the source, starts it and applies the parameters.
    void Init(Sound* sound, bool fade, float fadeTime);

    void Stop(float fadingTime);
    void Stop();
    void Pause();
    void Pause(float fadingTime);
    void PauseImmediate();
    // Plays the clip again from its beginning.
    void UnPause();
    void Replay();
    void FadeOut() { FadeOut(false); }
    // The manager is gone: forget the sound and its finish listeners, keep the voice running.
    void ForgetSound();

    Sound* GetSound() const { return sound_; }
    engine::AudioSource* Source() const { return source_.Get(); }
    bool IsAlive() const;
    // Whole seconds into the clip; 0 without source or sound.
    int sourceTime() const;
    // Seconds; 0 without sound.
    float sourceLength() const;
    // Counts the sounds played on this voice; a handle is alive only while it matches.
    std::uint32_t Use() const { return use_; }

    // Frees the voice: every tween, stop and fade-out scheduled for it is cancelled, handles become empty,
    // then with `raiseCallback` OnSoundFinished runs.
    void DestroySound(bool raiseCallback);

    static void InitPool(int size, engine::Transform* root);
    static SoundObject* GetSoundObject(const std::string& soundName);
    // Frees every active voice that plays a sound effect, without callbacks.
    static void CleanUp();
    static int GetActiveSoundsAmount();
    // The voice of a slot, or null.
    static SoundObject* Slot(int id);
    static int PoolSize() { return static_cast<int>(pool_.size()); }

protected:
    void OnCreate() override;

private:
    void InitParameters(bool fade, float fadingTime, float timeOffset);
    void CalcFadingTime(float position);
    void FadeIn();
    void FadeOut(bool pause);
    void OnFadeInComplete();
    void OnFadeOutComplete(bool pause);
    void CancelTweens();
    void CancelScheduledStop();
    void CancelScheduledFadeOut();
    bool IsLooping() const;
    engine::Routine StopAfter(float seconds);
    engine::Routine FadeOutAfter(float seconds);
    engine::Routine FadeOutAtEndOfFrame(bool pause);

    Sound* sound_ = nullptr;
    engine::Ref<engine::AudioSource> source_;
    std::uint32_t use_ = 1;
    engine::RoutineHandle scheduledStop_{};
    engine::RoutineHandle scheduledFadeOut_{};
    engine::RoutineHandle pendingFadeOut_{};
    static inline std::vector<engine::Ref<SoundObject>> pool_;
};
