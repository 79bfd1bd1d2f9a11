/*
 * Zeroes the points; without an installed SendPoints, nothing is sent.
 */
#include "goals/tournaments/QuestSetController.h"

void QuestSetController::SetZeroQuestPoints(bool send) {
    points_ = 0;
    if (send && SendPoints) SendPoints(0);
}
