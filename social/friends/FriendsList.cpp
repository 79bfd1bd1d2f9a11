/*
 * Loads the friends, builds a row for each invitation to answer and each friend, and sends the
 * player's answers to the backend. Init leads through InitFriends to OnLoadFriends, either at once
 * from the kept list or later from GiftsController; levels follow in a separate request and are
 * matched to rows by ID. Backend answers may come after the tab or a row is gone, so callbacks
 * hold Refs and test them. IsLoading is shared by all instances and blocks the window's tab
 * buttons, so every way a fetch can end has to clear it.
 */
#include "social/friends/FriendsList.h"

#include <algorithm>

#include "gui/common/MessageBox.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputHelper.h"
#include "social/GiftsController.h"
#include "social/friends/FriendPosition.h"
#include "social/friends/InviteFriends.h"
#include "social/gifts/Gifts.h"
#include "town/avatar/AvatarsController.h"

namespace {

FriendsController* FriendsListBackend() { return PlayfabController::Instance()->Friends(); }

std::string FriendsListOwnID() { return PlayfabController::Instance()->PlayFabID(); }

void SendFriendsEvent(const std::string& from, const std::string& to, const std::string& type) {
    engine::services::Analytics::NewCustomEvent("Friends", {{"From", from}, {"To", to}, {"Type", type}});
}

}  // namespace

// ---- showing the tab

void FriendsList::Init() {
    // The templates are only copied from. FriendPosition::Init switches each copy on.
    if (auto* t = friendTemplate.Get(this)) t->gameObject()->SetActive(false);
    if (auto* t = waitingFriendTemplate.Get(this)) t->gameObject()->SetActive(false);
    if (auto* wake = WakeupAllButton.Get(this)) {
        const bool hooked = wakeUpAllFriendCitizens && lastWakeUpAll;
        // The gap must be more than 86,400,000 ms: after 23 hours (82,800,000 ms) the button stays
        // hidden, after 25 hours (90,000,000 ms) it shows.
        wake->SetActive(hooked && engine::DateTime::UtcNowMs() - lastWakeUpAll() > WakeUpAllPeriodMs);
    }
    // The connection doubles as the mark that the drags are hooked, so a second Init without a
    // DeInit adds no second pair of handlers.
    if (auto* scroll = scrollView.Get(this); scroll && !dragStarted_) {
        engine::Ref<FriendsList> self(this);
        dragStarted_ = scroll->onDragStarted.Add([self] {
            if (auto* list = self.Get()) list->OnDragStarted();
        });
        dragFinished_ = scroll->onDragFinished.Add([self] {
            if (auto* list = self.Get()) list->OnDragFinished();
        });
    }
    InitFriends();
}

void FriendsList::DeInit() {
    if (auto* scroll = scrollView.Get(this)) {
        scroll->onDragStarted.Remove(dragStarted_);
        scroll->onDragFinished.Remove(dragFinished_);
    }
    // Without this reset the next Init would take the removed handlers for live ones and never
    // hook the drags again.
    dragStarted_ = dragFinished_ = {};
    CancelLevelUpdate();
    ClearList();
    // Dropping the list makes the next Init ask GiftsController again instead of showing the kept
    // one.
    friends = nullptr;
}

void FriendsList::OnDestroyed() {
    // The flag is static and outlives the tab: left true, it would keep the tab buttons of the
    // next friends window dead.
    IsLoading = false;
    CancelLevelUpdate();
    if (AvatarsController::IsExists()) AvatarsController::Instance()->CleanUpDelayed();
    SceneBehaviourEx::OnDestroyed();
}

void FriendsList::InitFriends() {
    // A fetch already under way will fill the tab, so a second one is not started.
    if (IsLoading) return;
    IsLoading = true;
    ClearList();
    if (friends) {
        // OnLoadFriends replaces the friends pointer while it still reads its argument. Passing
        // *friends itself could free the list in the middle of the loop.
        const FriendList copy = *friends;
        OnLoadFriends(copy);
        return;
    }
    engine::Ref<FriendsList> self(this);
    GiftsController::Instance()->GetFriends(
        false,
        [self](const FriendList& list) {
            if (auto* tab = self.Get())
                tab->OnLoadFriends(list);
            else
                IsLoading = false;
        },
        [](const PlayFabError*) { IsLoading = false; });
}

void FriendsList::ClearList() {
    // A row that was destroyed elsewhere reads as null and is skipped.
    for (auto& row : positions)
        if (auto* r = row.Get()) engine::GameObject::DestroyImmediate(r->gameObject());
    positions.clear();
    // The loading mark stays on until OnLoadFriends has built the rows.
    if (auto* loading = loadingGO.Get(this)) loading->SetActive(true);
}

FriendPosition* FriendsList::AddRow(FriendPosition* proto, const FriendsController::FriendPtr& person) {
    auto* g = grid.Get(this);
    if (!proto || !g) return nullptr;
    auto* go = engine::GameObject::Instantiate(proto->gameObject(), g->transform());
    auto* row = go ? go->GetComponent<FriendPosition>() : nullptr;
    if (!row) return nullptr;
    // The list is set before Init, so the row can already reach its tab when it is switched on. A
    // null template or grid gives no row, and nothing is added to positions.
    row->SetList(this);
    row->Init(person);
    positions.emplace_back(row);
    return row;
}

void FriendsList::OnLoadFriends(const FriendList& list) {
    IsLoading = false;
    // A new vector is made, but its entries point to the same person records, so a level or tag
    // changed through a row is seen here too.
    friends = std::make_shared<FriendList>(list);
    // The gifts tab points to this same list, so a person dropped by RemoveRow leaves it there as
    // well.
    if (auto* g = gifts.Get(this)) g->Friends = friends;
    // The tab was left meanwhile: the list waits for its next Init.
    if (!gameObject()->activeInHierarchy()) return;
    ClearList();
    auto* invite = inviteFriends.Get(this);
    int friendsNum = 0;
    FriendList collected;
    // Only the first rows get their level at once. With a limit of 12, 3 invitations and 20
    // friends, it collects the 3 invitations and 9 friends; the other 11 wait for UpdateLevels.
    const auto collect = [&](const FriendsController::FriendPtr& p) {
        if (static_cast<int>(collected.size()) < InitialVisibleItemsCount) collected.push_back(p);
    };
    // Invitations to answer come first, so they need their own pass before the friends. Rows stand
    // in the order in which they are added.
    for (const auto& p : list)
        if (p && !p->IsFriend() && !p->IsInvited()) {
            AddRow(waitingFriendTemplate.Get(this), p);
            collect(p);
        }
    // Every friend is counted here, beyond the collect limit too: 20 friends give friendsNum 20.
    for (const auto& p : list)
        if (p && p->IsFriend()) {
            AddRow(friendTemplate.Get(this), p);
            collect(p);
            ++friendsNum;
        }
    // The player's own invitations ("Invite") show no row here.
    if (invite) invite->FriendsNum = friendsNum;
    std::string shown;
    for (const auto& p : list)
        if (p && (p->IsFriend() || !p->IsInvited())) shown += " " + p->ID;
    engine::Debug::Log("Friends window: rows" + shown);
    if (!collected.empty()) {
        engine::Ref<FriendsList> self(this);
        FriendsListBackend()->GetFriendsLevels(
            collected,
            [self](const FriendList& answered) {
                if (auto* tab = self.Get()) tab->OnLoadFriendsLevels(answered);
            },
            nullptr);
    }
    // The grid has to place the new rows before the scroll view is reset, since the reset works on
    // their final layout.
    if (auto* g = grid.Get(this)) g->Reposition();
    if (auto* scroll = scrollView.Get(this)) scroll->ResetPosition();
    if (auto* loading = loadingGO.Get(this)) loading->SetActive(false);
}

// ---- levels while scrolling

void FriendsList::CancelLevelUpdate() {
    // -1 means that no call is pending, so cancelling twice is harmless.
    if (updateLevelsCallID != -1) engine::TweenEngine::cancel(updateLevelsCallID);
    updateLevelsCallID = -1;
}

void FriendsList::OnDragStarted() { CancelLevelUpdate(); }

void FriendsList::OnDragFinished() {
    // Only the last drag counts. Drags that end at 0 s and 1.5 s lead to one request at 3.5 s, not
    // two.
    CancelLevelUpdate();
    engine::Ref<FriendsList> self(this);
    updateLevelsCallID = engine::TweenEngine::delayedCall(gameObject(), UpdateLevelsDelay, [self] {
                             if (auto* tab = self.Get()) tab->UpdateLevels();
                         }).uniqueId();
}

void FriendsList::UpdateLevels() {
    // The delayed call has fired and its ID is spent; kept, it would make LevelUpdatePending
    // report a call that no longer exists.
    updateLevelsCallID = -1;
    if (!friends) return;
    FriendList collected;
    for (const auto& ref : positions) {
        auto* row = ref.Get();
        // Asks only for rows that are on screen and have had no answer since their Init, so
        // scrolling back over known rows costs no request.
        if (!row || !row->IsVisible() || row->LevelWasSet() || !row->FriendData()) continue;
        const auto& id = row->FriendData()->ID;
        const auto it = std::find_if(friends->begin(), friends->end(), [&](const auto& f) { return f && f->ID == id; });
        if (it != friends->end()) collected.push_back(*it);
    }
    if (collected.empty()) return;
    engine::Ref<FriendsList> self(this);
    FriendsListBackend()->GetFriendsLevels(
        collected,
        [self](const FriendList& answered) {
            if (auto* tab = self.Get()) tab->OnLoadFriendsLevels(answered);
        },
        nullptr);
}

void FriendsList::OnLoadFriendsLevels(const FriendList& list) {
    if (!gameObject()->activeInHierarchy()) return;
    for (const auto& ref : positions) {
        auto* row = ref.Get();
        if (!row || !row->FriendData()) continue;
        const auto& id = row->FriendData()->ID;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f && f->ID == id; });
        // A row the answer leaves out keeps LevelWasSet false and is asked for again after a later
        // drag.
        if (it != list.end()) row->UpdateLevel(**it);
    }
}

// ---- the friend operations

void FriendsList::Report(const char* what, const FriendsController::Friend& person, bool ok) {
    engine::Debug::Log(std::string("Friends window: ") + what + " " + person.ID + (ok ? " done" : " refused"));
}

void FriendsList::OnAcceptWaitingFriendClick(WaitingFriendPosition* row) {
    if (!row || !row->FriendData()) return;
    // The record is copied out of the row because the answer may come when the row no longer
    // exists. The callback then still has the person for the log and the event.
    const auto person = row->FriendData();
    engine::Ref<WaitingFriendPosition> rowRef(row);
    engine::Ref<FriendsList> self(this);
    InputHelper::ShowActivityView();
    FriendsListBackend()->AcceptInvite(person, [person, rowRef, self](bool ok) {
        Report("accept", *person, ok);
        // The busy indicator is hidden before any early return, or a refused accept would leave it
        // up.
        InputHelper::HideActivityView();
        if (!ok) {
            // The person stays an invitation: a refused accept must not show them as a friend.
            if (auto* r = rowRef.Get()) {
                r->AcceptRefused();
                MessageBox::ShowMessageBox(r->gameObject()->GetComponentInParent<ViewController>(),
                                           "ID_Text_FriendsWindow_AddError");
            }
            return;
        }
        // The record is shared with the friends list, so the cleared tags show there without a new
        // fetch.
        person->Tags.clear();
        if (auto* tab = self.Get())
            if (auto* invite = tab->inviteFriends.Get(tab)) invite->CountFriendChange(1);
        SendFriendsEvent(person->ID, FriendsListOwnID(), "Accept");
    });
}

void FriendsList::RemoveRow(FriendPosition* row) {
    // A copy, not a reference: the row that owns the field is destroyed below, while the record is
    // still needed to clean the lists.
    const auto person = row->FriendData();
    // The entry goes before the object does, because it is found by comparing live pointers and a
    // destroyed row would read as null.
    positions.erase(std::remove_if(positions.begin(), positions.end(),
                                   [row](const engine::Ref<FriendPosition>& r) { return r.Get() == row; }),
                    positions.end());
    // The list is the one the gifts controller caches: the person leaves it there too.
    const auto drop = [&](FriendList& l) { l.erase(std::remove(l.begin(), l.end(), person), l.end()); };
    if (friends) drop(*friends);
    if (GiftsController::IsExists())
        if (const auto& cached = GiftsController::Instance()->Friends()) drop(*cached);
    engine::GameObject::DestroyImmediate(row->gameObject());
    // Laid out again last, when the row is gone, so the rows below close the gap.
    if (auto* g = grid.Get(this)) g->Reposition();
}

void FriendsList::OnRemoveFriendClick(FriendPosition* row) {
    if (!row || !row->FriendData()) return;
    const auto person = row->FriendData();
    engine::Ref<FriendsList> self(this);
    engine::Ref<FriendPosition> rowRef(row);
    InputHelper::ShowActivityView();
    FriendsListBackend()->RemoveFriend(person, [self, rowRef, person](bool ok) {
        Report("remove", *person, ok);
        InputHelper::HideActivityView();
        if (!ok) return;
        if (auto* tab = self.Get()) {
            // The row may be gone while the tab lives, for instance after the list was rebuilt.
            // The friend count still drops by one, since the backend did remove the friend.
            if (rowRef) tab->RemoveRow(rowRef.Get());
            if (auto* invite = tab->inviteFriends.Get(tab)) invite->CountFriendChange(-1);
        }
        SendFriendsEvent(FriendsListOwnID(), person->ID, "Removed");
    });
}

void FriendsList::OnDeclineInviteFriendClick(WaitingFriendPosition* row) {
    if (!row || !row->FriendData()) return;
    const auto person = row->FriendData();
    engine::Ref<FriendsList> self(this);
    engine::Ref<FriendPosition> rowRef(row);
    InputHelper::ShowActivityView();
    // Read before the request, so the log, the event and the choice of call agree even if the
    // record changes before the answer.
    const bool mine = person->IsInvited();
    auto done = [self, rowRef, person, mine](bool ok) {
        Report(mine ? "withdraw" : "decline", *person, ok);
        InputHelper::HideActivityView();
        if (!ok) return;
        // The friend count is left alone, unlike in OnRemoveFriendClick: OnLoadFriends never
        // counted an invitation as a friend.
        if (auto* tab = self.Get(); tab && rowRef) tab->RemoveRow(rowRef.Get());
        if (mine) SendFriendsEvent(person->ID, FriendsListOwnID(), "Declined");
    };
    // Withdrawing the player's own invitation is a plain removal for the backend; only an
    // invitation from someone else is declined.
    if (mine)
        FriendsListBackend()->RemoveFriend(person, std::move(done));
    else
        FriendsListBackend()->DeclineInvite(person, std::move(done));
}

void FriendsList::WakeUpAll() {
    if (!wakeUpAllFriendCitizens) return;
    engine::Ref<FriendsList> self(this);
    InputHelper::ShowActivityView();
    wakeUpAllFriendCitizens([self] {
        InputHelper::HideActivityView();
        if (auto* tab = self.Get())
            if (auto* window = tab->gameObject()->GetComponentInParent<ViewController>()) window->Close();
        auto info = std::make_shared<MessageBox::Info>(
            "ID_Text_FriendPushSent_WakeUpAllMessage",
            [](MessageBoxViewController::MessageBoxBag& bag) {
                if (auto* box = bag.MessageBox.Get()) box->Close();
            },
            "ID_Text_MessageBox_OK");
        // The friends window has just been told to close, so the message is shown without a parent
        // window.
        MessageBox::ShowMessageBox(nullptr, info);
    });
}

std::vector<FriendPosition*> FriendsList::Positions() const {
    std::vector<FriendPosition*> out;
    // Destroyed rows stay in the result as null, so callers must check each entry.
    for (const auto& r : positions) out.push_back(r.Get());
    return out;
}

QM_COMPONENT(FriendsList, "FriendsList");

void FriendsList::Describe(engine::Schema<FriendsList>& s) {
    s.Field("inviteFriends", &FriendsList::inviteFriends)
        .Field("gifts", &FriendsList::gifts)
        .Field("friendTemplate", &FriendsList::friendTemplate)
        .Field("waitingFriendTemplate", &FriendsList::waitingFriendTemplate)
        .Field("loadingGO", &FriendsList::loadingGO)
        .Field("scrollView", &FriendsList::scrollView)
        .Field("grid", &FriendsList::grid)
        .Field("WakeupAllButton", &FriendsList::WakeupAllButton)
        .Field("InitialVisibleItemsCount", &FriendsList::InitialVisibleItemsCount);
}
