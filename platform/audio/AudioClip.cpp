/*
 * Decodes sound files into interleaved float samples through libsndfile. LoadFile reads the whole
 * file and passes it to LoadBytes, which opens it over memory callbacks, checks the header and
 * log, decodes all frames and keeps at most two channels. Create then builds the clip, and also
 * brings channel count, rate and length into agreement. A failed load returns null with `error`
 * naming the source and reason; partly decoded sound never becomes a clip.
 */
#include "AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/base/Files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature, GCC defines __SANITIZE_ADDRESS__. The tests are nested
// because a compiler without __has_feature could not parse the inner one.
#define QM_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QM_ADDRESS_SANITIZER)
// libsndfile's Ogg Vorbis reader leaks the codec set-up it began (vorbis_info_init) when a stream's headers
// are bad: a leak inside the system's libraries, left to them; leaks of ours are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }
#endif

namespace engine {
namespace {
// libsndfile reads a WAV whose data ends early by shortening it; its log says so on the "data" line.
bool DataCutShort(SNDFILE* sf) {
    char log[4096] = {};
    sf_command(sf, SFC_GET_LOG_INFO, log, sizeof log);
    std::string text(log);
    for (std::size_t at = 0; (at = text.find("\ndata", at)) != std::string::npos; ++at) {
        // On a last line without a newline `end` is npos, and substr then stops at the end of the
        // text.
        const std::size_t end = text.find('\n', at + 1);
        if (text.substr(at, end - at).find("should be") != std::string::npos) return true;
    }
    return false;
}

std::string BaseName(const std::string& file) {
    auto slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // A leading dot is no extension: "sfx/hit.big.wav" gives "hit.big", while ".wav" stays as it
    // is.
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// libsndfile reads the bytes through these callbacks.
struct MemoryFile {
    // A view, not a copy: the bytes must outlive the open handle, which LoadBytes closes before it
    // returns.
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    // The limits are tested before adding, so the sum cannot overflow. From position 10, SEEK_CUR
    // with -11 returns -1 and leaves the position at 10.
    sf_count_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? size : 0;
    // Past the end is allowed (reads there find nothing); before the start, or beyond any file, is not.
    if ((offset < 0 && -offset > base) || (offset > 0 && offset > std::numeric_limits<sf_count_t>::max() - base))
        return -1;
    f->at = base + offset;
    return f->at;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    if (count <= 0 || f->at >= size) return 0;
    // A read across the end is shortened: with 100 bytes, asking for 20 at 90 gives 10, and the
    // next read gives 0.
    const sf_count_t n = std::min(count, size - f->at);
    std::memcpy(out, f->bytes.data() + f->at, static_cast<std::size_t>(n));
    f->at += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, std::string& error) {
    const auto bytes = files::ReadAll(file);
    if (!bytes) {
        error = file + ": cannot be read";
        return nullptr;
    }
    return LoadBytes(*bytes, file, error);
}

std::shared_ptr<AudioClip> AudioClip::LoadBytes(std::string_view bytes, const std::string& name, std::string& error) {
    MemoryFile memory{bytes, 0};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        // There is no handle after a failed open; null asks libsndfile for that open's error.
        error = name + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    // These checks come before the buffer is allocated, as its size is taken from the header. The
    // length limit divides by the channels because the product could overflow.
    if (info.channels < 1 || info.samplerate <= 0 || info.frames <= 0) {
        error = name + ": no audio frames";
    } else if (info.frames > kMaxSamples / info.channels) {
        error = name + ": too long (" + std::to_string(info.frames) + " frames of " + std::to_string(info.channels) +
                " channels)";
    } else if (DataCutShort(sf)) {
        error = name + ": truncated (the file ends before its data)";
    } else {
        const int keep = info.channels >= 2 ? 2 : 1;
        // Room for all channels, since sf_readf_float counts whole frames and writes every channel
        // of each.
        std::vector<float> raw(static_cast<std::size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(sf, raw.data(), info.frames);
        if (got != info.frames) {
            error = name + ": truncated (" + std::to_string(got) + " of " + std::to_string(info.frames) + " frames)";
        } else {
            std::vector<float> data;
            if (keep == info.channels) {
                data = std::move(raw);
            } else {
                // Only the first two channels are mixed.
                data.resize(static_cast<std::size_t>(info.frames) * keep);
                // With 6 channels, frame 1 copies raw[6] and raw[7] to data[2] and data[3].
                for (sf_count_t i = 0; i < info.frames; ++i)
                    for (int c = 0; c < keep; ++c) data[i * keep + c] = raw[i * info.channels + c];
            }
            clip = Create(BaseName(name), keep, info.samplerate, std::move(data));
        }
    }
    // Every path after a successful open ends here, so the handle is closed on errors too.
    sf_close(sf);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // Any count but 2 is taken as mono.
    clip->channels_ = channels == 2 ? 2 : 1;
    clip->frequency_ = frequency > 0 ? frequency : 48000;
    clip->samples_ = static_cast<std::int64_t>(data.size()) / clip->channels_;
    // Cuts an incomplete last frame: 7 stereo values make 3 frames, so 6 values stay.
    data.resize(static_cast<std::size_t>(clip->samples_ * clip->channels_));
    clip->data_ = std::move(data);
    return clip;
}

}  // namespace engine
