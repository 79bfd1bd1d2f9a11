// libFuzzer entry for the end-date reader of quests and gates.
#include <cstdlib>

#include "fuzz/DateFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz_date::RunDate(data, size)) std::abort();
    return 0;
}
