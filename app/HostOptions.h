// The host's flags: one row each in HostFlags(), beside the field it fills.
#pragma once

#include <algorithm>
#include <cctype>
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
    std::string playLocation = "Greenhouse";  // the location the autoplay plays after the town
    bool townOnly = false;                    // the autoplay stays in the town
    bool untilDone = false;                   // the run ends once the autoplay's journey has ended
    bool skipTutorial = false;                // a new game starts with the first session's tutorial done
    std::string useItem;                      // empty: none; else the item the autoplay uses in the town
    bool fightMonster = false;                // the autoplay fights the first living monster of the town
    bool avatarShop = false;                  // the autoplay dresses the avatar in the avatar shop
    long long seed = 0;                       // 0: the game seeds its draws from the clock
    std::string audioOut;                     // empty: the mix is not kept
    bool help = false;
    std::string screenshot;  // empty: none
    long long atFrame = 0;   // 0: the last frame
    std::string shotAfter;   // empty: --at-frame counts from the start; else from the first log line holding it
    int width = 1920, height = 1080;
    // The screen's part clear of cut-outs, pixels from the lower-left corner; width 0: the whole screen.
    int safeX = 0, safeY = 0, safeWidth = 0, safeHeight = 0;
    bool window = false;
    std::string script;              // empty: no scripted input
    std::string payments = "none";   // the paying side's answer to every order: complete, fail, cancel, none
    std::string videos = "success";  // the bridge's answer to every video: success, fail or none (no answer)
    std::string locale;              // empty: the build's forced locale
    std::string screens;             // empty: no gallery
    bool screensTemplates = false;   // the gallery also pictures every shipped window template alone
    std::string backendDir;          // empty: LocalServices/ in the data folder
    std::string backendUrl;          // empty: a game server of the host's own
    bool keepDeviceSave = false;     // the autoplay keeps the device save at the save choice
    std::string deviceId;            // empty: the device's own
    bool offline = false;
    std::string backendSeed;  // empty: no seed
    std::string startScene;   // empty: the town; developer builds only
    bool webItems = false;    // developer builds only
    std::string webDir;       // empty: the host's game server serves no web items; developer builds only
    // Developer builds only.
    bool simulateQuests = false;
};

// "WxH" with both sides from 1 to the largest picture; returns why not, empty when read.
inline std::string ReadSize(std::string_view v, int& w, int& h) {
    const auto x = v.find('x');
    long long a = 0, b = 0;
    if (x == std::string_view::npos || !cli::ReadInteger(v.substr(0, x), 1, 8192, a).empty() ||
        !cli::ReadInteger(v.substr(x + 1), 1, 8192, b).empty())
        return "\"" + std::string(v) + "\" is not a size WxH with sides from 1 to 8192";
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return {};
}

// "X,Y,WxH": the safe area's lower-left corner and size in pixels; returns why not, empty when read.
inline std::string ReadSafeArea(std::string_view v, HostOptions& o) {
    const auto c1 = v.find(','), c2 = c1 == std::string_view::npos ? c1 : v.find(',', c1 + 1);
    long long x = 0, y = 0;
    int w = 0, h = 0;
    if (c2 == std::string_view::npos || !cli::ReadInteger(v.substr(0, c1), 0, 8192, x).empty() ||
        !cli::ReadInteger(v.substr(c1 + 1, c2 - c1 - 1), 0, 8192, y).empty() ||
        !ReadSize(v.substr(c2 + 1), w, h).empty())
        return "\"" + std::string(v) + "\" is not a safe area X,Y,WxH in pixels";
    o.safeX = static_cast<int>(x);
    o.safeY = static_cast<int>(y);
    o.safeWidth = w;
    o.safeHeight = h;
    return {};
}

// Rows are matched by name; to add a flag, add its field above and one row here.
inline std::vector<cli::Flag<HostOptions>> HostFlags(const std::string& resourcesDefault) {
    using O = HostOptions;
    return {
        cli::Text("--data-dir", "DIR", &O::dataDir, "persistent data folder: save, preferences, log, bundles",
                  "$QM_DATA_DIR if set, else $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere"),
        cli::Text("--resources", "DIR", &O::resources, "folder of the shipped resources", resourcesDefault),
        cli::Integer("--frames", "N", &O::frames, 0, O::kMaxFrames, "run N frames of 1/60 s, then quit", "300"),
        cli::Number<O>(
            "--seconds", "S", 0, O::kMaxFrames * O::kFrameSeconds,
            [](O& o, double s) { o.frames = std::llround(s / O::kFrameSeconds); },
            "run S seconds of frames instead (the later of --frames and --seconds counts)"),
        cli::Switch(
            "--fast", &O::fast,
            "step frames as fast as they run instead of in real time; the game's clock starts at the real time and "
            "advances by each frame's step"),
        cli::Switch("--verbose", &O::verbose, "echo every log line to the terminal, not only warnings and errors"),
        cli::Switch("--autoplay", &O::autoplay,
                    "press \"Play\" once the start-up load is done, then play a location from the town"),
        cli::Text("--play-location", "NAME", &O::playLocation,
                  "with --autoplay, the location played from the town: Locations.NAME", "Greenhouse"),
        cli::Switch("--town-only", &O::townOnly, "with --autoplay, stay in the town: no location is played"),
        cli::Switch("--until-done", &O::untilDone,
                    "with --autoplay, quit once its journey has ended and the town has settled (--frames and "
                    "--seconds only bound the run; reaching the bound first fails it)"),
        cli::Switch("--skip-tutorial", &O::skipTutorial,
                    "a new game starts with the first session's tutorial done (a loaded save is left as it is)"),
        cli::Text("--use-item", "PATH", &O::useItem,
                  "with --autoplay, use that item once in the town instead of playing a location (a scratch card "
                  "is then scratched to its end)",
                  "none"),
        cli::Switch("--avatar-shop", &O::avatarShop,
                    "with --autoplay, enter the avatar shop from the town, preview a hair, buy and wear a top, and "
                    "leave"),
        cli::Switch("--fight-monster", &O::fightMonster,
                    "with --autoplay, tap the first living monster in the town, attack it and close its rewards"),
        cli::Integer("--seed", "N", &O::seed, 1, 2147483647,
                     "with --autoplay, seed the game's random draws as the location starts (or the item is used): a "
                     "seed plays the same",
                     "from the clock"),
        cli::Text("--audio-out", "FILE", &O::audioOut, "write the sound mix to FILE as a 48 kHz stereo WAV",
                  "not written"),
        cli::Text("--screenshot", "FILE", &O::screenshot, "write a frame of the screen as a PNG picture"),
        cli::Integer("--at-frame", "N", &O::atFrame, 1, O::kMaxFrames, "the frame --screenshot takes", "the last"),
        cli::Text("--shot-after", "TEXT", &O::shotAfter,
                  "with --screenshot, count --at-frame from the frame of the first log line holding TEXT",
                  "from the start"),
        {"--size", "", "WxH", "screen size in pixels (the window's first size)", "1920x1080",
         [](O& o, std::string_view v) { return ReadSize(v, o.width, o.height); }},
        {"--safe-area", "", "X,Y,WxH", "the screen's part clear of cut-outs, in pixels from the lower-left corner",
         "the whole screen", [](O& o, std::string_view v) { return ReadSafeArea(v, o); }},
        cli::Switch(
            "--window", &O::window,
            "show the frames in a desktop window (left button: finger, right button: right button, Escape: back)"),
        cli::Text("--script", "FILE", &O::script, "feed the timed touches and key presses of a JSON list (README)",
                  "none"),
        {"--payments", "", "ANSWER",
         "the paying side's answer to every real-money order: complete, fail, cancel or none", "none",
         [](O& o, std::string_view v) -> std::string {
             if (v != "complete" && v != "fail" && v != "cancel" && v != "none")
                 return "\"" + std::string(v) + "\" is not one of complete, fail, cancel, none";
             o.payments = std::string(v);
             return {};
         }},
        {"--videos", "", "ANSWER",
         "the publisher bridge's answer to every rewarded video: watched (success), failed (fail) or never "
         "answered (none)",
         "success",
         [](O& o, std::string_view v) -> std::string {
             if (v != "success" && v != "fail" && v != "none")
                 return "\"" + std::string(v) + "\" is not one of success, fail, none";
             o.videos = std::string(v);
             return {};
         }},
        cli::Text("--locale", "NAME", &O::locale,
                  "show the game in the shipped locale NAME (English or Chinese) instead of the forced one", "Chinese"),
        cli::Text("--screens", "DIR", &O::screens,
                  "play a fresh game through every screen, writing each as DIR/NN-name.png, then quit", "none"),
        cli::Switch("--screens-templates", &O::screensTemplates,
                    "with --screens: then picture every shipped window template alone over the town"),
        cli::Text("--backend-dir", "DIR", &O::backendDir,
                  "the local game server's state folder; two data folders sharing one are two devices of one world",
                  "LocalServices/ in the data folder"),
        cli::Text("--backend-url", "URL", &O::backendUrl,
                  "the game server to talk to (a quillmere-server): https, or http on a loopback address",
                  "a game server of the host's own"),
        cli::Switch("--keep-device-save", &O::keepDeviceSave,
                    "with --autoplay: at the save choice keep the device save (else the cloud's is taken)"),
        cli::Text("--device-id", "ID", &O::deviceId, "the device id the backend login uses", "headless-device"),
        cli::Switch("--offline", &O::offline, "the device has no internet: the backend login fails at once"),
        cli::Text("--backend-seed", "FILE", &O::backendSeed,
                  "merge the players and title data of a JSON file into the local game server first", "none"),
        {"--start-scene", "", "NAME",
         "developer builds: after the start-up load go to the scene Scenes/NAME (Editor: the mahjong layout editor) "
         "instead of the town",
         "the town",
         [](O& o, std::string_view v) -> std::string {
             const bool plain = !v.empty() && v.size() <= 64 && std::all_of(v.begin(), v.end(), [](char c) {
                 return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
             });
             if (!plain) return "\"" + std::string(v) + "\" is not a scene name (1 to 64 of A-Z a-z 0-9 _ -)";
             o.startScene = std::string(v);
             return {};
         }},
        cli::Switch("--simulate-quests", &O::simulateQuests,
                    "developer builds: simulate every shipped quest in order on a copy of the save in memory, print "
                    "what each costs and yields, and exit"),
        cli::Switch("--web-items", &O::webItems,
                    "developer builds: once the town is shown, open the developer window's page of the web items the "
                    "game server serves (its /web/list.txt)"),
        cli::Text("--web-dir", "DIR", &O::webDir,
                  "developer builds: the host's own game server serves the files of DIR under /web/", "none"),
        cli::Switch("--help", &O::help, "print this help and exit", "-h"),
    };
}
