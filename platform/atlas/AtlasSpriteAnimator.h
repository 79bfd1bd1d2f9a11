#pragma once
// Plays the sprite-frame clips of a collection on the object's atlas sprite: the clip's frames at its rate of
// scaled game time, looping or stopping on the last frame. Clips are found by name in the sprite's collection
// (or `collection` when set); `defaultClip` plays from the start when `playAutomatically`.
#include <string>

#include "AtlasSpriteCollectionData.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"

namespace engine {

class AtlasSprite;

class AtlasSpriteAnimator : public Behaviour {
public:
    std::string collection;  // resource-table name of the clips' collection; the sprite's when empty
    std::string defaultClip;
    bool playAutomatically = true;

    // A clip of the collection by name; null when there is none (or no collection).
    const AtlasSpriteClip* GetClipByName(const std::string& name);
    const AtlasSpriteClip* DefaultClip() { return GetClipByName(defaultClip); }
    void SetDefaultClip(const std::string& name) { defaultClip = name; }
    const AtlasSpriteClip* CurrentClip() { return current_.empty() ? nullptr : GetClipByName(current_); }

    // Plays a clip from its first frame; false (nothing changes) when the clip is unknown.
    bool Play(const std::string& clipName);
    // Plays the current clip, else the default one, from its first frame.
    bool Play();
    void Stop();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool Paused() const { return paused_; }
    bool Playing() const { return playing_ && !paused_; }

    // The frame shown, 0-based inside the current clip; 0 without a clip.
    int CurrentFrame() const { return frame_; }
    // Shows that frame (clamped to the clip) and plays on from its start.
    void SetFrame(int frame);
    // Frames of the current clip; 0 without a clip.
    int FrameCount();

    static void Describe(Schema<AtlasSpriteAnimator>& s) {
        s.Field("collection", &AtlasSpriteAnimator::collection)
            .Field("defaultClip", &AtlasSpriteAnimator::defaultClip)
            .Field("playAutomatically", &AtlasSpriteAnimator::playAutomatically);
    }

    // Advances the clip by `seconds` of game time (the frame loop calls it with the frame's time).
    void Advance(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<AtlasSpriteCollectionData> Collection();
    void Show();

    std::shared_ptr<AtlasSpriteCollectionData> collection_;
    std::string current_;
    const AtlasSpriteClip* clip_ = nullptr;  // of current_, valid while collection_ is held
    int frame_ = 0;
    float clipTime_ = 0;  // in frames since the clip's first frame
    bool playing_ = false, paused_ = false;
};

}  // namespace engine
