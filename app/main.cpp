// The desktop host: runs the game headless on the shipped content and leaves through the quit sequence.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/HostOptions.h"
#include "core/InstancesManager.h"
#include "core/StartUpScene.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/Application.h"

int main(int argc, char** argv) {
    HostOptions options;
    const auto flags = HostFlags(engine::Paths::ResourcesPath());
    if (cli::Outcome parsed = cli::Parse(flags, argc, argv, options); !parsed.ok) {
        std::fprintf(stderr, "quillmere: %s\n(see quillmere --help)\n", parsed.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(cli::Usage(flags, "quillmere",
                              "environment:\n  QM_DATA_DIR  the data folder when --data-dir is not given\n")
                       .c_str(),
                   stdout);
        return 0;
    }
    std::string dataDir = options.dataDir;
    if (const char* env = std::getenv("QM_DATA_DIR"); dataDir.empty() && env && *env) dataDir = env;
    const long long frames = options.frames;
    const bool fast = options.fast;
    const float dt = static_cast<float>(HostOptions::kFrameSeconds);
    engine::Debug::SetConsoleEcho(true, options.verbose);

    StartUpScene::AutoPlay = options.autoplay;

    engine::WavFileWriter mixOut;
    if (!options.audioOut.empty()) {
        std::string error;
        if (!mixOut.Open(options.audioOut, engine::AudioMixer::kSampleRate, engine::AudioMixer::kChannels, error)) {
            std::fprintf(stderr, "quillmere: --audio-out: %s\n", error.c_str());
            return 2;
        }
        engine::AudioMixer::Instance().SetSink([&mixOut](const float* samples, int n) { mixOut.Write(samples, n); });
    }

    engine::AppOptions opts;
    opts.dataDir = dataDir;
    opts.resourcesDir = options.resources;
    opts.clock = std::make_unique<engine::SystemClock>();
    engine::Application app(std::move(opts));
    if (!app.LoadSceneNow("MainScene")) {
        std::fprintf(stderr, "quillmere: the first scene could not be loaded\n");
        return 1;
    }
    auto next = std::chrono::steady_clock::now();
    for (long long i = 0; i < frames && !app.QuitRequested(); ++i) {
        app.Step(dt);
        if (!fast) {
            next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    // The engine's quitting notification runs the quit sequence (once).
    app.RaiseQuitting();
    engine::AudioMixer::Instance().SetSink(nullptr);
    mixOut.Close();
    std::printf("quillmere: ran %d frames; data folder %s\n", app.frameTime().frameCount,
                engine::Paths::PersistentDataPath().c_str());
    return InstancesManager::Exited ? 0 : 1;
}
