#pragma once
// The calling thread's stack as text, one frame a line, for log lines that must say where they came from.
#include <string>

namespace engine {

std::string CurrentStackTrace(int skipFrames = 1);

}  // namespace engine
