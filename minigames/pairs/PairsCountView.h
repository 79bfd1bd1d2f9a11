#pragma once
// The in-game panel's found-pairs label: the localised "ID_Text_FoundPairsCount" followed by found/needed,
// written again only when the count changes.
#include "core/scripts/SceneBehaviourEx.h"

namespace MiniGames::Pairs {

class PairsCountView : public SceneBehaviourEx {
public:
    void Start() override;
    void Update() override;
    int Count() const { return count; }
    int MaxCount() const { return maxCount; }

    static void Describe(engine::Schema<PairsCountView>&) {}

private:
    int count = 0, prevCount = -1, maxCount = 10;
};

}  // namespace MiniGames::Pairs
