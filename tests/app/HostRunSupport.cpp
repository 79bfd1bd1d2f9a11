#include "HostRunSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/startup/BaseLogicController.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropData.h"
#include "support/TestSupport.h"

namespace hosttest {

namespace fs = std::filesystem;

std::string HostPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "quillmere").string(); }

pid_t SpawnHost(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outPath,
                const std::string& errPath, int errFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string exe = HostPath();
    std::vector<std::string> argStore{exe};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QM_DATA_DIR=", 0) != 0) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

HostRun RunHost(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    qmtest::TempDir io;
    const std::string outPath = io / "out", errPath = io / "err";
    HostRun run;
    const pid_t pid = SpawnHost(args, env, outPath, errPath);
    if (pid < 0) {
        run.err = "cannot start " + HostPath();
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a real child process, not game time
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = engine::files::ReadAll(outPath).value_or("");
    run.err = engine::files::ReadAll(errPath).value_or("");
    return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool WithSave(const std::string& path, const std::function<bool(QuillmereCGS&)>& read) {
    bool ok = false;
    {
        auto state = std::make_shared<QuillmereCGS>();
        if (state->LoadFromFile(path, false)) {
            BaseGameController::Create();
            ok = read(*state);
        }
    }
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
    return ok;
}

SaveFacts ReadSave(const std::string& path, int addCoinsDrop) {
    SaveFacts facts;
    WithSave(path, [&](QuillmereCGS& state) {
        auto drops = state.GenericDataStorage()->GetSafeData<Drops>(Drops::DataTypeName,
                                                                    [] { return std::make_shared<Drops>(); });
        if (addCoinsDrop > 0) {
            drops->DropItems.push_back(
                std::make_shared<DropData>("Items.Resources.Coins", addCoinsDrop, engine::Vector3{10, 20, 0}));
            if (!state.SaveToFile(path)) return false;
        }
        facts.pending = drops->DropItems.size();
        for (const auto& d : drops->DropItems) {
            if (d && d->Name == PlayerController::CoinsResource) facts.pendingCoins += d->Count;
            if (d && d->Name == PlayerController::XPResource) facts.pendingExperience += d->Count;
        }
        if (auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) {
            facts.coins = info->Coins();
            facts.experience = info->Experience();
        }
        const std::string location = "Locations.Greenhouse";
        if (auto model = state.GetModel<LocationModel>(location))
            if (auto data = model->HOData()) facts.points = data->Points;
        const auto stats = state.GenericDataStorage()->GetData<HOStatisticsData>(HOStatisticsData::DataTypeName);
        facts.completions = 0;
        if (stats)
            if (const auto it = stats->CompletedHO.find(location); it != stats->CompletedHO.end() && it->second)
                facts.completions = it->second->Total;
        return true;
    });
    return facts;
}

}  // namespace hosttest
