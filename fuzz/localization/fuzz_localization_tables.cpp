// libFuzzer entry of the localisation table reader.
#include "fuzz/localization/LocalizationFuzzModel.h"
#include "platform/base/Log.h"

namespace {
volatile std::size_t g_sink = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEcho(false, false);  // every bad input logs an error
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_sink = fuzz_model::RunLocalizationTables(data, size);
    return 0;
}
