// The scene cheats' background buttons step the running puzzle through its level's pictures.
#include <algorithm>

#include "content/bundles/AssetBundlesManager.h"
#include "ho/cheats/CheatHooks.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleGameActivator.h"
#include "platform/base/Log.h"

namespace {
using MiniGames::Puzzle::PuzzleGame;
using MiniGames::Puzzle::PuzzleGameActivator;

// Returns false only when no puzzle is running; an empty picture list or a load that could not
// start still counts as handled. The picture changes later, when the load completes.
bool StepPuzzleBackground(int direction) {
    auto* activator = PuzzleGameActivator::Current();
    auto* game = activator ? activator->Game() : nullptr;
    if (!game) return false;
    const auto& sprites = game->LevelSettings().Sprites;
    if (sprites.empty()) return true;
    const int n = static_cast<int>(sprites.size());
    const auto it = std::find_if(sprites.begin(), sprites.end(),
                                 [&](const auto& s) { return s.CollectionName == game->CurBGName(); });
    // A current picture missing from the list counts as index 0, so a step forward from it goes to
    // index 1.
    const int at = it == sprites.end() ? 0 : static_cast<int>(it - sprites.begin());
    const int step = direction == 1 ? 1 : -1;
    // Adding n before the second remainder keeps the index from going negative. With three
    // pictures at index 0, a step of -1 gives (-1 + 3) % 3 = 2, the last one.
    const std::string next = sprites[static_cast<std::size_t>(((at + step) % n + n) % n)].CollectionName;
    auto handle = AssetBundlesManager::Instance().LoadAsset(next);
    if (!handle) {
        engine::Debug::LogError("HOCheats: the load of " + next + " could not start");
        return true;
    }
    // Held weakly: the operation keeps this callback until it completes.
    std::weak_ptr<engine::AssetOperation> weak = handle;
    // The game is reached through a link because it may be gone by the time the load completes;
    // the handle is then still released.
    handle->OnCompleted([link = PuzzleGame::Link(game), weak, step, next](engine::AssetOperation& op) {
        const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
        auto* g = static_cast<PuzzleGame*>(link.Get());
        if (!tpl)
            engine::Debug::LogError("HOCheats: the picture " + next + " did not load");
        else if (g)
            g->UpdateTiles(*tpl, step);
        if (const auto held = weak.lock()) AssetBundlesManager::Instance().Release(held);
    });
    return true;
}

[[maybe_unused]] const bool puzzleCheatHooksInstalled = [] {
    CheatHooks::stepPuzzleBackground = StepPuzzleBackground;
    return true;
}();
}  // namespace
