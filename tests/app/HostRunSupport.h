#pragma once
// Runs the built host as a player would, over a temporary data folder, and reads the save it leaves.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "quests/QuestModel.h"

class QuillmereCGS;

namespace hosttest {

struct HostRun {
    int exitCode = -1;  // -1: killed or not started
    std::string out, err;
};

// The host built beside this test program.
std::string HostPath();
// Whether a new game of the run meets the first session's tutorial: host runs about other things skip it
// ("--skip-tutorial" goes first); a loaded save is left as it is either way.
enum class Tutorial { Skip, Meet };
// Starts the host with `args` (and `env` added to the environment, QM_DATA_DIR dropped); its output goes to
// the files `outPath` and, when `errFd` is negative, `errPath`, else to that descriptor. -1 when it could
// not start.
pid_t SpawnHost(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& outPath,
                const std::string& errPath, int errFd = -1, Tutorial tutorial = Tutorial::Skip);
// Runs the host to its end; a run that does not end in two minutes is killed and reported as such.
HostRun RunHost(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                Tutorial tutorial = Tutorial::Skip);

bool Has(const std::string& text, const std::string& part);

// Loads the save over the shipped world into a game state of its own with its timers, runs `read` on it
// and drops it all again; false when the save cannot be loaded or `read` fails.
bool WithSave(const std::string& path, const std::function<bool(QuillmereCGS&)>& read);
// The demo quest a Greenhouse win meets (its seed packet is the location's prioritised reward), and what it
// pays once its window is closed in the town.
inline const std::string kSeedQuest = "GreenhouseSeeds";
constexpr int kSeedQuestCoins = 40, kSeedQuestExperience = 20;
// The saved states of the named quests; Unknown for one without a record, all Unknown when unreadable.
std::vector<QuestModel::QuestState> SavedQuestStates(const std::string& save, const std::vector<std::string>& quests);

// What a save holds of the player's wealth and of the demo location's play.
struct SaveFacts {
    int coins = -1, experience = -1;
    int points = -1;       // the demo location's mastery points
    int completions = -1;  // its CompletedHO Total
    int level = -1;
    std::vector<int> levelsPassed;  // levels whose rewards were given
    std::size_t pending = 0;
    int pendingCoins = 0, pendingExperience = 0;
};
// `addCoinsDrop` adds a pending drop of that many coins and writes the save back; `location` is the played one.
SaveFacts ReadSave(const std::string& path, int addCoinsDrop = 0, const std::string& location = "Locations.Greenhouse");
// How many of the item the save holds; -1 when it cannot be read.
int HeldInSave(const std::string& path, const std::string& item);

// The coins of the town autoplay's "Autoplay: airship paid <n> coins" lines in `log`; `payments` gets their count.
int AirshipCoinsPaid(const std::string& log, int* payments = nullptr);
// The part of the data folder's log written after `before` (the log as it was).
std::string LogSince(const std::string& dataDir, const std::string& before);

// A host run whose log is followed line by line.
struct WatchedRun {
    int marks = 0;         // lines with the milestone seen
    int score = -1;        // from the won line, when one came
    double afterLast = 0;  // milliseconds from the last milestone line seen to the end of the run
    double ms = 0;         // milliseconds from the start to the end of the run
    // The timed kill ended the child: it was still running when the signal came (its status says SIGKILL). A
    // run that had ended first, or was killed at the deadline, is not killed.
    bool killed = false;
    bool wonBeforeKill = false;  // the won line had come through the log when the kill was sent
    double wonAfterLast = -1;    // milliseconds from the last milestone line to the won line; -1: none came
};

// The kills of one kill test: how many were tried and how many landed inside the window the test names (the
// test says which did). Report() records both as test properties and prints them.
struct KillTally {
    int tried = 0, landed = 0;
    std::vector<std::string> outcomes;  // "<what> landed" or "<what> missed", in order
    // Counts one kill; `landed` says whether it came inside the window.
    void Add(bool landed, const std::string& what);
    // Records "kills_tried" and "kills_landed" and prints them, with a line per kill (only the missed ones of
    // more than 20).
    void Report(const std::string& window) const;
};
// Runs the host with its log echoed through a pipe; `killAfter` milliseconds after its milestone line number
// `lastMark` it is killed (SIGKILL), unless it ended before (a negative delay: never killed). `won` is the
// start of the won line, followed by the score. A run still going after `limit` is killed as well.
WatchedRun WatchHost(const std::vector<std::string>& args, const std::string& milestone, const std::string& won,
                     int lastMark, double killAfter, std::chrono::milliseconds limit = std::chrono::minutes(2));

// The fixture folder `base` copied into `dir`, then WatchHost over it with `args` (after "--data-dir dir"),
// killed `killAfter` ms after the first `milestone` line (negative: never); no won line is watched for.
WatchedRun WatchCopy(const std::string& base, const std::string& dir, const std::vector<std::string>& args,
                     const std::string& milestone, double killAfter);
// `n` kill delays over `span` ms, one at a random point of each n-th of it, drawn from `seed`.
std::vector<double> SpreadKillDelays(double span, int n, unsigned seed);

// A player of some standing, in a data folder of its own: a town start and one win of the demo location,
// then 14 completions of it, 1,980 coins and levels 1 to `nextLevel - 1` passed (experience
// `experienceShort` short of `nextLevel`), the same in "game.sav" and both backups. False when a run or the
// edit failed (`why` says).
bool MakeProgressFixture(const std::string& dir, int experienceShort, std::string& why, int nextLevel = 4);
// A town start, then one living Grumbler in "NPCData", one slingshot and full energy, the same in "game.sav" and
// both backups. False when a run or the edit failed (`why` says).
bool MakeMonsterFixture(const std::string& dir, std::string& why);
// A town start, then a summon of a Grumbler running with `remainingMs` left (its timer in the saved list, linked
// to the kind's node), the same in "game.sav" and both backups. False when a run or the edit failed.
bool MakeSummonFixture(const std::string& dir, int remainingMs, std::string& why);
// The demo miracle's build parts.
inline const std::string kBellBronze = "Items.MiracleParts.BellBronze", kBellRope = "Items.MiracleParts.BellRope";
// A town start whose avatar is chosen, holding the bell's parts (two bronze, one rope), the same in "game.sav"
// and both backups. False when a run or the edit failed (`why` says).
bool MakeMiracleFixture(const std::string& dir, std::string& why);
// A town start whose avatar is chosen, holding `coupons` coupons, the same in "game.sav" and both backups. False
// when a run or the edit failed (`why` says).
bool MakeRoomFixture(const std::string& dir, int coupons, std::string& why);
// A town start whose avatar is chosen, the bell built at level 0 with its reward waiting and no run, the same in
// "game.sav" and both backups. False when a run or the edit failed (`why` says).
bool MakeMiracleRewardFixture(const std::string& dir, std::string& why);
// A town start, then the Greenhouse locked by two brass-key entries, both keys held and full energy, the same in
// "game.sav" and both backups. False when a run or the edit failed (`why` says).
bool MakeKeyLockFixture(const std::string& dir, std::string& why);
// A town start whose avatar is chosen, holding `count` of the tool item `tool` and no other hidden-object tool,
// with full energy, the same in "game.sav" and both backups. False when a run or the edit failed (`why` says).
bool MakeToolFixture(const std::string& dir, const std::string& tool, int count, std::string& why);
// What a save holds of that lock: the Greenhouse's needed entries and the brass keys held (-1: no load).
struct KeyLockFacts {
    int needs = -1, keys = -1;
};
KeyLockFacts ReadKeyLock(const std::string& save);
// Every copy in the save folder and its completions (-1: does not load).
std::vector<std::pair<std::string, int>> CopiesAndCompletions(const std::string& dir);

}  // namespace hosttest
