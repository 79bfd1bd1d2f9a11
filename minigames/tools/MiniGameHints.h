#pragma once
// Where the mahjong tools join the tool registry. Every mini-game's tools are its own: the mahjong tools
// (minigames/mahjong/MahjongTools.h), the puzzle's ring (minigames/puzzle/RingHint.h), the flow tool
// (minigames/flow/ShowValidTubeHint.h), the words game's (minigames/words/WordsTools.h), the pairs hint
// (minigames/pairs/PairsHint.h) and the battle's (minigames/memorycards/MemoryCardsTools.h).
