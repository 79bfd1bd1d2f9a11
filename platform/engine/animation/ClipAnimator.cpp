#include "platform/engine/animation/ClipAnimator.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Time.h"

namespace engine {

ClipKey AnimationClip::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1.f;
    ClipKey out;
    out.time = t;
    out.position = a.position + (b.position - a.position) * u;
    out.scale = a.scale + (b.scale - a.scale) * u;
    return out;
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

void ClipAnimator::Play(const std::string& name) {
    if (!Clip(name)) {
        Debug::LogError("ClipAnimator: no clip \"" + name + "\" on " + gameObject()->name());
        playing_ = false;
        return;
    }
    state_ = name;
    time_ = 0;
    playing_ = true;
    Apply();
}

void ClipAnimator::Rewind() {
    time_ = 0;
    Apply();
}

void ClipAnimator::Stop() { playing_ = false; }

void ClipAnimator::SetBool(const std::string& name, bool value) {
    const auto it = params_.find(name);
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
    time_ += seconds * speed_;
    if (time_ >= length) {
        if (clip->loop && length > 0) {
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    Apply();
}

void ClipAnimator::Apply() {
    const auto* clip = Clip(state_);
    if (!clip || clip->keys.empty()) return;
    const ClipKey k = clip->Sample(time_);
    if (clip->animatePosition) transform()->SetLocalPosition(k.position);
    if (clip->animateScale) transform()->SetLocalScale(k.scale);
}

void ClipAnimator::Start() {
    if (!playOnStart.empty()) Play(playOnStart);
}

void ClipAnimator::Update() { Step(Time::deltaTime()); }

}  // namespace engine

QM_COMPONENT(engine::ClipAnimator, "ClipAnimator");
