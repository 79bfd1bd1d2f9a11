#pragma once
// What the audio fuzz target does with one input: decoding may refuse it (with a reason) but never
// crashes, reads outside the input or takes a buffer larger than a clip may hold; a decoded clip is one or
// two channels of finite length, every sample of it readable.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace fuzz_audio {

inline bool RunAudio(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip =
        engine::AudioClip::LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav", error);
    if (!clip) return !error.empty();
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() <= 0 || clip->samples() <= 0 ||
        clip->samples() * clip->channels() > engine::AudioClip::kMaxSamples)
        return false;
    // Every sample is read (the sanitizer sees a short buffer); their values are the file's own.
    volatile float sum = 0;
    for (std::int64_t i = 0; i < clip->samples() * clip->channels(); ++i) sum = sum + clip->data()[i];
    return true;
}

}  // namespace fuzz_audio
