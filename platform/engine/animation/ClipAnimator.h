#pragma once
// The least keyframed clip player: named clips of local-position, rotation, scale and alpha keys, one named
// state playing at a time with its own playback speed (0 stands still where it is), rewind and stop, and
// boolean parameters that choose between two clips. A state can also be played by the hash of its name, hash
// 0 being the default state, and from a point of its length. A clip's events name a method that is offered,
// once per play when the clip's time passes theirs, to the message-taking scripts of the animated object, else
// of its nearest ancestor that takes it. It advances with the scaled frame time while enabled, so a game
// paused by the time scale holds its clips too.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/MathTypes.h"
#include "platform/serial/Serial.h"

namespace engine {

struct ClipKey {
    float time = 0;  // seconds from the clip's start
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float alpha = 1;
    Vector3 rotation{};  // local Euler angles in degrees
    static void Describe(Schema<ClipKey>& s) {
        s.Field("time", &ClipKey::time)
            .Field("position", &ClipKey::position)
            .Field("scale", &ClipKey::scale)
            .Field("alpha", &ClipKey::alpha)
            .Field("rotation", &ClipKey::rotation);
    }
};

// A method offered to the animated object's scripts when the clip's time reaches `time`.
struct ClipEvent {
    float time = 0;  // seconds from the clip's start
    std::string method;
    std::string argument;
    static void Describe(Schema<ClipEvent>& s) {
        s.Field("time", &ClipEvent::time).Field("method", &ClipEvent::method).Field("argument", &ClipEvent::argument);
    }
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key's time when 0
    bool loop = false;
    bool animatePosition = true;
    bool animateScale = false;
    bool animateAlpha = false;  // written through the alpha writer the toolkit installs
    bool animateRotation = false;
    std::vector<ClipKey> keys;  // by time
    std::vector<ClipEvent> events;
    float Length() const { return length > 0 ? length : (keys.empty() ? 0.f : keys.back().time); }
    // Whether an event of the clip names `method`.
    bool HasEvent(const std::string& method) const;
    // The key values at `t`, linear between neighbouring keys, held past the ends.
    ClipKey Sample(float t) const;
    static void Describe(Schema<AnimationClip>& s) {
        s.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("animatePosition", &AnimationClip::animatePosition)
            .Field("animateScale", &AnimationClip::animateScale)
            .Field("animateAlpha", &AnimationClip::animateAlpha)
            .Field("animateRotation", &AnimationClip::animateRotation)
            .Field("keys", &AnimationClip::keys)
            .Field("events", &AnimationClip::events);
    }
};

// A boolean parameter: while it is true the state plays `whenTrue`, else `whenFalse` (empty: stopped).
struct ClipSwitch {
    std::string parameter;
    std::string whenTrue;
    std::string whenFalse;
    static void Describe(Schema<ClipSwitch>& s) {
        s.Field("parameter", &ClipSwitch::parameter)
            .Field("whenTrue", &ClipSwitch::whenTrue)
            .Field("whenFalse", &ClipSwitch::whenFalse);
    }
};

class ClipAnimator : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    std::vector<ClipSwitch> switches;
    std::string playOnStart;  // a clip started when the object starts; empty: none

    const AnimationClip* Clip(const std::string& name) const;
    // The clip's length in seconds; 0 for an unknown clip.
    float ClipLength(const std::string& name) const;

    // Starts the named clip from its start at the current speed; an unknown name is logged and stops.
    void Play(const std::string& name);
    // Starts the named clip at `normalizedTime` of its length (0 .. 1, clamped); events before it do not fire.
    void Play(const std::string& name, float normalizedTime);
    // Starts the clip whose name hashes to `stateHash` (StateHash); 0 is the default state: playOnStart, or
    // the first clip when none is set. An unknown hash is logged and stops.
    void Play(std::uint32_t stateHash);
    // A clip name's hash, never 0 (0 names the default state).
    static std::uint32_t StateHash(const std::string& name);
    // Back to the clip's start (its first key applied); the playing flag stays.
    void Rewind();
    // Holds the clip where it is; Play starts it again.
    void Stop();
    bool IsPlaying() const { return playing_; }
    const std::string& State() const { return state_; }
    float StateTime() const { return time_; }
    // Seconds of clip per second of scaled time; 0 stands still, negative is taken as 0.
    void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float Speed() const { return speed_; }

    // Sets a parameter; a switch of that name plays its clip for the new value when the value changes.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Advances the playing clip by `seconds` times the speed and applies it; Update steps by the frame.
    void Step(float seconds);

    // How a keyed alpha reaches an object (the layer that owns alpha installs it); without one alpha keys
    // change nothing.
    using AlphaWriter = std::function<void(GameObject&, float)>;
    // Returns the writer it replaces.
    static AlphaWriter SetAlphaWriter(AlphaWriter writer);

    static void Describe(Schema<ClipAnimator>& s) {
        s.Field("clips", &ClipAnimator::clips)
            .Field("switches", &ClipAnimator::switches)
            .Field("playOnStart", &ClipAnimator::playOnStart);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    // Offers the clip's events in (from, to] ([from, to] on a fresh start) to the scripts; false when a
    // receiver restarted the clip or destroyed the animator.
    bool Fire(const AnimationClip& clip, float from, float to, bool fromStart);
    void Deliver(const ClipEvent& e);
    std::map<std::string, bool> params_;
    std::string state_;
    float time_ = 0, speed_ = 1;
    bool playing_ = false;
    bool fresh_ = false;   // started or rewound since the last step: an event at the start time fires
    bool warned_ = false;  // an event nobody took was logged
    unsigned plays_ = 0;   // counts starts and rewinds: a receiver that restarts the clip ends the old pass
};

}  // namespace engine
