#pragma once
// The diary's data: the chapters the player may open (quest chains of the storyline marked for the diary),
// their progress, the current chapter, a chapter's quests in reading order and its picture. The chains are
// taken once, when the provider is first used: chains entering the storyline later show after a restart.
// The chapter list is cached until ResetProgresses (the diary resets it at every tab change and close).
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/OrderedMap.h"
#include "platform/serial/Serial.h"
#include "quests/QuestModel.h"
#include "quests/QuestsChainModel.h"

namespace engine::ui {
struct Texture;
}

class DiaryContentProvider {
public:
    // The saved map of chain name to the hidden-object location whose picture shows the chapter.
    static inline const std::string BackgroundsDataName = "BackgroundsForQuestModels";
    using Backgrounds = engine::OrderedMap<std::string, std::string>;
    using ChainPtr = std::shared_ptr<QuestsChainModel>;

    // Made on first use, from the running quest runtime (none there: no chains).
    static DiaryContentProvider& Instance();
    // Forgets the provider (a new run, or a test), so the next use reads the storyline again.
    static void Dispose();

    const std::vector<ChainPtr>& GetHeadingsList();
    // The first chapter not exactly complete; the last when all are; 0 with none.
    int GetCurrentHeadingsNum();
    // 0..1; 0 for an index out of range.
    float GetHeadingProgress(int n);
    // The chain's definitions in its reading order, as temporary copies; names without one are skipped.
    std::vector<std::shared_ptr<QuestModel>> GetQuestsList(const QuestsChainModel& chain) const;
    // The stored (or newly found and stored) location of the chapter's picture; empty when none is found.
    std::string GetLocationForQuestChain(const QuestsChainModel& chain) const;
    // The picture of that location for the current retina type; null when there is none.
    std::shared_ptr<const engine::ui::Texture> GetTextureForQuestChain(const QuestsChainModel& chain) const;
    void ResetProgresses();

    const std::vector<ChainPtr>& QuestChains() const { return questChains; }

private:
    DiaryContentProvider();

    static inline std::unique_ptr<DiaryContentProvider> instance;
    std::vector<ChainPtr> questChains;
    std::vector<ChainPtr> headings;
    std::vector<float> progresses;
    bool built = false;
};
