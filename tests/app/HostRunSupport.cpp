/*
 * Runs the game's host executable as a child process for tests, and prepares or inspects the saves
 * it leaves behind. SpawnHost starts the child; RunHost waits for its exit and collects both
 * streams, while WatchHost reads stderr live through a pipe so that it can kill the child at a
 * chosen moment. Saves are opened through WithSave, which loads one into this process and then
 * disposes the shared game singletons, so its sessions must follow one another and not nest. The
 * fixture makers join the two: a child creates a save, an edit inside WithSave changes it, and the
 * result is copied over both backups before the next child starts.
 */
#include "HostRunSupport.h"
#include "ho/LocationData.h"
#include "player/InventoryModel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <thread>

#include "core/startup/BaseLogicController.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/TimerModel.h"
#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropData.h"
#include "quests/StorylineData.h"
#include "support/TestSupport.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCModel.h"

namespace hosttest {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Resolved from the running test binary's own link in /proc, so it does not depend on the working
// directory; the host has to lie in the same directory as the test binary. Throws when the link
// cannot be read.
std::string HostPath() { return (fs::read_symlink("/proc/self/exe").parent_path() / "quillmere").string(); }

// Returns the child's pid, or -1 when it could not be started. The caller has to wait for the pid,
// or the ended child stays a zombie. With errFd at 0 or above, stderr goes to that descriptor and
// errPath is not used.
pid_t SpawnHost(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outPath,
                const std::string& errPath, int errFd, Tutorial tutorial) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The duplicate on descriptor 2 does not carry the close-on-exec flag, so a pipe end opened
    // with O_CLOEXEC still reaches the child as its stderr.
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string exe = HostPath();
    std::vector<std::string> argStore{exe};
    if (tutorial == Tutorial::Skip) argStore.emplace_back("--skip-tutorial");
    argStore.insert(argStore.end(), args.begin(), args.end());
    // These pointers lead into the strings of argStore, so that vector must be complete before the
    // first one is taken: a later insertion could move the strings and leave argv dangling. The
    // same holds for envp and envStore below. Both arrays must end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    // An inherited QM_DATA_DIR is dropped, so the shell that runs the tests cannot choose the
    // child's data directory. The caller's own entries are appended after this filter and may
    // still set it.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QM_DATA_DIR=", 0) != 0) envStore.emplace_back(*e);
    envStore.insert(envStore.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, and the pid is unspecified
    // after a failure; hence the test on rc and the -1 put in its place.
    const int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Blocks until the child has ended. Its output goes to files rather than pipes, because the loop
// here only polls for the exit: a talkative child would otherwise block on a full pipe that nobody
// drains. When the start fails, only err is filled.
HostRun RunHost(const std::vector<std::string>& args, const std::vector<std::string>& env, Tutorial tutorial) {
    qmtest::TempDir io;
    const std::string outPath = io / "out", errPath = io / "err";
    HostRun run;
    const pid_t pid = SpawnHost(args, env, outPath, errPath, -1, tutorial);
    if (pid < 0) {
        run.err = "cannot start " + HostPath();
        return run;
    }
    // A bound for a host that hangs, wide enough for the longest play (the bingo's, through the town map) in a
    // sanitizer build on a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs, so the loop can look at the
    // deadline between polls. After a kill the second, blocking waitpid collects the child.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a real child process, not game time
    }
    // A child ended by a signal, the kill at the deadline included, has no exit code; exitCode
    // then keeps the default of HostRun.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = engine::files::ReadAll(outPath).value_or("");
    run.err = engine::files::ReadAll(errPath).value_or("");
    return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives back what `read` returned, or false when the load fails or a std::exception is thrown.
// Nothing is written here: a callback that edits must call SaveToFile itself. The state is meant
// for use inside the callback only.
bool WithSave(const std::string& path, const std::function<bool(QuillmereCGS&)>& read) {
    bool ok = false;
    {
        // Held in an inner block, so that this function's own reference is gone before the
        // singletons below are disposed.
        auto state = std::make_shared<QuillmereCGS>();
        try {
            if (state->LoadFromFile(path, false)) {
                BaseGameController::Create();
                ok = read(*state);
            }
        } catch (const std::exception&) {
            ok = false;  // a copy that is no game
        }
    }
    // Reached after a failed load and a caught exception too, so that the next session in this
    // process does not start with leftovers of this one.
    LogicControllersList::DisposeAll();
    CurrentGameState::Dispose();
    BaseGameController::Dispose();
    SimpleModelLinkCache::Dispose();
    return ok;
}

// -1 means that the save or its inventory could not be read, 0 that the inventory has no entry for
// the item. The two stay apart because `held` is assigned only once the inventory has been found.
int HeldInSave(const std::string& path, const std::string& item) {
    int held = -1;
    WithSave(path, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto entry = inventory->GetInventoryItem(item);
        held = entry ? entry->Count : 0;
        return true;
    });
    return held;
}

// A plain reader only while addCoinsDrop is 0 or less. Above that it first appends a coins drop
// and writes the save back to `path`, then collects the facts with the new drop included: two
// drops in the save and addCoinsDrop 50 give a `pending` of 3.
SaveFacts ReadSave(const std::string& path, int addCoinsDrop, const std::string& location) {
    SaveFacts facts;
    WithSave(path, [&](QuillmereCGS& state) {
        auto drops = state.GenericDataStorage()->GetSafeData<Drops>(Drops::DataTypeName,
                                                                    [] { return std::make_shared<Drops>(); });
        if (addCoinsDrop > 0) {
            drops->DropItems.push_back(
                std::make_shared<DropData>("Items.Resources.Coins", addCoinsDrop, engine::Vector3{10, 20, 0}));
            // A failed write leaves before the first fact is filled, so the caller sees the
            // defaults of SaveFacts.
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
            facts.level = info->Level();
            facts.levelsPassed = info->LevelsArePassed();
        }
        if (auto model = state.GetModel<LocationModel>(location))
            if (auto data = model->HOData()) facts.points = data->Points;
        const auto stats = state.GenericDataStorage()->GetData<HOStatisticsData>(HOStatisticsData::DataTypeName);
        // Set only once the save has loaded: no record for the location then reads as 0, while an
        // unreadable save keeps the default of the field.
        facts.completions = 0;
        if (stats)
            if (const auto it = stats->CompletedHO.find(location); it != stats->CompletedHO.end() && it->second)
                facts.completions = it->second->Total;
        return true;
    });
    return facts;
}

// Plays once to get a real save, then edits it so that the player stands `experienceShort` points
// below `nextLevel`. On failure it returns false with the cause in `why`.
bool MakeProgressFixture(const std::string& dir, int experienceShort, std::string& why, int nextLevel) {
    const HostRun play = RunHost({"--data-dir", dir, "--fast", "--seconds", "40", "--autoplay"});
    if (play.exitCode != 0) {
        why = "the first play failed: " + play.out + play.err;
        return false;
    }
    const std::string save = dir + "/Saves/game.sav";
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto stats = state.GenericDataStorage()->GetData<HOStatisticsData>(HOStatisticsData::DataTypeName);
        if (!info || !stats) return false;
        stats->GetHOCompletionCount("Locations.Greenhouse")->Total = 14;
        info->SetCoins(1980);
        // Just short of the next level: the next wins raise it.
        int experience = 0;
        while (info->SetExperience(experience), info->Level() < nextLevel && experience < 1000000) ++experience;
        // The loop above stops at the lowest experience that gives `nextLevel`. If level 6 began
        // at 500 points, a shortfall of 2 would store 498, which is still level 5.
        info->SetExperience(experience - experienceShort);
        std::vector<int> passed;
        // The levels passed have to agree with the level just set: for a `nextLevel` of 6 the list
        // is 1 to 5.
        for (int l = 1; l < nextLevel; ++l) passed.push_back(l);
        info->SetLevelsArePassed(passed);
        // Refuses a shortfall that misses the level directly below: 0 would leave the player on
        // `nextLevel`, and one larger than that level's span would drop further down. In both
        // cases the save is not written.
        return info->Level() == nextLevel - 1 && state.SaveToFile(save);
    });
    if (!edited) {
        why = "the save of the first play could not be edited";
        return false;
    }
    // The copies below are taken from the file on disk, so background writes must have finished
    // first. Both backups get the edited content, so that they do not hold the state from before
    // the edit.
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
}

namespace {
// A town start in `dir`, then `edit` on its save, written back to "game.sav" and both backups. False when the
// run or the edit failed (`why` says).
bool EditedTownStart(const std::string& dir, std::string& why, const std::function<bool(QuillmereCGS&)>& edit) {
    const HostRun town = RunHost({"--data-dir", dir, "--fast", "--seconds", "20", "--autoplay", "--town-only"});
    if (town.exitCode != 0) {
        why = "the town start failed: " + town.out + town.err;
        return false;
    }
    const std::string save = dir + "/Saves/game.sav";
    // The save is written only when `edit` returns true. An edit may therefore give up halfway:
    // what it changed in memory does not reach the file.
    const bool edited = WithSave(save, [&](QuillmereCGS& state) { return edit(state) && state.SaveToFile(save); });
    if (!edited) {
        why = "the save of the town start could not be edited";
        return false;
    }
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        fs::copy_file(save, save + copy, fs::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
}
}  // namespace

// Puts one enemy into the town's saved NPC states, and gives the player a slingshot and full
// energy to meet it with.
bool MakeMonsterFixture(const std::string& dir, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        auto slingshot = state.GetModel<ItemModel>("Items.Weapons.Slingshot");
        auto npcs = state.GenericDataStorage()->GetSafeData<NPCData>(NPCData::DataTypeName,
                                                                     [] { return std::make_shared<NPCData>(); });
        // Everything needed is looked up before the first change, so a missing model fails the
        // fixture as a whole; the other edits below follow the same order.
        if (!info || !inventory || !slingshot || !npcs) return false;
        auto monster = std::make_shared<NPCData::NPCState>();
        monster->NPCPath = "NPC.Enemies.Grumbler";
        monster->NPCName = "Grumbler";
        npcs->AddState(monster);
        inventory->AddInventoryItem(slingshot, 1, false);
        info->SetEnergy(info->GetCurrentMaxEnergy());
        return true;
    });
}

// A pending summon has two halves that must carry the same name: the timer in the saved timer
// list, and the link to it on the NPC. `remainingMs` is the time given to the timer.
bool MakeSummonFixture(const std::string& dir, int remainingMs, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        const auto grumbler = state.GetModel<NPCModel>("NPC.Enemies.Grumbler");
        const auto timers = state.GenericDataStorage()->GetSafeData<std::vector<std::shared_ptr<Timer>>>(
            TimerModel::ModelName, [] { return std::make_shared<std::vector<std::shared_ptr<Timer>>>(); });
        if (!grumbler || !timers) return false;
        // A started timer with no time mark: it counts from the registry's first frame of the next run.
        auto summon = std::make_shared<Timer>(grumbler->SummonTimerName(), static_cast<std::int64_t>(remainingMs));
        summon->SetStarted(true);
        timers->push_back(summon);
        // The name is taken from the timer itself, so the link cannot differ from the entry pushed
        // above.
        grumbler->AddLinkedTimer(std::make_shared<TimerLinkData>(summon->Name()));
        return true;
    });
}

// Adds two of the bronze item and one rope on top of whatever the town start already holds.
bool MakeMiracleFixture(const std::string& dir, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        auto bronze = state.GetModel<ItemModel>(kBellBronze);
        auto rope = state.GetModel<ItemModel>(kBellRope);
        if (!info || !inventory || !bronze || !rope) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        inventory->AddInventoryItem(bronze, 2, false);
        inventory->AddInventoryItem(rope, 1, false);
        return true;
    });
}

bool MakeRoomFixture(const std::string& dir, int coupons, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        info->SetCoupons(coupons);
        return true;
    });
}

// Adds up the amounts of the matching log lines and, if `payments` is not null, stores how many
// there were. Lines with 30 and 45 coins give 75 and 2 payments; a log without such a line gives 0
// and 0.
int AirshipCoinsPaid(const std::string& log, int* payments) {
    static const std::regex line("Autoplay: airship paid ([0-9]+) coins");
    int coins = 0, count = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        coins += std::stoi((*it)[1].str());
        ++count;
    }
    if (payments) *payments = count;
    return coins;
}

// `before` is the log as read earlier, and only its length counts, which relies on the file being
// appended to. With 100 bytes before and 140 now, the last 40 come back.
std::string LogSince(const std::string& dataDir, const std::string& before) {
    const std::string whole = engine::files::ReadAll(dataDir + "/output.log").value_or("");
    // substr throws for a start beyond the end, so the start is capped: a log that is missing or
    // shorter than `before` gives an empty string.
    return whole.substr(std::min(before.size(), whole.size()));
}

bool MakeMiracleRewardFixture(const std::string& dir, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto bell = state.GetModel<MiracleOfTheWorldModel>("Miracles.StoneBell");
        if (!info || !bell) return false;
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        bell->RemoveLinkedTimer(bell->ProductionTimerName());
        const auto record = bell->AttachData();
        // The avatar and the timer link have been changed by now, but returning false keeps both
        // out of the file.
        if (!record) return false;
        record->CurrentLevel = 0;
        record->RewardReady = true;
        return true;
    });
}

namespace {
// Shared by MakeKeyLockFixture and ReadKeyLock, so that the item put into the save is the one
// counted afterwards.
constexpr const char* kBrassKey = "Items.Keys.BrassKey";
}  // namespace

bool MakeKeyLockFixture(const std::string& dir, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        const auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        const auto record = location ? location->LocationData() : nullptr;
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto key = state.GetModel<ItemModel>(kBrassKey);
        if (!record || !inventory || !info || !key) return false;
        // Two entries of one key each, not one entry of two: ReadKeyLock counts entries, so each
        // of them shows up in `needs`.
        for (int i = 0; i < 2; ++i) record->ItemsNeeded.push_back(std::make_shared<InventoryModel::Item>(kBrassKey, 1));
        const auto held = inventory->GetInventoryItem(kBrassKey);
        // Tops the inventory up to two keys, one for each entry added above: 2 are added when none
        // is held, 1 when one is held.
        inventory->AddInventoryItem(key, 2 - (held ? held->Count : 0), false);
        info->SetEnergy(info->GetCurrentMaxEnergy());
        return true;
    });
}

// Leaves `tool` as the only item under the "Items.HOTools." prefix, so that the count in the save
// does not depend on what the town start handed out.
bool MakeToolFixture(const std::string& dir, const std::string& tool, int count, std::string& why) {
    return EditedTownStart(dir, why, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto item = state.GetModel<ItemModel>(tool);
        if (!inventory || !info || !item) return false;
        for (const auto& held : inventory->Items())
            if (held->ItemName.rfind("Items.HOTools.", 0) == 0)
                inventory->RemoveInventoryItem(held->ItemName, 0, ResourceAnalytics::ItemSpentType::Other);
        // Has to follow the removal: a tool under the same prefix would otherwise be taken out
        // again with the rest.
        inventory->AddInventoryItem(item, count, false);
        info->SetAvatar(PlayerInfoModel::AvatarType::Female);
        info->SetEnergy(info->GetCurrentMaxEnergy());
        return true;
    });
}

// `needs` is the number of entries in the location's list, not the sum of their counts. Both
// fields keep their defaults when the save, the location's record or the inventory is missing; a
// readable inventory without the key gives 0 keys.
KeyLockFacts ReadKeyLock(const std::string& save) {
    KeyLockFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto location = state.GetModel<LocationModel>("Locations.Greenhouse");
        const auto record = location ? location->LocationData() : nullptr;
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!record || !inventory) return false;
        facts.needs = static_cast<int>(record->ItemsNeeded.size());
        const auto held = inventory->GetInventoryItem(kBrassKey);
        facts.keys = held ? held->Count : 0;
        return true;
    });
    return facts;
}

// Reads each regular file in the Saves directory, the backups among them, as a save of its own. A
// directory that cannot be opened gives an empty list.
std::vector<std::pair<std::string, int>> CopiesAndCompletions(const std::string& dir) {
    std::vector<std::pair<std::string, int>> copies;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir + "/Saves", ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string path = e.path().string();
        copies.emplace_back(path, ReadSave(path).completions);
    }
    // Directory order is unspecified; sorting by path lets a caller compare two results entry by
    // entry.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Follows the child's stderr, counts the lines containing `milestone`, and takes the number right
// after the `won` text as the score. From the `lastMark`-th milestone on, the child is killed once
// `killAfter` milliseconds have passed since the newest one; a negative `killAfter` lets it run to
// its end or to `limit`. If the pipe or the child cannot be made, an untouched WatchedRun comes
// back.
WatchedRun WatchHost(const std::vector<std::string>& args, const std::string& milestone, const std::string& won,
                     int lastMark, double killAfter, std::chrono::milliseconds limit) {
    WatchedRun run;
    int fds[2];
    // Close-on-exec leaves the child with the pipe as its stderr only. Together with closing the
    // write end here after the start, this lets read report the end of the stream once the child
    // is gone.
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    qmtest::TempDir io;
    const pid_t pid = SpawnHost(args, {}, io / "out", io / "err", fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return run;
    }
    std::string text;
    // Start of the first line not yet handled. A read may end in mid-line: after "abc\nde" the
    // line "abc" is handled, `scanned` becomes 4, and "de" waits for its newline.
    std::size_t scanned = 0;
    Clock::time_point last{};
    const auto started = Clock::now();
    const auto deadline = started + limit;
    bool open = true, sent = false;
    while (open && Clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // The 2 ms limit keeps the loop turning while the child is silent, so the kill below is
        // not held up until the next output.
        if (::poll(&p, 1, 2) > 0) {
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0)
                open = false;
            else
                text.append(buf, static_cast<std::size_t>(n));
        }
        for (auto nl = text.find('\n', scanned); nl != std::string::npos; nl = text.find('\n', scanned)) {
            const std::string line = text.substr(scanned, nl - scanned);
            scanned = nl + 1;
            if (Has(line, milestone)) {
                ++run.marks;
                // The moment the line was read here, which is slightly later than the moment the
                // child wrote it.
                last = Clock::now();
            }
            // Only the first such line counts. The milestone test comes before it, so a line that
            // matches both measures wonAfterLast from itself.
            if (const auto at = line.find(won); at != std::string::npos && run.score < 0) {
                run.score = std::stoi(line.substr(at + won.size()));
                if (run.marks > 0)
                    run.wonAfterLast = std::chrono::duration<double, std::milli>(Clock::now() - last).count();
            }
        }
        // -1 stands for too few milestones and is below every `killAfter` that allows a kill. With
        // `lastMark` 3 and `killAfter` 10, a third milestone at 200 ms means a kill at the first
        // check from 210 ms on, unless a fourth one arrives earlier and restarts the wait.
        const double since =
            run.marks >= lastMark ? std::chrono::duration<double, std::milli>(Clock::now() - last).count() : -1;
        if (killAfter >= 0 && since >= killAfter) {
            ::kill(pid, SIGKILL);
            sent = true;
            // Fixed at the kill, from the lines handled so far. The drain below may still find a
            // score, so `score` can be set while this stays false.
            run.wonBeforeKill = run.score >= 0;
            break;
        }
    }
    if (open && !sent) ::kill(pid, SIGKILL);  // past the deadline
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that had already ended (its pipe not yet drained) exits normally: that kill came too late.
    run.killed = sent && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // What came before the kill still counts (the won line among it).
    char buf[4096];
    // The child has been reaped, so the read ends at the end of the stream instead of waiting for
    // more output.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // Searches the whole text, since the drained bytes may complete a line that was cut off.
    // Milestones in that tail are not counted.
    if (run.score < 0)
        if (const auto at = text.find(won); at != std::string::npos)
            run.score = std::stoi(text.substr(at + won.size()));
    // Measured after the child was reaped and the pipe drained, so this and `ms` include the time
    // its ending took.
    if (run.marks > 0) run.afterLast = std::chrono::duration<double, std::milli>(Clock::now() - last).count();
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    return run;
}

// Works on a copy, so that `base` can serve further runs. Files of the same name in `dir` are
// overwritten, others there stay; a failed copy throws.
WatchedRun WatchCopy(const std::string& base, const std::string& dir, const std::vector<std::string>& args,
                     const std::string& milestone, double killAfter) {
    fs::copy(base, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<std::string> all{"--data-dir", dir};
    all.insert(all.end(), args.begin(), args.end());
    // The `won` text is one the host is not expected to print, so the run is judged by its
    // milestones alone; the wait for the kill begins with the first of them.
    return WatchHost(all, milestone, "\x01 no such line", 1, killAfter);
}

void KillTally::Add(bool inWindow, const std::string& what) {
    ++tried;
    if (inWindow) ++landed;
    // Report picks out the misses by this ending, so the two texts must stay the same.
    outcomes.push_back(what + (inWindow ? " landed" : " missed"));
}

// Four kills with one miss print "3 of 4 kills landed", the window's text and four lines. From 21
// outcomes on, only the misses are listed.
void KillTally::Report(const std::string& window) const {
    ::testing::Test::RecordProperty("kills_tried", tried);
    ::testing::Test::RecordProperty("kills_landed", landed);
    // A long loop's kills are too many to list: then only those that missed.
    std::string lines;
    for (const auto& o : outcomes)
        if (outcomes.size() <= 20 || o.ends_with(" missed")) lines += "\n  " + o;
    std::printf("%d of %d kills landed %s:%s\n", landed, tried, window.c_str(), lines.c_str());
}

// Cuts `span` into n equal slices and draws one random delay in each, so the kills cover the whole
// window without bunching. A span of 100 with n 4 gives one delay from 0 to 25, the next from 25
// to 50, and so on upwards. The seed makes the row repeatable; n 0 gives an empty one.
std::vector<double> SpreadKillDelays(double span, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<double> delays;
    for (int k = 0; k < n; ++k) delays.push_back(span * (k + std::uniform_real_distribution<double>(0, 1)(rng)) / n);
    return delays;
}

// The result has one state for each requested quest, at the same index. Unknown stays where the
// storyline has no record for a quest, and in every place when the save cannot be read.
std::vector<QuestModel::QuestState> SavedQuestStates(const std::string& save, const std::vector<std::string>& quests) {
    std::vector<QuestModel::QuestState> states(quests.size(), QuestModel::QuestState::Unknown);
    WithSave(save, [&](QuillmereCGS& state) {
        const auto storyline = state.GenericDataStorage()->GetData<StorylineData>(StorylineData::DataTypeName);
        if (!storyline) return false;
        for (std::size_t i = 0; i < quests.size(); ++i)
            if (const auto record = storyline->GetQuestData(quests[i])) states[i] = record->State;
        return true;
    });
    return states;
}

}  // namespace hosttest
