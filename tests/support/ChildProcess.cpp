/*
 * Starts the running test binary again on one filter and can kill it after a random delay.
 * KillTestChildAtRandom draws the delay, starts the child through SpawnTestChild, waits for
 * `ready` if given, then sleeps, kills and reaps. A caller that uses SpawnTestChild directly has
 * to reap the child itself.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace qmtest {

// The names include the "=", so a longer variable name that merely begins alike does not match.
bool IsShardingVariable(std::string_view entry) {
    for (std::string_view name : {"GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "GTEST_SHARD_STATUS_FILE="})
        if (entry.substr(0, name.size()) == name) return true;
    return false;
}

pid_t SpawnTestChild(const std::string& gtestFilter, const std::string& envName, const std::string& envValue) {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{exe, "--gtest_filter=" + gtestFilter};
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change until posix_spawn has
    // returned; `envp` depends on `envStore` likewise.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (!IsShardingVariable(*e)) envStore.emplace_back(*e);
    envStore.push_back(envName + "=" + envValue);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int KillTestChildAtRandom(const std::string& gtestFilter, const std::string& envName, const std::string& envValue,
                          std::mt19937& rng, bool* alive, const std::function<bool()>& ready) {
    // Drawn before the start, so a failed start uses up the same random numbers as a good one.
    const int ms = std::uniform_int_distribution<int>(400, 1500)(rng);
    const pid_t pid = SpawnTestChild(gtestFilter, envName, envValue);
    if (pid <= 0) return -1;
    // A real child process: its kill point is real time, not game time.
    if (ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        // After two minutes without `ready` the loop ends and the kill follows anyway.
        while (!ready() && std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {  // ended (and reaped) before its work began
                if (alive) *alive = false;
                return ms;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that exited by itself before the kill keeps its exit status, so this gives false.
    if (alive) *alive = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return ms;
}

}  // namespace qmtest
