// libFuzzer entry for the save: each input is loaded as "game.sav" into the game state and the town
// start's models, and a save that loads must keep its progress through its own save.
#include "fuzz/GameFuzzTargets.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);  // every refused input logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game_fuzz::RunSave(data, size);
    return 0;
}
