// libFuzzer entry for an atlas description with its page.
#include "fuzz/AtlasFuzz.h"

#include <cstdlib>

#include "fuzz/ScratchFolder.h"
#include "platform/base/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Paths::SetResourcesPath(fuzz_scratch::Folder());
        return true;
    }();
    (void)ready;
    if (!fuzz_atlas::RunAtlas(data, size, fuzz_scratch::Folder())) std::abort();
    return 0;
}
