#pragma once
// The tool counters of one play, read from the inventory, and the one place where a tool press is decided:
// start the tool and spend one item, end a running hand-steered tool first, or send the player to buy.
#include <string>
#include <vector>

#include "platform/base/Event.h"

class BaseGame;
class HOGame;

class HOHintLayer {
public:
    enum class ReturnType { Idle = 0, NeedToPressAgain = 1, NeedToBuy = 2, NormalPress = 3 };

    struct HintCounter {
        std::string HintType;  // the tool's item path
        int Count = 0;         // items the player holds
    };

    engine::Event<std::string, int> OnHintChanged;  // (item path, new count)
    std::vector<HintCounter> HintCount;

    BaseGame* Game() const { return game; }

    // The hidden-object tools, in counter order.
    void Init(HOGame* hoGame);
    // The mahjong tools.
    void InitMahjong(BaseGame* mahjong);
    // One counter per path, in order.
    void Init(BaseGame* miniGame, const std::vector<std::string>& paths);
    // Counts from the inventory; a path without an entry keeps its count.
    void ReCalculateHints();
    // ReCalculateHints, then OnHintChanged for every counter in order.
    void UpdateHints();
    void PublicInit() { UpdateHints(); }
    // 0 for a path without a counter.
    int GetHintCount(const std::string& path) const;
    ReturnType OnHintPress(const std::string& name);

    static const std::vector<std::string>& HOCounterPaths();

private:
    void SendUsed(const std::string& name) const;
    BaseGame* game = nullptr;  // the play owns its counters
};
