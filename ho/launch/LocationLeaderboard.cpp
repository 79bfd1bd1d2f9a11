/*
 * Names a location's statistic, records the call, and then sends it if the player is logged in.
 */
#include "LocationLeaderboard.h"

#include "player/PlayerHooks.h"

void LocationLeaderboard::Update(const std::string& locationName, int points) {
    const std::string statistic = locationName + Suffix;
    calls_.push_back({statistic, points});
    if (PlayerHooks::backendLogged() && PlayerHooks::setUserStatistic) PlayerHooks::setUserStatistic(statistic, points);
}
