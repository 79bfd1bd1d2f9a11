// libFuzzer entry for the downloaded save archive: its names and its one entry.
#include "fuzz/ScratchFolder.h"
#include "fuzz/ZipEntryFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz_scratch::Folder() + "/game.zip";
    if (!fuzz_zip::RunZipEntry(data, size, path)) __builtin_trap();
    return 0;
}
