// libFuzzer entry for the game server's state file and the journal beside it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/ServerStateFuzz.h"
#include "platform/base/Log.h"

namespace {

// Memory-backed where the system has it: every run flushes the state it writes.
const std::string& Folder() {
    static const std::string folder = [] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        return (base / ("qm_fuzz_server_" + std::to_string(::getpid()))).string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false);  // every set-aside state logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_server::RunServerState(data, size, Folder())) std::abort();
    return 0;
}
