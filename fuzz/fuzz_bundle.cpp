// libFuzzer entry for the content bundle reader (zip bundles).
#include "fuzz/BundleFuzz.h"

#include <cstdlib>

#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_bundle::RunBundle(data, size, fuzz_scratch::Folder())) std::abort();
    return 0;
}
