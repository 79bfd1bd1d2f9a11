// The host's flags: one row each in HostFlags(), beside the field it fills.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/CommandLine.h"

struct HostOptions {
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr long long kMaxFrames = 100'000'000;  // about nineteen days of frames

    std::string dataDir;    // empty: $QM_DATA_DIR, else the platform default
    std::string resources;  // empty: the build's resources folder
    long long frames = 300;
    bool fast = false;
    bool verbose = false;
    bool autoplay = false;
    std::string audioOut;  // empty: the mix is not kept
    bool help = false;
};

// Rows are matched by name; to add a flag, add its field above and one row here.
inline std::vector<cli::Flag<HostOptions>> HostFlags(const std::string& resourcesDefault) {
    using O = HostOptions;
    return {
        cli::Text("--data-dir", "DIR", &O::dataDir, "persistent data folder: save, preferences, log, bundles",
                  "$QM_DATA_DIR if set, else $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere"),
        cli::Text("--resources", "DIR", &O::resources, "folder of the shipped resources", resourcesDefault),
        cli::Integer("--frames", "N", &O::frames, 0, O::kMaxFrames, "run N frames of 1/60 s, then quit", "300"),
        cli::Number<O>("--seconds", "S", 0, O::kMaxFrames * O::kFrameSeconds,
                       [](O& o, double s) { o.frames = std::llround(s / O::kFrameSeconds); },
                       "run S seconds of frames instead (the later of --frames and --seconds counts)"),
        cli::Switch("--fast", &O::fast, "step frames as fast as they run instead of in real time"),
        cli::Switch("--verbose", &O::verbose, "echo every log line to the terminal, not only warnings and errors"),
        cli::Switch("--autoplay", &O::autoplay, "press \"Play\" once the start-up load is done (into the town)"),
        cli::Text("--audio-out", "FILE", &O::audioOut, "write the sound mix to FILE as a 48 kHz stereo WAV",
                  "not written"),
        cli::Switch("--help", &O::help, "print this help and exit", "-h"),
    };
}
