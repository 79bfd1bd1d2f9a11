#include "app/autoplay/minigames/PairsAutoplay.h"

#include <algorithm>

#include "app/autoplay/LocationAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/pairs/Item.h"
#include "minigames/pairs/PairsGame.h"
#include "minigames/pairs/PairsGameInfo.h"
#include "minigames/pairs/PairsHint.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "scene/SceneLayersManager.h"

using MiniGames::Pairs::Item;
using MiniGames::Pairs::PairsGame;

namespace {
[[maybe_unused]] const bool pairsAutoplayRegistered = LocationAutoplay::Register(
    MiniGameType::Pairs,
    [](const std::string& location, int seed) { return std::make_unique<PairsAutoplay>(location, seed); });

void PairsAutoplayLog(const std::string& text) { engine::Debug::Log("Autoplay: " + text); }

// Taps of one item that do not take before the player takes it by hand.
constexpr int PairsMissedTapLimit = 5;
// Taps on a covered item before the player gives that up for the play.
constexpr int BlockedTapLimit = 5;

bool Inside(const Item& item, Geometry::Poligon::Point2D p) {
    for (const auto& poly : item.Polygons()->Polygons())
        if (Geometry::Poligon::ConvexPolygon2D::IsPointInsidePoly(p, poly)) return true;
    return false;
}

// A world point of the item that no remaining item in front of it covers; none when it is hidden.
std::optional<engine::Vector2> VisiblePoint(const PairsGame& game, const Item& item) {
    auto* poly = item.Polygons();
    if (!poly || poly->Polygons().empty()) return std::nullopt;
    std::vector<Geometry::Poligon::Point2D> candidates;
    for (const auto& part : poly->Polygons()) {
        float mx = 0, my = 0;
        for (const auto& p : part.Points) mx += p.X, my += p.Y;
        mx /= float(part.Points.size());
        my /= float(part.Points.size());
        candidates.emplace_back(mx, my);
        for (float t : {0.35f, 0.7f})
            for (const auto& p : part.Points) candidates.emplace_back(mx + (p.X - mx) * t, my + (p.Y - my) * t);
    }
    for (const auto& c : candidates) {
        const bool covered = std::any_of(game.Items().begin(), game.Items().end(), [&](const Item* other) {
            return other != &item && other->Polygons() && other->Polygons()->Z < poly->Z && Inside(*other, c);
        });
        if (!covered) return engine::Vector2{c.X, c.Y};
    }
    return std::nullopt;
}

bool Free(const PairsGame& game, const Item* item) {
    return item && !game.IsBlocked(item) && VisiblePoint(game, *item);
}

// An item blocked by those above it that still shows somewhere; null when there is none.
Item* BlockedInSight(const PairsGame& game) {
    for (auto* item : game.Items())
        if (item && !item->IsMatched() && game.IsBlocked(item) && VisiblePoint(game, *item)) return item;
    return nullptr;
}

}  // namespace

PairsAutoplay::PairsAutoplay(std::string location, int seed) : run_(std::move(location), seed) {}

std::shared_ptr<PairsGame> PairsAutoplay::Game() const {
    return UniversalController::IsExists() ? std::dynamic_pointer_cast<PairsGame>(UniversalController::Instance()->Game)
                                           : nullptr;
}

void PairsAutoplay::Tick() {
    if (run_.Tick() != autoplay::PlayRun::Step::Play) return;
    auto game = Game();
    if (!tableSeen_) {
        if (game && game->Playable() && !game->Items().empty()) {
            PairsAutoplayLog("pairs table of " + std::to_string(game->Pairs().size()) + " pairs, " +
                             std::to_string(game->LevelSettings().PairsCount) + " to find");
            looked_ = 0;
            tableSeen_ = true;
            // A tap on a covered item can miss (an item in flight takes it): the game's own answer says it took.
            game->OnBlockedSelected.Add([taken = blockedTaken_] { *taken = true; });
        } else if (autoplay::InTown() && run_.FramesInStep() > 120) {
            engine::Debug::LogError("Autoplay: the pairs table was not set; back in the town");
            run_.Stop();
        }
        return;
    }
    looked_ += engine::Time::unscaledDeltaTime();
    if (looked_ < LookSeconds) return;
    if (finger_.Release()) return;
    if (!game || game->State() != MiniGame::MiniGameState::Active) {
        if (game) LogMatches(*game);
        run_.Ended(game && game->GetScoreLayer() ? static_cast<int>(game->GetScoreLayer()->Score()) : 0,
                   " (" + std::to_string(matches_) + " pairs, " + std::to_string(mismatches_) + " mismatch)");
        return;
    }
    Play(*game);
}

// One line per pair the game counted, the player's own and the hint's; the crash test waits for the last.
void PairsAutoplay::LogMatches(const PairsGame& game) {
    const int counted = game.Info() ? game.Info()->ItemsCount : 0;
    const int needed = game.LevelSettings().PairsCount;
    for (; matches_ < counted; ++matches_)
        PairsAutoplayLog("matched pair " + std::to_string(matches_ + 1) + " of " + std::to_string(needed) +
                         (matches_ + 1 == needed ? ", the last pair" : ""));
}

void PairsAutoplay::Play(PairsGame& game) {
    LogMatches(game);
    if (auto hints = game.HintManager(); hints && hints->IsProcess()) return;
    Item* selected = game.GameState() == PairsGame::StateType::Item1Selected ? game.Item1() : nullptr;
    if (!hintPressed_ && matches_ >= 3 && !selected && PressHint(game)) return;

    Item* next = nullptr;
    if (selected) {
        Item* twin = selected->PairItem.Get();
        if (!mismatchDone_) {
            // The deliberate mismatch: another free item that is not the twin.
            for (auto it = game.Items().rbegin(); it != game.Items().rend() && !next; ++it)
                if (*it != selected && *it != twin && Free(game, *it) && Free(game, (*it)->PairItem.Get())) next = *it;
            if (next) {
                mismatchDone_ = true;
                ++mismatches_;
                PairsAutoplayLog("mismatch: " + selected->gameObject()->name() + " then " + next->gameObject()->name());
            }
        }
        if (!next && Free(game, twin)) next = twin;
        if (!next) next = selected;  // the twin is out of reach: drop the selection with a second tap
    } else if (!*blockedTaken_ && blockedTries_ < BlockedTapLimit && matches_ >= 1 && ++sinceBlocked_ > 2 &&
               (next = BlockedInSight(game))) {
        // Once per play, as players do, a tap on an item that lies under others: it shakes and stays.
        ++blockedTries_;
        sinceBlocked_ = 0;
        PairsAutoplayLog("tapped the blocked item " + next->gameObject()->name());
    } else {
        // The front-most free pair first.
        for (auto it = game.Items().rbegin(); it != game.Items().rend() && !next; ++it)
            if (Free(game, *it) && Free(game, (*it)->PairItem.Get())) next = *it;
        if (!next) {
            if (!hintPressed_ && PressHint(game)) return;
            return;  // nothing free: wait for the flights to clear
        }
    }
    if (next == lastTapped_ && ++sameTaps_ > PairsMissedTapLimit) {
        engine::Debug::LogWarning("Autoplay: a tap on a pairs item did not take; selecting it directly");
        sameTaps_ = 0;
        game.OnItemTapped(next);
    } else {
        if (next != lastTapped_) sameTaps_ = 0;
        if (!Tap(game, *next)) return;
    }
    lastTapped_ = next;
}

bool PairsAutoplay::PressHint(PairsGame& game) {
    if (!autoplay::PressToolButton(game, MiniGames::Pairs::PairsHint::Path, finger_)) return false;
    hintPressed_ = true;
    return true;
}

bool PairsAutoplay::Tap(PairsGame& game, Item& item) {
    auto* cam = engine::Camera::main();
    const auto at = VisiblePoint(game, item);
    if (!cam || !at) return false;
    const auto p = cam->WorldToScreenPoint({at->x, at->y, item.transform()->position().z});
    finger_.Press({p.x, p.y});
    return true;
}
