/*
 * Fills the invite tab on each Init, then lets backend answers, button clicks and the window's
 * closing update it. Init clears the last visit's rows and asks for the code; it then shows the
 * saved people or fetches new ones, and draws the bar from FriendsNum. Answers may come after the
 * tab is gone, so each callback holds an engine::Ref and resolves it again before touching the
 * tab. FriendsNum ties the parts together: the count fetch and a friend added by code change it,
 * the bar shows it, and AddRewards grants from it when the window closes.
 */
#include "social/friends/InviteFriends.h"

#include <algorithm>

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "online/AndroidNativeAPI.h"
#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"
#include "platform/services/Analytics.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropController.h"
#include "scene/InputHelper.h"
#include "social/GiftsController.h"
#include "social/friends/AddCodeWindow.h"
#include "social/friends/FriendPosition.h"
#include "store/AdsSettingsModel.h"
#include "store/shop/BuyButton.h"

QM_SERIALIZABLE(InvitedFriendsData, "InvitedFriendsData, Quillmere");

// The list and its time belong together: a list read back without RefreshTime would have 0 there,
// and Init would fetch a new one at once.
void InvitedFriendsData::Describe(engine::Schema<InvitedFriendsData>& s) {
    s.Field("RefreshTime", &InvitedFriendsData::RefreshTime).Field("Friends", &InvitedFriendsData::Friends);
}

namespace {

FriendsController* InviteBackend() { return PlayfabController::Instance()->Friends(); }

void SendInviteEvent(const std::string& to, const std::string& type) {
    engine::services::Analytics::NewCustomEvent(
        "Friends", {{"From", PlayfabController::Instance()->PlayFabID()}, {"To", to}, {"Type", type}});
}

// "{0}" and "{1}" filled in one pass, so that a value holding a placeholder is not filled again.
std::string InviteShareFormat(const std::string& format, const std::string& first, const std::string& second) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The bound on i + 2 keeps the look-ahead inside the string, so a cut-off "{0" at the end
        // is copied as it stands, as is "{2}". With "{0} {1}", first "a{1}" and second "XY", the
        // result is "a{1} XY".
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? first : second;
            // Lands on the closing brace; the loop's own ++i then steps past it.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Null while there is no game state, so callers must check before use; PlayerController is not
// asked in that case.
std::shared_ptr<PlayerInfoModel> InvitePlayerInfo() {
    if (!CurrentGameState::IsExist()) return nullptr;
    return PlayerController::Instance()->PlayerInfo();
}

// Gives an empty list when the player info or its settings are absent. InitProgressBar then logs
// and draws no steps, and AddRewards finds nothing to grant.
std::vector<InviteRewards::Step> InviteSteps() {
    const auto info = InvitePlayerInfo();
    return info && info->Settings() ? info->Settings()->FaceBookRewardItems() : std::vector<InviteRewards::Step>{};
}

}  // namespace

// ---- the reward steps

std::vector<InviteRewards::Step> InviteRewards::TakeDue(const std::vector<Step>& steps, int friendsNum,
                                                        engine::OrderedMap<int, bool>& granted) {
    std::vector<Step> due;
    for (const auto& step : steps) {
        // Only the key's presence counts, not the bool stored under it. With steps at 1, 3 and 5
        // friends, friendsNum 3 and 1 already marked, only step 3 is returned. An unknown count of
        // -1 reaches no step of 0 or more.
        if (granted.find(step.friends) != granted.end() || friendsNum < step.friends) continue;
        granted.insert_or_assign(step.friends, true);
        due.push_back(step);
    }
    return due;
}

// ---- the tab

void InviteFriends::Awake() {
    SceneBehaviourEx::Awake();
    engine::Ref<InviteFriends> self(this);
    // The buttons are hooked here and not in Init, which runs on every selection and would add one
    // more handler each time. A button absent from the layout is skipped.
    const auto bind = [&](engine::GameObject* button, void (InviteFriends::*handler)()) {
        if (!button) return;
        engine::ui::UIEventListener::Get(button)->onClick.Add([self, handler](engine::GameObject*) {
            if (auto* tab = self.Get()) (tab->*handler)();
        });
    };
    bind(shareButton.Get(this), &InviteFriends::OnSendCode);
    bind(addCodeButton.Get(this), &InviteFriends::OnAddCode);
}

// Looks the window up through the parents at each call, so the result can be null and has to be
// checked before it is dereferenced.
ViewController* InviteFriends::Window() const { return gameObject()->GetComponentInParent<ViewController>(); }

void InviteFriends::Init() {
    if (auto* t = inviteFriendPositionTemplate.Get(this)) t->gameObject()->SetActive(false);
    if (auto* r = refreshObject.Get(this)) r->SetActive(false);
    if (auto* f = facebookButton.Get(this)) f->SetActive(false);
    ClearList();
    if (auto* label = code.Get(this)) {
        // The code is shown as plain text, so nothing in it is read as label markup.
        label->SetSupportEncoding(false);
        label->SetText("");
    }
    if (auto* loading = codeLoading.Get(this)) loading->SetActive(true);
    // Shared by the callbacks below; capturing this instead would leave them with a dangling
    // pointer once the tab is destroyed.
    engine::Ref<InviteFriends> self(this);
    InviteBackend()->GetInviteCode([self](bool ok, const std::string& value) {
        if (auto* tab = self.Get()) tab->OnInviteCodeReceived(ok, value);
    });

    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (storage) {
        // A stored value of another type is reported before GetSafeData is asked for the list, so
        // the loss of the old list leaves a trace in the log.
        const auto any = storage->GetData(InvitedFriendsData::DataTypeName);
        if (any && !any.Is<InvitedFriendsData>())
            engine::Debug::LogError("The saved \"InvitedFriendsData\" has another shape; a new list is fetched");
        invitedFriendsData = storage->GetSafeData<InvitedFriendsData>(
            InvitedFriendsData::DataTypeName, [] { return std::make_shared<InvitedFriendsData>(); });
    }
    // Without a game state or storage the tab works on a list of its own, so the code below can
    // dereference it freely. Its RefreshTime is 0, which leads to the fetch.
    if (!invitedFriendsData) invitedFriendsData = std::make_shared<InvitedFriendsData>();
    auto& saved = invitedFriendsData->Friends;
    // Empty entries go before the list is used, since each remaining one becomes a row.
    saved.erase(std::remove(saved.begin(), saved.end(), nullptr), saved.end());

    // The test is strict: a list fetched at time T is still shown at T + 86,400,000 ms and fetched
    // anew one millisecond later. A RefreshTime of 0 is long past, so a new record takes this
    // branch.
    if (invitedFriendsData->RefreshTime + ListLifetimeMs < engine::DateTime::NowMs()) {
        if (auto* loading = loadingGO.Get(this)) loading->SetActive(true);
        if (auto* r = refreshObject.Get(this)) r->SetActive(false);
        InviteBackend()->GetPeopleForInvite(
            [self](const FriendsController::FriendList& list) {
                if (auto* tab = self.Get()) tab->OnPeopleForInviteLoad(list);
            },
            nullptr);
    } else {
        ShowInvitedFriends(FriendsController::FriendList(saved.begin(), saved.end()));
    }

    // Until the count is known the bar is drawn for 0, which InitProgressBar raises to the count
    // recorded at the last close, so the player sees the old progress while the fetch is out.
    // FriendsNum itself stays -1 until the answer.
    if (FriendsNum == -1) {
        InitProgressBar(0);
        InitFriends();
    } else {
        InitProgressBar(FriendsNum);
    }

    auto* window = Window();
    // Hooks each window once, however often the tab is selected in it; a handler per Init would
    // run AddRewards several times on one close. If the tab has moved to another window, the old
    // one is let go first.
    if (window && rewardsWindow_.Get() != window) {
        if (auto* old = rewardsWindow_.Get()) old->OnWindowClosed.Remove(windowClosed_);
        rewardsWindow_ = engine::Ref<ViewController>(window);
        windowClosed_ = window->OnWindowClosed.Add([self](ViewController* w) {
            if (auto* tab = self.Get()) tab->AddRewards(w);
        });
    }

    refreshItem = std::make_shared<ShopModel::ShopItem>(RefreshItemPath, 1, 1, ItemModel::PriceType::Crystals);
    if (state) refreshItem->Model = state->GetModel<ItemModel>(RefreshItemPath);
    if (auto* buy = refreshButton.Get(this)) {
        buy->Init(refreshItem);
        // The handler of the previous Init is taken off before a new one is added, so one click
        // starts one purchase.
        buy->OnBuyClicked.Remove(buyClicked_);
        buyClicked_ = buy->OnBuyClicked.Add([self](engine::GameObject* button) {
            if (auto* tab = self.Get()) tab->OnRefreshPlayerList(button);
        });
    }
}

void InviteFriends::ClearList() {
    // The whole row object is destroyed at once, not just its component, so old rows are gone
    // before new ones are added and the grid is laid out. Rows already destroyed elsewhere resolve
    // to null and are skipped.
    for (auto& row : positions)
        if (auto* r = row.Get()) engine::GameObject::DestroyImmediate(r->gameObject());
    positions.clear();
}

// ---- the code

void InviteFriends::OnInviteCodeReceived(bool success, const std::string& value) {
    auto* loading = codeLoading.Get(this);
    if (!loading) return;
    // The delayed call runs a second later, when the tab may be gone, so it holds the loading mark
    // by its own Ref. The mark is hidden after a failure too.
    engine::Ref<engine::GameObject> mark(loading);
    engine::TweenEngine::delayedCall(1.f, [mark] {
        if (auto* m = mark.Get()) m->SetActive(false);
    });
    // After a failure the label stays blank from Init, while inviteCode keeps what an earlier
    // success stored, so sharing still works with that code.
    if (!success) return;
    inviteCode = value;
    if (auto* label = code.Get(this)) label->SetText(value);
}

void InviteFriends::OnSendCode() {
    // Nothing is shared before a code has arrived. In the localized text {0} takes the store link
    // from the ads settings, or nothing without them, and {1} takes the code.
    if (inviteCode.empty()) return;
    const auto ads = AdsSettingsModel::Get();
    const auto* settings = InstancesManager::Settings();
    const std::string title = settings ? settings->productName : std::string();
    AndroidNativeAPI::shareText(title, InviteShareFormat(LocalizationManager::GetLocalizedString(ShareTextId),
                                                         ads ? ads->CrossPlatformLink : std::string(), inviteCode));
}

AddCodeViewController* InviteFriends::AddCodeWindow() const { return addCodeWindow.Get(); }

void InviteFriends::OnAddCode() {
    auto* wm = InstancesManager::WindowsManager();
    if (!wm) return;
    // The two connection fields serve one window at a time; an earlier window is released before
    // they are overwritten, or its handlers could no longer be removed.
    DetachAddCodeWindow();
    auto ref = wm->CreateWindow<AddCodeViewController>(Window(), std::make_shared<AddCodeWindowStarter>());
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("The add-code window could not be opened");
        return;
    }
    addCodeWindow = engine::Ref<AddCodeViewController>(window);
    engine::Ref<InviteFriends> self(this);
    // Both handlers are attached before Show, so nothing the window reports once it is shown can
    // be missed.
    codeAdded_ = window->OnCodeAdded.Add([self](const std::string& value) {
        if (auto* tab = self.Get()) tab->OnCodeAdded(value);
    });
    codeWindowClosed_ = window->OnWindowClosed.Add([self](ViewController*) {
        if (auto* tab = self.Get()) tab->DetachAddCodeWindow();
    });
    window->Show();
}

void InviteFriends::DetachAddCodeWindow() {
    // May run twice for one window, after a code is entered and again on its closing: the first
    // run empties the Ref, and the second finds nothing to remove.
    if (auto* w = addCodeWindow.Get()) {
        w->OnCodeAdded.Remove(codeAdded_);
        w->OnWindowClosed.Remove(codeWindowClosed_);
    }
    codeAdded_ = codeWindowClosed_ = {};
    addCodeWindow = {};
}

void InviteFriends::OnCodeAdded(const std::string& value) {
    // Detaching first means one code per opened window: a second one from the same window has no
    // handler.
    DetachAddCodeWindow();
    // Input stays locked over two backend calls, the lookup and the adding. Each way out has to
    // unlock it: the tab being gone, the code not being found, and the answer to AddFriend.
    InputHelper::ShowActivityView();
    engine::Ref<InviteFriends> self(this);
    InviteBackend()->GetPlayerFromInviteCode(value, [self](bool found, const std::string& playerId) {
        if (auto* tab = self.Get())
            tab->OnPlayerRetreivedFromCode(found, playerId);
        else
            InputHelper::HideActivityView();
    });
}

void InviteFriends::OnPlayerRetreivedFromCode(bool found, const std::string& playerId) {
    if (!found) {
        InputHelper::HideActivityView();
        MessageBox::ShowMessageBox(Window(), "ID_Text_InviteCode_Error");
        return;
    }
    engine::Ref<InviteFriends> self(this);
    InviteBackend()->AddFriend(playerId, [self, playerId](bool ok, const std::string& text) {
        // Unlocks before the tab is resolved, because the tab may have been destroyed during the
        // call; the boxes below then get a null window.
        InputHelper::HideActivityView();
        auto* tab = self.Get();
        auto* window = tab ? tab->Window() : nullptr;
        // The text has two meanings: the new friend's name on success, an error code on failure.
        // Testing ok first keeps a player named "-4" from being taken for the error.
        if (!ok && text == "-4") {
            MessageBox::ShowMessageBox(window, "ID_Text_FriendsWindow_FriendAlreadyAdded");
            return;
        }
        if (ok) {
            auto info = std::make_shared<MessageBox::Info>();
            // The name is the other player's own text: it is shown plain in the box.
            info->messageText = text + "\n" + LocalizationManager::GetLocalizedString("ID_Text_FriendsWindow_Added");
            // A box without this action has no close button: the player could never leave it.
            info->OnCloseButtonAction = [](MessageBoxViewController::MessageBoxBag& bag) {
                if (auto* box = bag.MessageBox.Get()) box->Close();
            };
            if (auto* box = MessageBox::ShowMessageBox(window, info))
                if (auto* label = box->messageLabel.Get(box)) label->SetSupportEncoding(false);
            if (tab) tab->CountFriendChange(1);
        } else {
            MessageBox::ShowMessageBox(window, "ID_Text_FriendsWindow_AddError");
        }
        // Reached after a success and after a general failure alike; only the already-added case
        // returns earlier and sends no event.
        SendInviteEvent(playerId, "AddByCode");
    });
}

// ---- people to invite

void InviteFriends::OnPeopleForInviteLoad(const FriendsController::FriendList& list) {
    // An answer that finds the tab hidden is dropped whole. RefreshTime keeps its old value, so a
    // list that had expired is fetched again at the next Init.
    if (!gameObject()->activeInHierarchy()) return;
    invitedFriendsData->RefreshTime = engine::DateTime::NowMs();
    // Copies the pointers, not the people: the saved list and the rows share the same Friend
    // objects.
    invitedFriendsData->Friends.assign(list.begin(), list.end());
    ShowInvitedFriends(list);
}

void InviteFriends::ShowInvitedFriends(const FriendsController::FriendList& list) {
    ClearList();
    auto* proto = inviteFriendPositionTemplate.Get(this);
    auto* grid = table.Get(this);
    if (proto && grid)
        for (const auto& person : list) {
            auto* go = engine::GameObject::Instantiate(proto->gameObject(), grid->transform());
            auto* row = go ? go->GetComponent<InviteFriendPosition>() : nullptr;
            // A copy without the row component cannot show a person and is left out of positions.
            if (!row) continue;
            row->inviteFriends.Set(this);
            row->Init(person);
            positions.emplace_back(row);
        }
    if (auto* r = refreshObject.Get(this)) {
        r->SetActive(true);
        // New rows are added behind the refresh object, so it is moved to the end again each time.
        // This has to come before Reposition, which lays out the children, and the scroll is reset
        // only after that, on the final layout.
        r->transform()->SetAsLastSibling();
    }
    if (grid) grid->Reposition();
    if (auto* scroll = scrollView.Get(this)) scroll->ResetPosition();
    if (auto* loading = loadingGO.Get(this)) loading->SetActive(false);
}

void InviteFriends::OnRefreshPlayerList(engine::GameObject*) {
    if (!refreshItem) return;
    engine::Ref<InviteFriends> self(this);
    PlayerController::Instance()->BuyItem(
        *refreshItem,
        [self](bool bought) {
            // The list is replaced only after a completed purchase; a refused or cancelled one
            // leaves the present rows alone.
            if (auto* tab = self.Get(); tab && bought) tab->FetchPeople();
        },
        Window(), 1);
}

void InviteFriends::FetchPeople() {
    if (auto* loading = loadingGO.Get(this)) loading->SetActive(true);
    if (auto* r = refreshObject.Get(this)) r->SetActive(false);
    ClearList();
    if (auto* grid = table.Get(this)) grid->Reposition();
    if (auto* scroll = scrollView.Get(this)) scroll->ResetPosition();
    InputHelper::ShowActivityView();
    // Every end of the paid fetch unlocks input, whatever became of the tab: the crystal is spent either way.
    engine::Ref<InviteFriends> self(this);
    InviteBackend()->GetPeopleForInvite(
        [self](const FriendsController::FriendList& list) {
            InputHelper::HideActivityView();
            if (auto* tab = self.Get()) tab->OnPeopleForInviteLoad(list);
        },
        [](const PlayFabError*) { InputHelper::HideActivityView(); });
}

void InviteFriends::OnInviteFriendClick(InviteFriendPosition* row) {
    if (!row || !row->FriendData()) return;
    // Keeps the person alive by a pointer of its own, since the row can be destroyed by a new list
    // before the answer comes.
    const auto person = row->FriendData();
    engine::Ref<InviteFriends> self(this);
    InviteBackend()->InviteFriend(person, [self, person](bool ok) {
        if (!ok) return;
        if (auto* tab = self.Get(); tab && tab->invitedFriendsData) {
            auto& saved = tab->invitedFriendsData->Friends;
            // Compares the ID besides the pointer: if the list was fetched again meanwhile, the
            // same person is there as another object. Only the saved list changes here; the row on
            // screen is not touched.
            saved.erase(std::remove_if(saved.begin(), saved.end(),
                                       [&](const auto& f) { return f == person || (f && f->ID == person->ID); }),
                        saved.end());
        }
        SendInviteEvent(person->ID, "Invited");
    });
}

// ---- the number of friends and the bar

void InviteFriends::InitFriends() {
    if (auto* loading = friendsCountLoading.Get(this)) loading->SetActive(true);
    engine::Ref<InviteFriends> self(this);
    GiftsController::Instance()->GetFriends(
        false,
        [self](const FriendsController::FriendList& list) {
            auto* tab = self.Get();
            if (!tab) return;
            // The list can hold entries that are not friends yet, so its size is not the count:
            // five entries, one null and two with IsFriend false, give 2.
            tab->FriendsNum = static_cast<int>(
                std::count_if(list.begin(), list.end(), [](const auto& f) { return f && f->IsFriend(); }));
            tab->InitProgressBar(tab->FriendsNum);
        },
        nullptr);
}

void InviteFriends::InitProgressBar(int count) {
    const auto info = InvitePlayerInfo();
    // The bar never shows less than the count recorded at the last close: with 6 recorded, a count
    // of 0 or 4 is drawn as 6. Only the local copy is raised, so AddRewards still works with the
    // real FriendsNum.
    if (info) count = std::max(count, info->PrevFriendsNum());
    const auto steps = InviteSteps();
    // Guards the code below: steps.back() needs at least one step, and the loop indexes both label
    // lists by step. Five steps with four labels end here; fewer steps than labels are fine.
    if (steps.empty() || steps.size() > numFrinendsLabels.size() || steps.size() > rewardLabels.size()) {
        engine::Debug::LogError("Invite rewards: " + std::to_string(steps.size()) + " steps for " +
                                std::to_string(std::min(numFrinendsLabels.size(), rewardLabels.size())) +
                                " labels; the bar is not drawn");
        SetFriendsNum(count);
        return;
    }
    for (auto& l : numFrinendsLabels)
        if (auto* label = l.Get(this)) label->gameObject()->SetActive(true);
    // The last step marks the full bar, so the steps are expected in rising order of friends.
    const int target = steps.back().friends;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (auto* label = rewardLabels[i].Get(this)) label->SetText(std::to_string(steps[i].reward));
        if (auto* label = numFrinendsLabels[i].Get(this)) label->SetText("x" + std::to_string(steps[i].friends));
    }
    // With a last step of 10, a count of 4 gives 0.4, and 12 is clamped to 1 while the labels
    // still read 12 and /10. A target of 0 gives a full bar and avoids the division.
    if (auto* bar = progressBar.Get(this))
        bar->SetValue(target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.f, 1.f) : 1.f);
    if (auto* label = friendsCount.Get(this)) label->SetText(std::to_string(count));
    if (auto* label = friendsMax.Get(this)) label->SetText("/" + std::to_string(target));
}

void InviteFriends::CountFriendChange(int delta) {
    // Unknown stays unknown: the fetch still out counts the change itself.
    if (FriendsNum < 0) return;
    // The floor of 0 matters because -1 stands for unknown: a loss at 0 must not turn a known
    // count into an unknown one.
    FriendsNum = std::max(0, FriendsNum + delta);
    InitProgressBar(FriendsNum);
}

void InviteFriends::SetFriendsNum(int n) {
    if (auto* bar = progressBar.Get(this)) bar->SetValue(static_cast<float>(n));
    if (auto* label = friendsCount.Get(this)) label->SetText(std::to_string(n));
}

void InviteFriends::AddRewards(ViewController*) {
    const auto info = InvitePlayerInfo();
    if (!info) return;
    // The marks, the crystals' drop records and the count change in one call, so one save holds all or none.
    const auto due = InviteRewards::TakeDue(InviteSteps(), FriendsNum, info->FaceBookRewardItems);
    // Each step is paid as a drop of its own: going from 2 friends to 5 with steps at 3 and 5
    // gives two.
    for (const auto& step : due)
        DropController::Instance()->AddAndShowDrop(PlayerController::CrystalsResource, step.reward,
                                                   ResourceAnalytics::ItemType::FB, "Invite", false);
    // Written even when no step was due; InitProgressBar uses it as the lowest count to draw from
    // then on.
    info->SetPrevFriendsNum(FriendsNum);
}

// Keeps one entry per row, in list order, so a row destroyed elsewhere appears as null and callers
// must check.
std::vector<InviteFriendPosition*> InviteFriends::Positions() const {
    std::vector<InviteFriendPosition*> out;
    for (const auto& r : positions) out.push_back(r.Get());
    return out;
}

QM_COMPONENT(InviteFriends, "InviteFriends");

// Only the references to layout objects are listed. The rows, connections, code and FriendsNum are
// run-time state and stay out.
void InviteFriends::Describe(engine::Schema<InviteFriends>& s) {
    s.Field("progressBar", &InviteFriends::progressBar)
        .Field("friendsCountLoading", &InviteFriends::friendsCountLoading)
        .Field("numFrinendsLabels", &InviteFriends::numFrinendsLabels)
        .Field("rewardLabels", &InviteFriends::rewardLabels)
        .Field("code", &InviteFriends::code)
        .Field("codeLoading", &InviteFriends::codeLoading)
        .Field("friendsCount", &InviteFriends::friendsCount)
        .Field("friendsMax", &InviteFriends::friendsMax)
        .Field("loadingGO", &InviteFriends::loadingGO)
        .Field("inviteFriendPositionTemplate", &InviteFriends::inviteFriendPositionTemplate)
        .Field("refreshObject", &InviteFriends::refreshObject)
        .Field("refreshButton", &InviteFriends::refreshButton)
        .Field("scrollView", &InviteFriends::scrollView)
        .Field("table", &InviteFriends::table)
        .Field("facebookButton", &InviteFriends::facebookButton)
        .Field("shareButton", &InviteFriends::shareButton)
        .Field("addCodeButton", &InviteFriends::addCodeButton);
}
