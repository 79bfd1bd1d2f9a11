// libFuzzer entry for the PNG decoder.
#include "fuzz/PngFuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_png::RunPng(data, size)) std::abort();
    return 0;
}
