/*
 * Plays keyframed clips on an object and sends their events to scripts. The Play overloads and
 * Rewind set the time, mark the start as fresh and pose the object at once through Apply. Step
 * then moves the time, applies the new pose and only afterwards fires the events passed, through
 * Fire and Deliver. Receivers may call back into the animator, so plays_ counts starts and rewinds
 * to show an event pass that it has been overtaken. The alpha writer is shared by all animators.
 */
#include "platform/engine/animation/ClipAnimator.h"

#include <algorithm>
#include <utility>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Messages.h"
#include "platform/engine/scenes/Time.h"

namespace engine {

namespace {
ClipAnimator::AlphaWriter& Writer() {
    static ClipAnimator::AlphaWriter writer;
    return writer;
}
}  // namespace

ClipAnimator::AlphaWriter ClipAnimator::SetAlphaWriter(AlphaWriter writer) {
    return std::exchange(Writer(), std::move(writer));
}

ClipKey AnimationClip::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // The keys must be sorted by time. After the two tests above, t lies strictly inside the
    // range, so next is neither the first key nor the end.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys at 1 and 3 seconds with t = 2 give u = 0.5, halfway between them.
    const float u = span > 0 ? (t - a.time) / span : 1.f;
    ClipKey out;
    out.time = t;
    out.position = a.position + (b.position - a.position) * u;
    out.scale = a.scale + (b.scale - a.scale) * u;
    out.alpha = a.alpha + (b.alpha - a.alpha) * u;
    // Angles are blended as plain numbers, not by the shortest way: from 350 to 10 the halfway
    // value is 180.
    out.rotation = a.rotation + (b.rotation - a.rotation) * u;
    return out;
}

bool AnimationClip::HasEvent(const std::string& method) const {
    return std::any_of(events.begin(), events.end(), [&](const ClipEvent& e) { return e.method == method; });
}

const AnimationClip* ClipAnimator::Clip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

float ClipAnimator::ClipLength(const std::string& name) const {
    const auto* c = Clip(name);
    return c ? c->Length() : 0.f;
}

void ClipAnimator::Play(const std::string& name) { Play(name, 0.f); }

void ClipAnimator::Play(const std::string& name, float normalizedTime) {
    const auto* clip = Clip(name);
    if (!clip) {
        Debug::LogError("ClipAnimator: no clip \"" + name + "\" on " + gameObject()->name());
        playing_ = false;
        return;
    }
    state_ = name;
    // On a clip of 2 seconds, 0.5 starts at 1 second; an event at exactly 1 still fires on the
    // first step because fresh_ is set.
    time_ = std::clamp(normalizedTime, 0.f, 1.f) * clip->Length();
    playing_ = true;
    fresh_ = true;
    ++plays_;
    Apply();
}

std::uint32_t ClipAnimator::StateHash(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The unsigned char keeps bytes above 127 from being sign-extended, which would change the
    // hash.
    for (const unsigned char c : name) h = (h ^ c) * 16777619u;
    return h ? h : 1u;
}

void ClipAnimator::Play(std::uint32_t stateHash) {
    if (stateHash == 0) {
        if (!playOnStart.empty()) return Play(playOnStart);
        if (!clips.empty()) return Play(clips.front().name);
    } else {
        for (const auto& c : clips)
            if (StateHash(c.name) == stateHash) return Play(c.name);
    }
    // Also reached for hash 0 when there is neither a playOnStart nor a clip.
    Debug::LogError("ClipAnimator: no state of hash " + std::to_string(stateHash) + " on " + gameObject()->name());
    playing_ = false;
}

void ClipAnimator::Rewind() {
    time_ = 0;
    fresh_ = true;
    ++plays_;
    Apply();
}

void ClipAnimator::Stop() { playing_ = false; }

void ClipAnimator::SetBool(const std::string& name, bool value) {
    const auto it = params_.find(name);
    // A parameter never set before counts as changed, so a first SetBool to false plays whenFalse
    // even though GetBool already returned false.
    const bool changed = it == params_.end() || it->second != value;
    params_[name] = value;
    if (!changed) return;
    for (const auto& sw : switches) {
        if (sw.parameter != name) continue;
        const std::string& clip = value ? sw.whenTrue : sw.whenFalse;
        if (clip.empty())
            Stop();
        else
            Play(clip);
    }
}

bool ClipAnimator::GetBool(const std::string& name) const {
    const auto it = params_.find(name);
    return it != params_.end() && it->second;
}

void ClipAnimator::Step(float seconds) {
    if (!playing_ || speed_ <= 0 || seconds <= 0) return;
    const auto* clip = Clip(state_);
    if (!clip) {
        playing_ = false;
        return;
    }
    const float length = clip->Length();
    const float from = time_;
    const bool fromStart = std::exchange(fresh_, false);
    time_ += seconds * speed_;
    bool wrapped = false;
    if (time_ >= length) {
        // A looping clip of zero length ends like a plain one, since fmod by zero gives no usable
        // time.
        if (clip->loop && length > 0) {
            time_ = std::fmod(time_, length);
            wrapped = true;
        } else {
            time_ = length;
            // Cleared before the events go out, so a receiver that calls Play at the clip's end
            // leaves it playing.
            playing_ = false;
        }
    }
    Apply();
    if (clip->events.empty()) return;
    // Copied: a receiver may play another clip, change this one's list or destroy the object.
    const AnimationClip played = *clip;
    const float to = time_;
    if (!wrapped) {
        Fire(played, from, to, fromStart);
        return;
    }
    // A wrapped step fires in two parts. With length 1, going from 0.9 by 0.3 lands at 0.2: first
    // the events after 0.9 up to 1, then those from 0 to 0.2, with 0 included.
    if (Fire(played, from, length, fromStart)) Fire(played, 0, to, true);
}

bool ClipAnimator::Fire(const AnimationClip& clip, float from, float to, bool fromStart) {
    Ref<ClipAnimator> self(this);
    const unsigned pass = plays_;
    for (const auto& e : clip.events) {
        // The start is normally left out because the previous step already fired it; a fresh start
        // has no previous step.
        const bool passed = e.time <= to && (e.time > from || (fromStart && e.time >= from));
        if (!passed) continue;
        Deliver(e);
        // self is tested first, because plays_ must not be read once a receiver has destroyed the
        // animator.
        if (!self || plays_ != pass) return false;
    }
    return true;
}

void ClipAnimator::Deliver(const ClipEvent& e) {
    // The animated object's scripts first; a holder whose script sits higher up takes it from there.
    for (auto* t = transform(); t; t = t->parent()) {
        // References are gathered before the first call, as a receiver may destroy another one;
        // Get then gives null and it is skipped.
        std::vector<Ref<Component>> receivers;
        for (auto* r : t->gameObject()->GetComponents<MessageReceiver>())
            if (auto* c = dynamic_cast<Component*>(r)) receivers.emplace_back(c);
        bool taken = false;
        for (auto& r : receivers)
            if (auto* c = r.Get()) taken = dynamic_cast<MessageReceiver*>(c)->OnMessage(e.method, e.argument) || taken;
        if (taken) return;
    }
    // One warning per animator, whichever event goes untaken first, so a looping clip does not
    // fill the log.
    if (!warned_) {
        warned_ = true;
        Debug::LogWarning("ClipAnimator: no script of " + gameObject()->name() + " or above takes " + e.method);
    }
}

void ClipAnimator::Apply() {
    const auto* clip = Clip(state_);
    // A clip without keys leaves the object as it is but still runs its time and events.
    if (!clip || clip->keys.empty()) return;
    const ClipKey k = clip->Sample(time_);
    if (clip->animatePosition) transform()->SetLocalPosition(k.position);
    if (clip->animateScale) transform()->SetLocalScale(k.scale);
    if (clip->animateRotation) transform()->SetLocalEulerAngles(k.rotation);
    if (clip->animateAlpha && Writer()) Writer()(*gameObject(), k.alpha);
}

void ClipAnimator::Start() {
    if (!playOnStart.empty()) Play(playOnStart);
}

void ClipAnimator::Update() { Step(Time::deltaTime()); }

}  // namespace engine

QM_COMPONENT(engine::ClipAnimator, "ClipAnimator");
