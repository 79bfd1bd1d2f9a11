#pragma once
// This test program run again as a child process on one filter, with one variable added to its
// environment and its output discarded: the crash tests kill such children at random points.
#include <sys/types.h>

#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace qmtest {

// An environment entry ("NAME=value") of GoogleTest's sharding: a child started for one test drops them, or a
// sharded run of the parent would shard the child's one test away.
bool IsShardingVariable(std::string_view entry);

// The child's pid, or -1 when it could not start.
pid_t SpawnTestChild(const std::string& gtestFilter, const std::string& envName, const std::string& envValue);
// Runs the child and kills it (SIGKILL) after 400 to 1500 ms of real time, drawn from `rng`; returns the
// delay, or -1 when the child could not start. `alive` (when given) tells whether the kill ended the child, or
// it had ended before. With `ready`, the delay counts from when it first holds (the child's work has begun;
// polled, for at most two minutes): a loaded machine starts a sanitizer build's child slowly, and a kill that
// came before the work would test nothing.
int KillTestChildAtRandom(const std::string& gtestFilter, const std::string& envName, const std::string& envValue,
                          std::mt19937& rng, bool* alive = nullptr, const std::function<bool()>& ready = {});

}  // namespace qmtest
