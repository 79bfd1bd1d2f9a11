#pragma once
// The saved records of the town's monsters. So far only the kill counter, which the hidden-object
// statistics share: it is defined with them, below the town in the build.
#include "ho/HOStatisticsData.h"

class NPCData {
public:
    using KillStat = ::KillStat;
};
