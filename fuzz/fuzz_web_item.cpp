// libFuzzer entry for web item descriptions and list files.
#include "fuzz/GameFuzzTargets.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);  // every rejected input logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_fuzz::RunWebItem(data, size);
    return 0;
}
