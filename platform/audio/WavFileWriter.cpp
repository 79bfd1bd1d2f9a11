#include "WavFileWriter.h"

#include <sndfile.h>

namespace engine {

bool WavFileWriter::Open(const std::string& file, int sampleRate, int channels, std::string& error) {
    Close();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!file_) {
        error = file + ": " + sf_strerror(nullptr);
        return false;
    }
    // Loud sums clip instead of wrapping around.
    sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

void WavFileWriter::Write(const float* samples, int frames) {
    if (file_ && frames > 0) sf_writef_float(file_, samples, frames);
}

void WavFileWriter::Close() {
    if (!file_) return;
    sf_close(file_);
    file_ = nullptr;
}

}  // namespace engine
