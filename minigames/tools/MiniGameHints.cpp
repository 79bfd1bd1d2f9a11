/*
 * Registers three mahjong tools with HOHintManager as a side effect of initialising a
 * namespace-scope constant.
 */
#include "MiniGameHints.h"

#include <memory>

#include "ho/tools/HOHintManager.h"
#include "minigames/mahjong/MahjongTools.h"

namespace {
[[maybe_unused]] const bool miniGameHintsRegistered =
    HOHintManager::RegisterTools<MahjongLightBulb, ShuffleHint, BombHint>();
}  // namespace
