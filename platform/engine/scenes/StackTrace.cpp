/*
 * Records at most 48 return addresses and joins their symbol names into lines, leaving out the
 * innermost skipFrames.
 */
#include "platform/engine/scenes/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string CurrentStackTrace(int skipFrames) {
    void* frames[48];
    const int n = backtrace(frames, 48);
    // One malloc'd block holds the pointer array and the strings, so a single free releases both.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string out;
    for (int i = skipFrames; i < n; ++i) {
        out += names ? names.get()[i] : "?";
        out += '\n';
    }
    return out;
}

}  // namespace engine
