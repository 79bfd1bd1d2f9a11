#pragma once
// The mini-games' tools by their item paths; those whose board effects are still to come run for the set
// time of the hidden-object stand-ins and report their end. The mahjong tools are the game's own, and so are
// the puzzle's ring (minigames/puzzle/RingHint.h), the flow tool (minigames/flow/ShowValidTubeHint.h), the
// words game's (minigames/words/WordsTools.h) and the pairs hint (minigames/pairs/PairsHint.h).
#include <string>

#include "ho/tools/HOTimedHint.h"

#define QM_MINI_GAME_HINT(Name, ItemPath)                \
    class Name : public HOTimedHint {                    \
    public:                                              \
        static inline const std::string Path = ItemPath; \
        using HOTimedHint::HOTimedHint;                  \
    }
QM_MINI_GAME_HINT(OpenPairHint, "Items.MemoryCardsTools.OpenPairHint");
QM_MINI_GAME_HINT(ShowAllHint, "Items.MemoryCardsTools.ShowAllHint");
#undef QM_MINI_GAME_HINT
