// The local game server alone, a process of its own: the backend of hosts that share one, and of the tests
// that kill it. Serves until SIGINT or SIGTERM, then leaves the state on disk.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/services/GameServer.h"

namespace {

// The return value is the process's exit status, so main can hand it straight back: a null reason
// means help was asked for, printed on stdout with 0, while a reason goes to stderr ahead of the
// usage and gives 2. Status 1 is kept for a seed or a start that fails.
int Usage(const char* why) {
    if (why) std::fprintf(stderr, "quillmere-server: %s\n", why);
    std::fprintf(why ? stderr : stdout,
                 "usage: quillmere-server --backend-dir DIR | --state FILE [--port N] [--title-id ID] [--seed FILE]\n"
                 "                        [--developer-tokens on]\n\n"
                 "  --backend-dir DIR  the backend folder: state.json, the blobs in Blobs/, the storage key\n"
                 "  --state FILE    the state file, made when missing (its folder is the backend folder)\n"
                 "  --port N        the loopback port (default 0: a free one)\n"
                 "  --title-id ID   the one title served (default: any)\n"
                 "  --seed FILE     players, title data and blobs merged in at start\n"
                 "  --developer-tokens on  signs the promo codes' container for the developer tools\n"
                 "Prints \"quillmere-server: serving <url>\" once it answers.\n");
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string state, titleId, seed;
    int port = 0;
    bool developerTokens = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") return Usage(nullptr);
        // Each flag but --help takes a value, so this check runs before the name is looked at: an
        // unknown flag in last place is reported as missing its value, not as unknown.
        if (i + 1 >= argc) return Usage(("missing the value of " + flag).c_str());
        const char* value = argv[++i];
        if (flag == "--state") {
            state = value;
        } else if (flag == "--backend-dir") {
            // Both flags write the same variable, so the later one on the command line wins.
            state = std::string(value) + "/state.json";
        } else if (flag == "--title-id") {
            titleId = value;
        } else if (flag == "--seed") {
            seed = value;
        } else if (flag == "--developer-tokens") {
            if (std::string(value) != "on" && std::string(value) != "off")
                return Usage("--developer-tokens takes on or off");
            developerTokens = std::string(value) == "on";
        } else if (flag == "--port") {
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            // An empty value also leaves end at the terminator and n at 0, so without the first
            // test it would pass as port 0. "80x" fails on *end, and a number too large for long
            // is clamped by strtol and fails the upper limit.
            if (!*value || *end || n < 0 || n > 65535) return Usage("--port takes a number from 0 to 65535");
            port = static_cast<int>(n);
        } else {
            return Usage(("unknown flag " + flag).c_str());
        }
    }
    if (state.empty()) return Usage("--backend-dir or --state is required");

    // Every thread the server starts inherits the mask: the signals are taken by the wait below only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    engine::services::GameServer server(state, titleId);
    server.SetDeveloperTokens(developerTokens);
    if (!seed.empty()) {
        std::string why;
        // A failed seed ends the process before Start is called, while a failed world file below
        // is only logged and the server still starts.
        if (!server.SeedFile(seed, why)) {
            std::fprintf(stderr, "quillmere-server: the seed %s %s\n", seed.c_str(), why.c_str());
            return 1;
        }
    }
    // The demo's friends, who welcome every new player, come with the state's first start.
    if (std::string why; !server.MergeWorldFile(engine::Paths::ResourcesPath() + "/LocalServices/world.json", why))
        engine::Debug::LogError("quillmere-server: the world " + why);
    if (!server.Start("127.0.0.1", port)) {
        std::fprintf(stderr, "quillmere-server: %s\n", server.Error().c_str());
        return 1;
    }
    // The address is asked for after Start, because with port 0 the number is not known before.
    std::printf("quillmere-server: serving %s\n", server.BaseUrl().c_str());
    // Stdout is fully buffered when it is a pipe, so without the flush a parent process waiting
    // for this line would not see it while the server runs.
    std::fflush(stdout);
    int signal = 0;
    // A signal that arrived during the start-up is still pending, as it was blocked, and is taken
    // here at once.
    sigwait(&stop, &signal);
    engine::Debug::Log("Game server: stopping on signal " + std::to_string(signal));
    server.Stop();
    return 0;
}
