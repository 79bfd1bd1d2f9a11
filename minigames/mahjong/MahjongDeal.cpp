/*
 * Gives pictures to tiles by playing the board through in advance: GeneratePair takes two free
 * tiles, gives them the next picture and goes one deeper, undoing the pair when the rest cannot be
 * finished. GenerateSolvableBoardImages prepares one such attempt from a seed; the two Deal
 * methods repeat it with rising seeds and then show the result.
 */
#include "MahjongDeal.h"

#include <algorithm>
#include <cstdint>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"

MahjongDeal::MahjongDeal(Layout& layout, long stepBudget) : layout_(layout), budget_(stepBudget) {}

bool MahjongDeal::GenerateSolvableBoardImages(int seed) {
    Randomizer::InitState(seed);
    const int pairs = static_cast<int>(layout_.tiles.size()) / 2;
    const auto order = Randomizer::CreateRandomOrder(0, PictureCount);
    std::vector<int> pictures(static_cast<std::size_t>(pairs));
    // With 72 pairs the first 30 pictures of the order are used for two pairs and the other 12 for
    // one.
    for (int i = 0; i < pairs; ++i)
        pictures[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i % PictureCount)];
    for (const auto& t : layout_.tiles) t->id = -1;
    Randomizer::RandomizeArray(pictures);
    // Sized before the search, so the resize in GeneratePair does not move the buffers while an
    // outer call holds a reference into them.
    candidates_.assign(static_cast<std::size_t>(pairs) + 1, {});
    pairs_.assign(static_cast<std::size_t>(pairs), {nullptr, nullptr});
    steps_ = 0;
    spent_ = false;
    if (GeneratePair(pictures, 0)) return true;
    if (spent_)
        engine::Debug::LogWarning("Mahjong deal of " + layout_.name + ": search stopped after " +
                                  std::to_string(budget_) + " steps at seed " + std::to_string(seed));
    for (const auto& t : layout_.tiles) t->id = -1;
    pairs_.clear();
    engine::Debug::Log("Unsolvable layout");
    return false;
}

bool MahjongDeal::GeneratePair(const std::vector<int>& tileIDs, int depth) {
    if (depth == static_cast<int>(tileIDs.size())) return true;
    if (++steps_ > budget_) {
        spent_ = true;
        return false;
    }
    if (candidates_.size() <= static_cast<std::size_t>(depth)) candidates_.resize(static_cast<std::size_t>(depth) + 1);
    auto& candidates = candidates_[static_cast<std::size_t>(depth)];
    candidates.clear();
    for (const auto& t : layout_.tiles)
        if (t->IsCreatable()) candidates.push_back(t.get());
    const int n = static_cast<int>(candidates.size());
    if (n <= 1) return false;
    const int r1 = Randomizer::GetRandValue(0, n);
    const int r2 = Randomizer::GetRandValue(1, n - 1);
    const int picture = tileIDs[static_cast<std::size_t>(depth)];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // r2 + i is the distance between the two tiles and j slides the first one, so each
            // ordered pair comes up once. With n = 4, r1 = 1, r2 = 2 the first tries are (1, 3)
            // and (2, 0); at i = 2 the distance is 4, a equals b, and the round is skipped.
            const int a = (r1 + j) % n;
            const int b = (r2 + i + a) % n;
            if (a == b) continue;
            // The deeper call refills its own buffer only, so this one's stays valid.
            Tile* first = candidates[static_cast<std::size_t>(a)];
            Tile* second = candidates[static_cast<std::size_t>(b)];
            first->id = picture;
            second->id = picture;
            pairs_[static_cast<std::size_t>(depth)] = {first, second};
            if (GeneratePair(tileIDs, depth + 1)) return true;
            first->id = -1;
            second->id = -1;
            if (spent_) return false;
        }
    }
    return false;
}

namespace {
// A seed read from a file may be the largest int; the next one wraps instead of overflowing.
int Next(int seed) { return static_cast<int>(static_cast<std::uint32_t>(seed) + 1u); }

void ShowPictures(Layout& layout) {
    for (const auto& t : layout.tiles) t->SetID(t->id);
}
}  // namespace

bool MahjongDeal::DealAtStart(Layout* startLayout) {
    Layout& layout = layout_;
    bool dealt = false;
    for (int attempt = 1; attempt <= MaxAttempts && !dealt; ++attempt) {
        const int seed = layout.randomSeed;
        // Stored before the attempt, so the seed ends one past the last used. A start deal that
        // succeeds at 7 leaves 8, and the next reshuffle begins with 9.
        layout.randomSeed = Next(seed);
        dealt = GenerateSolvableBoardImages(seed);
    }
    if (startLayout) {
        const auto n = std::min(layout.tiles.size(), startLayout->tiles.size());
        for (std::size_t i = 0; i < n; ++i) startLayout->tiles[i]->id = layout.tiles[i]->id;
    }
    ShowPictures(layout);
    return dealt;
}

bool MahjongDeal::DealAtReshuffle() {
    Layout& layout = layout_;
    bool dealt = false;
    for (int attempt = 1; attempt <= MaxAttempts && !dealt; ++attempt) {
        layout.randomSeed = Next(layout.randomSeed);
        dealt = GenerateSolvableBoardImages(layout.randomSeed);
    }
    ShowPictures(layout);
    return dealt;
}
