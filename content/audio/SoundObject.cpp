/*
 * Runs a fixed pool of voices, where an inactive game object means a free voice. Init starts the
 * clip and InitParameters sets volume and mute; then either a fade-in leads to a scheduled
 * fade-out, or a stop is scheduled for the clip's end. curState is what the voice does now and
 * nextState what follows. Stops and finished fade-outs end in DestroySound, which empties the
 * handles, cancels pending work, tells the listeners and returns the object to the pool. Pending
 * routines and tweens must be cancelled on such changes, or they would act on the voice's next
 * sound.
 */
#include "content/audio/SoundObject.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

using engine::AudioSource;
using engine::TweenEngine;

// ---- handles

SoundObjectReference::SoundObjectReference(SoundObject* voice) {
    if (!voice) return;
    referenceID_ = voice->ID;
    use_ = voice->Use();
}

// A handle made for slot 3 at use 1 stops resolving when DestroySound raises the count to 2, even
// if slot 3 is already playing something else.
SoundObject* SoundObjectReference::Reference() const {
    if (referenceID_ < 0) return nullptr;
    SoundObject* voice = SoundObject::Slot(referenceID_);
    return voice && voice->Use() == use_ ? voice : nullptr;
}

bool SoundObjectReference::IsAlive() const { return Reference() != nullptr; }

// ---- the pool

void SoundObject::InitPool(int size, engine::Transform* root) {
    // Made once per process; a pool whose objects went with their application is made again.
    if (!pool_.empty() && std::all_of(pool_.begin(), pool_.end(), [](auto& v) { return bool(v); })) return;
    pool_.clear();
    for (int i = 0; i < size; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Empty", root);
        go->transform()->SetLocalPosition({0, 0, 0});
        go->AddComponent<AudioSource>();
        auto* voice = go->AddComponent<SoundObject>();
        // The ID must equal the index in pool_, since Slot looks voices up by it.
        voice->ID = i;
        go->SetActive(false);
        pool_.emplace_back(voice);
    }
}

SoundObject* SoundObject::Slot(int id) {
    if (id < 0 || id >= static_cast<int>(pool_.size())) return nullptr;
    return pool_[static_cast<std::size_t>(id)].Get();
}

// Activating the object is what claims the voice, so the caller must start a sound on it or free
// it. When all voices are busy the result is null; none is taken from a running sound.
SoundObject* SoundObject::GetSoundObject(const std::string& soundName) {
    for (auto& ref : pool_) {
        SoundObject* voice = ref.Get();
        if (!voice || voice->gameObject()->activeSelf()) continue;
        voice->gameObject()->SetName("Sound_" + soundName);
        voice->gameObject()->SetActive(true);
        return voice;
    }
    return nullptr;
}

void SoundObject::CleanUp() {
    for (auto& ref : pool_) {
        SoundObject* voice = ref.Get();
        if (voice && voice->gameObject()->activeSelf() && voice->sound_ &&
            voice->sound_->soundType == AudioManager::SoundType::SoundFX)
            voice->DestroySound(false);
    }
}

int SoundObject::GetActiveSoundsAmount() {
    int n = 0;
    for (auto& ref : pool_)
        if (ref && ref->gameObject()->activeSelf()) ++n;
    return n;
}

void SoundObject::OnCreate() {
    SceneBehaviourEx::OnCreate();
    source_ = gameObject()->GetComponent<AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
    gameObject()->SetActive(false);
}

// ---- facts

bool SoundObject::IsAlive() const { return gameObject() && gameObject()->activeInHierarchy(); }

// The fraction is dropped: 66150 samples at 44100 Hz give 1.
int SoundObject::sourceTime() const {
    AudioSource* src = source_.Get();
    if (!src || !sound_ || !src->clip()) return 0;
    return static_cast<int>(src->timeSamples() / src->clip()->frequency());
}

float SoundObject::sourceLength() const { return sound_ && sound_->clip ? sound_->clip->length() : 0.f; }

bool SoundObject::IsLooping() const { return sound_ && sound_->loop; }

// ---- starting

void SoundObject::Init(Sound* sound, bool fade, float fadingTime) {
    // Set before InitParameters, which reads the sound's type, loop flag and length.
    sound_ = sound;
    AudioSource* src = source_.Get();
    if (!src) return;
    src->SetClip(sound->clip);
    src->loop = sound->loop;
    // Must come before InitParameters, because FadeIn does nothing on a source that is not
    // playing.
    src->Play();
    InitParameters(fade, fadingTime, 0);
}

void SoundObject::InitParameters(bool fade, float fadingTime, float timeOffset) {
    AudioSource* src = source_.Get();
    if (!src || !sound_) return;
    fadeTime = fadingTime;
    useFading = fade;
    src->SetTime(timeOffset);
    const AudioManager* mgr = AudioManager::Instance();
    float volume = 1;
    bool muted = false;
    if (sound_->soundType == AudioManager::SoundType::SoundFX) {
        volume = mgr ? mgr->VoiceVolume(sound_->soundType) : 1.f;
        muted = mgr && !mgr->soundEnabled;
    } else {
        volume = mgr ? mgr->VoiceVolume(sound_->soundType) : 1.f;
        muted = mgr && !mgr->musicEnabled;
        src->priority = 0;
    }
    src->SetVolume(volume);
    // Muting leaves the clip and its scheduled stop running, so a muted track still finishes and
    // reports it.
    src->SetMute(muted);
    if (useFading && fadeTime > 0) {
        toVolume = volume;
        src->SetVolume(0);
        // Planned from the point where the fade-in will end. It also sets fTime, without which a
        // FadeOut asked for during the fade-in would return early.
        CalcFadingTime(fadeTime);
        FadeIn();
        return;
    }
    curState = SoundState::Playing;
    // A looping sound gets no stop and plays until someone ends it. For others the old stop is
    // cancelled first, or a replay would be cut at the end time of the earlier run.
    if (!IsLooping()) {
        CancelScheduledStop();
        scheduledStop_ = StartRoutine(StopAfter(sourceLength() - static_cast<float>(sourceTime())));
    }
}

// Plans the fade-out from `position`. With a 10 s clip and a 3 s fade, position 2 gives a delay of
// 5 and a full 3 s fade. Position 8 gives -1, so the delay becomes 0 and the fade shrinks to the 2
// s that are left.
void SoundObject::CalcFadingTime(float position) {
    const float length = sourceLength();
    fTime = fadeTime;
    delay = length - fadeTime - position;
    if (delay < 0) {
        delay = 0;
        fTime = std::max(length - position, 0.f);
    }
}

// ---- scheduled calls (real time: the mixer plays in real time)

// Both wait for the end of the frame as well, so that the frame's mix still holds the clip's last samples.
engine::Routine SoundObject::StopAfter(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    co_await engine::WaitForEndOfFrame{};
    // Dropped before Stop, which leads to CancelScheduledStop; that would otherwise try to stop
    // the routine now running.
    scheduledStop_ = {};
    Stop();
}

engine::Routine SoundObject::FadeOutAfter(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    co_await engine::WaitForEndOfFrame{};
    scheduledFadeOut_ = {};
    FadeOut(false);
}

engine::Routine SoundObject::FadeOutAtEndOfFrame(bool pause) {
    co_await engine::WaitForEndOfFrame{};
    // From here the tween replaces the routine as the thing to cancel; CancelTweens handles both
    // stages.
    pendingFadeOut_ = {};
    AudioSource* src = source_.Get();
    if (!src) co_return;
    engine::Ref<SoundObject> self(this);
    // Starts at the present volume, so interrupting a fade-in causes no jump. The tween must
    // outlive a global cancel, since its completion is what pauses or frees the voice.
    TweenEngine::value(gameObject(), src->volume(), 0.f, fTime)
        .setOnUpdate([self](float v) {
            if (self && self->source_) self->source_->SetVolume(v);
        })
        .setOnComplete([self, pause] {
            if (self) self->OnFadeOutComplete(pause);
        })
        .setIgnoreTimeScale(true)
        .setSurviveCancelAll(true);
}

void SoundObject::CancelScheduledStop() {
    if (scheduledStop_) StopRoutine(scheduledStop_);
    scheduledStop_ = {};
}

void SoundObject::CancelScheduledFadeOut() {
    if (scheduledFadeOut_) StopRoutine(scheduledFadeOut_);
    scheduledFadeOut_ = {};
}

void SoundObject::CancelTweens() {
    if (pendingFadeOut_) StopRoutine(pendingFadeOut_);
    pendingFadeOut_ = {};
    TweenEngine::cancel(gameObject());
}

// ---- fades

void SoundObject::FadeIn() {
    AudioSource* src = source_.Get();
    if (!src || !src->isPlaying() || fadeTime <= 0) return;
    // A voice already playing or fading keeps its state; a fade-in begins from a fresh or paused
    // voice.
    if (curState != SoundState::None && curState != SoundState::Paused) return;
    engine::Ref<SoundObject> self(this);
    TweenEngine::value(gameObject(), src->volume(), toVolume, fadeTime)
        .setOnUpdate([self](float v) {
            if (self && self->source_) self->source_->SetVolume(v);
        })
        .setOnComplete([self] {
            if (self) self->OnFadeInComplete();
        })
        .setIgnoreTimeScale(true)
        .setSurviveCancelAll(true);
    curState = SoundState::FadeIn;
    nextState = SoundState::Playing;
}

void SoundObject::OnFadeInComplete() {
    if (nextState == SoundState::FadeOut) {
        curState = SoundState::Playing;
        FadeOut(false);
        return;
    }
    if (nextState != SoundState::Playing) return;
    if (IsLooping()) {
        curState = SoundState::Playing;
        nextState = SoundState::FadeOut;
        return;
    }
    // Planned again from the real position. A 10 s clip that ends its 3 s fade-in at second 3
    // waits 4 s and fades out from 7 to 10.
    CalcFadingTime(static_cast<float>(sourceTime()));
    CancelScheduledFadeOut();
    if (delay > 0) {
        scheduledFadeOut_ = StartRoutine(FadeOutAfter(delay));
        curState = SoundState::Playing;
        nextState = SoundState::FadeOut;
    } else {
        DestroySound(true);
    }
}

void SoundObject::FadeOut(bool pause) {
    AudioSource* src = source_.Get();
    if (!src) return;
    // With nothing audible left to fade, the voice is freed at once, even if a pause was asked
    // for.
    if (!src->isPlaying()) {
        curState = SoundState::FadeOut;
        nextState = SoundState::None;
        OnFadeOutComplete(false);
        return;
    }
    if (fTime <= 0) return;
    if (curState == SoundState::None || curState == SoundState::Paused) {
        CancelTweens();
        return;
    }
    // Ends a running fade-in, which would fight over the volume. It has to precede StartRoutine,
    // or it would cancel the new fade-out as well.
    CancelTweens();
    pendingFadeOut_ = StartRoutine(FadeOutAtEndOfFrame(pause));
    curState = SoundState::FadeOut;
    nextState = pause ? SoundState::Paused : SoundState::None;
    // The planned fade-out is now pointless, and the planned stop could free a voice that is only
    // being paused.
    CancelScheduledFadeOut();
    CancelScheduledStop();
}

void SoundObject::OnFadeOutComplete(bool pause) {
    // A paused voice keeps its sound and its use count, so handles to it stay valid.
    if (pause) {
        if (AudioSource* src = source_.Get()) src->Pause();
        curState = SoundState::Paused;
        nextState = SoundState::FadeIn;
        CancelScheduledStop();
        return;
    }
    curState = nextState = SoundState::None;
    DestroySound(true);
}

// ---- the state machine's operations

void SoundObject::PauseImmediate() {
    if (curState == SoundState::Paused) return;
    if (AudioSource* src = source_.Get()) src->Pause();
    // A paused voice must not be freed by the stop planned for the end of its clip.
    CancelScheduledStop();
    CancelScheduledFadeOut();
    curState = SoundState::Paused;
    nextState = SoundState::FadeIn;
}

void SoundObject::Pause(float fadingTime) {
    if (curState == SoundState::Paused) return;
    if (fadingTime == 0) {
        PauseImmediate();
        return;
    }
    // These settings persist: after a pause with 1 s, UnPause fades in over 1 s too.
    fadeTime = fadingTime;
    useFading = true;
    CalcFadingTime(static_cast<float>(sourceTime()));
    FadeOut(true);
}

void SoundObject::Pause() {
    if (curState == SoundState::Paused) return;
    if (useFading)
        Pause(fadeTime);
    else
        PauseImmediate();
}

void SoundObject::UnPause() {
    if (curState != SoundState::Paused) return;
    AudioSource* src = source_.Get();
    if (!src) return;
    src->Stop();
    src->Play();
    // curState is still Paused here, which is what allows FadeIn to run.
    InitParameters(useFading, fadeTime, 0);
}

void SoundObject::Replay() {
    AudioSource* src = source_.Get();
    if (!src) return;
    src->Stop();
    src->Play();
    InitParameters(useFading, fadeTime, 0);
}

// Exactly 0 frees the voice immediately; other values become its fade time and go through a
// fade-out, shortened near the clip's end.
void SoundObject::Stop(float fadingTime) {
    if (fadingTime == 0) {
        DestroySound(true);
        return;
    }
    fadeTime = fadingTime;
    useFading = true;
    CalcFadingTime(static_cast<float>(sourceTime()));
    FadeOut(false);
}

void SoundObject::Stop() {
    if (useFading)
        Stop(fadeTime);
    else
        DestroySound(true);
}

// A later DestroySound then finds no sound and no finish listeners, while OnSoundDestroyed keeps
// its own.
void SoundObject::ForgetSound() {
    sound_ = nullptr;
    OnSoundFinished.Clear();
}

// ---- freeing

void SoundObject::DestroySound(bool raiseCallback) {
    if (!gameObject()) return;
    ++use_;  // every handle to this voice is empty from here on
    CancelTweens();
    CancelScheduledStop();
    CancelScheduledFadeOut();
    AudioSource* src = source_.Get();
    if (src) src->Stop();
    // Raised with or without callbacks, and ahead of OnSoundFinished.
    OnSoundDestroyed.Raise(this);
    OnSoundDestroyed.Clear();
    // A local copy, so the event and the list cleanup below use the same sound even if a listener
    // clears sound_.
    Sound* sound = sound_;
    if (raiseCallback) {
        // The object is still active while listeners run, so one that starts the next track gets a
        // different voice from the pool.
        OnSoundFinished.Raise(this, sound);
        if (sound) {
            auto& list = sound->playingSources;
            list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return !r || r.Get() == this; }),
                       list.end());
        }
    }
    if (src) src->SetClip(nullptr);
    sound_ = nullptr;
    curState = nextState = SoundState::None;
    // Listeners belong to one sound; left in place, they would hear the finish of the next one on
    // this voice.
    OnSoundFinished.Clear();
    gameObject()->SetName("Empty");
    // Done last, because from this point GetSoundObject may hand the voice out again.
    gameObject()->SetActive(false);
}

QM_COMPONENT(SoundObject, "SoundObject");
