/*
 * Keeps a column of pads in step with the offer chain. Show subscribes to the controller's events
 * and adds a pad for an offer that is already visible; afterwards a started offer adds a pad, and
 * a completed or ended one removes it. Dismissed quests are gathered by a short routine that asks
 * for an offer's window again after enough of them. Pads are held by references that may go null,
 * so the code that opens windows works on a snapshot of the living ones.
 */
#include "store/offers/SmartOffersList.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/GameController.h"
#include "store/offers/SmartOfferPadItem.h"
#include "store/offers/SmartOffersController.h"

void SmartOffersList::Show() {
    if (!subscribed_) {
        subscribed_ = true;
        engine::Ref<SmartOffersList> self(this);
        auto* offers = SmartOffersController::Instance();
        started_ = offers->OnOfferStarted.Add([self](Offer o) {
            if (auto* l = self.Get()) l->OnOfferStarted(o);
        });
        auto remove = [self](Offer o) {
            if (auto* l = self.Get()) l->RemoveSmartOffer(o);
        };
        complete_ = offers->OnOfferComplete.Add(remove);
        ended_ = offers->OnOfferEnded.Add(remove);
        dismissed_ = GameController::Instance()->OnQuestDismissed.Add([self](std::shared_ptr<IQuestRecord>) {
            if (auto* l = self.Get()) l->OnQuestDismissed();
        });
    }
    // An offer that started before the subscription raised its event unheard, so it is picked up
    // here.
    const auto& current = SmartOffersController::Instance()->CurrentOffer();
    if (current && current->IsVisible()) AddSmartOffer(current);
}

// Stops at the first pad that begins to bring up its window, because only one offer window may be
// up at a time.
void SmartOffersList::ShowWindows() {
    for (auto* pad : Pads())
        if (pad->Show(true)) return;
}

SmartOfferPadItem* SmartOffersList::AddSmartOffer(const Offer& offer) {
    auto* tpl = offerTemplate.Get(this);
    auto* parent = grid.Get(this);
    if (!tpl || !parent || !offer) {
        engine::Debug::LogError("The offer column has no pad template or grid; no pad for " +
                                (offer ? offer->Name : std::string("(none)")));
        return nullptr;
    }
    auto* go = engine::GameObject::Instantiate(tpl, parent->transform());
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetName(offer->Name);
    auto* pad = go->GetComponent<SmartOfferPadItem>();
    if (!pad) {
        engine::Debug::LogError("The offer pad template has no SmartOfferPadItem");
        // Without this, the copy would stay in the grid with nothing to control it.
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    pad->Init(offer);
    offersAliases.emplace_back(pad);
    if (auto* s = scroll.Get(this)) s->ResetPosition();
    parent->Reposition();
    return pad;
}

// Matches by name. The pad leaves the list before it fades, so Pads() no longer returns it, and
// the grid closes the gap only in the callback, once the object is gone.
void SmartOffersList::RemoveSmartOffer(const Offer& offer) {
    if (!offer) return;
    for (auto it = offersAliases.begin(); it != offersAliases.end(); ++it) {
        auto* pad = it->Get();
        if (!pad || !pad->Model() || pad->Model()->Name != offer->Name) continue;
        offersAliases.erase(it);
        engine::Ref<SmartOffersList> self(this);
        pad->Hide([self] {
            if (auto* l = self.Get())
                if (auto* g = l->grid.Get(l)) g->SetRepositionNow(true);
        });
        return;
    }
}

// Builds a new vector, so callers can go on looping while Show or an event changes the list.
std::vector<SmartOfferPadItem*> SmartOffersList::Pads() const {
    std::vector<SmartOfferPadItem*> out;
    for (const auto& r : offersAliases)
        if (auto* p = r.Get()) out.push_back(p);
    return out;
}

void SmartOffersList::OnOfferStarted(const Offer& offer) {
    if (auto* pad = AddSmartOffer(offer)) pad->Show(false);
}

void SmartOffersList::OnQuestDismissed() {
    // Dismissals less than a second apart count once.
    if (reshow_) StopRoutine(reshow_);
    // The wait starts afresh each time: dismissals at 0 s and 0.6 s lead to one count at 1.6 s.
    reshow_ = StartRoutine(ReshowCheck());
}

engine::Routine SmartOffersList::ReshowCheck() {
    co_await engine::WaitSeconds{1.f};
    // Cleared before the pads are handled, so that a dismissal from here on starts a new wait and
    // does not stop this routine.
    reshow_ = {};
    const auto& container =
        SmartOffersController::IsExist() ? SmartOffersController::Instance()->SmartOffersContainer() : nullptr;
    const int needed = container ? container->QuestsCompleteCount : 5;
    for (auto* pad : Pads()) {
        const auto& offer = pad->Model();
        // The count is kept on the offer. With 5 needed, four dismissals end here, and the fifth
        // resets the count and asks for the window. The reset stands even if Show declines.
        if (!offer || ++offer->QuestsCompletes < needed) continue;
        offer->QuestsCompletes = 0;
        pad->Show(false);
    }
}

// Asks whether each controller still exists, so that teardown does not depend on their order.
// Clearing the flag lets a later Show subscribe again.
void SmartOffersList::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (SmartOffersController::IsExist()) {
        auto* offers = SmartOffersController::Instance();
        offers->OnOfferStarted.Remove(started_);
        offers->OnOfferComplete.Remove(complete_);
        offers->OnOfferEnded.Remove(ended_);
    }
    if (GameController::IsExists()) GameController::Instance()->OnQuestDismissed.Remove(dismissed_);
}

void SmartOffersList::OnDestroyed() {
    Unsubscribe();
    SceneBehaviourEx::OnDestroyed();
}

QM_COMPONENT(SmartOffersList, "SmartOffersList");

// AddSmartOffer cannot work without grid and offerTemplate, while scroll may be left unset.
void SmartOffersList::Describe(engine::Schema<SmartOffersList>& s) {
    s.Field("scroll", &SmartOffersList::scroll)
        .Field("grid", &SmartOffersList::grid)
        .Field("offerTemplate", &SmartOffersList::offerTemplate);
}
