// libFuzzer entry for the sound clip decoder (WAV and Ogg Vorbis from memory).
#include "fuzz/AudioFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_audio::RunAudio(data, size)) std::abort();
    return 0;
}
