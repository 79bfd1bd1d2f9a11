#pragma once
// Writes mixed blocks (48 kHz stereo float) to a 16-bit PCM WAV file; the host's record of the mix.
#include <string>

typedef struct sf_private_tag SNDFILE;

namespace engine {

class WavFileWriter {
public:
    WavFileWriter() = default;
    ~WavFileWriter() { Close(); }
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // False with `error` set when the file cannot be created.
    bool Open(const std::string& file, int sampleRate, int channels, std::string& error);
    void Write(const float* samples, int frames);
    // Finishes the header; also done by the destructor. False when a write or the finish failed (Error says
    // why).
    bool Close();
    const std::string& Error() const { return error_; }
    bool IsOpen() const { return file_ != nullptr; }

private:
    SNDFILE* file_ = nullptr;
    std::string error_;  // the first failed write
};

}  // namespace engine
