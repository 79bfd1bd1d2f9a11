/*
 * Steps through a clip's frames in time and writes the current one into the object's AtlasSprite
 * as collection and sprite names. Update feeds Advance, which moves clipTime_, derives the frame
 * from it and calls Show when the frame changes. Play finds the clip first, and with it the
 * collection that Show needs.
 */
#include "AtlasSpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "AtlasSprite.h"
#include "AtlasSystem.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

namespace engine {

std::shared_ptr<AtlasSpriteCollectionData> AtlasSpriteAnimator::Collection() {
    // Resolved once and then held, because clip_ points into this collection's clips.
    if (!collection_) {
        if (!collection.empty()) {
            if (auto c = AtlasSystem::LoadResourceByName<AtlasSpriteCollectionData>(collection))
                collection_ = c->inst();
        } else if (auto* sprite = GetComponent<AtlasSprite>()) {
            collection_ = sprite->Collection();
        }
    }
    return collection_;
}

const AtlasSpriteClip* AtlasSpriteAnimator::GetClipByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (clip_ && clip_->name == name) return clip_;
    auto c = Collection();
    return c ? c->FindClip(name) : nullptr;
}

bool AtlasSpriteAnimator::Play(const std::string& clipName) {
    // The lookup comes before any state changes, so an unknown name leaves the running clip alone.
    const auto* clip = GetClipByName(clipName);
    if (!clip) return false;
    current_ = clipName;
    clip_ = clip;
    frame_ = 0;
    clipTime_ = 0;
    playing_ = true;
    paused_ = false;
    Show();
    return true;
}

bool AtlasSpriteAnimator::Play() { return Play(current_.empty() ? defaultClip : current_); }

void AtlasSpriteAnimator::Stop() { playing_ = false; }

int AtlasSpriteAnimator::FrameCount() { return clip_ ? static_cast<int>(clip_->frameIds.size()) : 0; }

void AtlasSpriteAnimator::SetFrame(int frame) {
    if (!clip_) return;
    frame_ = std::clamp(frame, 0, FrameCount() - 1);
    // The time moves with the frame, or the next Advance would jump back. Whether the clip is
    // playing stays as it was.
    clipTime_ = static_cast<float>(frame_);
    Show();
}

void AtlasSpriteAnimator::Advance(float seconds) {
    if (!clip_ || !playing_ || paused_ || seconds <= 0) return;
    const int count = FrameCount();
    // Time is counted in frames: at 10 fps, 0.1 s moves 3.5 to 4.5. In a clip of four frames a
    // looping one wraps to 0.5 and shows frame 0, while another stays on frame 3 and stops.
    clipTime_ += seconds * clip_->fps;
    int frame = static_cast<int>(std::floor(clipTime_));
    if (frame >= count) {
        if (clip_->loop) {
            clipTime_ = std::fmod(clipTime_, static_cast<float>(count));
            frame = static_cast<int>(clipTime_);
        } else {
            frame = count - 1;
            clipTime_ = static_cast<float>(frame);
            playing_ = false;
        }
    }
    if (frame != frame_) {
        frame_ = frame;
        Show();
    }
}

void AtlasSpriteAnimator::Show() {
    auto* sprite = GetComponent<AtlasSprite>();
    if (!sprite || !clip_ || !collection_) return;
    const int id = clip_->frameIds[static_cast<std::size_t>(frame_)];
    if (sprite->collection != collection_->assetName) sprite->collection = collection_->assetName;
    sprite->spriteName = collection_->spriteDefinitions[static_cast<std::size_t>(id)].name;
}

void AtlasSpriteAnimator::Start() {
    // A clip already started by a Play call before Start is not replaced by the default.
    if (playAutomatically && !playing_ && !defaultClip.empty()) Play(defaultClip);
}

void AtlasSpriteAnimator::Update() { Advance(Time::deltaTime()); }

QM_COMPONENT(AtlasSpriteAnimator, "AtlasSpriteAnimator");

}  // namespace engine
