// The desktop host: runs the game on the shipped content and leaves through the quit sequence. Headless
// unless a screenshot or the window asks for pixels.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "app/HostChecks.h"
#include "app/HostOptions.h"
#include "app/QuestSimulation.h"
#include "app/TouchScript.h"
#include "app/autoplay/AirshipAutoplay.h"
#include "app/autoplay/AutoplaySupport.h"
#include "app/autoplay/AvatarShopAutoplay.h"
#include "app/autoplay/ChestWindowAutoplay.h"
#include "app/autoplay/DailyBonusAutoplay.h"
#include "app/autoplay/FightMonsterAutoplay.h"
#include "app/autoplay/HOAutoplay.h"
#ifdef QM_DEVELOPER
#include "ho/cheats/CheatHooks.h"
#endif
#include "app/autoplay/LocationAutoplay.h"
#include "app/autoplay/OfferWindowAutoplay.h"
#include "app/autoplay/PlayerRoomAutoplay.h"
#include "app/autoplay/QuestEndAutoplay.h"
#include "app/autoplay/SaveChoiceAutoplay.h"
#include "app/autoplay/ScreensTour.h"
#include "app/autoplay/TownMapAutoplay.h"
#include "app/autoplay/TutorialAutoplay.h"
#include "app/autoplay/UseItemAutoplay.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "online/PlayfabController.h"
#include "online/QuillmereGameSettings.h"
#include "online/StartUpScene.h"
#include "online/backend/BackendSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Threads.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Input.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/TextShaping.h"
#include "platform/services/BackendClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/GameService.h"
#include "platform/services/PaymentChannel.h"
#include "platform/services/PublisherBridge.h"
#include "platform/ui/panels/UIRoot.h"
#include "town/rooms/PlayerRoomController.h"

namespace {
// Two seconds of frames after the journey, for the windows its rewards open to come and be dealt with.
constexpr int kJourneySettleFrames = 120;

// The window's left button is finger 0, its right button the mouse's right button, its Escape the back key;
// window pixels count from the top left.
void Feed(const engine::render::DesktopWindow::Input& input, engine::render::FrameRenderer& painter, int screenHeight) {
    using Kind = engine::render::DesktopWindow::Pointer::Kind;
    for (const auto& p : input.pointer) {
        const engine::Vector2 at{static_cast<float>(p.x), static_cast<float>(screenHeight - p.y)};
        if (p.kind == Kind::RightDown || p.kind == Kind::RightUp) {
            engine::Input::InjectMouseButton(1, at, p.kind == Kind::RightDown);
            continue;
        }
        const auto phase = p.kind == Kind::Down   ? engine::TouchPhase::Began
                           : p.kind == Kind::Move ? engine::TouchPhase::Moved
                                                  : engine::TouchPhase::Ended;
        engine::Input::InjectTouch(0, at, phase);
        if (p.kind == Kind::Down) {
            // What the last frame drew under the finger, for the log of a window session.
            auto* under = painter.scene().PickCollider(float(p.x), float(p.y));
            engine::Debug::Log("quillmere: finger 0 down at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                               ") on " + (under ? under->name() : std::string("nothing")));
        }
    }
    if (input.back) {
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        engine::Debug::Log("quillmere: Escape, the back key");
    }
}
}  // namespace

namespace {
// The locale of `--locale`: an enumerator whose tables the resources ship; else why not, naming those that do.
std::string ReadLocale(const std::string& name, const std::string& resources, LocalizationManager::Locale& out) {
    const auto ships = [&](const std::string& locale) {
        std::error_code ec;
        return std::filesystem::exists(resources + "/Localized/" + locale + "/localization.xml", ec);
    };
    std::string shipped;
    for (int v = 1; v < 16; ++v) {
        const auto locale = LocalizationManager::GetLocaleName(static_cast<LocalizationManager::Locale>(v));
        if (ships(locale)) shipped += (shipped.empty() ? "" : ", ") + locale;
    }
    try {
        out = LocalizationManager::GetLocaleByName(name);
        if (out != LocalizationManager::Locale::None && ships(name)) return {};
        return "--locale: the locale " + name + " ships no tables; shipped locales: " + shipped;
    } catch (const std::exception&) {
        return "--locale: \"" + name + "\" is not a locale; shipped locales: " + shipped;
    }
}

// What the run did: frames, then the save's fate (where it came from, where it went at quit). A failed run
// (the start failed, or it asked for saves and none was written) ends with a line on the error output that
// says why; false then.
bool PrintClosingLines(engine::Application& app, int savesBefore, bool quitByGame) {
    const auto& outcome = PlayersManager::LastOutcome();
    std::printf("quillmere: ran %d frames; data folder %s\n", app.frameTime().frameCount,
                engine::Paths::PersistentDataPath().c_str());
    std::string failure = app.Failure();
    if (outcome.loaded.empty()) {
        if (failure.empty())
            std::printf(
                "quillmere: save: the run ended before the start-up reached the save; nothing was loaded "
                "or saved (run more frames)\n");
        else
            std::printf(
                "quillmere: save: the run failed before the start-up reached the save; nothing was loaded "
                "or saved\n");
    } else {
        std::printf("quillmere: save: %s\n", outcome.loaded.c_str());
        if (outcome.saves > savesBefore)
            std::printf("quillmere: save: written to %s at quit\n", outcome.savedTo.c_str());
        else if (quitByGame && !outcome.savedTo.empty())
            std::printf("quillmere: save: written to %s when the game quit\n", outcome.savedTo.c_str());
        else
            std::printf("quillmere: save: not written at quit%s%s\n", outcome.saveError.empty() ? "" : ": ",
                        outcome.saveError.c_str());
        if (failure.empty() && outcome.saves == 0 && outcome.failedSaves > 0)
            failure = "none of the " + std::to_string(outcome.failedSaves) + " saves of this run was written (" +
                      outcome.saveError + ")";
    }
    std::fflush(stdout);
    if (failure.empty()) return true;
    std::fprintf(stderr, "quillmere: failed: %s\n", failure.c_str());
    return false;
}
}  // namespace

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
    engine::services::PublisherBridge::SetVideoAnswer(options.videos == "success" ? "Success"
                                                      : options.videos == "fail"  ? "Fail"
                                                                                  : "");
    if (!options.locale.empty()) {
        const std::string resources = options.resources.empty() ? engine::Paths::ResourcesPath() : options.resources;
        if (const auto error = ReadLocale(options.locale, resources, QuillmereGameSettings::ForcedLocale);
            !error.empty()) {
            std::fprintf(stderr, "quillmere: %s\n", error.c_str());
            return 2;
        }
    }
    // Flags that cannot take effect in this run refuse it before it starts.
    if (options.townOnly && !options.autoplay) {
        std::fprintf(stderr, "quillmere: --town-only: takes effect with --autoplay only\n");
        return 2;
    }
    if (!options.shotAfter.empty() && options.screenshot.empty()) {
        std::fprintf(stderr, "quillmere: --shot-after: takes effect with --screenshot only\n");
        return 2;
    }
    if (options.atFrame > options.frames) {
        std::fprintf(stderr, "quillmere: --at-frame %lld: past the run's last frame %lld\n", options.atFrame,
                     options.frames);
        return 2;
    }
    std::string dataDir = options.dataDir;
    if (const char* env = std::getenv("QM_DATA_DIR"); dataDir.empty() && env && *env) dataDir = env;
    const long long frames = options.frames;
    const bool fast = options.fast;
    const float dt = static_cast<float>(HostOptions::kFrameSeconds);
    engine::Debug::SetConsoleEcho(true, options.verbose);

    // Paths that cannot serve fail the run before it starts, each named with the reason.
    const auto refuse = [](const std::string& what, const std::string& path, const std::string& why) {
        std::fprintf(stderr, "quillmere: %s %s: %s\n", what.c_str(), path.c_str(), why.c_str());
        return 2;
    };
    if (!options.resources.empty())
        if (const auto why = hostcheck::InputFolder(options.resources); !why.empty())
            return refuse("--resources", options.resources, why);
    const std::string dataFolder = dataDir.empty() ? engine::Paths::PersistentDataPath() : dataDir;
    if (const auto why = hostcheck::DataFolder(dataFolder); !why.empty())
        return refuse(!options.dataDir.empty() ? "--data-dir"
                      : !dataDir.empty()       ? "QM_DATA_DIR"
                                               : "the data folder",
                      dataFolder, why);
    if (!options.backendDir.empty())
        if (const auto why = hostcheck::DataFolder(options.backendDir); !why.empty())
            return refuse("--backend-dir", options.backendDir, why);
    if (!options.backendUrl.empty()) {
        std::string why;
        if (!engine::services::BackendClient::CheckAddress(options.backendUrl, why))
            return refuse("--backend-url", options.backendUrl, why);
        if (!options.backendDir.empty() || !options.backendSeed.empty())
            return refuse("--backend-url", options.backendUrl,
                          "the server there keeps its own state: --backend-dir and --backend-seed are its own flags");
    }
    if (!options.screenshot.empty())
        if (const auto why = hostcheck::OutputFile(options.screenshot); !why.empty())
            return refuse("--screenshot", options.screenshot, why);
    std::unique_ptr<ScreensTour> tour;
    if (!options.screens.empty()) {
        if (const auto why = hostcheck::DataFolder(options.screens); !why.empty())
            return refuse("--screens", options.screens, why);
        tour = std::make_unique<ScreensTour>(options.screens, "Locations." + options.playLocation,
                                             options.screensTemplates);
    }
    TouchScript script;
    if (!options.script.empty() && !script.Load(options.script))
        return refuse("--script", options.script, script.Error());
    if (script.CountsFrom() == TouchScript::From::StartScene && options.startScene.empty())
        return refuse("--script", options.script, "counts from the start scene, but no --start-scene is given");

    StartUpScene::AutoPlay = options.autoplay;
    QuillmereGameSettings::SkipOpeningTutorial = options.skipTutorial;
    // A first start asks the player's consent before analytics starts.
    InstancesManager::AskConsent = true;
#ifdef QM_DEVELOPER
    StartUpScene::StartScene = options.startScene;
    if (!options.webDir.empty() && !options.backendUrl.empty())
        return refuse("--web-dir", options.webDir, "is served by the host's own game server, not by --backend-url");
#else
    if (!options.startScene.empty())
        return refuse("--start-scene", options.startScene, "only developer builds start in another scene");
    if (options.webItems || !options.webDir.empty()) {
        std::fprintf(stderr, "quillmere: --web-items and --web-dir: only developer builds have the web-items page\n");
        return 2;
    }
    if (options.simulateQuests) {
        std::fprintf(stderr, "quillmere: --simulate-quests: only developer builds simulate the quests\n");
        return 2;
    }
#endif
    std::unique_ptr<LocationAutoplay> autoplay;
    std::unique_ptr<TownMapAutoplay> mapAutoplay;
    std::unique_ptr<UseItemAutoplay> useItem;
    std::unique_ptr<FightMonsterAutoplay> fight;
    std::unique_ptr<AvatarShopAutoplay> avatarShop;
    std::unique_ptr<PlayerRoomAutoplay> room;
    std::unique_ptr<QuestEndAutoplay> questEnd;
    if (options.autoplay && options.screens.empty()) questEnd = std::make_unique<QuestEndAutoplay>();
    // An offer window over the town is closed before the town's steps; a scripted town run's script meets it.
    std::unique_ptr<OfferWindowAutoplay> offerWindow;
    if (options.autoplay && options.screens.empty() && !(options.townOnly && !options.script.empty()))
        offerWindow = std::make_unique<OfferWindowAutoplay>();
    // The chest event's window that a won play's acorns open in the town; a scripted town run's script meets it.
    std::unique_ptr<ChestWindowAutoplay> chestWindow;
    if (options.autoplay && options.screens.empty() && !(options.townOnly && !options.script.empty()))
        chestWindow = std::make_unique<ChestWindowAutoplay>();
    bool chestShown = false;  // the chest event's window is being closed: the play has not ended yet
    // The daily bonus calendar of the start-up is collected; a scripted town run's script meets it.
    std::unique_ptr<DailyBonusAutoplay> dailyBonus;
    if (options.autoplay && options.screens.empty() && !(options.townOnly && !options.script.empty()))
        dailyBonus = std::make_unique<DailyBonusAutoplay>();
    // Tutorial hints in the town: its arrow is tapped as a player would.
    std::unique_ptr<SaveChoiceAutoplay> saveChoice;
    if (options.autoplay && options.screens.empty())
        saveChoice = std::make_unique<SaveChoiceAutoplay>(options.keepDeviceSave);
    std::unique_ptr<TutorialAutoplay> tutorialHints;
    if (options.autoplay && options.screens.empty()) tutorialHints = std::make_unique<TutorialAutoplay>();
    // The airships over the town, tapped while the town is only watched; a script's touches are left alone.
    std::unique_ptr<AirshipAutoplay> airships;
    if (options.autoplay && options.townOnly && options.screens.empty() && options.script.empty())
        airships = std::make_unique<AirshipAutoplay>();
    if (options.autoplay && options.avatarShop) {
        avatarShop = std::make_unique<AvatarShopAutoplay>();
    } else if (options.autoplay && options.fightMonster) {
        fight = std::make_unique<FightMonsterAutoplay>();
    } else if (options.autoplay && !options.useItem.empty()) {
        useItem = std::make_unique<UseItemAutoplay>(options.useItem, static_cast<int>(options.seed));
    } else if (options.autoplay && !options.townOnly &&
               "Locations." + options.playLocation == PlayerRoomController::PlayerHouseLocationPath) {
        room = std::make_unique<PlayerRoomAutoplay>();  // the house is entered, not played
    } else if (options.autoplay && !options.townOnly) {
        autoplay =
            std::make_unique<LocationAutoplay>("Locations." + options.playLocation, static_cast<int>(options.seed));
        // A hidden-object location starts from its sector's menu, as the player starts it.
        mapAutoplay = std::make_unique<TownMapAutoplay>("Locations." + options.playLocation);
        autoplay->SetTownStarter([map = mapAutoplay.get()] { map->Start(); });
    }

    // The journey --until-done waits for: the one player that leaves the town and comes back.
    const AutoplayPlayer* journey = autoplay     ? static_cast<const AutoplayPlayer*>(autoplay.get())
                                    : useItem    ? static_cast<const AutoplayPlayer*>(useItem.get())
                                    : fight      ? static_cast<const AutoplayPlayer*>(fight.get())
                                    : avatarShop ? static_cast<const AutoplayPlayer*>(avatarShop.get())
                                                 : static_cast<const AutoplayPlayer*>(room.get());
    if (options.untilDone && (!journey || !options.screens.empty())) {
        std::fprintf(stderr, "quillmere: --until-done needs --autoplay with a location, an item or a monster\n");
        return 2;
    }
    int settledFrames = 0;  // town frames since the journey ended with nothing left to deal with
    bool journeyEnded = false;
    // What the journey came to, said again among the closing lines: its last outcome line, or its first error.
    struct JourneyLines {
        std::mutex lock;
        std::string outcome, error;
    };
    auto journeyLines = std::make_shared<JourneyLines>();
    int journeyListener = -1;
    if (options.untilDone)
        journeyListener = engine::Debug::AddListener(
            [journeyLines](const std::string& line, const std::string&, engine::LogType type) {
                if (!line.starts_with("Autoplay: ")) return;
                std::lock_guard hold(journeyLines->lock);
                if (type == engine::LogType::Error && journeyLines->error.empty()) journeyLines->error = line;
                for (const char* outcome : {"Autoplay: won ", "Autoplay: placed ", "Autoplay: scratch card ",
                                            "Autoplay: closing the rewards of "})
                    if (line.starts_with(outcome)) journeyLines->outcome = line;
            });

    engine::WavFileWriter mixOut;
    if (!options.audioOut.empty()) {
        std::string error;
        if (!mixOut.Open(options.audioOut, engine::AudioMixer::kSampleRate, engine::AudioMixer::kChannels, error)) {
            std::fprintf(stderr, "quillmere: --audio-out: %s\n", error.c_str());
            return 2;
        }
        engine::AudioMixer::Instance().SetSink([&mixOut](const float* samples, int n) { mixOut.Write(samples, n); });
    }

    engine::render::UseShapedText();  // labels are laid out with the fonts they are drawn with, from the first
    engine::AppOptions opts;
    opts.dataDir = dataDir;
    opts.resourcesDir = options.resources;
    if (fast) {
        // A fast run is the same game, faster: its clock starts at the real time and moves by each frame's step,
        // so the play's timer, energy, offers and daily resets live through what the frames simulate.
        const engine::SystemClock now;
        opts.clock = std::make_unique<engine::ManualClock>(now.UtcNowMs(), now.LocalOffsetMs());
    } else {
        opts.clock = std::make_unique<engine::SystemClock>();
    }
    engine::Application app(std::move(opts));
#ifdef QM_DEVELOPER
    if (options.simulateQuests) return questsim::Run({});
#endif
    // The game is landscape only (its settings block the orientation and every template is laid out
    // landscape): a portrait screen shows it turned a quarter, as the phone is held for it.
    if (options.height > options.width) {
        const std::string why = "quillmere: the game is landscape only: the " + std::to_string(options.width) + "x" +
                                std::to_string(options.height) + " portrait screen shows it turned a quarter, at " +
                                std::to_string(options.height) + "x" + std::to_string(options.width);
        std::printf("%s\n", why.c_str());
        engine::Debug::Log(why);
        std::swap(options.width, options.height);
        std::swap(options.safeX, options.safeY);
        std::swap(options.safeWidth, options.safeHeight);
    }
    app.device().screenWidth = options.width;
    app.device().screenHeight = options.height;
    if (options.safeWidth > 0)
        app.device().safeArea = {static_cast<float>(options.safeX), static_cast<float>(options.safeY),
                                 static_cast<float>(options.safeWidth), static_cast<float>(options.safeHeight)};
    if (!options.deviceId.empty()) app.device().deviceUniqueIdentifier = options.deviceId;
    if (options.offline) app.device().internetReachable = false;
    // The backend: the one the settings name, else a game server of our own on a free loopback port.
    std::unique_ptr<engine::services::GameServer> localServer;
    {
        const BackendSettings backend = BackendSettings::Load();
        FriendsController::InvitesURL = backend.invitesUrl;
        if (!options.backendUrl.empty()) {
            PlayfabController::UseBackend(options.backendUrl, backend.titleId);
        } else if (!backend.url.empty()) {
            PlayfabController::UseBackend(backend.url, backend.titleId);
        } else {
            const std::string dir = !options.backendDir.empty() ? options.backendDir : dataFolder + "/LocalServices";
            localServer = std::make_unique<engine::services::GameServer>(dir + "/state.json", backend.titleId);
#ifdef QM_DEVELOPER
            // The promo-code editor writes codes into the host's own server.
            localServer->SetDeveloperTokens(true);
            if (!options.webDir.empty()) localServer->SetWebFolder(options.webDir);
#endif
            // The demo's invented players stand on the boards beside the player.
            localServer->Seed(PlayfabController::DemoPlayersSeed());
            // The demo's friends, who welcome every new player, come with the server's first start.
            if (std::string why;
                !localServer->MergeWorldFile(engine::Paths::ResourcesPath() + "/LocalServices/world.json", why))
                engine::Debug::LogError("The local game server's world " + why);
            if (!options.backendSeed.empty()) {
                std::string why;
                if (!localServer->SeedFile(options.backendSeed, why))
                    return refuse("--backend-seed", options.backendSeed, why);
            }
            // The game service signs its sign-ins with a key of this run, which only our server is told.
            {
                std::random_device random;
                std::string key;
                for (int i = 0; i < 4; ++i) key += std::to_string(random());
                engine::services::GameService::SetSigningKey(key);
                localServer->SetGameServiceKey(key);
            }
            if (!localServer->Start()) {
                std::fprintf(stderr, "quillmere: the local game server: %s\n", localServer->Error().c_str());
                return 1;
            }
            PlayfabController::UseBackend(localServer->BaseUrl(), backend.titleId);
        }
    }
    bool loginSaid = false;
    // The first error of the autoplay's players: its goal was not reached, and the run fails with the reason.
    std::string autoplayFailure;
    std::mutex autoplayFailureMutex;
    const int autoplayErrors =
        engine::Debug::AddListener([&](const std::string& message, const std::string&, engine::LogType type) {
            if (type != engine::LogType::Error || message.rfind("Autoplay: ", 0) != 0) return;
            const std::lock_guard<std::mutex> lock(autoplayFailureMutex);
            if (autoplayFailure.empty()) autoplayFailure = message;
        });
    bool doneSaid = false;
    [[maybe_unused]] bool webItemsOpened = false;
    engine::render::DesktopWindow window;
    if (options.window) {
        std::string error;
        if (!window.Open("Quillmere", options.width, options.height, &error)) {
            std::fprintf(stderr, "quillmere: %s\n", error.c_str());
            return 1;
        }
    }
    if (!app.LoadSceneNow("MainScene")) {
        std::fprintf(stderr, "quillmere: the first scene could not be loaded: %s\n", app.Failure().c_str());
        return 1;
    }
    engine::render::FrameRenderer painter;
    long long shotFrame = options.atFrame > 0 ? std::min(options.atFrame, frames) : frames;
    bool shotTaken = options.screenshot.empty();
    // A picture of a moment of the game rather than of a frame: counted from the line that tells of it.
    std::atomic<bool> shotLineSeen = options.shotAfter.empty();
    const int shotListener =
        options.shotAfter.empty()
            ? -1
            : engine::Debug::AddListener([&](const std::string& line, const std::string&, engine::LogType) {
                  if (line.find(options.shotAfter) != std::string::npos) shotLineSeen = true;
              });
    struct ShotListenerEnd {
        int id;
        ~ShotListenerEnd() {
            if (id >= 0) engine::Debug::RemoveListener(id);
        }
    } shotListenerEnd{shotListener};
    bool shotCounting = options.shotAfter.empty();
    std::string shotError;
    auto next = std::chrono::steady_clock::now();
    long long scriptStart = script.CountsFrom() == TouchScript::From::Start ? 0 : -1;  // the frame its times count from
    for (long long i = 0; i < frames && !app.QuitRequested(); ++i) {
        if (scriptStart < 0 && script.CountsFrom() == TouchScript::From::StartScene &&
            autoplay::InLevel(options.startScene)) {
            scriptStart = i;
            engine::Debug::Log("Script: its times count from frame " + std::to_string(i));
        }
        if (scriptStart < 0 && HOAutoplay::InTown() &&
            (script.CountsFrom() == TouchScript::From::Town || (autoplay && autoplay->Done() && !chestShown))) {
            scriptStart = i;
            engine::Debug::Log("Script: its times count from frame " + std::to_string(i));
        }
        if (scriptStart >= 0) script.Feed(static_cast<double>(i - scriptStart) * HostOptions::kFrameSeconds);
        if (window.isOpen()) {
            engine::render::DesktopWindow::Input input;
            window.Poll(input);
            if (input.quit) app.Quit();
            if (input.resized && input.width > 0 && input.height > 0) {
                app.device().screenWidth = input.width;
                app.device().screenHeight = input.height;
                for (auto* root : engine::ui::UIRoot::list()) root->UpdateScale(true);
            }
            Feed(input, painter, app.device().screenHeight);
        }
        // The paying side answers the orders the game placed: the SDK first, the bridge's result a frame
        // later; the game hears each on a later frame.
        if (options.payments != "none") {
            using engine::services::PaymentChannel;
            using engine::services::PublisherBridge;
            std::vector<std::string> answered;
            for (const auto& order : PaymentChannel::WaitingOrders()) {
                answered.push_back(order.cpOrderID);
                if (options.payments == "complete")
                    PaymentChannel::Succeed(order.cpOrderID);
                else if (options.payments == "fail")
                    PaymentChannel::Fail(order.cpOrderID);
                else
                    PaymentChannel::Cancel(order.cpOrderID);
            }
            for (const auto& order : PublisherBridge::PlacedOrders())
                if (std::find(answered.begin(), answered.end(), order.cpOrderID) == answered.end())
                    PublisherBridge::PayResult(order.cpOrderID, options.payments == "complete" ? 0 : 1);
        }
        app.Step(dt);
        if (!loginSaid && PlayfabController::IsExists() && PlayfabController::Instance()->Logged()) {
            loginSaid = true;
            std::printf("quillmere: backend: logged in as player %s\n",
                        PlayfabController::Instance()->PlayFabID().c_str());
        }
        // The save choice comes first: every other window waits under it.
        const bool choosing = saveChoice && saveChoice->Tick();
        const bool offerShown = !choosing && offerWindow && offerWindow->Tick();
        const bool bonusShown = !choosing && !offerShown && dailyBonus && dailyBonus->Tick();
        chestShown = !choosing && !offerShown && !bonusShown && chestWindow && chestWindow->Tick();
        // The town's players wait while these are dealt with.
        const bool endWindow = choosing || offerShown || bonusShown || chestShown || (questEnd && questEnd->Tick());
        const bool hint = !endWindow && tutorialHints && HOAutoplay::InTown() && tutorialHints->Tick();
        if (airships && !endWindow && !hint) airships->Tick();
        if (autoplay && !choosing) autoplay->Tick();
        if (useItem && !choosing) useItem->Tick();
        if (fight && !choosing) fight->Tick();
        if (avatarShop && !choosing) avatarShop->Tick();
        if (room && !endWindow && !hint) room->Tick();
        if (mapAutoplay && !endWindow && !hint) mapAutoplay->Tick();
        if (tour) tour->Tick();
#ifdef QM_DEVELOPER
        if (!webItemsOpened && options.webItems && HOAutoplay::InTown() && !endWindow && !hint &&
            (!autoplay || autoplay->Done())) {
            webItemsOpened = true;
            if (!CheatHooks::openWebItems()) engine::Debug::LogError("quillmere: the web-items page did not open");
        }
#endif
        // The frame the autoplay's player is through (tests sweep the frames of a play up to it).
        if (!doneSaid && ((autoplay && autoplay->Done() && !chestShown) || (useItem && useItem->Done()) ||
                          (fight && fight->Done()) || (room && room->Done()))) {
            doneSaid = true;
            engine::Debug::Log("Autoplay: done at frame " + std::to_string(i + 1));
        }
        // The journey ends where its player leaves it (back in the town, or in the room it furnished) once the
        // windows its rewards bring have been dealt with; then the quit sequence.
        if (options.untilDone && journey->Done() && !endWindow && !hint) {
            if (++settledFrames == kJourneySettleFrames) {
                journeyEnded = true;
                engine::Debug::Log("quillmere: the autoplay's journey has ended; quitting");
                app.Quit();
            }
        } else {
            settledFrames = 0;
        }
        // The screenshot's frame, or the last one when the game quits before it.
        const bool galleryDone = tour && tour->Done() && !engine::ScreenCapture::pending();
        if (galleryDone) app.Quit();
        const bool last = i + 1 == frames || app.QuitRequested();
        if (!shotCounting && shotLineSeen) {
            shotCounting = true;
            shotFrame = std::min(i + 1 + std::max(options.atFrame, 1LL), frames);
        }
        if (!shotTaken && ((shotCounting && i + 1 == shotFrame) || last)) {
            engine::ScreenCapture::CaptureScreenshot(options.screenshot,
                                                     [&shotError](const std::string& why) { shotError = why; });
            shotTaken = true;
        }
        if (painter.RenderIfWanted(window.isOpen())) window.Present(painter.screen());
        if (!fast) {
            next += std::chrono::microseconds(static_cast<long long>(dt * 1e6));
            std::this_thread::sleep_until(next);
        } else {
            // Asset reads on worker threads end within the frame that started them, all of them: a loaded
            // machine must not pass the play by. A window whose read came a frame late opened later, which
            // moved the town's walkers behind it between runs on a busy machine.
            engine::BackgroundWork::WaitForAll(std::chrono::seconds(10));
            // Unpaced frames would outrun a transfer on a busy machine, so that the same run ends in a
            // different place each time: give running transfers a moment per frame.
            if (engine::net::HttpRequest::InFlight() > 0)
                engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
        }
    }
    // Windows caught opening or closing at the end: after a long enough run one is stuck there.
    {
        std::string moving;
        for (auto* w : autoplay::AllWindows())
            if (w->State() == ViewController::WindowState::Showing || w->State() == ViewController::WindowState::Hiding)
                moving += std::string(moving.empty() ? "" : ", ") + w->gameObject()->name() +
                          (w->State() == ViewController::WindowState::Showing ? " (showing)" : " (hiding)");
        if (!moving.empty()) engine::Debug::Log("Windows opening or closing at the end: " + moving);
    }
    const bool quitByGame = InstancesManager::Exited;
    const int savesBefore = PlayersManager::LastOutcome().saves;
    // The engine's quitting notification runs the quit sequence (once).
    app.RaiseQuitting();
    // The file thread may still be checking a backup copy; it reads through the type registry, which the
    // program's static teardown frees.
    CurrentGameState::WaitForAsyncSaves();
    if (localServer) localServer->Stop();
    engine::AudioMixer::Instance().SetSink(nullptr);
    const bool mixWritten = mixOut.Close();
    engine::Debug::RemoveListener(autoplayErrors);
    // A failed run's closing lines end with the line that says why; a screenshot that could not be written
    // is said after them.
    std::string journeyFailure;
    if (options.untilDone) {
        engine::Debug::RemoveListener(journeyListener);
        std::lock_guard hold(journeyLines->lock);
        if (!journeyLines->outcome.empty()) std::printf("quillmere: %s\n", journeyLines->outcome.c_str());
        if (!journeyLines->error.empty())
            journeyFailure = "the autoplay's journey failed: " + journeyLines->error;
        else if (!journeyEnded)
            journeyFailure = "the autoplay's journey had not ended after " + std::to_string(frames) + " frames";
        else
            std::printf("quillmere: the journey has ended\n");
    }
    if (!PrintClosingLines(app, savesBefore, quitByGame)) return 1;
    if (!journeyFailure.empty()) {
        std::fprintf(stderr, "quillmere: failed: %s\n", journeyFailure.c_str());
        return 1;
    }
    if (!shotError.empty()) {
        std::fprintf(stderr, "quillmere: --screenshot %s: not written: %s\n", options.screenshot.c_str(),
                     shotError.c_str());
        return 1;
    }
    if (!mixWritten) {
        std::fprintf(stderr, "quillmere: --audio-out %s: not written: %s\n", options.audioOut.c_str(),
                     mixOut.Error().c_str());
        return 1;
    }
    if (!autoplayFailure.empty()) {
        std::fprintf(stderr, "quillmere: failed: %s\n", autoplayFailure.c_str());
        return 1;
    }
    return InstancesManager::Exited ? 0 : 1;
}
