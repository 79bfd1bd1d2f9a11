#pragma once
// A sound source: what it plays and how loud. Headless: playing is state, no device is opened.
#include <string>

#include "platform/engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::string clip;
    bool loop = false;
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    void Play() { playing_ = !clip.empty(); }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    float volume_ = 1;
    bool playing_ = false;
};

}  // namespace engine
