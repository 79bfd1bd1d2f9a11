// The desktop host: runs the game headless on the shipped content and leaves through the quit sequence.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/InstancesManager.h"
#include "online/StartUpScene.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/Application.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: quillmere [--data-dir D] [--resources R] [--frames N | --seconds S] [--fast] [--verbose] [--autoplay]\n"
                 "  --frames N    run N frames (default: 300)\n"
                 "  --seconds S   run S seconds of frames\n"
                 "  --fast        step frames without waiting for real time\n"
                 "  --autoplay    press \"Play\" once the start-up load is done (into the town)\n");
}
}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, resources;
    int frames = -1;
    double seconds = -1;
    bool fast = false, verbose = false, autoplay = false;
    for (int i = 1; i < argc; ++i) {
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (!std::strcmp(argv[i], "--data-dir")) dataDir = next();
        else if (!std::strcmp(argv[i], "--resources")) resources = next();
        else if (!std::strcmp(argv[i], "--frames")) frames = std::atoi(next());
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(next());
        else if (!std::strcmp(argv[i], "--fast")) fast = true;
        else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
        else if (!std::strcmp(argv[i], "--autoplay")) autoplay = true;
        else {
            Usage();
            return 2;
        }
    }
    const float dt = 1.f / 60.f;
    if (frames < 0) frames = seconds >= 0 ? static_cast<int>(seconds / dt + 0.5) : 300;
    engine::Debug::SetConsoleEcho(true, verbose);

    StartUpScene::AutoPlay = autoplay;

    engine::AppOptions opts;
    opts.dataDir = dataDir;
    opts.resourcesDir = resources;
    opts.clock = std::make_unique<engine::SystemClock>();
    engine::Application app(std::move(opts));
    if (!app.LoadSceneNow("MainScene")) {
        std::fprintf(stderr, "quillmere: the first scene could not be loaded\n");
        return 1;
    }
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !app.QuitRequested(); ++i) {
        app.Step(dt);
        if (!fast) {
            next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    // The engine's quitting notification runs the quit sequence (once).
    app.RaiseQuitting();
    std::printf("quillmere: ran %d frames; data folder %s\n", app.frameTime().frameCount,
                engine::Paths::PersistentDataPath().c_str());
    return InstancesManager::Exited ? 0 : 1;
}
