/*
 * Wraps one libsndfile handle: Open creates the file, Write appends frames, and Close reports
 * whether any step since Open failed.
 */
#include "WavFileWriter.h"

#include <sndfile.h>

namespace engine {

bool WavFileWriter::Open(const std::string& file, int sampleRate, int channels, std::string& error) {
    Close();
    // Cleared after Close, which may itself record an error belonging to the previous file.
    error_.clear();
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
    if (!file_ || frames <= 0) return;
    // Only the first failure is kept, as later ones may merely follow from it.
    if (sf_writef_float(file_, samples, frames) != frames && error_.empty()) error_ = sf_strerror(file_);
}

bool WavFileWriter::Close() {
    if (!file_) return error_.empty();
    // The handle is gone after sf_close, so the text comes from the returned code.
    if (const int rc = sf_close(file_); rc != 0 && error_.empty()) error_ = sf_error_number(rc);
    file_ = nullptr;
    return error_.empty();
}

}  // namespace engine
