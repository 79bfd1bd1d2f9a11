/*
 * Poses a skeleton from shared data and plays keyed animations on it. A frame runs in order:
 * AnimationState::Update advances the track times and starts queued entries, Apply writes local
 * bone values, slot colours and attachments through ApplyAnimation, and UpdateWorldTransform then
 * turns the local values into world transforms. Bones and slots point into the SkeletonData whose
 * ownership the skeleton shares. Applying an animation does not reset the pose first, so what it
 * has no keys for keeps its earlier value until SetToSetupPose.
 */
#include "Skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {
namespace {
constexpr float kDeg = 3.14159265f / 180.f;

// The keyed value at `time`: linear between keys, held before the first and after the last.
template <class K, class F>
void Sample(const std::vector<K>& keys, float time, F&& apply) {
    if (keys.empty()) return;
    // The early returns rely on keys in ascending time. With keys at 1 and 3 seconds, time 2
    // passes both keys and the fraction 0.5.
    if (time <= keys.front().time) return apply(keys.front(), keys.front(), 0.f);
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (time < keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return apply(keys[i - 1], keys[i], span > 0 ? (time - keys[i - 1].time) / span : 0.f);
        }
    apply(keys.back(), keys.back(), 0.f);
}
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

Skeleton::Skeleton(std::shared_ptr<const skeleton::SkeletonData> data, float sx, float sy)
    : scaleX(sx), scaleY(sy), data_(std::move(data)) {
    // The data must not be null here. Slots have to be filled before the setup pose, which looks
    // up their attachments, and the world transforms need that pose.
    for (auto& b : data_->bones) bones_.push_back(Bone{&b});
    for (auto& s : data_->slots) slots_.push_back(Slot{&s});
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    if (!data_) return;
    for (auto& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        auto& s = slots_[i];
        s.color = s.data->color;
        s.attachment = s.data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.data->attachment);
    }
}

const skeleton::Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (!data_) return nullptr;
    // The current skin wins, and the default skin fills in what it lacks; the second test avoids
    // searching the same skin twice.
    if (skin_)
        if (auto* a = skin_->Find(slotIndex, name)) return a;
    if (auto* def = data_->FindSkin("default"); def && def != skin_) return def->Find(slotIndex, name);
    return nullptr;
}

bool Skeleton::SetSkin(const std::string& name) {
    auto* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

// Touches only slots with a setup attachment, and replaces what an animation put there. A name
// found in neither skin leaves the slot's attachment as it was.
void Skeleton::SetSkin(const skeleton::Skin* skin) {
    skin_ = skin;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto& setup = slots_[i].data->attachment;
        if (!setup.empty())
            if (auto* a = GetAttachment(static_cast<int>(i), setup)) slots_[i].attachment = a;
    }
}

void Skeleton::UpdateWorldTransform() {
    // One pass is enough because SkeletonData::FromJson refuses a bone listed before its parent,
    // so the parent's transform is already current.
    for (auto& b : bones_) {
        const float cs = std::cos(b.rotation * kDeg), sn = std::sin(b.rotation * kDeg);
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        // The skeleton's own scale enters at the root bones only; children inherit it through the
        // parent, and applying it to them too would scale them twice.
        if (b.data->parentIndex < 0) {
            b.a = la * scaleX;
            b.b = lb * scaleX;
            b.c = lc * scaleY;
            b.d = ld * scaleY;
            b.worldX = b.x * scaleX;
            b.worldY = b.y * scaleY;
            continue;
        }
        const Bone& p = bones_[b.data->parentIndex];
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    }
}

// Writes local values only, so UpdateWorldTransform has to follow before the bones' world fields
// match.
void ApplyAnimation(const skeleton::Animation& animation, Skeleton& sk, float time, bool loop) {
    // With a duration of 2 seconds, time 5 wraps to 1, and time 2 wraps to 0.
    if (loop && animation.duration > 0) time = std::fmod(time, animation.duration);
    auto& bones = sk.bones();
    for (auto& t : animation.bones) {
        Bone& b = bones[t.boneIndex];
        // Bone keys are relative to the setup pose: rotation and translation are added to it,
        // scale multiplies it. Starting from the setup value keeps repeated calls from
        // accumulating.
        Sample(t.rotate, time,
               [&](auto& k0, auto& k1, float f) { b.rotation = b.data->rotation + Lerp(k0.value, k1.value, f); });
        Sample(t.translate, time, [&](auto& k0, auto& k1, float f) {
            b.x = b.data->x + Lerp(k0.x, k1.x, f);
            b.y = b.data->y + Lerp(k0.y, k1.y, f);
        });
        Sample(t.scale, time, [&](auto& k0, auto& k1, float f) {
            b.scaleX = b.data->scaleX * Lerp(k0.x, k1.x, f);
            b.scaleY = b.data->scaleY * Lerp(k0.y, k1.y, f);
        });
    }
    auto& slots = sk.slots();
    for (auto& t : animation.slots) {
        Slot& s = slots[t.slotIndex];
        // Attachment keys step: the last key at or before the time holds.
        for (auto& k : t.attachment)
            if (k.time <= time || &k == &t.attachment.front())
                s.attachment = k.name.empty() ? nullptr : sk.GetAttachment(t.slotIndex, k.name);
        // Colour keys replace the slot's colour outright instead of modifying the setup colour.
        Sample(t.color, time, [&](auto& k0, auto& k1, float f) {
            s.color = {Lerp(k0.color.r, k1.color.r, f), Lerp(k0.color.g, k1.color.g, f),
                       Lerp(k0.color.b, k1.color.b, f), Lerp(k0.color.a, k1.color.a, f)};
        });
    }
}

// Drops the track's queue as well. The returned pointer reaches into the track list, so it is lost
// when a higher track number grows the list or the tracks are cleared.
TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    tracks_[track].queue.clear();
    tracks_[track].current = TrackEntry{anim, loop, 0, anim->duration};
    return &*tracks_[track].current;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    auto* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim || track < 0) return nullptr;
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(track + 1);
    auto& t = tracks_[track];
    // An idle track starts the animation at once, since there is no entry to wait for.
    if (!t.current) {
        t.current = TrackEntry{anim, loop, 0, anim->duration};
        return &*t.current;
    }
    t.queue.push_back(TrackEntry{anim, loop, 0, anim->duration, delay});
    // Points into the queue, so another AddAnimation or the start of a queued entry can invalidate
    // it.
    return &t.queue.back();
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track].current) return nullptr;
    return &*tracks_[track].current;
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (auto& t : tracks_) {
        if (!t.current) continue;
        t.current->trackTime += delta;
        // The next queued entry starts once the current one has run its delay, or its length.
        while (!t.queue.empty()) {
            const float start = t.queue.front().delay > 0 ? t.queue.front().delay : t.current->animationEnd;
            if (t.current->trackTime < start) break;
            // The overshoot carries into the next entry so that no time is lost: a 2 second
            // animation at 2.2 hands over 0.2. The loop lets one large step pass through several
            // short entries.
            const float over = t.current->trackTime - start;
            t.current = t.queue.front();
            t.queue.erase(t.queue.begin());
            t.current->trackTime = over;
        }
    }
}

// Tracks apply in index order, so a higher track overwrites a lower one where both have keys. An
// entry that does not loop holds its pose at animationEnd; a looping one passes its full time for
// ApplyAnimation to wrap.
void AnimationState::Apply(Skeleton& skeleton) const {
    for (auto& t : tracks_)
        if (t.current && t.current->animation)
            ApplyAnimation(
                *t.current->animation, skeleton,
                t.current->loop ? t.current->trackTime : std::min(t.current->trackTime, t.current->animationEnd),
                t.current->loop);
}

QM_COMPONENT(SkeletonRenderer, "SkeletonRenderer");

}  // namespace engine
