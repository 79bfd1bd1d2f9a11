#pragma once
// The pairs game's hint: matches the selected item with its twin wherever it lies (also under other items),
// or, with nothing selected, the last remaining pair. It ends at once.
#include <string>

#include "ho/tools/HOHint.h"

namespace MiniGames::Pairs {

class PairsGame;

class PairsHint : public HOHint {
public:
    static inline const std::string Path = "Items.PairsTools.PairsHint";

    using HOHint::HOHint;
    // Null, logged at the start, when the registry's play is another kind.
    PairsGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}

private:
    Finish finish;
};

}  // namespace MiniGames::Pairs
