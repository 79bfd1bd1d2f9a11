#pragma once
// Decoded sound data: interleaved float samples at the clip's own rate. Clips are decoded whole when loaded,
// so that mixing never touches a file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes a WAV or Ogg Vorbis file; null with `error` set (naming the file) when it cannot be read,
    // is not audio, or ends before its header says.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, std::string& error);
    // Decodes WAV or Ogg Vorbis bytes held in memory; `name` (a file name) names the clip and the errors.
    // A clip claiming more than kMaxSamples samples is refused before its buffer is taken.
    static std::shared_ptr<AudioClip> LoadBytes(std::string_view bytes, const std::string& name, std::string& error);
    // A quarter of an hour of 48 kHz stereo.
    static constexpr std::int64_t kMaxSamples = std::int64_t{15} * 60 * 48000 * 2;
    // A clip of `samples` frames from interleaved data (`channels` 1 or 2); tests and generated sounds.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> data);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one frame holds a sample of every channel).
    std::int64_t samples() const { return samples_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.f;
    }
    const float* data() const { return data_.data(); }

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 48000;
    std::int64_t samples_ = 0;
    std::vector<float> data_;
};

}  // namespace engine
