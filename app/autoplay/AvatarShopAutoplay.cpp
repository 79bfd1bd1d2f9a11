/*
 * Plays one scripted visit to the avatar shop as a state machine that Tick advances a frame at a
 * time. A state waits until its window, cell or button is ready, taps it and calls Go, which names
 * the next state and restarts the shared waitFrames_ counter. A tap is a press in one Tick and a
 * lift at the start of the next. cell_ and item_ carry the chosen cell and its name from the state
 * that picked it to the states that watch for the result. Failures go through Fail, which ends the
 * run.
 */
#include "app/autoplay/AvatarShopAutoplay.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "gui/town/MainInterfaceViewController.h"
#include "inventory/iteminfo/ItemInfoWindowViewController.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "store/avatar/AvatarShop.h"
#include "store/avatar/AvatarShopItem.h"
#include "store/shop/BuyButton.h"

namespace {

constexpr int kAvatarShopSettleFrames = 90;  // the town's start-up windows come and go first
constexpr int kAvatarShopHoldFrames = 60;    // a second's hold is the preview
constexpr int kAvatarShopGiveUpFrames = 1200;

// A shop that is already hiding counts as absent, so no state picks a cell or taps a button in a
// window on its way out.
AvatarShopWindowController* ShownAvatarShop() {
    auto* w = autoplay::VisibleWindow<AvatarShopWindowController>();
    return w && !w->Hiding() ? w : nullptr;
}

// The cells of the shop's current page that `keep` accepts; the first one.
template <class F>
AvatarShopItem* FirstAvatarCell(AvatarShopWindowController& w, F keep) {
    // Inactive pages and cells are passed over, and so is a cell without an Entry(), which is why
    // the predicates given as keep may dereference Entry() without testing it.
    for (const auto& page : w.GetPages())
        if (auto* p = page.Get(); p && p->gameObject()->activeInHierarchy())
            for (const auto& ref : p->ItemCells())
                if (auto* c = dynamic_cast<AvatarShopItem*>(ref.Get());
                    c && c->gameObject()->activeInHierarchy() && c->Entry() && keep(*c))
                    return c;
    return nullptr;
}

}  // namespace

// Done() is true after a failure just as after a success; the difference shows in the error log.
// The finger is lifted here because the caller may stop ticking once Done() is true, and a press
// would then stay down.
void AvatarShopAutoplay::Fail(const std::string& why) {
    engine::Debug::LogError("Autoplay: avatar shop: " + why);
    if (finger_.Down()) finger_.Release();
    state_ = State::Done;
}

// Leaves the finger down; the next Tick lifts it. Returns false with the finger untouched when
// there is no target or it has no screen point, so the caller can try again or fail.
bool AvatarShopAutoplay::Tap(engine::GameObject* target) {
    engine::Vector2 at;
    if (!target || !autoplay::InterfacePoint(target, at)) return false;
    finger_.Press(at);
    return true;
}

void AvatarShopAutoplay::Tick() {
    // A tap lifts on the frame after it went down; a hold lifts in its own step.
    if (state_ != State::Hold && finger_.Release()) return;
    switch (state_) {
        case State::WaitTown: {
            // The order of the tests matters: a frame is counted just when the town is up and no
            // avatar choice is being dealt with. The first try at the button comes on the 90th
            // such frame.
            if (!autoplay::InTown() || autoplay::ChooseAvatarWhenAsked() || ++waitFrames_ < kAvatarShopSettleFrames)
                break;
            auto* hud = autoplay::VisibleWindow<MainInterfaceViewController>();
            // The counter runs on from the settling wait, so the button is tried on counted frames
            // 90 to 1200 and the failure comes on 1201.
            if (hud && Tap(hud->avatarButton.Get(hud)))
                Go(State::WaitShop);
            else if (waitFrames_ > kAvatarShopGiveUpFrames)
                Fail("no avatar button on screen");
            break;
        }
        case State::WaitShop: {
            auto* w = ShownAvatarShop();
            if (!w || w->GetPages().empty()) {
                if (++waitFrames_ > kAvatarShopGiveUpFrames) Fail("the shop did not open");
                break;
            }
            // The hair must start out not worn, because Hold takes IsEquip() turning true as the
            // proof that the preview works.
            auto* c = FirstAvatarCell(*w, [](AvatarShopItem& cell) {
                return cell.Entry()->Model->Type == ItemModel::ItemType::AvatarHair && !cell.IsEquip();
            });
            if (!c) {
                Fail("no hair cell that is not worn");
                break;
            }
            // The cell's middle, clear of its picture and buttons.
            if (!Tap(c->gameObject())) {
                Fail("the hair cell is not on screen");
                break;
            }
            cell_ = engine::Ref<AvatarShopItem>(c);
            item_ = c->Entry()->ItemName;
            Go(State::Hold);
            break;
        }
        // The finger stays down through this state, since Tick skips its automatic lift here;
        // leaving without Release or Fail would carry the press into the next state.
        case State::Hold: {
            auto* c = cell_.Get();
            if (!c) {
                Fail("the held cell went away");
                break;
            }
            // previewSaid_ latches, so the preview is logged once and still counts if the cell
            // stops being worn before the lift.
            if (!previewSaid_ && c->IsEquip()) {
                previewSaid_ = true;
                engine::Debug::Log("Autoplay: avatar shop preview " + item_);
            }
            if (++waitFrames_ < kAvatarShopHoldFrames) break;
            finger_.Release();
            if (!previewSaid_)
                Fail("holding " + item_ + " previewed nothing");
            else
                Go(State::ToTops);
            break;
        }
        case State::ToTops: {
            auto* w = ShownAvatarShop();
            if (!w) break;
            // The return leaves Tick from inside the loop; a break would end just the loop and run
            // on into Fail.
            for (const auto& tab : w->tabs)
                if (tab.Type == ItemModel::ItemType::AvatarTop && Tap(tab.Button.Get(w))) {
                    Go(State::PickTop);
                    return;
                }
            Fail("no tops tab");
            break;
        }
        case State::PickTop: {
            auto* w = ShownAvatarShop();
            const auto* player = PlayerController::Instance();
            // The tops may not be showing right after the tab's tap. Until they are, cells of
            // other types are rejected and the search repeats for up to 90 frames. An owned top is
            // refused because WaitWorn reads ownership as the sign of the purchase.
            auto* c = w ? FirstAvatarCell(*w,
                                          [player](AvatarShopItem& cell) {
                                              return cell.Entry()->Model->Type == ItemModel::ItemType::AvatarTop &&
                                                     !cell.IsOwned() && cell.IsByLevel() &&
                                                     player->IsEnoughMoney(*cell.Entry());
                                          })
                        : nullptr;
            if (!c) {
                if (++waitFrames_ > kAvatarShopSettleFrames) Fail("no affordable top that is not owned");
                break;
            }
            auto* get = c->use.Get(c);
            if (!get || !Tap(get->gameObject())) {
                Fail("the top's get button is not on screen");
                break;
            }
            cell_ = engine::Ref<AvatarShopItem>(c);
            item_ = c->Entry()->ItemName;
            Go(State::WaitInfo);
            break;
        }
        case State::WaitInfo: {
            auto* info = autoplay::VisibleWindow<ItemInfoWindowViewController>();
            auto* buy = info ? info->BuyButton.Get(info) : nullptr;
            if (buy && buy->activeInHierarchy() && Tap(buy))
                Go(State::WaitWorn);
            else if (++waitFrames_ > kAvatarShopGiveUpFrames)
                Fail("the item information window offered no purchase");
            break;
        }
        case State::WaitWorn: {
            auto* c = cell_.Get();
            // The cell must be both owned and worn. A cell that has gone away counts as not bought
            // yet, and the frame limit decides.
            if (c && c->IsOwned() && c->IsEquip()) {
                engine::Debug::Log("Autoplay: avatar shop bought " + item_);
                Go(State::Leave);
            } else if (++waitFrames_ > kAvatarShopGiveUpFrames) {
                Fail("the top was not bought");
            }
            break;
        }
        case State::Leave: {
            // The item information window closes after the purchase; a tap meanwhile would land on it.
            bool infoOpen = false;
            for (auto* w : autoplay::AllWindows())
                infoOpen = infoOpen || dynamic_cast<ItemInfoWindowViewController*>(w) != nullptr;
            if (infoOpen) {
                if (++waitFrames_ > kAvatarShopGiveUpFrames) Fail("the item information window stayed");
                break;
            }
            // The counter is not reset after the wait for the information window, so both waits
            // share one limit of 1200 frames.
            auto* w = ShownAvatarShop();
            if (w && Tap(w->closeButton.Get(w)))
                Go(State::WaitTown2);
            else if (++waitFrames_ > kAvatarShopGiveUpFrames)
                Fail("no close button");
            break;
        }
        // While no level is loading, the close button is tapped again at counts 90, 180, 270 and
        // so on. The frame that lifts such a tap returns before the switch and is not counted.
        case State::WaitTown2:
            if (autoplay::InTown()) {
                engine::Debug::Log("Autoplay: left the avatar shop");
                state_ = State::Done;
            } else if (++waitFrames_ > kAvatarShopGiveUpFrames * 2) {
                Fail("the town did not come back");
            } else if (waitFrames_ % kAvatarShopSettleFrames == 0 && !LevelsManager::IsLoading()) {
                // A press that took no scene change (it landed while something still covered the button).
                if (auto* w = ShownAvatarShop()) Tap(w->closeButton.Get(w));
            }
            break;
        case State::Done:
            break;
    }
}
