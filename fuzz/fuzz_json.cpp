// libFuzzer entry for the JSON reader of the fuzz model tree.
#include "fuzz/FuzzTargets.h"
#include "platform/base/Log.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);  // every rejected input logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_model::RunJson(data, size)) std::abort();
    return 0;
}
