#include "AudioClip.h"

#include <sndfile.h>

namespace engine {
namespace {
std::string BaseName(const std::string& file) {
    auto slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string& error) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        error = file + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (info.channels < 1 || info.samplerate <= 0 || info.frames <= 0) {
        error = file + ": no audio frames";
    } else {
        const int keep = info.channels >= 2 ? 2 : 1;
        std::vector<float> raw(static_cast<std::size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(sf, raw.data(), info.frames);
        if (got != info.frames) {
            error = file + ": truncated (" + std::to_string(got) + " of " + std::to_string(info.frames) + " frames)";
        } else {
            std::vector<float> data;
            if (keep == info.channels) {
                data = std::move(raw);
            } else {
                // Only the first two channels are mixed.
                data.resize(static_cast<std::size_t>(info.frames) * keep);
                for (sf_count_t i = 0; i < info.frames; ++i)
                    for (int c = 0; c < keep; ++c) data[i * keep + c] = raw[i * info.channels + c];
            }
            clip = Create(BaseName(file), keep, info.samplerate, std::move(data));
        }
    }
    sf_close(sf);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = frequency > 0 ? frequency : 48000;
    clip->samples_ = static_cast<std::int64_t>(data.size()) / clip->channels_;
    data.resize(static_cast<std::size_t>(clip->samples_ * clip->channels_));
    clip->data_ = std::move(data);
    return clip;
}

}  // namespace engine
