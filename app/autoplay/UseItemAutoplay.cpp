/*
 * Plays the use of one item as a state machine that moves on by one Tick per frame: it waits in
 * the town, uses the item and, for a scratch card, scratches cells, waits for the result and
 * closes the prize window. StepFinger feeds one touch event per tick, with at_ and phase_ carrying
 * the stroke from tick to tick. The waiting states share waitFrames_, so each step into a new wait
 * sets it back to zero. Failures log an error and end in Done too, so Done() does not tell success
 * from failure.
 */
#include "UseItemAutoplay.h"

#include "AutoplaySupport.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "minigames/scratchcard/Cell.h"
#include "minigames/scratchcard/ScratchCardView.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "platform/ui/input/UICamera.h"
#include "player/ItemModel.h"
#include "player/windows/BoughtWindowViewController.h"
#include "scene/SceneLayersManager.h"

using MiniGames::ScratchCard::Cell;
using Game = MiniGames::ScratchCard::ScratchCardGame;

namespace {

constexpr int kSettleFrames = 90;           // the town's start-up windows come and go first
constexpr int kUseItemGiveUpFrames = 1200;  // twenty seconds without the expected window

// A card window without a game is passed over, since the scratching states read Game() at once;
// null when no window qualifies.
ScratchCardView* OpenCard() {
    for (auto* w : autoplay::AllWindows())
        if (auto* v = dynamic_cast<ScratchCardView*>(w); v && v->Game()) return v;
    return nullptr;
}

// Projects the object's position through the interface layer's camera. On false, `out` keeps its
// old value.
bool ScreenPoint(engine::GameObject* go, engine::Vector2& out) {
    auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!cam || !go) return false;
    const auto p = cam->WorldToScreenPoint(go->transform()->position());
    out = {p.x, p.y};
    return true;
}

}  // namespace

void UseItemAutoplay::Finish(const std::string& line) {
    engine::Debug::Log("Autoplay: " + line);
    state_ = State::Done;
}

void UseItemAutoplay::UseItem() {
    const auto game = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto item = game ? game->GetModel<ItemModel>(item_) : nullptr;
    if (!item) {
        engine::Debug::LogError("Autoplay: no item " + item_ + " to use");
        state_ = State::Done;
        return;
    }
    // Seeded right before Use, so that draws made inside it start from the given seed; 0 leaves
    // the generator as it is.
    if (seed_) Randomizer::InitState(seed_);
    if (!item->CanBeUsed() || !item->Use()) {
        engine::Debug::LogError("Autoplay: " + item_ + " could not be used");
        state_ = State::Done;
        return;
    }
    engine::Debug::Log("Autoplay: used " + item_);
    // Other item types have no window to play through, so the run ends with the use itself.
    state_ = item->Type == ItemModel::ItemType::ScratchCard ? State::WaitCard : State::Done;
    // The town wait has left the counter at 91; without the reset that would shorten the wait for
    // the card.
    waitFrames_ = 0;
}

// One stroke takes four ticks: press, two moves, release. With a threshold of 40 the finger goes
// 41 to the right, then 20 more. False comes from phase 0 alone, so a failed step never leaves the
// finger down.
bool UseItemAutoplay::StepFinger(ScratchCardView& view) {
    switch (phase_) {
        case 0: {
            Cell* next = nullptr;
            for (auto* c : view.Cells())
                if (c->State() == Cell::StateType::Closed) {
                    next = c;
                    break;
                }
            if (!next || !ScreenPoint(next->gameObject(), at_)) return false;
            engine::Input::InjectTouch(0, at_, engine::TouchPhase::Began);
            phase_ = 1;
            return true;
        }
        case 1:
        case 2:
            // The toolkit's drag begins past its threshold; the second move is the scratch itself.
            at_.x += phase_ == 1 ? engine::ui::UICamera::touchDragThreshold + 1 : 20;
            engine::Input::InjectTouch(0, at_, engine::TouchPhase::Moved);
            ++phase_;
            return true;
        default:
            engine::Input::InjectTouch(0, at_, engine::TouchPhase::Ended);
            phase_ = 0;
            return true;
    }
}

void UseItemAutoplay::Tick() {
    switch (state_) {
        case State::WaitTown:
            // The order matters: frames outside the town or spent on the avatar choice do not
            // count, though they do not reset the count either. The item is used on the 91st
            // counted frame.
            if (autoplay::InTown() && !autoplay::ChooseAvatarWhenAsked() && ++waitFrames_ > kSettleFrames) UseItem();
            break;
        case State::WaitCard: {
            auto* v = OpenCard();
            if (v && v->State() == ViewController::WindowState::Visible) {
                // Kept as a reference and checked again on every tick, because the window can go
                // away between two strokes.
                view_ = v;
                state_ = State::Scratch;
                engine::Debug::Log("Autoplay: scratching " + item_);
            } else if (++waitFrames_ > kUseItemGiveUpFrames) {
                engine::Debug::LogError("Autoplay: the scratch card's window did not open");
                state_ = State::Done;
            }
            break;
        }
        case State::Scratch: {
            auto* v = view_.Get();
            if (!v || !v->Game()) {
                Finish("scratch card closed before its end");
                break;
            }
            // A game that ends in mid-stroke is not left at once: up to three more ticks finish
            // the moves and lift the finger, then phase_ is 0 again.
            if (v->Game()->State() != Game::MiniGameState::Active && phase_ == 0) {
                state_ = State::WaitEnd;
                waitFrames_ = 0;
                break;
            }
            if (!StepFinger(*v)) {
                engine::Debug::LogError("Autoplay: no closed cell to scratch");
                state_ = State::Done;
            }
            break;
        }
        case State::WaitEnd: {
            auto* v = view_.Get();
            if (!v || !v->Game()) {
                Finish("scratch card closed before its end");
                break;
            }
            // The game is no longer Active here; whatever is not GameFail is taken as a win.
            if (v->Game()->State() == Game::MiniGameState::GameFail) {
                // The fail message comes after a second; the close button then shuts the window at once.
                if (++waitFrames_ > 90) {
                    v->OnCloseButton();
                    Finish("scratch card lost");
                }
                break;
            }
            const auto& prize = v->Game()->TargetItem();
            // The line is built now, while the game is at hand; WaitPrize no longer looks at the
            // card's view.
            wonLine_ = "scratch card won " + prize.ItemName + " x" + std::to_string(prize.Count);
            state_ = State::WaitPrize;
            waitFrames_ = 0;
            break;
        }
        case State::WaitPrize: {
            auto* bought = BoughtWindowViewController::Instance();
            if (bought && bought->State() == ViewController::WindowState::Visible) {
                bought->Close();
                Finish(wonLine_);
            } else if (++waitFrames_ > kUseItemGiveUpFrames) {
                engine::Debug::LogError("Autoplay: the received-items window did not open");
                state_ = State::Done;
            }
            break;
        }
        case State::Done:
            break;
    }
}
