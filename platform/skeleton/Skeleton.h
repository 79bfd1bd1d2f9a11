#pragma once
// The skeletal runtime: a skeleton posed from its data (bones with local and world transforms, slots with their
// attachment and colour, a skin), an animation state of tracks that set, queue and loop animations, and the
// renderer component of scene skeletons.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SkeletonData.h"
#include "platform/base/Math.h"
#include "platform/engine/objects/Behaviour.h"

namespace engine {

struct Bone {
    const skeleton::BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    // World transform: x' = a*x + b*y + worldX, y' = c*x + d*y + worldY.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct Slot {
    const skeleton::SlotData* data = nullptr;
    const skeleton::Attachment* attachment = nullptr;
    Color color = Color::White();
};

class Skeleton {
public:
    Skeleton() = default;  // empty: no bones, only a colour
    explicit Skeleton(std::shared_ptr<const skeleton::SkeletonData> data, float scaleX = 1, float scaleY = 1);

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    const std::shared_ptr<const skeleton::SkeletonData>& Data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    float scaleX = 1, scaleY = 1;
    float time = 0;  // seconds advanced

    const skeleton::Skin* skin() const { return skin_; }
    // Sets the skin by name and attaches its setup attachments; false when the data has no such skin.
    bool SetSkin(const std::string& name);
    void SetSkin(const skeleton::Skin* skin);
    // The attachment of a slot by name, from the skin, else the default skin.
    const skeleton::Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    void SetToSetupPose();
    void Update(float delta) { time += delta; }
    void UpdateWorldTransform();

private:
    std::shared_ptr<const skeleton::SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const skeleton::Skin* skin_ = nullptr;
    Color color_;
};

struct TrackEntry {
    const skeleton::Animation* animation = nullptr;
    bool loop = false;
    float trackTime = 0;
    float animationEnd = 0;
    float delay = 0;  // of a queued entry: seconds after the previous entry's start
    std::string AnimationName() const { return animation ? animation->name : std::string(); }
    bool IsComplete() const { return trackTime >= animationEnd; }
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const skeleton::SkeletonData> data) : data_(std::move(data)) {}
    // Replaces the track's animation; null when the data has no such animation.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the track's current one ends (or after `delay` seconds when positive).
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* GetCurrent(int track);
    void ClearTracks() { tracks_.clear(); }
    void Update(float delta);
    void Apply(Skeleton& skeleton) const;
    float timeScale = 1;

private:
    struct Track {
        std::optional<TrackEntry> current;
        std::vector<TrackEntry> queue;
    };
    std::shared_ptr<const skeleton::SkeletonData> data_;
    std::vector<Track> tracks_;
};

// Poses a skeleton by an animation at `time` (looped when `loop`).
void ApplyAnimation(const skeleton::Animation& animation, Skeleton& skeleton, float time, bool loop);

class SkeletonRenderer : public Behaviour {
public:
    std::string skeletonData;
    Skeleton* skeleton() { return &skeleton_; }

private:
    Skeleton skeleton_;
};

}  // namespace engine
