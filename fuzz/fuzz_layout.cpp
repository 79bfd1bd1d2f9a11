// libFuzzer entry for the mahjong layout reader and the deal over what it reads.
#include "fuzz/GameFuzzTargets.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);  // every rejected input logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_fuzz::RunLayout(data, size);
    return 0;
}
