/*
 * Fights one monster from the town map and closes the rewards. Tick walks the states: tap the
 * monster, lift, read its window and attack, wait for the board, then hand each frame to
 * PlayBattle until the game is won or gone. PlayBattle remembers the pictures it has seen in seen_
 * and uses them to choose the next card. name_ identifies the monster in the logs of all later
 * states, and waitFrames_ limits each wait, while battleFrames_ limits the play itself. With no
 * living monster, a beaten one leads straight to WaitRewards.
 */
#include "FightMonsterAutoplay.h"

#include <string>
#include <utility>

#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsView.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/windows/BoughtWindowViewController.h"
#include "town/map/MapController.h"
#include "town/npc/Monster.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCWindowView.h"

namespace {
constexpr int kSettleFrames = 120;    // the town's start-up windows come and go first
constexpr int kWindowFrames = 600;    // ten seconds for the zoom onto the monster and its window
constexpr int kBattleFrames = 600;    // ten seconds for the battle scene to load
constexpr int kPlayFrames = 5400;     // ninety seconds of play
constexpr int kRewardsFrames = 3600;  // a minute for the way back and the death

// Takes the first idle monster in the map's own list order; null means there is no map or none is
// idle.
Monster* FirstLiving() {
    if (!MapController::IsExists()) return nullptr;
    for (auto& ref : MapController::Instance()->npcs)
        if (auto* m = ref.Get(); m && m->state && m->state->MonsterState == MonsterState::Idle) return m;
    return nullptr;
}

// A monster beaten in a run that ended before its rewards closed: it dies again as the map loads and lists
// them anew. Its object name, or empty when there is none.
std::string FirstBeatenUnpaid() {
    if (!NPCGenerator::IsExists()) return {};
    const auto data = NPCGenerator::Instance()->npcData();
    // The empty list stands in when there is no data, so the loop runs zero times. A monster named
    // Wolf with ID 3 would give Wolf_3.
    for (const auto& s : data ? data->NPCList : decltype(data->NPCList){})
        if (s && s->MonsterState == MonsterState::UnderAttack) return s->NPCName + "_" + std::to_string(s->ID);
    return {};
}
}  // namespace

void FightMonsterAutoplay::Fail(const std::string& why) {
    engine::Debug::LogError("Autoplay: " + why);
    finger_.Release();
    state_ = State::Done;
}

// One tap a frame at most, and only while the board takes taps: the twin of the open card when it has been
// seen, else an unseen closed card; with no card open, a seen pair first.
void FightMonsterAutoplay::PlayBattle() {
    using MiniGames::MemoryCards::Board;
    using MiniGames::MemoryCards::Card;
    auto* game = MiniGames::MemoryCards::MemoryCardsGame::Current();
    // A game that is gone is handled like a won one, and its health is then logged as a question
    // mark. The finger is lifted so that no touch is carried into the way back to the map.
    if (!game || game->State() == MiniGame::MiniGameState::GameWin) {
        finger_.Release();
        const auto* health = game ? game->PlayerHealth() : nullptr;
        engine::Debug::Log(
            "Autoplay: battle won against " + name_ + ", health " +
            (health ? MiniGames::MemoryCards::MemoryCardsView::HealthText(health->Value(), health->MaxValue())
                    : std::string("?")));
        state_ = State::WaitRewards;
        waitFrames_ = 0;
        return;
    }
    // Counted before the lift and the early returns below, so the limit covers frames of turning
    // cards and tutorial messages too.
    if (++battleFrames_ > kPlayFrames) return Fail("the battle against " + name_ + " did not end");
    // A tap is a press in one frame and the lift in the next.
    if (finger_.Release()) return;
    // The tutorial's last message waits for a touch; the others leave the cards free.
    if (autoplay::CloseTutorialMessage(finger_)) return;
    if (game->State() != MiniGame::MiniGameState::Active) return;
    auto* board = game->Board();
    if (!board) return;
    const auto& cards = board->Cards();
    int open = -1;
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        auto* c = cards[static_cast<std::size_t>(k)].Get();
        if (!c) continue;
        const auto s = c->State();
        // The key is the card's index on the board, so seen_ holds for one battle. Matched cards
        // stay in it and are filtered out later by the closed test.
        if (s == Card::StateType::Open || s == Card::StateType::Matched) seen_[k] = c->Id();
        // An open card counts as the first of a pair just while the board is in Select.
        if (s == Card::StateType::Open && board->State() == Board::StateType::Select) open = k;
        // Leaves the whole step, so no second card is chosen before the first one's picture is
        // known.
        if (s == Card::StateType::OpenAnimation) return;  // a tapped card is still turning
    }
    if (board->State() != Board::StateType::Idle && board->State() != Board::StateType::Select) return;
    // False for a missing card as well, so an index that passes can be dereferenced when the tap
    // point is computed.
    auto closed = [&](int k) {
        auto* c = cards[static_cast<std::size_t>(k)].Get();
        return c && c->State() == Card::StateType::Closed;
    };
    int pick = -1;
    if (open >= 0) {
        // With seen_ holding 0:5, 3:7 and 6:5 and card 0 open, card 6 is picked. The open card was
        // entered in the loop above in this same frame, so the lookup finds it and adds no new
        // entry.
        for (const auto& [k, id] : seen_)
            if (k != open && id == seen_[open] && closed(k)) pick = k;
    } else {
        // With 2:4 and 5:4 both closed, this picks card 5. Once that is open, the branch above
        // finds card 2, so a known pair takes two taps.
        for (const auto& [k, id] : seen_) {
            if (!closed(k)) continue;
            for (const auto& [j, other] : seen_)
                if (j != k && other == id && closed(j)) pick = k;
            if (pick >= 0) break;
        }
    }
    // The test of pick in the loop condition skips the search when a known card was chosen, and
    // otherwise stops it at the first unseen closed card.
    for (int k = 0; pick < 0 && k < static_cast<int>(cards.size()); ++k)
        if (closed(k) && !seen_.count(k)) pick = k;
    if (pick < 0) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    // The cards are world objects, so the point comes from the main camera.
    const auto p = cam->WorldToScreenPoint(cards[static_cast<std::size_t>(pick)]->transform()->position());
    finger_.Press({p.x, p.y});
}

void FightMonsterAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown: {
            // Frames count just in the town with no avatar choice under way, so the monster is
            // looked for on the 121st.
            if (!autoplay::InTown() || autoplay::ChooseAvatarWhenAsked() || ++waitFrames_ <= kSettleFrames) break;
            auto* monster = FirstLiving();
            if (!monster) {
                // Reached only without a living monster: nothing is fought, and the run goes
                // directly to closing the rewards.
                if (auto beaten = FirstBeatenUnpaid(); !beaten.empty()) {
                    name_ = std::move(beaten);
                    engine::Debug::Log("Autoplay: " + name_ + " was beaten before; waiting for its rewards");
                    state_ = State::WaitRewards;
                    waitFrames_ = 0;
                    break;
                }
            }
            // No monster and a monster without a view camera end in the same failure.
            auto* cam = monster ? monster->ViewCamera() : nullptr;
            if (!cam)
                return Fail(
                    "no living monster on the map to fight: --fight-monster needs a save whose town has a living "
                    "monster and a weapon to attack it (a new player's town has none)");
            const auto p = cam->WorldToScreenPoint(monster->transform()->position());
            name_ = monster->gameObject()->name();
            engine::Debug::Log("Autoplay: tapping monster " + name_);
            finger_.Press({p.x, p.y});
            state_ = State::Release;
            break;
        }
        // The lift needs its own frame, because a press and a release within one Tick would not be
        // seen as a tap.
        case State::Release:
            finger_.Release();
            state_ = State::WaitWindow;
            waitFrames_ = 0;
            break;
        case State::WaitWindow: {
            auto* w = autoplay::VisibleWindow<NPCWindowView>();
            if (!w) {
                if (++waitFrames_ > kWindowFrames) Fail("the monster window of " + name_ + " did not open");
                break;
            }
            // Level 1 is what gets logged when the window has no NPC to ask.
            int level = 1;
            if (w->NPC) w->NPC->GetCurLevel(level);
            const auto& info = PlayerController::Instance()->PlayerInfo();
            engine::Debug::Log("Autoplay: monster " + name_ + " level " + std::to_string(level) + ", energy " +
                               std::to_string(w->neededEnergy) + ", player energy " +
                               std::to_string(info ? info->Energy() : 0));
            // The attack is called on the window directly, without a touch, and its result tells
            // whether it started.
            if (!w->OnAttackManualButtonClick()) return Fail("the attack on " + name_ + " did not start");
            engine::Debug::Log("Autoplay: attacked " + name_);
            state_ = State::WaitBattle;
            waitFrames_ = 0;
            break;
        }
        case State::WaitBattle: {
            auto* game = MiniGames::MemoryCards::MemoryCardsGame::Current();
            if (!game || !game->Board() || !game->Playable()) {
                if (++waitFrames_ > kBattleFrames) Fail("the battle against " + name_ + " did not start");
                break;
            }
            engine::Debug::Log("Autoplay: battle against " + name_ + " on " + game->Layout());
            // Indexes and pictures belong to one board, so anything remembered must go before
            // PlayBattle first runs.
            seen_.clear();
            battleFrames_ = 0;
            state_ = State::Battle;
            break;
        }
        case State::Battle:
            PlayBattle();
            break;
        case State::WaitRewards: {
            auto* list = autoplay::VisibleWindow<BoughtWindowViewController>();
            if (!list) {
                if (++waitFrames_ > kRewardsFrames) Fail("no rewards window after the battle against " + name_);
                break;
            }
            engine::Debug::Log("Autoplay: closing the rewards of " + name_ + ", " + std::to_string(list->Items.size()) +
                               " entries");
            list->Close();
            state_ = State::Done;
            break;
        }
        case State::Done:
            break;
    }
}
